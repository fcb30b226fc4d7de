#pragma once

#include "analog/analog_channel_rows.h"
#include "forms/channel_form.h"
#include "forms/form_context.h"

// frmChanData of the LMD-470 ("LMD-470 Channel Data"): one row of controls per channel record,
// through the LMD-470 channel rules. Return in a frequency box stores its entry.
class AnalogChannelForm : public ChannelForm {
    Q_OBJECT
public:
    AnalogChannelForm(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
    // The program's factory for Data > Frequencies.
    static QWidget* create(FormContext& context);

    QWidget* control(int k, AnalogColumn::Id column) const { return cell(k, column); }

protected:
    QString maskOf(int column, QChar* prompt) const override;
    QString widestEntry(int column) const override;
};
