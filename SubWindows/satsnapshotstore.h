#pragma once
// What the two satellite windows keep of the decoders' records and when they redraw: the latest
// non-empty NMEA and log satellite tables of every receiver index (0 to 3 the receiver slots, 4 the
// replay), which of the two tables of the shown receiver is drawn, whether a constellation is still
// fresh, and the 500 ms render cycle on the window's cached image. No widget: each window holds one
// and draws what it says. The clock can be replaced, so nothing here needs real time to pass.

#include "posresultinfo.h"
#include "rendercycle.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QVariant>
#include <functional>

class SatSnapshotStore
{
public:
    static constexpr int IndexCount = 5;         // receiver slots 0 to 3 and the replay, 4
    static constexpr int ReplayIndex = 4;
    static constexpr int RenderIntervalMs = RenderCycle::IntervalMs;
    static constexpr quint32 DrawMaxAgeSecs = 3; // a constellation is drawn up to this age

    using Clock = RenderCycle::Clock;

    // When the log table wins over the NMEA table of the shown receiver: some constellation of the
    // log table is younger than switchBelowSecs and, with switchNeedsAzimuth, one of its 50 entries
    // holds an azimuth (the sky plot cannot place satellites that carry only signals).
    struct SwitchRule
    {
        quint32 switchBelowSecs;
        bool switchNeedsAzimuth;
    };

    explicit SatSnapshotStore(SwitchRule rule);

    void setClock(Clock clock);
    QDateTime now() const;

    // Keeps each table of the record that holds satellites, in the slot of `index`; a table without
    // any keeps the stored one. A variant without a record stores nothing. False when the index is
    // outside 0 to 4: nothing is kept.
    bool store(int index, const QVariant &posResult);
    // Data of this index concerns the picture: it is the shown receiver's or the replay's.
    bool concernsShown(int index) const { return index == m_current || index == ReplayIndex; }

    // The shown receiver: -1 (none) to 4. True when it changed; other values change nothing.
    bool setCurrentIndex(int index);
    int currentIndex() const { return m_current; }

    const SatInfoTable &nmeaTable(int index) const;
    const SatInfoTable &logTable(int index) const;
    // The table drawn for the shown receiver, chosen anew by each render; null when none is shown.
    const SatInfoTable *drawnTable() const;

    // Whole seconds since the constellation was last written, as an unsigned 32-bit difference: a
    // table never written (0) or written "in the future" is very old.
    quint32 age(const SatInfoTable &table, int system) const;
    bool drawable(const SatInfoTable &table, int system) const { return age(table, system) <= DrawMaxAgeSecs; }
    // Counted in a total: strictly younger than 3 s.
    bool countable(const SatInfoTable &table, int system) const { return age(table, system) < DrawMaxAgeSecs; }

    // The render cycle (RenderCycle) on the store's clock. forceRender sets the last-render time one second back, so the next paint
    // renders; renderDue says whether a paint must render instead of copying the cached image: the
    // interval has passed, or there is no cached image of the frame's size yet; msUntilRenderDue how
    // long until it is (0: now).
    void forceRender(QDateTime &lastRender) const;
    bool renderDue(const QDateTime &lastRender, const QImage &cached, const QSize &frame) const;
    int msUntilRenderDue(const QDateTime &lastRender, const QImage &cached, const QSize &frame) const;
    // A fresh image of the frame's size, filled white, to render into.
    static QImage blankImage(const QSize &frame);

private:
    bool logTableWins(const SatInfoTable &log) const;

    SwitchRule m_rule;
    RenderCycle m_cycle;
    int m_current = -1;
    SatInfoTable m_nmea[IndexCount];
    SatInfoTable m_log[IndexCount];
};
