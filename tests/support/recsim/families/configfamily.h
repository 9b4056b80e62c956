#pragma once
// Reply family "config" of the simulated receiver: the CONFIG command set.
//   "config"                 -> one "$CONFIG,<KEY>,<stored command>*hh" line per stored setting,
//                               in the order of the settings table; a key with several settings
//                               (HEADING: mode, OFFSET, RELIABILITY, LENGTH) lists a line for each;
//                               RTK (mode, TIMEOUT, RELIABILITY, CN0THD, MMPL), INS (RESET or
//                               DISABLE, ANGLE, TIMEOUT, ALIGNMENTVEL, AZIMUTH, ATTITUDE) and
//                               INSSOL (OFFSET) list a line per sub-command once it is set (RTK
//                               TIMEOUT 300 and INS DISABLE from the start); the "$CONFIG,COM<n>"
//                               lines come last
//   "CONFIG <KEY> <values>"  -> "$command,<command>,response: OK*hh" and the setting is stored as
//                               "CONFIG <KEY> <values>" (values keep their case and quotes);
//                               an unknown key or values outside the key's table -> response
//                               "PARSING FAILED" and nothing is stored ("Config com2 9600" is the
//                               same command: the receiver reads commands in any case)
//   "CONFIG ALGRESET <engine>" -> acknowledged, never listed; "CONFIG RTK RESET" acknowledged,
//                               the settings stay
//   "saveconfig"             -> "$command,saveconfig,response: OK*hh"
// Output logs:
//   "loglist"                -> "<LOGLIST", "<\t <n>" and one "<\t<PORT> <NAME> ONTIME <period>"
//                               (or "<\t<PORT> <NAME> ONCHANGED") line per log output; a fresh
//                               receiver outputs GPGGA and BESTNAVA every second and GPSEPHA on change
//   "<name> [comN] [period]" -> "$command,<line>,response: OK*hh"; the log is listed on that port
//                               (COM1 without a port), replacing its earlier entry; a log without a
//                               period is output once and not listed. NMEA names carry their talker
//                               ("GPGGA"), the receiver's logs their form ("BESTNAVA"/"BESTNAVB"),
//                               RTCM messages read "RTCM1004". An unknown name, port or period ->
//                               response "PARSING FAILED"
//   "unlog"                  -> "$command,unlog,response: OK*hh"; no log is output any more
// Options (Context::option):
//   "config.delayMs"    wait before each reply (default 0)
//   "config.chunkSize"  split each reply into chunks of this size (default 0: whole)
//   "config.chunkGapMs" pause between chunks (default 0)
//   "config.ack"        "normal" (default) | "error" (every set refused) | "none" (sets unanswered)
//   "config.listing"    "normal" (default) | "none" (the query unanswered)
//   "config.refuse"     keys whose sets are refused, separated by commas (e.g. "EVENT2")
//   "config.interleave" a line sent between every two listing lines (e.g. an NMEA sentence)
//   "config.lowercase"  keys whose listing lines are written in lower case, separated by commas
//                       (e.g. "SBAS,PPP": "$CONFIG,sbas,config sbas disable*hh")
// Option panels' settings, listed before the serial ports: NMEAVERSION (stores "CONFIG NMEA0183
// V410|V411"), RTCMB1CB2a (stores "CONFIG RTCMB1CB2A ENABLE|DISABLE"), IONMODE, MMP, UNDULATION,
// IMUTOANT, ICOM1-ICOM3, SIGNALGROUP, PPS, PPP (a line each for the mode, DATUM, TIMEOUT and
// CONVERGE; the service listed in capitals) and SBAS (mode, TIMEOUT); values outside each
// key's range are refused.
// The output logs follow "config.ack" and "config.listing" (for "loglist") too.
// State (Context::value): "config/<KEY>" holds the stored command of a single-line setting,
// "config/<KEY>/<slot>" each line of a key with several, "config/loglist" the listed logs.
//
// Register it with recsim::registerFamily(recsim::families::config()) and name "config" among
// the simulator's families.

#include "recsim/family.h"

#include <QPair>

namespace recsim {
namespace families {

Family config();

// The lines a fresh receiver lists, in listing order, as (key, stored command).
QList<QPair<QByteArray, QByteArray>> configDefaults();

} // namespace families
} // namespace recsim
