/*
 * Divides the area into fixed proportions with gaps of roughly 10 pixels, keeping no state between
 * calls.
 */
#include "layoutreset.h"

ResetLayout resetLayoutGeometry(const QSize &area)
{
    const int w = area.width();
    const int h = area.height();
    ResetLayout layout;
    layout.satDistribution = QRect(10, 10, w / 4 + 20, h / 2 - 15);
    layout.output = QRect(w / 4 + 40, 10, w * 7 / 20 - 20, h / 2 - 15);
    layout.satTracking = QRect(10, h / 2 + 5, w * 3 / 5 + 10, h / 2 - 15);
    // At width 1000 the left views end at 620 and the map spans 630 to 990.
    layout.map = QRect(w * 3 / 5 + 30, 10, w * 2 / 5 - 40, h - 20);
    layout.locate = QPoint(w * 3 / 5 + 40, h - 380);
    return layout;
}
