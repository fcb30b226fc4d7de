#pragma once

#include <QStringList>

class QButtonGroup;
class QComboBox;

// The keys of the controls that choose a value, as technicians type them.
namespace ChoiceKeys {

// What typing on a closed list does.
enum class Closed {
    // Type-ahead: the typed text chooses an entry at once, through the list's own change
    // signals (currentIndexChanged, activated, textActivated), as a choice with the mouse does.
    TypeAhead,
    // Keys never change the value: the arrow, page, Home and End keys and a typed character open
    // the list (the character then searches in it), and the wheel does nothing. The value changes
    // only when an entry is chosen from the open list: for a list whose change resets data.
    OpensList,
};

// Typing on the list (closed, or open with its entries shown) finds the first entry whose text,
// without the blanks that pad it (" 8", " 60 Sec") and without regard to case, starts with what
// was typed. Keys typed within the desktop's keyboard-input interval
// (QApplication::keyboardInputInterval(), 400 ms unless the desktop sets another) add to the
// search, so "1" then "0" finds "10"; after a longer pause a key starts a new search. A key
// typed again where no entry starts with the repeated text steps to the next entry that starts
// with that key. A key that finds nothing beeps and changes nothing. Space still opens the list.
void install(QComboBox* list, Closed closed = Closed::TypeAhead);

// The entry of entries that typed finds (see install); current is the entry shown now. -1 when
// none does.
int find(const QStringList& entries, const QString& typed, int current);

// The arrow keys move the focus between the group's options without choosing one; Space or a
// click chooses. For options whose choice resets data: an arrow key must not ask to reset.
void arrowsOnlyMoveFocus(QButtonGroup* group);

} // namespace ChoiceKeys
