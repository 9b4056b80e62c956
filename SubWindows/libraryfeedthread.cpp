/*
 * Gathers chunks from the feeding threads in one buffer and emits all that is waiting as a single
 * signal per turn of a worker loop, which sleeps in between.
 */
#include "libraryfeedthread.h"

LibraryFeedThread::LibraryFeedThread()
{
    m_demander = [this](QByteArray data, int index) { onUpdataBuffer(data, index); };
}

LibraryFeedThread::~LibraryFeedThread()
{
    stopLoop();
}

void LibraryFeedThread::stopLoop()
{
    requestInterruption();
    quit();
    m_sleep.interrupt();
    wait();
}

void LibraryFeedThread::onUpdataBuffer(QByteArray data, int index)
{
    Q_UNUSED(index)
    m_buffer.append(data);
    m_sleep.work();
}

void LibraryFeedThread::run()
{
    loopStarted();
    m_sleep.reset();
    // A stop (interruption request, quit()) still gets one more turn: what arrived before it goes on.
    bool lastTurn = false;
    while (true) {
        if (m_buffer.size() > 0) {
            const QByteArray bytes = m_buffer.takeAll();
            if (!bytes.isEmpty())
                emit sendDatatoUI(bytes);
        }
        if (lastTurn || isInterruptionRequested())
            break;
        // The pause runs even when more bytes already wait, which keeps the hand-overs apart; only
        // a buffer still empty after it leads to the open-ended wait.
        if (m_sleep.pause(CycleMs) == WorkerSleep::Woken::Stop
            || (m_buffer.size() == 0 && m_sleep.untilWork() == WorkerSleep::Woken::Stop))
            lastTurn = true;
    }
    loopEnded();
}
