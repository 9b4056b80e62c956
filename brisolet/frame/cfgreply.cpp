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
    if (markerPos < prefix.size())
        return ack;
    ack.command = line.mid(prefix.size(), markerPos - prefix.size());
    QString response = line.mid(markerPos + marker.size());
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

QStringList commandLines(const QString &sentText)
{
    QStringList lines;
    const QStringList parts = toWireText(sentText).split(QStringLiteral("\r\n"));
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            lines.append(part);
    }
    return lines;
}

QString listingCommand(const QString &line)
{
    static const QRegularExpression listing(QStringLiteral("^\\$CONFIG,[^,]+,(.*)\\*[0-9A-Fa-f]+\\s*$"));
    const QRegularExpressionMatch match = listing.match(line);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString toWireText(const QString &editorText)
{
    QString text = editorText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

} // namespace CfgReply
