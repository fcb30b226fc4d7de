#include "forms/channel_form.h"

#include "forms/cell_widgets.h"
#include "forms/channel_grid.h"
#include "forms/choice_keys.h"
#include "forms/discard_entry.h"
#include "forms/fixed_font.h"
#include "forms/focus_check_box.h"
#include "forms/form_kit.h"
#include "forms/grid_navigator.h"
#include "forms/leave_checks.h"
#include "forms/masked_edit.h"
#include "forms/prompter.h"
#include "forms/twips.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <map>

namespace {
constexpr int MarginTwips = 120;

// The commands' captions and keys. Ctrl+C, Ctrl+D and the other described Ctrl keys keep their
// meanings, so copy and paste take Ctrl+Insert and Shift+Insert (and Ctrl+Shift+C and V, which
// the boxes do not use), and the rest Ctrl+Shift with a key that says what it does.
struct CommandInfo {
    const char* name; // the action's object name
    const char* caption;
    QList<QKeySequence> keys;
};
const std::array<CommandInfo, ChannelForm::CommandCount>& commandInfo() {
    static const std::array<CommandInfo, ChannelForm::CommandCount> info = {{
        {"actCopyChannels",
         "Copy Channels",
         {QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
        {"actPasteChannels",
         "Paste Channels",
         {QKeySequence(Qt::SHIFT | Qt::Key_Insert),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}},
        {"actFillDown", "Fill Down", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)}},
        {"actInsertChannel",
         "Insert Channel",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)}},
        {"actDeleteChannel",
         "Delete Channel",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}},
        {"actMoveChannelUp", "Move Channel Up", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)}},
        {"actMoveChannelDown",
         "Move Channel Down",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)}},
    }};
    return info;
}

// A message box holds a screenful at most; the whole list is in its details.
constexpr int ShownNotes = 12;
} // namespace

ChannelForm::ChannelForm(Document& doc, Prompter& prompter, std::unique_ptr<ChannelRules> rules,
                         std::unique_ptr<ChannelTableCommands> tableCommands, QWidget* parent)
    : QWidget(parent), doc_(doc), prompter_(prompter), rules_(std::move(rules)),
      tableCommands_(std::move(tableCommands)), kit_(new FormKit(*this, doc, prompter)),
      checks_(new LeaveChecks(*this)) {
    setObjectName(QStringLiteral("frmChanData"));
    setWindowTitle(doc.profile().channelDataCaption);
}

ChannelForm::~ChannelForm() {
    // Tearing down a visible form moves the focus out of the boxes; no rule may run then.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void ChannelForm::build() {
    buildGrid();
    for (int k = 0; k < Rows; ++k)
        wireRow(k);
    // Laid out while the lists are still empty: a list measures its entries only for its first
    // size, and their widths are fixed anyway.
    setShownRows(doc_.shownRowCount());
    doc_.formLoading = true;
    rules_->openEditor();
    doc_.formLoading = false;
    showAllRows();
    buildCommands();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
    markSelection();
}

