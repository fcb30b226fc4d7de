#pragma once

#include "forms/document_form.h"
#include "image/message.h"
#include "image/shown_cell.h"
#include "models/channel_commands.h"
#include "models/channel_rules.h"

#include <QKeySequence>
#include <QSet>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class ChannelGrid;
class Document;
class QAction;
class QLabel;
class FormKit;
class LeaveChecks;
class Prompter;
class QComboBox;
class QPushButton;

// The channel editor (frmChanData) as both models share it: the 20-row grid under the column
// headings, the OK button, the size of the child window (1905 + 360 N twips, OK's top at
// 785 + 360 N, N the rows shown), the tab order row by row, the help keys, the first entry
// ready for typing, lists that a passing wheel cannot change, the entries typed into the boxes
// and not stored yet (Escape puts back the record's value), and closing: every way of closing
// first stores what the boxes hold, and an entry the rules refuse is discarded only when the
// user says so.
//
// Every cell is wired by its kind through the model's channel rules: a list pick is a choice, a
// check-box click sets, and leaving an entry box, or a list or check box with a row check, runs
// the rules' leave. Each change is one undo step named by its row and column ("Ch 3 Rx
// Frequency"), unless the rules refused it; the form shows what the rules reply (texts, cells,
// messages, focus) and never changes the image itself. Opening writes what the rules' opening
// writes; the image is edited live and OK only closes. A model's editor adds only what is its
// own: the boxes' masks and the lists' widths.
//
// Rows: a click on a channel number selects its row, Shift+click and Shift+Up/Down extend the
// selection, and the selected rows' numbers are marked; a move of the focus to another row
// selects that row alone. The commands on whole channels (ChannelCommand) work on the selected
// rows, or on the focused row and column; they are actions of the form (its shortcuts and its
// context menu), which the main window's Edit menu runs too. Each first stores an entry still
// in the focused box, as leaving it would (a refused entry stops it), runs in the core as one
// undo step, and shows the rows again.
class ChannelForm : public QWidget, public DocumentForm {
    Q_OBJECT
public:
    static constexpr int Rows = 20;
    static constexpr int HeightTwips = 1905;
    static constexpr int OkTopTwips = 785;

    ~ChannelForm() override;

    QSize sizeHint() const override;
    // The control of column in row k (of a list and its NAC box, either one).
    QWidget* cell(int k, int column) const;

    enum class ChannelCommand { Copy, Paste, FillDown, Insert, Delete, MoveUp, MoveDown };
    static constexpr int CommandCount = 7;
    // The action of a command: its caption, shortcuts, and whether it can run now.
    QAction* commandAction(ChannelCommand command) const;
    // A command's caption ("Copy Channels") and the key its menus show (the first of its keys).
    static QString commandCaption(ChannelCommand command);
    static QKeySequence commandKey(ChannelCommand command);
    void runCommand(ChannelCommand command);
    // The selected rows, in order: at least the focused (or last focused) row.
    QVector<int> selectedRows() const;
    // Selects rows from..to (in either order), as a click and a Shift+click on their numbers.
    void selectRows(int from, int to);

    // DocumentForm
    QString typedEntryLabel() const override;
    bool revertTypedEntries() override;
    void reload(const DocumentState& previous) override;

protected:
    // The caption is the profile's channelDataCaption.
    ChannelForm(Document& doc, Prompter& prompter, std::unique_ptr<ChannelRules> rules,
                std::unique_ptr<ChannelTableCommands> tableCommands, QWidget* parent);

    // Makes the rows for the rules' columns (consecutive columns with the same heading share one
    // grid column, as a code list and its NAC box do) and OK after the last row, wires them,
    // opens the editor on the document and shows the rows. Call once, from the model's
    // editor's constructor.
    void build();
    // The mask and prompt of an entry column, and the entry that sets a list column's width.
    virtual QString maskOf(int column, QChar* prompt) const = 0;
    virtual QString widestEntry(int column) const = 0;
    // Whether a marked box holds an entry to store or put back (by default: every marked box).
    virtual bool holdsTypedEntry(int k, int column) const;
    // Return in a box stores its entry as leaving it would, and the box keeps the focus.
    void storeOnReturn() { storesOnReturn_ = true; }

