/*
 * Builds and repairs the two framed line forms of a receiver: `$` lines with an XOR sum in two
 * upper-case hex digits, and `#` lines with a CRC in eight lower-case ones. The functions keep no
 * state; fixChecksums passes the lines of a text through fixChecksum, and commandResponse is built
 * on nmeaSentence.
 */
#include "recsim/sentences.h"

#include "commonhelpers.h"

namespace recsim {

QByteArray nmeaSentence(const QByteArray &body)
{
    const QByteArray covered = body.startsWith('$') ? body.mid(1) : body;
    return '$' + covered + '*' + QByteArray::number(nmeaChecksum(covered), 16).toUpper().rightJustified(2, '0')
        + "\r\n";
}

QByteArray asciiLog(const QByteArray &header, const QByteArray &body)
{
    const QByteArray covered = (header.startsWith('#') ? header.mid(1) : header) + ';' + body;
    return '#' + covered + '*' + QByteArray::number(receiverCrc32(covered), 16).rightJustified(8, '0') + "\r\n";
}

QByteArray fixChecksum(const QByteArray &line)
{
    if (line.isEmpty() || (line.at(0) != '$' && line.at(0) != '#'))
        return line;
    QByteArray text = line;
    QByteArray ending;
    // Prepending keeps the order of the line end: LF is taken off first and CR is then put before
    // it.
    while (!text.isEmpty() && (text.endsWith('\n') || text.endsWith('\r'))) {
        ending.prepend(text.at(text.size() - 1));
        text.chop(1);
    }
    if (ending.isEmpty())
        ending = "\r\n";
    const int star = text.indexOf('*');
    // With a star at index 8, "$GPGGA,1*00" gives mid(1, 7), "GPGGA,1"; without a star the length
    // -1 takes the rest of the line.
    const QByteArray covered = text.mid(1, star < 0 ? -1 : star - 1);
    QByteArray sum;
    if (text.at(0) == '$')
        sum = QByteArray::number(nmeaChecksum(covered), 16).toUpper().rightJustified(2, '0');
    else
        sum = QByteArray::number(receiverCrc32(covered), 16).rightJustified(8, '0');
    return text.left(1) + covered + '*' + sum + ending;
}

QByteArray fixChecksums(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    int start = 0;
    while (start < text.size()) {
        // A last line without LF runs to the end of the text and gets CR LF from fixChecksum.
        int end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        const QByteArray line = text.mid(start, end - start);
        QByteArray trimmed = line;
        while (trimmed.endsWith('\n') || trimmed.endsWith('\r'))
            trimmed.chop(1);
        if (trimmed.isEmpty())
            out += line;
        else
            out += fixChecksum(line.endsWith('\n') ? line : trimmed);
        start = end;
    }
    return out;
}

QByteArray commandResponse(const QByteArray &command, const QByteArray &response)
{
    return nmeaSentence("command," + command + ",response: " + response);
}

} // namespace recsim

namespace recsim {

QByteArray receiverOutputOf(const QByteArray &capture)
{
    QByteArray out;
    out.reserve(capture.size() + capture.size() / 16);
    // Text ending in LF yields one empty last piece, which is dropped below.
    for (QByteArray line : capture.split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        // Comments are "#" alone or "# ..."; a receiver's own logs ("#BESTPOSA,...") stay.
        if (line.isEmpty() || line == "#" || line.startsWith("# "))
            continue;
        out += line + "\r\n";
    }
    return out;
}

} // namespace recsim
