#pragma once
// The caster's answer to an NTRIP version 1 login (the client's GET or the server's SOURCE), apart
// from the sockets: gathered chunk by chunk until its first line is complete and judged on that
// line alone, so the verdict, the line and the bytes after it do not depend on how the answer was
// cut into chunks.

#include <QByteArray>
#include <QString>

namespace NtripReply {

// A first line longer than this is judged on its first MaxLine bytes, without waiting for its end.
constexpr int MaxLine = 1024;
// The longest refusal text shown to the user.
constexpr int MaxRefusalText = 256;

enum class Verdict { Pending, Accepted, Refused };

struct Judgement
{
    Verdict verdict = Verdict::Pending;
    QByteArray line; // the judged line, its line end included
    QByteArray rest; // what came after it
};

// Judges what has arrived so far. atEnd: nothing more comes in time (the reply time-out), so an
// incomplete line is judged as it stands. Accepted only for a line that begins "ICY 200 OK".
Judgement judgeReply(const QByteArray &gathered, bool atEnd);

// A refusal as the user sees it: the judged line as one line of printable text, cut to MaxRefusalText.
QString refusalText(const QByteArray &line);

} // namespace NtripReply

// Gathers a caster's answer from the chunks a socket delivers until it can be judged. It holds at
// most MaxLine bytes beyond the chunk being added.
class NtripReplyReader
{
public:
    using Verdict = NtripReply::Verdict;

    // Adds the next chunk; Pending until the first line is complete (or MaxLine bytes long). Once
    // judged, further chunks are not the answer's and are ignored here.
    Verdict feed(const QByteArray &chunk);
    // The answer's time is up: judges what has arrived (Pending when nothing has).
    Verdict finish();

    Verdict verdict() const { return m_judgement.verdict; }
    // Bytes gathered and not judged yet.
    bool waiting() const { return m_judgement.verdict == Verdict::Pending && !m_gathered.isEmpty(); }
    const QByteArray &line() const { return m_judgement.line; }
    // The bytes that followed the judged line in the chunks gathered (correction data, for a client).
    QByteArray takeRest();
    void reset();

private:
    Verdict judge(bool atEnd);

    QByteArray m_gathered;
    NtripReply::Judgement m_judgement;
};
