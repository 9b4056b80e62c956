#include "outputsavethread.h"

#include "applog.h"
#include "outputthread.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <cerrno>
#include <cstring>

OutputSaveThread::OutputSaveThread(int index, const QString &fileName, OutputThread *source, QObject *parent)
    : QThread(parent), m_fileName(fileName), m_source(source), m_index(index)
{
    init();
    TXLOG_INFO << "OutputSaveThread initialization curIndex= " << index;
}

OutputSaveThread::OutputSaveThread(QObject *parent)
    : QThread(parent)
{
    init();
    m_demanderFunc = [this](QByteArray data, int index) { onUpdataBuffer(data, index); };
    TXLOG_INFO << "OutputSaveThread No parameter initialization";
}

void OutputSaveThread::init()
{
    m_buffer.reset(new char[BufferSize]);
    // The object lives in the owner's thread, so the owner hears of a failure and of the end there.
    connect(this, &QThread::finished, this, [this] {
        QString failure;
        {
            QMutexLocker lock(&m_mutex);
            failure.swap(m_failure);
        }
        if (!failure.isEmpty())
            emit saveFailed(m_index, failure);
        emit threadFinish(m_index);
    });
}

OutputSaveThread::~OutputSaveThread()
{
    m_runFlag = false;
    m_sleep.interrupt();
    wait();
}

void OutputSaveThread::setSaveParams(int index, const QString &fileName)
{
    m_index = index;
    m_fileName = fileName;
}

void OutputSaveThread::setRunFlag(bool run)
{
    {
        QMutexLocker lock(&m_mutex);
        m_runFlag = run;
        if (run) {
            m_count = 0;
            m_accepting = true;
        }
    }
    if (!run)
        m_sleep.interrupt();
}

void OutputSaveThread::onUpdataBuffer(QByteArray ba, int index)
{
    if (!isRunning() || index != m_index)
        return;
    const int size = ba.size();
    if (size >= BufferSize || size == 0)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_accepting)
        return;
    int count = m_count.load();
    if (count + size > BufferSize - 1) {
        // The file cannot catch up; what is dropped here is missing from the record.
        TXLOG_WARNING << "OutputSaveThread index=" << m_index << " buffer overflow, dropped bytes=" << count;
        count = 0;
    }
    std::memcpy(m_buffer.get() + count, ba.constData(), size_t(size));
    m_count = count + size;
    lock.unlock();
    m_sleep.work();
}

QByteArray OutputSaveThread::takeBuffer()
{
    QMutexLocker lock(&m_mutex);
    const QByteArray bytes(m_buffer.get(), m_count.load());
    m_count = 0;
    return bytes;
}

void OutputSaveThread::fail(const QString &reason)
{
    TXLOG_ERROR << "OutputSaveThread index=" << m_index << " recording stopped: " << reason;
    m_runFlag = false;
    QMutexLocker lock(&m_mutex);
    m_failure = reason;
}

namespace {

// Writes all of bytes. A write that stops part-way (the disk filled up, the file reached its size
// limit) returns a short count without an error; writing the rest again fails with the cause.
bool writeAll(QFile &file, const QByteArray &bytes, QString *cause)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        const int error = errno;
        if (n > 0) {
            written += n;
            continue;
        }
        if (file.error() != QFileDevice::NoError && file.error() != QFileDevice::UnspecifiedError)
            *cause = file.errorString();
        else if (error != 0)
            *cause = QString::fromLocal8Bit(std::strerror(error));
        else
            *cause = file.errorString();
        return false;
    }
    return true;
}

} // namespace

void OutputSaveThread::run()
{
    m_sleep.reset();
    QFile file(m_fileName);
    // Unbuffered: every cycle's bytes go to the file at once, and a failing write names its cause.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        qDebug() << "cant open";
        fail(tr("Cannot open the record file %1: %2").arg(m_fileName, file.errorString()));
        m_fileName.clear();
        QMutexLocker lock(&m_mutex);
        m_accepting = false;
        m_count = 0;
        return;
    }
    // Called in the output thread itself (the buffer has its own lock): a queued call would go
    // through the GUI thread, whose stalls must never cost recorded bytes.
    if (m_source)
        connect(m_source.data(), &OutputThread::sendDatatoSave, this, &OutputSaveThread::onUpdataBuffer,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));

    const bool regularFile = QFileInfo(m_fileName).isFile();
    // Writes the waiting bytes; false (after reporting) when the record can no longer be trusted.
    auto writeWaiting = [&]() {
        if (m_count.load() <= 0)
            return true;
        const QByteArray bytes = takeBuffer();
        QString cause;
        if (!writeAll(file, bytes, &cause)) {
            fail(tr("Cannot write the record file %1: %2").arg(m_fileName, cause));
            return false;
        }
        // Linux lets a removed file take writes, but its bytes are lost.
        if (regularFile && !QFileInfo::exists(m_fileName)) {
            fail(tr("The record file %1 was removed").arg(m_fileName));
            return false;
        }
        return true;
    };

    bool healthy = true;
    while (m_runFlag && healthy) {
        healthy = writeWaiting();
        if (!healthy || !m_runFlag)
            break;
        // One write per cycle; a stop ends the wait at once. With nothing waiting, sleep until bytes
        // arrive.
        if (m_sleep.pause(CycleMs) == WorkerSleep::Woken::Stop
            || (m_count.load() <= 0 && m_sleep.untilWork() == WorkerSleep::Woken::Stop))
            break;
    }

    if (m_source)
        disconnect(m_source.data(), &OutputThread::sendDatatoSave, this, &OutputSaveThread::onUpdataBuffer);
    {
        QMutexLocker lock(&m_mutex);
        m_accepting = false;
    }
    // Bytes that arrived before the stop request still belong in the record.
    if (healthy)
        writeWaiting();
    m_count = 0;
    file.close();
    m_fileName.clear();
}
