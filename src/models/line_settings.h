#pragma once

#include <QString>
#include <optional>

// The serial line of the programming port, as the model's settings string gives it
// ("9600,N,8,1": speed, parity letter, data bits, stop bits). DTR is asserted while the port is
// open, for both models: the programming cable takes its power from it.
struct LineSettings {
    qint32 baud = 0;
    char parity = 'N'; // 'N', 'E' or 'O'
    int dataBits = 8;
    int stopBits = 1;
    bool dtr = true;

    // Empty for a text that is not of that form.
    static std::optional<LineSettings> parse(const QString& text);
    // Time one character takes on the line: start bit, data bits, parity bit, stop bits.
    qint64 characterNs() const;

    bool operator==(const LineSettings& o) const {
        return baud == o.baud && parity == o.parity && dataBits == o.dataBits &&
               stopBits == o.stopBits && dtr == o.dtr;
    }
};
