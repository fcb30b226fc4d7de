#pragma once

#include "image/message.h"

// The question a command that closes a form asks about an entry still in a box that the
// editor's rules refuse, instead of keeping the user in the box: label names the box as its
// edit would be ("Ch 3 Rx Frequency"), entry is what the box shows, stored what its record
// holds and reason the editor's refusal. Yes discards the entry and the close goes on; No (the
// default, as it keeps what was typed) leaves the form open with the focus in the box.
Message discardEntryQuestion(const QString& label, const QString& entry, const QString& stored,
                             const Message& reason);
