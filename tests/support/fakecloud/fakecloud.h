#pragma once
// A stand-in for the cloud correction service, for tests (the real service is outside this
// system). It speaks the service's side of what the cloud kit expects:
//
//   private protocol (0x7E frames, numbers low byte first):
//     greeting   0x7E 0 type 101, body = 8-byte salt            (14 bytes)
//     login      type 1 from the kit; checked against an account table (digest = SHA-256 of login,
//                device id, salt, password) or, for a receiver's serial number, against the
//                test-only receiver scheme of recsim/cloudauth.h (digest and signature over the salt)
//     auth reply type 102, body = 4-byte result code (200 accepted, 401 refused)
//     then       corrections in frames of any other type, redirects (type 104, fields scrambled
//                with the login key = SHA-256 of the login text); the kit's GGA frames (type 2,
//                scrambled the same way) are descrambled and kept
//   NTRIP: reads the request up to its blank line, keeps it, answers with canned pieces.
//
// Misbehaviour for tests: refuse the login, answer with a body of 5 bytes, say nothing at all
// (no greeting, no NTRIP answer), close right after the login, send every write in small pieces.
// One client at a time; the server runs on its own thread and is driven by thread-safe calls.
// The SHA-256 here is the test's own (Qt), not the kit's.

#include <QByteArray>
#include <QList>
#include <QMap>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace fakecloud {

enum { kGreetingType = 101, kLoginType = 1, kGgaType = 2, kAuthReplyType = 102, kRedirectType = 104 };
enum { kCorrectionType = 3 };

QByteArray frame(int type, const QByteArray &body);
QByteArray sha256(const QByteArray &bytes);
// XOR with key byte (i mod 32).
QByteArray scramble(const QByteArray &key, const QByteArray &bytes);
// Redirect body: four length bytes, then the five fields (each scrambled from its own byte 0).
QByteArray redirectBody(const QByteArray &key, const QByteArray &user, const QByteArray &password,
                        const QByteArray &mountpoint, const QByteArray &address, const QByteArray &deviceId);

struct LoginRecord
{
    bool parsed = false;
    int bodyLength = 0;
    QByteArray login;
    QByteArray deviceId;
    QByteArray salt;
    QByteArray digest;
    int coordsys = 0;
    int period = 0;
    QByteArray mountpoint; // the 32-byte field
    QByteArray signature;
    QByteArray raw;        // the whole frame
};
LoginRecord parseLogin(const QByteArray &frame);

class Server
{
public:
    enum class Protocol { Private, Ntrip };
    enum class Behaviour {
        Normal,
        Refuse,         // auth reply code 401
        ReplyLength5,   // auth reply with a 5-byte body
        Silent,         // no greeting / no NTRIP answer; the connection is held
        DropAfterLogin, // the connection is closed after an accepted login
    };

    explicit Server(Protocol protocol = Protocol::Private);
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Listens on a free loopback port; the port, or 0.
    quint16 start();
    // Listens on the given IPv4 address and port (0: a free one); the port, or 0.
    quint16 start(const QByteArray &address, quint16 port);
    void stop();
    quint16 port() const { return m_port; }

    // Set before a client connects.
    void setBehaviour(Behaviour behaviour);
    void setGreeting(const QByteArray &bytes); // replaces the whole greeting (default: frame with the salt)
    void setSalt(const QByteArray &salt);      // 8 bytes
    void addAccount(const QByteArray &login, const QByteArray &password);
    void setReceiverSecret(const QByteArray &secret); // the scheme's secret for serial-number logins
    void setPieceSize(int bytes);               // 0: whole writes
    void setNtripReply(const QList<QByteArray> &writes); // each a separate write

    // To the connected client (queued; sent by the server thread in order).
    void send(const QByteArray &bytes);
    void sendFrame(int type, const QByteArray &body) { send(frame(type, body)); }
    void closeClient();

    // What happened.
    int connections() const;
    QList<qint64> connectionTimesMs() const; // steady clock, one per accepted connection
    bool clientConnected() const;
    LoginRecord lastLogin() const;
    bool loginAccepted() const;      // the current connection's login passed the check
    QByteArray loginKey() const;     // of the last accepted login
    QByteArray request() const;      // NTRIP request
    QList<QByteArray> ggas() const;  // descrambled GGA texts
    QByteArray received() const;     // every byte from the client after the login (or request)
    qint64 bytesSent() const;        // to clients, in all
    bool sendsDone() const;          // everything queued by send() has been written
    bool waitFor(const std::function<bool()> &done, int ms) const;

private:
    void run();
    void serve(int fd);
    void servePrivate(int fd);
    void serveNtrip(int fd);
    bool writeAll(int fd, const QByteArray &bytes);
    bool readExact(int fd, QByteArray *into, int size, int ms);
    // Sends queued bytes and reads what the client sends until it closes or the server stops.
    void pump(int fd, const std::function<void(const QByteArray &)> &onBytes);
    bool checkLogin(const LoginRecord &record) const;

    const Protocol m_protocol;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_wakeFd{-1};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Behaviour m_behaviour = Behaviour::Normal;
    QByteArray m_greeting;
    QByteArray m_salt = "Ab3dE5gH";
    QMap<QByteArray, QByteArray> m_accounts;
    QByteArray m_secret;
    int m_pieceSize = 0;
    QList<QByteArray> m_ntripReply;
    std::deque<QByteArray> m_outgoing;
    bool m_closeRequested = false;
    int m_connections = 0;
    QList<qint64> m_connectionTimes;
    bool m_clientConnected = false;
    LoginRecord m_login;
    bool m_loginAccepted = false;
    QByteArray m_loginKey;
    QByteArray m_request;
    QList<QByteArray> m_ggas;
    QByteArray m_received;
    qint64 m_bytesSent = 0;
    bool m_writing = false;
};

} // namespace fakecloud
