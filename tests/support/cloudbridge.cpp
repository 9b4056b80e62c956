/*
 * Connects C-style read and write callbacks to a loopback TCP socket, with test controls on both
 * sides. The static functions take the object as a void pointer and pass the call on to readInto
 * and writeFrom. Bytes can be queued ahead of the socket's, writes can be made to fail, and whole
 * writes are recorded; one mutex guards this state.
 */
#include "cloudbridge.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

CloudBridge::~CloudBridge()
{
    disconnect();
}

bool CloudBridge::connectTo(quint16 port)
{
    // disconnect takes the mutex itself, so it must run before the lock below; std::mutex can't be
    // locked twice by one thread. It also discards queued bytes.
    disconnect();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    // Small writes leave at once instead of being held back to be joined with later ones.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::lock_guard<std::mutex> locker(m_mutex);
    m_socket = fd;
    return true;
}

void CloudBridge::disconnect()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_queued.clear();
}

int32_t CloudBridge::status()
{
    return 0;
}

int32_t CloudBridge::read(void *host, char *buffer, int32_t capacity)
{
    return host ? static_cast<CloudBridge *>(host)->readInto(buffer, capacity) : 0;
}

int32_t CloudBridge::write(void *host, const char *data, int32_t length)
{
    return host ? static_cast<CloudBridge *>(host)->writeFrom(data, length) : 0;
}

void CloudBridge::queueRead(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_queued += bytes;
}

void CloudBridge::failWrites(int count)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_failWrites = count;
}

QByteArray CloudBridge::written() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_written;
}

void CloudBridge::clearWritten()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_written.clear();
}

int32_t CloudBridge::readInto(char *buffer, int32_t capacity)
{
    ++m_readCalls;
    if (!buffer || capacity <= 0)
        return 0;
    std::lock_guard<std::mutex> locker(m_mutex);
    // Queued bytes come first and need no connection. With 10 queued and a capacity of 4, three
    // calls return 4, 4 and 2.
    if (!m_queued.isEmpty()) {
        const int32_t count = qMin(capacity, int32_t(m_queued.size()));
        memcpy(buffer, m_queued.constData(), size_t(count));
        m_queued.remove(0, count);
        return count;
    }
    if (m_socket < 0)
        return 0;
    // Never waits, so the mutex is held only briefly. No data and a connection closed by the peer
    // both give 0; other errors give -1.
    const ssize_t count = ::recv(m_socket, buffer, size_t(capacity), MSG_DONTWAIT);
    if (count > 0)
        return int32_t(count);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return 0;
    return count == 0 ? 0 : -1;
}

int32_t CloudBridge::writeFrom(const char *data, int32_t length)
{
    ++m_writeCalls;
    std::lock_guard<std::mutex> locker(m_mutex);
    // Checked before the socket, so a planned failure returns 0 even when unconnected. After
    // failWrites(2) the next two calls send nothing.
    if (m_failWrites > 0) {
        --m_failWrites;
        return 0;
    }
    if (m_socket < 0 || !data || length <= 0)
        return -1;
    int32_t sent = 0;
    while (sent < length) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error instead of a signal that would end the process.
        const ssize_t count = ::send(m_socket, data + sent, size_t(length - sent), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        // If 600 of 1000 bytes went out before the error, 600 is returned; -1 means none did.
        if (count <= 0)
            return sent > 0 ? sent : -1;
        sent += int32_t(count);
    }
    m_written.append(data, length);
    return sent;
}
