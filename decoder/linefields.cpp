/*
 * Turns the text of a receiver line into checked numbers and times of day. split() only records
 * where each field lies in the line's own bytes, so the line must outlive the fields and stay
 * unchanged; the Field conversions then trim a field and accept it whole or not at all. The two
 * verify functions check a line's checksum before its content is relied on. Times from seconds,
 * week seconds or milliseconds all end in timeFromMilliseconds(), while writeTimeOfDay() stores a
 * result and announces changes.
 */
#include "linefields.h"

#include "commonhelpers.h"
#include "decodercontext.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Below any real fraction of a millisecond, above the error of decimal seconds held in a double.
constexpr double kMsEpsilon = 1e-6;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

void trim(const char *&begin, const char *&end)
{
    while (begin < end && isSpace(*begin))
        ++begin;
    while (end > begin && isSpace(end[-1]))
        --end;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template<typename T>
T fail(bool *ok)
{
    // Without an ok pointer a caller cannot tell a failed field from a real 0.
    if (ok)
        *ok = false;
    return T(0);
}

} // namespace

int32_t DecoderContext::now() const
{
    return static_cast<int32_t>(fixedClock ? fixedClock : static_cast<int64_t>(std::time(nullptr)));
}

double Field::toDouble(bool *ok) const
{
    const char *begin = data;
    const char *end = data + size;
    trim(begin, end);
    // std::from_chars takes no leading '+', so it is skipped here; a second sign is refused, or
    // "+-5" would pass as -5.
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && (*begin == '-' || *begin == '+'))
            return fail<double>(ok);
    }
    if (begin == end)
        return fail<double>(ok);
    double value = 0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // The end check refuses "12x", and the finite check refuses "inf" and "nan", which from_chars
    // does read.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return fail<double>(ok);
    if (ok)
        *ok = true;
    return value;
}

