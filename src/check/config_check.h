#pragma once

#include <QString>
#include <QVector>
#include <memory>

class ChannelRules;
class CommonDataRules;
class Document;

// One thing the check finds: where, what the form shows there and what the editor says.
struct ConfigProblem {
    enum class Severity { Error, Warning };

    // Error: the editor refuses the value (or sends the focus away to mend it), or no entry of
    // the form can show it. Warning: the editor lets it stand with a warning, or stores another
    // value without a word (opening, an entry of the value shown).
    Severity severity = Severity::Error;
    int channel = 0;  // 1..20; 0: the common data
    int column = -1;  // the control in the channel editor's column table; -1: common data
    QString heading;  // the form's heading or caption: "Tx Frequency", "Num of Channels"
    QString key;      // lmdtool's name of the value: "ch3.tx", "common.numChannels"
    QString value;    // as the form shows it ("440.00000", "yes"); empty: the form shows none
    QString message;  // the editor's message, its lines joined by blanks, or the check's own
    // The object name of the control that shows the value: "mbTxChan_2", "cmbNumChans".
    QString control = {};

    bool isError() const { return severity == Severity::Error; }
    // "error: ch3.tx: 440.00000: Data must be in the range of  450- 490"
    QString line() const;
    // "Ch 3, Tx Frequency" or "Num of Channels"
    QString place() const;
};

// Everything the check finds in one configuration, channel by channel in the editor's tab order,
// then the common data.
struct ConfigCheck {
    QVector<ConfigProblem> problems;

    int errors() const;
    int warnings() const;
    bool hasErrors() const { return errors() > 0; }
    // "2 errors, 1 warning", "1 warning", "no problems"
    QString counts() const;
};

using ChannelRulesFactory = std::unique_ptr<ChannelRules> (*)(Document& doc);
using CommonDataRulesFactory = std::unique_ptr<CommonDataRules> (*)(Document& doc);

// Checks a configuration as the model's editors would: every shown channel row is opened as the
// channel editor opens it (its repairs are listed), then each control that checks anything when
// it is left gets the value it shows entered and is left, on a scratch copy, as a technician
// passing through the row would do; what the rules say, refuse or store otherwise is listed.
// Lists that select nothing (a code index beyond its list) and a channel count outside 1 to 20
// are listed too. doc itself is only read.
ConfigCheck checkConfiguration(const Document& doc, ChannelRulesFactory channelRules,
                               CommonDataRulesFactory commonDataRules);
