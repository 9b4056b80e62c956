/*
 * Plays the cloud service towards one client at a time on a single server thread. run accepts a
 * connection and hands it to servePrivate or serveNtrip, which go through the opening exchange and
 * then stay in pump, where queued bytes go out and client bytes come in. Test threads share the
 * state under m_mutex: setters prepare it, send and closeClient queue work and wake the thread
 * through an eventfd, and getters read the results. Changes are announced on m_changed, on which
 * waitFor sleeps.
 */
#include "fakecloud/fakecloud.h"
#include "fakecloud/loopback.h"

#include "recsim/cloudauth.h"

#include <QCryptographicHash>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fakecloud {

namespace {

// The caller makes sure that at + 1 is inside bytes. The casts to uint8_t matter where char is
// signed: 0x82 0x00 must give 130, while a sign-extended 0x82 would set all the high bits.
uint16_t le16(const QByteArray &bytes, int at)
{
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

} // namespace

// The length field has two bytes, so a body may have at most 65535. frame(101, 8 bytes) gives 7E
// 00 65 00 08 00 and the body, 14 bytes in all.
QByteArray frame(int type, const QByteArray &body)
{
    QByteArray bytes;
    bytes.append(char(0x7E));
    bytes.append(char(0));
    bytes.append(char(type & 0xFF));
    bytes.append(char(type >> 8 & 0xFF));
    bytes.append(char(body.size() & 0xFF));
    bytes.append(char(body.size() >> 8 & 0xFF));
    return bytes + body;
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// XOR undoes itself, so the same call scrambles and descrambles. The key must have at least 32
// bytes, which a SHA-256 result has exactly.
QByteArray scramble(const QByteArray &key, const QByteArray &bytes)
{
    QByteArray out = bytes;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ key[i % 32]);
    return out;
}

// Each length is a single byte, so the first four fields may have at most 255 bytes. The device id
// has no length and runs to the end of the body: with lengths 4, 6, 5 and 14 it starts at 4 + 29 =
// 33.
QByteArray redirectBody(const QByteArray &key, const QByteArray &user, const QByteArray &password,
                        const QByteArray &mountpoint, const QByteArray &address, const QByteArray &deviceId)
{
    QByteArray body;
    body.append(char(user.size()));
    body.append(char(password.size()));
    body.append(char(mountpoint.size()));
    body.append(char(address.size()));
    for (const QByteArray &field : {user, password, mountpoint, address, deviceId})
        body += scramble(key, field);
    return body;
}

LoginRecord parseLogin(const QByteArray &bytes)
{
    LoginRecord record;
    record.raw = bytes;
    if (bytes.size() < 8 || uint8_t(bytes[0]) != 0x7E || le16(bytes, 2) != kLoginType)
        return record;
    record.bodyLength = le16(bytes, 4);
    const int loginLength = uint8_t(bytes[6]);
    const int deviceLength = uint8_t(bytes[7]);
    // The fixed parts add up to 130: header 6, two length bytes, salt 8, digest 32, coordsys and
    // period 1 each, mountpoint 32, signature 48. A login of 5 and a device id of 10 bytes make a
    // frame of 145, with the salt at 23 and the signature at 97. On a mismatch parsed stays false,
    // but raw still shows the test what came.
    if (bytes.size() != 130 + loginLength + deviceLength)
        return record;
    int at = 8;
    record.login = bytes.mid(at, loginLength);
    at += loginLength;
    record.deviceId = bytes.mid(at, deviceLength);
    at += deviceLength;
    record.salt = bytes.mid(at, 8);
    at += 8;
    record.digest = bytes.mid(at, 32);
    at += 32;
    record.coordsys = uint8_t(bytes[at++]);
    record.period = uint8_t(bytes[at++]);
    record.mountpoint = bytes.mid(at, 32);
    at += 32;
    record.signature = bytes.mid(at, 48);
    record.parsed = true;
    return record;
}

Server::Server(Protocol protocol) : m_protocol(protocol) {}

Server::~Server()
{
    stop();
}

quint16 Server::start()
{
    return start("127.0.0.1", 0);
}

// The eventfd exists before the thread starts, because run polls it from its first pass. On
// failure no thread is started and 0 is returned.
quint16 Server::start(const QByteArray &host, quint16 port)
{
    uint16_t bound = 0;
    m_listenFd = loopback::listenOn(host, port, 4, &bound);
    if (m_listenFd < 0)
        return 0;
    m_port = bound;
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    return m_port;
}

// The thread polls both descriptors, so they are closed only after the join; closed earlier, their
// numbers could be reused while still being polled. The write cuts short a running poll. A second
// call finds nothing left to join or close.
void Server::stop()
{
    m_stop = true;
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    m_wakeFd = -1;
}

void Server::setBehaviour(Behaviour behaviour)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_behaviour = behaviour;
}

