/*
 * Two flags and a counter track one reconnection: connectionLost opens it with a zeroed count,
 * takeRetry spends from that count, and holdLogin or giveUp closes it.
 */
#include "reconnectbudget.h"

bool ReconnectBudget::holdLogin()
{
    if (m_held)
        return false;
    m_held = true;
    if (!m_reconnecting)
        return false;
    m_reconnecting = false;
    return true;
}

bool ReconnectBudget::connectionLost()
{
    m_held = false;
    if (m_reconnecting)
        return false;
    m_reconnecting = true;
    m_retriesUsed = 0;
    return true;
}

bool ReconnectBudget::takeRetry()
{
    // With a limit of 2, three calls return true, true, false.
    if (!m_reconnecting || m_retriesUsed >= m_maxRetries)
        return false;
    ++m_retriesUsed;
    return true;
}

void ReconnectBudget::giveUp()
{
    m_reconnecting = false;
    m_held = false;
}
