/*
 * Hit-tests the fixed twips rectangle with open bounds, then requires exactly the left button and
 * exactly one modifier. The == comparisons reject any extra button or key: left plus right gives
 * None.
 */
#include "shell/service_hot_spot.h"

ServiceGesture serviceHotSpotGesture(double xTwips, double yTwips, Qt::MouseButtons buttons,
                                     Qt::KeyboardModifiers modifiers) {
    const bool inside = xTwips > 3585 && xTwips < 3925 && yTwips > 29 && yTwips < 331;
    if (!inside || buttons != Qt::LeftButton)
        return ServiceGesture::None;
    if (modifiers == Qt::AltModifier)
        return ServiceGesture::MemoryView;
    if (modifiers == Qt::ControlModifier)
        return ServiceGesture::OffsetDialog;
    return ServiceGesture::None;
}
