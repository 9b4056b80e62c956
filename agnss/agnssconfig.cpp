/*
 * Holds the state that the window and the worker threads of a test series share, and the
 * arithmetic they have in common. The window sets parameters and hands in ephemeris data, which
 * passes the RTCM filter before it is stored and is handed out once per new set. Results are
 * written by index and read back as one full copy. One mutex guards the results and another the
 * assistance data, manual time, true position and result directory; no method holds both at once.
 * Single parameters are atomics, while most values from the configuration file are plain members
 * and must be read in before other threads use them.
 */
#include "agnssconfig.h"

#include "rtcmframe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSettings>
#include <algorithm>
#include <climits>
#include <cmath>

Q_LOGGING_CATEGORY(lcAgnssConfig, "tessarox.agnss.config", QtInfoMsg)

namespace {
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kEccentricity2 = 0.006694380004260814;
constexpr double kPi = 3.14159265358979323846;

// Radii of curvature of the ellipsoid in metres: the meridian radius turns degrees of latitude
// into metres, the prime vertical radius, times the cosine of the latitude, degrees of longitude.
struct Radii
{
    double meridian;      // M
    double primeVertical; // N
};

Radii radiiAt(double latitudeDegrees)
{
    const double phi = latitudeDegrees * kPi / 180.0;
    const double s = std::sin(phi);
    // Lies between 1 - e² and 1, so both divisions below are defined at every latitude. At the
    // equator it is 1, which gives N = 6,378,137 m and M of about 6,335,439 m.
    const double w2 = 1.0 - kEccentricity2 * s * s;
    return {(1.0 - kEccentricity2) * kSemiMajorAxis / std::pow(w2, 1.5), kSemiMajorAxis / std::sqrt(w2)};
}

// Only a missing key yields the fallback. A key that is present but empty, or reads "12.5" or "5,
// 6", replaces the default with 0.
int readInt(QSettings &settings, const char *key, int fallback)
{
    const QVariant value = settings.value(QLatin1String(key));
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? n : 0; // a value that is not an integer reads as 0
}

// A refused value as the tool log shows it: its start is enough to find it in the file.
QString shownValue(const QString &text)
{
    constexpr int kShownChars = 40;
    return text.size() > kShownChars ? text.left(kShownChars) + QStringLiteral("...") : text;
}
} // namespace

// Needs the application object, from which the program directory comes. The local static is
// initialised by one thread even when several make the first call together.
AgnssConfig *AgnssConfig::instance()
{
    // Made once and never destroyed: worker threads may still use it while the program ends.
    static AgnssConfig *config = new AgnssConfig(QCoreApplication::applicationDirPath());
    return config;
}

AgnssConfig::AgnssConfig(const QString &programDir)
    : m_programDir(programDir), m_results(new TtffResult[kAgnssResultSlots]), m_resultDir(programDir)
{
    ReadConfigData();
    m_filterMode = 1;
    // 31 = 1 + 2 + 4 + 8 + 16, the bits of all five systems in AgnssSystem.
    m_systemMask = 31;
}

