/*
 * Plays the file on its own thread: run() refills the epoch queue through fillEpochList() only
 * once it is empty, emits one entry and then waits in waitInterval(). The bytes not yet cut, the
 * half-built epoch and its time are locals of run(), carried from one refill to the next. A stop
 * is an interruption request, which the loops check on each turn.
 */
#include "rtcmdecode.h"

#include "rtcmframe.h"

#include <QFile>

RTCMDecode::RTCMDecode() = default;

RTCMDecode::~RTCMDecode()
{
    // Destroying a running QThread is fatal, so the destructor asks run() to end and waits for it.
    requestInterruption();
    wait();
}

void RTCMDecode::run()
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        emit ConnectState(tr("打开文件失败"), 0);
        return;
    }
    m_epochQueue.clear();
    QByteArray pending = file.read(ReadSize);
    QByteArray epoch;
    int epochTime = 0;

    while (!isInterruptionRequested()) {
        if (m_epochQueue.isEmpty() && !pending.isEmpty())
            fillEpochList(pending, epoch, epochTime, file);
        if (isInterruptionRequested())
            break;
        if (m_epochQueue.isEmpty() && pending.isEmpty()) {
            // No later epoch time comes to close the last epoch, so it is queued here; once it has
            // been emitted, a further pass reports completion.
            if (epoch.isEmpty()) {
                emit ConnectState(tr("文件回放完成"), 0);
                break;
            }
            m_epochQueue.append(epoch); // the last epoch of the file
            epoch.clear();
        }
        if (!m_epochQueue.isEmpty())
            emit bytesRead(m_epochQueue.takeFirst());
        if (!waitInterval())
            break;
    }
    file.close();
}

bool RTCMDecode::waitInterval()
{
    // Integer division: 1000 ms gives ten sleeps of 100 ms, an interval below 10 ms gives no wait.
    const int step = m_epochIntervalMs / 10;
    for (int k = 0; k < 10; ++k) {
        if (isInterruptionRequested())
            return false;
        msleep(static_cast<unsigned long>(step));
    }
    return true;
}

void RTCMDecode::fillEpochList(QByteArray &pending, QByteArray &epoch, int &epochTime, QIODevice &file)
{
    while (m_epochQueue.size() <= MaxQueuedEpochs && !pending.isEmpty() && !isInterruptionRequested()) {
        const bool atEnd = file.atEnd();
        const auto *data = reinterpret_cast<const unsigned char *>(pending.constData());
        const int used = RtcmFrame::scan(data, pending.size(), atEnd,
                                         [&](const unsigned char *frame, int length) {
            const int e = RtcmFrame::epochTime(frame, length);
            // Frames without a time (0) join the epoch being built: times 100, 0, 100, 101 keep
            // the first three together and 101 opens the next.
            if (e != 0 && e != epochTime) {
                if (!epoch.isEmpty()) {
                    m_epochQueue.append(epoch);
                    epoch.clear();
                }
                epochTime = e;
            }
            epoch.append(reinterpret_cast<const char *>(frame), length + RtcmFrame::Overhead);
        });
        pending.remove(0, used);
        pending.append(file.read(ReadSize));
    }
}

bool RTCMDecode::scanFileHead(QIODevice &file, QStringList &types, int &firstEpochTime)
{
    const QByteArray head = file.read(ReadSize);
    RtcmFrame::scan(reinterpret_cast<const unsigned char *>(head.constData()), head.size(), false,
                    [&](const unsigned char *frame, int length) {
        const QString type = QString::number(RtcmFrame::messageType(frame));
        if (!types.contains(type))
            types.append(type);
        if (firstEpochTime == 0)
            firstEpochTime = RtcmFrame::epochTime(frame, length);
    });
    return firstEpochTime != 0;
}
