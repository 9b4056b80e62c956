/*
 * Runs one request at a time for a configuration panel, either a poll that reads settings or a set
 * that writes them. Incoming bytes pass acceptBytes into replyBuffer, and one of the check methods
 * then looks there for a complete answer. A poll answer is parsed, applied to the controls and
 * composed into command text through finishRead; a set answer is only judged accepted or refused.
 * Each outcome, a timeout included, is reported through pollAndCfgState and followed by
 * resetRequest, which leaves the panel idle. In the other direction, writeLines turns control
 * values into command text and holds back lines with refused values.
 */
#include "cfgbasewidget1.h"

#include "cfgreply.h"
#include "cfgvaluerule.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QVector>

namespace {
// Local static, so it is built on first use whatever the order of static initialisation, and one
// replaced clock serves all panels.
CfgBaseWidget1::Clock &clockSource()
{
    static CfgBaseWidget1::Clock clock;
    return clock;
}

CfgBaseWidget1::MonotonicClock &monotonicSource()
{
    static CfgBaseWidget1::MonotonicClock clock;
    return clock;
}

const QString kListingPrefix = QStringLiteral("$CONFIG,");

// Sets a value read from a reply into the controls without composing.
class ReadGuard
{
public:
    // Sets the flag for the enclosing scope, early returns included. Guards must not be nested:
    // the end of the inner one would clear the flag while the outer scope is still reading.
    explicit ReadGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~ReadGuard() { m_flag = false; }
    ReadGuard(const ReadGuard &) = delete;
    ReadGuard &operator=(const ReadGuard &) = delete;

private:
    bool &m_flag;
};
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

void CfgBaseWidget1::setMonotonicClock(MonotonicClock clock)
{
    monotonicSource() = std::move(clock);
}

// Without a replaced clock the count starts at the first call, which returns about 0, so only the
// difference between two results means anything.
qint64 CfgBaseWidget1::monotonicMs()
{
    const MonotonicClock &clock = monotonicSource();
    if (clock)
        return clock();
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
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

// The default refuses the line, so a poll whose parsing ends up here is reported as failed.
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
    // Called last, when the shared request state is already cleared.
    requestReset();
}

// Returns true while a request is still waiting for its answer, false when none is pending or the
// pending one has just expired.
bool CfgBaseWidget1::checkTimeout()
{
    if (!pollPending && !cfgPending)
        return false;
    const quint32 now = currentSeconds();
    // Zero means the time has not been taken yet: the wait is counted from the first check after
    // the request was armed, not from the arming itself.
    if (requestStamp == 0) {
        requestStamp = now;
        return true;
    }
    // Unsigned subtraction stays right when the seconds counter wraps: a stamp of 4294967290 and a
    // now of 5 give 11 seconds.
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

// The signal goes out before the reset, so a directly connected slot still finds the request
// pending, and anything it arms itself is cleared right after it returns.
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
    // Checked before appending, so bytes that come after the time limit end the request instead of
    // answering it. The first bytes may also be what starts the time count.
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

// Waits for the first line that carries the key. Only that line is parsed, while the text reported
// is all that the buffer holds from the key onwards.
void CfgBaseWidget1::checkPollReply(const QString &key, const QString &fallbackKey)
{
    const int pos = CfgReply::findKey(replyBuffer, key.toUtf8(), fallbackKey.toUtf8());
    if (pos < 0)
        return;
    // Drops what came before the key, so the line break looked for next is one that follows it.
    replyBuffer.remove(0, pos);
    if (!replyBuffer.contains("\r\n"))
        return;
    const QString text = QString::fromUtf8(replyBuffer);
    const QStringList lines = CfgReply::splitLines(replyBuffer);
    bool ok = false;
    {
        ReadGuard reading(m_readingReply);
        ok = parseReply(lines.first());
    }
    finishRead(ok, text);
}

// Collects whole lines with one of the keys until lineCount of them are there, or until a line
// with the end prefix follows at least one of them. The buffer is left untrimmed and scanned
// afresh on each call, so a block split over several deliveries needs no saved position.
void CfgBaseWidget1::checkPollBlock(const QStringList &keys, const QString &endKeyPrefix, int lineCount)
{
    const QStringList lines = CfgReply::splitLines(replyBuffer);
    const QString endPrefix = kListingPrefix + endKeyPrefix;
    QStringList block;
    bool complete = false;
    // The piece after the last CR LF is no whole line yet, but it shows where the next line starts.
    for (int i = 0; i < lines.size() && !complete; ++i) {
        const QString &line = lines.at(i);
        // For "A\r\nB\r\nC" the pieces are A, B and C; A and B are whole, C may still grow.
        const bool whole = i + 1 < lines.size();
        if (whole && keys.contains(CfgReply::listingKey(line))) {
            block.append(line);
            // A lineCount of 0 turns counting off, and only the end prefix can then complete the
            // block.
            complete = lineCount > 0 && block.size() >= lineCount;
        } else if (!block.isEmpty() && !endKeyPrefix.isEmpty() && line.startsWith(endPrefix)) {
            complete = true;
        }
    }
    if (!complete)
        return;
    bool ok = true;
    {
        ReadGuard reading(m_readingReply);
        for (const QString &line : qAsConst(block)) {
            if (!parseReply(line)) {
                ok = false;
                break;
            }
        }
    }
    finishRead(ok, QString());
}

// Reads a run of listing lines starting at the key. With a window above 0 it looks at exactly that
// many listing lines and keeps those isBlockLine accepts; with 0 the run lasts until a line that
// no longer belongs to it.
void CfgBaseWidget1::checkPollRun(const QString &key, const QString &fallbackKey,
                                  const std::function<bool(const QString &)> &isBlockLine, int window)
{
    const int pos = CfgReply::findKey(replyBuffer, key.toUtf8(), fallbackKey.toUtf8());
    if (pos < 0)
        return;
    replyBuffer.remove(0, pos);
    const QStringList lines = CfgReply::splitLines(replyBuffer);
    const int wholeLines = lines.size() - 1;   // the piece after the last CR LF is not complete yet
    const QString endPrefix = kListingPrefix + QStringLiteral("COM");
    QStringList block;
    int listed = 0;
    bool complete = false;
    for (int i = 0; i < lines.size() && !complete; ++i) {
        const QString &line = lines.at(i);
        const bool whole = i < wholeLines;
        const bool listing = line.startsWith(kListingPrefix);
        if (window > 0) {
            // Other output among the listing takes no place in the window.
            if (!whole)
                break;
            if (!listing)
                continue;
            if (isBlockLine(line))
                block.append(line);
            // Counts each listing line, kept or not. With a window of 3, the lines block, other
            // output, foreign listing, block give a count of 3 and two kept lines.
            complete = ++listed >= window;
        } else if (i > 0 && line.startsWith(endPrefix)) {
            complete = true;   // the serial-port lines close the listing; their start is enough
        } else if (whole && listing) {
            if (isBlockLine(line))
                block.append(line);
            else if (i > 0)
                complete = true;
        }
    }
    if (!complete)
        return;
    finishRead(parseLines(block), QString());
}

// Stops at the first line refused; lines before it have been parsed already. An empty list counts
// as success.
bool CfgBaseWidget1::parseLines(const QStringList &lines)
{
    ReadGuard reading(m_readingReply);
    for (const QString &line : lines) {
        if (!parseReply(line))
            return false;
    }
    return true;
}

void CfgBaseWidget1::finishRead(bool ok, const QString &text)
{
    if (!ok) {
        finishRequest(true, false, QString());
        return;
    }
    {
        // The guard must end before the composer runs, because writeLines does nothing while
        // m_readingReply is set. Changing controls here may trigger their handlers, and those must
        // not compose from half-applied values.
        ReadGuard reading(m_readingReply);
        applyRead();
    }
    if (!m_composer) {
        finishRequest(true, true, text);
        return;
    }
    // With a composer the command text comes from the controls just filled, so the raw reply is
    // not passed on.
    m_composer();
    finishRequest(true, true, QString());
}

void CfgBaseWidget1::setComposer(std::function<void()> composer)
{
    m_composer = std::move(composer);
}

void CfgBaseWidget1::setValueRule(QLineEdit *edit, const CfgValueRule &rule, const QString &field)
{
    edit->setValidator(new CfgValueValidator(rule, edit));
    QString name = field.trimmed();
    // Strips label colons, full-width or ASCII, with the blanks around them: "Rate : " becomes
    // "Rate", ready for use in a refusal message.
    while (name.endsWith(QChar(0xFF1A)) || name.endsWith(QLatin1Char(':')))
        name = name.left(name.size() - 1).trimmed();
    // One entry per edit: giving an edit a new rule renames its entry instead of adding a second.
    for (RuledEdit &ruled : m_ruledEdits) {
        if (ruled.edit == edit) {
            ruled.field = name;
            return;
        }
    }
    m_ruledEdits.append({edit, name});
}

bool CfgBaseWidget1::writeCommand(const QString &text, const QList<QLineEdit *> &used)
{
    return writeLines({{text, used}});
}

QString CfgBaseWidget1::textOf(const QList<CommandLine> &lines)
{
    QString text;
    for (const CommandLine &line : lines)
        text += line.text;
    return text;
}

// Writes the lines whose values all pass and leaves out the others. Of three lines with a refused
// value in the second, the editor gets the first and third, the refusal names that edit's field,
// and the result is false.
bool CfgBaseWidget1::writeLines(const QList<CommandLine> &lines)
{
    if (m_readingReply)
        return false;
    // An edit without a CfgValueValidator is never refused.
    const auto refusedValue = [](const QLineEdit *edit) {
        const auto *validator = qobject_cast<const CfgValueValidator *>(edit->validator());
        return validator && !validator->rule().accepts(edit->text());
    };
    QString text;
    QList<QLineEdit *> refused;
    for (const CommandLine &line : lines) {
        bool held = false;
        for (QLineEdit *edit : line.edits) {
            if (!refusedValue(edit))
                continue;
            held = true;
            // An edit shared by several lines holds back each of them but is listed once.
            if (!refused.contains(edit))
                refused.append(edit);
        }
        if (!held)
            text += line.text;
    }
    QString refusal;
    // Goes over all ruled edits, not just those passed in, so marks left by an earlier call are
    // removed as well. Many edits may be marked, but the message is for the first refused one.
    for (const RuledEdit &ruled : qAsConst(m_ruledEdits)) {
        const bool marked = refused.contains(ruled.edit);
        if (marked && refusal.isEmpty() && ruled.edit == refused.first()) {
            const auto *validator = qobject_cast<const CfgValueValidator *>(ruled.edit->validator());
            refusal = validator->rule().refusal(ruled.field);
        }
        if (ruled.edit->property("valueRefused").toBool() != marked) {
            // The style sheet marks a refused value.
            ruled.edit->setProperty("valueRefused", marked);
            // Qt does not re-evaluate property selectors when a dynamic property changes; unpolish
            // and polish make the style sheet apply again.
            ruled.edit->style()->unpolish(ruled.edit);
            ruled.edit->style()->polish(ruled.edit);
        }
    }
    lineMarkers = CfgReply::commandLines(text);
    setEditorText(text);
    setRefusal(refusal);
    return refused.isEmpty();
}

void CfgBaseWidget1::setRefusal(const QString &text)
{
    if (text == m_refusal)
        return;
    m_refusal = text;
    emit refusalChanged(text);
}

void CfgBaseWidget1::checkCfgReply(const QString &successKey)
{
    // Success is looked for first, so a buffer that holds both the success key and "$FAIL" counts
    // as accepted.
    if (replyBuffer.contains(successKey.toUtf8()))
        finishRequest(false, true, QString());
    else if (replyBuffer.contains("$FAIL"))
        finishRequest(false, false, QString());
}

// Stale means a valid acknowledgement that matches none of the lines sent. With no sent lines
// known, or a line that does not parse, nothing can be ruled out and the answer is no.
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
        // The key is there but its line is not finished; it stays at the front of the buffer for
        // the next call.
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

// Needs one accepted echo for each line sent, in any order. The tally is rebuilt from the whole
// buffer on each call, so nothing may be removed from the buffer in between.
void CfgBaseWidget1::checkEchoLines()
{
    QStringList lines = CfgReply::splitLines(replyBuffer);
    lines.removeLast();   // the part after the last CR LF is not complete yet
    // Without a known sent text (a set armed by hand) any one acknowledgement answers.
    const QStringList sent = m_requestLines.isEmpty() ? QStringList{QString()} : m_requestLines;
    QVector<bool> answered(sent.size(), false);
    int open = sent.size();
    for (const QString &line : qAsConst(lines)) {
        const int at = line.indexOf(QLatin1String("$command,"), 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // Whatever precedes "$command," on the same line is cut off before matching.
        const QString echo = line.mid(at);
        int slot = -1;
        for (int i = 0; i < sent.size() && slot < 0; ++i) {
            // An answered slot is passed over, so two identical sent lines need two echoes: the
            // first takes slot 0, the second slot 1.
            if (!answered.at(i) && (sent.at(i).isEmpty() || CfgReply::echoesCommand(echo, sent.at(i))))
                slot = i;
        }
        if (slot < 0)
            continue;   // the echo of another command, or a second echo of one already answered
        // One refusal ends the whole request at once, even with other lines still unanswered.
        if (!CfgReply::isAccepted(CfgReply::parseAck(echo))) {
            // Among many lines, the one refused is named.
            const QString refused = sent.at(slot).isEmpty() ? CfgReply::parseAck(echo).command : sent.at(slot);
            finishRequest(false, false, refused.trimmed());
            return;
        }
        answered[slot] = true;
        if (--open == 0) {
            finishRequest(false, true, QString());
            return;
        }
    }
}

// Judges the whole buffer again on each call; while the tally is still waiting, the request stays
// pending until more bytes or the timeout.
void CfgBaseWidget1::checkCfgAcks()
{
    switch (CfgReply::tallyAcks(replyBuffer, m_requestLines)) {
    case CfgReply::AckState::Accepted: finishRequest(false, true, QString()); break;
    case CfgReply::AckState::Refused: finishRequest(false, false, QString()); break;
    case CfgReply::AckState::Waiting: break;
    }
}
