// libFuzzer entry over what the AGNSS caster client reads: the caster's replies through the client's
// own login dialogue (CasterReading, as NtripConAgnss drives it) into the hand-over window and the
// store's filter.
//
// Input: the first byte picks how the bytes are cut into reads (and the system mask of the filter);
// the rest is what the caster sends on each connection, the connections parted by kNextConnection.
// A connection follows the one before in the same run when the client asked to reconnect (after a
// 401), else it is the first of a new run (the engineer started the next series). Whatever the cuts
// and whatever came before, each connection must get the request, verdict and kept stream its own
// bytes call for, and the client must never hold more than its bounds.

#include "agnssconfig.h"
#include "ntripreply.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

namespace {

using namespace NtripAssistance;

const QByteArray kNextConnection = "\n--next connection--\n";

// What a connection's bytes call for, judged on all of them at once.
struct Expected
{
    bool judged = false;
    Reply reply = Reply::Pending;
    QByteArray afterFirstLine;
};

Expected expectedOf(const QByteArray &connection)
{
    Expected e;
    const int lineFeed = connection.indexOf('\n');
    QByteArray line;
    if (lineFeed >= 0 && lineFeed <= ReplyHead::kMaxLine) {
        line = connection.left(lineFeed);
        if (line.endsWith('\r'))
            line.chop(1);
        e.afterFirstLine = connection.mid(lineFeed + 1);
    } else if (connection.size() > ReplyHead::kMaxLine) {
        line = connection.left(ReplyHead::kMaxLine); // a longer first line is judged on its start
        e.afterFirstLine = connection.mid(ReplyHead::kMaxLine);
    } else {
        return e; // the first line never became whole
    }
    e.judged = true;
    e.reply = ReplyHead::judge(line);
    return e;
}

// One pass over every connection, reading each in pieces of the lengths cut() gives.
template <typename Cut>
void play(const QList<QByteArray> &connections, Cut cut, unsigned mask)
{
    CasterReading reading;
    HandOverWindow window(512); // small, so inputs overflow it
    bool credentialsNext = false;
    for (int c = 0; c < connections.size(); ++c) {
        const QByteArray &bytes = connections.at(c);
        if (!credentialsNext) {
            reading.restart();
            window.clear();
        }
        const CasterReading::Request request = reading.connected();
        if ((request == CasterReading::Request::WithCredentials) != credentialsNext)
            __builtin_trap();
        const int stage = credentialsNext ? CredentialsSent : Connected;
        if (reading.stage() != stage)
            __builtin_trap();

        int verdicts = 0;
        bool reconnect = false;
        Outcome outcome = Outcome::NotLoggedIn;
        QByteArray kept;
        qint64 dropped = 0;
        for (int pos = 0; pos < bytes.size();) {
            const int length = cut();
            const CasterReading::Step step = reading.read(bytes.mid(pos, length));
            pos += length;
            if (reading.heldBytes() > ReplyHead::kMaxLine)
                __builtin_trap();
            if (step.judged) {
                ++verdicts;
                outcome = step.login.outcome;
                if (step.login.stage != reading.stage())
                    __builtin_trap();
            }
            reconnect = reconnect || step.reconnect;
            kept += step.stream;
            dropped += window.append(step.stream);
            if (window.size() > window.capacity() || window.mostHeld() > window.capacity())
                __builtin_trap();
        }

        const Expected expected = expectedOf(bytes);
        if (verdicts != (expected.judged ? 1 : 0))
            __builtin_trap();
        Outcome expectedOutcome = Outcome::NotLoggedIn;
        if (expected.judged) {
            expectedOutcome = loginStep(stage, expected.reply).outcome;
            if (outcome != expectedOutcome)
                __builtin_trap();
        }
        // Only a login keeps bytes: everything after its first line.
        const bool loggedIn = expected.judged && expectedOutcome == Outcome::LoggedIn;
        if (kept != (loggedIn ? expected.afterFirstLine : QByteArray()))
            __builtin_trap();
        if (reconnect != (expected.judged && expectedOutcome == Outcome::AskWithCredentials))
            __builtin_trap();
        if (qint64(window.size()) + dropped != kept.size())
            __builtin_trap();

        // The hand-over: the store keeps only whole ephemeris frames of what the window held.
        const QByteArray handedOver = window.take();
        if (filterRtcm(handedOver, 1, mask).size() > handedOver.size())
            __builtin_trap();
        credentialsNext = reconnect;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
    QList<QByteArray> connections;
    for (int from = 0;;) {
        const int at = bytes.indexOf(kNextConnection, from);
        connections.append(bytes.mid(from, at < 0 ? -1 : at - from));
        if (at < 0)
            break;
        from = at + kNextConnection.size();
    }
    const unsigned mask = data[0] & 31;

    // Everything of a connection in one read, then in pieces of 1 to 97 bytes.
    play(connections, [] { return int(1) << 30; }, mask);
    unsigned cut = data[0] | 1u;
    play(connections,
         [&cut] {
             cut = cut * 1103515245u + 12345u;
             return 1 + int((cut >> 16) % 97);
         },
         mask);
    return 0;
}
