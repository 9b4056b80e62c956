/*
 * Keeps a simulated board's boot state in the context's values and carries the board from firmware
 * to loader window and back. Each stage change takes a fresh generation number, and a delayed
 * callback compares its own with the current one before acting, so old timers need no cancelling.
 * The starting rate must be noted before the link first changes, so the functions here that set or
 * schedule a new rate call savedRate first.
 */
#include "recsim/families/bootsupport.h"

#include "recsim/sentences.h"

namespace recsim {
namespace families {
namespace boot {

int intOption(Context &ctx, const char *key, int fallback)
{
    bool ok = false;
    const int value = ctx.option(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : fallback;
}

QString textOption(Context &ctx, const char *key, const char *fallback)
{
    return ctx.option(QString::fromLatin1(key), QString::fromLatin1(fallback));
}

int savedRate(Context &ctx)
{
    if (!ctx.value(QStringLiteral("boot/savedRate")).isValid())
        ctx.setValue(QStringLiteral("boot/savedRate"), ctx.rate());
    return ctx.value(QStringLiteral("boot/savedRate")).toInt();
}

int nextGeneration(Context &ctx, const QString &stage)
{
    // Counting starts at 1. A timer that captured 3 finds 4 after the next stage change and does
    // nothing.
    const int generation = ctx.value(QStringLiteral("boot/gen"), 0).toInt() + 1;
    ctx.setValue(QStringLiteral("boot/gen"), generation);
    ctx.setValue(QStringLiteral("boot/stage"), stage);
    return generation;
}

bool current(Context &ctx, int generation)
{
    return ctx.value(QStringLiteral("boot/gen")).toInt() == generation;
}

void afterOrNow(Context &ctx, int ms, std::function<void(Context &)> fn)
{
    // At zero or less, fn has already run when this returns, so a caller must finish its own state
    // changes first.
    if (ms <= 0)
        fn(ctx);
    else
        ctx.after(ms, std::move(fn));
}

void openBreakInWindow(Context &ctx, int rate, const QString &mode, void (*startFirmware)(Context &))
{
    savedRate(ctx);
    ctx.stopStream();
    ctx.discardInput();
    ctx.setRate(rate);
    const int generation = nextGeneration(ctx, QStringLiteral("window"));
    // Bytes carried over from an earlier window must not count towards this one's break-in.
    ctx.setValue(QStringLiteral("boot/carry"), QByteArray());
    ctx.setMode(mode);
    const int windowMs = intOption(ctx, "boot.windowMs", 1000);
    if (windowMs <= 0) {
        // No window at all: a break-in can never get in, however late the simulator runs.
        startFirmware(ctx);
        return;
    }
    ctx.after(windowMs, [generation, startFirmware](Context &c) {
        if (current(c, generation))
            startFirmware(c);
    });
}

QByteArray gga()
{
    return nmeaSentence("GPGGA,083015.00,3110.4812345,N,12123.1234567,E,1,24,0.6,25.123,M,10.456,M,,");
}

void startGgaOutput(Context &ctx)
{
    if (textOption(ctx, "board.gga", "yes") == QLatin1String("no"))
        return;
    StreamOptions options;
    options.linesPerSecond = 20;
    options.loop = true;
    ctx.startStream(gga(), options);
}

Replies rateCommand(Context &ctx, const QByteArray &line, int port, int rate)
{
    savedRate(ctx);
    Reply ack(commandResponse(line.trimmed()));
    // The rate changes in the reply's follow-up, after the acknowledgement. Another port, or a
    // rate of 0, is acknowledged but leaves the link alone.
    if (port == intOption(ctx, "boot.port", 1) && rate > 0
        && textOption(ctx, "boot.rateCommand", "obey") != QLatin1String("ignore"))
        ack.then = [rate](Context &c) { c.setRate(rate); };
    return {ack};
}

} // namespace boot
} // namespace families
} // namespace recsim
