#pragma once
// Low-level reading of receiver lines: cutting a line into fields without copying, the toolkit-style
// number conversions, the NMEA checksum check and the time-of-day forms shared by the parsers.

#include <QByteArray>
#include <QVarLengthArray>
#include <cstdint>
#include <cstring>

struct PosResultInfo;
struct DecoderContext;

// A field of a line: a view into the line's bytes (valid while the line lives).
struct Field
{
    const char *data = nullptr;
    int size = 0;

    bool isEmpty() const { return size == 0; }
    bool equals(const char *text) const
    {
        const size_t n = std::strlen(text);
        return size == static_cast<int>(n) && std::memcmp(data, text, n) == 0;
    }
    bool endsWith(const char *text) const
    {
        const size_t n = std::strlen(text);
        return size >= static_cast<int>(n) && std::memcmp(data + size - n, text, n) == 0;
    }
    QByteArray toByteArray() const { return QByteArray(data, size); }

    // Conversions in the manner of the toolkit: surrounding white space allowed, empty fails.
    double toDouble(bool *ok = nullptr) const;
    uint32_t toUInt(bool *ok = nullptr, int base = 10) const;
    int32_t toInt(bool *ok = nullptr) const;
};

// Fields of one line, split at every separator, empty fields kept.
class LineFields
{
public:
    // NMEA sentences split at ',' and '*'; ASCII logs also at ';'.
    void splitNmea(const QByteArray &line) { split(line, false); }
    void splitLog(const QByteArray &line) { split(line, true); }

    int count() const { return m_fields.size(); }
    const Field &operator[](int i) const { return m_fields[i]; }
    // Index within the data fields (the last field holds the checksum and is never data).
    bool hasDataField(qint64 i) const { return i >= 0 && i < m_fields.size() - 1; }

private:
    void split(const QByteArray &line, bool log);
    QVarLengthArray<Field, 64> m_fields;
};

// The NMEA XOR checksum check: a '$' followed later by '*' and exactly two hexadecimal digits
// (white space around them allowed) equal to the XOR of the bytes between them.
bool verifyNmeaChecksum(const QByteArray &line);
// The receiver's CRC-32 check of a '#' log line.
bool verifyLogChecksum(const QByteArray &line);

struct TimeOfDay
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Writes a time of day into a record, telling the context's epoch hook first when it changes.
void writeTimeOfDay(DecoderContext &ctx, int antenna, const TimeOfDay &time);
// Time of day from milliseconds (any value, taken modulo one day).
TimeOfDay timeFromMilliseconds(int64_t milliseconds);
// Time of day from seconds (any finite value, taken modulo one day). The millisecond is the floor of
// the fraction, robust to the representation error of decimal fractions (12.6 s gives 600 ms, not 599).
TimeOfDay timeFromSeconds(double seconds);
// hhmmss.sss of an NMEA time field; false for a value that is no time stamp (negative, too large).
bool timeFromNmea(double hhmmss, TimeOfDay *time);
// UTC of a GPS week and seconds of week, leap seconds taken from the day number.
TimeOfDay timeFromWeekSeconds(uint32_t week, double secondsOfWeek);

// ddmm.mmmm (or dddmm.mmmm) to degrees.
double nmeaDegrees(double value);
