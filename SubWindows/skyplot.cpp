/*
 * Turns satellite elevations and azimuths into pixel offsets for the icons. The frame size gives
 * the plot radius and that gives the horizon radius, which marks() hands to skyPoint() for each
 * satellite of the shown constellations, dropping those it refuses. The functions keep no state
 * between calls.
 */
#include "skyplot.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace SkyPlot {

int plotRadius(const QSize &frame)
{
    return static_cast<int>(0.5 * std::min(frame.width(), frame.height()));
}

int horizonRadius(int plotRadius)
{
    return (13 * plotRadius) / 16;
}

int roundAway(double v)
{
    return static_cast<int>(std::lround(v));
}

bool skyPoint(double elevation, double azimuth, int horizon, QPoint *centre)
{
    if (elevation == -1 || azimuth == -1)
        return false;
    // The unset mark (the largest double) fails these tests too, and so does NaN.
    if (!(elevation >= -90.0 && elevation <= 90.0) || !(azimuth >= 0.0 && azimuth <= 360.0))
        return false;
    // The radius grows linearly from the zenith: with a horizon of 130, elevation 45 and azimuth
    // 90 give r = 65 and the point (65, 0). Negative elevations land outside the horizon circle.
    const double r = horizon * (90.0 - elevation) / 90.0;
    const double a = qDegreesToRadians(azimuth);
    const int x = roundAway(r * std::sin(a));
    const int y = roundAway(r * std::cos(a));
    *centre = QPoint(x, -y);
    return true;
}

QVector<Mark> marks(const SatInfoTable &table, const std::array<bool, kSatSystemCount> &shown, int horizon)
{
    QVector<Mark> result;
    for (int k = kSatSystemCount - 1; k >= 0; --k) {
        if (!shown[static_cast<size_t>(k)])
            continue;
        const int count = std::clamp(table.count[k], 0, kMaxSatsPerSystem);
        for (int i = 0; i < count; ++i) {
            const SatInfo &sat = table.sat[k][i];
            Mark mark;
            if (!skyPoint(sat.elevation, sat.azimuth, horizon, &mark.centre))
                continue;
            mark.system = k;
            mark.prn = sat.prn;
            result.append(mark);
        }
    }
    return result;
}

} // namespace SkyPlot
