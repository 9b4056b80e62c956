/*
 * Paints an attitude dial in layers, back to front, around an origin moved to the middle of the
 * frame. The outer ring and its red index go down first and stay fixed; then the painter is turned
 * by the roll, so the discs, scales and marks after it are laid out as if level. Sizes follow from
 * t, half the smaller frame side, and the tick functions tell the heading tape and pitch ladder
 * which marks to draw and where. The helpers share the painter's state, so their order matters:
 * the roll scale sets the label font that the tape and ladder then use.
 */
#include "attitudedial.h"

#include "posresultinfo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace AttitudeDial {

namespace {

// A NaN or infinity let through here would reach the painter's rotation and the tick coordinates.
double orNeutral(double value, double neutral)
{
    return value == kUnsetDouble || !std::isfinite(value) ? neutral : value;
}

QFont labelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    return font;
}

// Point of the rim of radius r at angle a (degrees counter-clockwise from the right-hand horizon),
// truncated to whole pixels.
QPointF rimPoint(double r, double degrees)
{
    // Painter y grows downward, hence the minus. Truncation goes toward zero, so mirrored points
    // stay symmetric: with r = 100, 77 degrees gives (22, -97) and 103 degrees gives (-22, -97).
    const double a = qDegreesToRadians(degrees);
    return QPointF(std::trunc(r * std::cos(a)), std::trunc(-r * std::sin(a)));
}

QPainterPath sector(double r, double fromDegrees, double toDegrees)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.arcTo(QRectF(-r, -r, 2 * r, 2 * r), fromDegrees, toDegrees - fromDegrees);
    path.closeSubpath();
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// The ring between two radii over the upper (upper = true) or lower half.
QPainterPath halfRing(double outer, double inner, bool upper)
{
    const double from = upper ? 0.0 : 180.0;
    return sector(outer, from, from + 180.0).subtracted(sector(inner, from, from + 180.0));
}

void drawSky(QPainter &p, int t)
{
    const double r = discRadius(t);
    const QPointF origin(0, 0);
    const QColor skyBlue(QStringLiteral("#9DCAF2"));
    const QColor paleBlue(157, 202, 242, 190);
    const QTransform mirror = QTransform::fromScale(-1, 1);

    // The edge from rim45 down to this point leans 15 degrees from the vertical; with r = 100 it
    // meets the horizon at about x = 51.8, and the inner edge meets it at about 12.
    const QPointF outerHorizon((1.0 - std::tan(qDegreesToRadians(15.0))) * r * std::sin(qDegreesToRadians(45.0)), 0);
    const QPointF innerHorizon(r * std::sin(qDegreesToRadians(13.0)) * (1.0 - std::tan(qDegreesToRadians(25.0))), 0);
    const QPointF rim45 = rimPoint(r, 45), rim77 = rimPoint(r, 77), rim103 = rimPoint(r, 103);

    // Cutting the triangle at the centre out of the 45 degree sector leaves just the part between
    // this edge and the rim. innerRight is cut the same way and then loses outerRight, so the two
    // do not overlap.
    const QPainterPath outerRight = sector(r, 0, 45).subtracted(polygon({origin, rim45, outerHorizon}));
    const QPainterPath innerRight =
        sector(r, 0, 77).subtracted(polygon({origin, rim77, innerHorizon})).subtracted(outerRight);
    const QPainterPath top = sector(r, 77, 103).united(
        polygon({innerHorizon, rim77, rim103, QPointF(-innerHorizon.x(), 0)}));

    p.setPen(Qt::NoPen);
    p.setBrush(skyBlue);
    p.drawPath(outerRight);
    p.drawPath(mirror.map(outerRight));

    // 51 - t is -r, so the blend climbs two thirds of the radius: t = 351 gives an end point of
    // (10, -200), beyond which the last colour continues.
    QLinearGradient inner(QPointF(0, 0), QPointF(10, 2.0 * (51 - t) / 3.0));
    inner.setColorAt(0, paleBlue);
    inner.setColorAt(0.8, skyBlue);
    inner.setColorAt(1, skyBlue);
    p.setBrush(inner);
    p.drawPath(innerRight);
    p.drawPath(mirror.map(innerRight));

    QLinearGradient overhead(QPointF(0, 50), QPointF(0, 51 - t));
    overhead.setColorAt(0, QColor(210, 234, 255));
    overhead.setColorAt(0.7, skyBlue);
    overhead.setColorAt(1, skyBlue);
    p.setBrush(overhead);
    p.drawPath(top);

    p.setBrush(Qt::NoBrush);
    p.setPen(skyBlue);
    p.drawLine(rim45, outerHorizon);
    p.drawLine(mirror.map(rim45), mirror.map(outerHorizon));
    p.setPen(paleBlue);
    p.drawLine(rim77, innerHorizon);
    p.drawLine(mirror.map(rim77), mirror.map(innerHorizon));
}

