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
    wait();
}

void LibraryFeedThread::onUpdataBuffer(QByteArray data, int index)
{
    Q_UNUSED(index)
    m_buffer.append(data);
}

void LibraryFeedThread::run()
{
    loopStarted();
    while (true) {
        if (m_buffer.size() > 0) {
            const QByteArray bytes = m_buffer.takeAll();
            if (!bytes.isEmpty())
                emit sendDatatoUI(bytes);
        }
        if (isInterruptionRequested())
            break;
        msleep(50);
    }
    loopEnded();
}