uint32_t Field::toUInt(bool *ok, int base) const
{
    const char *begin = data;
    const char *end = data + size;
    trim(begin, end);
    if (begin < end && *begin == '+')
        ++begin;
    // Needs a digit after the prefix: "0x1F" gives 31, while a bare "0x" fails at the 'x'.
    if (base == 16 && end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X'))
        begin += 2;
    if (begin == end)
        return fail<uint32_t>(ok);
    uint64_t value = 0;
    for (const char *p = begin; p < end; ++p) {
        const int digit = hexValue(*p);
        if (digit < 0 || digit >= base)
            return fail<uint32_t>(ok);
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Checking after each digit keeps the 64-bit value from overflowing however long the field
        // is.
        if (value > 0xFFFFFFFFull)
            return fail<uint32_t>(ok);
    }
    if (ok)
        *ok = true;
    return static_cast<uint32_t>(value);
}

int32_t Field::toInt(bool *ok) const
{
    const char *begin = data;
    const char *end = data + size;
    trim(begin, end);
    bool negative = false;
    if (begin < end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    if (begin == end)
        return fail<int32_t>(ok);
    int64_t value = 0;
    for (const char *p = begin; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return fail<int32_t>(ok);
        value = value * 10 + (*p - '0');
        // Lets 2147483648 through so that "-2147483648" can be read; the check after the sign
        // refuses it as a positive number.
        if (value > 2147483648ll)
            return fail<int32_t>(ok);
    }
    if (negative)
        value = -value;
    if (value > 2147483647ll)
        return fail<int32_t>(ok);
    if (ok)
        *ok = true;
    return static_cast<int32_t>(value);
}

void LineFields::split(const QByteArray &line, bool log)
{
    m_fields.clear();
    const char *p = line.constData();
    const char *end = p + line.size();
    const char *start = p;
    for (; p < end; ++p) {
        const char c = *p;
        // The '*' also separates, so the checksum is the last field: "$GPHDT,123.4,T*1A" gives
        // four. Empty fields are kept, so positions stay fixed, and an empty line gives one empty
        // field.
        if (c == ',' || c == '*' || (log && c == ';')) {
            m_fields.append(Field{start, static_cast<int>(p - start)});
            start = p + 1;
        }
    }
    m_fields.append(Field{start, static_cast<int>(end - start)});
}

bool verifyNmeaChecksum(const QByteArray &line)
{
    const int begin = line.indexOf('$');
    const int star = line.indexOf('*');
    // Text before the '$' is tolerated, but the first '*' must follow it.
    if (begin < 0 || star < 0 || star < begin)
        return false;
    const char *digits = line.constData() + star + 1;
    const char *end = line.constData() + line.size();
    trim(digits, end);
    // Exactly two hex digits: anything else (none, one, letters that are no digits) never passes.
    if (end - digits != 2)
        return false;
    const int high = hexValue(digits[0]);
    const int low = hexValue(digits[1]);
    if (high < 0 || low < 0)
        return false;
    const quint8 sum = nmeaChecksum(line.constData() + begin + 1, star - begin - 1);
    return sum == ((high << 4) | low);
}

bool verifyLogChecksum(const QByteArray &line)
{
    if (line.isEmpty() || line.at(0) != '#')
        return false;
    const int star = line.indexOf('*');
    if (star < 0)
        return false;
    const char *digits = line.constData() + star + 1;
    const char *end = line.constData() + line.size();
    trim(digits, end);
    // At most eight digits, so the shifts below cannot push bits out of the 32-bit value.
    if (digits == end || end - digits > 8)
        return false;
    quint32 given = 0;
    for (const char *p = digits; p < end; ++p) {
        const int digit = hexValue(*p);
        if (digit < 0)
            return false;
        given = (given << 4) | static_cast<quint32>(digit);
    }
    // The covered text stops early at a zero byte.
    const char *covered = line.constData() + 1;
    // The '#' at index 0 puts star at 1 or more, so the length is never negative.
    const void *zero = std::memchr(covered, '\0', static_cast<size_t>(star - 1));
    const int coveredLength = zero ? static_cast<int>(static_cast<const char *>(zero) - covered) : star - 1;
    return receiverCrc32(covered, coveredLength) == given;
}

void writeTimeOfDay(DecoderContext &ctx, int antenna, const TimeOfDay &time)
{
    PosResultInfo &rec = ctx.records[antenna];
    // The callback must run before the fields are overwritten, so that it still sees the record of
    // the old time.
    if (ctx.beforeTimeChange
        && (rec.hour != time.hour || rec.minute != time.minute || rec.second != time.second
            || rec.millisecond != time.millisecond))
        ctx.beforeTimeChange(antenna);
    rec.hour = time.hour;
    rec.minute = time.minute;
    rec.second = time.second;
    rec.millisecond = time.millisecond;
}

TimeOfDay timeFromMilliseconds(int64_t milliseconds)
{
    int64_t ms = milliseconds % kMsPerDay;
    // The remainder of a negative number is negative, so a day is added: -18000 ms becomes
    // 86382000, which is 23:59:42.
    if (ms < 0)
        ms += kMsPerDay;
    TimeOfDay t;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

TimeOfDay timeFromSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return TimeOfDay();
    const double withinDay = std::fmod(seconds, 86400.0);
    // The small addition lifts a product that falls just short of a whole millisecond:
    // 1229.9999999998 becomes 1230, not 1229.
    return timeFromMilliseconds(static_cast<int64_t>(std::floor(withinDay * 1000.0 + kMsEpsilon)));
}

bool timeFromNmea(double hhmmss, TimeOfDay *time)
{
    if (!std::isfinite(hhmmss) || hhmmss < 0 || hhmmss >= 4294967296.0)
        return false;
    // 123519.25 becomes 123519250 ms, c is 123519, and the divisions give 12:35:19.250. The range
    // test above keeps c within 32 bits.
    const int64_t totalMs = static_cast<int64_t>(std::floor(hhmmss * 1000.0 + kMsEpsilon));
    const uint32_t c = static_cast<uint32_t>(totalMs / 1000);
    time->hour = static_cast<int>(c / 10000);
    time->minute = static_cast<int>(c / 100 % 100);
    time->second = static_cast<int>(c % 100);
    time->millisecond = static_cast<int>(totalMs % 1000);
    return true;
}

TimeOfDay timeFromWeekSeconds(uint32_t week, double secondsOfWeek)
{
    if (!std::isfinite(secondsOfWeek))
        return TimeOfDay();
    const double day = static_cast<double>(week) * 7.0 + std::trunc(secondsOfWeek / 86400.0);
    // Clamped first, because converting a double outside the int range is undefined.
    const int dayNumber = day > 2147483647.0 ? 2147483647 : (day < -2147483648.0 ? -1 : static_cast<int>(day));
    const int leap = gpsLeapSeconds(dayNumber);
    // Week 2200 with 86418 seconds is day 15401, so 18 leap seconds come off and the result is
    // 00:00:00. Just after a week starts the difference is negative and wraps to the previous
    // evening.
    return timeFromSeconds(secondsOfWeek - leap);
}

double nmeaDegrees(double value)
{
    // The digits above the hundreds are degrees, the rest minutes: 4807.038 gives 48 + 7.038 / 60
    // = 48.1173. Truncation keeps this right for negative values too.
    const double degrees = std::trunc(value / 100.0);
    return degrees + (value - 100.0 * degrees) / 60.0;
}
