/*
 * Pairs the P25 common-data and channel factories; the third entry stays empty.
 */
#include "p25/p25_editors.h"

#include "p25/p25_channel_form.h"
#include "p25/p25_common_data_form.h"

EditorFactories p25Editors() {
    return {P25CommonDataForm::create, P25ChannelForm::create, {}};
}
