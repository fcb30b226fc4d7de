#pragma once

#include "common_data/common_data_form.h"
#include "forms/form_context.h"

class P25CommonDataRules;

// The P25 radio's common data: the shared controls plus the radio unit ID, the P25 emergency
// and beacon options and the mobile's audio groups.
class P25CommonDataForm : public CommonDataForm {
    Q_OBJECT
public:
    P25CommonDataForm(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
    // The program's factory for Data > Common Data.
    static QWidget* create(FormContext& context);

protected:
    void loadModelSpecifics() override;
    void syncDependentControls() override;
    void commitPendingEdits() override;

private:
    P25CommonDataRules& p25Rules();
    void commitUnitId();

    MaskedEdit* unitIdBox_ = nullptr;
    QLabel* unitIdLabel_ = nullptr;
    QLabel* sampleLabel_ = nullptr;
    FocusCheckBox* beaconBox_ = nullptr;
};
