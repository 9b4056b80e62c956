#pragma once
// The attitude instrument as plain geometry and one drawing routine: an artificial horizon turned
// by the roll, a roll scale, a heading tape along the horizon and a pitch ladder across it. No
// widget: the attitude window renders it into its cached image, tests and benchmarks into theirs.

#include <QSize>

class QPainter;

namespace AttitudeDial {

// What the dial shows; the neutral dial is level and heads south.
struct Angles
{
    double roll = 0.0;
    double pitch = 0.0;
    double heading = 180.0;
};

// The angles of a record for the dial: an unset (largest double) or non-finite angle is replaced by
// its neutral value (roll 0, pitch 0, heading 180).
Angles dialAngles(double roll, double pitch, double heading);

// Half the smaller side of the frame (t); the outer radius is t - 1.
int halfSide(const QSize &frame);
// Inner disc radius t - 51 (the horizon's half length).
inline int discRadius(int t) { return t - 51; }
// Pixels per 10 degrees on the heading tape and the pitch ladder: (t - 51) / 7. Below 2 the tape,
// the ladder and the centre marker are left out.
int pixelsPerTenDegrees(int t);
constexpr int MinPixelsPerTenDegrees = 2;

// Nearest integer, halves rounded upward; clamped far outside any tick range.
int roundHalfUp(double value);

// Ticks k (each 10 degrees) of the tape and the ladder, first to last inclusive (none when
// last < first).
struct TickRange
{
    int first;
    int last;
};
TickRange headingTicks(double heading);
TickRange pitchTicks(double pitch);
// Where tick k stands: x along the horizon (heading tape), y across it (pitch ladder), in the
// rolled frame whose origin is the dial's centre.
double headingTickX(int k, double heading, int q);
double pitchTickY(int k, double pitch, int q);

// Draws the dial for a frame of this size onto a painter whose origin is the frame's top left (the
// image is expected filled white already). The painter's state is restored afterwards.
void draw(QPainter &painter, const QSize &frame, const Angles &angles);

} // namespace AttitudeDial
