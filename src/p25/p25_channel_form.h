#pragma once

#include "forms/channel_form.h"
#include "forms/form_context.h"
#include "p25/p25_channel_rules.h"

#include <functional>

// frmChanData of the LMD-D470: one row of controls per channel, each row analog (CTCSS/DCS code
// lists) or P25 (NAC boxes), writing every edit into the image at once. The rules decide every
// edit; the form only turns their answers into widget changes. Each accepted edit is one undo
// step named by its row and column ("Ch 3 Rx Frequency").
class P25ChannelForm : public ChannelForm {
    Q_OBJECT
public:
    P25ChannelForm(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
    // The program's factory for Data > Frequencies.
    static QWidget* create(FormContext& context);

    // The control of column c in row k (of a list and its NAC box, either one).
    QWidget* control(int k, P25Column::Id c) const { return cell(k, c); }

    void reload(const DocumentState& previous) override;

protected:
    QString maskOf(int column, QChar* prompt) const override;
    QString widestEntry(int column) const override;
    // A box holds an entry when it was typed into and shows other than its record.
    bool holdsTypedEntry(int k, int column) const override;
    QString storedText(int k, int column) const override;
    void showStored(int k, int column) override;
    bool storeForClose(int k, int column, Refusal& refusal) override;

private:
    void wireRow(int k);
    // Every row from the rules' row model with the rows shown; resizes when their number changed.
    void showAllRows();
    void showCells(int k, const QList<P25Column::Id>& columns);
    // Every change of the image passes here, named by its row and column ("Ch 3 Rx Frequency"):
    // the rules' answer is shown (box text, cells, messages, focus). Returns whether the focus
    // may leave the control. With refusal, a refused answer's messages go there instead.
    bool edit(int k, P25Column::Id column, const std::function<P25Edit()>& change,
              Refusal* refusal = nullptr);
    // The check of a frequency or NAC box as leaving it runs it; an accepted entry is stored.
    bool leaveBox(int k, P25Column::Id column, Refusal* refusal = nullptr);

    P25ChannelRules rules_;
};
