#include "channels/analog_channel_form.h"

#include "forms/cell_widgets.h"
#include "forms/channel_grid.h"
#include "forms/fixed_font.h"
#include "forms/form_kit.h"
#include "forms/leave_checks.h"
#include "forms/masked_edit.h"
#include "forms/prompter.h"
#include "forms/twips.h"
#include "image/document.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

using namespace AnalogColumn;

namespace {
const QString FrequencyMask = QStringLiteral("999.99999");
// Unfilled places are blanks, which the number reading passes over: "40.1" typed into an
// empty box reads 40.1 although its tens sit left of the point's place.
const QChar FrequencyPrompt = QLatin1Char(' ');

// What each list must hold without changing width when its entries change.
QString widestEntry(Id column) {
    switch (column) {
    case Squelch:
        return QStringLiteral("INV DCS");
    case LockTone:
        return QStringLiteral("847.5");
    default:
        return QStringLiteral("250.3");
    }
}

bool isFrequency(Id column) {
    return column == RxFreq || column == TxFreq;
}
} // namespace

AnalogChannelForm::AnalogChannelForm(Document& doc, Prompter& prompter, QWidget* parent)
    : QWidget(parent), doc_(doc), prompter_(prompter), kit_(new FormKit(*this, doc, prompter)),
      checks_(new LeaveChecks(*this)) {
    setObjectName(QStringLiteral("frmChanData"));
    setWindowTitle(QStringLiteral("LMD-470 Channel Data"));

    QStringList headings;
    for (const ChannelColumnSpec& spec : specs())
        headings << QString::fromLatin1(spec.heading);
    grid_ = new ChannelGrid(headings, this);
    grid_->setObjectName(QStringLiteral("grdChannels"));
    // The entries and lists are made inside the grid with its fixed-pitch font; the headings
    // and channel numbers keep the form's.
    for (int c = 0; c < Count; ++c)
        grid_->heading(c)->setFont(ownFont());
    grid_->setFont(fixedFont());
    for (int k = 0; k < Rows; ++k)
        buildRow(k);
    fitHeadings();

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);

    // Tab positions 13 k + 0 .. 13 k + 12, row after row; OK last.
    QWidget* previous = nullptr;
    for (int k = 0; k < Rows; ++k) {
        for (int c = RxFreq; c < Count; ++c) {
            if (previous)
                QWidget::setTabOrder(previous, controls_[k][c]);
            previous = controls_[k][c];
        }
    }
    QWidget::setTabOrder(previous, ok_);

    // Laid out while the lists are still empty: a list measures its entries only for its first
    // size, and their widths are fixed anyway.
    grid_->setShownRows(shownRows());
    placeControls();
    fill();
}

AnalogChannelForm::~AnalogChannelForm() {
    // Tearing down a visible form moves the focus out of the boxes; no rule may run then.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QWidget* AnalogChannelForm::create(FormContext& context) {
    return new AnalogChannelForm(context.document, context.prompter);
}

QWidget* AnalogChannelForm::control(int k, Id column) const {
    return k >= 0 && k < Rows && column >= 0 && column < Count ? controls_[size_t(k)][column]
                                                               : nullptr;
}

void AnalogChannelForm::buildRow(int k) {
    for (int c = 0; c < Count; ++c) {
        const auto column = static_cast<Id>(c);
        const ChannelColumnSpec& spec = specs()[size_t(c)];
        QWidget* w = CellWidgets::make(spec, k, FrequencyMask, FrequencyPrompt, grid_);
        controls_[size_t(k)][size_t(c)] = w;
        grid_->place(k, c, w);
        if (spec.kind == ShownCell::Kind::Check)
            grid_->layout()->setAlignment(w, Qt::AlignCenter);
        if (spec.kind == ShownCell::Kind::Label)
            w->setFont(ownFont());
        if (*spec.helpKey)
            kit_->setHelpKey(w, QString::fromLatin1(spec.helpKey));

        if (auto* box = qobject_cast<MaskedEdit*>(w)) {
            connect(box, &QLineEdit::textEdited, this,
                    [this, k, column] { pending_.insert(cellIndex(k, column)); });
            // Return stores the entry without leaving the box.
            connect(box, &MaskedEdit::editDone, this, [this, box, k, column] {
                if (box->hasFocus() && leaveFrequency(k, column))
                    box->selectAll();
            });
            checks_->add(box, [this, k, column] { return leaveFrequency(k, column); });
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            list->setFixedWidth(listWidth(list, column));
            // A list changes only where the user works: no focus or value from a passing wheel.
            list->setFocusPolicy(Qt::StrongFocus);
            list->installEventFilter(this);
            connect(list, &QComboBox::currentIndexChanged, this, [this, k, column](int position) {
                apply(k, edit(k, column, [&]() -> Reply {
                          if (column == Squelch)
                              return AnalogRules::chooseSquelch(doc_, k, position);
                          if (column == LockTone)
                              return AnalogRules::chooseLockTone(doc_, k, position);
                          return AnalogRules::chooseCode(doc_, k, column, position);
                      }));
            });
            if (column != LockTone)
                checks_->add(list, [this, k, column] { return leaveControl(k, column); });
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            connect(box, &QCheckBox::toggled, this, [this, k, column](bool checked) {
                apply(k, edit(k, column,
                              [&] { return AnalogRules::setOption(doc_, k, column, checked); }));
            });
            if (column == PlEncode || column == Emergency || column == DualTone)
                checks_->add(box, [this, k, column] { return leaveControl(k, column); });
        }
    }
}

