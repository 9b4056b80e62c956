#pragma once
// Pieces the test servers share: a listening socket, the steady clock in milliseconds, and the
// wait for a condition that the server threads signal as they change their record.

#include <QByteArray>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace loopback {

inline int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A socket listening on host:port (port 0: a free one); -1 when it cannot be had. *boundPort is
// the port it listens on.
inline int listenOn(const QByteArray &host, uint16_t port, int backlog, uint16_t *boundPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::inet_pton(AF_INET, host.constData(), &address.sin_addr) != 1
        || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, backlog) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *boundPort = ntohs(address.sin_port);
    return fd;
}

// True once done() holds, false when ms pass first; done() is asked without the lock, the wait
// for the next change is made with it.
inline bool waitFor(std::mutex &mutex, std::condition_variable &changed, const std::function<bool()> &done, int ms)
{
    const int64_t until = steadyMs() + ms;
    while (!done()) {
        if (steadyMs() >= until)
            return false;
        std::unique_lock<std::mutex> locker(mutex);
        changed.wait_for(locker, std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace loopback
