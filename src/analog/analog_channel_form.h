#pragma once

#include "analog/analog_channel_rules.h"
#include "forms/channel_form.h"
#include "forms/form_context.h"

#include <functional>

// frmChanData of the LMD-470 ("LMD-470 Channel Data"): one row of controls per channel record.
// Opening writes the editor's repairs into the image (applyAnalogEditorOpening) and shows the
// rows as the core's row model gives them; every edit runs a rule of AnalogRules and shows the
// cells it changed again from the row model. The image is edited live; OK only closes. Each
// accepted edit is one undo step named by its row and column ("Ch 3 Rx Frequency").
class AnalogChannelForm : public ChannelForm {
    Q_OBJECT
public:
    AnalogChannelForm(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
    // The program's factory for Data > Frequencies.
    static QWidget* create(FormContext& context);

    QWidget* control(int k, AnalogColumn::Id column) const { return cell(k, column); }

    void reload(const DocumentState& previous) override;

protected:
    QString maskOf(int column, QChar* prompt) const override;
    QString widestEntry(int column) const override;
    QString storedText(int k, int column) const override;
    void showStored(int k, int column) override;
    bool storeForClose(int k, int column, Refusal& refusal) override;

private:
    using Reply = AnalogRules::Reply;

    void wireRow(int k);
    // Every cell of every row from the row model, no handler running.
    void showAllRows();
    // Every change of the image runs through here, named as the user would ("Ch 3 Tx Code").
    Reply edit(int k, AnalogColumn::Id column, const std::function<Reply()>& change);
    // Shows what a rule replied: the boxes' texts, the changed cells, the message (unless told
    // not to), the focus.
    void apply(int k, const Reply& reply, bool showMessage = true);
    void showCells(int k, quint32 cells);
    bool leaveControl(int k, AnalogColumn::Id column);
    // Leaving a frequency box: only an entry its record does not hold yet (a marked box) is
    // validated and stored, so tabbing through changes nothing.
    bool leaveFrequency(int k, AnalogColumn::Id box);
    // Validates and stores a marked box's entry; the box the rule sends the focus to on a range
    // error of the other side is marked, as it shows a value its record does not hold yet.
    Reply storeFrequency(int k, AnalogColumn::Id box);
};
