/*
 * Fills the per-antenna records of the decoder context from checksummed ASCII log lines. Each
 * parser opens its line through openLog, tests the header or body numbers it depends on and then
 * writes, so a rejected line leaves the records untouched. Parsers that store a time do so before
 * their values, because writeTimeOfDay tells the epoch hook about a change while the record still
 * holds the previous epoch. The raw inertial parser also keeps state in the context between lines:
 * the previous time stamp and the last usable record rate.
 */
#include "logparsers.h"

#include "commonhelpers.h"
#include "decodercontext.h"
#include "linefields.h"

#include <cmath>

namespace {

// The place in this array is the number stored in posTypeIndex, so a new name inserted in the
// middle renumbers those after it. NONE has to stay at index 0, which the position parsers take as
// "no solution".
constexpr const char *kPositionTypes[] = {
    "NONE", "FIXEDPOS", "FIXEDHEIGHT", "DOPPLER_VELOCITY", "SINGLE", "PSRDIFF", "SBAS",
    "L1_FLOAT", "IONOFREE_FLOAT", "NARROW_FLOAT", "L1_INT", "WIDE_INT", "NARROW_INT", "INS",
    "INS_PSRSP", "INS_PSRDIFF", "INS_RTKFLOA", "INS_RTKFIXED", "PPP_CONVERAGE", "PPP",
};

constexpr double kPi = 3.1415926536;

// Checks the CRC, splits and requires the exact field count.
bool openLog(const QByteArray &line, int fieldCount, LineFields *f)
{
    if (!verifyLogChecksum(line))
        return false;
    f->splitLog(line);
    // The count includes the log name in field 0 and the checksum as the last field. An exact
    // match is what lets the parsers use fixed field numbers without testing each index.
    return f->count() == fieldCount;
}

int positionTypeOf(const Field &field)
{
    return positionTypeIndex(field.data, field.size);
}

// Time of the millisecond form: milliseconds of week less the whole leap seconds.
TimeOfDay millisecondFormTime(double millisecondsOfWeek, double leapSeconds)
{
    // The leap seconds lose their fraction before they are subtracted: 100000 ms with 18 leap
    // seconds gives 82000 ms, or 00:01:22. Early in the week the result is negative (5000 ms gives
    // -13000), which timeFromMilliseconds wraps to 23:59:47. The tiny addend below keeps a value
    // just under a whole millisecond from being floored to the one before.
    const double ms = std::fmod(millisecondsOfWeek - 1000.0 * std::trunc(std::fmod(leapSeconds, 86400.0)), 86400000.0);
    return timeFromMilliseconds(static_cast<int64_t>(std::floor(ms + 1e-6)));
}

// Reads fields in order into the record; the first unreadable one ends the reading.
struct FieldTarget
{
    int field;
    double PosResultInfo::*member;
    double scale;
};

// Fields read before the unreadable one stay written. If field 15 of an INSPVA line is bad,
// latitude, longitude and height are new while the velocities and angles keep their earlier
// values.
template<size_t N>
bool readInOrder(const LineFields &f, PosResultInfo &rec, const FieldTarget (&targets)[N])
{
    for (const FieldTarget &target : targets) {
        bool ok = false;
        const double v = f[target.field].toDouble(&ok);
        if (!ok)
            return false;
        rec.*(target.member) = v * target.scale;
    }
    return true;
}

struct ImuScale
{
    double acceleration;
    double rate;
};

// The argument a is the record rate in records per second. For types 16, 31, 32, 72 and 74 it
// multiplies both scales, turning a count per record into a value per second: type 16 at rate 100
// gets an acceleration scale of 100 * 0.05 / 32767, about 0.0001526. Types 82 and 90 and the
// default use fixed scales and ignore the rate.
ImuScale imuScale(uint32_t imuType, int a)
{
    const double factor = a;
    switch (imuType) {
    case 16:
        return {factor * 0.05 / 32767.0, factor * 0.1 / 921600.0};
    case 31:
        return {factor * 200.0 / 2147483648.0, factor * 720.0 / 2147483648.0};
    case 32:
        return {factor * std::ldexp(1.0, -22), factor * std::ldexp(1.0, -21)};
    case 72:
        return {factor * 50.0 * std::ldexp(1.0, -30), factor * 2.0 * 180.0 * std::ldexp(1.0, -30)};
    case 74:
        return {factor * 400.0 * std::ldexp(1.0, -31), factor * 2160.0 * std::ldexp(1.0, -31)};
    case 82:
        return {5.982458603555357e-08, 2.3119354248046875e-07};
    case 90:
        return {0.002450415044016274, 0.015625};
    default:
        // An unlisted type is not rejected; it gets this fixed pair of scales.
        return {19.603320352130194 / 32767.0, 250.0 / 32767.0};
    }
}

} // namespace

