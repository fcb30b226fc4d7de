#pragma once

#include "analog/analog_kit.h"
#include "kits/model_kits.h"
#include "models/model_profile.h"
#include "p25/p25_kit.h"

#include <QMetaType>

// The two models as the tests' data tables name them, and their kits.
enum class Model { Lmd470, Lmdd470 };
Q_DECLARE_METATYPE(Model)

inline const ModelKit& kitOf(Model model) {
    return model == Model::Lmd470 ? analogKit() : p25Kit();
}
inline const ModelProfile& profileOf(Model model) {
    return kitOf(model).profile;
}
inline bool isAnalog(const ModelProfile& profile) {
    return &profile == &analogKit().profile;
}
