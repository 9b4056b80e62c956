#pragma once
// Geometry and figures of the signal-strength chart, apart from the widget that draws it: each
// constellation's signals (legend names, colours, which signal codes sit in which slot of a
// satellite's bar group), the band geometry, the bar layout with its overflow rule, the fit of the
// bars into a band, the statistics and the colour lookup behind the hover tool tip.
//
// All chart coordinates are relative to the band's origin (40, y0) of the image, y downwards, so a
// value of v dB-Hz stands at -v * t / 10.

#include "posresultinfo.h"

#include <QRgb>
#include <QString>
#include <QVector>

namespace TrackChart {

constexpr int MaxSignals = 6;
constexpr int BarWidth = 20;     // w before a fit
constexpr int GroupSpacing = 50; // s before a fit
constexpr int MinFit = 10;       // neither w nor s shrinks below this

struct SignalDef
{
    const char *name;
    const char *colour;  // "#RRGGBB"
    int colourCode;      // the signal code drawn in this colour
    int slotCodes[2];    // the codes whose signal takes this slot of a group
    int slotCodeCount;
};

struct SystemSignals
{
    int count;
    SignalDef defs[MaxSignals];
};

// The signal table of a constellation 0 to 6 (legend order).
const SystemSignals &signalsOf(int system);
// "BDS", "GPS", "GLO", "GAL", "QZS", "SBAS", "NAVIC".
QString chartName(int system);

// t: pixels per 10 dB-Hz; y0: the band's baseline in the image.
struct Band
{
    int t = 0;
    int y0 = 0;
};
Band normalBand(int chartHeight);
Band maximisedBand(int chartHeight, int band);

struct Bar
{
    int colour = -1;      // legend position whose colour the bar takes
    int x = 0;
    int height = 0;       // clamped to the band
    double cn0 = 0;
    bool outlined = false; // a GSV satellite without position
};

struct Group
{
    int prn = -1;
    int x0 = 0;
    int width = 0;        // (w + 2) * signals - 2
    int badgeX = 0;       // centre of the PRN badge
    QVector<Bar> bars;
};

struct BandLayout
{
    QVector<Group> groups; // the satellites drawn, up to the first that does not fit
    bool overflow = false;
    double sum = 0;        // every placed signal's C/N0, drawn or not
    QVector<double> values;
};

// Lays out the satellites of one constellation: groups start at 30 and are s apart; from the first
// group crossing limitX on, nothing more is drawn but every value is still collected. Bar heights
// never exceed maxHeight (the baseline's distance from the image's top).
BandLayout layoutBand(int system, const SatInfo *sats, int count, int t, int limitX, int w, int s, int maxHeight);

struct BarSize
{
    int w = BarWidth;
    int s = GroupSpacing;
};
// Shrinks w by 1 and s by 2 until every satellite fits before limitX, but not below 10; stops at
// the first satellite without signals.
BarSize fitBars(const SatInfo *sats, int count, int limitX);

struct Stats
{
    int count = 0;      // non-zero values
    double average = 0;
    double top4 = 0;    // average of the four strongest, or the average with fewer than four
};
Stats signalStats(QVector<double> values, double sum);
// "--" without values, else two decimals.
QString statText(const Stats &stats, double value);

// Where the three texts of a band's statistics line stand (name and count, average, top-4
// average): at their fixed distances left of the legend (GPS 30 px further left) while they keep
// clear of each other and of the legend; texts too wide for those places move left, as little as
// they must, ending before the legend. A line that has no room left of the legend, even from the
// image's left edge on, goes one row lower, under the legend, one text after the other from that
// edge. `widths` are the three texts' widths in pixels.
struct Header
{
    int name = 0;
    int average = 0;
    int top4 = 0;
    int row = 0;          // 0: on the legend's row; 1: the row under it
    int system = -1;      // the constellation the line is of
    int widths[3] = {};   // as given, so the line's extent can be told
};
constexpr int HeaderLeft = -35; // 5 px inside the image: the band's origin lies 40 px right of its edge
constexpr int HeaderGap = 10;   // between two texts moved together, and before the legend
Header headerLayout(int system, int limitX, const int widths[3]);
// Where the legend starts: the left edge of its first colour square.
int legendLeft(int system, int limitX);

// The signal whose colour the pixel has (red, green and blue as lowercase hexadecimal without
// leading zeros, compared ignoring case with the end of each colour of the constellation); empty
// when none matches.
QString signalAtColour(int system, QRgb pixel);

} // namespace TrackChart
