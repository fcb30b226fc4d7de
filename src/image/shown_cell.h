#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// The background a control is painted with, by role: the editors turn it into a palette colour
// (Row: the info background in odd rows and the window colour in even rows; Menu: the menu
// colour of disabled dependent controls; ButtonFace: check boxes).
enum class CellColour { Row, Menu, ButtonFace };

// How one control of an editor shows its value, as the core decides it. The editors set their
// widgets from it; the printout, lmdtool and the CSV export print the same texts.
struct ShownCell {
    enum class Kind { Label, Entry, List, Check };

    Kind kind = Kind::Label;
    QString text;        // Label, Entry: the text; List: the selected entry's text, or empty
    QStringList entries; // List: every entry
    int index = -1;      // List: the selected position; -1 selects nothing
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    CellColour colour = CellColour::Row;

    static ShownCell label(const QString& text) { return {Kind::Label, text, {}, -1, false}; }
    static ShownCell entry(const QString& text) { return {Kind::Entry, text, {}, -1, false}; }
    // A list with its selection; a position outside the list selects nothing.
    static ShownCell list(const QStringList& entries, int index) {
        const bool inList = index >= 0 && index < entries.size();
        return {Kind::List, inList ? entries.at(index) : QString(), entries, inList ? index : -1,
                false};
    }
    static ShownCell check(bool checked) {
        ShownCell c{Kind::Check, {}, {}, -1, checked};
        c.colour = CellColour::ButtonFace;
        return c;
    }

    // Enabled and painted in the row colour, or disabled and painted in the menu colour: the
    // rule of every dependent control.
    ShownCell& dependsOn(bool on) {
        enabled = on;
        colour = on ? CellColour::Row : CellColour::Menu;
        return *this;
    }

    bool operator==(const ShownCell& o) const {
        return kind == o.kind && text == o.text && entries == o.entries && index == o.index &&
               checked == o.checked && enabled == o.enabled && visible == o.visible &&
               colour == o.colour;
    }
    bool operator!=(const ShownCell& o) const { return !(*this == o); }
};

// Where a channel value is stored in its 16-byte record: bytes from offset on, of the first the
// bits of firstMask, of the others all (a synthesizer count: 2 bits, then two whole bytes).
// bytes 0: nowhere (the channel number).
struct RecordBits {
    int offset = 0;
    uint8_t firstMask = 0;
    int bytes = 0;
};

// A column of a channel editor: the control it shows, its heading (which is also its heading in
// the printout and in a spreadsheet), its help key, whether leaving it checks the row, its key
// and heading in lmdtool, and the record bits it shows. Neighbouring controls with one key
// share a column of the grid, the printout, the spreadsheet and lmdtool (a code list and the NAC
// box that takes its place in a P25 row). The editors, the printout, the CSV table and lmdtool
// all take their columns from the one table of each model.
struct ChannelColumn {
    const char* control; // object name without the row suffix: "mbRxChan"
    const char* heading; // "Rx Frequency"
    const char* helpKey; // "~RX CHANNEL DATA"; empty when the control sets no topic
    ShownCell::Kind kind;
    // Leaving the control runs a check over its row: the comparisons of codes, the conflicts
    // of options. (Every entry box stores its entry when it is left; one with a row check
    // compares it with the row's other boxes, so an import leaves it once the row is in.)
    bool rowCheck;
    const char* key;   // lmdtool's JSON key: "rx"; a list and its NAC box share one
    const char* brief; // lmdtool's table heading: "Rx"
    RecordBits bits;   // the bits the control's value is read from
    // The column's name in running text where the heading is broken for the column's width
    // ("Encryption" for "Encry ption"); none: the heading.
    const char* name = nullptr;
};

// Two neighbouring controls share one column (a code list and its NAC box).
inline bool sharesColumn(const ChannelColumn& a, const ChannelColumn& b) {
    return qstrcmp(a.key, b.key) == 0;
}

// Of the controls that share a column, the one a row shows: the first visible one.
inline int shownControl(const QVector<ShownCell>& row, const QVector<int>& controls) {
    for (int c : controls) {
        if (row[c].visible)
            return c;
    }
    return controls.first();
}

// A column's name in running text: "Rx Frequency", "Encryption".
inline QString channelColumnName(const ChannelColumn& column) {
    return QString::fromLatin1(column.name ? column.name : column.heading);
}

// The name of an edit of a column in row k, as the Edit menu shows it: "Ch 3 Rx Frequency".
// A cell's accessible name is the same.
inline QString channelEditLabel(int k, const ChannelColumn& column) {
    return QStringLiteral("Ch %1 %2").arg(k + 1).arg(channelColumnName(column));
}
