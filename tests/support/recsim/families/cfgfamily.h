#pragma once
// Reply family "cfg" of the simulated receiver: a receiver of the $CFG command set, playing
// family 5 (default) or family 4. It keeps a state per command, so a set is what a later query
// reads back.
//   "$<NAME>"                     -> "$<NAME>,<stored fields>*hh"       (NAME: CFG..., AID...)
//   "$<NAME>,<fields>"            -> fields stored; "$OK,<NAME>*hh"
//   "$CFGMSG,<class>,<id>"        -> "$CFGMSG,<class>,<id>,<rate>*hh"
//   "$CFGMSG,<class>,<id>,<rate>" -> rate stored; "$OK,CFGMSG*hh"
//   "$LSF,<system>"               -> "$LSF,<system>,<nine forecast values>*hh" (system 0 to 4)
//   "$RESET,<fields>"             -> "$OK,RESET*hh"
//   "$CFGSAVE"                    -> "$OK,CFGSAVE*hh"
//   "$CFGCLR"                     -> "$OK,CFGCLR*hh"; every setting reads its default again
// "$CFGNMEA" is set with the version alone or with the version and the inertial product's rate;
// "$CFGDYN" is set with a decimal mask 0 to 3 and answered with "h0<mask>". "$PDTINFO" is
// answered by the "base" family.
// A command may end in "*hh"; a wrong checksum, an unknown command or message, a set with
// another number of fields than the command has, or a rate that is no number is refused with
// "$FAIL,<NAME>*hh".
// Options (Context::option):
//   "cfg.type"       "5" (default) | "4": the settings the receiver starts with
//   "cfg.delayMs"    wait before each reply (default 0)
//   "cfg.ackDelaysMs" waits before the acknowledgements in turn, counted per bank ("900,400": the
//                    first after 900 ms, every later one 400 ms after the one before)
//   "cfg.chunkSize"  split each reply into chunks of this size (default 0: whole)
//   "cfg.chunkGapMs" pause between chunks (default 0)
//   "cfg.query"      "normal" | "none" (unanswered) | "fail" | "short" (last field missing) |
//                    "badsum" (wrong checksum)
//   "cfg.ack"        "normal" | "none" (sets unanswered) | "fail" (every set refused)
//   "cfg.failOn"     one command line (without line end; letter case ignored) answered by a refusal
//   "cfg.failWord"   the refusal word (default "FAIL"; "Fail" as some firmware writes it)
//   "cfg.staleOk"    a command name: its "$OK,<name>*hh" goes out before every acknowledgement
//                    (also when "cfg.ack" is "none")
//   "cfg.bank"       the state in use (default ""): each bank starts from the defaults, so one
//                    simulator can play a fresh receiver again
// State (Context::value): "cfg/[<bank>/]<NAME>" the fields of each command,
// "cfg/[<bank>/]CFGMSG/<class>/<id>" the rate of each message.
//
// Register it with recsim::registerFamily(recsim::families::cfg()) and name "cfg" among the
// simulator's families.

#include "recsim/family.h"

namespace recsim {
namespace families {

Family cfg();

// The fields a fresh receiver of family 5 or 4 answers for a command name ("CFGNAV"); empty when
// the command has no query.
QByteArray cfgDefault(const QByteArray &name, int type);
// The rate a fresh receiver answers for a message; -1 for a message it does not have.
int cfgMsgDefault(int cls, int id, int type);

} // namespace families
} // namespace recsim
