#include "cfgbasewidget1.h"

#include "cfgreply.h"

#include <QDateTime>
#include <QTextBrowser>

namespace {
CfgBaseWidget1::Clock &clockSource()
{
    static CfgBaseWidget1::Clock clock;
    return clock;
}
} // namespace

void CfgBaseWidget1::setClock(Clock clock)
{
    clockSource() = std::move(clock);
}

quint32 CfgBaseWidget1::currentSeconds()
{
    const Clock &clock = clockSource();
    if (clock)
        return clock();
    return static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
}

CfgBaseWidget1::CfgBaseWidget1(QWidget *parent, QTextBrowser *textbrower)
    : QWidget(parent), editor(textbrower)
{
    setObjectName(QStringLiteral("CfgBaseWidget1"));
}

CfgBaseWidget1::~CfgBaseWidget1() = default;

void CfgBaseWidget1::setVariant(int value)
{
    variant = value;
}

void CfgBaseWidget1::prepareCmd() {}

bool CfgBaseWidget1::parseReply(QString line)
{
    Q_UNUSED(line)
    return false;
}

void CfgBaseWidget1::resetRequest()
{
    replyBuffer.clear();
    pollPending = false;
    cfgPending = false;
    requestStamp = 0;
    m_requestLines.clear();
}

bool CfgBaseWidget1::checkTimeout()
{
    if (!pollPending && !cfgPending)
        return false;
    const quint32 now = currentSeconds();
    if (requestStamp == 0) {
        requestStamp = now;
        return true;
    }
    if (quint32(now - requestStamp) < kTimeoutSeconds)
        return true;
    // Reported once: afterwards the panel is idle, so a late reply is dropped and the next
    // request starts clean.
    replyBuffer.clear();
    const bool isPoll = pollPending;
    emit pollAndCfgState(isPoll, CfgReplyTimeout, QString());
    resetRequest();
    return false;
}

void CfgBaseWidget1::finishRequest(bool isPoll, bool ok, const QString &text)
{
    emit pollAndCfgState(isPoll, ok ? CfgReplySuccess : CfgReplyFailure, text);
    resetRequest();
}

void CfgBaseWidget1::setRequestText(const QString &sentText)
{
    m_requestLines = CfgReply::commandLines(sentText);
}

bool CfgBaseWidget1::acceptBytes(const QByteArray &data)
{
    if (!pollPending && !cfgPending)
        return false;
    if (!checkTimeout())
        return false;
    replyBuffer.append(data);
    return true;
}

void CfgBaseWidget1::setEditorText(const QString &text)
{
    if (editor)
        editor->setPlainText(text);
}

void CfgBaseWidget1::checkPollReply(const QString &key, const QString &fallbackKey)
{
    const int pos = CfgReply::findKey(replyBuffer, key.toUtf8(), fallbackKey.toUtf8());
    if (pos < 0)
        return;
    replyBuffer.remove(0, pos);
    if (!replyBuffer.contains("\r\n"))
        return;
    const QString text = QString::fromUtf8(replyBuffer);
    const QStringList lines = CfgReply::splitLines(replyBuffer);
    if (parseReply(lines.first()))
        finishRequest(true, true, text);
    else
        finishRequest(true, false, QString());
}

void CfgBaseWidget1::checkCfgReply(const QString &successKey)
{
    if (replyBuffer.contains(successKey.toUtf8()))
        finishRequest(false, true, QString());
    else if (replyBuffer.contains("$FAIL"))
        finishRequest(false, false, QString());
}

bool CfgBaseWidget1::isStaleEcho(const QString &line) const
{
    if (m_requestLines.isEmpty())
        return false;
    const CfgReply::Ack ack = CfgReply::parseAck(line);
    if (!ack.valid)
        return false;
    for (const QString &sent : m_requestLines) {
        if (CfgReply::sameCommand(ack.command, sent))
            return false;
    }
    return true;
}

void CfgBaseWidget1::checkEchoReply(const QString &echoKey)
{
    const QByteArray key = echoKey.toUtf8();
    for (;;) {
        const int pos = replyBuffer.indexOf(key);
        if (pos < 0)
            return;
        replyBuffer.remove(0, pos);
        const int end = replyBuffer.indexOf("\r\n");
        if (end < 0)
            return;
        const QString line = QString::fromUtf8(replyBuffer.left(end));
        if (isStaleEcho(line)) {
            // The echo of an earlier command that arrived late: not the answer to this one.
            replyBuffer.remove(0, end + 2);
            continue;
        }
        finishRequest(false, CfgReply::isAccepted(CfgReply::parseAck(line)), QString());
        return;
    }
}

void CfgBaseWidget1::checkEchoLines(const QString &echoKey)
{
    const QByteArray key = echoKey.toUtf8();
    const int pos = replyBuffer.indexOf(key);
    if (pos < 0)
        return;
    replyBuffer.remove(0, pos);
    // A set is never confirmed without at least one echo.
    const int needed = qMax(1, lineMarkers.size());
    QStringList lines = CfgReply::splitLines(replyBuffer);
    lines.removeLast();   // the part after the last CR LF is not complete yet
    QStringList echoes;
    for (const QString &line : qAsConst(lines)) {
        if (line.contains(echoKey) && !isStaleEcho(line))
            echoes.append(line);
    }
    if (echoes.size() < needed)
        return;
    bool ok = true;
    for (int i = 0; i < needed; ++i)
        ok = ok && CfgReply::isAccepted(CfgReply::parseAck(echoes.at(i)));
    finishRequest(false, ok, QString());
}
