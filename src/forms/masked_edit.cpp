/*
 * A line edit that keeps a fixed-length template. The constructor splits the mask into input
 * positions (9 digit, A letter or digit, & any printable) and literal positions. The text always
 * holds every literal, with the prompt character in unfilled places. Keys, pastes and input-method
 * commits go through typeText and erase, which edit a copy that commit writes back. editDone is
 * emitted on Return or Enter, and on losing the focus, when the text was modified.
 */
#include "forms/masked_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

MaskedEdit::MaskedEdit(const QString& mask, QChar prompt, QWidget* parent)
    : QLineEdit(parent), prompt_(prompt) {
    QString body = mask;
    // A leading '>' is not a position; it only sets upperCase_.
    if (body.startsWith(QLatin1Char('>'))) {
        upperCase_ = true;
        body.remove(0, 1);
    }
    for (const QChar c : body) {
        if (c == QLatin1Char('9') || c == QLatin1Char('A') || c == QLatin1Char('&'))
            positions_.push_back({c, QChar()});
        else
            positions_.push_back({QChar(), c});
    }
    setMaxLength(maskLength());
    // Text arrives only through typing and setMaskedText, which keep the mask's shape.
    setDragEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMaskedText(QString());
}

bool MaskedEdit::accepts(int pos, QChar c) const {
    const QChar kind = positions_[static_cast<size_t>(pos)].kind;
    bool ok = false;
    // The unicode() < 128 tests keep out non-ASCII digits and letters that isDigit and
    // isLetterOrNumber would accept.
    if (kind == QLatin1Char('9'))
        ok = c.isDigit() && c.unicode() < 128;
    else if (kind == QLatin1Char('A'))
        ok = c.isLetterOrNumber() && c.unicode() < 128;
    else
        ok = c.isPrint() || c == prompt_;
    return ok && (!filter_ || filter_(c));
}

QString MaskedEdit::maskedText(const QString& text) const {
    QString shown;
    for (int i = 0; i < maskLength(); ++i) {
        // Input is read by position, not packed: "1234" under "99.9" shows as "12.4", the third
        // character landing on the literal and being dropped; a shorter text is padded with
        // prompts.
        if (isLiteral(i))
            shown += positions_[static_cast<size_t>(i)].literal;
        else
            shown += i < text.size() ? text.at(i) : prompt_;
    }
    return shown;
}

void MaskedEdit::setMaskedText(const QString& text) {
    setText(maskedText(text));
    setModified(false);
}

bool MaskedEdit::typeChar(QString& text, int& cursor, QChar c) const {
    c = normalised(c);
    // Typing the next literal (the point of a frequency) moves past it.
    for (int p = cursor; p < maskLength(); ++p) {
        if (!isLiteral(p))
            break;
        if (positions_[static_cast<size_t>(p)].literal == c) {
            cursor = p + 1;
            return true;
        }
    }
    // Otherwise the character goes into the first input position at or after the cursor, skipping
    // literals.
    int p = cursor;
    while (p < maskLength() && isLiteral(p))
        ++p;
    if (p < maskLength() && !accepts(p, c)) {
        // A literal typed ahead of its place (the point after "45") jumps to it.
        for (int q = p; q < maskLength(); ++q) {
            if (isLiteral(q) && positions_[static_cast<size_t>(q)].literal == c) {
                cursor = q + 1;
                return true;
            }
        }
        return false;
    }
    // With the cursor at the end of the mask nothing is typed, and typeText beeps.
    if (p >= maskLength())
        return false;
    // Overwrites rather than inserts, so the length and the later characters stay in place.
    text[p] = c;
    cursor = p + 1;
    return true;
}

void MaskedEdit::blankRange(QString& text, int from, int to) const {
    for (int i = from; i < to && i < maskLength(); ++i) {
        if (!isLiteral(i))
            text[i] = prompt_;
    }
}