void ChannelForm::buildGrid() {
    const QVector<ChannelColumn>& defs = rules_->columns();
    const int count = rules_->columnCount();
    columnCount_ = count;
    QStringList headings;
    QVector<int> gridColumn(count);
    for (int c = 0; c < count; ++c) {
        if (c == 0 || !sharesColumn(defs[c - 1], defs[c]))
            headings << QString::fromLatin1(defs[c].heading);
        gridColumn[c] = static_cast<int>(headings.size()) - 1;
    }
    grid_ = new ChannelGrid(headings, this);
    grid_->setObjectName(QStringLiteral("grdChannels"));
    // Entries and lists are made inside the grid with its fixed-pitch font (a list that has its
    // font set afterwards builds its popup at once, which makes 20 rows slow to open); the
    // headings and channel numbers keep the form's own.
    QFont own = font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    grid_->setFont(fixedFont());
    for (int g = 0; g < headings.size(); ++g)
        grid_->heading(g)->setFont(own);

    QVector<int> listWidths(count, 0);
    cells_.fill(QVector<QWidget*>(count, nullptr), Rows);
    auto* navigator = new GridNavigator(*checks_, this);
    navigator->setExtender([this](int from, int to, const std::function<void()>& move) {
        const int anchor = selectedRows().size() > 1 ? anchor_ : from;
        selecting_ = true;
        move();
        selecting_ = false;
        int k = -1;
        int c = -1;
        if (placeOf(QApplication::focusWidget(), &k, &c) && k == to)
            selectRows(anchor, to);
    });
    for (int k = 0; k < Rows; ++k) {
        for (int c = 0; c < count; ++c) {
            const ChannelColumn& def = defs[c];
            QChar prompt = QLatin1Char(' ');
            const QString mask =
                def.kind == ShownCell::Kind::Entry ? maskOf(c, &prompt) : QString();
            QWidget* w = CellWidgets::make(def, k, mask, prompt, grid_);
            cells_[k][c] = w;
            grid_->place(k, gridColumn[c], w);
            if (def.kind == ShownCell::Kind::Label) {
                w->setFont(own);
                // A click on the number selects the row, as in a spreadsheet.
                w->installEventFilter(this);
                w->setCursor(Qt::PointingHandCursor);
                w->setToolTip(QStringLiteral("Click to select the channel; Shift+click to "
                                             "select up to it"));
            } else {
                navigator->add(w, k, gridColumn[c]);
                // A right click on any control opens the grid's menu.
                w->setContextMenuPolicy(Qt::CustomContextMenu);
                connect(w, &QWidget::customContextMenuRequested, this, [this, w](QPoint at) {
                    QContextMenuEvent event(QContextMenuEvent::Mouse, w->mapTo(this, at),
                                            w->mapToGlobal(at));
                    contextMenuEvent(&event);
                });
            }
            if (def.kind == ShownCell::Kind::Check)
                grid_->layout()->setAlignment(w, Qt::AlignCenter);
            if (*def.helpKey)
                kit_->setHelpKey(w, QString::fromLatin1(def.helpKey));
            if (auto* box = qobject_cast<MaskedEdit*>(w)) {
                connect(box, &QLineEdit::textEdited, this,
                        [this, k, c] { setPending(k, c, true); });
                box->setRevertHandler([this, k, c] { return revertEntry(k, c); });
                // The channel commands' keys (Ctrl+Insert, Shift+Insert) win over the box's.
                box->installEventFilter(this);
            }
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                // Every list of a column is as wide as its widest entry, measured once.
                if (listWidths[c] == 0)
                    listWidths[c] = CellWidgets::widthFor(list, widestEntry(c));
                list->setFixedWidth(listWidths[c]);
                // A list changes only where the user works: no focus or pick from a passing
                // wheel, so no pick escapes its leave check.
                list->setFocusPolicy(Qt::StrongFocus);
                list->installEventFilter(this);
                ChoiceKeys::install(list);
            }
        }
    }
    fitHeadings(gridColumn);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setAutoDefault(false);
    // A click on OK leaves the focus where it is: the close deals with the control that has it,
    // rather than a leave check keeping the click from closing.
    ok_->setFocusPolicy(Qt::TabFocus);
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);

    // Tab positions row after row, each row's controls in column order; OK last.
    QWidget* previous = nullptr;
    for (int k = 0; k < Rows; ++k) {
        for (int c = 1; c < count; ++c) {
            if (previous)
                QWidget::setTabOrder(previous, cells_[k][c]);
            previous = cells_[k][c];
        }
    }
    QWidget::setTabOrder(previous, ok_);
}

void ChannelForm::fitHeadings(const QVector<int>& gridColumn) {
    // A heading wraps at its blanks rather than widen its column beyond its controls, so the
    // grid stays narrow enough for a small screen; the channel number's stays on one line.
    std::map<int, int> widths;
    for (int c = 0; c < columnCount_; ++c) {
        const QWidget* w = cells_[0][c];
        const int own =
            w->maximumWidth() < QWIDGETSIZE_MAX ? w->maximumWidth() : w->sizeHint().width();
        int& width = widths[gridColumn[c]];
        width = qMax(width, own);
    }
    for (const auto& [g, controlWidth] : widths) {
        QLabel* heading = grid_->heading(g);
        if (g == 0) {
            heading->setWordWrap(false);
            continue;
        }
        int width = controlWidth;
        for (const QString& word : heading->text().split(QLatin1Char(' ')))
            width = qMax(width, heading->fontMetrics().horizontalAdvance(word) + 2);
        heading->setFixedWidth(width);
    }
}

