#pragma once
// Raw-data recorder: appends one receiver's bytes, exactly as received, to a record file at most every
// 500 ms while it runs, and sleeps while no bytes come. Fed by an OutputThread's sendDatatoSave, or through its own consumer function when it
// is registered with a router directly.
//
// Use: setSaveParams (or the constructor), setRunFlag(true), start(); to stop: setRunFlag(false),
// wait(); threadFinish(index) follows. When the file cannot be opened, a write fails or the file is
// removed, the recording stops by itself and logs why; the owner then receives saveFailed(index,
// reason) just before threadFinish(index), both in its own thread, and must show the recording as
// stopped.

#include <QByteArray>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>

#include "workersleep.h"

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

    OutputSaveThread(int index, const QString &fileName, OutputThread *source, QObject *parent = nullptr);
    explicit OutputSaveThread(QObject *parent = nullptr);
    ~OutputSaveThread() override;

    // Empty unless made without arguments (the recorder fed straight by a router).
    const Demander &demanderFunc() const { return m_demanderFunc; }

    void setSaveParams(int index, const QString &fileName);
    int index() const { return m_index; }

    // True before start() to record, false to stop. Setting it true also forgets any bytes
    // left over from an earlier recording, so a new file holds only what arrives from now on.
    void setRunFlag(bool run);
    bool runFlag() const { return m_runFlag.load(); }

public slots:
    void onUpdataBuffer(QByteArray ba, int index);

signals:
    void threadFinish(int index);
    void saveFailed(int index, QString reason);

protected:
    void run() override;

private:
    void init();
    QByteArray takeBuffer();
    void fail(const QString &reason);

    Demander m_demanderFunc;
    std::atomic<bool> m_runFlag{true};
    QMutex m_mutex;
    std::unique_ptr<char[]> m_buffer;
    std::atomic<int> m_count{0};
    bool m_accepting = false; // guarded by m_mutex: false once the loop has taken its last bytes
    QString m_failure;        // guarded by m_mutex: why the last recording stopped by itself
    QString m_fileName;
    QPointer<OutputThread> m_source;
    int m_index = -1;
    WorkerSleep m_sleep;
};
