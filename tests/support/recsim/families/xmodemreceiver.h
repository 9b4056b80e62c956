#pragma once
// The XMODEM-1K receiver of the simulated receiver's boot loaders, and family "xmodem" that plays it
// alone. A boot-loader family embeds an XmodemReceiver in one of its modes:
//
//   const XmodemReceiver rx{"boot-xmodem", [](Context &ctx, XmodemReceiver::End end) { ... }};
//   family.raw << rx.handler();     // serves the mode
//   rx.begin(ctx);                  // enters it: start requests now and then until the first block
//
// It takes 1024-byte (STX) and 128-byte (SOH) blocks with CRC-16 or the 8-bit sum, ACKs good blocks
// (and repeated ones), NAKs damaged ones, ACKs EOT, and records the blocks' data in the state value
// "xmodem/image" (whole blocks, padding included). Counters: "xmodem/naks", "xmodem/blocks",
// "xmodem/eots"; outcome "xmodem/result" = completed | cancelled | aborted (| abandoned).
//
// Options (Context::option):
//   xmodem.mode             crc (default: requests "C") | sum (requests NAK)
//   xmodem.startIntervalMs  start request repeated this often until the first block (default 1000)
//   xmodem.idleMs           once blocks have come, this long without a byte ends the transfer as
//                           aborted (default 10000); before the first block it asks on and on
//   xmodem.nakBlock         NAK the first arrival(s) of this block number, 0-255 (default: none)
//   xmodem.nakCount         how many arrivals of that block are NAKed (default 1)
//   xmodem.cancelBlock      answer this block number with CAN CAN (default: none)
//   xmodem.eot              ack (default) | silent (EOT unanswered)
//   xmodem.pacing           1: each ACK leaves one wire time of the packet after its first byte
//                           came (10 bits a byte at the receiver's rate), as over a real line
// Family "xmodem": event "xmodem.receive" enters the receive mode; after the transfer the
// receiver is back in command mode.

#include "recsim/family.h"

namespace recsim {

struct XmodemReceiver
{
    enum class End { Completed, Cancelled, Aborted };

    QString mode;
    std::function<void(Context &ctx, End end)> onEnd;

    RawHandler handler() const;
    void begin(Context &ctx) const;
    // Ends a transfer without calling onEnd (the boot loader gave up on it): no more start
    // requests or time-outs; "xmodem/result" = abandoned.
    void abandon(Context &ctx) const;
};

namespace families {
Family xmodem();
} // namespace families

} // namespace recsim
