#include "p25/p25_channel_form.h"

#include "forms/cell_widgets.h"
#include "forms/channel_grid.h"
#include "forms/fixed_font.h"
#include "forms/form_kit.h"
#include "forms/leave_checks.h"
#include "forms/masked_edit.h"
#include "forms/prompter.h"
#include "forms/twips.h"
#include "image/document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <map>

using namespace P25Column;

namespace {

constexpr int Rows = ChannelGrid::RowCount;
constexpr int MarginPx = 6;

// Form height and OK position grow by one row pitch per channel shown.
constexpr int WindowBaseTwips = 1905;
constexpr int OkBaseTwips = 785;

const QList<Id>& allCells() {
    static const QList<Id> cells = [] {
        QList<Id> list;
        for (int c = 0; c < Count; ++c)
            list << static_cast<Id>(c);
        return list;
    }();
    return cells;
}

bool isPairMember(Id c) {
    return c == Rx1Nac || c == Rx1Code || c == Rx2Nac || c == Rx2Code || c == TxNac || c == TxCode;
}

} // namespace

P25ChannelForm::P25ChannelForm(Document& doc, Prompter& prompter, QWidget* parent)
    : QWidget(parent), doc_(doc), prompter_(prompter), rules_(doc),
      kit_(new FormKit(*this, doc, prompter)), checks_(new LeaveChecks(*this)) {
    setObjectName(QStringLiteral("frmChanData"));
    setWindowTitle(QStringLiteral("LMD-D470  Channel Data"));

    // A list and its NAC box share one column under one heading.
    QStringList headings;
    for (const ChannelColumnSpec& spec : specs()) {
        const QString heading = QString::fromLatin1(spec.heading);
        if (headings.isEmpty() || headings.last() != heading)
            headings << heading;
    }
    grid_ = new ChannelGrid(headings, this);
    grid_->move(MarginPx, MarginPx);
    // The controls are made inside the grid with their fixed-pitch font already in place
    // (much faster for the lists); the headings keep the form's font.
    QFont headingFont = font();
    headingFont.setResolveMask(QFont::AllPropertiesResolved); // nothing of it inherited
    grid_->setFont(fixedFont());
    for (int c = 0; grid_->heading(c); ++c)
        grid_->heading(c)->setFont(headingFont);
    for (int k = 0; k < Rows; ++k)
        buildRow(k);
    fitHeadings();

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);

    // Tab order: row by row, the row's controls in column order, OK last.
    QWidget* previous = nullptr;
    for (int k = 0; k < Rows; ++k) {
        for (int c = RxFreq; c < Count; ++c) {
            if (previous)
                QWidget::setTabOrder(previous, control(k, static_cast<Id>(c)));
            previous = control(k, static_cast<Id>(c));
        }
    }
    QWidget::setTabOrder(previous, ok_);

    for (int k = 0; k < Rows; ++k)
        wireRow(k);
    installEventFilter(this);
    fill();
}

QWidget* P25ChannelForm::create(FormContext& context) {
    return new P25ChannelForm(context.document, context.prompter);
}

void P25ChannelForm::buildRow(int k) {
    int column = -1;
    const char* heading = nullptr;
    for (int c = 0; c < Count; ++c) {
        const ChannelColumnSpec& spec = specs()[static_cast<size_t>(c)];
        if (!heading || qstrcmp(heading, spec.heading) != 0)
            ++column;
        heading = spec.heading;

        QWidget* w = nullptr;
        if (c == RxFreq || c == TxFreq)
            w = CellWidgets::make(spec, k, QStringLiteral("999.99999"), QLatin1Char(' '), grid_);
        else if (c == Rx1Nac || c == Rx2Nac || c == TxNac)
            w = CellWidgets::make(spec, k, QStringLiteral(">AAA"), QLatin1Char('_'), grid_);
        else
            w = CellWidgets::make(spec, k, QString(), QLatin1Char(' '), grid_);
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            // A list changes only when it has the focus, so no pick escapes its leave check.
            list->setFocusPolicy(Qt::StrongFocus);
            list->installEventFilter(this);
        }
        if (*spec.helpKey)
            kit_->setHelpKey(w, QString::fromLatin1(spec.helpKey));
        controls_[static_cast<size_t>(k)][static_cast<size_t>(c)] = w;
        grid_->place(k, column, w);
        // Check boxes sit under the middle of their heading.
        if (qobject_cast<QAbstractButton*>(w))
            grid_->layout()->setAlignment(w, Qt::AlignCenter);
        columnOf_[static_cast<size_t>(c)] = column;
    }
    // Widths fit the longest entry, so a column lines up under its heading.
    const std::pair<Id, const char*> widest[] = {
        {Squelch, "CTCSS"},  {Rx1Code, "250.3"}, {Rx2Code, "250.3"}, {TxCode, "250.3"},
        {LockTone, "682.5"}, {Key, "16"},        {Power, "1.0W"}};
    for (const auto& [c, text] : widest) {
        auto* list = static_cast<QComboBox*>(control(k, c));
        list->setFixedWidth(CellWidgets::widthFor(list, QLatin1String(text)));
    }
}

