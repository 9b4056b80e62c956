#pragma once
// Reply family "config" of the simulated receiver: the CONFIG command set.
//   "config"                 -> one "$CONFIG,<KEY>,<stored command>*hh" line per setting, the
//                               "$CONFIG,COM<n>" lines last
//   "CONFIG <KEY> <values>"  -> "$command,<command>,response: OK*hh" and the setting is stored;
//                               an unknown key or a bad switch value -> response "PARSING FAILED"
//   "saveconfig"             -> "$command,saveconfig,response: OK*hh"
// Options (Context::option):
//   "config.delayMs"    wait before each reply (default 0)
//   "config.chunkSize"  split each reply into chunks of this size (default 0: whole)
//   "config.chunkGapMs" pause between chunks (default 0)
//   "config.ack"        "normal" (default) | "error" (every set refused) | "none" (sets unanswered)
//   "config.listing"    "normal" (default) | "none" (the query unanswered)
// State (Context::value): "config/<KEY>" holds the stored command of each setting.
//
// Register it with recsim::registerFamily(recsim::families::config()) and name "config" among
// the simulator's families.

#include "recsim/family.h"

namespace recsim {
namespace families {

Family config();

// The settings a fresh receiver lists, in listing order, as (key, stored command).
QList<QPair<QByteArray, QByteArray>> configDefaults();

} // namespace families
} // namespace recsim
