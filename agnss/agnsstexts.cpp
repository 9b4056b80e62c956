/*
 * Builds the command texts written to the receiver and reads what comes back from it. The banner
 * found by bannerKind selects the dialect that statusQuery asks in and isStatusReply accepts. The
 * aiding functions turn a time or a position into one command line; decodeGGA goes the other way,
 * from a checksummed sentence to numbers. No state is kept between calls, so the caller has to
 * remember the banner kind.
 */
#include "agnsstexts.h"

#include "agnssconfig.h"

#include <QList>
#include <cmath>

namespace AgnssTexts {

QList<QByteArray> resetCommands(int resetType)
{
    switch (resetType) {
    case 1:
        return {QByteArrayLiteral("$reset,0,h00\r\n"), QByteArrayLiteral("RESET\r\n")};
    case 2:
        return {QByteArrayLiteral("$reset,0,h01\r\n"), QByteArrayLiteral("RESET EPHEM\r\n")};
    default:
        return {QByteArrayLiteral("$reset,0,hff\r\n"), QByteArrayLiteral("RESET EPHEM ALMANAC IONUTC POSITION\r\n")};
    }
}

int bannerKind(const QByteArray &bytes)
{
    // Tested first, so bytes that hold both names count as FwVer.
    if (bytes.contains("FWVer"))
        return FwVer;
    if (bytes.contains("devicename"))
        return DeviceName;
    return NoBanner;
}

QByteArray statusQuery(int kind)
{
    return kind == FwVer ? QByteArrayLiteral("$AIDINFO\r\n$AIDINFO\r\n") : QByteArrayLiteral("AGNSSSTATUSA 1\r\n");
}

bool isStatusReply(const QByteArray &line, int kind)
{
    // The first character may be anything: mid(1, 12) skips it and compares the 12 letters after
    // it.
    if (kind == DeviceName)
        return line.size() > 12 && line.mid(1, 12) == "AGNSSSTATUSA";
    if (kind == FwVer)
        return line.size() > 8 && line.mid(1, 7) == "AIDINFO";
    return false;
}

bool isGgaLine(const QByteArray &line)
{
    return line.mid(3, 3) == "GGA";
}

QByteArray aidAcknowledgement(int which)
{
    return which == 0 ? QByteArrayLiteral("$command,$AIDTIME") : QByteArrayLiteral("$command,$AIDPOS");
}

} // namespace AgnssTexts

QString aidTimeCommand(const QDateTime &aidTime, int leapSeconds)
{
    const QDate d = aidTime.date();
    const QTime t = aidTime.time();
    // Numbers go in without padding: 5 March 2024, 07:08:09.050 gives $AIDTIME,2024,3,5,7,8,9,50.
    QString text = QStringLiteral("$AIDTIME,%1,%2,%3,%4,%5,%6,%7")
                       .arg(d.year())
                       .arg(d.month())
                       .arg(d.day())
                       .arg(t.hour())
                       .arg(t.minute())
                       .arg(t.second())
                       .arg(t.msec());
    if (leapSeconds > 0)
        text += QLatin1Char(',') + QString::number(leapSeconds);
    return text + QStringLiteral("\r\n");
}

QString GetAidTimeToReciver(const AgnssConfig &config, const QDateTime &utcNow, int leapSeconds)
{
    QDateTime time = config.handTime() != 0 ? config.manualTime() : utcNow;
    // The offset is in seconds and shifts a manual time as well as utcNow.
    if (config.timeOffset() != 0)
        time = time.addSecs(config.timeOffset());
    return aidTimeCommand(time, leapSeconds);
}

double DegreeToDegreeMinute(double degrees)
{
    // The sign is dropped here; GetAidPosToReciver expresses it as a hemisphere letter. -31.5
    // gives 31 * 100 + 0.5 * 60 = 3130.
    const double a = std::fabs(degrees);
    const double whole = std::floor(a);
    return whole * 100 + (a - whole) * 60;
}

