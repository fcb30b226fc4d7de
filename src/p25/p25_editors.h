#pragma once

#include "forms/editor_factories.h"

// The LMD-D470 program's editors: common data and channel data.
EditorFactories p25Editors();
