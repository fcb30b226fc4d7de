#include "common_data_factory.h"

#include "analog_common_data_form.h"
#include "image/document.h"
#include "image/model_profile.h"
#include "p25_common_data_form.h"

QWidget* createCommonDataForm(Document& doc, Prompter& prompter, AppSettings& settings,
                              QWidget* parent) {
    switch (doc.profile().model) {
    case Model::Lmdd470:
        return new P25CommonDataForm(doc, prompter, settings, parent);
    case Model::Lmd470:
        break;
    }
    return new AnalogCommonDataForm(doc, prompter, settings, parent);
}
