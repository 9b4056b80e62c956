#pragma once
// Builds receiver lines and RTCM 3 frames with correct checksums for the tests.

#include "commonhelpers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace linemaker {

// "#" + text + "*" + CRC-32 + CR LF; text is everything between '#' and '*'.
inline QString log(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return QStringLiteral("#%1*%2\r\n").arg(text).arg(receiverCrc32(bytes), 8, 16, QLatin1Char('0'));
}

// An ASCII log with a header and the given body fields.
inline QString logLine(const QString &name, const QStringList &fields)
{
    return log(name + QStringLiteral("COM1,0,80.0,FINESTEERING,2200,3600.000,0,0,18,0;") + fields.join(QLatin1Char(',')));
}

// "$" + text + "*" + XOR in two upper-case hexadecimal digits + CR LF.
inline QString nmea(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const QString sum = QString::number(nmeaChecksum(bytes), 16).rightJustified(2, QLatin1Char('0')).toUpper();
    return QStringLiteral("$%1*%2\r\n").arg(text, sum);
}

// Damages the checksum digits of a line (the last digit before CR LF).
inline QString breakChecksum(QString line)
{
    const int pos = line.size() - 3;
    line[pos] = line.at(pos) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    return line;
}

// A whole RTCM 3 frame around the payload.
inline QByteArray frame(const QByteArray &payload)
{
    QByteArray out;
    out.append(char(0xD3));
    out.append(char((payload.size() >> 8) & 0x03));
    out.append(char(payload.size() & 0xFF));
    out.append(payload);
    const int crc = crc24q(0, reinterpret_cast<const unsigned char *>(out.constData()), out.size());
    out.append(char((crc >> 16) & 0xFF));
    out.append(char((crc >> 8) & 0xFF));
    out.append(char(crc & 0xFF));
    return out;
}

} // namespace linemaker
