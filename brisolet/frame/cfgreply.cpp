/*
 * Turns receiver output into answers about the commands that were sent, and editor text into the
 * form that goes out. One half reads "$command,...,response:" acknowledgements and CONFIG
 * listings, with echoesCommand building on parseAck. The other half reads "$" and "#" lines closed
 * by a checksum; there tallyAcks compares the names found by readAck with those cfgCommandName
 * takes from the sent lines. No function keeps state between calls except constant patterns and
 * words, so tallyAcks recounts the whole buffer it is given each time.
 */
#include "cfgreply.h"

#include <QRegularExpression>

namespace CfgReply {

int findKey(const QByteArray &buffer, const QByteArray &key, const QByteArray &fallbackKey)
{
    int pos = buffer.indexOf(key);
    if (pos < 0 && !fallbackKey.isEmpty())
        pos = buffer.indexOf(fallbackKey);
    return pos;
}

QStringList splitLines(const QByteArray &buffer)
{
    return QString::fromUtf8(buffer).split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
}

QStringList splitFields(const QString &line)
{
    // Each separator splits on its own, so "a, b" gives "a", "" and "b", and a field's index
    // depends on the blanks before it.
    static const QRegularExpression separators(QStringLiteral("[,* ]"));
    return line.split(separators, Qt::KeepEmptyParts);
}

Ack parseAck(const QString &line)
{
    static const QString prefix = QStringLiteral("$command,");
    static const QString marker = QStringLiteral(",response:");
    Ack ack;
    if (!line.startsWith(prefix, Qt::CaseInsensitive))
        return ack;
    // The echoed command may itself contain commas; the response field is the last one.
    const int markerPos = line.lastIndexOf(marker, -1, Qt::CaseInsensitive);
    // Covers both a missing marker (-1) and one that overlaps the prefix: in
    // "$command,response:OK" the marker starts at 8, below the prefix length of 9, so there is no
    // command text to cut out.
    if (markerPos < prefix.size())
        return ack;
    ack.command = line.mid(prefix.size(), markerPos - prefix.size());
    QString response = line.mid(markerPos + marker.size());
    // The response ends at the last asterisk; the digits behind it are dropped here without being
    // compared.
    const int star = response.lastIndexOf(QLatin1Char('*'));
    if (star >= 0)
        response.truncate(star);
    ack.response = response.trimmed();
    ack.valid = true;
    return ack;
}

bool isAccepted(const Ack &ack)
{
    return ack.valid && ack.response.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0;
}

bool sameCommand(const QString &a, const QString &b)
{
    return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
}

bool echoesCommand(const QString &ackLine, const QString &sentLine)
{
    const Ack ack = parseAck(ackLine);
    // With a response field present the whole echoed text decides; the comparison by beginning
    // below is only for lines that lack it.
    if (ack.valid)
        return sameCommand(ack.command, sentLine);
    static const QString prefix = QStringLiteral("$command,");
    const QString command = sentLine.simplified();
    if (command.isEmpty() || !ackLine.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    const QString rest = ackLine.mid(prefix.size()).simplified();
    if (!rest.startsWith(command, Qt::CaseInsensitive))
        return false;
    // "CONFIG INS" does not answer "CONFIG INSSOL ...".
    return rest.size() == command.size() || !rest.at(command.size()).isLetterOrNumber();
}

QStringList commandLines(const QString &sentText)
{
    QStringList lines;
    // Going through toWireText first makes any kind of line end separate commands. The ended last
    // line leaves an empty final part, which the trim test drops together with blank lines; kept
    // lines retain their outer blanks.
    const QStringList parts = toWireText(sentText).split(QStringLiteral("\r\n"));
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            lines.append(part);
    }
    return lines;
}

QString listingCommand(const QString &line)
{
    // The greedy group runs to the last asterisk followed by hex digits, so an asterisk inside the
    // stored command stays in it. "$CONFIG,COM1,CONFIG COM1 115200*2A" gives "CONFIG COM1 115200".
    static const QRegularExpression listing(QStringLiteral("^\\$CONFIG,[^,]+,(.*)\\*[0-9A-Fa-f]+\\s*$"));
    const QRegularExpressionMatch match = listing.match(line);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString listingKey(const QString &line)
{
    static const QString prefix = QStringLiteral("$CONFIG,");
    if (!line.startsWith(prefix))
        return QString();
    const int comma = line.indexOf(QLatin1Char(','), prefix.size());
    return comma < 0 ? QString() : line.mid(prefix.size(), comma - prefix.size());
}

QString toWireText(const QString &editorText)
{
    QString text = editorText;
    // The order matters: pairs must shrink to LF before lone CRs are converted, or each pair would
    // turn into two line ends. "a\r\nb\rc" becomes "a\nb\nc" and only then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // A receiver acts on a line only at its end: the last line is ended too.
    if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    return text;
}

} // namespace CfgReply

// ---- Replies of the $CFG command set ----
#include "commonhelpers.h"

namespace CfgReply {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// "*hh" closing line: exactly two hex digits that equal the XOR of the text between "$" and "*".
bool hasGoodChecksum(const QString &line, int star)
{
    // The position test has to come first: it guarantees that two characters follow the asterisk
    // before at() reads them.
    if (star < 1 || star != line.size() - 3 || !isHexDigit(line.at(star + 1)) || !isHexDigit(line.at(star + 2)))
        return false;
    const QByteArray covered = line.mid(1, star - 1).toLatin1();
    return nmeaChecksum(covered) == line.mid(star + 1).toUInt(nullptr, 16);
}

// An acknowledgement word at the start of a line ("$OK", "$FAIL", letters in any case), followed
// by "," and a name, by "*", or by nothing. Returns false when the line is no such word.
bool readAck(const QString &line, const QString &word, QString *name)
{
    if (!line.startsWith(word, Qt::CaseInsensitive))
        return false;
    // The checksum is optional for these words: a line without an asterisk passes as it is, one
    // with an asterisk must match.
    const int star = line.indexOf(QLatin1Char('*'));
    if (star >= 0 && !hasGoodChecksum(line, star))
        return false;
    // A length of -1 takes the rest of the line. For "$OK,CFGMSG*hh" the asterisk is at 10, so 10
    // - 3 = 7 characters remain: ",CFGMSG".
    const QString rest = line.mid(word.size(), star < 0 ? -1 : star - word.size());
    if (rest.isEmpty()) {
        name->clear();
        return true;
    }
    // Keeps out longer words that merely begin the same way, such as "$OKAY".
    if (!rest.startsWith(QLatin1Char(',')))
        return false;
    *name = rest.mid(1).section(QLatin1Char(','), 0, 0).trimmed().toUpper();
    // tallyAcks compares this with the result of cfgCommandName, which has no "$" either.
    if (name->startsWith(QLatin1Char('$')))
        name->remove(0, 1);
    return true;
}

} // namespace

// Fields are filled only after the checksum has passed. A body of "200,,1" gives the fields "200",
// "" and "1". The name keeps its "$", unlike the result of cfgCommandName. Since the first
// asterisk is taken, one inside the body makes the line invalid.
CfgLine parseCfgLine(const QString &line)
{
    CfgLine parsed;
    const int star = line.indexOf(QLatin1Char('*'));
    if (!line.startsWith(QLatin1Char('$')) || star < 0 || !hasGoodChecksum(line, star))
        return parsed;
    const QString head = line.left(star);
    const int comma = head.indexOf(QLatin1Char(','));
    parsed.name = comma < 0 ? head : head.left(comma);
    if (comma >= 0) {
        parsed.body = head.mid(comma + 1);
        parsed.fields = parsed.body.split(QLatin1Char(','), Qt::KeepEmptyParts);
    }
    parsed.valid = true;
    return parsed;
}

bool checksumMatches(const QString &line)
{
    const int star = line.lastIndexOf(QLatin1Char('*'));
    if (line.startsWith(QLatin1Char('$')))
        return star >= 0 && hasGoodChecksum(line, star);
    if (!line.startsWith(QLatin1Char('#')) || star < 1 || star != line.size() - 9)
        return false;
    // toUInt returns 0 for text it cannot read, so the digits are checked first; otherwise bad
    // digits could pass for a checksum of zero.
    for (int i = star + 1; i < line.size(); ++i) {
        if (!isHexDigit(line.at(i)))
            return false;
    }
    return receiverCrc32(line.mid(1, star - 1).toLatin1()) == line.mid(star + 1).toUInt(nullptr, 16);
}

QString cfgCommandName(const QString &sentLine)
{
    // Trimming comes first because a leading blank would match the end pattern at 0 and leave an
    // empty name.
    QString name = sentLine.trimmed();
    static const QRegularExpression end(QStringLiteral("[,*\\s]"));
    const int at = name.indexOf(end);
    if (at >= 0)
        name.truncate(at);
    if (name.startsWith(QLatin1Char('$')))
        name.remove(0, 1);
    return name.toUpper();
}

AckState tallyAcks(const QByteArray &buffer, const QStringList &sentLines)
{
    static const QString ok = QStringLiteral("$OK");
    static const QString fail = QStringLiteral("$FAIL");
    QStringList unanswered;
    for (const QString &sent : sentLines)
        unanswered << cfgCommandName(sent);
    // An empty placeholder keeps the list from starting out empty, so that a single "$OK" of any
    // name completes it.
    const bool anyName = unanswered.isEmpty();
    if (anyName)
        unanswered << QString();

    // Lines end in CR LF; other output of the receiver may end in LF alone.
    QStringList lines = QString::fromUtf8(buffer).split(QLatin1Char('\n'));
    // split returns whatever follows the last LF as its final element, even when that is empty, so
    // this drops no finished line: "$OK\r\n$F" leaves "$OK\r".
    lines.removeLast();   // not complete yet
    for (QString raw : qAsConst(lines)) {
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        // Output cut off before the set began may precede the first "$" of a line.
        const int dollar = raw.indexOf(QLatin1Char('$'));
        if (dollar < 0)
            continue;
        const QString line = raw.mid(dollar);
        QString name;
        if (readAck(line, fail, &name)) {
            // A refusal naming a command whose "$OK" was already counted no longer matches and is
            // passed over.
            if (anyName || name.isEmpty() || unanswered.contains(name))
                return AckState::Refused;
            continue;   // refusal of another command
        }
        if (!readAck(line, ok, &name))
            continue;
        // The list is never empty here, as the loop returns once it is. A name sent twice has two
        // entries and needs two acknowledgements, because removeOne takes out one at a time.
        if (anyName || name.isEmpty())
            unanswered.removeFirst();
        else if (!unanswered.removeOne(name))
            continue;   // acknowledgement of another command
        if (unanswered.isEmpty())
            return AckState::Accepted;
    }
    return AckState::Waiting;
}

} // namespace CfgReply
