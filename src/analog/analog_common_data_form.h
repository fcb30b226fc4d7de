#pragma once

#include "common_data/common_data_form.h"
#include "forms/form_context.h"

class AnalogCommonDataRules;

// The analog radio's common data: the shared controls plus the simplex/duplex build,
// emergency I/O, outputs, the TQS-470 unit and the IF and channel-step labels.
class AnalogCommonDataForm : public CommonDataForm {
    Q_OBJECT
public:
    AnalogCommonDataForm(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
    // The program's factory for Data > Common Data.
    static QWidget* create(FormContext& context);

protected:
    void loadModelSpecifics() override;
    void optionSelected(OptionGroup group, int index) override;
    void channelTableReset() override;

private:
    AnalogCommonDataRules& analogRules();

    QLabel* ifLabel_ = nullptr;
    QLabel* stepLabel_ = nullptr;
};
