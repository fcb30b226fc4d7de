#pragma once

#include "forms/document_form.h"
#include "image/message.h"
#include "image/shown_cell.h"

#include <QSet>
#include <QVector>
#include <QWidget>

class ChannelGrid;
class Document;
class FormKit;
class LeaveChecks;
class Prompter;
class QComboBox;
class QPushButton;

// The frame both channel editors share (frmChanData): the 20-row grid under the column
// headings, the OK button, the size of the child window (1905 + 360 N twips, OK's top at
// 785 + 360 N, N the rows shown), the tab order row by row, the help keys, the first entry
// ready for typing, lists that a passing wheel cannot change, the entries typed into the boxes
// and not stored yet (Escape puts back the record's value), and closing: every way of closing
// first stores what the boxes hold, and an entry the rules refuse is discarded only when the
// user says so. Each editor makes its rows' rules and wiring; the frame never changes the image
// itself.
class ChannelForm : public QWidget, public DocumentForm {
    Q_OBJECT
public:
    static constexpr int Rows = 20;
    static constexpr int HeightTwips = 1905;
    static constexpr int OkTopTwips = 785;

    QSize sizeHint() const override;

    // DocumentForm
    QString typedEntryLabel() const override;
    bool revertTypedEntries() override;

protected:
    ChannelForm(Document& doc, Prompter& prompter, const QString& caption, QWidget* parent);
    ~ChannelForm() override;

    // Makes the rows for the columns of defs (consecutive columns with the same heading share
    // one grid column, as a code list and its NAC box do) and OK after the last row. Call once,
    // from the editor's constructor.
    void buildGrid(const ChannelColumn* defs, int count);
    // The mask and prompt of an entry column, and the entry that sets a list column's width.
    virtual QString maskOf(int column, QChar* prompt) const = 0;
    virtual QString widestEntry(int column) const = 0;

    QWidget* cell(int k, int column) const;
    // Shows rows 0..n-1 and sizes the form and its child window for them.
    void setShownRows(int n);
    int shownRows() const;
    // Shows a cell of the row model in its control (no handler runs).
    void showCell(int k, int column, const ShownCell& cell);

    // A box whose text its record does not hold yet: typed into, or showing what a rule made of
    // a refused entry. Typing marks a box; its editor unmarks it once the record holds the text.
    bool isPending(int k, int column) const;
    void setPending(int k, int column, bool pending);
    void clearPending();
    // Whether a marked box holds an entry to store or put back (by default: every marked box).
    virtual bool holdsTypedEntry(int k, int column) const;
    // What the record holds for a box, as the box shows it, and showing it there.
    virtual QString storedText(int k, int column) const = 0;
    virtual void showStored(int k, int column) = 0;

    // A close asks for the entry of a box: it is checked and stored as leaving the box would,
    // with the messages that leaving shows, except a refusal's, which goes into refusal with the
    // column the rule sends the focus to. False when the entry was refused.
    struct Refusal {
        Message reason;
        int column = -1;
    };
    virtual bool storeForClose(int k, int column, Refusal& refusal) = 0;

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Document& doc_;
    Prompter& prompter_;
    FormKit* kit_;
    LeaveChecks* checks_;
    ChannelGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;

private:
    void fitHeadings(const QVector<int>& gridColumn);
    void placeControls();
    // Escape or Ctrl+Z in a box: its entry goes, the record's value comes back.
    bool revertEntry(int k, int column);
    void showStoredAgain(int k, int column);
    // The boxes holding entries, in row order, and the one of them that has the focus.
    QList<int> typedEntryCells() const;
    int focusedOrFirst(const QList<int>& cells) const;
    // Before the form closes: false when the user keeps a refused entry.
    bool readyToClose();

    const ChannelColumn* defs_ = nullptr;
    int columnCount_ = 0;
    QVector<QVector<QWidget*>> cells_;
    QSet<int> pending_; // k * columnCount_ + column
    bool focusedOnce_ = false;
    bool placed_ = false;
};
