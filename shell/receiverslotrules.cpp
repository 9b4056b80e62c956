/*
 * Settles three questions by simple text rules: which list a product name belongs to, which reset
 * command a button kind stands for, and what a log may show of a command. commandLogText() asks
 * carriesCredentials() first and shortens the text when it says yes.
 */
#include "receiverslotrules.h"

#include <QDebug>
#include <QRegularExpression>

namespace ReceiverSlotRules {

int recTypeOf(const QStringList lists[], int listCount, QString &name)
{
    // A seven-character name is tried at 7, 6 and 5 characters and leaves the loop with 4; a name
    // of four or fewer is never compared and gives 8 at once.
    while (name.size() > 4) {
        qDebug() << "name" << name;
        for (int k = 0; k < listCount; ++k) {
            for (const QString &entry : lists[k]) {
                if (name == entry)
                    return k + 1;
            }
        }
        name.chop(1);
    }
    return 8;
}

QByteArray ttffCommand(int kind)
{
    switch (kind) {
    case 2:
        return QByteArrayLiteral("$reset,0,h01\r\nreset ephem\r\n");
    case 3:
        return QByteArrayLiteral("$reset,0,h0\r\nreset\r\n");
    default:
        return QByteArrayLiteral("$reset,0,hff\r\nreset ephem almanac ionutc position\r\n");
    }
}

bool carriesCredentials(const QByteArray &bytes)
{
    // Words that mark a login: passwords, user names, keys, tokens and the services' login commands
    // (NTRIP settings, cloud authentication).
    static const QRegularExpression marker(
            QStringLiteral("pass|pwd|user|secret|token|key|auth|login|ntrip|account|credential"),
            QRegularExpression::CaseInsensitiveOption);
    return marker.match(QString::fromLatin1(bytes)).hasMatch();
}

QString commandLogText(const QByteArray &bytes)
{
    if (!carriesCredentials(bytes))
        return QString::fromLocal8Bit(bytes);
    // With "login bob 1234" plus CR LF the scan stops at the first space and gives "login <16
    // bytes withheld>"; the count includes the line end that trimming removed.
    const QByteArray trimmed = bytes.trimmed();
    int end = 0;
    while (end < trimmed.size() && trimmed.at(end) != ' ' && trimmed.at(end) != ',' && trimmed.at(end) != '\r'
           && trimmed.at(end) != '\n')
        ++end;
    return QStringLiteral("%1 <%2 bytes withheld>").arg(QString::fromLatin1(trimmed.left(end))).arg(bytes.size());
}

} // namespace ReceiverSlotRules