void ChannelForm::wireRow(int k) {
    for (int c = 1; c < columnCount_; ++c) {
        QWidget* w = cells_[k][c];
        if (auto* box = qobject_cast<MaskedEdit*>(w)) {
            if (storesOnReturn_) {
                connect(box, &MaskedEdit::editDone, this, [this, box, k, c] {
                    if (box->hasFocus() && leaveBox(k, c))
                        box->selectAll();
                });
            }
            checks_->add(box, [this, k, c] { return leaveBox(k, c); });
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            connect(list, &QComboBox::activated, this, [this, k, c](int index) {
                apply(k, c, edit(k, c, [&] { return rules_->choose(k, c, index); }));
            });
            if (rules_->checksOnLeave(c))
                checks_->add(list, [this, k, c] { return leaveControl(k, c); });
        } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
            connect(check, &QAbstractButton::clicked, this, [this, k, c](bool on) {
                apply(k, c, edit(k, c, [&] { return rules_->set(k, c, on); }));
            });
            if (rules_->checksOnLeave(c))
                checks_->add(check, [this, k, c] { return leaveControl(k, c); });
        }
    }
}

ChannelReply ChannelForm::edit(int k, int column, const std::function<ChannelReply()>& change) {
    // The one place where the form changes the image: one undo step, unless the rule refused.
    EditScope scope(doc_, rules_->editLabel(k, column));
    ChannelReply reply = change();
    if (reply.refused)
        scope.refuse();
    return reply;
}

void ChannelForm::apply(int k, int column, const ChannelReply& reply, bool showMessages) {
    for (const auto& [c, text] : reply.texts) {
        if (auto* box = qobject_cast<MaskedEdit*>(cells_[k][c]))
            box->setMaskedText(text);
    }
    showCells(k, reply.reshow);
    if (showMessages) {
        for (const Message& message : reply.messages)
            prompter_.ask(message);
    }
    if (reply.focus >= 0) {
        QWidget* target = cells_[k][reply.focus];
        if (QApplication::focusWidget() != target)
            target->setFocus(Qt::OtherFocusReason);
        // A box the focus stays in or comes to is ready for a new entry.
        if (auto* box = qobject_cast<MaskedEdit*>(target))
            box->selectAll();
    }
    if (reply.keepsFlatLook) {
        if (auto* box = qobject_cast<FocusCheckBox*>(cells_[k][column]))
            box->keepFlatLook();
    }
}

bool ChannelForm::leaveControl(int k, int column) {
    const ChannelReply reply = edit(k, column, [&] { return rules_->leave(k, column, {}); });
    apply(k, column, reply);
    return reply.letsGo();
}

RowEntries ChannelForm::rowEntries(int k, int left) const {
    // The row's boxes as they show; the box being left only where it holds an entry, so that
    // tabbing through a box is no entry.
    RowEntries entries(columnCount_);
    for (int c = 0; c < columnCount_; ++c) {
        if (c == left && !holdsTypedEntry(k, c))
            continue;
        if (auto* box = qobject_cast<MaskedEdit*>(cells_[k][c]))
            entries[c] = box->text();
    }
    return entries;
}

