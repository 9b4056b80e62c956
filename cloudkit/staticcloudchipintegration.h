#pragma once
// Connects the main program to the cloud kit: a worker thread that logs receiver 0 in to the cloud
// correction service through the kit, feeds the kit with the receiver's output (its consumer is
// registered as "SDKCloudChip" on receiver 0's router) and passes everything the kit writes for the
// receiver on as sendToDevice. Failures are reported by ConnectState with level 0; success is never
// reported, the corrections arriving are the sign of it. The run keeps "CloudChipSDKcommon.log" in
// the working directory, into which the kit's own log lines go too.
//
// The kit's device and debug sink are registered once per process; the callbacks act on the
// adapter whose run is the latest (the registered adapter) until it is deleted.

#include "msgtransferstation.h" // DemanderFunc

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

struct CloudChipParam
{
    QString mountpoint = QStringLiteral("RTCM33AUTO");
    int freq = 0;
    int authType = 2000; // 2000: cloud-chip mode (the receiver holds the credentials)
    QString ip;
    int port = 8801;
    QString user; // common mode only
    QString pwd;
    QString devId;
    int blockTime = 3; // seconds
    int coordsys = 1;
};

class StaticCloudChipIntegration : public QThread
{
    Q_OBJECT
public:
    enum { ReceiverBufferSize = 1048576 };

    StaticCloudChipIntegration();
    ~StaticCloudChipIntegration() override;

    // Only while the thread is not running.
    void setParametersContext(CloudChipParam param);
    // The kit settings come from group [CloudKit] of this file (default: "config.ini" in the working
    // directory), read at the start of every run.
    void setSettingsFile(const QString &path);

    // Bound to appendReceiverBytes; registered as "SDKCloudChip" on receiver 0's router.
    DemanderFunc consumer() const { return m_consumer; }
    // Receiver bytes for the kit (router thread): a chunk of 1 MiB or more is dropped; one that would
    // bring the pending bytes to 1 MiB discards them first.
    void appendReceiverBytes(QByteArray bytes, int index);
    int pendingBytes() const { return m_pending.load(); }

    // The kit's callbacks; they act on the registered adapter.
    static int32_t statusCallback();
    static int32_t readCallback(void *host, char *buffer, int32_t capacity);
    static int32_t writeCallback(void *host, const char *data, int32_t length);
    static void debugSink(void *user, int32_t id, const void *text, int32_t length);

signals:
    void sendToDevice(QByteArray data);
    void ConnectState(QString text, uint level = 0);

protected:
    void run() override;

private:
    int32_t takeReceiverBytes(char *buffer, int32_t capacity);
    void writeSinkLine(const char *text, int32_t length);
    bool registerWithKit();
    void logLine(const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    void closeLog();

    DemanderFunc m_consumer;
    FILE *m_logFile = nullptr;
    std::mutex m_logLock; // the log file: the run opens and closes it, the kit's sink writes to it
    std::mutex m_bufferLock;
    CloudChipParam m_param;
    QString m_settingsFile = QStringLiteral("config.ini");
    std::atomic<int32_t> m_pending{0};
    char *m_receiverBuffer;
};
