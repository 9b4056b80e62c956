/*
 * Turns position records into a bounded track and maps its points to pixels. Store::add() lets in
 * records with a valid fix, position and time, and keeps latitude and longitude in arc seconds,
 * the unit project() expects. The first point sets the centre, which then stays until
 * centreOnNewest() moves it. The scale is in metres per grid step, and gridOf() derives the step
 * in pixels from the frame.
 */
#include "trajectoryplot.h"

#include "posresultinfo.h"

#include <QPainter>
#include <QtMath>
#include <cmath>

namespace TrajectoryPlot {

namespace {

constexpr int SecondsPerDay = 86400;
constexpr double ArcSecondsPerHalfTurn = 180.0 * 3600.0;

bool isSet(int value)
{
    return value != -1 && value != 0;
}

bool usable(double degrees, double limit)
{
    return degrees != kUnsetDouble && std::isfinite(degrees) && std::fabs(degrees) <= limit;
}

// Leading value of the scale on its series: 1, 2.5 or 5.
int seriesPosition(double scale)
{
    // A scale of 0.25 becomes 25, then 2.5, giving position 1; 0.5 gives 2, and 1 or 10 gives 0.
    double b = scale <= 1.0 ? scale * 100.0 : scale;
    while (b > 9.0)
        b /= 10.0;
    return static_cast<int>(b / 2.0);
}

// The series' values are decimal; repeated division would drift off them (and past the stops).
double onSeries(double scale)
{
    return QString::number(scale, 'g', 6).toDouble();
}

} // namespace

bool isValidFix(const PosResultInfo &record)
{
    if (isSet(record.ggaQuality) || isSet(record.rmcValid) || isSet(record.posTypeIndex))
        return true;
    const int ins = record.insStatus;
    return ins == 2 || ins == 3 || ins == 6 || ins == 7;
}

bool hasPositionAndTime(const PosResultInfo &record)
{
    return usable(record.lat, 90.0) && usable(record.lon, 360.0)
           && QTime::isValid(record.hour, record.minute, record.second, record.millisecond);
}

int secondsBetween(const QTime &from, const QTime &to)
{
    // A negative difference is taken as a passage of midnight: 23:59:50 to 00:00:10 gives -86380 +
    // 86400 = 20 seconds.
    int seconds = from.secsTo(to);
    if (seconds < 0)
        seconds += SecondsPerDay;
    return seconds;
}

double zoomIn(double scale)
{
    static const double T[] = {2.5, 2.0, 2.0};
    if (scale <= MinScale)
        return scale;
    const int n = seriesPosition(scale);
    // Undoes the zoom-out step that leads to this scale, so it divides by the factor of the
    // position before: 10 goes to 5, 5 to 2.5 and 2.5 to 1.
    return onSeries(scale / (n == 0 ? T[2] : T[n - 1]));
}

double zoomOut(double scale)
{
    static const double T[] = {2.5, 2.0, 2.0};
    if (scale >= MaxScale)
        return scale;
    return onSeries(scale * T[seriesPosition(scale)]);
}

QString scaleLabel(double scale)
{
    if (scale < 1.0)
        return QString::number(scale * 100.0, 'f', 1) + QStringLiteral("cm");
    if (scale < 1000.0)
        return QString::number(scale, 'f', 1) + QStringLiteral("m");
    return QString::number(scale / 1000.0, 'f', 1) + QStringLiteral("km");
}

Grid gridOf(const QSize &frame)
{
    Grid grid;
    grid.halfWidth = frame.width() / 2;
    grid.halfHeight = frame.height() / 2;
    const int s = qMin(frame.width(), frame.height());
    grid.step = s / 2 > 0 ? (s / 2) / 3 : 0;
    return grid;
}

bool project(double latArcSec, double lonArcSec, double centreLatArcSec, double centreLonArcSec, double scale,
             const QSize &frame, int step, QPoint *pixel)
{
    if (step <= 0 || !(scale > 0.0))
        return false;
    // Takes the shorter way round the globe: from 179.9 to -179.9 degrees is 0.2 degrees, not
    // -359.8. The cosine of the centre's latitude then shrinks the difference, as meridians
    // converge towards the poles.
    double dLon = std::remainder(lonArcSec - centreLonArcSec, 2.0 * ArcSecondsPerHalfTurn);
    dLon *= std::cos(qDegreesToRadians(centreLatArcSec / 3600.0));
    const double dx = dLon * MetresPerArcSecond / scale;
    const double dy = (latArcSec - centreLatArcSec) * MetresPerArcSecond / scale;
    const double xLimit = static_cast<double>((frame.width() / 2) / step);
    const double yLimit = static_cast<double>((frame.height() / 2) / step);
    // Offsets and limits are in whole grid steps from the centre. The negated comparisons also
    // reject NaN, which must not reach the integer casts below.
    if (!(std::fabs(dx) < xLimit) || !(std::fabs(dy) < yLimit))
        return false;
    const int outer = 3 * step;
    *pixel = QPoint(static_cast<int>(outer * dx / 3.0), static_cast<int>(-outer * dy / 3.0));
    return true;
}

int dotImageMargin(int radius)
{
    return radius + 2;
}

QImage dotImage(const QColor &colour, int radius, const QPointF &fraction)
{
    const int side = 2 * dotImageMargin(radius) + 1;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The fraction shifts the dot by part of a pixel, and the margin around the radius leaves room
    // for that shift and the smoothed edge.
    painter.translate(fraction + QPointF(dotImageMargin(radius), dotImageMargin(radius)));
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawEllipse(QPoint(0, 0), radius, radius);
    return image;
}

bool Store::add(const PosResultInfo &record)
{
    if (!isValidFix(record) || !hasPositionAndTime(record))
        return false;
    const Point point{QTime(record.hour, record.minute, record.second, record.millisecond), record.lat * 3600.0,
                      record.lon * 3600.0};
    if (m_points.isEmpty()) {
        m_centreLat = point.lat;
        m_centreLon = point.lon;
    }
    int drop = 0;
    // Age is measured against the newest stored point, before the new one is appended. At least
    // one point is kept, so trimming never empties the track and the centre is not set anew.
    while (m_points.size() - drop > 1
           && secondsBetween(m_points.at(drop).time, m_points.constLast().time) >= HistoryLimitSecs)
        ++drop;
    if (drop > 0)
        m_points.remove(0, drop);
    m_points.append(point);
    return true;
}

bool Store::centreOnNewest()
{
    if (m_points.isEmpty())
        return false;
    m_centreLat = m_points.constLast().lat;
    m_centreLon = m_points.constLast().lon;
    return true;
}

} // namespace TrajectoryPlot
