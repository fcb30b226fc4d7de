#pragma once

#include "model_kit/model_kit.h"

// The LMD-470 and its full-duplex build, the LMD-472.
const ModelKit& analogKit();
