// libFuzzer entry over what the AGNSS caster client reads: the caster's replies through the login
// dialogue (first line, login step) into the hand-over window and the store's filter. The first byte
// picks how the rest is cut into reads; whatever the cuts, the client must reach the same verdicts
// and keep the same bytes as when everything arrives in one read, and never hold more than its
// bounds.

#include "agnssconfig.h"
#include "ntripreply.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

namespace {

using namespace NtripAssistance;

// The client's reading, as NtripConAgnss::readClient does it; a small window, so inputs overflow it.
struct Client
{
    ReplyHead head;
    HandOverWindow window{512};
    int stage = Connected;
    QList<int> outcomes;
    qint64 dropped = 0;

    void read(QByteArray bytes)
    {
        while (!bytes.isEmpty()) {
            if (stage == LoggedIn) {
                dropped += window.append(bytes);
                return;
            }
            if (stage == NotLoggedIn)
                return; // refused: the rest is not read
            QByteArray rest;
            const Reply reply = head.feed(bytes, &rest);
            if (head.heldBytes() > ReplyHead::kMaxLine)
                __builtin_trap();
            if (reply == Reply::Pending) {
                if (!rest.isEmpty())
                    __builtin_trap();
                return;
            }
            const LoginStep step = loginStep(stage, reply);
            outcomes.append(int(step.outcome));
            stage = step.stage;
            // After a 401 the next bytes stand for the caster's reply on the new connection.
            bytes = rest;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));

    Client whole;
    whole.read(bytes);

    Client pieces;
    unsigned cut = data[0] | 1u;
    for (int pos = 0; pos < bytes.size();) {
        cut = cut * 1103515245u + 12345u;
        const int length = 1 + int((cut >> 16) % 97);
        pieces.read(bytes.mid(pos, length));
        pos += length;
    }

    if (pieces.outcomes != whole.outcomes || pieces.stage != whole.stage
        || pieces.window.bytes() != whole.window.bytes() || pieces.dropped != whole.dropped)
        __builtin_trap();
    if (whole.window.size() > whole.window.capacity())
        __builtin_trap();
    if (whole.window.size() + whole.dropped > bytes.size())
        __builtin_trap();

    // The hand-over: the store keeps only whole ephemeris frames of what the window held.
    const QByteArray window = whole.window.take();
    const QByteArray kept = filterRtcm(window, 1, data[0] & 31);
    if (kept.size() > window.size())
        __builtin_trap();
    return 0;
}