QFont AnalogChannelForm::ownFont() const {
    // Every property set, so the grid's font does not reach through.
    QFont own = font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    return own;
}

int AnalogChannelForm::listWidth(QComboBox* list, Id column) {
    // Every row's list of a column has the same width: measured once.
    int& width = listWidths_[size_t(column)];
    if (width == 0)
        width = CellWidgets::widthFor(list, widestEntry(column));
    return width;
}

void AnalogChannelForm::fitHeadings() {
    // A heading wraps at its blanks rather than widen its column beyond its controls, so the
    // grid stays narrow enough for a small screen.
    for (int c = 0; c < Count; ++c) {
        QLabel* heading = grid_->heading(c);
        const QFontMetrics metrics = heading->fontMetrics();
        int width = controls_[0][size_t(c)]->sizeHint().width();
        if (controls_[0][size_t(c)]->maximumWidth() < QWIDGETSIZE_MAX)
            width = controls_[0][size_t(c)]->maximumWidth();
        for (const QString& word : heading->text().split(QLatin1Char(' ')))
            width = qMax(width, metrics.horizontalAdvance(word) + 2);
        heading->setFixedWidth(width);
    }
}

void AnalogChannelForm::fill() {
    doc_.formLoading = true;
    applyAnalogEditorOpening(doc_);
    doc_.formLoading = false;
    showAllRows();
}

void AnalogChannelForm::showAllRows() {
    doc_.formLoading = true;
    for (int k = 0; k < Rows; ++k) {
        const AnalogRow row = analogRow(doc_, k);
        for (int c = 0; c < Count; ++c)
            CellWidgets::show(controls_[size_t(k)][size_t(c)], row[size_t(c)], k);
    }
    doc_.formLoading = false;
}

bool AnalogChannelForm::storeTypedEntries() {
    // Each box in turn, as leaving it would; the focused one is among them when it was typed in.
    while (!pending_.isEmpty()) {
        const int cell = *std::min_element(pending_.cbegin(), pending_.cend());
        if (!leaveFrequency(cell / Count, static_cast<Id>(cell % Count)))
            return false;
    }
    return true;
}

void AnalogChannelForm::reload(const DocumentState&) {
    // A state from before the editor opened may lack the opening's repairs, which the rows
    // show as made: they are made now, as opening the editor makes them.
    bool repaired = false;
    for (int k = 0; k < Rows; ++k)
        repaired = repairAnalogRecord(doc_, k) || repaired;
    if (repaired)
        doc_.dataSaved = false;
    pending_.clear();
    showAllRows();
    if (grid_->shownRows() != shownRows()) {
        grid_->setShownRows(shownRows());
        placeControls();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->adjustSize();
    }
    // A box that keeps the focus is ready for a new entry, as after any edit.
    if (auto* box = qobject_cast<MaskedEdit*>(focusWidget()); box && box->hasFocus())
        box->selectAll();
}

int AnalogChannelForm::cellIndex(int k, Id column) {
    return k * Count + column;
}

int AnalogChannelForm::shownRows() const {
    return doc_.shownRowCount();
}