// Writes members that have no lock, so it belongs before the start of any thread that reads them;
// the constructor runs it. Each value is its own fallback: an absent key leaves the member as it
// was, which on the first read is the default in the header.
void AgnssConfig::ReadConfigData()
{
    qCDebug(lcAgnssConfig) << "path" << m_programDir;
    const QString path = QDir(m_programDir).filePath(QStringLiteral("AgnssConfig.ini"));
    if (!QFileInfo::exists(path)) {
        // This calls the member, not the free function of the same name. The free one goes through
        // instance(), which may still be constructing this very object.
        writeTtffLog(QStringLiteral("ReadConfigData"), QStringLiteral("AgnssConfig.ini is not exist!"));
    } else {
        QSettings settings(path, QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        settings.beginGroup(QStringLiteral("AGNSS"));
        m_testMaxNumber = readInt(settings, "TestMaxNumber", m_testMaxNumber);
        m_testTimeOut = readInt(settings, "TestTimeOut", m_testTimeOut);
        m_saveRxFlag = readInt(settings, "SaveRXFlag", m_saveRxFlag);
        m_handTime = readInt(settings, "HandTime", m_handTime);
        m_resetCount = readInt(settings, "ResetCount", m_resetCount);
        m_startTime = readInt(settings, "StartTime", m_startTime);
        // Stored as written in the file, without the conversion from seconds to milliseconds that
        // setWaitTime makes.
        m_waitTime = readInt(settings, "WaitTime", m_waitTime);
        m_testMode = readInt(settings, "TestMode", m_testMode);
        m_sendTimeS = readInt(settings, "SendTime", m_sendTimeS);
        m_rxSendWait = readInt(settings, "RXSendWait", m_rxSendWait);
        m_sendCycleS = readInt(settings, "SendCycle", m_sendCycleS);
        const QVariant rxCycle = settings.value(QStringLiteral("RXCycle"));
        if (rxCycle.isValid()) {
            // "5, 6" reads as a list: shown as written.
            const QString text = rxCycle.type() == QVariant::StringList
                ? rxCycle.toStringList().join(QStringLiteral(", "))
                : rxCycle.toString();
            const int ms = rxCycleMsFromText(text);
            if (ms > 0) {
                m_rxCycle = ms;
            } else {
                // Taken as 0 it would re-request without pause, thousands of times a second.
                writeTtffLog(QStringLiteral("ReadConfigData"),
                             QStringLiteral("RXCycle=\"%1\" is not a positive whole number of seconds; "
                                            "the default %2 s is kept")
                                 .arg(shownValue(text))
                                 .arg(kDefaultRxCycleS));
            }
        }
    }
}

// Goes by the characters, so signs inside the number, decimals and units are refused. " +007 " is
// trimmed, loses its plus sign and its zeros, and gives 7000.
int rxCycleMsFromText(const QString &text)
{
    QStringRef digits = QStringRef(&text).trimmed();
    if (digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    // Leading zeros go before the digits are counted: "000000000060" is 60 seconds, not a number
    // too long to hold.
    while (digits.startsWith(QLatin1Char('0')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return 0; // zero seconds
    // More than ten digits of seconds is far beyond what an int of milliseconds holds.
    if (digits.size() > 10)
        return INT_MAX;
    // Ten digits times 1000 fit 64 bits, so the product is exact before it is held at INT_MAX. The
    // largest period kept as written is 2,147,483 s.
    return int(qMin<qint64>(digits.toLongLong() * 1000, INT_MAX));
}

// Resets the counts only. Old records stay in their slots until overwritten, so a reader must stop
// at the result count.
void AgnssConfig::clearResults()
{
    QMutexLocker locker(&m_resultMutex);
    m_testCount = 0;
    m_resultCount = 0;
}

// Returns 0 for a count outside 1 to m_testMaxNumber and leaves the stored count unchanged; the
// caller takes 0 as the refusal.
int AgnssConfig::setTestCount(int n)
{
    QMutexLocker locker(&m_resultMutex);
    if (n < 1 || n > m_testMaxNumber)
        return 0;
    m_testCount = n;
    return n;
}

int AgnssConfig::testCount() const
{
    QMutexLocker locker(&m_resultMutex);
    return m_testCount;
}

void AgnssConfig::setRtcmFilter(int mode, int systemMask)
{
    m_filterMode = mode;
    m_systemMask = systemMask;
}

void AgnssConfig::setSendTimePos(bool sendTime, bool sendPos)
{
    m_sendTime = sendTime;
    m_sendPos = sendPos;
}

void AgnssConfig::sendTimePos(bool *sendTime, bool *sendPos) const
{
    if (sendTime)
        *sendTime = m_sendTime;
    if (sendPos)
        *sendPos = m_sendPos;
}

void AgnssConfig::setManualTime(const QDateTime &time)
{
    QMutexLocker locker(&m_dataMutex);
    m_manualTime = time;
}

QDateTime AgnssConfig::manualTime() const
{
    QMutexLocker locker(&m_dataMutex);
    return m_manualTime;
}

// Reads, advances and writes back under one lock, so that a time set meanwhile by another thread
// is not overwritten with the old one plus a second.
void AgnssConfig::addManualSecond()
{
    QMutexLocker locker(&m_dataMutex);
    m_manualTime = m_manualTime.addSecs(1);
}

void AgnssConfig::setWaitTime(int seconds)
{
    // Widened before multiplying, so the range check sees the true product. A negative number of
    // seconds, or more than 2,147,483, is stored as 0.
    const qint64 ms = qint64(seconds) * 1000;
    m_waitTime = (seconds < 0 || ms > INT_MAX) ? 0 : int(ms);
}

void AgnssConfig::setTruePosition(bool valid, double lon, double lat, double height, const QString &threshold)
{
    Q_UNUSED(threshold) // accepted, not used
    QMutexLocker locker(&m_dataMutex);
    m_truePosition = TruePosition{valid, lon, lat, height};
}

void AgnssConfig::truePosition(TruePosition *position) const
{
    QMutexLocker locker(&m_dataMutex);
    *position = m_truePosition;
}

void AgnssConfig::setResultDir(const QString &dir)
{
    QMutexLocker locker(&m_dataMutex);
    m_resultDir = dir;
}

QString AgnssConfig::resultDir() const
{
    QString dir;
    {
        // The lock ends with this block: creating the directory may be slow and must not hold up
        // threads that want the assistance data.
        QMutexLocker locker(&m_dataMutex);
        dir = m_resultDir;
    }
    QDir().mkpath(dir);
    return dir;
}

void AgnssConfig::readModes(int *testMode, int *sendTime, int *sendCycle) const
{
    *testMode = m_testMode;
    *sendTime = m_sendTimeS;
    *sendCycle = m_sendCycleS;
}

void AgnssConfig::readLimits(int *testMaxNumber, int *testTimeOut, int *resetCount, int *startTime, int *waitTime,
                             int *rxSendWait) const
{
    *testMaxNumber = m_testMaxNumber;
    *testTimeOut = m_testTimeOut;
    *resetCount = m_resetCount;
    *startTime = m_startTime;
    *waitTime = m_waitTime;
    *rxSendWait = m_rxSendWait;
}

// The count grows by at most one per call, so it matches the filled slots only when tests are
// stored in order from 0. Storing index 0 twice and then 1 gives counts of 1, 1 and 2; an index
// out of range is dropped.
void AgnssConfig::storeResult(int index, const TtffResult &record)
{
    QMutexLocker locker(&m_resultMutex);
    if (index < 0 || index >= m_testMaxNumber || index >= kAgnssResultSlots)
        return;
    m_results[index] = record;
    if (m_resultCount <= index)
        ++m_resultCount;
}

// Copies the counts and all slots under one lock, so they belong to the same moment. The snapshot
// holds 10,000 records and is too large for a thread's stack; callers should keep it on the heap.
void AgnssConfig::copyResults(ResultSnapshot *snapshot) const
{
    QMutexLocker locker(&m_resultMutex);
    snapshot->testCount = m_testCount;
    snapshot->resultCount = m_resultCount;
    std::copy(m_results.get(), m_results.get() + kAgnssResultSlots, snapshot->results);
}

bool AgnssConfig::setAgnssData(const QByteArray &data)
{
    // Filtered before the lock is taken, so that other threads wait only for the short exchange
    // below.
    const QByteArray filtered = filterRtcm(data);
    // A hand-in without usable frames (a caster window without ephemerides) must not wipe the
    // last good set.
    if (filtered.isEmpty())
        return false;
    QMutexLocker locker(&m_dataMutex);
    m_agnssData = filtered;
    m_newDataFlag = 1;
    return true;
}

// Hands out each set once: the flag falls, but the bytes stay stored. With nothing new it returns
// an empty array and does not touch *flag, so the caller must initialise that itself.
QByteArray AgnssConfig::takeAgnssData(int *flag)
{
    QMutexLocker locker(&m_dataMutex);
    if (!m_newDataFlag)
        return QByteArray();
    *flag = m_newDataFlag;
    m_newDataFlag = 0;
    return m_agnssData;
}

QByteArray AgnssConfig::filterRtcm(const QByteArray &data) const
{
    // The leading :: reaches the free function, which this member's own name hides.
    return ::filterRtcm(data, m_filterMode, m_systemMask);
}

// Opens and closes the file for every line, so each one is on disk in order and nothing stays open
// between calls. A line is dropped when the file cannot be opened.
void AgnssConfig::writeTtffLog(const QString &tag, const QString &text) const
{
    static QMutex fileMutex; // whole lines when several threads log at once
    const QByteArray line = '[' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")).toLocal8Bit()
        + ']' + tag.toLocal8Bit() + ':' + text.toLocal8Bit() + '\n';
    QMutexLocker locker(&fileMutex);
    QFile file(QDir(m_programDir).filePath(QStringLiteral("TTFFlog.log")));
    if (file.open(QIODevice::Append))
        file.write(line);
}

QByteArray filterRtcm(const QByteArray &data, int mode, int systemMask)
{
    if (mode == 0)
        return data;
    QByteArray out;
    RtcmFrame::scan(reinterpret_cast<const unsigned char *>(data.constData()), data.size(), true,
                    [&](const unsigned char *frame, int length) {
                        const int type = RtcmFrame::messageType(frame);
                        qCDebug(lcAgnssConfig) << "message_type" << type << length;
                        // A frame needs both a listed type and its system's bit. Mask 3 (GPS and
                        // BDS) keeps types 1019, 1042 and 63 and drops 1020.
                        const bool keep = (type == 1019 && (systemMask & AgnssGps))
                            || ((type == 1042 || type == 63) && (systemMask & AgnssBds))
                            || (type == 1020 && (systemMask & AgnssGlonass))
                            || ((type == 1045 || type == 1046) && (systemMask & AgnssGalileo))
                            || (type == 1044 && (systemMask & AgnssQzss));
                        // The length covers the message alone; Overhead adds the framing around
                        // it, so that the kept bytes are again a complete frame.
                        if (keep)
                            out.append(reinterpret_cast<const char *>(frame), length + RtcmFrame::Overhead);
                    });
    return out;
}

void writeTtffLog(const QString &tag, const QString &text)
{
    AgnssConfig::instance()->writeTtffLog(tag, text);
}

// Splits the distance into east and north parts and divides each by the metres in one degree
// there. At the equator a degree of longitude is about 111,319 m, so 1,113.19 m due east (azimuth
// π/2) adds 0.01 degrees. The inputs are copies, so the outputs may point at the caller's own
// variables.
void offsetPosition(double lon, double lat, double azimuth, double distance, double *lonOut, double *latOut)
{
    const Radii r = radiiAt(lat);
    const double phi = lat * kPi / 180.0;
    *lonOut = lon + std::sin(azimuth) * distance / (r.primeVertical * std::cos(phi) * 2 * kPi / 360.0);
    *latOut = lat + std::cos(azimuth) * distance / (r.meridian * 2 * kPi / 360.0);
}

// Treats the ground as flat around the first position, whose latitude and height set the scale, so
// it suits short distances. Parts of 3 m east, 4 m north and 0 m up give 5 m.
double positionDistance(double lat1, double lon1, double h1, double lat2, double lon2, double h2)
{
    const Radii r = radiiAt(lat1);
    const double phi = lat1 * kPi / 180.0;
    const double north = (r.meridian + h1) * (lat2 - lat1) * kPi / 180.0;
    const double east = (r.primeVertical + h1) * (lon2 - lon1) * kPi / 180.0 * std::cos(phi);
    const double up = h2 - h1;
    return std::sqrt(east * east + north * north + up * up);
}

// Counts whole days first, then adds the time of day with the leap seconds. For 1 January 2024,
// 00:00:00 and 18 leap seconds, the day count is 16,066: week 2295, day 1, and 86,418,000 ms of
// week.
void utcToGpsTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                  int leapSeconds, int *week, int *msOfWeek)
{
    static const int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int m = qBound(1, month, 12);
    int days = kDaysBeforeMonth[m - 1] + day;
    // The count by four-year blocks already includes the leap day, which January and February of a
    // leap year have not reached yet.
    if (year % 4 == 0 && m <= 2)
        days -= 1;
    days += 365 * (year % 4);
    days += 1461 * ((year - (year % 4) - 1992) / 4);
    days += 2922;
    qint64 t = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + millisecond + qint64(leapSeconds) * 1000;
    // Leap seconds can carry the time past midnight: 23:59:50 plus 18 s becomes 00:00:08 of the
    // next day. The second loop does the same backwards for a negative sum.
    while (t >= 86400000) {
        t -= 86400000;
        ++days;
    }
    while (t < 0) {
        t += 86400000;
        --days;
    }
    // 1456 days run from the GPS epoch, 6 January 1980, to 1 January 1984; the 2922 added above
    // cover the eight years from there to 1992.
    const int sinceEpoch = days + 1456;
    *week = sinceEpoch / 7;
    *msOfWeek = int((sinceEpoch % 7) * qint64(86400000) + t);
}
