#pragma once
// Shared by the satellite-window tests: a clock the test moves by hand, builders of satellites,
// tables and records, and pixel checks on pictures.

#include "posresultinfo.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>

namespace sattest {

// Starts at a whole second, so "n seconds later" means exactly that for the freshness tests.
class ManualClock
{
public:
    ManualClock() : m_now(std::make_shared<QDateTime>(QDateTime::fromSecsSinceEpoch(1700000000))) {}
    std::function<QDateTime()> function() const
    {
        auto now = m_now;
        return [now] { return *now; };
    }
    QDateTime now() const { return *m_now; }
    qint64 secs() const { return m_now->toSecsSinceEpoch(); }
    void advanceMs(qint64 ms) { *m_now = m_now->addMSecs(ms); }
    void advance(int secs) { advanceMs(1000LL * secs); }

private:
    std::shared_ptr<QDateTime> m_now;
};

struct Signal
{
    int code;
    double cn0;
};

inline SatInfo satellite(int prn, double elevation, double azimuth, std::initializer_list<Signal> signalList = {})
{
    SatInfo sat;
    sat.prn = prn;
    sat.elevation = elevation;
    sat.azimuth = azimuth;
    for (const Signal &s : signalList) {
        SCN0Info &info = sat.m_aSCN0Info[sat.signalCount++];
        info.m_nSignal = s.code;
        info.cn0 = s.cn0;
    }
    return sat;
}

// Appends a satellite to a constellation and marks the constellation written at `when` (seconds).
inline void addSatellite(SatInfoTable &table, int system, const SatInfo &sat, qint64 when)
{
    table.sat[system][table.count[system]++] = sat;
    table.updateTime[system] = static_cast<int32_t>(when);
}

inline QVariant record(const SatInfoTable &nmea, const SatInfoTable &log = SatInfoTable())
{
    registerPosResultInfoMetaType();
    PosResultInfo info;
    info.gsvSats = nmea;
    info.logSats = log;
    return QVariant::fromValue(info);
}

inline bool near(QRgb a, const QColor &b, int tolerance = 24)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// Some pixel of the box of half-size `reach` around `at` has the colour.
inline bool colourAround(const QImage &image, const QPoint &at, const QColor &colour, int reach = 2)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && near(image.pixel(p), colour))
                return true;
        }
    }
    return false;
}

// The fill colour of each constellation's sky-plot icon (index 0 BDS ... 6 NavIC).
inline QColor iconColour(int system)
{
    static const char *const colours[kSatSystemCount] = {"#E53935", "#1E88E5", "#43A047", "#FB8C00",
                                                         "#8E24AA", "#00897B", "#6D4C41"};
    return QColor(QLatin1String(colours[system]));
}

} // namespace sattest
