#pragma once
// Stateless helpers shared across the program: receiver checksums, RTCM helpers, GPS time,
// INS status names, thread start/stop and list comparison. Safe to call from any thread.

#include "checksums.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QThread;

// The checksums themselves live in checksums.h; these take a whole byte array.
inline quint32 receiverCrc32(const QByteArray &bytes) { return receiverCrc32(bytes.constData(), bytes.size()); }
inline quint16 crc16Xmodem(const QByteArray &bytes) { return crc16Xmodem(bytes.constData(), bytes.size()); }
inline quint8 nmeaChecksum(const QByteArray &bytes) { return nmeaChecksum(bytes.constData(), bytes.size()); }

// True when a "$..." NMEA sentence or "#..." receiver ASCII log carries a correct checksum after its '*'.
bool verifyChecksum(QString line);

// Number of set bits among the low 8 bits of value.
int countBits(int value);

// First occurrence of pattern inside bytes (byte-exact, zero bytes included), or nullptr.
const char *findBytes(const char *bytes, int length, const char *pattern, int patternLength);

// GPS minus UTC in seconds for a day number counted from 1980-01-06 (day 0).
int gpsLeapSeconds(int dayNumber);

// INS status names of the receivers' ASCII logs and their codes.
int insStatusCode(const QString &name);
QString insStatusName(int code);

// Epoch time in seconds of an RTCM multiple-signal message; p points at frame bytes 6..9.
int msmEpochSeconds(int messageType, const unsigned char *p);

// Starts a thread unless it is null or already running.
void startThread(QThread *thread);
// For a running thread: optionally request interruption, ask its event loop to quit, then wait
// at most waitMs milliseconds (-1: without limit). Returns true when the thread is not running afterwards.
bool quitThread(QThread *thread, int waitMs, bool requestInterruption);

// Same strings, in any order (case-sensitive).
bool isSameList(QStringList a, QStringList b);
