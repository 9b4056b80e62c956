/*
 * Runs a TCP server in one thread that reads a request, sends a head and then streams filler until
 * a byte budget is used up. listen() opens the socket and starts the thread on serve(), which
 * hands each accepted client to serveClient() and closes it afterwards. Every wait goes through a
 * short poll, so the stop flag is seen soon even when the client does nothing. The test's thread
 * reads progress through atomic counters while the server thread runs.
 */
#include "floodpeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kChunkBytes = 64 * 1024;
constexpr int kPollMs = 50;       // how soon a stop is seen
constexpr int kMaxRequest = 65536; // a request without its empty line by then is taken as whole

// Holds whole copies of the pattern only, so chunks sent back to back keep it unbroken: 3 bytes
// give 21845 copies, 65535 bytes. An empty pattern returns early because the loop below would
// never end on it.
QByteArray repeated(const QByteArray &pattern)
{
    QByteArray chunk;
    if (pattern.isEmpty())
        return chunk;
    chunk.reserve(kChunkBytes);
    while (chunk.size() + pattern.size() <= kChunkBytes)
        chunk += pattern;
    return chunk;
}

// Waits for the events on fd; 1 ready, 0 not yet, -1 the connection failed.
int waitFor(int fd, short events)
{
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, kPollMs);
    // An interrupted poll counts as "not yet", which sends the caller back to its stop check.
    if (n < 0)
        return errno == EINTR ? 0 : -1;
    if (n == 0)
        return 0;
    // A hang-up is not treated as a failure here; it counts as ready, and the recv that follows
    // reports the end.
    if (p.revents & (POLLERR | POLLNVAL))
        return -1;
    return 1;
}
} // namespace

FloodPeer::FloodPeer(const QByteArray &head, const QByteArray &filler, qint64 budget)
    : m_head(head), m_chunk(repeated(filler)), m_budget(budget)
{}

FloodPeer::~FloodPeer()
{
    stop();
}

bool FloodPeer::listen()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    // The port stays zero, so bind picks a free one and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 4) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Started last, so the listener and port are set before the thread runs.
    m_thread = std::thread([this] { serve(); });
    return true;
}

void FloodPeer::stop()
{
    // The thread is joined before the listener is closed, so it never polls a closed descriptor.
    // The checks below make a second call harmless, as when the destructor follows an explicit
    // stop().
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0) {
        ::close(m_listener);
        m_listener = -1;
    }
}

void FloodPeer::serve()
{
    while (!stopping()) {
        const int ready = waitFor(m_listener, POLLIN);
        if (ready < 0)
            return;
        if (ready == 0)
            continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++m_connections;
        // Clients are served in turn; a further one waits in the listen backlog until this call
        // returns.
        serveClient(client);
        ::close(client);
    }
}

void FloodPeer::serveClient(int client)
{
    // The request, up to its empty line.
    QByteArray request;
    char buffer[4096];
    while (!stopping() && !request.contains("\r\n\r\n") && request.size() < kMaxRequest) {
        const int ready = waitFor(client, POLLIN);
        if (ready < 0)
            return;
        if (ready == 0)
            continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, int(n));
    }

    // The head, then the filler; false when the client went or the peer stops.
    const auto sendAll = [&](const char *data, int size, bool filler) {
        int done = 0;
        while (done < size) {
            if (stopping())
                return false;
            // Polling first and sending without blocking keeps a client that has stopped reading
            // from holding up stop().
            const int ready = waitFor(client, POLLOUT);
            if (ready == 0)
                continue;
            // A failed poll leaves errno as an earlier send set it: never read it as "try again".
            const ssize_t n = ready < 0 ? -1 : ::send(client, data + done, size_t(size - done), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && ready > 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (n < 0) {
                ++m_closedByClient;
                return false;
            }
            // A send may take only part: after 20000 of 65536 bytes, the next one starts at offset
            // 20000.
            done += int(n);
            if (filler)
                m_fillerSent += n;
        }
        return true;
    };
    if (!sendAll(m_head.constData(), m_head.size(), false))
        return;
    // The last write is cut to what is left: a budget of 150000 with 65536-byte chunks goes out as
    // 65536, 65536 and 18928.
    for (qint64 left = m_budget; left > 0 && !m_chunk.isEmpty();) {
        const int size = int(qMin<qint64>(left, m_chunk.size()));
        if (!sendAll(m_chunk.constData(), size, true))
            return;
        left -= size;
    }
    m_budgetSpent = true;
    if (m_closeWhenSpent)
        return;

    // Spent: silent until the client goes.
    while (!stopping()) {
        const int ready = waitFor(client, POLLIN);
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        if (::recv(client, buffer, sizeof buffer, 0) <= 0)
            break;
    }
    // Leaving the loop because of a stop is not counted as the client's doing.
    if (!stopping())
        ++m_closedByClient;
}
