#pragma once
// Geometry of the sky plot, apart from the widget that draws it: the plot and horizon radii and
// where each satellite of a table stands. Points are relative to the plot centre, x to the right and
// y downwards, north up.

#include "posresultinfo.h"

#include <QPoint>
#include <QSize>
#include <QVector>
#include <array>

namespace SkyPlot {

// Side of a satellite icon, pixels.
constexpr int IconSize = 24;

// R: half the smaller side of the drawing frame, truncated.
int plotRadius(const QSize &frame);
// R' = 13R div 16: the horizon, where elevation 0 lands.
int horizonRadius(int plotRadius);
// Rounds halves away from zero.
int roundAway(double v);

// The centre of a satellite's icon. False for a satellite the plot cannot place: a GSV satellite
// without position (-1), a log satellite that carries only signals (unset), and any elevation
// outside -90..90 or azimuth outside 0..360 (a damaged or foreign log field must not turn into a
// point far outside every integer range).
bool skyPoint(double elevation, double azimuth, int horizon, QPoint *centre);

struct Mark
{
    int system = -1;
    int prn = -1;
    QPoint centre;
};

// The satellites the plot shows, in drawing order: constellations 6 down to 0 (BDS last, on top),
// each in table order, only those whose `shown` flag is set (box checked and data fresh).
QVector<Mark> marks(const SatInfoTable &table, const std::array<bool, kSatSystemCount> &shown, int horizon);

} // namespace SkyPlot
