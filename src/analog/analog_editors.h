#pragma once

#include "forms/editor_factories.h"

// The LMD-470 program's editors: common data, channel data and the transmit offset dialog.
EditorFactories analogEditors();
