#pragma once

#include "channels/analog_channel_rules.h"
#include "forms/channel_form.h"
#include "forms/form_context.h"

#include <QSet>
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

    // DocumentForm: the frequency boxes' entries not in their records yet are validated.
    bool storeTypedEntries() override;
    void reload(const DocumentState& previous) override;

protected:
    QString maskOf(int column, QChar* prompt) const override;
    QString widestEntry(int column) const override;

private:
    using Reply = AnalogRules::Reply;

    void wireRow(int k);
    // Every cell of every row from the row model, no handler running.
    void showAllRows();
    // Every change of the image runs through here, named as the user would ("Ch 3 Tx Code").
    Reply edit(int k, AnalogColumn::Id column, const std::function<Reply()>& change);
    // Shows what a rule replied: the boxes' texts, the changed cells, the message, the focus.
    void apply(int k, const Reply& reply);
    void showCells(int k, quint32 cells);
    bool leaveControl(int k, AnalogColumn::Id column);
    bool leaveFrequency(int k, AnalogColumn::Id box);
    static int cellIndex(int k, AnalogColumn::Id column);

    // The frequency boxes whose text is not in the record yet (by cellIndex): edited, or shown
    // re-snapped by a refused entry. Leaving one, or closing the form, validates it.
    QSet<int> pending_;
};
