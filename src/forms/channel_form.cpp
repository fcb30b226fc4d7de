#include "forms/channel_form.h"

#include "forms/cell_widgets.h"
#include "forms/channel_grid.h"
#include "forms/fixed_font.h"
#include "forms/form_kit.h"
#include "forms/leave_checks.h"
#include "forms/masked_edit.h"
#include "forms/twips.h"
#include "image/document.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>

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
            if (def.kind == ShownCell::Kind::Check)
                grid_->layout()->setAlignment(w, Qt::AlignCenter);
            if (*def.helpKey)
                kit_->setHelpKey(w, QString::fromLatin1(def.helpKey));
            if (auto* list = qobject_cast<QComboBox*>(w)) {
                // Every list of a column is as wide as its widest entry, measured once.
                if (listWidths[c] == 0)
                    listWidths[c] = CellWidgets::widthFor(list, widestEntry(c));
                list->setFixedWidth(listWidths[c]);
                // A list changes only where the user works: no focus or pick from a passing
                // wheel, so no pick escapes its leave check.
                list->setFocusPolicy(Qt::StrongFocus);
                list->installEventFilter(this);
            }
        }
    }
    fitHeadings(gridColumn);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setAutoDefault(false);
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
    // Every way of closing stores what the boxes hold first, as leaving them would: a refused
    // entry keeps the form open with the focus in its box.
    if (!checks_->checkFocused() || !storeTypedEntries()) {
        event->ignore();
        return;
    }
    doc_.helpTopic = QStringLiteral("~ABOUT");
    event->accept();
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
