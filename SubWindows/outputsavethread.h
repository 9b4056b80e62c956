#pragma once
// Raw-data recorder: appends one receiver's bytes, exactly as received, to a record file every 500 ms
// while it runs, at once when they pile up faster (so its buffer keeps up with a fast receiver), and
// sleeps while no bytes come. Fed by an OutputThread's sendDatatoSave, or through its own consumer
// function when it is registered with a router directly.
//
// Its buffer is bounded: bytes that overflow it, or that overflowed its source before they reached
// it (the source's bytesDropped), are missing from the record. The owner hears of such a gap by
// recordGap(index, file, bytes missing so far): at most once a cycle while it grows, and once more
// when the recording ends if it grew since.
//
// Use: setSaveParams (or the constructor), setRunFlag(true), start(); to stop: setRunFlag(false),
// wait(); threadFinish(index) follows. When the file cannot be opened, a write fails or the file is
// removed, the recording stops by itself and logs why; the owner then receives saveFailed(index,
// reason) just before threadFinish(index), both in its own thread, and must show the recording as
// stopped.

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>

#include "batchwake.h"

#include <atomic>
#include <functional>
#include <memory>

class OutputThread;

class OutputSaveThread : public QThread
{
    Q_OBJECT
public:
    using Demander = std::function<void(QByteArray, int)>;

    static constexpr int BufferSize = 0x200000;
    static constexpr int CycleMs = 500;
    // Waiting bytes are written without waiting for the cycle once there are this many.
    static constexpr int WriteSoonBytes = 256 * 1024;

    OutputSaveThread(int index, const QString &fileName, OutputThread *source, QObject *parent = nullptr);
    explicit OutputSaveThread(QObject *parent = nullptr);
    ~OutputSaveThread() override;

    // Empty unless made without arguments (the recorder fed straight by a router).
    const Demander &demanderFunc() const { return m_demanderFunc; }

    void setSaveParams(int index, const QString &fileName);
    int index() const { return m_index; }

    // True before start() to record, false to stop. Setting it true also forgets any bytes
    // left over from an earlier recording, so a new file holds only what arrives from now on, and
    // takes the bytes from then on, also those that come before the thread runs.
    void setRunFlag(bool run);
    bool runFlag() const { return m_runFlag.load(); }

    // The write cycle (CycleMs); set before start(). Tests hold it to see what moves without it.
    void setCycleMs(int ms) { m_cycleMs = ms; }
    // Bytes missing from the current (or last) recording.
    qint64 gapBytes() const;

public slots:
    void onUpdataBuffer(QByteArray ba, int index);
    // Bytes of channel `index` that were lost before they reached this recorder.
    void onBytesDropped(int index, qint64 bytes);

signals:
    void threadFinish(int index);
    void saveFailed(int index, QString reason);
    // The record of channel `index` in fileName misses `bytes` bytes so far.
    void recordGap(int index, QString fileName, qint64 bytes);

protected:
    void run() override;

private:
    void init();
    void connectSource();
    void disconnectSource();
    QByteArray takeBuffer();
    void fail(const QString &reason);
    bool gapUnreported() const;
    // Reports a grown gap, not more often than once a cycle unless it is the last report.
    void reportGap(bool last);

    Demander m_demanderFunc;
    std::atomic<bool> m_runFlag{true};
    mutable QMutex m_mutex;
    std::unique_ptr<char[]> m_buffer;
    std::atomic<int> m_count{0};
    bool m_accepting = false; // guarded by m_mutex: false once the loop has taken its last bytes
    QString m_failure;        // guarded by m_mutex: why the last recording stopped by itself
    // Guarded by m_mutex: the recording's file and the bytes missing from it, reported or not yet.
    QString m_recordFile;
    qint64 m_gapBytes = 0;
    qint64 m_reportedGap = 0;
    QElapsedTimer m_sinceGapReport;
    QString m_fileName;
    QPointer<OutputThread> m_source;
    int m_index = -1;
    int m_cycleMs = CycleMs;
    BatchWake m_wake{WriteSoonBytes};
};
