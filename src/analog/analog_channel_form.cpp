#include "analog/analog_channel_form.h"

#include "forms/cell_widgets.h"
#include "forms/channel_grid.h"
#include "forms/fixed_font.h"
#include "forms/focus_check_box.h"
#include "forms/form_kit.h"
#include "forms/leave_checks.h"
#include "forms/masked_edit.h"
#include "forms/prompter.h"
#include "forms/twips.h"
#include "models/document.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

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
    : ChannelForm(doc, prompter, QStringLiteral("LMD-470 Channel Data"), parent) {
    buildGrid(fieldTable().data(), Count);
    for (int k = 0; k < Rows; ++k)
        wireRow(k);
    // Laid out while the lists are still empty: a list measures its entries only for its first
    // size, and their widths are fixed anyway.
    setShownRows(doc_.shownRowCount());
    doc_.formLoading = true;
    applyAnalogEditorOpening(doc_);
    doc_.formLoading = false;
    showAllRows();
}

QWidget* AnalogChannelForm::create(FormContext& context) {
    return new AnalogChannelForm(context.document, context.prompter);
}

QString AnalogChannelForm::maskOf(int, QChar* prompt) const {
    *prompt = FrequencyPrompt;
    return FrequencyMask;
}

QString AnalogChannelForm::widestEntry(int column) const {
    return ::widestEntry(static_cast<Id>(column));
}

void AnalogChannelForm::wireRow(int k) {
    for (int c = RxFreq; c < Count; ++c) {
        const auto column = static_cast<Id>(c);
        QWidget* w = control(k, column);
        if (auto* box = qobject_cast<MaskedEdit*>(w)) {
            // Return stores the entry without leaving the box.
            connect(box, &MaskedEdit::editDone, this, [this, box, k, column] {
                if (box->hasFocus() && leaveFrequency(k, column))
                    box->selectAll();
            });
            checks_->add(box, [this, k, column] { return leaveFrequency(k, column); });
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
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

void AnalogChannelForm::showAllRows() {
    doc_.formLoading = true;
    for (int k = 0; k < Rows; ++k) {
        const AnalogRow row = analogRow(doc_, k);
        for (int c = 0; c < Count; ++c)
            showCell(k, c, row[size_t(c)]);
    }
    doc_.formLoading = false;
}

void AnalogChannelForm::reload(const DocumentState&) {
    // A state from before the editor opened may lack the opening's repairs, which the rows
    // show as made: they are made now, as opening the editor makes them.
    bool repaired = false;
    for (int k = 0; k < Rows; ++k)
        repaired = repairAnalogRecord(doc_, k) || repaired;
    if (repaired)
        doc_.dataSaved = false;
    clearPending();
    showAllRows();
    setShownRows(doc_.shownRowCount());
    // A box that keeps the focus is ready for a new entry, as after any edit.
    if (auto* box = qobject_cast<MaskedEdit*>(focusWidget()); box && box->hasFocus())
        box->selectAll();
}

QString AnalogChannelForm::storedText(int k, int column) const {
    return analogRow(doc_, k)[size_t(column)].text;
}

void AnalogChannelForm::showStored(int k, int column) {
    showCell(k, column, analogRow(doc_, k)[size_t(column)]);
}

AnalogRules::Reply AnalogChannelForm::edit(int k, Id column, const std::function<Reply()>& change) {
    // The one place where the form changes the image: one undo step, unless the rule refused.
    EditScope scope(doc_, channelEditLabel(k, fieldTable()[size_t(column)]));
    Reply reply = change();
    if (reply.refused)
        scope.refuse();
    return reply;
}

void AnalogChannelForm::apply(int k, const Reply& reply, bool showMessage) {
    if (!reply.rxText.isNull())
        static_cast<MaskedEdit*>(control(k, RxFreq))->setMaskedText(reply.rxText);
    if (!reply.txText.isNull())
        static_cast<MaskedEdit*>(control(k, TxFreq))->setMaskedText(reply.txText);
    showCells(k, reply.cells);
    if (showMessage && !reply.message.isNull())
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
            showCell(k, c, row[size_t(c)]);
    }
}

bool AnalogChannelForm::leaveControl(int k, Id column) {
    const Reply reply = edit(k, column, [&] { return AnalogRules::leave(doc_, k, column); });
    apply(k, reply);
    if (reply.keepsFlatLook) {
        if (auto* box = qobject_cast<FocusCheckBox*>(control(k, column)))
            box->keepFlatLook();
    }
    return reply.letsGo();
}

bool AnalogChannelForm::leaveFrequency(int k, Id box) {
    if (!isPending(k, box))
        return true;
    const Reply reply = storeFrequency(k, box);
    apply(k, reply);
    return reply.letsGo();
}

AnalogRules::Reply AnalogChannelForm::storeFrequency(int k, Id box) {
    const QString rx = static_cast<MaskedEdit*>(control(k, RxFreq))->text();
    const QString tx = static_cast<MaskedEdit*>(control(k, TxFreq))->text();
    const Reply reply =
        edit(k, box, [&] { return AnalogRules::leaveFrequency(doc_, k, box, rx, tx); });
    // Both boxes of the row now show what the rule made of them; the one the focus goes to on
    // a range error shows a value the record does not hold yet.
    setPending(k, RxFreq, false);
    setPending(k, TxFreq, false);
    if (reply.focus >= 0 && isFrequency(static_cast<Id>(reply.focus)))
        setPending(k, static_cast<Id>(reply.focus), true);
    return reply;
}

bool AnalogChannelForm::storeForClose(int k, int column, Refusal& refusal) {
    const Reply reply = storeFrequency(k, static_cast<Id>(column));
    // A refusal becomes the close's question, and a range error of the other box is asked
    // about when the close comes to that box; other messages show as leaving would show them.
    apply(k, reply, reply.letsGo());
    if (!reply.refused)
        return true;
    refusal.reason = reply.message;
    refusal.column = reply.focus;
    return false;
}
