#pragma once
// Everything a line parser may change: the two antenna records, the new-data flag, the selected
// antenna and the inertial rate state. One context per decoder; parsers keep no state of their own.

#include "posresultinfo.h"

#include <QByteArray>
#include <cstdint>
#include <functional>

struct DecoderContext
{
    PosResultInfo records[2];      // index 0 primary antenna, 1 secondary antenna
    bool newData = false;          // set by every parser that wrote, except GSA and GSV
    int currentAntenna = 0;        // the antenna whose record is emitted and whose logs are read
    // True from a GSA sentence until a line other than GSA or GSV: the GSA sentences of one epoch
    // (one per satellite system) come together, so the next block starts a fresh count of satellites
    // in use instead of adding a second epoch's (a 5 Hz receiver sends five epochs a second).
    bool gsaBlockOpen = false;

    // Seconds of week of the last raw IMU record (-1: none yet), and the last usable rate factor.
    double previousImuTime = -1.0;
    int imuRateFactor = 1;

    // Receives every valid GGA sentence, for the NTRIP client's position report.
    std::function<void(const QByteArray &)> ggaSink;
    // Called just before a parser writes a time of day that differs from the record's current one
    // (lets a replay tool cut the stream into epochs). Optional.
    std::function<void(int antenna)> beforeTimeChange;
    // PC clock in seconds since 1970 for the satellite tables' update times; 0 means the real clock.
    int64_t fixedClock = 0;

    int32_t now() const;
    void resetRecords()
    {
        records[0].reset();
        records[1].reset();
    }
};
