#pragma once
// Process-wide state of a time-to-first-fix test series: the values of "AgnssConfig.ini", the
// parameters the window sets at each start, the result store (one record per test) and the
// assistance-data store (the latest ephemeris frames, with a flag telling the engine they are new).
// Also the small routines shared by the test program: its tool log, position offsets and distances,
// and UTC to GPS time.

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <atomic>
#include <memory>

struct TtffResult
{
    // Milliseconds since the epoch; -1 while the moment has not come.
    qint64 resetTime = -1;
    qint64 bannerTime = -1;
    qint64 aidSendTime = -1;
    qint64 lastSendTime = -1;
    qint64 firstFixTime = -1;
    qint64 rtkFixTime = -1;
    qint64 gpsWeek = -1;
    qint64 gpsSecond = -1;
    double distance = -1.0; // metres to the true position; -1 when not computed
    int valid = 0;

    void clear() { *this = TtffResult(); }
};

struct TruePosition
{
    bool valid = false;
    double longitude = 0; // decimal degrees, east positive
    double latitude = 0;  // decimal degrees, north positive
    double height = 0;    // metres above the ellipsoid
};

constexpr int kAgnssResultSlots = 10000;

struct ResultSnapshot
{
    int testCount = 0;
    int resultCount = 0;
    TtffResult results[kAgnssResultSlots];
};

// Satellite systems of the ephemeris filter and of the web-service request.
enum AgnssSystem { AgnssGps = 1, AgnssBds = 2, AgnssGlonass = 4, AgnssGalileo = 8, AgnssQzss = 16 };

class AgnssConfig
{
public:
    // The program's own instance, made on first use with the executable's directory.
    static AgnssConfig *instance();

    // A state rooted in programDir: "AgnssConfig.ini" is read from there, "TTFFlog.log" written
    // there, and it is the result directory until another is set.
    explicit AgnssConfig(const QString &programDir);
    AgnssConfig(const AgnssConfig &) = delete;
    AgnssConfig &operator=(const AgnssConfig &) = delete;

    QString programDir() const { return m_programDir; }

    void ReadConfigData();

    // --- series parameters ---
    void clearResults();
    int setTestCount(int n);
    int testCount() const;
    void setRtcmFilter(int mode, int systemMask);
    int filterMode() const { return m_filterMode; }
    int systemMask() const { return m_systemMask; }
    void setSendTimePos(bool sendTime, bool sendPos);
    void sendTimePos(bool *sendTime, bool *sendPos) const;
    void setRtkCheck(bool on) { m_rtkCheck = on; }
    bool rtkCheck() const { return m_rtkCheck; }
    void setManualTime(const QDateTime &time);
    QDateTime manualTime() const;
    void addManualSecond();
    void setLeapSeconds(int seconds) { m_leapSeconds = seconds; }
    int leapSeconds() const { return m_leapSeconds; }
    void setResetType(int type) { m_resetType = type; }
    int resetType() const { return m_resetType; }
    void setTimeOffset(int seconds) { m_timeOffset = seconds; }
    int timeOffset() const { return m_timeOffset; }
    void setWaitTime(int seconds);
    int waitTime() const { return m_waitTime; }
    void setTruePosition(bool valid, double lon, double lat, double height, const QString &threshold);
    void truePosition(TruePosition *position) const;
    void setResultDir(const QString &dir);
    QString resultDir() const; // made first when missing
    void readModes(int *testMode, int *sendTime, int *sendCycle) const;
    void readLimits(int *testMaxNumber, int *testTimeOut, int *resetCount, int *startTime, int *waitTime,
                    int *rxSendWait) const;
    int handTime() const { return m_handTime; }
    int saveRxFlag() const { return m_saveRxFlag; }
    int rxCycle() const { return m_rxCycle; }
    void setProgress(int percent) { m_progress = percent; }
    int progress() const { return m_progress; }

    // --- result store ---
    void storeResult(int index, const TtffResult &record);
    void copyResults(ResultSnapshot *snapshot) const;

    // --- assistance-data store ---
    // Filtered input replaces the stored data and raises the new-data flag. Input that filters to
    // nothing leaves the stored data and the flag as they were (and returns false).
    bool setAgnssData(const QByteArray &data);
    QByteArray takeAgnssData(int *flag);
    QByteArray filterRtcm(const QByteArray &data) const;

    // One line of "TTFFlog.log" in the program directory.
    void writeTtffLog(const QString &tag, const QString &text) const;

private:
    const QString m_programDir;

    mutable QMutex m_resultMutex;
    int m_testCount = 0;
    int m_resultCount = 0;
    std::unique_ptr<TtffResult[]> m_results;

    mutable QMutex m_dataMutex; // assistance data, manual time, true position, result directory
    QByteArray m_agnssData;
    int m_newDataFlag = 0;
    QDateTime m_manualTime;
    TruePosition m_truePosition;
    QString m_resultDir;

    std::atomic<bool> m_sendTime{false};
    std::atomic<bool> m_sendPos{false};
    std::atomic<bool> m_rtkCheck{false};
    std::atomic<int> m_leapSeconds{18};
    std::atomic<int> m_resetType{0};
    std::atomic<int> m_timeOffset{0};
    std::atomic<int> m_filterMode{1};
    std::atomic<int> m_systemMask{31};
    std::atomic<int> m_progress{0};

    // From the configuration file.
    int m_testMaxNumber = 1000;
    int m_testTimeOut = 60;
    int m_saveRxFlag = 0;
    int m_handTime = 0;
    int m_resetCount = 3;
    int m_startTime = 6;
    std::atomic<int> m_waitTime{1000};
    int m_testMode = 1;
    int m_sendTimeS = 3600;
    int m_rxSendWait = 10;
    int m_sendCycleS = 10;
    static constexpr int kDefaultRxCycleS = 60000;
    int m_rxCycle = kDefaultRxCycleS * 1000;
};

// The RTCM 3 filter: mode 0 passes the input unchanged; otherwise only CRC-valid frames of the
// ephemeris types of the systems in systemMask are kept (1019 GPS; 1042 and 63 BDS; 1020 GLONASS;
// 1045 and 1046 Galileo; 1044 QZSS), each input on its own.
QByteArray filterRtcm(const QByteArray &data, int mode, int systemMask);

// The tool log of the program's own instance.
void writeTtffLog(const QString &tag, const QString &text);

// RXCycle's text from "AgnssConfig.ini" as the re-request period in milliseconds: a positive whole
// number of seconds, held at the largest period a timer takes when its milliseconds do not fit an
// int. Anything else gives 0, which is no period: a 0 ms timer would ask the service without pause.
int rxCycleMsFromText(const QString &text);

// Moves (lon, lat) in degrees by distance metres along azimuth (radians clockwise from north).
void offsetPosition(double lon, double lat, double azimuth, double distance, double *lonOut, double *latOut);

// GPS week and milliseconds of week of a UTC date and time (valid for 1992 to 2099).
void utcToGpsTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                  int leapSeconds, int *week, int *msOfWeek);

// Metres between two positions (latitudes and longitudes in degrees, heights in metres).
double positionDistance(double lat1, double lon1, double h1, double lat2, double lon2, double h2);
