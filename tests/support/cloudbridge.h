#pragma once
// Gives the cloud kit its receiver callbacks over a loopback TCP link to a simulated receiver
// (recsim), the way the cloud adapter gives them over a receiver's router:
//
//   CloudBridge bridge;
//   bridge.connectTo(sim.startTcp());
//   register_device(&info, &bridge, CloudBridge::status, CloudBridge::read, CloudBridge::write, ...);
//
// The callbacks run on kit threads; reads never block (0 when nothing has arrived). The kit keeps
// a registered device for the life of the process, so one bridge may be reconnected to successive
// simulators. Tests can queue bytes for the next read, make writes fail and count the calls.

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <mutex>

class CloudBridge
{
public:
    CloudBridge() = default;
    ~CloudBridge();
    CloudBridge(const CloudBridge &) = delete;
    CloudBridge &operator=(const CloudBridge &) = delete;

    // Connects to 127.0.0.1:port, closing any earlier link. False when the connection fails.
    bool connectTo(quint16 port);
    void disconnect();

    // The kit's callbacks; host is the bridge.
    static int32_t status();
    static int32_t read(void *host, char *buffer, int32_t capacity);
    static int32_t write(void *host, const char *data, int32_t length);

    // Handed out by the next reads before anything from the link, one read per call at most.
    void queueRead(const QByteArray &bytes);
    // The next count writes take nothing (the callback returns 0).
    void failWrites(int count);

    int readCalls() const { return m_readCalls.load(); }
    int writeCalls() const { return m_writeCalls.load(); }
    // What the kit wrote and the link took, in order.
    QByteArray written() const;
    void clearWritten();

private:
    int32_t readInto(char *buffer, int32_t capacity);
    int32_t writeFrom(const char *data, int32_t length);

    mutable std::mutex m_mutex;
    int m_socket = -1;
    QByteArray m_queued;
    QByteArray m_written;
    int m_failWrites = 0;
    std::atomic<int> m_readCalls{0};
    std::atomic<int> m_writeCalls{0};
};
