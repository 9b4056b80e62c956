#pragma once
// One receiver's output as a busy receiver sends it, for load runs: a recorded NMEA capture with the
// simulated position and interference logs mixed in once a second of its time, and whole RTCM 3
// frames of a recorded correction stream between its lines, repeated until it is long enough.
// Receivers 0 to 3 take different captures, so no two streams are alike.

#include <QByteArray>
#include <QString>

namespace recsim {

// The length of the whole RTCM 3 frame (good CRC-24Q) that starts at `at`, or 0 when none does.
int rtcmFrameLengthAt(const QByteArray &bytes, int at);

// The whole RTCM 3 frames (good CRC-24Q) of a capture, in order; what lies between them is skipped.
QList<QByteArray> rtcmFrames(const QByteArray &capture);

// A recorded capture as a receiver sends it: every line of printable text ends with CR LF (a line
// recorded with LF alone gets its CR); RTCM 3 frames and lines holding other bytes pass unchanged.
QByteArray withReceiverLineEnds(const QByteArray &capture);

// At least minBytes of receiver `receiver`'s output (0 to 3), ending at a line or frame end, made
// from the captures in dataDir (the project's captures, tests/data/captures). Empty when they
// cannot be read.
QByteArray loadStream(int receiver, qint64 minBytes, const QString &dataDir);

} // namespace recsim
