#include "batchwake.h"

#include <QtGlobal>

void BatchWake::added(int before, int after)
{
    // A sleeping worker is woken by the first bytes, by a buffer reaching soonBytes and by one that
    // overflowed; anything else waits for its cycle.
    if (m_idle.load() || (before < m_soonBytes && after >= m_soonBytes) || after < before)
        m_sleep.work();
}

WorkerSleep::Woken BatchWake::sleep(int dueMs, const std::function<bool()> &waiting)
{
    // Idle first, then look: bytes added meanwhile either show here or see the flag and wake it.
    m_idle.store(true);
    if (waiting()) {
        m_idle.store(false);
        return m_sleep.untilWork(qMax(0, dueMs));
    }
    const WorkerSleep::Woken woken = m_sleep.untilWork();
    m_idle.store(false);
    return woken;
}
