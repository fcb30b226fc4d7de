/*
 * Builds the LMD-D470 channel editor on the shared ChannelForm. It hands ChannelForm its P25 rules
 * and table commands, then supplies the per-column input masks, the widest text used to size each
 * column, and the test for whether a box holds a typed, unstored entry.
 */
#include "p25/p25_channel_form.h"

#include "exchange/channel_clipboard.h"
#include "forms/masked_edit.h"
#include "p25/p25_channel_rules.h"
#include "p25/p25_kit.h"

using namespace P25Column;

P25ChannelForm::P25ChannelForm(Document& doc, Prompter& prompter, QWidget* parent)
    : ChannelForm(doc, prompter, std::make_unique<P25ChannelRules>(doc),
                  channelTableCommands(p25Kit().channelTable()), parent) {
    // build() runs in this class's constructor body, so any virtual call it makes, such as maskOf
    // or widestEntry, reaches these overrides.
    build();
}

QWidget* P25ChannelForm::create(FormContext& context) {
    return new P25ChannelForm(context.document, context.prompter);
}

QString P25ChannelForm::maskOf(int column, QChar* prompt) const {
    // Frequency boxes take three digits, a point and five digits, and unfilled places show as
    // spaces. Every other column asked for a mask gets the NAC mask.
    if (column == RxFreq || column == TxFreq) {
        *prompt = QLatin1Char(' ');
        return QStringLiteral("999.99999");
    }
    // The NAC boxes: three characters, upper case, unfilled places shown as "_".
    *prompt = QLatin1Char('_');
    return QStringLiteral(">AAA");
}

QString P25ChannelForm::widestEntry(int column) const {
    switch (column) {
    case Squelch:
        return QStringLiteral("CTCSS");
    case LockTone:
        return QStringLiteral("682.5");
    case Key:
        return QStringLiteral("16");
    case Power:
        return QStringLiteral("1.0W");
    default:
        // Any column not named above is sized by "250.3", which covers the CTCSS and DCS code
        // lists.
        return QStringLiteral("250.3");
    }
}

bool P25ChannelForm::holdsTypedEntry(int k, int column) const {
    // This assumes the column's control is a MaskedEdit, so it may only be asked about masked
    // entry columns.
    const auto* box = static_cast<const MaskedEdit*>(control(k, static_cast<Id>(column)));
    // Stored text is passed through the mask before comparing, so a box that only re-shows its
    // record in masked form does not count as typed.
    return isPending(k, column) && box->text() != box->maskedText(storedText(k, column));
}