void drawRollScale(QPainter &p, int R)
{
    for (int tick = 0; tick < 36; ++tick) {
        const double a = qDegreesToRadians(10.0 * tick);
        const bool major = tick % 3 == 0;
        p.setPen(QPen(Qt::white, major ? 3 : 2));
        const double from = R - 30;
        const double to = major ? R - 56 : R - 40;
        p.drawLine(QPointF(std::sin(a) * from, -std::cos(a) * from), QPointF(std::sin(a) * to, -std::cos(a) * to));
    }
    p.setFont(labelFont());
    p.setPen(QPen(Qt::white, 1));
    const double radius = R - 80;
    for (int label = 0; label < 12; ++label) {
        const int degrees = 30 * label; // clockwise from the top
        const double a = qDegreesToRadians(static_cast<double>(degrees));
        const QPointF at(std::sin(a) * radius, -std::cos(a) * radius);
        QString text;
        QPointF anchor(-14, 6);
        if (degrees == 0) {
            text = QStringLiteral("0");
            anchor = QPointF(-5, 6);
        } else if (degrees == 180) {
            text = QStringLiteral("180");
            anchor = QPointF(-18, 9);
        } else if (degrees < 180) {
            // Labels on the right are negative because a positive roll turns the scale clockwise:
            // at a roll of 30 the mark drawn at 330 degrees, labelled 30, stands under the fixed
            // index.
            text = QString::number(-degrees);
        } else {
            text = QString::number(360 - degrees);
        }
        p.drawText(at + anchor, text);
    }
}

void drawHeadingTape(QPainter &p, double heading, int q)
{
    p.setPen(QPen(QColor(QStringLiteral("#CE1B1B")), 1.5));
    const TickRange ticks = headingTicks(heading);
    for (int k = ticks.first; k <= ticks.last; ++k) {
        const double x = headingTickX(k, heading, q);
        if (k % 3 == 0) {
            p.drawLine(QPointF(x, -10), QPointF(x, 10));
            p.drawText(QPointF(x - 10, q + 5), QString::number(k * 10));
        } else {
            p.drawLine(QPointF(x, -5), QPointF(x, 5));
        }
    }
}

void drawPitchLadder(QPainter &p, double pitch, int q)
{
    p.setPen(QPen(QColor(QStringLiteral("#1344A1")), 1.5));
    const TickRange ticks = pitchTicks(pitch);
    for (int k = ticks.first; k <= ticks.last; ++k) {
        const double y = pitchTickY(k, pitch, q);
        if (k % 3 == 0) {
            p.drawLine(QPointF(-10, y), QPointF(10, y));
            p.drawText(QPointF(q, y + 6), QString::number(k * 10));
        } else {
            p.drawLine(QPointF(-5, y), QPointF(5, y));
        }
    }
}

void drawCentreMarker(QPainter &p)
{
    const QColor red(QStringLiteral("#CE1B1B"));
    const QColor blue(QStringLiteral("#1344A1"));
    p.setPen(red);
    p.setBrush(red);
    p.drawPolygon(QPolygonF({QPointF(10, 0), QPointF(0, -10), QPointF(0, 10)}));
    p.setPen(blue);
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({QPointF(-10, 0), QPointF(0, -10), QPointF(0, 0)}));
}

} // namespace

Angles dialAngles(double roll, double pitch, double heading)
{
    return Angles{orNeutral(roll, 0.0), orNeutral(pitch, 0.0), orNeutral(heading, 180.0)};
}

int halfSide(const QSize &frame)
{
    return std::min(frame.width(), frame.height()) / 2;
}

int pixelsPerTenDegrees(int t)
{
    // Integer division: t = 64 gives 1 and t = 65 gives 2, so the tape appears once the smaller
    // frame side reaches 130 pixels. Six steps of this size fit inside the disc radius, which is
    // what the 60 degree range needs.
    return (t - 51) / 7;
}