bool ChannelForm::leaveBox(int k, int column, Refusal* refusal) {
    const RowEntries entries = rowEntries(k, column);
    const ChannelReply reply = edit(k, column, [&] { return rules_->leave(k, column, entries); });
    // A frequency stored as another value than typed (snapped to the step) says so, in passing.
    const QStringList notes = rules_->storedOtherwise(k, entries, reply);
    if (!notes.isEmpty())
        prompter_.note(notes.join(QStringLiteral("; ")));
    // The boxes show what the rules made of them. The box the rules keep the focus in keeps its
    // entry; one they send the focus to shows a value its record does not hold yet.
    if (reply.focus != column)
        setPending(k, column, false);
    for (const auto& [c, text] : reply.texts) {
        if (c != column && c != reply.focus)
            setPending(k, c, false);
    }
    if (reply.focus >= 0 && reply.focus != column &&
        qobject_cast<MaskedEdit*>(cells_[k][reply.focus]))
        setPending(k, reply.focus, true);
    if (refusal && reply.refused) {
        refusal->reason = {reply.messageText(), {}, MessageIcon::None};
        refusal->column = reply.focus >= 0 ? reply.focus : column;
    }
    // On closing, a refusal becomes the close's question, and an entry the rule sends the focus
    // away from is dealt with when the close comes to that box; other messages show as leaving
    // would show them.
    apply(k, column, reply, !refusal || reply.letsGo());
    return reply.letsGo();
}

void ChannelForm::showAllRows() {
    doc_.formLoading = true;
    for (int k = 0; k < Rows; ++k) {
        const ChannelRow row = rules_->row(k);
        for (int c = 0; c < columnCount_; ++c)
            showCell(k, c, row[c]);
    }
    doc_.formLoading = false;
    setShownRows(doc_.shownRowCount());
}

void ChannelForm::showCells(int k, const QList<int>& columns) {
    if (columns.isEmpty())
        return;
    const ChannelRow row = rules_->row(k);
    for (int c : columns)
        showCell(k, c, row[c]);
}

void ChannelForm::reload(const DocumentState&) {
    // A row the state shows as opened holds what opening writes, which a state from before the
    // editor opened may lack: it is written now, as opening the editor writes it.
    bool repaired = false;
    for (int k = 0; k < Rows; ++k) {
        if (doc_.rowStates[size_t(k)] == 0)
            repaired = rules_->repair(k) || repaired;
    }
    if (repaired)
        doc_.dataSaved = false;
    clearPending();
    showAllRows();
    markSelection();
    // A box that keeps the focus is ready for a new entry, as after any edit.
    if (auto* box = qobject_cast<MaskedEdit*>(focusWidget()); box && box->hasFocus())
        box->selectAll();
}

QString ChannelForm::storedText(int k, int column) const {
    return rules_->row(k)[column].text;
}

QWidget* ChannelForm::cell(int k, int column) const {
    return k >= 0 && k < Rows && column >= 0 && column < columnCount_ ? cells_[k][column] : nullptr;
}

int ChannelForm::shownRows() const {
    return grid_->shownRows();
}

void ChannelForm::showCell(int k, int column, const ShownCell& shown) {
    QWidget* w = cells_[k][column];
    CellWidgets::show(w, shown, k);
    grid_->setControlVisible(w, shown.visible);
}

void ChannelForm::setShownRows(int n) {
    if (placed_ && n == grid_->shownRows())
        return;
    placed_ = true;
    grid_->setShownRows(n);
    placeControls();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->adjustSize();
}

void ChannelForm::placeControls() {
    const double dpi = logicalDpiY();
    const int margin = Twips::toPixels(MarginTwips, dpi);
    grid_->adjustSize();
    grid_->move(margin, margin);
    ok_->adjustSize();
    // OK at its place below the rows, never over the last one, whatever the headings need.
    const int okTop =
        qMax(Twips::toPixels(OkTopTwips + ChannelGrid::RowPitchTwips * shownRows(), dpi),
             grid_->geometry().bottom() + margin);
    const int width = grid_->width() + 2 * margin;
    ok_->move((width - ok_->width()) / 2, okTop);
    setFixedWidth(width);
    setMinimumHeight(ok_->geometry().bottom() + margin);
    resize(sizeHint());
}

QSize ChannelForm::sizeHint() const {
    int height =
        Twips::toPixels(HeightTwips + ChannelGrid::RowPitchTwips * shownRows(), logicalDpiY());
    // The height is that of the child window: its title bar and frame are part of it.
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget())) {
        const QMargins frame = sub->contentsMargins();
        height -= frame.top() + frame.bottom();
    }
    return {minimumWidth(), qMax(height, minimumHeight())};
}

void ChannelForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!focusedOnce_) {
        focusedOnce_ = true;
        // The first frequency takes the focus with its text selected, ready for typing.
        for (int c = 0; c < columnCount_; ++c) {
            if (auto* box = qobject_cast<MaskedEdit*>(cells_[0][c])) {
                box->setFocus(Qt::TabFocusReason);
                box->selectAll();
                break;
            }
        }
    }
}

void ChannelForm::closeEvent(QCloseEvent* event) {
    if (!readyToClose()) {
        event->ignore();
        return;
    }
    doc_.helpTopic = QStringLiteral("~ABOUT");
    // What the rules kept beside the records lasts as long as the editor is open.
    doc_.rowStates.fill(0);
    event->accept();
}

bool ChannelForm::readyToClose() {
    // The focused list or option is left as a Tab would leave it, for what its check reports
    // and stores; its answer never keeps the form, as the record holds the choice already. A
    // box is dealt with below, and only when it holds an entry: a value from the file or the
    // radio that the rules would refuse is the record's, not the user's to mend now.
    QWidget* focus = QApplication::focusWidget();
    if (!focus && window())
        focus = window()->focusWidget();
    if (!qobject_cast<MaskedEdit*>(focus))
        checks_->checkFocused();

    // Each entry is stored as leaving its box would, the focused box's first. One that is
    // refused is discarded only when the user says so; otherwise the form stays with the focus
    // where the rule put it. Storing one box may hand an entry to the other box of its row, so
    // at most two rounds per box.
    for (int round = 0; round < 2 * Rows * columnCount_; ++round) {
        const QList<int> cells = typedEntryCells();
        if (cells.isEmpty())
            return true;
        const int cell = focusedOrFirst(cells);
        const int k = cell / columnCount_;
        const int column = cell % columnCount_;
        Refusal refusal;
        if (leaveBox(k, column, &refusal))
            continue;
        const int refused = refusal.column >= 0 ? refusal.column : column;
        auto* box = qobject_cast<MaskedEdit*>(cells_[k][refused]);
        if (!box)
            return false;
        const Message question = discardEntryQuestion(rules_->editLabel(k, refused), box->text(),
                                                      storedText(k, refused), refusal.reason);
        if (prompter_.ask(question, MessageButtons::YesNo, Answer::No) != Answer::Yes) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return false;
        }
        // The row's boxes show their record again.
        for (int c = 0; c < columnCount_; ++c) {
            if (c == refused || isPending(k, c))
                showStoredAgain(k, c);
        }
    }
    return true;
}

bool ChannelForm::isPending(int k, int column) const {
    return pending_.contains(k * columnCount_ + column);
}

void ChannelForm::setPending(int k, int column, bool pending) {
    if (pending)
        pending_.insert(k * columnCount_ + column);
    else
        pending_.remove(k * columnCount_ + column);
    typedEntriesChanged();
}

void ChannelForm::clearPending() {
    pending_.clear();
    typedEntriesChanged();
}

bool ChannelForm::holdsTypedEntry(int k, int column) const {
    return isPending(k, column);
}

