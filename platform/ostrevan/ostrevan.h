#ifndef OSTREVAN_H
#define OSTREVAN_H
/*
 * Ostrevan: the decoding library the message view hands receiver bytes to. This is our own
 * stand-in for it; its five calls keep the library's contract so the real one can take its place.
 *
 * It decodes the NMEA sentences GGA, RMC, GSA, GSV, GLL, GST, GBS, VTG, ZDA (IDs 1-9) and the
 * inertial sentence "$GYOACC" (ID 41) into texts, and carries texts of any other ID in its own
 * test frame (ostrevanframe.h). One message ID is the output ID; only its messages are queued.
 *
 * Texts (NUL-terminated UTF-8, comma-separated values in the order of the message files):
 *   GGA  time, latitude (decimal degrees, south negative), longitude (west negative), quality,
 *        satellites, HDOP, altitude, geoid separation, age of corrections, station
 *   RMC  time, status, latitude, longitude, speed (knots), course, date, magnetic variation
 *        (west negative), mode, navigational status
 *   GSA  mode, fix type, satellite fields 1-12, PDOP, HDOP, VDOP, system (18 fields; the system
 *        from the NMEA system ID, else from the talker: "GPS", "GLO", "GAL", "BDS", "QZSS",
 *        "NAVIC", otherwise "GN")
 *   GSV  one line per satellite signal of a complete cycle (all GSV sentences between two other
 *        messages): system, PRN, elevation, azimuth, C/N0, signal ID; lines end at LF
 *   GLL  latitude, longitude, time, status, mode
 *   GST  time, RMS, semi-major, semi-minor, orientation, latitude, longitude, altitude sigma
 *   GBS  time, latitude, longitude, altitude error, satellite, probability, bias, bias sigma,
 *        system ID, signal ID
 *   VTG  true course, magnetic course, speed (knots), speed (km/h), mode
 *   ZDA  time, day, month, year, zone hours, zone minutes
 *   GYOACC time, angular rate X, Y, Z, acceleration X, Y, Z
 *
 * The calls are thread-safe. The caller's areas must hold the largest amounts the calls fill:
 * OSTREVAN_MAX_IDS IDs and OSTREVAN_TEXT_SIZE bytes of text (NUL included); nothing is written
 * past them, whatever the input.
 */

#include <stdint.h>

#if defined(__GNUC__)
#define OSTREVAN_API __attribute__((visibility("default")))
#else
#define OSTREVAN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t NV_GNSS_MSGID_T;

/* One decoded message. A record starts zeroed. data points at the message's payload, allocated
 * with the global operator new; GNSSGetMsg releases what the record held before, and the record's
 * owner releases the last payload with the global operator delete. */
typedef struct GNSS_MSG_DATA_T
{
    uint32_t msgId;
    uint32_t reserved;
    void *data;
} GNSS_MSG_DATA_T;

enum { OSTREVAN_MAX_IDS = 32, OSTREVAN_TEXT_SIZE = 4096 };

/* Feeds receiver bytes; returns the number of messages of the output ID waiting to be fetched. */
OSTREVAN_API int GNSSPutData(const char *data, int length);
/* Writes the distinct IDs decoded since the last call (at most OSTREVAN_MAX_IDS); returns how many. */
OSTREVAN_API int GNSSGetMsgs(NV_GNSS_MSGID_T *ids);
/* Places the oldest waiting message into the record when it has this ID; 0 when one was placed. */
OSTREVAN_API int GNSSGetMsg(GNSS_MSG_DATA_T *record, NV_GNSS_MSGID_T id);
/* Writes the record's message as NUL-terminated UTF-8 text (at most OSTREVAN_TEXT_SIZE bytes);
 * mode 0 is the only form. Returns the text length, -1 when the record holds no message. */
OSTREVAN_API int structDataToStr(GNSS_MSG_DATA_T *record, char *text, int mode);
/* Chooses the output ID (0: none) and drops what waits of the previous one. Returns 0. */
OSTREVAN_API int GNSSSetOutMsgID(NV_GNSS_MSGID_T id);

#ifdef __cplusplus
}
#endif

#endif
