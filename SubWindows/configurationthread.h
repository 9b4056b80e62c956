#pragma once
// Collector of the configuration window: registered as the consumer "ConfigurationThread" on the
// main receiver's router, it keeps the receiver's bytes and hands them to the configuration library
// every 50 ms, so the panels can read the receiver's replies.

#include "msgtransferstation.h"

#include <QByteArray>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <memory>

class ConfigurationThread : public QThread
{
    Q_OBJECT

public:
    // Bytes waiting at most; a count never reaches it.
    static constexpr int BufferSize = 0x200000;

    ConfigurationThread();
    // Requests interruption and waits for the loop to end.
    ~ConfigurationThread() override;

    // Bound to onUpdataBuffer; the main window registers a copy with the main receiver's router.
    DemanderFunc m_demander;

    // Appends a chunk (router thread). The receiver index is not looked at. A chunk of BufferSize
    // bytes or more is dropped; a chunk that would bring the waiting bytes to BufferSize or more
    // first discards them.
    void onUpdataBuffer(QByteArray data, int index);
    int pendingBytes() const { return m_length.load(); }

signals:
    void sendDatatoUI(QByteArray bytes);

protected:
    void run() override;

private:
    QMutex m_mutex;
    std::unique_ptr<char[]> m_buffer;
    std::atomic<int> m_length{0};
};
