// libFuzzer target over the judgement of a caster's answer to an NTRIP login, as the client and
// the server read it from their sockets. The first input byte chooses a cutting of the rest, the
// caster's bytes. Whatever the cutting, the verdict, the judged line and the bytes after it (what
// the client passes on as corrections) are those of the whole answer judged at once.

#include "casterreply.h"

#include <QVector>

#include <cstdint>
#include <cstdlib>

namespace {

struct Outcome
{
    NtripReplyReader::Verdict verdict = NtripReplyReader::Verdict::Pending;
    QByteArray line;
    QByteArray after;
    bool operator==(const Outcome &o) const { return verdict == o.verdict && line == o.line && after == o.after; }
};

// Feeds the chunks as a socket delivers them; what comes after the verdict goes on unjudged. At the
// end the answer's time is up.
Outcome readInChunks(const QByteArray &stream, const QVector<int> &sizes)
{
    NtripReplyReader reader;
    Outcome out;
    int pos = 0;
    for (int size : sizes) {
        const QByteArray chunk = stream.mid(pos, size);
        pos += size;
        if (out.verdict != NtripReplyReader::Verdict::Pending) {
            out.after += chunk;
            continue;
        }
        out.verdict = reader.feed(chunk);
        if (out.verdict != NtripReplyReader::Verdict::Pending)
            out.after += reader.takeRest();
    }
    if (out.verdict == NtripReplyReader::Verdict::Pending) {
        out.verdict = reader.finish();
        out.after += reader.takeRest();
    }
    out.line = reader.line();
    return out;
}

QVector<int> cutting(int total, uint32_t seed, int largest)
{
    QVector<int> sizes;
    for (int pos = 0; pos < total;) {
        seed = seed * 1103515245u + 12345u;
        const int n = qMin(total - pos, 1 + int((seed >> 16) % uint32_t(largest)));
        sizes.append(n);
        pos += n;
    }
    return sizes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int total = stream.size();

    const Outcome whole = readInChunks(stream, {total});
    const Outcome bytes = readInChunks(stream, cutting(total, 0, 1));
    const Outcome cut = readInChunks(stream, cutting(total, data[0], 1 + data[0] % 70));
    const Outcome large = readInChunks(stream, cutting(total, data[0] * 7u, NtripReply::MaxLine + 8));
    if (!(bytes == whole) || !(cut == whole) || !(large == whole))
        abort();

    const NtripReply::Judgement judged = NtripReply::judgeReply(stream, true);
    if (judged.line != whole.line || judged.rest != whole.after)
        abort();
    if (total == 0) {
        if (whole.verdict != NtripReplyReader::Verdict::Pending)
            abort();
        return 0;
    }
    // Nothing is lost or made up: the line and what follows it are the answer.
    if (whole.line + whole.after != stream || whole.line.size() > NtripReply::MaxLine)
        abort();
    if ((whole.verdict == NtripReplyReader::Verdict::Accepted) != whole.line.startsWith("ICY 200 OK"))
        abort();
    const QString text = NtripReply::refusalText(whole.line);
    if (text.size() > NtripReply::MaxRefusalText)
        abort();
    for (const QChar c : text) {
        if (!c.isPrint())
            abort();
    }
    return 0;
}