QStringList positionTypeNames()
{
    QStringList names;
    for (const char *name : kPositionTypes)
        names << QString::fromLatin1(name);
    return names;
}

int positionTypeIndex(const char *name, int length)
{
    int index = 0;
    for (const char *candidate : kPositionTypes) {
        // The length is compared first, so PPP does not match PPP_CONVERAGE, and memcmp stays
        // within a name that is a view into the line and has no terminating zero.
        if (static_cast<int>(std::strlen(candidate)) == length && std::memcmp(candidate, name, static_cast<size_t>(length)) == 0)
            return index;
        ++index;
    }
    return -1;
}

void parseBESTNAV(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, 41, &f))
        return;
    bool ok = false;
    const double msOfWeek = f[5].toDouble(&ok);
    if (!ok)
        return;
    const TimeOfDay time = millisecondFormTime(msOfWeek, f[8].toDouble());
    // The antenna comes from the log name here, not from currentAntenna as in the other parsers
    // below.
    const int antenna = f[0].endsWith("HA") ? 1 : 0;
    PosResultInfo &rec = ctx.records[antenna];
    writeTimeOfDay(ctx, antenna, time);
    ctx.newData = true;
    rec.posTypeIndex = positionTypeOf(f[11]);
    // With NONE the record takes the time and the type, while position and velocity keep their
    // last values. An unknown name gives -1 and the reading goes on.
    if (rec.posTypeIndex == 0)
        return;
    rec.lat = f[12].toDouble();
    rec.lon = f[13].toDouble();
    rec.height = f[14].toDouble();
    rec.horSpeed = f[35].toDouble();
    const double track = f[36].toDouble() * kPi / 180.0;
    // Track is measured clockwise from north, hence sine for east and cosine for north: 2 m/s at
    // 90 degrees gives velE 2 and velN practically 0.
    rec.velE = std::sin(track) * rec.horSpeed;
    rec.velN = std::cos(track) * rec.horSpeed;
    rec.velUp = f[37].toDouble();
}

void parseBESTPOS(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, 32, &f))
        return;
    bool weekOk = false, secondsOk = false;
    const uint32_t week = f[5].toUInt(&weekOk);
    const double seconds = f[6].toDouble(&secondsOk);
    // This header carries week and seconds in fields 5 and 6, where BESTNAV has milliseconds of
    // week in field 5.
    if (!weekOk || !secondsOk || ctx.currentAntenna != 0)
        return;
    PosResultInfo &rec = ctx.records[0];
    writeTimeOfDay(ctx, 0, timeFromWeekSeconds(week, seconds));
    ctx.newData = true;
    rec.posTypeIndex = positionTypeOf(f[11]);
    if (rec.posTypeIndex == 0)
        return;
    rec.lat = f[12].toDouble();
    rec.lon = f[13].toDouble();
    rec.height = f[14].toDouble();
}

// The header's GPS week and seconds of week are numbers.
static bool hasHeaderTime(const LineFields &f)
{
    bool weekOk = false, secondsOk = false;
    f[5].toUInt(&weekOk);
    f[6].toDouble(&secondsOk);
    return weekOk && secondsOk;
}

void parseBESTVEL(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, 19, &f))
        return;
    // The header time only has to be readable. It is not stored, so this log never starts a new
    // epoch.
    if (!hasHeaderTime(f) || ctx.currentAntenna != 0)
        return;
    ctx.newData = true;
    ctx.records[0].horSpeed = f[14].toDouble();
}

void parseHEADING(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, 28, &f))
        return;
    if (!hasHeaderTime(f) || ctx.currentAntenna != 0)
        return;
    ctx.newData = true;
    ctx.records[0].heading = f[13].toDouble();
    ctx.records[0].pitch = f[14].toDouble();
}