// checkLogin takes the expected salt from bytes 6 to 13 of this greeting, so no login can pass
// with one shorter than 14 bytes. A change between greeting and login would alter the salt that is
// expected.
void Server::setGreeting(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_greeting = bytes;
}

void Server::setSalt(const QByteArray &salt)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_salt = salt;
}

void Server::addAccount(const QByteArray &login, const QByteArray &password)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_accounts.insert(login, password);
}

void Server::setReceiverSecret(const QByteArray &secret)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_secret = secret;
}

void Server::setPieceSize(int bytes)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_pieceSize = bytes;
}

void Server::setNtripReply(const QList<QByteArray> &writes)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_ntripReply = writes;
}

// The bytes are queued before the wake-up. The other way round the thread could clear the wake-up,
// find the queue empty and sleep until its poll times out.
void Server::send(const QByteArray &bytes)
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_outgoing.push_back(bytes);
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

// Bytes queued before this call still go out, since pump takes the queue and the request in one
// locked step and writes before it closes.
void Server::closeClient()
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_closeRequested = true;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

QList<qint64> Server::connectionTimesMs() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_connectionTimes;
}

int Server::connections() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_connections;
}

bool Server::clientConnected() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_clientConnected;
}

LoginRecord Server::lastLogin() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_login;
}

bool Server::loginAccepted() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_loginAccepted;
}

QByteArray Server::loginKey() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_loginKey;
}

QByteArray Server::request() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_request;
}

QList<QByteArray> Server::ggas() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_ggas;
}

QByteArray Server::received() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_received;
}

qint64 Server::bytesSent() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_bytesSent;
}

// pump empties the queue before it writes, so an empty queue alone proves nothing; m_writing
// covers the time in between. A failed write also clears m_writing, and the rest of that batch is
// dropped.
bool Server::sendsDone() const
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_outgoing.empty() && !m_writing;
}

bool Server::waitFor(const std::function<bool()> &done, int ms) const
{
    return loopback::waitFor(m_mutex, m_changed, done, ms);
}

// The client is served on this same thread, so a further client is accepted only after the current
// one has gone. The timeout of 100 ms bounds how long m_stop can go unnoticed.
void Server::run()
{
    while (!m_stop) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, 100) <= 0)
            continue;
        // The count must be read: an eventfd stays readable until then, and each following poll
        // would return at once.
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0; // work queued while no client is there waits for the next one
            [[maybe_unused]] const ssize_t got = ::read(m_wakeFd, &count, sizeof count);
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Without this the kernel may hold back small writes and merge them, which would undo the
        // separate pieces of writeAll.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        {
            // A close request left from an earlier connection must not hit this client. GGA texts
            // and received bytes are not reset here and add up over connections.
            std::lock_guard<std::mutex> locker(m_mutex);
            ++m_connections;
            m_connectionTimes << loopback::steadyMs();
            m_clientConnected = true;
            m_loginAccepted = false; // until this connection's login passes
            m_closeRequested = false;
        }
        m_changed.notify_all();
        serve(fd);
        ::close(fd);
        {
            std::lock_guard<std::mutex> locker(m_mutex);
            m_clientConnected = false;
        }
        m_changed.notify_all();
    }
}

void Server::serve(int fd)
{
    if (m_protocol == Protocol::Private)
        servePrivate(fd);
    else
        serveNtrip(fd);
}

