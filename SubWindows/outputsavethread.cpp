#include "outputsavethread.h"

#include "applog.h"
#include "outputthread.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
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
        reportGap(true);
        if (!failure.isEmpty())
            emit saveFailed(m_index, failure);
        emit threadFinish(m_index);
    });
}

OutputSaveThread::~OutputSaveThread()
{
    m_runFlag = false;
    m_wake.interrupt();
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
            m_recordFile = m_fileName;
            m_gapBytes = 0;
            m_reportedGap = 0;
            m_sinceGapReport.invalidate();
        }
    }
    if (run)
        connectSource();
    else
        m_wake.interrupt();
}

void OutputSaveThread::connectSource()
{
    // Before the thread starts, so that no byte handed on meanwhile misses the record. Called in the
    // output thread itself (the buffer has its own lock): a queued call would go through the GUI
    // thread, whose stalls must never cost recorded bytes.
    if (!m_source)
        return;
    const auto direct = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    connect(m_source.data(), &OutputThread::bytesDropped, this, &OutputSaveThread::onBytesDropped, direct);
    connect(m_source.data(), &OutputThread::sendDatatoSave, this, &OutputSaveThread::onUpdataBuffer, direct);
}

void OutputSaveThread::disconnectSource()
{
    if (!m_source)
        return;
    disconnect(m_source.data(), &OutputThread::sendDatatoSave, this, &OutputSaveThread::onUpdataBuffer);
    disconnect(m_source.data(), &OutputThread::bytesDropped, this, &OutputSaveThread::onBytesDropped);
}

qint64 OutputSaveThread::gapBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_gapBytes;
}

void OutputSaveThread::onUpdataBuffer(QByteArray ba, int index)
{
    if (index != m_index)
        return;
    const int size = ba.size();
    if (size == 0)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_accepting)
        return;
    if (size >= BufferSize) {
        TXLOG_WARNING << "OutputSaveThread index=" << m_index << " chunk too large, dropped bytes=" << size;
        m_gapBytes += size;
        lock.unlock();
        reportGap(false);
        return;
    }
    const int before = m_count.load();
    int count = before;
    const bool overflow = count + size > BufferSize - 1;
    if (overflow) {
        // The file cannot catch up; what is dropped here is missing from the record.
        TXLOG_WARNING << "OutputSaveThread index=" << m_index << " buffer overflow, dropped bytes=" << count;
        m_gapBytes += count;
        count = 0;
    }
    std::memcpy(m_buffer.get() + count, ba.constData(), size_t(size));
    m_count = count + size;
    lock.unlock();
    m_wake.added(before, count + size);
    if (overflow)
        reportGap(false);
}

void OutputSaveThread::onBytesDropped(int index, qint64 bytes)
{
    if (index != m_index || bytes <= 0)
        return;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_accepting)
            return;
        m_gapBytes += bytes;
    }
    reportGap(false);
}

bool OutputSaveThread::gapUnreported() const
{
    QMutexLocker lock(&m_mutex);
    return m_gapBytes != m_reportedGap;
}

void OutputSaveThread::reportGap(bool last)
{
    qint64 bytes = 0;
    QString file;
    {
        QMutexLocker lock(&m_mutex);
        if (m_gapBytes == m_reportedGap)
            return;
        if (!last && m_sinceGapReport.isValid() && m_sinceGapReport.elapsed() < m_cycleMs)
            return;
        m_reportedGap = m_gapBytes;
        m_sinceGapReport.start();
        bytes = m_gapBytes;
        file = m_recordFile;
    }
    emit recordGap(m_index, file, bytes);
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
// limit) returns a short count without an error; writing the rest again fails, and the file names
// the system's cause (no space left, file too large).
bool writeAll(QFile &file, const QByteArray &bytes, QString *cause)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            *cause = file.errorString();
            return false;
        }
        written += n;
    }
    return true;
}

} // namespace

void OutputSaveThread::run()
{
    m_wake.reset();
    QFile file(m_fileName);
    // Unbuffered: every cycle's bytes go to the file at once, and a failing write names its cause.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        qDebug() << "cant open";
        fail(tr("Cannot open the record file %1: %2").arg(m_fileName, file.errorString()));
        m_fileName.clear();
        disconnectSource();
        QMutexLocker lock(&m_mutex);
        m_accepting = false;
        m_count = 0;
        return;
    }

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
        reportGap(false);
        // One write per cycle, sooner when bytes pile up; a stop ends the wait at once. With nothing
        // waiting (a gap to report counts), sleep until bytes arrive.
        if (m_wake.sleep(m_cycleMs, [this] { return m_count.load() > 0 || gapUnreported(); })
            == WorkerSleep::Woken::Stop)
            break;
    }

    disconnectSource();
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
