#pragma once

#include <QFont>

// The fixed-pitch font of the help list and the memory view (Courier where it is installed,
// otherwise the system's fixed font).
QFont fixedFont();
