/*
 * Finds the first line of a caster's answer and judges it. The reader collects chunks and passes
 * them to judgeReply until a verdict falls; that verdict then stands until reset(), which has to
 * come before each new login.
 */
#include "casterreply.h"

namespace NtripReply {

Judgement judgeReply(const QByteArray &gathered, bool atEnd)
{
    Judgement judgement;
    // For "ICY 200 OK\r\nAB" the line end is at 11, so the line takes 12 bytes and rest is "AB". A
    // line end at 1023 still fits; one at 1024 stays in rest.
    const int eol = gathered.indexOf('\n');
    if (eol >= 0 && eol < MaxLine)
        judgement.line = gathered.left(eol + 1);
    else if (gathered.size() >= MaxLine)
        judgement.line = gathered.left(MaxLine);
    else if (atEnd && !gathered.isEmpty())
        judgement.line = gathered;
    else
        return judgement;
    judgement.rest = gathered.mid(judgement.line.size());
    judgement.verdict = judgement.line.startsWith("ICY 200 OK") ? Verdict::Accepted : Verdict::Refused;
    return judgement;
}

QString refusalText(const QByteArray &line)
{
    const QString text = QString::fromUtf8(line).trimmed();
    QString plain;
    for (const QChar c : text) {
        if (plain.size() >= MaxRefusalText)
            break;
        if (c.isPrint())
            plain.append(c);
    }
    return plain;
}

} // namespace NtripReply

NtripReplyReader::Verdict NtripReplyReader::feed(const QByteArray &chunk)
{
    if (m_judgement.verdict != Verdict::Pending)
        return m_judgement.verdict;
    m_gathered += chunk;
    return judge(false);
}

NtripReplyReader::Verdict NtripReplyReader::finish()
{
    if (m_judgement.verdict != Verdict::Pending)
        return m_judgement.verdict;
    return judge(true);
}

NtripReplyReader::Verdict NtripReplyReader::judge(bool atEnd)
{
    m_judgement = NtripReply::judgeReply(m_gathered, atEnd);
    if (m_judgement.verdict != Verdict::Pending)
        m_gathered.clear();
    return m_judgement.verdict;
}

QByteArray NtripReplyReader::takeRest()
{
    QByteArray rest;
    // The swap empties the stored rest, so a second call returns nothing.
    rest.swap(m_judgement.rest);
    return rest;
}

void NtripReplyReader::reset()
{
    m_gathered.clear();
    m_judgement = NtripReply::Judgement();
}
