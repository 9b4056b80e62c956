#pragma once
// The NTRIP assistance client's reading of a caster's bytes, apart from its socket and thread: the
// first reply line, judged whole however the bytes were cut; the login step that verdict leads to;
// the dialogue over a run's connections (CasterReading, which the client drives from its socket);
// and the hand-over window that gathers the stream between two hand-overs, holding at most a cap.

#include <QByteArray>

namespace NtripAssistance {

// Login stages of the client (NtripConAgnss::LoginStage).
enum Stage { NotLoggedIn = 0, Connected = 1, CredentialsSent = 2, LoggedIn = 3 };

enum class Reply {
    Pending,      // the first line is not whole yet
    Streaming,    // "ICY 200 OK": the stream follows
    SourceTable,  // the caster sent its source table instead of a stream
    Unauthorized, // credentials needed or refused
    Other,        // any other answer
};

// Gathers a caster's reply until its first line is whole.
class ReplyHead
{
public:
    // A caster's first line is short; a longer one is judged on its first kMaxLine bytes.
    static constexpr int kMaxLine = 1024;

    // Takes the next bytes of the reply. Once the first line is whole (ended by CR LF or LF, or
    // kMaxLine bytes without an end) returns its verdict, puts the bytes after the line into *rest
    // and starts over; returns Pending (keeping at most kMaxLine bytes) until then.
    Reply feed(const QByteArray &bytes, QByteArray *rest);
    void reset() { m_head.clear(); }
    int heldBytes() const { return m_head.size(); }

    static Reply judge(const QByteArray &firstLine);

private:
    QByteArray m_head;
};

// What a verdict on the first line means in a login stage.
enum class Outcome {
    LoggedIn,           // logged in; the rest of the reply is stream
    NoSuchMountpoint,   // source table to the request without credentials
    ConnectedNoData,    // source table to the request with credentials
    AskWithCredentials, // 401 to the request without credentials: ask again with them
    CredentialsRefused, // 401 to the request with credentials
    NotLoggedIn,        // any other answer: its bytes are not kept
};

struct LoginStep
{
    Outcome outcome;
    int stage;       // the login stage afterwards
    bool disconnect; // the client leaves the caster
};

LoginStep loginStep(int stage, Reply reply);

// The client's side of the login dialogue over the connections of one run: which request each new
// connection carries, what each read of the caster's bytes means, and which bytes are stream. Each
// connection's reply is read afresh; after a 401 to the request without credentials the caster
// closes, so the rest of that connection is dropped and the credentials go on the next one. Holds
// no socket: NtripConAgnss feeds it, and acts on its steps. Not thread-safe.
class CasterReading
{
public:
    enum class Request { WithoutCredentials, WithCredentials };

    struct Step
    {
        bool judged = false;                                     // the first line was judged in this read
        LoginStep login{Outcome::NotLoggedIn, NotLoggedIn, false}; // what it meant, when judged
        bool reconnect = false;                                  // ask again on a new connection
        QByteArray stream;                                       // bytes to keep (logged in)
    };

    // A run starts: not logged in, no connection yet, the first request without credentials.
    void restart();
    // A connection came up: its reply starts afresh. Returns the request to write on it.
    Request connected();
    // The connection's next bytes. Bytes that come while no reply is awaited (before a connection,
    // after a refusal or a request to reconnect, or of any other answer) are dropped.
    Step read(const QByteArray &bytes);

    int stage() const { return m_stage; }
    // Bytes held of a first line not yet whole (at most ReplyHead::kMaxLine).
    int heldBytes() const { return m_head.heldBytes(); }

private:
    ReplyHead m_head;
    int m_stage = NotLoggedIn;
    bool m_credentialsNext = false; // the caster asked for them: the next connection carries them
    bool m_reading = false;         // the current connection's bytes are read
};

// The stream received in one hand-over window: what fits under the cap is kept in order, the
// excess is dropped and counted. Not thread-safe.
class HandOverWindow
{
public:
    // Ephemerides of every system fit in a few tens of kilobytes, and two seconds of a caster's
    // whole stream (observations of every system too) in well under this.
    static constexpr int kCapBytes = 256 * 1024;

    explicit HandOverWindow(int capBytes = kCapBytes) : m_cap(capBytes) {}

    // Keeps what fits; returns how many bytes were dropped.
    int append(const QByteArray &bytes);
    const QByteArray &bytes() const { return m_bytes; }
    // The window's bytes; the window is empty afterwards.
    QByteArray take();
    void clear() { m_bytes.clear(); }
    int size() const { return m_bytes.size(); }
    int capacity() const { return m_cap; }
    // The most bytes held at any moment since the window was made.
    int mostHeld() const { return m_mostHeld; }

private:
    int m_cap;
    QByteArray m_bytes;
    int m_mostHeld = 0;
};

} // namespace NtripAssistance
