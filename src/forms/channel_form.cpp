#include "forms/channel_form.h"

#include "forms/cell_widgets.h"
#include "forms/channel_grid.h"
#include "forms/choice_keys.h"
#include "forms/discard_entry.h"
#include "forms/fixed_font.h"
#include "forms/form_kit.h"
#include "forms/grid_navigator.h"
#include "forms/leave_checks.h"
#include "forms/masked_edit.h"
#include "forms/prompter.h"
#include "forms/twips.h"
#include "models/document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace {
constexpr int MarginTwips = 120;
} // namespace

ChannelForm::ChannelForm(Document& doc, Prompter& prompter, const QString& caption, QWidget* parent)
    : QWidget(parent), doc_(doc), prompter_(prompter), kit_(new FormKit(*this, doc, prompter)),
      checks_(new LeaveChecks(*this)) {
    setObjectName(QStringLiteral("frmChanData"));
    setWindowTitle(caption);
}

ChannelForm::~ChannelForm() {
    // Tearing down a visible form moves the focus out of the boxes; no rule may run then.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void ChannelForm::buildGrid(const ChannelColumn* defs, int count) {
    defs_ = defs;
    columnCount_ = count;
    QStringList headings;
    QVector<int> gridColumn(count);
    for (int c = 0; c < count; ++c) {
        const QString heading = QString::fromLatin1(defs[c].heading);
        if (c == 0 || QLatin1String(defs[c - 1].heading) != heading)
            headings << heading;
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
    for (int k = 0; k < Rows; ++k) {
        for (int c = 0; c < count; ++c) {
            const ChannelColumn& def = defs[c];
            QChar prompt = QLatin1Char(' ');
            const QString mask =
                def.kind == ShownCell::Kind::Entry ? maskOf(c, &prompt) : QString();
            QWidget* w = CellWidgets::make(def, k, mask, prompt, grid_);
            cells_[k][c] = w;
            grid_->place(k, gridColumn[c], w);
            if (def.kind == ShownCell::Kind::Label)
                w->setFont(own);
            else
                navigator->add(w, k, gridColumn[c]);
            if (def.kind == ShownCell::Kind::Check)
                grid_->layout()->setAlignment(w, Qt::AlignCenter);
            if (*def.helpKey)
                kit_->setHelpKey(w, QString::fromLatin1(def.helpKey));
            if (auto* box = qobject_cast<MaskedEdit*>(w)) {
                connect(box, &QLineEdit::textEdited, this,
                        [this, k, c] { setPending(k, c, true); });
                box->setRevertHandler([this, k, c] { return revertEntry(k, c); });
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
        if (storeForClose(k, column, refusal))
            continue;
        const int refused = refusal.column >= 0 ? refusal.column : column;
        auto* box = qobject_cast<MaskedEdit*>(cells_[k][refused]);
        if (!box)
            return false;
        const Message question =
            discardEntryQuestion(channelEditLabel(k, defs_[refused]), box->text(),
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
    showStored(k, column);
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
    return channelEditLabel(cell / columnCount_, defs_[cell % columnCount_]);
}

bool ChannelForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* list = qobject_cast<QComboBox*>(watched);
        if (list && !list->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