int roundHalfUp(double value)
{
    // Far outside every tick range, so a wild angle cannot overflow the conversion.
    return static_cast<int>(std::floor(std::clamp(value, -1.0e6, 1.0e6) + 0.5));
}

TickRange headingTicks(double heading)
{
    // The range does not wrap past north: near an end it stops two ticks beyond 0 or 360, and
    // those carry no label. Heading 45 gives ticks -2 to 11 (10.5 rounded up), heading 350 gives
    // 29 to 38.
    const int first = heading - 60 >= 0 ? roundHalfUp((heading - 60) / 10) : -2;
    const int last = heading + 60 <= 360 ? roundHalfUp((heading + 60) / 10) : 38;
    return TickRange{first, last};
}

TickRange pitchTicks(double pitch)
{
    const int first = pitch - 60 >= -180 ? roundHalfUp((pitch - 60) / 10) : -20;
    const int last = pitch + 60 <= 180 ? roundHalfUp((pitch + 60) / 10) : 20;
    return TickRange{first, last};
}

double headingTickX(int k, double heading, int q)
{
    return q * k - (heading / 10) * q;
}

double pitchTickY(int k, double pitch, int q)
{
    // The minus puts higher ticks further up. At pitch 20 and q = 40, tick 2 lies on the horizon
    // (y = 0) and tick 5 at y = -120.
    return -(q * k) + (pitch / 10) * q;
}

void draw(QPainter &p, const QSize &frame, const Angles &angles)
{
    const int t = halfSide(frame);
    const int R = t - 1;
    // A frame too small for a ring, including an empty one, returns before save(), so save() and
    // restore() stay paired.
    if (R <= 0)
        return;
    p.save();
    p.translate(frame.width() / 2.0, frame.height() / 2.0);

    // Outer ring and the fixed roll index at its top.
    QLinearGradient ringFill(QPointF(R, R), QPointF(-R, -R));
    ringFill.setColorAt(0, QColor(QStringLiteral("#c7daff")));
    ringFill.setColorAt(1, QColor(QStringLiteral("#f5f8ff")));
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), R, R);
    QPainterPath innerEdge;
    innerEdge.addEllipse(QPointF(0, 0), t - 31, t - 31);
    p.setPen(Qt::NoPen);
    p.setBrush(ringFill);
    p.drawPath(ring.subtracted(innerEdge));
    const QColor red(QStringLiteral("#CE1B1B"));
    p.setPen(red);
    p.setBrush(red);
    // The index points inward; its tip, R - 28 from the centre, stops two pixels short of the
    // ring's inner edge.
    p.drawPolygon(QPolygonF({QPointF(0, 28 - R), QPointF(-8, 6 - R), QPointF(8, 6 - R)}));

    // Everything below turns with the roll.
    p.rotate(angles.roll);
    // With t at 51 or less there is no disc, and just the ring, the index and the roll scale are
    // drawn.
    const int r = discRadius(t);
    if (r > 0) {
        const QColor skyBand(QStringLiteral("#C0E3FF"));
        p.setPen(skyBand);
        p.setBrush(skyBand);
        p.drawPath(halfRing(t - 31, r, true));
        drawSky(p, t);

        p.setPen(Qt::NoPen);
        p.setBrush(QColor(QStringLiteral("#F7D3A9")));
        p.drawPath(halfRing(t - 31, r, false));
        p.setBrush(QColor(QStringLiteral("#E0B98B")));
        p.drawPath(sector(r, 180, 360));

        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(QStringLiteral("#F7D3A9")), 0.5));
        for (int degrees : {-60, -30, 0, 30, 60}) {
            const double a = qDegreesToRadians(static_cast<double>(degrees));
            p.drawLine(QPointF(0, 0), QPointF(std::sin(a) * r, std::cos(a) * r));
        }
        p.setPen(QPen(QColor(QStringLiteral("#F7D3A9")), 2));
        p.drawLine(QPointF(-r, 0), QPointF(r, 0));
    }
    drawRollScale(p, R);

    const int q = pixelsPerTenDegrees(t);
    if (q >= MinPixelsPerTenDegrees) {
        drawHeadingTape(p, angles.heading, q);
        drawPitchLadder(p, angles.pitch, q);
        drawCentreMarker(p);
    }
    p.restore();
}

} // namespace AttitudeDial