    // A box whose text its record does not hold yet: typed into, or showing what a rule made of
    // a refused entry.
    bool isPending(int k, int column) const;
    // What the record holds for a box, as the box shows it.
    QString storedText(int k, int column) const;

    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Document& doc_;
    Prompter& prompter_;

private:
    // A close asks for the entry of a box: it is checked and stored as leaving the box would,
    // with the messages that leaving shows, except a refusal's, which goes into refusal with the
    // column the rule sends the focus to. False when the entry was refused.
    struct Refusal {
        Message reason;
        int column = -1;
    };

    void buildGrid();
    void wireRow(int k);
    void fitHeadings(const QVector<int>& gridColumn);
    void placeControls();
    // Shows rows 0..n-1 and sizes the form and its child window for them.
    void setShownRows(int n);
    int shownRows() const;
    // Every cell of every row from the rules, no handler running; the rows shown follow the
    // channel count.
    void showAllRows();
    void showCell(int k, int column, const ShownCell& cell);
    void showCells(int k, const QList<int>& columns);
    // Every change of the image runs through here, as one undo step named by the cell, unless
    // the rules refused it.
    ChannelReply edit(int k, int column, const std::function<ChannelReply()>& change);
    // Shows what the rules replied: the boxes' texts, the cells, the messages (unless told not
    // to), the focus.
    void apply(int k, int column, const ChannelReply& reply, bool showMessages = true);
    bool leaveControl(int k, int column);
    // Leaving an entry box: the rules store what it holds. With refusal, a refused entry's
    // messages go there instead of being shown.
    bool leaveBox(int k, int column, Refusal* refusal = nullptr);
    // What the row's boxes show, when the box of column left is being left.
    RowEntries rowEntries(int k, int left) const;

    void setPending(int k, int column, bool pending);
    void clearPending();
    // Escape or Ctrl+Z in a box: its entry goes, the record's value comes back.
    bool revertEntry(int k, int column);
    void showStoredAgain(int k, int column);
    // The boxes holding entries, in row order, and the one of them that has the focus.
    QList<int> typedEntryCells() const;
    int focusedOrFirst(const QList<int>& cells) const;
    // Before the form closes: false when the user keeps a refused entry.
    bool readyToClose();

    void buildCommands();
    void updateCommands();
    // The row and column of a control of the grid; false for any other widget.
    bool placeOf(const QWidget* w, int* k, int* column) const;
    int focusedColumn() const;
    void focusChanged(QWidget* now);
    void markSelection();
    // A click on the number of row k (with Shift: extends the selection).
    void clickNumber(int k, bool extend);
    // An entry in the focused box is stored as leaving the box would; false when refused.
    bool leaveFocused();
    // Into row k, the focused column where the row has it, else its first control.
    void focusRow(int k);
    // After a command changed the records: every row shown again, the focus and selection set.
    void showCommandResult(int focusK, int from, int to);
    void copyChannels();
    void pasteChannels();
    void fillDown();
    void moveChannels(ChannelCommand command);
    // The errors under failed, or else the warnings under done, in one message box.
    void showNotes(const QStringList& errors, const QStringList& warnings, const QString& title,
                   const QString& failed, const QString& done);

    std::unique_ptr<ChannelRules> rules_;
    std::unique_ptr<ChannelTableCommands> tableCommands_;
    FormKit* kit_;
    LeaveChecks* checks_;
    ChannelGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    int columnCount_ = 0;
    QVector<QVector<QWidget*>> cells_;
    QSet<int> pending_; // k * columnCount_ + column
    bool storesOnReturn_ = false;
    bool focusedOnce_ = false;
    bool placed_ = false;
    QVector<QAction*> actions_;
    int anchor_ = 0;         // the selection runs from anchor_ to current_
    int current_ = 0;        // the focused row, or the last one focused
    int column_ = -1;        // the focused column, or the last one focused
    bool selecting_ = false; // a selection gesture moves the focus
};
