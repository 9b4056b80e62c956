/*
 * Blocks the calling thread in real time; zero or negative waits return at once.
 */
#include "updateclock.h"

#include <QThread>

void SystemUpdateClock::sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}
