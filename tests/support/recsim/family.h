#pragma once
// Reply families of the simulated receiver. A family is a table: command rules (a matcher on one
// received command line -> a reply generator) and, for binary protocols such as a boot loader's
// XMODEM, raw byte handlers active in a named mode. Each family lives in its own file under
// recsim/families/ and is listed once in recsim/families/families.cpp.
//
// Handlers run in the simulator's thread and talk to the simulated receiver through Context.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace recsim {

class Context;

// One piece of output of a reply. Pieces of one reply, and replies of successive commands, leave
// one after the other: a piece leaves delayMs after the previous scheduled piece (or after now).
struct Reply
{
    QByteArray bytes;
    int delayMs = 0;    // wait before this piece
    int chunkSize = 0;  // > 0: split the bytes into chunks of this size...
    int chunkGapMs = 0; // ...with this pause between them
    std::function<void(Context &)> then; // runs after the last byte of this piece has left

    Reply() = default;
    Reply(QByteArray b, int delay = 0) : bytes(std::move(b)), delayMs(delay) {}
};
using Replies = QList<Reply>;

// How to stream a file or a byte block.
struct StreamOptions
{
    double linesPerSecond = 0; // > 0: whole lines (ending at LF) at this rate
    int bytesPerSecond = 0;    // > 0 (and no line rate): bytes at this rate
    bool loop = false;         // start again at the end
    bool fixChecksums = false; // set the checksum of every "$" and "#" line first
    // neither rate: everything at once
};

// The simulated receiver as seen by a family's handlers (simulator thread only).
class Context
{
public:
    virtual ~Context() = default;

    virtual QString product() const = 0;
    // Free-form option of the simulator (set by tests or by "recsim --set key=value").
    virtual QString option(const QString &key, const QString &fallback = QString()) const = 0;

    // The receiver's own serial rate (it answers only when the link runs at it).
    virtual int rate() const = 0;
    virtual void setRate(int rate) = 0;

    // "" is the command-line mode; a family's raw handlers serve the mode they name.
    virtual QString mode() const = 0;
    virtual void setMode(const QString &mode) = 0;

    // State kept by the families (configuration values, boot-loader progress, ...).
    virtual QVariant value(const QString &key, const QVariant &fallback = QVariant()) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;

    // Output as the receiver: after the replies already scheduled (schedule) or at once (send).
    virtual void schedule(const Replies &replies) = 0;
    virtual void send(const QByteArray &bytes) = 0;
    // Calls fn once after ms milliseconds (in the simulator thread).
    virtual void after(int ms, std::function<void(Context &)> fn) = 0;

    virtual void startStream(const QByteArray &data, const StreamOptions &options) = 0;
    virtual void stopStream() = 0;

    // Every byte received so far.
    virtual QByteArray received() const = 0;

    // A receiver detecting the link rate (a boot loader): while rates are set, bytes arriving at one
    // of them switch the receiver to that rate first. An empty list ends the detection.
    virtual void setAutoBaud(const QList<int> &rates) = 0;
    // Drops the received bytes not yet handled (a restarting receiver forgets its input).
    virtual void discardInput() = 0;
};

// A received command line, without its line end.
using Matcher = std::function<bool(const QByteArray &line)>;
using Handler = std::function<Replies(const QByteArray &line, Context &ctx)>;

struct Rule
{
    QString name;    // for traces
    Matcher match;
    Handler reply;
    QString mode;    // the mode it serves ("" = command mode)
};

// Binary handler for a mode: gets the unconsumed bytes and returns how many it consumed
// (0: it needs more). It replies through ctx.send / ctx.schedule and leaves the mode by setMode("").
struct RawHandler
{
    QString mode;
    std::function<int(const QByteArray &pending, Context &ctx)> handle;
};

// Something that happens to the receiver from outside its link (a board reset by hand, a mode
// entered for a test), started by Simulator::trigger or "recsim --trigger NAME".
struct EventHandler
{
    QString name;
    std::function<void(Context &ctx)> handle;
};

struct Family
{
    QString name;
    QList<Rule> rules;
    QList<RawHandler> raw;
    QList<EventHandler> events;
};

// --- matchers (case-insensitive, as the receivers read commands) ---
// The first word of the line (up to a blank or a comma) equals `word`.
Matcher commandIs(const QByteArray &word);
// The whole line equals `line` (surrounding blanks ignored).
Matcher lineIs(const QByteArray &line);
// The line begins with `prefix`.
Matcher startsWith(const QByteArray &prefix);
// The line matches the regular expression (case-insensitive).
Matcher matchesRegex(const QString &pattern);

// --- reply helpers ---
Handler fixedReply(const QByteArray &bytes, int delayMs = 0);
Handler noReply();

// The first word of a command line, upper-cased.
QByteArray commandWord(const QByteArray &line);

// --- registry (thread-safe) ---
// Adds or replaces a family. The built-in families are registered on first use.
void registerFamily(const Family &family);
// A copy of the named family; false when it is unknown.
bool findFamily(const QString &name, Family *family);
QStringList familyNames();

} // namespace recsim
