#pragma once
// Collector of a library window: registered as a consumer on the main receiver's router, it keeps
// the receiver's bytes and hands them to the window's library at most every 50 ms. With no bytes
// coming it sleeps until some arrive or it is stopped (interruption request and quit()).
//
// The loop calls the subclass's hooks, the last one (loopEnded) when it leaves: a subclass stops the
// loop in its own destructor (stopLoop), so that call never meets a half-destroyed object.

#include "consumerbuffer.h"
#include "msgtransferstation.h"
#include "workersleep.h"

#include <QByteArray>
#include <QThread>

class LibraryFeedThread : public QThread
{
    Q_OBJECT

public:
    // Bytes waiting at most; a count never reaches it.
    static constexpr int BufferSize = ConsumerBuffer::Capacity;
    // Shortest time between two hand-overs.
    static constexpr int CycleMs = 50;

    // Stops a loop that is still running (a subclass without hooks of its own relies on it).
    ~LibraryFeedThread() override;

    // Bound to onUpdataBuffer; the main window registers a copy with the main receiver's router.
    DemanderFunc m_demander;

    // Appends a chunk (router thread, or GUI thread for replayed bytes); the receiver index is not
    // looked at. A chunk of BufferSize bytes or more is dropped; a chunk that would bring the
    // waiting bytes to BufferSize or more first discards them.
    void onUpdataBuffer(QByteArray data, int index);
    // Forgets the waiting bytes.
    void resetBuffer() { m_buffer.clear(); }
    int pendingBytes() const { return m_buffer.size(); }

signals:
    void sendDatatoUI(QByteArray bytes);

protected:
    LibraryFeedThread();
    void run() override;
    // Requests interruption and waits for the loop to end; nothing when it does not run.
    void stopLoop();
    // Start and end of the loop, for the collector's own log lines.
    virtual void loopStarted() {}
    virtual void loopEnded() {}

private:
    ConsumerBuffer m_buffer;
    WorkerSleep m_sleep;
};
