/*
 * Computes where the chart's bars, badges, legend and statistics line go and what the figures are,
 * without painting. A band supplies the pixel scale and the baseline; fitBars() finds a bar width
 * and spacing, and layoutBand() takes such a pair, places the groups and collects the values that
 * signalStats() averages. Bars, legend position, statistics line and colour lookup read the same
 * signal table, so a changed entry there affects them all. The functions keep no state between
 * calls.
 */
#include "trackchart.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <functional>

namespace TrackChart {

namespace {

// Legend order per constellation. The NavIC codes cross: code 1 sits in slot 0 but takes the "L5"
// colour, code 5 sits in slot 1 and takes the "L1" colour.
const SystemSignals kSignals[kSatSystemCount] = {
    {6, {{"B1I", "#F71806", 1, {0, 1}, 2}, {"B2I", "#FEF81E", 11, {11, 0}, 1}, {"B3I", "#75F9FD", 8, {8, 0}, 1},
         {"B1C", "#DE8A93", 3, {3, 0}, 1}, {"B2a", "#A3EF4F", 5, {5, 0}, 1}, {"B2b", "#B886F9", 6, {6, 0}, 1}}},
    {5, {{"L1C/A", "#F71806", 1, {0, 1}, 2}, {"L1C", "#FEF81E", 9, {9, 0}, 1}, {"L2C", "#75F9FD", 5, {5, 0}, 1},
         {"L2P(Y)", "#8807D5", 4, {4, 0}, 1}, {"L5", "#DE8A93", 8, {8, 0}, 1}}},
    {3, {{"G1", "#F71905", 1, {0, 1}, 2}, {"G2", "#75F9FD", 3, {3, 0}, 1}, {"G3", "#A3EF4F", 5, {5, 0}, 1}}},
    {4, {{"E1", "#F71806", 7, {0, 7}, 2}, {"E5a", "#DE8A93", 1, {1, 0}, 1}, {"E5b", "#A3EF4F", 2, {2, 0}, 1},
         {"E6", "#B886F9", 5, {5, 0}, 1}}},
    {4, {{"L1C/A", "#F71806", 1, {0, 1}, 2}, {"L1C", "#FEF81E", 3, {3, 0}, 1}, {"L2C", "#75F9FD", 6, {6, 0}, 1},
         {"L5", "#DE8A93", 8, {8, 0}, 1}}},
    {2, {{"L1", "#F71806", 1, {0, 1}, 2}, {"L5", "#DE8A93", 6, {6, 0}, 1}}},
    {2, {{"L1", "#F71806", 5, {0, 1}, 2}, {"L5", "#DE8A93", 1, {5, 0}, 1}}},
};

// Returned for a constellation number out of range: with a count of 0 the lookup loops find
// nothing, so callers need no null check.
const SystemSignals kNone = {0, {}};

int slotOf(const SystemSignals &sigs, int code)
{
    for (int p = 0; p < sigs.count; ++p) {
        const SignalDef &def = sigs.defs[p];
        for (int c = 0; c < def.slotCodeCount; ++c) {
            if (def.slotCodes[c] == code)
                return p;
        }
    }
    return -1;
}

int colourOf(const SystemSignals &sigs, int code)
{
    for (int p = 0; p < sigs.count; ++p) {
        if (sigs.defs[p].colourCode == code)
            return p;
    }
    return -1;
}

// A C/N0 nothing wrote (the largest double) or that is not a number is no signal.
bool usable(double cn0)
{
    return std::isfinite(cn0) && cn0 != kUnsetDouble;
}

// With t = 40 a signal of 45 dB-Hz gives 180 pixels. The clamp comes before the cast because
// converting a double outside the int range is undefined; negative values become 0, and a negative
// maxHeight counts as 0 so that the clamp's bounds stay in order.
int barHeight(int t, double cn0, int maxHeight)
{
    const double h = std::trunc(t * cn0 / 10.0);
    return static_cast<int>(std::clamp(h, 0.0, static_cast<double>(std::max(maxHeight, 0))));
}

int signalCount(const SatInfo &sat)
{
    return std::clamp(sat.signalCount, 0, kMaxSignalsPerSat);
}

} // namespace

const SystemSignals &signalsOf(int system)
{
    return (system >= 0 && system < kSatSystemCount) ? kSignals[system] : kNone;
}

QString chartName(int system)
{
    static const char *const names[kSatSystemCount] = {"BDS", "GPS", "GLO", "GAL", "QZS", "SBAS", "NAVIC"};
    return (system >= 0 && system < kSatSystemCount) ? QString::fromLatin1(names[system]) : QString();
}

// The space under the baseline is one and a quarter t: a height of 450 gives t = 50 and y0 = 450 -
// 62 = 388.
Band normalBand(int chartHeight)
{
    Band band;
    band.t = chartHeight / 9;
    band.y0 = chartHeight - (5 * band.t) / 4;
    return band;
}

// The same proportions within a quarter of the height: for 800 pixels and index 1, t = 22 and y0 =
// 400 - 27 = 373.
Band maximisedBand(int chartHeight, int index)
{
    Band band;
    const int quarter = chartHeight / 4;
    band.t = quarter / 9;
    band.y0 = quarter * (index + 1) - (5 * band.t) / 4;
    return band;
}

BandLayout layoutBand(int system, const SatInfo *sats, int count, int t, int limitX, int w, int s, int maxHeight)
{
    BandLayout layout;
    const SystemSignals &sigs = signalsOf(system);
    count = std::clamp(count, 0, kMaxSatsPerSystem);
    int offset = 0; // sum of (w + 2) * signals - 2 over the earlier entries
    int groupsBefore = 0;
    for (int i = 0; i < count; ++i) {
        const SatInfo &sat = sats[i];
        const int nsig = signalCount(sat);
        if (nsig == 0) {
            // The width formula yields -2 for zero signals, so an empty satellite moves the later
            // groups 2 pixels left and takes no spacing of its own.
            offset -= 2;
            continue;
        }
        // With w = 20 and s = 50, a first satellite of two signals starts at 30 and is 42 wide;
        // the next one starts at 30 + 50 + 42 = 122.
        const int x0 = 30 + s * groupsBefore + offset;
        const int width = (w + 2) * nsig - 2;
        // Ending exactly at limitX still fits. Once set, the flag stays set, so a narrower
        // satellite further on is not drawn even if it would fit.
        if (!layout.overflow && (x0 > limitX || x0 + width > limitX))
            layout.overflow = true;

        // One signal per slot, by its code; the first signal that takes a slot keeps it.
        struct Slot
        {
            bool filled = false;
            int code = -1;
            double cn0 = 0;
        } slot[MaxSignals];
        for (int j = 0; j < nsig; ++j) {
            const SCN0Info &signal = sat.m_aSCN0Info[j];
            const int p = slotOf(sigs, signal.m_nSignal);
            if (p < 0) {
                if (system == SysNavIC)
                    qDebug() << "satInfo.m_aSCN0Info[j].m_nSignal" << signal.m_nSignal;
                continue;
            }
            // An unusable value does not claim the slot, so a later signal with a code of the same
            // slot can still fill it.
            if (slot[p].filled || !usable(signal.cn0))
                continue;
            slot[p].filled = true;
            slot[p].code = signal.m_nSignal;
            slot[p].cn0 = signal.cn0;
        }

        // Code 0 belongs to the first slot of every constellation but has no colour. Alone in a
        // satellite it takes the first legend colour; beside other signals it counts in the
        // statistics and gets no bar.
        const bool loneUnnamed = nsig == 1 && sat.m_aSCN0Info[0].m_nSignal == 0;
        Group group;
        group.prn = sat.prn;
        group.x0 = x0;
        group.width = width;
        group.badgeX = x0 + width / 2;
        for (int p = 0; p < sigs.count && group.bars.size() < nsig; ++p) {
            if (!slot[p].filled)
                continue;
            layout.sum += slot[p].cn0;
            layout.values.append(slot[p].cn0);
            const int colour = loneUnnamed ? 0 : colourOf(sigs, slot[p].code);
            if (layout.overflow || colour < 0)
                continue;
            Bar bar;
            bar.colour = colour;
            // Bars are packed by the number already drawn, not by slot, so an absent signal leaves
            // no gap between them. The group's width still counts every reported signal, so
            // skipped ones leave room at the right.
            bar.x = x0 + (w + 2) * group.bars.size();
            bar.cn0 = slot[p].cn0;
            bar.height = barHeight(t, slot[p].cn0, maxHeight);
            bar.outlined = sat.azimuth == -1;
            group.bars.append(bar);
        }
        if (!layout.overflow)
            layout.groups.append(group);
        offset += width;
        ++groupsBefore;
    }
    return layout;
}

// Each shrink starts again at the first satellite, because the new sizes move every group. One
// satellite of four signals ends at 116, then 112, then 108, so a limit of 110 gives w = 18 and s
// = 46. When w reaches its minimum the sizes are returned without another check, and the overflow
// rule of layoutBand() deals with what still crosses the limit.
BarSize fitBars(const SatInfo *sats, int count, int limitX)
{
    BarSize size;
    count = std::clamp(count, 0, kMaxSatsPerSystem);
    for (;;) {
        if (size.w <= MinFit || size.s <= MinFit)
            return size;
        int offset = 0;
        bool shrunk = false;
        for (int i = 0; i < count; ++i) {
            const int nsig = signalCount(sats[i]);
            if (nsig == 0)
                return size;
            const int x0 = 30 + size.s * i + offset;
            const int width = (size.w + 2) * nsig - 2;
            if (x0 > limitX || x0 + width > limitX) {
                size.w = std::max(MinFit, size.w - 1);
                size.s = std::max(MinFit, size.s - 2);
                if (size.w == MinFit)
                    return size;
                shrunk = true;
                break;
            }
            offset += width;
        }
        if (!shrunk)
            return size;
    }
}

// Takes its own copy of the values because it removes and reorders them. The sum must be that of
// the same values; dropping zeros does not change it, so 40, 0 and 30 give a count of 2 and an
// average of 35.
Stats signalStats(QVector<double> values, double sum)
{
    values.erase(std::remove(values.begin(), values.end(), 0.0), values.end());
    Stats stats;
    stats.count = values.size();
    if (stats.count == 0)
        return stats;
    stats.average = sum / stats.count;
    if (stats.count < 4) {
        stats.top4 = stats.average;
        return stats;
    }
    // Needs at least four elements, which the return above ensures; only the four largest are put
    // in order.
    std::partial_sort(values.begin(), values.begin() + 4, values.end(), std::greater<double>());
    stats.top4 = (values[0] + values[1] + values[2] + values[3]) * 0.25;
    return stats;
}

QString statText(const Stats &stats, double value)
{
    return stats.count == 0 ? QStringLiteral("--") : QString::number(value, 'f', 2);
}

// Legend entries are 60 pixels apart and the last square starts at limitX - 40, so six signals
// start the legend at limitX - 340.
int legendLeft(int system, int limitX)
{
    return limitX - 40 - 60 * (signalsOf(system).count - 1);
}

// Works from right to left, since each text's limit depends on the one after it. For GPS with
// limitX 1000 the legend starts at 720 and the fixed places are 270, 440 and 540; widths of 150,
// 90 and 200 move the texts to 250, 410 and 510.
Header headerLayout(int system, int limitX, const int widths[3])
{
    const int n = signalsOf(system).count;
    const int shift = system == SysGPS ? 30 : 0;
    Header header;
    header.system = system;
    std::copy(widths, widths + 3, header.widths);
    header.name = limitX - 60 * n - 400 - shift;
    header.average = limitX - 60 * n - 230 - shift;
    header.top4 = limitX - 60 * n - 130 - shift;
    // Texts wider than their fixed places (a longer language, a wider font) would run into the next
    // text or the legend: each ends a gap before what follows it.
    header.top4 = qMin(header.top4, legendLeft(system, limitX) - HeaderGap - widths[2]);
    header.average = qMin(header.average, header.top4 - HeaderGap - widths[1]);
    header.name = qMin(header.name, header.average - HeaderGap - widths[0]);
    if (header.name >= HeaderLeft)
        return header;
    // A narrow chart: the line would lose its start, or cover the legend.
    header.name = HeaderLeft;
    // Now from left to right: each text is pushed clear of the one before it, so the order of
    // these two lines matters. Only then is it known whether the last text reaches the legend and
    // the line must change rows.
    header.average = qMax(header.average, header.name + widths[0] + HeaderGap);
    header.top4 = qMax(header.top4, header.average + widths[1] + HeaderGap);
    if (header.top4 + widths[2] + HeaderGap > legendLeft(system, limitX))
        header.row = 1;
    return header;
}

QString signalAtColour(int system, QRgb pixel)
{
    // The mask drops the alpha byte, so an opaque pixel 0xFFF71806 becomes "f71806" and gives B1I
    // for BDS.
    const QString hex = QString::number(pixel & 0xFFFFFFu, 16);
    const SystemSignals &sigs = signalsOf(system);
    for (int p = 0; p < sigs.count; ++p) {
        const QString colour = QString::fromLatin1(sigs.defs[p].colour);
        if (colour.right(hex.size()).compare(hex, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(sigs.defs[p].name);
    }
    return QString();
}

} // namespace TrackChart