void MaskedEdit::commit(const QString& text, int cursor) {
    // Comparing first keeps an unchanged text, such as an already blank place erased, from marking
    // the box modified or emitting textEdited.
    const bool changed = text != this->text();
    if (changed) {
        setText(text); // clears the modified flag: set it again below
        setModified(true);
    }
    setCursorPosition(cursor);
    if (changed)
        emit textEdited(text);
}

void MaskedEdit::typeText(const QString& typed) {
    QString text = this->text();
    int cursor = cursorPosition();
    if (hasSelectedText()) {
        cursor = selectionStart();
        // A selection is blanked to prompts first, and typing starts at its start.
        blankRange(text, cursor, cursor + selectedText().size());
    }
    bool refused = false;
    int taken = 0;
    for (const QChar c : typed) {
        if (!typeChar(text, cursor, c)) {
            refused = true;
            // Characters after a refused one are dropped too; the ones already taken stay.
            break;
        }
        ++taken;
    }
    // A refused first character leaves the box (and its selection) as it was.
    if (taken > 0)
        commit(text, cursor);
    if (refused)
        QApplication::beep();
}

void MaskedEdit::erase(bool backwards) {
    QString text = this->text();
    int cursor = cursorPosition();
    if (hasSelectedText()) {
        cursor = selectionStart();
        blankRange(text, cursor, cursor + selectedText().size());
    } else if (backwards) {
        // Backspace skips literals to the left: with the cursor just after the point of "12.4", it
        // blanks the 2 and the cursor lands before it.
        int p = cursor - 1;
        while (p >= 0 && isLiteral(p))
            --p;
        if (p < 0)
            return;
        text[p] = prompt_;
        cursor = p;
    } else {
        int p = cursor;
        while (p < maskLength() && isLiteral(p))
            ++p;
        if (p >= maskLength())
            return;
        // Delete blanks forward without moving the cursor.
        text[p] = prompt_;
    }
    commit(text, cursor);
}

bool MaskedEdit::isHistoryKey(const QKeyEvent* event) {
    const QKeyCombination key = event->keyCombination();
    // Ctrl+Y and Ctrl+Shift+Z are listed too, as the platform's Redo sequence may cover only one
    // of them.
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
           key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

bool MaskedEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isHistoryKey(key)) {
            // The program's Undo and Redo take the keys, also from a box with an entry: they
            // know what to do with it, and the line edit's own history would only hide them.
            key->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Pasting goes through typeText, so the clipboard text is checked position by position like
    // typing.
    if (event->matches(QKeySequence::Paste)) {
        typeText(QApplication::clipboard()->text().trimmed());
        return;
    }
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Undo)) {
        // Here only when no enabled Undo took the key: an entry still goes back.
        if (revert_ && revert_()) {
            selectAll();
            return;
        }
        // An Escape that revert_ did not handle is ignored, so the widgets around the box can
        // handle it.
        if (event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
    }
    if (event->matches(QKeySequence::Cut) || isHistoryKey(event)) {
        // The box keeps its shape: no cut that would shift the rest, no hidden history.
        if (event->matches(QKeySequence::Cut) && hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            erase(false);
        }
        return;
    }
    // Return or Enter still falls through to QLineEdit below, after reporting the edit.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isModified())
        emit editDone();
    if (event->key() == Qt::Key_Backspace) {
        erase(true);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        erase(false);
        return;
    }
    // Ctrl and Alt chords stay with QLineEdit, so its shortcuts such as Select All still work.
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        typeText(typed);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
    // Preedit text is not passed on, so it never appears in the box.
    event->accept();
}

void MaskedEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        selectAll();
        break;
    case Qt::MouseFocusReason:
        // The click itself places the cursor when it is released; select after it.
        mouseFocusPending_ = selectAllOnMouseFocus_;
        break;
    default:
        break;
    }
}

void MaskedEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    mouseFocusPending_ = false;
    // A focus loss to a popup, such as a menu, does not count as finishing the edit.
    if (event->reason() != Qt::PopupFocusReason && isModified())
        emit editDone();
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (mouseFocusPending_) {
        mouseFocusPending_ = false;
        // A drag that selected text keeps its selection.
        if (!hasSelectedText())
            selectAll();
    }
}
