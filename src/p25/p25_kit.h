#pragma once

#include "model_kit/model_kit.h"

// The P25-capable LMD-D470.
const ModelKit& p25Kit();
