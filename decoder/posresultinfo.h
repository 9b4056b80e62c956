#pragma once
// The decoded snapshot of one antenna of one receiver, as the decoder sends it to the position and
// satellite views. A plain value type: copied whole, no pointers, travels in a QVariant.

#include <QMetaType>
#include <cfloat>
#include <cstdint>

// Largest finite double: the mark of a double field nothing has written yet.
constexpr double kUnsetDouble = DBL_MAX;

// Satellite system rows of a satellite table.
enum SatSystem : int {
    SysBDS = 0,
    SysGPS = 1,
    SysGLONASS = 2,
    SysGalileo = 3,
    SysQZSS = 4,
    SysSBAS = 5,
    SysNavIC = 6,
};
constexpr int kSatSystemCount = 7;
constexpr int kMaxSatsPerSystem = 50;
constexpr int kMaxSignalsPerSat = 6;

// One signal of a satellite.
struct SCN0Info
{
    int32_t m_nSignal = -1;        // NMEA signal id (GSV table) or the decoder's signal code (log table)
    double cn0 = kUnsetDouble;     // dB-Hz
    bool valid = false;
    int32_t updateTime = 0;        // seconds since 1970 of the last GSV update; 0 from the log parsers
};

// One satellite.
struct SatInfo
{
    int32_t prn = -1;
    double elevation = kUnsetDouble;   // degrees
    double azimuth = kUnsetDouble;     // degrees
    int32_t signalCount = 0;           // filled entries of m_aSCN0Info
    SCN0Info m_aSCN0Info[kMaxSignalsPerSat];
    int32_t updateTime = 0;            // seconds since 1970 of the last GSV update
};

// Satellites of the seven systems, up to fifty per system, filled from the start of each row.
struct SatInfoTable
{
    int32_t count[kSatSystemCount] = {};
    SatInfo sat[kSatSystemCount][kMaxSatsPerSystem];
    int32_t updateTime[kSatSystemCount] = {};

    void reset() { *this = SatInfoTable(); }
};

struct PosResultInfo
{
    int32_t hour = -1;
    int32_t minute = -1;
    int32_t second = -1;
    int32_t millisecond = -1;
    int32_t satsInUse = -1;
    int32_t ggaQuality = -1;
    int32_t rmcValid = -1;
    int32_t posTypeIndex = -1;
    int32_t insStatus = -1;
    int32_t satsUsed = -1;
    double lon = kUnsetDouble;
    double lat = kUnsetDouble;
    double height = kUnsetDouble;
    double horSpeed = kUnsetDouble;
    double velE = kUnsetDouble;
    double velN = kUnsetDouble;
    double velUp = kUnsetDouble;
    double roll = kUnsetDouble;
    double pitch = kUnsetDouble;
    double heading = kUnsetDouble;
    double accX = kUnsetDouble;
    double accY = kUnsetDouble;
    double accZ = kUnsetDouble;
    double gyroX = kUnsetDouble;
    double gyroY = kUnsetDouble;
    double gyroZ = kUnsetDouble;
    double latSigma = kUnsetDouble;
    double lonSigma = kUnsetDouble;
    double heightSigma = kUnsetDouble;
    SatInfoTable gsvSats;
    SatInfoTable logSats;

    void reset() { *this = PosResultInfo(); }
};

Q_DECLARE_METATYPE(PosResultInfo)

// Registers the record as the meta-type "PosResultInfo" (safe to call more than once).
void registerPosResultInfoMetaType();
