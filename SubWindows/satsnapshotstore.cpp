/*
 * Keeps the last satellite tables received for each receiver index and picks the one a window
 * draws. store() fills the NMEA and log arrays, setCurrentIndex() chooses the index, and
 * drawnTable() compares ages with the clock at each call, so its answer can change without new
 * data. Render timing is passed on to the render cycle, whose clock also serves the ages.
 */
#include "satsnapshotstore.h"

namespace {

bool holdsSatellites(const SatInfoTable &table)
{
    for (int k = 0; k < kSatSystemCount; ++k) {
        if (table.count[k] != 0)
            return true;
    }
    return false;
}

bool validIndex(int index)
{
    return index >= 0 && index < SatSnapshotStore::IndexCount;
}

} // namespace

SatSnapshotStore::SatSnapshotStore(SwitchRule rule)
    : m_rule(rule)
{
}

void SatSnapshotStore::setClock(Clock clock)
{
    m_cycle.setClock(std::move(clock));
}

QDateTime SatSnapshotStore::now() const
{
    return m_cycle.now();
}

bool SatSnapshotStore::store(int index, const QVariant &posResult)
{
    if (!validIndex(index))
        return false;
    // Still true without a record: the index was valid, so the caller carries on and may ask for a
    // repaint.
    if (posResult.userType() != qMetaTypeId<PosResultInfo>())
        return true;
    // The record is large (two tables of 350 satellites): read it in place, copy only what stays.
    const auto *record = static_cast<const PosResultInfo *>(posResult.constData());
    // A table with satellites replaces the stored one whole, not constellation by constellation;
    // an empty one leaves the old data to age.
    if (holdsSatellites(record->gsvSats))
        m_nmea[index] = record->gsvSats;
    if (holdsSatellites(record->logSats))
        m_log[index] = record->logSats;
    return true;
}

bool SatSnapshotStore::setCurrentIndex(int index)
{
    if (index < -1 || index >= IndexCount || index == m_current)
        return false;
    m_current = index;
    return true;
}

const SatInfoTable &SatSnapshotStore::nmeaTable(int index) const
{
    // Static, so the reference returned for a bad index stays valid after the call.
    static const SatInfoTable empty;
    return validIndex(index) ? m_nmea[index] : empty;
}

const SatInfoTable &SatSnapshotStore::logTable(int index) const
{
    static const SatInfoTable empty;
    return validIndex(index) ? m_log[index] : empty;
}

quint32 SatSnapshotStore::age(const SatInfoTable &table, int system) const
{
    if (system < 0 || system >= kSatSystemCount)
        return UINT32_MAX;
    const qint64 diff = now().toSecsSinceEpoch() - static_cast<qint64>(table.updateTime[system]);
    // A write time 5 s ahead of the clock gives -5, which wraps to 4294967291 and so counts as
    // stale.
    return static_cast<quint32>(diff);
}

bool SatSnapshotStore::logTableWins(const SatInfoTable &log) const
{
    for (int k = 0; k < kSatSystemCount; ++k) {
        if (age(log, k) >= m_rule.switchBelowSecs)
            continue;
        if (!m_rule.switchNeedsAzimuth)
            return true;
        // Looks through the whole entry array without regard to the count; one azimuth is enough.
        for (const SatInfo &sat : log.sat[k]) {
            if (sat.azimuth != kUnsetDouble)
                return true;
        }
    }
    return false;
}

const SatInfoTable *SatSnapshotStore::drawnTable() const
{
    if (!validIndex(m_current))
        return nullptr;
    return logTableWins(m_log[m_current]) ? &m_log[m_current] : &m_nmea[m_current];
}

void SatSnapshotStore::forceRender(QDateTime &lastRender) const
{
    m_cycle.force(lastRender);
}

bool SatSnapshotStore::renderDue(const QDateTime &lastRender, const QImage &cached, const QSize &frame) const
{
    return m_cycle.due(lastRender, cached, frame);
}

int SatSnapshotStore::msUntilRenderDue(const QDateTime &lastRender, const QImage &cached, const QSize &frame) const
{
    return m_cycle.msUntilDue(lastRender, cached, frame);
}

QImage SatSnapshotStore::blankImage(const QSize &frame)
{
    return RenderCycle::blankImage(frame);
}