void P25ChannelForm::fitHeadings() {
    // A heading is no wider than its column's controls, except for its longest word, so the
    // narrow check-box columns break theirs into lines ("Encry" over "ption").
    std::map<int, int> widths;
    for (int c = 0; c < Count; ++c) {
        int& width = widths[columnOf_[static_cast<size_t>(c)]];
        const QWidget* w = control(0, static_cast<Id>(c));
        width = qMax(width, w->minimumWidth() > 0 ? w->minimumWidth() : w->sizeHint().width());
    }
    for (const auto& [column, controlWidth] : widths) {
        if (column == columnOf_[Num])
            continue; // "Ch #" stays on one line
        QLabel* heading = grid_->heading(column);
        int width = controlWidth;
        for (const QString& word : heading->text().split(QLatin1Char(' ')))
            width = qMax(width, heading->fontMetrics().horizontalAdvance(word) + 2);
        heading->setMaximumWidth(width);
    }
}

void P25ChannelForm::wireRow(int k) {
    auto list = [this, k](Id c) { return static_cast<QComboBox*>(control(k, c)); };
    auto box = [this, k](Id c) { return static_cast<MaskedEdit*>(control(k, c)); };
    auto check = [this, k](Id c) { return static_cast<QAbstractButton*>(control(k, c)); };

    for (Id c : {RxFreq, TxFreq}) {
        MaskedEdit* entry = box(c);
        checks_->add(entry, [this, k, c, entry] {
            return edit(k, c, [&] { return rules_.leaveFrequency(k, c, entry->text()); });
        });
    }
    for (Id c : {Rx1Nac, Rx2Nac, TxNac}) {
        MaskedEdit* entry = box(c);
        checks_->add(entry, [this, k, c, entry] {
            return edit(k, c, [&] { return rules_.leaveNac(k, c, entry->text()); });
        });
    }
    for (Id c : {Rx1Code, Rx2Code, TxCode}) {
        connect(list(c), &QComboBox::activated, this, [this, k, c](int index) {
            edit(k, c, [&] { return rules_.chooseCode(k, c, index); });
        });
        checks_->add(list(c), [this, k, c] {
            return edit(k, c, [&] { return rules_.leaveCodeList(k, c); });
        });
    }

    const std::pair<Id, P25Edit (P25ChannelRules::*)(int, int)> choices[] = {
        {Squelch, &P25ChannelRules::chooseSquelch},
        {LockTone, &P25ChannelRules::chooseLockTone},
        {Key, &P25ChannelRules::chooseKey},
        {Power, &P25ChannelRules::choosePower}};
    for (const auto& [c, choose] : choices) {
        connect(list(c), &QComboBox::activated, this, [this, k, c = c, choose = choose](int i) {
            edit(k, c, [&] { return (rules_.*choose)(k, i); });
        });
    }

    const std::pair<Id, P25Edit (P25ChannelRules::*)(int, bool)> clicks[] = {
        {Apco, &P25ChannelRules::setApco},         {Encrypt, &P25ChannelRules::setEncrypt},
        {PlEncode, &P25ChannelRules::setPlEncode}, {Emergency, &P25ChannelRules::setEmergency},
        {Narrow, &P25ChannelRules::setNarrow},     {Courtesy, &P25ChannelRules::setCourtesy}};
    for (const auto& [c, set] : clicks) {
        connect(check(c), &QAbstractButton::clicked, this, [this, k, c = c, set = set](bool on) {
            edit(k, c, [&] { return (rules_.*set)(k, on); });
        });
    }
    checks_->add(check(PlEncode),
                 [this, k] { return edit(k, PlEncode, [&] { return rules_.leavePlEncode(k); }); });
    checks_->add(check(Emergency), [this, k] {
        return edit(k, Emergency, [&] { return rules_.leaveEmergency(k); });
    });
}

