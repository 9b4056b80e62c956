#pragma once
// Receiver logs the position views read, made with correct checksums, and a way to mix them into a
// recorded capture: once per second of the capture's own time, after its first GGA sentence of
// that second, an "#INSPVAA" (a vehicle turning at the capture's position) and a
// "#FREQJAMSTATUSA" (interference strength and status of L1, L2 and L5 as a script says).

#include <QByteArray>
#include <QDateTime>
#include <array>
#include <functional>

namespace recsim {

struct InsSolution
{
    QDateTime utc;                 // time of the solution (UTC)
    double lat = 0, lon = 0, height = 0; // degrees, metres
    double velN = 0, velE = 0, velUp = 0;
    double roll = 0, pitch = 0, heading = 0; // degrees
    QByteArray status = "INS_SOLUTION_GOOD";
};

// "#INSPVAA,...;week,seconds,lat,lon,height,velN,velE,velUp,roll,pitch,azimuth,status*crc\r\n",
// the GPS week and seconds of week from the UTC time.
QByteArray insPvaLog(const InsSolution &solution);

// The attitude of a vehicle turning at 12 degrees a second, rocking in roll and pitch, at second n.
InsSolution turningAttitude(int second);

struct FreqJamBand
{
    int strength = 0;
    int status = 0; // 0 none, 1 interference, 2 strong interference
};
using FreqJamBands = std::array<FreqJamBand, 3>; // L1, L2, L5

// "#FREQJAMSTATUSA" with the six band values in fields 11 to 16; the fields nobody reads are 0.
QByteArray freqJamStatusLog(const FreqJamBands &bands, const QDateTime &utc = QDateTime());

// A script of interference per band at second n: L1 rises and falls through all three states, L2
// steps between "none" and "interference", L5 flips to strong interference every fifth second.
FreqJamBands scriptedFreqJam(int second);

struct PositionLogOptions
{
    bool insPva = true;
    bool freqJam = true;
    std::function<FreqJamBands(int second)> freqJamScript = scriptedFreqJam;
};

// The capture (receiver output, CR LF lines) with the logs mixed in at one a second of its time.
// Seconds whose GGA carries no position get no logs.
QByteArray withPositionLogs(const QByteArray &receiverOutput, const PositionLogOptions &options = PositionLogOptions());

} // namespace recsim
