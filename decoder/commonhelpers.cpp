/*
 * Checks "$" and "#" lines against the number after their '*', and converts day numbers, INS
 * status codes and packed message times through constant tables and bit shifts. No state is kept
 * between calls. The status lookups answer unknown input with the inactive status instead of an
 * error, so a caller that must tell the difference has to check beforehand. The thread helpers act
 * on the QThread passed in and accept null.
 */
#include "commonhelpers.h"

#include <QThread>
#include <cstring>

namespace {

struct InsStatus {
    int code;
    const char *name;
};

// Codes 4 and 5 have no entry, so insStatusName gives INS_INACTIVE for them.
constexpr InsStatus kInsStatus[] = {
    {0, "INS_INACTIVE"},
    {1, "INS_ALIGNING"},
    {2, "INS_HIGH_VARIANCE"},
    {3, "INS_SOLUTION_GOOD"},
    {6, "INS_SOLUTION_FREE"},
    {7, "INS_ALIGNMENT_COMPLETE"},
    {8, "DETERMINING_ORIENTATION"},
    {9, "WAITING_INITIALPOS"},
    {10, "WAITING_AZIMUTH"},
    {11, "INITIALIZING_BIASES"},
    {12, "MOTION_DETECT"},
};

// Day numbers (from the GPS epoch) from which GPS runs ahead of UTC by one more second.
constexpr quint16 kLeapSecondDays[] = {542,  907,  1272, 2003, 2917, 3648,  4013,  4560,  4925,
                                       5290, 5839, 6386, 6935, 9492, 10588, 11865, 12960, 13510};

// Parses the checksum text after '*': hex digits, surrounding white space allowed.
bool parseHexChecksum(const QString &text, quint32 *value)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const qulonglong parsed = trimmed.toULongLong(&ok, 16);
    // A value wider than 32 bits or one with a sign is no checksum; *value stays untouched on
    // failure.
    if (!ok || parsed > 0xFFFFFFFFull || trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-')))
        return false;
    *value = static_cast<quint32>(parsed);
    return true;
}

} // namespace

bool verifyChecksum(QString line)
{
    if (line.isEmpty())
        return false;
    const QChar lead = line.at(0);
    if (lead != QLatin1Char('$') && lead != QLatin1Char('#'))
        return false;
    const int star = line.indexOf(QLatin1Char('*'));
    if (star < 0)
        return false;

    const QByteArray head = line.left(star).toLatin1();
    // Starts after the lead character, which the checksum does not cover, and stops at a zero byte
    // even when the '*' comes later.
    int end = 1;
    while (end < head.size() && head.at(end) != '\0')
        ++end;
    const char *covered = head.constData() + 1;
    const int coveredLength = end - 1;

    quint32 given = 0;
    if (!parseHexChecksum(line.mid(star + 1), &given))
        return false;
    if (lead == QLatin1Char('$'))
        return given == nmeaChecksum(covered, coveredLength);
    return given == receiverCrc32(covered, coveredLength);
}

int countBits(int value)
{
    int count = 0;
    for (int bit = 0; bit < 8; ++bit)
        count += (value >> bit) & 1;
    return count;
}

const char *findBytes(const char *bytes, int length, const char *pattern, int patternLength)
{
    if (!bytes || !pattern || patternLength <= 0 || patternLength > length)
        return nullptr;
    for (int pos = 0; pos <= length - patternLength; ++pos) {
        if (std::memcmp(bytes + pos, pattern, static_cast<size_t>(patternLength)) == 0)
            return bytes + pos;
    }
    return nullptr;
}

int gpsLeapSeconds(int dayNumber)
{
    constexpr int count = sizeof(kLeapSecondDays) / sizeof(kLeapSecondDays[0]);
    // A day before the epoch gets the full table count, 18, not 0.
    if (dayNumber < 0)
        return count;
    // Scans back from the newest entry; the matching index plus one is the number of leap seconds.
    // Day 541 gives 0, day 542 gives 1, day 13510 and later give 18.
    for (int i = count - 1; i >= 0; --i) {
        if (kLeapSecondDays[i] <= dayNumber)
            return i + 1;
    }
    return 0;
}

int insStatusCode(const QString &name)
{
    for (const InsStatus &status : kInsStatus) {
        if (name == QLatin1String(status.name))
            return status.code;
    }
    // An unknown name gives the same 0 as INS_INACTIVE.
    return 0;
}

QString insStatusName(int code)
{
    for (const InsStatus &status : kInsStatus) {
        if (status.code == code)
            return QString::fromLatin1(status.name);
    }
    return QStringLiteral("INS_INACTIVE");
}

int msmEpochSeconds(int messageType, const unsigned char *p)
{
    const quint32 v = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    if ((messageType >= 1071 && messageType <= 1077) || (messageType >= 1091 && messageType <= 1097)
        || (messageType >= 1111 && messageType <= 1117))
        return static_cast<int>((v >> 2) / 1000);
    if (messageType >= 1081 && messageType <= 1087) {
        // The top three bits hold the day, the next 27 the milliseconds of GLONASS time, which
        // runs 3 hours ahead of UTC. 10782 is those 10800 seconds less 18 leap seconds: day 1 at 0
        // ms gives 86400 - 10782 = 75618. Early on day 0 the result is negative.
        const int dayOfWeek = static_cast<int>(p[0] >> 5);
        const int timeOfDayMs = static_cast<int>((v & 0x1FFFFFFF) >> 2);
        return dayOfWeek * 86400 + timeOfDayMs / 1000 - 10782;
    }
    if (messageType >= 1121 && messageType <= 1127)
        return static_cast<int>((v >> 2) / 1000 + 14);
    return 0;
}

void startThread(QThread *thread)
{
    if (!thread || thread->isRunning())
        return;
    thread->start(QThread::InheritPriority);
}

bool quitThread(QThread *thread, int waitMs, bool requestInterruption)
{
    if (!thread || !thread->isRunning())
        return true;
    if (requestInterruption)
        thread->requestInterruption();
    thread->quit();
    // A negative wait is handled apart, because the cast to unsigned long below would turn it into
    // a huge time limit.
    if (waitMs < 0)
        return thread->wait();
    return thread->wait(static_cast<unsigned long>(waitMs));
}

bool isSameList(QStringList a, QStringList b)
{
    if (a.size() != b.size())
        return false;
    // Sorting works on the by-value copies, so the caller's lists keep their order. Repeats count:
    // {a, a, b} differs from {a, b, b}.
    a.sort(Qt::CaseSensitive);
    b.sort(Qt::CaseSensitive);
    return a == b;
}