void AnalogChannelForm::placeControls() {
    const double dpi = logicalDpiY();
    const int margin = Twips::toPixels(120, dpi);
    grid_->adjustSize();
    grid_->move(margin, margin);
    ok_->adjustSize();
    const int okTop =
        qMax(Twips::toPixels(OkTopTwips + ChannelGrid::RowPitchTwips * shownRows(), dpi),
             grid_->geometry().bottom() + margin);
    const int width = grid_->width() + 2 * margin;
    ok_->move((width - ok_->width()) / 2, okTop);
    setFixedWidth(width);
    setMinimumHeight(ok_->geometry().bottom() + margin);
    resize(sizeHint());
}

QSize AnalogChannelForm::sizeHint() const {
    int height =
        Twips::toPixels(HeightTwips + ChannelGrid::RowPitchTwips * shownRows(), logicalDpiY());
    // The height is that of the child window: its title bar and frame are part of it.
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget())) {
        const QMargins frame = sub->contentsMargins();
        height -= frame.top() + frame.bottom();
    }
    return {minimumWidth(), qMax(height, minimumHeight())};
}

AnalogRules::Reply AnalogChannelForm::edit(int k, Id column, const std::function<Reply()>& change) {
    // The one place where the form changes the image: one undo step, unless the rule refused.
    EditScope scope(doc_, channelEditLabel(k, specs()[size_t(column)]));
    Reply reply = change();
    if (reply.refused)
        scope.refuse();
    return reply;
}

void AnalogChannelForm::apply(int k, const Reply& reply) {
    if (!reply.rxText.isNull())
        static_cast<MaskedEdit*>(control(k, RxFreq))->setMaskedText(reply.rxText);
    if (!reply.txText.isNull())
        static_cast<MaskedEdit*>(control(k, TxFreq))->setMaskedText(reply.txText);
    showCells(k, reply.cells);
    if (!reply.message.isNull())
        prompter_.ask(reply.message);
    if (reply.focus >= 0) {
        QWidget* target = control(k, static_cast<Id>(reply.focus));
        target->setFocus(Qt::OtherFocusReason);
        // A box the focus stays in or comes to is ready for a new entry.
        if (auto* box = qobject_cast<MaskedEdit*>(target))
            box->selectAll();
    }
}

void AnalogChannelForm::showCells(int k, quint32 cells) {
    if (!cells)
        return;
    const AnalogRow row = analogRow(doc_, k);
    for (int c = 0; c < Count; ++c) {
        if (cells & AnalogRules::cell(static_cast<Id>(c)))
            CellWidgets::show(controls_[size_t(k)][size_t(c)], row[size_t(c)], k);
    }
}

bool AnalogChannelForm::leaveControl(int k, Id column) {
    const Reply reply = edit(k, column, [&] { return AnalogRules::leave(doc_, k, column); });
    apply(k, reply);
    return reply.letsGo();
}

bool AnalogChannelForm::leaveFrequency(int k, Id box) {
    // A box whose text is the record's needs no entry: tabbing through changes nothing.
    if (!pending_.contains(cellIndex(k, box)))
        return true;
    const QString rx = static_cast<MaskedEdit*>(control(k, RxFreq))->text();
    const QString tx = static_cast<MaskedEdit*>(control(k, TxFreq))->text();
    const Reply reply =
        edit(k, box, [&] { return AnalogRules::leaveFrequency(doc_, k, box, rx, tx); });
    // Both boxes of the row now show what the rule made of them; the one the focus goes to on
    // a range error shows a value the record does not hold yet.
    pending_.remove(cellIndex(k, RxFreq));
    pending_.remove(cellIndex(k, TxFreq));
    if (reply.focus >= 0 && isFrequency(static_cast<Id>(reply.focus)))
        pending_.insert(cellIndex(k, static_cast<Id>(reply.focus)));
    apply(k, reply);
    return reply.letsGo();
}

void AnalogChannelForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!focusedOnce_) {
        focusedOnce_ = true;
        // The first box takes the focus with its text selected, ready for typing.
        auto* first = static_cast<MaskedEdit*>(control(0, RxFreq));
        first->setFocus(Qt::TabFocusReason);
        first->selectAll();
    }
}

void AnalogChannelForm::closeEvent(QCloseEvent* event) {
    // Entries still in their boxes are validated first (also one left for another window
    // without a check): a refused one keeps the form open with the focus in it.
    if (!checks_->checkFocused() || !storeTypedEntries()) {
        event->ignore();
        return;
    }
    doc_.helpTopic = QStringLiteral("~ABOUT");
    event->accept();
}

bool AnalogChannelForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* list = qobject_cast<QComboBox*>(watched);
        if (list && !list->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
