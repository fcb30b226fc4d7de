/*
 * Gathers the analog program's editor factories for common data, channel data and the transmit
 * offset dialog.
 */
#include "analog/analog_editors.h"

#include "analog/analog_channel_form.h"
#include "analog/analog_common_data_form.h"
#include "analog/tx_offset_dialog.h"

EditorFactories analogEditors() {
    return {AnalogCommonDataForm::create, AnalogChannelForm::create, TxOffsetDialog::create};
}
