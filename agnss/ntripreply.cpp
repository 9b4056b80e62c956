/*
 * Turns the raw bytes of a caster's connections into login decisions and stream bytes.
 * CasterReading::read() passes them to ReplyHead::feed() until a first line can be judged, maps
 * that verdict through loginStep(), and afterwards hands bytes on as stream or drops them.
 * connected() has to run for each new connection before read(), because it sets the stage on which
 * both depend. HandOverWindow shares no state with this dialogue.
 */
#include "ntripreply.h"

#include <QtGlobal>

namespace NtripAssistance {

Reply ReplyHead::feed(const QByteArray &bytes, QByteArray *rest)
{
    const int before = m_head.size();
    // A pending head holds at most kMaxLine bytes, so there is room for at least one more: with
    // 1000 held, up to 25 are taken. The extra byte lets a line of exactly 1024 bytes still find
    // its LF.
    m_head.append(bytes.constData(), qMin(bytes.size(), kMaxLine + 1 - before));
    int end = m_head.indexOf('\n');
    int after = end + 1;
    if (end < 0) {
        if (m_head.size() <= kMaxLine)
            return Reply::Pending;
        // 1025 bytes without an LF: the first 1024 are judged and the last one becomes the start
        // of *rest.
        end = after = kMaxLine;
    } else if (end > 0 && m_head.at(end - 1) == '\r') {
        --end;
    }
    const QByteArray firstLine = m_head.left(end);
    // The rest of the reply: what the head held after the line, then the bytes it did not take.
    *rest = m_head.mid(after) + bytes.mid(m_head.size() - before);
    m_head.clear();
    return judge(firstLine);
}

Reply ReplyHead::judge(const QByteArray &firstLine)
{
    if (firstLine.contains("ICY 200 OK"))
        return Reply::Streaming;
    if (firstLine.contains("SOURCETABLE 200 OK"))
        return Reply::SourceTable;
    if (firstLine.contains("401 Unauthorized") || firstLine.contains(" 401 "))
        return Reply::Unauthorized;
    return Reply::Other;
}

LoginStep loginStep(int stage, Reply reply)
{
    switch (reply) {
    case Reply::Streaming:
        return {Outcome::LoggedIn, LoggedIn, false};
    case Reply::SourceTable:
        if (stage == Connected)
            return {Outcome::NoSuchMountpoint, NotLoggedIn, true};
        return {Outcome::ConnectedNoData, NotLoggedIn, true};
    case Reply::Unauthorized:
        if (stage == Connected)
            return {Outcome::AskWithCredentials, CredentialsSent, false};
        return {Outcome::CredentialsRefused, NotLoggedIn, true};
    case Reply::Pending:
    case Reply::Other:
        break;
    }
    // The connection is not given up here; the stage NotLoggedIn makes read() drop whatever
    // follows.
    return {Outcome::NotLoggedIn, NotLoggedIn, false};
}

void CasterReading::restart()
{
    m_stage = NotLoggedIn;
    m_credentialsNext = false;
    m_reading = false;
}

CasterReading::Request CasterReading::connected()
{
    m_head.reset();
    m_reading = true;
    // The flag is not cleared here, so later connections of the run carry credentials too, until
    // restart().
    if (m_credentialsNext) {
        m_stage = CredentialsSent;
        return Request::WithCredentials;
    }
    m_stage = Connected;
    return Request::WithoutCredentials;
}

CasterReading::Step CasterReading::read(const QByteArray &bytes)
{
    Step step;
    if (!m_reading)
        return step;
    if (m_stage == LoggedIn) {
        step.stream = bytes;
        return step;
    }
    if (m_stage != Connected && m_stage != CredentialsSent)
        return step; // refused or any other answer: nothing to keep
    QByteArray rest;
    const Reply reply = m_head.feed(bytes, &rest);
    if (reply == Reply::Pending)
        return step;
    step.judged = true;
    step.login = loginStep(m_stage, reply);
    // Stored before the branches, since the last one tests the new stage.
    m_stage = step.login.stage;
    if (step.login.outcome == Outcome::AskWithCredentials) {
        // The caster closes after its 401: what followed it on this connection is not the stream.
        m_credentialsNext = true;
        step.reconnect = true;
        m_reading = false;
    } else if (step.login.disconnect) {
        m_reading = false;
    } else if (m_stage == LoggedIn) {
        step.stream = rest;
    }
    return step;
}

int HandOverWindow::append(const QByteArray &bytes)
{
    // With a cap of 10 and 8 bytes held, 5 new bytes leave room for 2, and 3 is returned as
    // dropped.
    const int room = qMax(0, m_cap - m_bytes.size());
    const int kept = qMin(room, bytes.size());
    if (kept > 0)
        m_bytes.append(bytes.constData(), kept);
    m_mostHeld = qMax(m_mostHeld, m_bytes.size());
    return bytes.size() - kept;
}

QByteArray HandOverWindow::take()
{
    QByteArray bytes;
    bytes.swap(m_bytes);
    return bytes;
}

} // namespace NtripAssistance