void parseNRVHEADING(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, 28, &f))
        return;
    bool ok = false;
    // Only field 5 is tested, which sets this log apart from HEADING; the data fields are the
    // same.
    f[5].toDouble(&ok);
    if (!ok || ctx.currentAntenna != 0)
        return;
    ctx.newData = true;
    ctx.records[0].heading = f[13].toDouble();
    ctx.records[0].pitch = f[14].toDouble();
}

void parseINSPVA(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, 23, &f) || ctx.currentAntenna != 0)
        return;
    bool weekOk = false, secondsOk = false;
    // The time is taken from the first two data fields after the header, not from header fields 5
    // and 6.
    const uint32_t week = f[10].toUInt(&weekOk);
    const double seconds = f[11].toDouble(&secondsOk);
    if (!weekOk || !secondsOk)
        return;
    PosResultInfo &rec = ctx.records[0];
    writeTimeOfDay(ctx, 0, timeFromWeekSeconds(week, seconds));
    ctx.newData = true;
    static constexpr FieldTarget targets[] = {
        {12, &PosResultInfo::lat, 1},   {13, &PosResultInfo::lon, 1},  {14, &PosResultInfo::height, 1},
        {15, &PosResultInfo::velN, 1},  {16, &PosResultInfo::velE, 1}, {17, &PosResultInfo::velUp, 1},
        {18, &PosResultInfo::roll, 1},  {19, &PosResultInfo::pitch, 1}, {20, &PosResultInfo::heading, 1},
    };
    if (!readInOrder(f, rec, targets))
        return;
    // Reached only when the nine numbers above were readable, so the status never changes
    // alongside a partly read solution.
    rec.insStatus = insStatusCode(QString::fromLatin1(f[21].data, f[21].size));
}

void parseRAWIMUX(DecoderContext &ctx, const QByteArray &line)
{
    LineFields f;
    if (!openLog(line, 22, &f))
        return;
    bool weekOk = false, secondsOk = false, typeOk = false;
    const uint32_t week = f[12].toUInt(&weekOk);
    const double seconds = f[13].toDouble(&secondsOk);
    if (!weekOk || !secondsOk)
        return;
    const TimeOfDay time = timeFromWeekSeconds(week, seconds);
    const uint32_t imuType = f[11].toUInt(&typeOk);
    // Leaving before the rate state is touched means the next good record measures its interval
    // from the last good one.
    if (!typeOk)
        return;

    // Rate factor: records per second from the interval to the previous record. A repeated time
    // stamp, a step back or a gap longer than a second gives no usable rate: the last one stays.
    int rate = 1;
    if (ctx.previousImuTime != -1.0) {
        const double interval = std::trunc(seconds * 1000.0 - ctx.previousImuTime * 1000.0);
        // The division is in integers: 5 ms gives 200 records per second, 300 ms gives 3. At the
        // turn of the week the seconds fall back towards zero, the interval is negative and the
        // stored factor is kept.
        if (interval >= 1.0 && interval <= 1000.0)
            ctx.imuRateFactor = static_cast<int>(1000 / static_cast<int64_t>(interval));
        rate = ctx.imuRateFactor;
    }
    // The time stamp and rate are updated before the antenna test, so lines arriving while another
    // antenna is current still count towards the interval.
    ctx.previousImuTime = seconds;
    const ImuScale scale = imuScale(imuType, rate);

    if (ctx.currentAntenna != 0)
        return;
    PosResultInfo &rec = ctx.records[0];
    writeTimeOfDay(ctx, 0, time);
    ctx.newData = true;
    // The log lists its axes as Z, Y, X, and both Y values change sign on the way into the record.
    const FieldTarget targets[] = {
        {15, &PosResultInfo::accZ, scale.acceleration}, {16, &PosResultInfo::accY, -scale.acceleration},
        {17, &PosResultInfo::accX, scale.acceleration}, {18, &PosResultInfo::gyroZ, scale.rate},
        {19, &PosResultInfo::gyroY, -scale.rate},       {20, &PosResultInfo::gyroX, scale.rate},
    };
    readInOrder(f, rec, targets);
}