void P25ChannelForm::fill() {
    doc_.formLoading = true;
    rules_.open();
    doc_.formLoading = false;
    showAllRows();
    grid_->adjustSize();
    resize(sizeHint());
    // The form opens in the first frequency, selected, so typing replaces it.
    auto* first = static_cast<MaskedEdit*>(control(0, RxFreq));
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

void P25ChannelForm::showAllRows() {
    doc_.formLoading = true;
    for (int k = 0; k < Rows; ++k)
        showCells(k, allCells());
    grid_->setShownRows(doc_.shownRowCount());
    doc_.formLoading = false;
}

bool P25ChannelForm::storeTypedEntries() {
    // Only a box can hold what its record does not; a list's or check box's pick is stored
    // already, and its check waits for the focus to leave it.
    QWidget* focus = QApplication::focusWidget();
    if (!focus && window())
        focus = window()->focusWidget();
    auto* box = qobject_cast<MaskedEdit*>(focus);
    if (!box || !isAncestorOf(box))
        return true;
    for (int k = 0; k < Rows; ++k) {
        for (int c = 0; c < Count; ++c) {
            if (control(k, static_cast<Id>(c)) == box &&
                box->text() == box->maskedText(rules_.row(k)[static_cast<size_t>(c)].text))
                return true;
        }
    }
    return checks_->checkFocused();
}

void P25ChannelForm::reload(const DocumentState& previous) {
    // A record repaired to be shown as opened counts as changed, as opening the editor does.
    if (rules_.restored(previous))
        doc_.dataSaved = false;
    const int rowsBefore = grid_->shownRows();
    showAllRows();
    if (grid_->shownRows() != rowsBefore) {
        grid_->adjustSize();
        resize(sizeHint());
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->adjustSize();
    }
    if (auto* box = qobject_cast<MaskedEdit*>(focusWidget()); box && box->hasFocus())
        box->selectAll();
}

void P25ChannelForm::showCells(int k, const QList<Id>& columns) {
    if (columns.isEmpty())
        return;
    const P25Row row = rules_.row(k);
    for (Id c : columns) {
        QWidget* w = control(k, c);
        const ShownCell& cell = row[static_cast<size_t>(c)];
        CellWidgets::show(w, cell, k);
        if (isPairMember(c))
            grid_->setControlVisible(w, cell.visible);
    }
}

bool P25ChannelForm::edit(int k, Id column, const std::function<P25Edit()>& change) {
    P25Edit result;
    {
        // One undo step, unless the rule refused the entry.
        EditScope scope(doc_, channelEditLabel(k, specs()[static_cast<size_t>(column)]));
        result = change();
        if (!result.accepted)
            scope.refuse();
    }
    rules_.remember();
    if (!result.text.isNull()) {
        if (auto* box = qobject_cast<MaskedEdit*>(control(k, column)))
            box->setMaskedText(result.text);
    }
    showCells(k, result.reshow);
    for (const Message& message : result.messages)
        prompter_.ask(message);
    if (result.focus) {
        QWidget* target = control(k, *result.focus);
        if (QApplication::focusWidget() != target)
            target->setFocus(Qt::OtherFocusReason);
        // A refused entry is selected, so typing the right value replaces it.
        if (auto* box = qobject_cast<MaskedEdit*>(target); box && !result.accepted)
            box->selectAll();
    }
    return result.accepted;
}

int P25ChannelForm::windowHeight() const {
    return Twips::toPixels(WindowBaseTwips + ChannelGrid::RowPitchTwips * grid_->shownRows(),
                           logicalDpiY());
}

int P25ChannelForm::okTop() const {
    const int top = Twips::toPixels(OkBaseTwips + ChannelGrid::RowPitchTwips * grid_->shownRows(),
                                    logicalDpiY());
    // Never over the last row, whatever the heading font needs.
    return qMax(top, grid_->geometry().bottom() + MarginPx);
}

QSize P25ChannelForm::sizeHint() const {
    // The child window, title bar and frame included, has the form's height in twips.
    int decoration = 0;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        const QMargins m = sub->contentsMargins();
        decoration = m.top() + m.bottom();
    }
    const int needed = okTop() + ok_->sizeHint().height() + MarginPx;
    return {grid_->sizeHint().width() + 2 * MarginPx, qMax(windowHeight() - decoration, needed)};
}

void P25ChannelForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize button = ok_->sizeHint();
    ok_->setGeometry((width() - button.width()) / 2, okTop(), button.width(), button.height());
}

void P25ChannelForm::showEvent(QShowEvent* event) {
    // The close check must see a close before anyone else does (the child window that holds
    // the form watches its closes too): the filter installed last runs first.
    removeEventFilter(this);
    installEventFilter(this);
    QWidget::showEvent(event);
}

bool P25ChannelForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this) {
        // Every way of closing checks (and stores) the entry typed but not yet checked first.
        // A refusal keeps the form open with the focus in the entry, and nothing else learns of
        // the close.
        if (event->type() == QEvent::Close && !checks_->checkFocused()) {
            event->ignore();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // The wheel over a list that is not being edited scrolls nothing.
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void P25ChannelForm::closeEvent(QCloseEvent* event) {
    // The entry check ran before (eventFilter).
    doc_.helpTopic = QStringLiteral("~ABOUT");
    event->accept();
}
