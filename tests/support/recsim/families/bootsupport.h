#pragma once
// What the simulated boot-loader families share: their options, the rate the receiver started
// with (every restart returns to it), stage generations (timers of an older stage do nothing),
// the rate commands of the firmware and the firmware's own GGA output.
//
// State keys: "boot/savedRate", "boot/gen", "boot/stage".

#include "recsim/family.h"

namespace recsim {
namespace families {
namespace boot {

int intOption(Context &ctx, const char *key, int fallback);
QString textOption(Context &ctx, const char *key, const char *fallback);

// The rate the receiver started with (noted on first use).
int savedRate(Context &ctx);

// Each stage change starts a new generation; current() tells a timer whether its stage still runs.
int nextGeneration(Context &ctx, const QString &stage);
bool current(Context &ctx, int generation);

// Runs fn after ms; ms <= 0 runs it at once, so what it sends follows what was just sent in the
// same burst (a loader's words right behind its acknowledgement).
void afterOrNow(Context &ctx, int ms, std::function<void(Context &)> fn);

// A restart into the boot loader: the stream stopped, the input dropped and the link at rate, the
// break-in window open in mode ("boot/carry" cleared) until boot.windowMs (default 1000) passes
// without a break-in, then startFirmware runs (boot.windowMs=0: at once, no window).
void openBreakInWindow(Context &ctx, int rate, const QString &mode, void (*startFirmware)(Context &));

QByteArray gga();
// The firmware's own output: GGA twenty times a second (option board.gga=no: none).
void startGgaOutput(Context &ctx);

// A rate command for a port: acknowledged; on the receiver's own port (boot.port, default 1) it
// then runs at rate, unless boot.rateCommand=ignore. The change is not saved.
Replies rateCommand(Context &ctx, const QByteArray &line, int port, int rate);

} // namespace boot
} // namespace families
} // namespace recsim
