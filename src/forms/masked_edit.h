#pragma once

#include <QLineEdit>
#include <functional>

class QKeyEvent;

// An entry box with a fixed mask, as technicians know them from radio programmers: the text
// always has the mask's length, empty positions show the prompt character, and typing
// overwrites the character at the cursor (skipping over literals such as the point of
// "999.99999"; typing the literal itself moves past it). Backspace and Delete blank positions
// instead of shifting the rest. Focus by Tab selects the whole text, so typing replaces it; with
// selectAllOnMouseFocus, a click that brings the focus from elsewhere does the same, and a
// further click places the cursor. A typed character the position does not take is refused
// with a beep; nothing typed is ever dropped silently. The box keeps no history of its own: the
// undo and redo keys go to the program's Edit menu, which deals with an entry still in the box.
// Escape (and Ctrl+Z where no menu takes it) asks the revert handler to put back what the box
// showed before the entry.
//
// Mask characters: '9' a digit, 'A' a letter or digit, '&' any character; a leading '>' turns
// letters to upper case; anything else is a literal.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(const QString& mask, QChar prompt = QLatin1Char(' '),
                        QWidget* parent = nullptr);

    // Characters the box takes beyond the mask's own test (after upper-casing).
    void setCharFilter(std::function<bool(QChar)> filter) { filter_ = std::move(filter); }
    void setSelectAllOnMouseFocus(bool on) { selectAllOnMouseFocus_ = on; }
    // Puts back the stored value when the box holds an entry; false when there was none (the
    // key then goes on to the form).
    void setRevertHandler(std::function<bool()> revert) { revert_ = std::move(revert); }

    // Shows text in the mask: cut or filled with the prompt to the mask's length, literals in
    // their places. Marks the box unmodified.
    void setMaskedText(const QString& text);
    // What setMaskedText(text) would show.
    QString maskedText(const QString& text) const;
    int maskLength() const { return static_cast<int>(positions_.size()); }
    QChar prompt() const { return prompt_; }

signals:
    // An edit ends: the box loses the focus (to anything but its own popup) or Return is
    // pressed, and the text was edited since it was last set.
    void editDone();

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    struct Position {
        QChar kind; // '9', 'A', '&' or 0 for a literal
        QChar literal;
    };

    static bool isHistoryKey(const QKeyEvent* event);
    bool isLiteral(int pos) const { return positions_[static_cast<size_t>(pos)].kind.isNull(); }
    bool accepts(int pos, QChar c) const;
    QChar normalised(QChar c) const { return upperCase_ ? c.toUpper() : c; }
    // Types one character at the cursor; false when the box cannot take it there.
    bool typeChar(QString& text, int& cursor, QChar c) const;
    void blankRange(QString& text, int from, int to) const;
    void typeText(const QString& typed);
    void erase(bool backwards);
    void commit(const QString& text, int cursor);

    std::vector<Position> positions_;
    QChar prompt_;
    bool upperCase_ = false;
    bool selectAllOnMouseFocus_ = false;
    bool mouseFocusPending_ = false;
    std::function<bool(QChar)> filter_;
    std::function<bool()> revert_;
};
