#pragma once
// The device link base. One thread owns one connection to one receiver; it hands every
// chunk that arrives to the rest of the program by `bytesRead` and writes the bytes queued by
// `writeBytes` on a 10 ms timer. `SerialDevice` and `TcpClientDevice` supply the link operations.
//
// Rate changes (`setReInitFlag`) are carried out in the device thread itself, not in the GUI thread:
// the caller (a router thread or a firmware worker) waits, bounded, until the port runs at the new
// rate. Nothing on this road needs the GUI thread, so a GUI thread that waits for a router thread in
// the middle of a baud-rate check can never deadlock.

#include <QByteArray>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

class QTimer;

// Link parameters of one receiver: a non-zero tcpPort marks the parameters of a TCP link.
struct tag_RECInfoA_t
{
    QString portName;      // serial port name as listed (COM5, /dev/ttyUSB0, ttyUSB0, /dev/pts/3)
    int baudRate = 115200; // serial rate in bit/s; 0 asks the serial link to open at 115200
    QString ipAddress;     // TCP host (address or name)
    int tcpPort = 0;       // TCP port
};
Q_DECLARE_METATYPE(tag_RECInfoA_t)

class Devicebase : public QThread
{
    Q_OBJECT

protected:
    // Tag parameter of `readyRead`: only Devicebase and its subclasses can emit that signal.
    struct SAKDeviceProtectedSignal
    {
    };

public:
    // Receiver index `index` in every signal; `finished` is relayed as `threadExitFinish(index)`.
    Devicebase(int index, QObject *parent);
    // Index -1 and no `threadExitFinish` (the correction tools' own ports).
    explicit Devicebase(QObject *parent);
    ~Devicebase() override;

    void setParametersContext(tag_RECInfoA_t params);
    tag_RECInfoA_t getParametersContext();
    // Write-only link (takes effect at the next start of the thread).
    void setOnlyWriteFlag(bool flag);
    // Cleared by the owner just before stopping the thread when the port has vanished: the serial
    // port is then closed without flushing and without restoring its settings.
    void setDeviceExistFlag(bool flag);
    // Stores the rate; while the thread runs in read-write mode, returns once the link runs at the
    // new rate (or, bounded, after reinitWaitLimitMs when the device thread cannot serve it).
    // Safe from any thread; never waits for the GUI thread.
    void setReInitFlag(int baudRate);

    int index() const { return m_index; }
    bool deviceExist() const { return m_deviceExist; }
    bool onlyWrite() const { return m_onlyWrite; }

    // Upper bound of the wait in setReInitFlag.
    static constexpr int reinitWaitLimitMs = 3000;

public slots:
    // Queues bytes for the next 10 ms write; dropped while the thread is not running or when empty.
    // Safe from any thread.
    void writeBytes(QByteArray bytes);

signals:
    void bytesRead(QByteArray bytes);
    void ReInitFlag(int nBandrate);
    void errorOccurred(int index, int state);
    void successOccurred(int index, int state);
    void threadExitFinish(int index);
    void readyRead(Devicebase::SAKDeviceProtectedSignal);

protected:
    void run() override;

    // Link operations, all called in the device thread.
    virtual bool initialize() = 0;
    virtual bool reinit(int baudRate) = 0;
    virtual QByteArray read() = 0;
    virtual int write(const QByteArray &bytes) = 0;
    virtual void uninitialize() = 0;

    // Relay of the link object's data-ready notification (direct connection in the device thread).
    void relayReadyRead();
    // Stops a running thread (quit, wait); subclasses call it in their destructors so that
    // `uninitialize` never runs on a half-destroyed object.
    void stopThreadForDestruction();

    static QString threadIdText();

    const int m_index;
    std::atomic<bool> m_deviceExist{false};
    std::atomic<bool> m_onlyWrite{false};
    tag_RECInfoA_t m_params;
    QMutex m_paramMutex;
    QMutex m_writeMutex;
    QByteArray m_writeBuffer;

private slots:
    void threadExitFinishSignal();

private:
    void onReInit();
    void onReadyRead();
    void onWriteTimer();

    QTimer *m_writeTimer = nullptr; // device thread only; runs only while bytes wait to be written
    QMutex m_linkContextMutex;
    QObject *m_linkContext = nullptr; // lives in the device thread while it runs (read-write mode)
    QObject *m_writeContext = nullptr; // lives in the device thread while it runs: starts the write timer
};
