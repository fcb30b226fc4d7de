#include "analog/analog_channel_form.h"

#include "analog/analog_channel_rules.h"
#include "analog/analog_kit.h"
#include "exchange/channel_clipboard.h"

using namespace AnalogColumn;

AnalogChannelForm::AnalogChannelForm(Document& doc, Prompter& prompter, QWidget* parent)
    : ChannelForm(doc, prompter, std::make_unique<AnalogChannelRules>(doc),
                  channelTableCommands(analogKit().channelTable()), parent) {
    storeOnReturn();
    build();
}

QWidget* AnalogChannelForm::create(FormContext& context) {
    return new AnalogChannelForm(context.document, context.prompter);
}

QString AnalogChannelForm::maskOf(int, QChar* prompt) const {
    // Unfilled places are blanks, which the number reading passes over: "40.1" typed into an
    // empty box reads 40.1 although its tens sit left of the point's place.
    *prompt = QLatin1Char(' ');
    return QStringLiteral("999.99999");
}

QString AnalogChannelForm::widestEntry(int column) const {
    // What each list must hold without changing width when its entries change.
    switch (column) {
    case Squelch:
        return QStringLiteral("INV DCS");
    case LockTone:
        return QStringLiteral("847.5");
    default:
        return QStringLiteral("250.3");
    }
}