// With a piece size of 4, ten bytes go out as 4, 4 and 2 with a pause after the first two.
// m_bytesSent grows only once a piece has been passed on whole.
bool Server::writeAll(int fd, const QByteArray &bytes)
{
    int pieceSize = 0;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        pieceSize = m_pieceSize;
    }
    int sent = 0;
    while (sent < bytes.size()) {
        const int piece = pieceSize > 0 ? qMin(pieceSize, int(bytes.size()) - sent) : int(bytes.size()) - sent;
        int done = 0;
        while (done < piece) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
            // SIGPIPE would by default end the whole test process.
            const ssize_t count = ::send(fd, bytes.constData() + sent + done, size_t(piece - done), MSG_NOSIGNAL);
            if (count <= 0) {
                if (count < 0 && errno == EINTR)
                    continue;
                return false;
            }
            done += int(count);
        }
        sent += piece;
        {
            std::lock_guard<std::mutex> locker(m_mutex);
            m_bytesSent += piece;
        }
        m_changed.notify_all();
        // Separate pieces leave as separate segments (shapes the stream; nothing waits on it).
        if (pieceSize > 0 && sent < bytes.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return true;
}

// size is the total that into shall hold, not the number of bytes to add. Reading stops exactly
// there, so whatever follows stays in the socket for pump. Waiting in slices of 50 ms lets a stop
// be noticed before the deadline.
bool Server::readExact(int fd, QByteArray *into, int size, int ms)
{
    const int64_t until = loopback::steadyMs() + ms;
    while (into->size() < size) {
        if (m_stop || loopback::steadyMs() >= until)
            return false;
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t count = ::recv(fd, buffer, size_t(qMin<int>(int(sizeof buffer), size - into->size())), 0);
        if (count <= 0)
            return false;
        into->append(buffer, int(count));
    }
    return true;
}

// Returns when the client closes, a write fails, a close is requested or the server stops; run
// then closes the descriptor.
void Server::pump(int fd, const std::function<void(const QByteArray &)> &onBytes)
{
    while (!m_stop) {
        std::deque<QByteArray> outgoing;
        bool close = false;
        {
            std::lock_guard<std::mutex> locker(m_mutex);
            // Swapping the queue out lets send go on while the bytes are written without the lock.
            // m_writing is set in the same locked step, so sendsDone never sees a gap.
            outgoing.swap(m_outgoing);
            m_writing = !outgoing.empty();
            close = m_closeRequested;
            m_closeRequested = false;
        }
        for (const QByteArray &bytes : outgoing) {
            if (!writeAll(fd, bytes)) {
                std::lock_guard<std::mutex> locker(m_mutex);
                m_writing = false;
                return;
            }
        }
        if (!outgoing.empty()) {
            {
                std::lock_guard<std::mutex> locker(m_mutex);
                m_writing = false;
            }
            m_changed.notify_all();
        }
        if (close)
            return;
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, 50) <= 0)
            continue;
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(m_wakeFd, &count, sizeof count);
        }
        // Looks at any event, not just POLLIN, so that a hang-up or an error also reaches recv and
        // ends the loop.
        if (fds[0].revents) {
            char buffer[4096];
            const ssize_t count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))
                return;
            if (count > 0) {
                const QByteArray bytes(buffer, int(count));
                {
                    std::lock_guard<std::mutex> locker(m_mutex);
                    m_received += bytes;
                }
                // Called without the lock, because the callback of servePrivate takes m_mutex
                // itself and the mutex is not recursive.
                onBytes(bytes);
                m_changed.notify_all();
            }
        }
    }
}

// The caller holds m_mutex; locking here again would deadlock. A login in the account table is
// judged by its password alone, and the receiver scheme is tried just for unknown logins once a
// secret is set.
bool Server::checkLogin(const LoginRecord &record) const
{
    if (!record.parsed)
        return false;
    const QByteArray salt = m_greeting.isEmpty() ? m_salt.left(8) : m_greeting.mid(6, 8);
    if (record.salt != salt)
        return false;
    if (m_accounts.contains(record.login)) {
        const QByteArray expected =
            sha256(record.login + record.deviceId + record.salt + m_accounts.value(record.login));
        return record.digest == expected;
    }
    if (m_secret.isEmpty())
        return false;
    const QByteArray key = cloudauth::receiverKey(record.login, m_secret);
    return record.digest == cloudauth::digest(key, record.salt)
        && record.signature == cloudauth::signature(key, record.salt);
}

