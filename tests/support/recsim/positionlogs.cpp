/*
 * Adds simulated INSPVAA and FREQJAMSTATUSA logs to recorded NMEA output. withPositionLogs()
 * copies the recording line by line and, after the first usable GGA of each second, writes logs
 * with that position and time. Attitude and jamming levels come from plain functions of a running
 * second count, so the same input and options without a random script give the same output.
 */
#include "recsim/positionlogs.h"

#include "commonhelpers.h"
#include "recsim/sentences.h"

#include <QList>
#include <cmath>

namespace recsim {

namespace {

constexpr qint64 kGpsEpochSecs = 315964800; // 1980-01-06 00:00:00 UTC
constexpr qint64 kSecondsPerWeek = 604800;

// GPS week and seconds of week of a UTC time.
void gpsTime(const QDateTime &utc, QByteArray *week, QByteArray *seconds)
{
    // Milliseconds since the GPS epoch, still without leap seconds.
    const qint64 ms = utc.toMSecsSinceEpoch() - kGpsEpochSecs * 1000;
    const int day = static_cast<int>(ms / 86400000);
    // GPS time runs ahead of UTC by the leap seconds, which are added before the split because
    // they can carry into the next week. 2020-03-18 00:00:00 UTC is day 14682; with 18 leap
    // seconds that is week 2097, second 259218.000.
    const qint64 gpsMs = ms + 1000LL * gpsLeapSeconds(day);
    *week = QByteArray::number(gpsMs / (kSecondsPerWeek * 1000));
    *seconds = QByteArray::number(static_cast<double>(gpsMs % (kSecondsPerWeek * 1000)) / 1000.0, 'f', 3);
}

QByteArray header(const char *name, const QDateTime &utc)
{
    // An invalid time leaves week and seconds at zero, and the log is still written.
    QByteArray week = "0", seconds = "0.000";
    if (utc.isValid())
        gpsTime(utc, &week, &seconds);
    return QByteArray(name) + ",COM1,0,55.0,FINESTEERING," + week + "," + seconds + ",00000000,0,18";
}

QByteArray number(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

// "ddmm.mmmm" with its hemisphere letter to signed degrees; false when either is empty.
bool nmeaAngle(const QByteArray &value, const QByteArray &hemisphere, double *degrees)
{
    bool ok = false;
    const double raw = value.toDouble(&ok);
    if (!ok || hemisphere.isEmpty())
        return false;
    // The degrees stand before the last two integer digits: 4807.038 is 48 degrees and 7.038
    // minutes, so 48.1173.
    const double whole = std::trunc(raw / 100.0);
    *degrees = whole + (raw - 100.0 * whole) / 60.0;
    if (hemisphere == "S" || hemisphere == "W")
        *degrees = -*degrees;
    return true;
}

bool isSentence(const QByteArray &line, const char *type)
{
    // Skips the two letters of the talker, so "$GPGGA" and "$GNGGA" are both GGA.
    return line.size() > 7 && line.at(0) == '$' && line.mid(3, 3) == type;
}

QDate firstRmcDate(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines) {
        if (!isSentence(line, "RMC"))
            continue;
        const QList<QByteArray> f = line.split(',');
        if (f.size() > 9 && f.at(9).size() == 6) {
            // Qt reads a two-digit year as 19yy, so "180320" is 1920 at first and the added
            // century makes it 2020.
            const QDate date = QDate::fromString(QString::fromLatin1(f.at(9)), QStringLiteral("ddMMyy")).addYears(100);
            if (date.isValid())
                return date;
        }
    }
    // A recording without a usable RMC date gets a fixed one, which keeps the output repeatable.
    return QDate(2020, 3, 18);
}

} // namespace

QByteArray insPvaLog(const InsSolution &s)
{
    QByteArray week = "0", seconds = "0.000";
    if (s.utc.isValid())
        gpsTime(s.utc, &week, &seconds);
    const QByteArray body = week + "," + seconds + "," + number(s.lat, 9) + "," + number(s.lon, 9) + ","
                            + number(s.height, 4) + "," + number(s.velN, 4) + "," + number(s.velE, 4) + ","
                            + number(s.velUp, 4) + "," + number(s.roll, 4) + "," + number(s.pitch, 4) + ","
                            + number(s.heading, 4) + "," + s.status;
    return asciiLog(header("INSPVAA", s.utc), body);
}

// Position, height and time are left for the caller to fill in.
InsSolution turningAttitude(int second)
{
    InsSolution s;
    // 12 degrees a second make a full turn in 30 seconds.
    s.heading = std::fmod(12.0 * second, 360.0);
    s.roll = 25.0 * std::sin(second * 0.35);
    s.pitch = 8.0 * std::sin(second * 0.2);
    const double speed = 1.5;
    // The velocity points along the heading, so at second 0 it is 1.5 north and 0 east.
    const double track = s.heading * M_PI / 180.0;
    s.velN = speed * std::cos(track);
    s.velE = speed * std::sin(track);
    s.velUp = 0.05 * std::sin(second * 0.5);
    return s;
}

QByteArray freqJamStatusLog(const FreqJamBands &bands, const QDateTime &utc)
{
    QByteArray body = "0";
    for (const FreqJamBand &band : bands)
        body += "," + QByteArray::number(band.strength) + "," + QByteArray::number(band.status);
    body += ",0,0";
    return asciiLog(header("FREQJAMSTATUSA", utc), body);
}

FreqJamBands scriptedFreqJam(int second)
{
    // Status follows strength: below 60 is 0, below 160 is 1, from there on 2.
    auto state = [](int strength) { return strength < 60 ? 0 : (strength < 160 ? 1 : 2); };
    const int phase = second % 20;
    // Rises and falls over 20 seconds: phase 5 gives 140 (status 1), phase 10 gives 260 (status
    // 2), phase 15 gives 140 again.
    const int l1 = 20 + 12 * (phase < 10 ? phase : 20 - phase) * 2; // 20 .. 260 .. 20
    // Changes every four seconds between status 0 and status 1.
    const int l2 = (second / 4) % 2 == 0 ? 40 : 110;
    // One second in five jumps to 210 (status 2); the others stay between 30 and 40 (status 0).
    const int l5 = second % 5 == 4 ? 210 : 30 + (second % 3) * 5;
    return FreqJamBands{{{l1, state(l1)}, {l2, state(l2)}, {l5, state(l5)}}};
}

QByteArray withPositionLogs(const QByteArray &receiverOutput, const PositionLogOptions &options)
{
    const QList<QByteArray> lines = receiverOutput.split('\n');
    const QDate date = firstRmcDate(lines);
    QByteArray out;
    out.reserve(receiverOutput.size() + receiverOutput.size() / 4);
    QByteArray lastSecond;
    int second = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &raw = lines.at(i);
        // Input that ends in LF leaves an empty last piece after the split; copying it would add a
        // line.
        if (raw.isEmpty() && i == lines.size() - 1)
            break;
        out += raw + '\n';
        // The CR is taken off this working copy only; the output keeps the line as recorded.
        QByteArray line = raw;
        if (line.endsWith('\r'))
            line.chop(1);
        if (!isSentence(line, "GGA"))
            continue;
        const QList<QByteArray> f = line.left(line.indexOf('*')).split(',');
        // A capture with several GGA a second gets logs after one of them only.
        if (f.size() < 12 || f.at(1).size() < 6 || f.at(1).left(6) == lastSecond)
            continue;
        InsSolution s = turningAttitude(second);
        bool ok = nmeaAngle(f.at(2), f.at(3), &s.lat) && nmeaAngle(f.at(4), f.at(5), &s.lon);
        const QTime time = QTime::fromString(QString::fromLatin1(f.at(1).left(6)), QStringLiteral("hhmmss"));
        // Leaves before lastSecond is set, so a GGA without a position does not use up its second
        // and a later one can still serve.
        if (!ok || !time.isValid())
            continue;
        lastSecond = f.at(1).left(6);
        // GGA gives the height above mean sea level and the geoid separation; their sum is the
        // height above the ellipsoid.
        s.height = f.at(9).toDouble() + f.at(11).toDouble();
        s.utc = QDateTime(date, time, Qt::UTC);
        if (options.insPva)
            out += insPvaLog(s);
        if (options.freqJam && options.freqJamScript)
            out += freqJamStatusLog(options.freqJamScript(second), s.utc);
        // Counts the seconds that got a position, so a gap in the recording does not make the
        // scripts jump.
        ++second;
    }
    return out;
}

} // namespace recsim
