/*
 * Opens IPv4 TCP connections and moves bytes over them under time limits. Connecting, receiving
 * and retried writing all wait in jx_tcp_wait, which polls in short slices so that a task asked to
 * stop gets out early. The jx_source_read functions add retries and silence limits on top of a
 * receive callback, so the same loops serve a socket or another source. jx_OpenTCP sets a retry
 * budget that is shared by every socket of the process and used by later reads and retried writes.
 */
#include "jx_tcp.h"

#include "jx_log.h"
#include "jx_os.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace {

// The retry budget of the last open (blockTime x 1,000 ms); one setting for the process.
std::atomic<int32_t> g_retryBudgetMs{3000};

int64_t nowMs()
{
    return jx_micro_counter() / 1000;
}

// The descriptor must be non-blocking: the loop ends only when a read returns nothing or fails, so
// a blocking one would hang here once emptied.
void drain(int fd)
{
    char sink[64];
    while (::read(fd, sink, sizeof sink) > 0) {
    }
}

bool resolve(const char *host, in_addr *address)
{
    if (!host || !*host)
        return false;
    // A leading letter marks a name for the resolver, of whose answers the first IPv4 address is
    // taken; other text must be a dotted address.
    if (isalpha(static_cast<unsigned char>(host[0]))) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (getaddrinfo(host, nullptr, &hints, &found) == 0 && found) {
            *address = reinterpret_cast<sockaddr_in *>(found->ai_addr)->sin_addr;
            freeaddrinfo(found);
            return true;
        }
        if (found)
            freeaddrinfo(found);
    }
    return inet_pton(AF_INET, host, address) == 1;
}

bool setBlocking(int socket, bool blocking)
{
    // The present flags are read first so that only O_NONBLOCK changes.
    const int flags = fcntl(socket, F_GETFL, 0);
    if (flags < 0)
        return false;
    return fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

// Sends what it can without waiting; *failed when the socket refused for good.
int32_t sendRound(int socket, const char *bytes, int32_t length, bool *failed)
{
    int32_t sent = 0;
    *failed = false;
    for (int32_t call = 0; call < JX_TCP_WRITE_CALLS && sent < length; ++call) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would by default end the process.
        const ssize_t count = ::send(socket, bytes + sent, size_t(length - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count > 0) {
            sent += int32_t(count);
            continue;
        }
        // A full send buffer or an interrupted call uses up one of the allowed calls but is no
        // failure; the caller sees it as a short count.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        *failed = true;
        break;
    }
    return sent;
}

} // namespace

int32_t jx_tcp_retry_budget_ms()
{
    return g_retryBudgetMs.load();
}

