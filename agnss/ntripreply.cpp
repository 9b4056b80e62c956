#include "ntripreply.h"

#include <QtGlobal>

namespace NtripAssistance {

Reply ReplyHead::feed(const QByteArray &bytes, QByteArray *rest)
{
    const int before = m_head.size();
    m_head.append(bytes.constData(), qMin(bytes.size(), kMaxLine + 1 - before));
    int end = m_head.indexOf('\n');
    int after = end + 1;
    if (end < 0) {
        if (m_head.size() <= kMaxLine)
            return Reply::Pending;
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
    return {Outcome::NotLoggedIn, NotLoggedIn, false};
}

int HandOverWindow::append(const QByteArray &bytes)
{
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
