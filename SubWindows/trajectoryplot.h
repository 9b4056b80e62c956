#pragma once
// The trajectory plot as plain code: which records make a point, the point store with its
// two-hour history, the zoom series of the grid step, the grid of a frame and where a point falls
// on it. No widget: the trajectory window draws what these say.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTime>
#include <QVector>

struct PosResultInfo;

namespace TrajectoryPlot {

// One factor for both axes: 10,000 km over 90 degrees of latitude.
constexpr double MetresPerArcSecond = 10000000.0 / 324000.0;
constexpr int HistoryLimitSecs = 7200;
constexpr double StartScale = 5.0;      // metres per grid step
constexpr double MinScale = 0.01;
constexpr double MaxScale = 5000000.0;

// A record makes a point when its fix quality, RMC status or position type is neither -1 nor 0, or
// its INS status is 2, 3, 6 or 7.
bool isValidFix(const PosResultInfo &record);
// Its latitude, longitude and time of day are all set (and usable).
bool hasPositionAndTime(const PosResultInfo &record);

// Seconds from one time of day to a later one, across midnight: 0 to 86,399.
int secondsBetween(const QTime &from, const QTime &to);

// The grid step's series 1, 2.5, 5 times a power of ten, from 0.01 m to 5,000 km; a step beyond
// either end changes nothing.
double zoomIn(double scale);
double zoomOut(double scale);
// One grid step's length: "2.5m", "50.0cm", "1.0km".
QString scaleLabel(double scale);

// The grid of a frame: half width and height (integers) and the grid step in pixels (0 when the
// frame is under 6 px either way); the outer circle is three steps.
struct Grid
{
    int halfWidth = 0;
    int halfHeight = 0;
    int step = 0;
    int outerRadius() const { return 3 * step; }
};
Grid gridOf(const QSize &frame);

// Where a point (arc-seconds) stands in pixels from the frame's centre, y downward, at `scale`
// metres per step of `step` pixels. East-west distances are taken at the centre's latitude (and
// across the 180th meridian the short way). False when the point lies outside the grid's lines.
bool project(double latArcSec, double lonArcSec, double centreLatArcSec, double centreLonArcSec, double scale,
             const QSize &frame, int step, QPoint *pixel);

// A dot of the track (filled circle of `radius` px, pen and fill in `colour`) as a picture to copy:
// the circle's centre lies at (radius + 2, radius + 2) + `fraction`, so copied to a whole pixel it
// covers exactly what drawing the circle at that pixel plus `fraction` would. Copying is far cheaper
// than drawing thousands of circles.
QImage dotImage(const QColor &colour, int radius, const QPointF &fraction);
int dotImageMargin(int radius);

struct Point
{
    QTime time;
    double lat = 0; // arc-seconds
    double lon = 0;
};

// The points of one receiver, oldest first, with the plot's centre.
class Store
{
public:
    // Takes a valid record with position and time. The first point of an empty store becomes the
    // centre; a point more than the history limit after the oldest ones drops them.
    bool add(const PosResultInfo &record);
    void clear() { m_points.clear(); }
    // The centre moves to the newest point (nothing when empty).
    bool centreOnNewest();

    int count() const { return m_points.size(); }
    bool isEmpty() const { return m_points.isEmpty(); }
    const QVector<Point> &points() const { return m_points; }
    double centreLat() const { return m_centreLat; }
    double centreLon() const { return m_centreLon; }

private:
    QVector<Point> m_points;
    double m_centreLat = 0;
    double m_centreLon = 0;
};

} // namespace TrajectoryPlot
