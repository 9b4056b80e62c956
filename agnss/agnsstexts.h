#pragma once
// What the test engine writes to the receiver and what it recognises in the receiver's output.
// Plain functions of their arguments. Two dialects, told apart by the start-up banner: 1 after a
// banner with "devicename" (and without "FWVer"), 2 after a banner with "FWVer".

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class AgnssConfig;
struct TruePosition;

namespace AgnssTexts {
enum BannerKind { NoBanner = 0, DeviceName = 1, FwVer = 2 };

// The reset pair of a reset type (0 cold, 1 hot, 2 warm; any other value cold). The engine writes the
// second 2 ms after the first.
QList<QByteArray> resetCommands(int resetType);

// The banner kind of received bytes: FwVer when "FWVer" is present, DeviceName for "devicename".
int bannerKind(const QByteArray &bytes);

// "AGNSSSTATUSA 1\r\n" (kind 1) or "$AIDINFO\r\n$AIDINFO\r\n" (kind 2).
QByteArray statusQuery(int bannerKind);
// A status reply of the dialect: "?AGNSSSTATUSA..." longer than 12 characters (kind 1) or
// "?AIDINFO..." longer than 8 characters (kind 2).
bool isStatusReply(const QByteArray &line, int bannerKind);
// Characters 4 to 6 are "GGA" (any talker).
bool isGgaLine(const QByteArray &line);
// The acknowledgement of the aiding time (which 0) or position (which 1) as it appears in the output.
QByteArray aidAcknowledgement(int which);
} // namespace AgnssTexts

// The aiding-time command for the configuration's manual time (HandTime set) or utcNow, plus the
// configuration's time offset; the leap-second field is appended when leapSeconds is above 0.
QString GetAidTimeToReciver(const AgnssConfig &config, const QDateTime &utcNow, int leapSeconds);
// The same for a given aiding time.
QString aidTimeCommand(const QDateTime &aidTime, int leapSeconds);
// The aiding-position command, or an empty text when the position is not valid.
QString GetAidPosToReciver(const TruePosition &position);
// |degrees| in ddmm.mmmm form.
double DegreeToDegreeMinute(double degrees);

struct GgaFix
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    double latitude = 0;
    double longitude = 0;
    double height = 0; // altitude + geoid separation
};

// Quality of a GGA sentence (0: unusable or no fix); fills fix when the sentence is readable.
// A final line end after the checksum is allowed.
int decodeGGA(const QByteArray &line, GgaFix *fix);
// The XOR of the bytes between the first "$" and the first "*" equals the hexadecimal number after it.
bool checkXorCrc(const QByteArray &line);

// The UTC date and time of a fix time of day, on the date that puts it within 12 hours of scanUtc
// (a fix at 23:59:59 scanned just after midnight belongs to the day before).
QDateTime fixDateTime(const QDateTime &scanUtc, int hour, int minute, int second, int millisecond);
