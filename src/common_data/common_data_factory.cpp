/*
 * Creates the common-data form for the profile's model: the P25 form for Lmdd470, and the analog
 * form for Lmd470 or any other value.
 */
#include "common_data_factory.h"

#include "analog_common_data_form.h"
#include "image/model_profile.h"
#include "p25_common_data_form.h"
#include "shell/program_parts.h"

QWidget* createCommonDataForm(FormContext& context) {
    switch (context.profile.model) {
    case Model::Lmdd470:
        return new P25CommonDataForm(context.document, context.prompter, context.settings);
    case Model::Lmd470:
        break;
    }
    return new AnalogCommonDataForm(context.document, context.prompter, context.settings);
}