QString GetAidPosToReciver(const TruePosition &position)
{
    if (!position.valid)
        return QString();
    return QStringLiteral("$AIDPOS,%1,%2,%3,%4,%5\r\n")
        .arg(QString::number(DegreeToDegreeMinute(position.latitude), 'g', 12))
        .arg(position.latitude > 0 ? QLatin1Char('N') : QLatin1Char('S'))
        .arg(QString::number(DegreeToDegreeMinute(position.longitude), 'g', 12))
        .arg(position.longitude > 0 ? QLatin1Char('E') : QLatin1Char('W'))
        .arg(QString::number(position.height, 'g', 6));
}

bool checkXorCrc(const QByteArray &line)
{
    const int dollar = line.indexOf('$');
    const int star = line.indexOf('*');
    if (dollar < 0 || star < 0 || star < dollar)
        return false;
    quint8 sum = 0;
    for (int i = dollar + 1; i < star; ++i)
        sum ^= quint8(line.at(i));
    bool ok = false;
    // trimmed() drops a line end after the checksum; an empty or non-hexadecimal rest leaves ok
    // false.
    const qulonglong given = line.mid(star + 1).trimmed().toULongLong(&ok, 16);
    return ok && quint8(given & 0xFF) == sum;
}

namespace {
bool readNumber(const QByteArray &field, double *value)
{
    bool ok = false;
    *value = field.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// Inverse of DegreeToDegreeMinute for a magnitude: 3130 gives 31 + 30 / 60 = 31.5.
double degreesOf(double ddmm)
{
    const double whole = std::trunc(ddmm / 100);
    return whole + (ddmm - whole * 100) / 60;
}
} // namespace

int decodeGGA(const QByteArray &line, GgaFix *fix)
{
    if (!checkXorCrc(line))
        return 0;
    QList<QByteArray> fields;
    int start = 0;
    // Runs one step past the end so that the last field is stored too. The star also separates, so
    // 15 comma-separated fields and the checksum make 16.
    for (int i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line.at(i) == ',' || line.at(i) == '*') {
            fields << line.mid(start, i - start);
            start = i + 1;
        }
    }
    if (fields.size() != 16 && fields.size() != 17)
        return 0;
    double time = 0, lat = 0, lon = 0, altitude = 0;
    if (!readNumber(fields.at(1), &time) || time < 0 || time >= 240000)
        return 0;
    if (!readNumber(fields.at(2), &lat) || !readNumber(fields.at(4), &lon) || !readNumber(fields.at(9), &altitude))
        return 0;
    double separation = 0;
    // An empty separation counts as 0, whereas an empty latitude, longitude or altitude makes the
    // sentence unusable.
    if (!fields.at(11).isEmpty() && !readNumber(fields.at(11), &separation))
        return 0;
    const int quality = fields.at(6).isEmpty() ? 0 : fields.at(6).toInt();

    const qint64 whole = qint64(time);
    GgaFix out;
    out.hour = int(whole / 10000);
    out.minute = int(whole / 100 % 100);
    out.second = int(whole % 100);
    if (out.minute >= 60 || out.second >= 60)
        return 0; // not a time of day
    // A little allowance so that 235959.99 (stored as ...989.99999) gives 990 ms.
    out.millisecond = int(qint64(std::floor(time * 1000 + 1e-3)) % 1000);
    out.latitude = degreesOf(lat) * (fields.at(3) == "N" ? 1 : -1);
    out.longitude = degreesOf(lon) * (fields.at(5) == "E" ? 1 : -1);
    out.height = altitude + separation;
    // The earlier returns leave the caller's fix untouched. A readable sentence with quality 0
    // still fills it, so a return of 0 does not tell the two apart. fix may be null when only the
    // quality matters.
    if (fix)
        *fix = out;
    return quality;
}

QDateTime fixDateTime(const QDateTime &scanUtc, int hour, int minute, int second, int millisecond)
{
    const QDateTime scan = scanUtc.toUTC();
    QDateTime fix(scan.date(), QTime(hour, minute, second, millisecond), Qt::UTC);
    constexpr qint64 kHalfDay = 12LL * 3600 * 1000;
    // The time of day was put on the scan's own UTC date; more than 12 hours off means the
    // neighbouring day. Scan 23:59:59 and fix 00:00:01 differ by -23:59:58, so the fix moves to
    // the next day.
    const qint64 ahead = scan.msecsTo(fix);
    if (ahead > kHalfDay)
        fix = fix.addDays(-1);
    else if (ahead < -kHalfDay)
        fix = fix.addDays(1);
    return fix;
}
