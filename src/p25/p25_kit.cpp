#include "p25/p25_kit.h"

#include "models/document.h"
#include "models/model_profile.h"
#include "p25/p25_band_plan.h"
#include "p25/p25_channel_rules.h"
#include "p25/p25_common_data_rules.h"
#include "p25/p25_encodings.h"

#include <QRegularExpression>

namespace {
using namespace P25Column;

const ModelProfile& profile() {
    static const P25BandPlan bandPlan;
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.appTitle = QStringLiteral("LMD-D470");
        p.mainCaption = QStringLiteral("LMDD470  Programmer");
        p.radioName = QStringLiteral("LMD-D470");
        // The transfer tooltips of this program still name the older model.
        p.toolbarRadioName = QStringLiteral("LMD-420");
        p.settingsApplication = QStringLiteral("LMDD470");
        p.version = QStringLiteral("1.0.9");
        p.programName = QStringLiteral("LMDD470CPS");
        p.helpFileName = QStringLiteral("LMDD470.HLP");
        p.helpMissingMessage = QStringLiteral("File: LMDD470.hlp not found!");
        p.helpCaptionPrefix = QStringLiteral("LMD-D470 Help:   ");
        p.channelDataCaption = QStringLiteral("LMD-D470  Channel Data");
        p.fileExtension = QStringLiteral("D47");
        p.openFilterDescription = QStringLiteral("LMDD470 Files");
        p.saveFilterDescription = QStringLiteral("LMD-D470 Files");
        p.jsonModelName = QStringLiteral("LMD-D470");
        p.cliName = QStringLiteral("lmdd470");
        p.defaultBand = 0;
        p.hasDuplexBuild = false;
        p.protocol.lineSettings = QStringLiteral("19200,N,8,1");
        p.protocol.readCommand = 0x18;
        p.protocol.writeCommandSimplex = 0x19;
        p.protocol.writeCommandDuplex = 0x19;
        p.protocol.writeSkipped = {0x19};
        p.protocol.writeRefusalByMode = false;
        // Byte 13 = 1: a new radio carries unit ID 0000001.
        p.startupSystemBytes = {{0, 1}, {1, 1}, {3, 75}, {4, 30}, {5, 43}, {6, 0}, {7, 0}, {13, 1}};
        p.bandPlan = &bandPlan;
        return p;
    }();
    return profile;
}

bool isNacBox(int control) {
    return control == Rx1Nac || control == Rx2Nac || control == TxNac;
}

const QString AsText = QStringLiteral("(open the table with the code columns as text)");

// A number as a spreadsheet may write one back: digits with a point or comma and an exponent.
bool looksLikeNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)(E[+-]?\\d+)?$"));
    return text.size() <= 32 && number.match(text).hasMatch();
}

// The NAC a spreadsheet reads as the number text: a digit, "E" and a digit, written back as
// that number (1E2 as 100). Only the powers of ten that keep three digits can pass for a NAC.
QString nacReadAs(const QString& nac) {
    static const QRegularExpression power(QStringLiteral("^([1-9])E2$"));
    const QRegularExpressionMatch m = power.match(nac);
    return m.hasMatch() ? m.captured(1) + QStringLiteral("00") : QString();
}

// The NAC that a spreadsheet would write back as the number text ("100" for 1E2), if any.
QString nacWrittenAs(const QString& text) {
    static const QRegularExpression hundreds(QStringLiteral("^([1-9])00$"));
    const QRegularExpressionMatch m = hundreds.match(text);
    return m.hasMatch() ? m.captured(1) + QStringLiteral("E2") : QString();
}

// A NAC cell as a spreadsheet may have written it back; any other box's cell is a frequency.
BoxReading readTableBox(int column, const QString& text, const QString& shownText) {
    BoxReading reading;
    if (!isNacBox(column)) {
        reading.text = frequencyBoxEntry(text, &reading.problem);
        return reading;
    }
    // The box turns letters to upper case. A NAC is three characters: a spreadsheet that
    // read one as a number wrote back another text (005 as 5, 5E0 as 5, 1E3 as 1000),
    // which no zeros put in front can tell apart.
    const QString nac = text.trimmed().toUpper();
    if (!P25ChannelRules::isNacText(nac) && looksLikeNumber(nac)) {
        reading.problem = QStringLiteral("not a NAC: a spreadsheet may have read the code "
                                         "as a number ") +
                          AsText;
        return reading;
    }
    // The row's own NAC as a spreadsheet writes it back (1E2 as 100).
    if (nac != shownText && nac == nacReadAs(shownText)) {
        reading.problem = QStringLiteral("a spreadsheet may have read the NAC %1 as the number %2 ")
                              .arg(shownText, nac) +
                          AsText;
        return reading;
    }
    reading.text = nac;
    const QString number = nacWrittenAs(nac);
    if (!number.isEmpty())
        reading.warning = QStringLiteral("a spreadsheet reads the NAC %1 as the number %2: "
                                         "check that %2 is the NAC meant")
                              .arg(number, nac);
    return reading;
}

// The mode as a word, the key as its number (none in an analog row, which selects no key).
void channelJson(QJsonObject& object, const ChannelRow& row, const Document&, int) {
    object[QStringLiteral("mode")] =
        row[Apco].checked ? QStringLiteral("p25") : QStringLiteral("analog");
    const int key = row[Key].index;
    object[QStringLiteral("key")] = key < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(key + 1);
}

} // namespace

const ModelKit& p25Kit() {
    static const ModelKit kit = [] {
        ModelKit k{profile(),
                   [](Document& doc) -> std::unique_ptr<CommonDataRules> {
                       return std::make_unique<P25CommonDataRules>(doc);
                   },
                   [](Document& doc) -> std::unique_ptr<ChannelRules> {
                       return std::make_unique<P25ChannelRules>(doc);
                   }};
        k.tableLead = Apco;
        k.readTableBox = readTableBox;
        k.showColumns = {"channel",  "rx",        "tx",       "mode",    "squelch", "rxCode",
                         "emgCode",  "txCode",    "lockTone", "key",     "power",   "encrypt",
                         "plEncode", "emergency", "narrow",   "courtesy"};
        k.channelJson = channelJson;
        k.unitId = unitIdText;
        return k;
    }();
    return kit;
}
