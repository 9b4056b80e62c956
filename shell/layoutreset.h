#pragma once
// The fixed arrangement that the layout reset gives the four main views and the locate window
// inside the main window's sub-window area.

#include <QPoint>
#include <QRect>
#include <QSize>

struct ResetLayout
{
    QRect satDistribution; // satellite distribution window
    QRect output;          // raw-data output window
    QRect satTracking;     // satellite tracking window
    QRect map;             // map track window
    QPoint locate;         // locate window: moved only, its size stays
};

// Geometries for a sub-window area of the given size (integer arithmetic, truncating toward zero).
// The caller raises the windows afterwards in the order satellite distribution, satellite tracking,
// output, map, locate.
ResetLayout resetLayoutGeometry(const QSize &area);
