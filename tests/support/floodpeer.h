#pragma once
// A hostile loopback peer for tests of readers of outside input. In a thread of its own (so it floods
// whatever the test's thread is doing) it accepts connections on 127.0.0.1 one at a time, reads the
// client's request up to its empty line, answers with a fixed head and then streams a filler pattern
// as fast as the client takes it, until its byte budget is spent, the client ends the connection, or
// the peer is stopped. With the budget spent it keeps the connection open and silent, so a client
// cannot finish a reply by the connection's end, unless told to close it then.
//
//   FloodPeer caster("ICY 200 OK\r\n", QByteArray(1, '\xd3'), qint64(1) << 30);
//   QVERIFY(caster.listen());
//   client.setParams("127.0.0.1", QString::number(caster.port()), ...);

#include <QByteArray>
#include <atomic>
#include <thread>

class FloodPeer
{
public:
    FloodPeer(const QByteArray &head, const QByteArray &filler, qint64 budget);
    ~FloodPeer();
    FloodPeer(const FloodPeer &) = delete;
    FloodPeer &operator=(const FloodPeer &) = delete;

    // Closes each connection once its budget is spent (set before listen).
    void setCloseWhenSpent(bool close) { m_closeWhenSpent = close; }
    // Listens on a free loopback port and starts serving; false when no socket could be made.
    bool listen();
    quint16 port() const { return m_port; }
    // Ends the thread (closing every socket) and waits for it.
    void stop();

    int connections() const { return m_connections; }
    // Filler bytes written after the head, over every connection.
    qint64 fillerSent() const { return m_fillerSent; }
    // Connections the client ended (closed or reset) while the peer still had bytes to send or
    // was holding the connection open.
    int closedByClient() const { return m_closedByClient; }
    bool budgetSpent() const { return m_budgetSpent; }

private:
    void serve();
    void serveClient(int client);
    bool stopping() const { return m_stop.load(); }

    const QByteArray m_head;
    const QByteArray m_chunk; // the filler pattern repeated to one write's size
    const qint64 m_budget;
    bool m_closeWhenSpent = false;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<qint64> m_fillerSent{0};
    std::atomic<int> m_closedByClient{0};
    std::atomic<bool> m_budgetSpent{false};
};