QList<int> ChannelForm::typedEntryCells() const {
    QList<int> cells;
    for (int cell : pending_) {
        if (holdsTypedEntry(cell / columnCount_, cell % columnCount_))
            cells << cell;
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

void ChannelForm::showStoredAgain(int k, int column) {
    showCell(k, column, rules_->row(k)[column]);
    setPending(k, column, false);
    // A box that keeps the focus is ready for a new entry.
    if (auto* box = qobject_cast<MaskedEdit*>(cells_[k][column]); box && box->hasFocus())
        box->selectAll();
}

bool ChannelForm::revertEntry(int k, int column) {
    if (!holdsTypedEntry(k, column))
        return false;
    showStoredAgain(k, column);
    return true;
}

bool ChannelForm::revertTypedEntries() {
    const QList<int> cells = typedEntryCells();
    for (int cell : cells)
        revertEntry(cell / columnCount_, cell % columnCount_);
    return !cells.isEmpty();
}

int ChannelForm::focusedOrFirst(const QList<int>& cells) const {
    for (int cell : cells) {
        if (cells_[cell / columnCount_][cell % columnCount_]->hasFocus())
            return cell;
    }
    return cells.first();
}

QString ChannelForm::typedEntryLabel() const {
    const QList<int> cells = typedEntryCells();
    if (cells.isEmpty())
        return {};
    const int cell = focusedOrFirst(cells);
    return rules_->editLabel(cell / columnCount_, cell % columnCount_);
}

bool ChannelForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QLabel*>(watched)) {
        auto* label = static_cast<QLabel*>(watched);
        int k = -1;
        int column = -1;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && placeOf(label, &k, &column)) {
            clickNumber(k, mouse->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<MaskedEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* action : actions_) {
            if (action->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    }
    if (event->type() == QEvent::Wheel) {
        auto* list = qobject_cast<QComboBox*>(watched);
        if (list && !list->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Rows and the commands on whole channels

void ChannelForm::buildCommands() {
    for (int i = 0; i < CommandCount; ++i) {
        const CommandInfo& info = commandInfo()[size_t(i)];
        auto* action = new QAction(QString::fromLatin1(info.caption), this);
        action->setObjectName(QString::fromLatin1(info.name));
        action->setShortcuts(info.keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        const auto command = ChannelCommand(i);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        addAction(action);
        actions_ << action;
    }
    updateCommands();
}

QString ChannelForm::commandCaption(ChannelCommand command) {
    return QString::fromLatin1(commandInfo()[size_t(command)].caption);
}

QKeySequence ChannelForm::commandKey(ChannelCommand command) {
    return commandInfo()[size_t(command)].keys.first();
}

QAction* ChannelForm::commandAction(ChannelCommand command) const {
    return actions_.value(int(command));
}

void ChannelForm::updateCommands() {
    if (actions_.isEmpty())
        return;
    const int count = doc_.shownRowCount();
    commandAction(ChannelCommand::FillDown)->setEnabled(selectedRows().size() > 1);
    commandAction(ChannelCommand::Insert)->setEnabled(count < Rows);
    commandAction(ChannelCommand::Delete)->setEnabled(count > 1);
    commandAction(ChannelCommand::MoveUp)->setEnabled(current_ > 0);
    commandAction(ChannelCommand::MoveDown)->setEnabled(current_ < count - 1);
}

bool ChannelForm::placeOf(const QWidget* w, int* k, int* column) const {
    for (int row = 0; w && row < Rows; ++row) {
        const int c = int(cells_[row].indexOf(const_cast<QWidget*>(w)));
        if (c >= 0) {
            *k = row;
            *column = c;
            return true;
        }
    }
    return false;
}

QVector<int> ChannelForm::selectedRows() const {
    QVector<int> rows;
    const int last = doc_.shownRowCount() - 1;
    for (int k = qMin(anchor_, current_); k <= qMax(anchor_, current_) && k <= last; ++k)
        rows << k;
    if (rows.isEmpty())
        rows << qBound(0, current_, last);
    return rows;
}

void ChannelForm::selectRows(int from, int to) {
    const int last = doc_.shownRowCount() - 1;
    anchor_ = qBound(0, from, last);
    current_ = qBound(0, to, last);
    markSelection();
}

void ChannelForm::focusChanged(QWidget* now) {
    int k = -1;
    int column = -1;
    if (!placeOf(now, &k, &column))
        return;
    column_ = column;
    // A move to another row selects that row alone, unless a selection gesture made it.
    if (!selecting_ && k != current_)
        anchor_ = k;
    current_ = k;
    markSelection();
}

void ChannelForm::markSelection() {
    // Rows may have gone (an undo of an insert): the selection stays among those shown.
    const int last = doc_.shownRowCount() - 1;
    anchor_ = qBound(0, anchor_, last);
    current_ = qBound(0, current_, last);
    const QVector<int> rows = selectedRows();
    for (int k = 0; k < Rows; ++k) {
        auto* number = qobject_cast<QLabel*>(cells_[k][0]);
        if (!number)
            continue;
        const bool marked = rows.contains(k);
        // The number takes the selection colours, like a spreadsheet's row heading; the row's
        // own stripes stay as they are, so its cells read as before.
        QPalette palette = grid_->palette();
        if (marked) {
            palette.setColor(QPalette::Window,
                             palette.color(QPalette::Active, QPalette::Highlight));
            palette.setColor(QPalette::WindowText,
                             palette.color(QPalette::Active, QPalette::HighlightedText));
        }
        number->setPalette(palette);
        number->setAutoFillBackground(marked);
        QFont font = number->font();
        font.setBold(marked);
        number->setFont(font);
        number->setAccessibleDescription(marked ? QStringLiteral("selected") : QString());
    }
    updateCommands();
}

bool ChannelForm::leaveFocused() {
    // Only an entry still in its box needs storing first; a list or check box holds its value
    // already, and its check has said its piece when it was picked (and says it again when the
    // focus really leaves).
    int k = -1;
    int column = -1;
    if (!placeOf(QApplication::focusWidget(), &k, &column) || !isPending(k, column) ||
        !holdsTypedEntry(k, column))
        return true;
    return leaveBox(k, column);
}

void ChannelForm::focusRow(int k) {
    auto canTake = [](QWidget* w) {
        return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* target = column_ > 0 ? cells_[k][column_] : nullptr;
    // Of a list and its NAC box, the one the row shows.
    if (!canTake(target) && column_ > 0) {
        for (int c = 1; c < columnCount_; ++c) {
            if (sharesColumn(rules_->columns()[c], rules_->columns()[column_]) &&
                canTake(cells_[k][c]))
                target = cells_[k][c];
        }
    }
    for (int c = 1; !canTake(target) && c < columnCount_; ++c)
        target = cells_[k][c];
    if (canTake(target)) {
        target->setFocus(Qt::MouseFocusReason);
        if (auto* box = qobject_cast<MaskedEdit*>(target))
            box->selectAll();
    }
}

void ChannelForm::clickNumber(int k, bool extend) {
    if (k >= doc_.shownRowCount() || !leaveFocused())
        return;
    const int anchor = extend ? anchor_ : k;
    selecting_ = true;
    focusRow(k);
    selecting_ = false;
    selectRows(anchor, k);
}

void ChannelForm::contextMenuEvent(QContextMenuEvent* event) {
    // A right click in another row works on that row, once the control left lets go.
    int k = -1;
    int column = -1;
    QWidget* under = childAt(event->pos());
    if (placeOf(under, &k, &column) && !selectedRows().contains(k)) {
        if (column == 0) {
            clickNumber(k, false);
        } else if (leaveFocused()) {
            under->setFocus(Qt::MouseFocusReason);
            // The row is the menu's even where the window is not active yet.
            column_ = column;
            selectRows(k, k);
        }
        if (!selectedRows().contains(k))
            return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuChannelGrid"));
    for (int i = 0; i < CommandCount; ++i) {
        if (i == int(ChannelCommand::FillDown) || i == int(ChannelCommand::Insert) ||
            i == int(ChannelCommand::MoveUp))
            menu.addSeparator();
        menu.addAction(actions_[i]);
    }
    menu.exec(event->globalPos());
}

void ChannelForm::runCommand(ChannelCommand command) {
    QAction* action = commandAction(command);
    if (!action || !action->isEnabled() || !leaveFocused())
        return;
    switch (command) {
    case ChannelCommand::Copy:
        copyChannels();
        break;
    case ChannelCommand::Paste:
        pasteChannels();
        break;
    case ChannelCommand::FillDown:
        fillDown();
        break;
    default:
        moveChannels(command);
        break;
    }
}

int ChannelForm::focusedColumn() const {
    return column_ > 0 ? column_ : 1;
}

void ChannelForm::copyChannels() {
    const QVector<int> rows = selectedRows();
    const ChannelCopy copy = tableCommands_->copy(doc_, rows);
    auto* data = new QMimeData;
    data->setText(copy.tabText);
    data->setData(QStringLiteral("text/csv"), copy.csv);
    QGuiApplication::clipboard()->setMimeData(data);
    prompter_.note(rows.size() == 1 ? QStringLiteral("Channel %1 copied").arg(rows.first() + 1)
                                    : QStringLiteral("Channels %1 to %2 copied")
                                          .arg(rows.first() + 1)
                                          .arg(rows.last() + 1));
}

void ChannelForm::pasteChannels() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ChannelPasteRequest request;
    request.text = data ? data->text() : QString();
    request.row = current_;
    request.column = focusedColumn();
    request.selectedRows = selectedRows();
    const QString title = QStringLiteral("Paste Channels");
    ChannelCommandReply reply = tableCommands_->paste(doc_, request);
    if (reply.extendTo > 0) {
        const int shown = doc_.shownRowCount();
        const Message question{
            joinLines({QStringLiteral("The paste reaches channel %1; %2 channels are shown.")
                           .arg(reply.extendTo)
                           .arg(shown),
                       QStringLiteral("Add channels %1 to %2 (Num of Channels becomes %2)?")
                           .arg(shown + 1)
                           .arg(reply.extendTo)}),
            title, MessageIcon::Question};
        // No is the default: the channel count stays unless the user says so.
        if (prompter_.ask(question, MessageButtons::YesNo, Answer::No) != Answer::Yes)
            return;
        request.mayExtend = true;
        reply = tableCommands_->paste(doc_, request);
    }
    showNotes(reply.errors, reply.warnings, title,
              QStringLiteral("The channels were not pasted; nothing was changed."),
              QStringLiteral("The channels were pasted; the editor says:"));
    if (!reply.ok() || reply.rows == 0)
        return;
    const bool many = reply.rows > 1 && request.selectedRows.size() <= 1;
    showCommandResult(current_, many ? current_ : request.selectedRows.first(),
                      many ? current_ + reply.rows - 1 : request.selectedRows.last());
}

void ChannelForm::fillDown() {
    const QVector<int> rows = selectedRows();
    const ChannelCommandReply reply = tableCommands_->fillDown(doc_, focusedColumn(), rows);
    showNotes(reply.errors, reply.warnings, QStringLiteral("Fill Down"),
              QStringLiteral("Nothing was filled down; nothing was changed."),
              QStringLiteral("Filled down; the editor says:"));
    if (reply.ok())
        showCommandResult(current_, anchor_, current_);
}

void ChannelForm::moveChannels(ChannelCommand command) {
    const int k = current_;
    ChannelMove move;
    switch (command) {
    case ChannelCommand::Insert:
        move = ChannelMoves::insertChannel(*rules_, k);
        break;
    case ChannelCommand::Delete:
        move = ChannelMoves::deleteChannel(*rules_, k);
        break;
    case ChannelCommand::MoveUp:
    case ChannelCommand::MoveDown:
        move = ChannelMoves::moveChannel(*rules_, k, command == ChannelCommand::MoveUp ? -1 : 1);
        break;
    default:
        return;
    }
    if (!move.refusal.isEmpty())
        prompter_.ask(Message{move.refusal, commandAction(command)->text(), MessageIcon::None});
    if (move.done)
        showCommandResult(move.row, move.row, move.row);
}

void ChannelForm::showCommandResult(int focusK, int from, int to) {
    clearPending();
    showAllRows();
    const int last = doc_.shownRowCount() - 1;
    focusK = qBound(0, focusK, last);
    selecting_ = true;
    focusRow(focusK);
    selecting_ = false;
    // The selection runs from its far end to the focused row.
    selectRows(focusK == from ? to : from, focusK);
}

void ChannelForm::showNotes(const QStringList& errors, const QStringList& warnings,
                            const QString& title, const QString& failed, const QString& done) {
    const QStringList& notes = errors.isEmpty() ? warnings : errors;
    if (notes.isEmpty())
        return;
    QStringList lines;
    lines << (errors.isEmpty() ? done : failed) << QString();
    lines << notes.mid(0, ShownNotes);
    QString detail;
    if (notes.size() > ShownNotes) {
        lines << QStringLiteral("\u2026 and %1 more (see the details)")
                     .arg(notes.size() - ShownNotes);
        detail = notes.join(QLatin1Char('\n'));
    }
    prompter_.ask(Message{lines.join(QStringLiteral("\r\n")), title,
                          errors.isEmpty() ? MessageIcon::Exclamation : MessageIcon::Critical},
                  MessageButtons::Ok, std::nullopt, detail);
}