// Behaviour and greeting are copied once, so changing them later affects the next connection. Each
// return here makes run close the connection.
void Server::servePrivate(int fd)
{
    Behaviour behaviour;
    QByteArray greeting;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        behaviour = m_behaviour;
        greeting = m_greeting.isEmpty() ? frame(kGreetingType, m_salt.left(8)) : m_greeting;
    }
    if (behaviour == Behaviour::Silent) {
        pump(fd, [](const QByteArray &) {});
        return;
    }
    if (!writeAll(fd, greeting))
        return;
    QByteArray login;
    // The first read gets the header, the second the body length it announces: 139 for the
    // 145-byte login above. Marker and type are left to parseLogin, so a wrong frame of complete
    // length is answered with 401.
    if (!readExact(fd, &login, 6, 10000) || !readExact(fd, &login, 6 + le16(login, 4), 10000))
        return;
    const LoginRecord record = parseLogin(login);
    bool accepted = false;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        accepted = checkLogin(record);
        m_login = record;
        m_loginAccepted = accepted;
        if (accepted)
            m_loginKey = sha256(record.login);
    }
    m_changed.notify_all();
    // m_loginAccepted tells only whether the check passed; under Refuse it can be true although
    // 401 is sent. The code goes low byte first: 200 is C8 00 00 00, 401 is 91 01 00 00.
    const int code = accepted && behaviour != Behaviour::Refuse ? 200 : 401;
    QByteArray body(4, 0);
    body[0] = char(code & 0xFF);
    body[1] = char(code >> 8 & 0xFF);
    if (behaviour == Behaviour::ReplyLength5)
        body.append(char(0));
    if (!writeAll(fd, frame(kAuthReplyType, body)) || code != 200 || behaviour == Behaviour::ReplyLength5)
        return;
    if (behaviour == Behaviour::DropAfterLogin)
        return;
    const QByteArray key = sha256(record.login);
    QByteArray pending;
    pump(fd, [&](const QByteArray &bytes) {
        // One read may bring part of a frame or several, so the remainder is kept for the next
        // call. A GGA frame with a body of 70 bytes waits until 76 are there.
        pending += bytes;
        while (pending.size() >= 6) {
            // Out of step, bytes are dropped one at a time until the next marker.
            if (uint8_t(pending[0]) != 0x7E) {
                pending.remove(0, 1);
                continue;
            }
            const int length = le16(pending, 4);
            if (pending.size() < 6 + length)
                break;
            if (le16(pending, 2) == kGgaType) {
                std::lock_guard<std::mutex> locker(m_mutex);
                m_ggas << scramble(key, pending.mid(6, length));
            }
            pending.remove(0, 6 + length);
        }
    });
}

// Bytes that arrive in the same read as the blank line stay in the request and do not show up in
// received().
void Server::serveNtrip(int fd)
{
    QByteArray request;
    const int64_t until = loopback::steadyMs() + 10000;
    while (!request.contains("\r\n\r\n")) {
        if (m_stop || loopback::steadyMs() >= until)
            return;
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 50) <= 0)
            continue;
        char buffer[1024];
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0)
            return;
        request.append(buffer, int(count));
    }
    Behaviour behaviour;
    QList<QByteArray> reply;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_request = request;
        behaviour = m_behaviour;
        reply = m_ntripReply;
    }
    m_changed.notify_all();
    if (behaviour != Behaviour::Silent) {
        for (int i = 0; i < reply.size(); ++i) {
            if (!writeAll(fd, reply.at(i)))
                return;
            // Each write its own segment (shapes the stream; nothing waits on it).
            if (i + 1 < reply.size())
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }
    // Keeps the connection open after the reply, or without one when Silent, and sends what the
    // test queues.
    pump(fd, [](const QByteArray &) {});
}

} // namespace fakecloud
