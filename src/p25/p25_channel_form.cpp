#include "p25/p25_channel_form.h"

#include "forms/cell_widgets.h"
#include "forms/channel_grid.h"
#include "forms/fixed_font.h"
#include "forms/form_kit.h"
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
#include <map>

using namespace P25Column;

namespace {

const QList<Id>& allCells() {
    static const QList<Id> cells = [] {
        QList<Id> list;
        for (int c = 0; c < Count; ++c)
            list << static_cast<Id>(c);
        return list;
    }();
    return cells;
}

} // namespace

P25ChannelForm::P25ChannelForm(Document& doc, Prompter& prompter, QWidget* parent)
    : ChannelForm(doc, prompter, QStringLiteral("LMD-D470  Channel Data"), parent), rules_(doc) {
    buildGrid(fieldTable().data(), Count);
    for (int k = 0; k < Rows; ++k)
        wireRow(k);
    setShownRows(doc_.shownRowCount());
    doc_.formLoading = true;
    rules_.open();
    doc_.formLoading = false;
    showAllRows();
}

QWidget* P25ChannelForm::create(FormContext& context) {
    return new P25ChannelForm(context.document, context.prompter);
}

QString P25ChannelForm::maskOf(int column, QChar* prompt) const {
    if (column == RxFreq || column == TxFreq) {
        *prompt = QLatin1Char(' ');
        return QStringLiteral("999.99999");
    }
    // The NAC boxes: three characters, upper case, unfilled places shown as "_".
    *prompt = QLatin1Char('_');
    return QStringLiteral(">AAA");
}

QString P25ChannelForm::widestEntry(int column) const {
    switch (column) {
    case Squelch:
        return QStringLiteral("CTCSS");
    case LockTone:
        return QStringLiteral("682.5");
    case Key:
        return QStringLiteral("16");
    case Power:
        return QStringLiteral("1.0W");
    default:
        return QStringLiteral("250.3");
    }
}

void P25ChannelForm::wireRow(int k) {
    auto list = [this, k](Id c) { return static_cast<QComboBox*>(control(k, c)); };
    auto box = [this, k](Id c) { return static_cast<MaskedEdit*>(control(k, c)); };
    auto check = [this, k](Id c) { return static_cast<QAbstractButton*>(control(k, c)); };

    for (Id c : {RxFreq, TxFreq, Rx1Nac, Rx2Nac, TxNac})
        checks_->add(box(c), [this, k, c] { return leaveBox(k, c); });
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

void P25ChannelForm::showAllRows() {
    doc_.formLoading = true;
    for (int k = 0; k < Rows; ++k)
        showCells(k, allCells());
    doc_.formLoading = false;
    setShownRows(doc_.shownRowCount());
}

bool P25ChannelForm::leaveBox(int k, Id column, Refusal* refusal) {
    const QString text = static_cast<MaskedEdit*>(control(k, column))->text();
    const bool frequency = column == RxFreq || column == TxFreq;
    const bool accepted = edit(
        k, column,
        [&] {
            return frequency ? rules_.leaveFrequency(k, column, text)
                             : rules_.leaveNac(k, column, text);
        },
        refusal);
    if (accepted)
        setPending(k, column, false);
    return accepted;
}

bool P25ChannelForm::holdsTypedEntry(int k, int column) const {
    const auto* box = static_cast<const MaskedEdit*>(control(k, static_cast<Id>(column)));
    return isPending(k, column) && box->text() != box->maskedText(storedText(k, column));
}

QString P25ChannelForm::storedText(int k, int column) const {
    return rules_.row(k)[static_cast<size_t>(column)].text;
}

void P25ChannelForm::showStored(int k, int column) {
    showCells(k, {static_cast<Id>(column)});
}

bool P25ChannelForm::storeForClose(int k, int column, Refusal& refusal) {
    return leaveBox(k, static_cast<Id>(column), &refusal);
}

void P25ChannelForm::reload(const DocumentState& previous) {
    // A record repaired to be shown as opened counts as changed, as opening the editor does.
    if (rules_.restored(previous))
        doc_.dataSaved = false;
    clearPending();
    showAllRows();
    if (auto* box = qobject_cast<MaskedEdit*>(focusWidget()); box && box->hasFocus())
        box->selectAll();
}

void P25ChannelForm::showCells(int k, const QList<Id>& columns) {
    if (columns.isEmpty())
        return;
    const P25Row row = rules_.row(k);
    for (Id c : columns)
        showCell(k, c, row[static_cast<size_t>(c)]);
}

bool P25ChannelForm::edit(int k, Id column, const std::function<P25Edit()>& change,
                          Refusal* refusal) {
    P25Edit result;
    {
        // One undo step, unless the rule refused the entry.
        EditScope scope(doc_, channelEditLabel(k, fieldTable()[static_cast<size_t>(column)]));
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
    if (refusal && !result.accepted) {
        QStringList reasons;
        for (const Message& message : result.messages)
            reasons << message.text;
        refusal->reason = {reasons.join(QStringLiteral("\r\n")), {}, MessageIcon::None};
        refusal->column = result.focus ? *result.focus : column;
    } else {
        for (const Message& message : result.messages)
            prompter_.ask(message);
    }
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
