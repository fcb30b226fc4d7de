/*
 * Builds the "Entry Not Stored" question as one message of three joined lines: the label with the
 * refused entry, the reason's text, and the offer to keep the stored value.
 */
#include "forms/discard_entry.h"

Message discardEntryQuestion(const QString& label, const QString& entry, const QString& stored,
                             const Message& reason) {
    return {
        joinLines({QStringLiteral("%1: \"%2\" cannot be stored.").arg(label, entry), reason.text,
                   QStringLiteral("Discard this entry and keep \"%1\"?").arg(stored)}),
        QStringLiteral("Entry Not Stored"), MessageIcon::Exclamation};
}