// Returns 1 when the socket has an event, 0 when time ran out, a stop was requested or only the
// wake descriptor fired, and -1 on failure. Errors and hang-ups also give 1, so the caller's next
// socket call must find out which it was.
int jx_tcp_wait(int socket, short events, int32_t ms, int wakeFd, bool *woken)
{
    if (woken)
        *woken = false;
    if (socket < 0)
        return -1;
    const int64_t deadline = nowMs() + std::max<int32_t>(ms, 0);
    jx_os_clock_wait_begin();
    int result = 0;
    for (;;) {
        if (jx_task_stop_requested())
            break;
        const int64_t remaining = deadline - nowMs();
        // A wait of 0 ms still polls once, without blocking. Longer waits are cut into slices,
        // because a stop request is looked at only between polls.
        const int slice = int(std::min<int64_t>(std::max<int64_t>(remaining, 0), JX_TCP_WAIT_SLICE_MS));
        pollfd fds[2] = {{socket, events, 0}, {wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, slice);
        if (ready < 0 && errno != EINTR) {
            result = -1;
            break;
        }
        if (ready > 0) {
            if (wakeFd >= 0 && (fds[1].revents & POLLIN)) {
                drain(wakeFd);
                if (woken)
                    *woken = true;
                // A wake alone ends the wait with 0. If the socket has an event as well, the code
                // below still reports it, with *woken set.
                if (!fds[0].revents)
                    break;
            }
            if (fds[0].revents & POLLNVAL) {
                result = -1;
                break;
            }
            if (fds[0].revents) {
                result = 1;
                break;
            }
        }
        // The time left was taken before the poll, so a wait that has just run out goes round once
        // more with a zero slice and catches an event that arrived at the deadline.
        if (remaining <= 0)
            break;
    }
    // Each way out of the loop is a break, not a return, so that this call pairs with the begin
    // above.
    jx_os_clock_wait_end();
    return result;
}

// A failed option does not stop the others from being set; -1 says that at least one failed.
// jx_ConnectTCP carries on regardless.
int InitTCP(int socket)
{
    const int on = 1;
    int result = 0;
    if (setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        result = -1;
    const linger noLinger{0, 0};
    if (setsockopt(socket, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger) != 0)
        result = -1;
    // Whole seconds and the rest in microseconds: 1,500 ms would become 1 s and 500,000 us.
    const timeval receiveWait{JX_TCP_RECEIVE_WAIT_MS / 1000, (JX_TCP_RECEIVE_WAIT_MS % 1000) * 1000};
    if (setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &receiveWait, sizeof receiveWait) != 0)
        result = -1;
    if (setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
        jx_console("error for InitTCP nodelay.");
        result = -1;
    }
    return result;
}

int jx_ConnectTCP(const char *host, int32_t port)
{
    in_addr address{};
    if (port < 1 || port > 65535 || !resolve(host, &address)) {
        JX_LOGE("cannot resolve [%s] or port %d is out of range", host ? host : "", port);
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    InitTCP(fd);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    peer.sin_addr = address;
    bool connected = false;
    // Non-blocking during the connect, so that the wait is bounded by JX_TCP_CONNECT_LIMIT_MS and
    // not by the system's own, often far longer, timeout.
    if (setBlocking(fd, false)) {
        if (::connect(fd, reinterpret_cast<sockaddr *>(&peer), sizeof peer) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS && jx_tcp_wait(fd, POLLOUT, JX_TCP_CONNECT_LIMIT_MS) == 1) {
            // A refused connection makes the socket writable too; only SO_ERROR being 0 proves
            // that the connect succeeded.
            int error = 0;
            socklen_t length = sizeof error;
            connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    // Blocking again: every send and receive of the kit says itself that it must not wait.
    if (!connected || !setBlocking(fd, true)) {
        JX_LOGE("connect to %s:%d failed", host, port);
        ::close(fd);
        return -1;
    }
    return fd;
}

int jx_OpenTCP(const char *host, int32_t port, int32_t blockTime)
{
    // The budget is stored before connecting, so even a failed open changes it. A blockTime of 5
    // gives 5,000 ms; 0 or less gives 1,000 ms.
    g_retryBudgetMs = std::max<int32_t>(blockTime, 1) * 1000;
    return jx_ConnectTCP(host, port);
}

int jx_ReceiveTCP(int socket, char *buffer, int32_t size, int32_t waitMs)
{
    if (socket < 0 || !buffer || size <= 0)
        return JX_TCP_FAILED;
    const int ready = jx_tcp_wait(socket, POLLIN, waitMs);
    if (ready < 0)
        return JX_TCP_FAILED;
    if (ready == 0)
        return JX_TCP_NOTHING;
    // Poll can report an event with nothing left to read, so the receive must not block; that case
    // comes back as JX_TCP_NOTHING.
    const ssize_t count = ::recv(socket, buffer, size_t(size), MSG_DONTWAIT);
    if (count > 0)
        return int(count);
    if (count == 0)
        return JX_TCP_CLOSED;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? JX_TCP_NOTHING : JX_TCP_FAILED;
}

// *size is the capacity on entry and the byte count on success; on failure it keeps its value.
int jx_ReadTCP(int socket, char *buffer, int32_t *size)
{
    const St_jx_source_t source = jx_tcp_socket_source(socket);
    return jx_source_read(&source, buffer, size, jx_tcp_retry_budget_ms());
}

int jx_ReadTCPExact(int socket, char *buffer, int32_t size, int32_t limitMs)
{
    const St_jx_source_t source = jx_tcp_socket_source(socket);
    return jx_source_read_exact(&source, buffer, size, limitMs > 0 ? limitMs : jx_tcp_retry_budget_ms());
}

namespace {

int receiveFromSocket(void *user, char *buffer, int32_t size, int32_t waitMs)
{
    return jx_ReceiveTCP(int(reinterpret_cast<intptr_t>(user)), buffer, size, waitMs);
}

} // namespace

St_jx_source_t jx_tcp_socket_source(int socket)
{
    // The socket number itself travels in the user pointer, so the source owns no memory, and
    // closing the socket remains the caller's task.
    return St_jx_source_t{receiveFromSocket, reinterpret_cast<void *>(intptr_t(socket))};
}

// Returns after the first bytes that arrive, however few. A closed source is asked again until the
// budget ends, while a failed one gives -1 at once.
int jx_source_read(const St_jx_source_t *source, char *buffer, int32_t *size, int32_t budgetMs)
{
    if (!source || !size || *size <= 0)
        return -1;
    const int64_t start = nowMs();
    for (;;) {
        const int64_t remaining = budgetMs - (nowMs() - start);
        const int count = source->receive(source->user, buffer, *size,
                                          int32_t(std::min<int64_t>(std::max<int64_t>(remaining, 0),
                                                                    JX_TCP_RECEIVE_WAIT_MS)));
        if (count > 0) {
            *size = count;
            return count;
        }
        if (count == JX_TCP_FAILED)
            return -1;
        // A closed source answers immediately, so without this pause the loop would spin until the
        // budget ran out.
        if (count == JX_TCP_CLOSED)
            jx_sleep(JX_TCP_RETRY_STEP_MS);
        // Tested after the receive, so even a budget of 0 gets one attempt.
        if (jx_task_stop_requested() || nowMs() - start >= budgetMs)
            return -1;
    }
}

// The limit counts silence, not total time: with 3,000 ms, a byte every 2 s keeps the read alive
// until size is reached. On -1 the bytes already taken are gone from the source and their number
// is not reported, so the caller has lost its place in the stream.
int jx_source_read_exact(const St_jx_source_t *source, char *buffer, int32_t size, int32_t limitMs)
{
    if (!source || !buffer || size <= 0)
        return -1;
    int32_t got = 0;
    int64_t quietSince = nowMs();
    while (got < size) {
        const int64_t remaining = limitMs - (nowMs() - quietSince);
        if (remaining <= 0 || jx_task_stop_requested())
            return -1;
        const int count = source->receive(source->user, buffer + got, size - got,
                                          int32_t(std::min<int64_t>(remaining, JX_TCP_RECEIVE_WAIT_MS)));
        if (count > 0) {
            got += count;
            quietSince = nowMs();
        } else if (count != JX_TCP_NOTHING) {
            return -1; // closed or failed: the rest will never come
        }
    }
    return size;
}

// Makes one round without waiting, so the result may be anything from 0 to length; the caller must
// compare it with length.
int jx_WriteTCP(int socket, const char *bytes, int32_t length)
{
    if (socket < 0 || !bytes || length <= 0)
        return 0;
    bool failed = false;
    const int32_t sent = sendRound(socket, bytes, length, &failed);
    if (sent < length)
        jx_console("Error for %s is %d, 0x%x", __func__, errno, unsigned(errno));
    return sent;
}

// Returns length or -1, never a partial count. After -1 some bytes may already be sent, so
// starting a new frame on the same socket would land inside the old one.
int jx_WriteTCPRetry(int socket, const char *bytes, int32_t length)
{
    if (socket < 0 || !bytes || length <= 0)
        return -1;
    const int32_t budget = jx_tcp_retry_budget_ms();
    int64_t quietSince = nowMs();
    int32_t sent = 0;
    for (;;) {
        bool failed = false;
        const int32_t round = sendRound(socket, bytes + sent, length - sent, &failed);
        sent += round;
        if (sent == length)
            return length;
        if (failed) {
            jx_console("Error for %s is %d, 0x%x", __func__, errno, unsigned(errno));
            return -1;
        }
        // A frame half on the wire would corrupt the stream: the rest follows within the budget.
        if (round > 0)
            quietSince = nowMs();
        if (jx_task_stop_requested() || nowMs() - quietSince >= budget)
            return -1;
        // The result is not needed: if the socket broke, the next send round reports it.
        jx_tcp_wait(socket, POLLOUT, JX_TCP_RETRY_STEP_MS);
    }
}

int jx_CloseTCP(int socket)
{
    if (socket > 0)
        ::close(socket);
    return 0;
}

// Ends traffic both ways but keeps the descriptor open, so a task waiting on it wakes up while the
// number cannot yet be reused; jx_CloseTCP must still follow.
int jx_ShutdownTCP(int socket)
{
    if (socket >= 0)
        ::shutdown(socket, SHUT_RDWR);
    return 0;
}

// Unlike jx_ReceiveTCP, it folds timeout, close and failure into one -1. An ms of 0 or less means
// JX_TCP_SILENCE_LIMIT_MS, not an immediate return.
int jx_ReadTCPTimeout(int socket, char *buffer, int32_t size, int32_t ms)
{
    if (socket < 0 || !buffer || size <= 0)
        return -1;
    const int ready = jx_tcp_wait(socket, POLLIN, ms > 0 ? ms : JX_TCP_SILENCE_LIMIT_MS);
    if (ready == 0) {
        jx_console("%s read timeout err:%d", __func__, errno);
        return -1;
    }
    if (ready < 0) {
        jx_console("%s read failed err:%d", __func__, errno);
        return -1;
    }
    const ssize_t count = ::recv(socket, buffer, size_t(size), MSG_DONTWAIT);
    if (count > 0)
        return int(count);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
        jx_console("%s read want to wait, err:%d", __func__, errno);
        return -1;
    }
    jx_console("%s read failed err:%d", __func__, errno);
    return -1;
}
