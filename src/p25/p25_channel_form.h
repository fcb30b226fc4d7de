#pragma once

#include "forms/channel_form.h"
#include "forms/form_context.h"
#include "p25/p25_channel_rows.h"

// frmChanData of the LMD-D470 ("LMD-D470  Channel Data"): one row of controls per channel, each
// row analog (CTCSS/DCS code lists) or P25 (NAC boxes in their place), through the LMD-D470
// channel rules.
class P25ChannelForm : public ChannelForm {
    Q_OBJECT
public:
    P25ChannelForm(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
    // The program's factory for Data > Frequencies.
    static QWidget* create(FormContext& context);

    // The control of column c in row k (of a list and its NAC box, either one).
    QWidget* control(int k, P25Column::Id c) const { return cell(k, c); }

protected:
    QString maskOf(int column, QChar* prompt) const override;
    QString widestEntry(int column) const override;
    // A box holds an entry when it was typed into and shows other than its record.
    bool holdsTypedEntry(int k, int column) const override;
};
