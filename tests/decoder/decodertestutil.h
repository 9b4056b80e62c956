#pragma once
// Builders and checks shared by the decoder tests: sentences and logs with correct checksums, and a
// comparison of a record against the fields a line is expected to write (all others stay unset).

#include "commonhelpers.h"
#include "decodercontext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtTest>
#include <cmath>

namespace dectest {

// "$" body "*" XOR CR LF
inline QByteArray nmea(const QByteArray &body)
{
    return "$" + body + "*" + QByteArray::number(nmeaChecksum(body), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// "#" name "," header ";" body "*" CRC-32 CR LF
inline QByteArray asciiLog(const QByteArray &nameAndHeader, const QByteArray &body)
{
    const QByteArray covered = nameAndHeader + ";" + body;
    return "#" + covered + "*" + QByteArray::number(receiverCrc32(covered), 16).rightJustified(8, '0') + "\r\n";
}

// Nine header fields in the positions the parsers read: 5 week or ms of week, 6 seconds of week,
// 8 and 9 leap seconds.
inline QByteArray header(const QByteArray &name, const QByteArray &f5, const QByteArray &f6,
                         const QByteArray &f8 = "18", const QByteArray &f9 = "18")
{
    return name + ",COM1,0,55.0,FINESTEERING," + f5 + "," + f6 + ",00000000," + f8 + "," + f9;
}

// n comma-separated copies of value.
inline QByteArray repeat(const QByteArray &value, int n)
{
    QByteArrayList parts;
    for (int i = 0; i < n; ++i)
        parts << value;
    return parts.join(',');
}

inline QString timeText(const PosResultInfo &r)
{
    return QString::asprintf("%02d:%02d:%02d.%03d", r.hour, r.minute, r.second, r.millisecond);
}

// Every scalar field by name.
inline QVariantMap scalarFields(const PosResultInfo &r)
{
    QVariantMap m;
    m["satsInUse"] = r.satsInUse; m["ggaQuality"] = r.ggaQuality; m["rmcValid"] = r.rmcValid;
    m["posTypeIndex"] = r.posTypeIndex; m["insStatus"] = r.insStatus; m["satsUsed"] = r.satsUsed;
    m["lon"] = r.lon; m["lat"] = r.lat; m["height"] = r.height; m["horSpeed"] = r.horSpeed;
    m["velE"] = r.velE; m["velN"] = r.velN; m["velUp"] = r.velUp; m["roll"] = r.roll;
    m["pitch"] = r.pitch; m["heading"] = r.heading; m["accX"] = r.accX; m["accY"] = r.accY;
    m["accZ"] = r.accZ; m["gyroX"] = r.gyroX; m["gyroY"] = r.gyroY; m["gyroZ"] = r.gyroZ;
    m["latSigma"] = r.latSigma; m["lonSigma"] = r.lonSigma; m["heightSigma"] = r.heightSigma;
    return m;
}

// The record must hold exactly the expected values ("time" as hh:mm:ss.zzz); every field not
// named must still be unset.
inline bool matchesRecord(const PosResultInfo &r, const QVariantMap &expected, QString *why)
{
    const PosResultInfo fresh;
    const QVariantMap actual = scalarFields(r);
    const QVariantMap unset = scalarFields(fresh);
    const QString time = r.hour == -1 ? QString() : timeText(r);
    if (expected.value("time").toString() != time) {
        *why = QString("time %1, expected %2").arg(time, expected.value("time").toString());
        return false;
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        const QVariant want = expected.contains(it.key()) ? expected.value(it.key()) : unset.value(it.key());
        const double a = it.value().toDouble();
        const double w = want.toDouble();
        const bool same = (a == w) || std::fabs(a - w) <= 1e-9 * std::max(1.0, std::fabs(w));
        if (!same) {
            *why = QString("%1 = %2, expected %3").arg(it.key()).arg(a, 0, 'g', 17).arg(w, 0, 'g', 17);
            return false;
        }
    }
    return true;
}

} // namespace dectest
