#pragma once
// Collector of the message window: registered as the consumer "MessageViewThread" on the main
// receiver's router (and fed replayed bytes by the window), it hands the bytes to the message-view
// library every 50 ms.

#include "msgtransferstation.h"

#include <QByteArray>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <memory>

class MessageviewThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int BufferSize = 0x200000;

    MessageviewThread();
    // Requests interruption and waits for the loop to end.
    ~MessageviewThread() override;

    // Bound to onUpdataBuffer; the main window registers a copy with the main receiver's router.
    DemanderFunc m_demander;

    // Appends a chunk (router thread, or GUI thread for replayed bytes); the receiver index is not
    // looked at. A chunk of BufferSize bytes or more is dropped; a chunk that would bring the
    // waiting bytes to BufferSize or more first discards them.
    void onUpdataBuffer(QByteArray data, int index);
    // Forgets the waiting bytes.
    void resetBuffer();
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
