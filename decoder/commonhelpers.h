#pragma once
// Stateless helpers shared across the program: receiver checksums, RTCM helpers, GPS time,
// INS status names, thread start/stop and list comparison. Safe to call from any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QThread;

// CRC-24Q of RTCM 3 (polynomial 0x1864CFB, MSB first, no reflection, no final inversion).
int crc24q(int initialValue, const unsigned char *bytes, int length);

// The receivers' CRC-32: reflected polynomial 0xEDB88320, initial value 0, no final inversion.
// (Not zlib's CRC-32, which starts from all ones and inverts at the end.)
quint32 receiverCrc32(const char *bytes, int length);
inline quint32 receiverCrc32(const QByteArray &bytes) { return receiverCrc32(bytes.constData(), bytes.size()); }

// The standard CRC-32 (initial value all ones, final inversion), as used by firmware image checks.
quint32 standardCrc32(const char *bytes, int length, quint32 previous = 0);

// XOR of the bytes between '$' and '*' of an NMEA sentence.
quint8 nmeaChecksum(const char *bytes, int length);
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
