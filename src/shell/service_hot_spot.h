#pragma once

#include <Qt>

// What a mouse press on the toolbar's hidden service area opens.
enum class ServiceGesture { None, MemoryView, OffsetDialog };

// The hidden area is x strictly between 3585 and 3925 and y strictly between 29 and 331 twips
// in toolbar coordinates. Only the left button alone counts; Alt alone opens the memory view,
// Ctrl alone the transmit offset dialog. Anything else, or a point outside, opens nothing.
ServiceGesture serviceHotSpotGesture(double xTwips, double yTwips, Qt::MouseButtons buttons,
                                     Qt::KeyboardModifiers modifiers);
