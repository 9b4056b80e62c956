#pragma once
// Reply family "timing" of the simulated receiver: a timing receiver (family 7) and its $CFG
// commands. It keeps a state per command, so a set is what a later query reads back.
//   "$<NAME>"                          -> "$<NAME>,<stored fields>*hh" for CFGUTCSTD, CFGGNSS, CFGNMEA,
//                                         CFGTM, CFGLEAPSEC, CFGWNKROR, CFGIRNSSWNKROR, CFGTIMTH,
//                                         CFGSATMASK, CFGPMF, CFGTP
//   "$<NAME>,<fields>"                 -> fields stored; "$OK,<NAME>*hh"
//   "$CFGPRT,<1|2>"                    -> "$CFGPRT,<port>,0,<baud>,,*hh" (7 parts)
//   "$CFGPRT,<1|2>,<x>,<baud>,<in>,<out>" -> stored for that port; "$OK,CFGPRT*hh"
//   "$CFGMSG,<class>,<id>,<period>"    -> period stored (0 stops the message); "$OK,CFGMSG*hh"
//   "LOGLISTA"                         -> "#LOGLISTA,<9 header fields>;<entry>,...,<entry>,*<crc>",
//                                         one entry "<name> COM1 <period>" per message sent, so
//                                         the fields 10 to n-3 of the log are its entries
//   "$CFGCLR,h<mask>"                  -> the groups of the mask back to their first values
//                                         (bit 0 ports, 1 messages and NMEA, 2 CFGPMF, 3 CFGTP,
//                                         4 CFGGNSS, 5 CFGTM, 6 CFGTIMTH, 7 week rollover, leap
//                                         second and UTC standard); "$OK,CFGCLR*hh"; a bare
//                                         "$CFGCLR" clears every group
//   "$CFGSAVE,h<mask>"                 -> "$OK,CFGSAVE*hh"
// Commands are read in either letter case and may end in "*hh"; replies name them in upper case.
// A wrong checksum, an unknown command or message, a set with another number of fields than the
// command has, a port other than 1 or 2, a baud rate or period that is no number and a mask that is
// not "h<hex>" are refused with "$FAIL,<NAME>*hh".
// Options (Context::option):
//   "timing.delayMs"    wait before each reply (default 0)
//   "timing.chunkSize"  split each reply into chunks of this size (default 0: whole)
//   "timing.chunkGapMs" pause between chunks (default 0)
//   "timing.query"      "normal" | "none" (unanswered) | "fail" | "short" (a part missing) |
//                       "badsum" (wrong checksum)
//   "timing.ack"        "normal" | "none" (sets unanswered) | "fail" (every set refused)
//   "timing.staleOk"    a command name: its "$OK,<name>*hh" goes out before every acknowledgement
//                       (also when "timing.ack" is "none")
//   "timing.bank"       the state in use (default ""): each bank starts from the first values, so
//                       one simulator can play a fresh receiver again
// State (Context::value): "timing/[<bank>/]<NAME>" the fields of each command,
// "timing/[<bank>/]CFGPRT/<port>" those of each port, "timing/[<bank>/]CFGMSG/<class>/<id>" the
// period of each message.
//
// Register it with recsim::registerFamily(recsim::families::timing()) and name "timing" among the
// simulator's families.

#include "recsim/family.h"

namespace recsim {
namespace families {

Family timing();

// The fields a fresh timing receiver answers for a command name ("CFGTM"), or for "CFGPRT/1" and
// "CFGPRT/2"; empty when it has no such command.
QByteArray timingDefault(const QByteArray &name);
// The period a fresh timing receiver sends a message at ("0": not sent); empty for a message it
// does not have.
QByteArray timingMsgDefault(int cls, int id);
// The "#LOGLISTA" entry name of a message ("GPGGA"); empty for a message it does not have.
QByteArray timingMsgName(int cls, int id);

} // namespace families
} // namespace recsim
