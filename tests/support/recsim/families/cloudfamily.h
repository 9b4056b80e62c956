#pragma once
// Reply family "cloud" of the simulated receiver: a receiver that logs into the cloud correction
// service itself (cloud-chip mode), under the test-only scheme of recsim/cloudauth.h.
//   "PDTINFO"            -> "$PDTINFO,<product>,<hw>,<firmware>,<serial>" without checksum (the
//                           kit then asks for "VERSIONA", answered by family "base": its fourth
//                           quoted text is base's option "serial", "<product>-<serial>" here)
//   "$JXAuth,..."        -> "$JXAUTH,..." replies (recsim/cloudauth.h)
// Options (Context::option):
//   "cloud.serial"   the receiver's serial number, the source of its key (default 2310415000001)
//   "cloud.secret"   the scheme's secret (default cloudauth::defaultSecret())
//   "cloud.pdtinfo"  "plain" (default) | "checksum" ("$PDTINFO" with checksum, serial in field 5
//                    and product in field 6) | "none"
//   "cloud.auth"     "normal" (default) | "none" (silence) | "len64" (type-10 replies carry only
//                    the 64-digit digest, length 64) | "short" (length 160 but 100 data
//                    characters) | "badstatus" (status -3, no data)
//   "cloud.gga"      GGA sentences per second, streamed from the identity query on (default 0)
//
// cloudReceiverOptions() gives a receiver of this family as the kit expects it.

#include "recsim/family.h"
#include "recsim/simulator.h"

namespace recsim {
namespace families {

Family cloud();

// Family "cloud" with "$PDTINFO" left to it alone and "#VERSIONA" naming "<product>-<serial>".
Options cloudReceiverOptions(const QString &product, const QString &serial);

// The GGA sentence the receiver streams (CR LF included, 72 bytes).
QByteArray cloudGgaSentence();

} // namespace families
} // namespace recsim
