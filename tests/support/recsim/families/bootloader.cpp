// Family "boot-loader": a receiver of the second product line with its boot area and boot loader,
// as the loader update meets them.
//
// Firmware (command mode, at the receiver's own rate):
//   event "power"              the firmware runs: GGA twenty times a second (board.gga=no: none)
//   "$CFGPRT,PORT,0,RATE,..."  acknowledged; on the receiver's own port (boot.port, default 1; an
//                              empty port field means this port) it then runs at RATE (not saved:
//                              a restart returns to the rate it started with)
//   "$reset,hf0,hff"           restart (below); event "reset" is a reset by hand
// Restart: the boot area runs at 115200 whatever the link does and listens for "M!T\0" for
// boot.windowMs (default 1000); without it the firmware starts again. It answers by loader.answer:
//   YC (default) "YC"; xYC "xYC"; C+NAK "\r\nC", NAK 20 ms later;
//   C+C "\r\nC", "C" 20 ms later: no loader is taken, every break-in is answered so until the
//   window ends.
// After an answer it takes the loader by XMODEM-1K (xmodem.* options, see xmodemreceiver.h), its
// start requests beginning loader.firstRequestMs (default 200) after the answer, so the answer
// arrives alone. No block within
// loader.startWaitMs (default 3000), or a transfer that ends badly: the firmware starts again.
// The loader runs loader.startMs (default 100; 0: at once, right behind the acknowledgement of the
// transfer's end) after the transfer: "\r\nboot>" and its menu:
//   "2"  -> "\r\nbegin to update flash\r\n" (loader.flashPrompt=no: nothing) and the firmware by
//           XMODEM-1K; after a flash write of boot.flashWriteMs (default 100; 0: right behind
//           the acknowledgement) "\r\nboot>" (boot.restartPrompt=no: the firmware starts instead)
//   "5"  -> the firmware starts at the receiver's own rate
//   other lines -> "\r\nboot>"
//   boot.autobootMs (default 10000) without input also starts the firmware.
// State: "loader/loader" and "loader/firmware" (the images received, padding included),
// "boot/stage".

#include "recsim/families/bootsupport.h"
#include "recsim/families/xmodemreceiver.h"
#include "recsim/family.h"
#include "recsim/sentences.h"

namespace recsim {
namespace families {

using namespace boot;

namespace {
constexpr int kBootAreaRate = 115200;
constexpr char kNak = 0x15;

void startFirmware(Context &ctx)
{
    ctx.setAutoBaud({});
    ctx.setRate(savedRate(ctx));
    nextGeneration(ctx, QStringLiteral("app"));
    ctx.discardInput();
    ctx.setMode(QString());
    startGgaOutput(ctx);
}

void armAutoboot(Context &ctx, int generation)
{
    ctx.after(intOption(ctx, "boot.autobootMs", 10000), [generation](Context &c) {
        if (current(c, generation) && c.mode() == QLatin1String("loader-menu"))
            startFirmware(c);
    });
}

void enterMenu(Context &ctx)
{
    const int generation = nextGeneration(ctx, QStringLiteral("menu"));
    ctx.setValue(QStringLiteral("boot/line"), QByteArray());
    ctx.setMode(QStringLiteral("loader-menu"));
    ctx.send("\r\nboot>");
    armAutoboot(ctx, generation);
}

// A transfer that ends badly returns to the firmware; one that completes calls next.
XmodemReceiver receiver(const QString &mode, const char *imageKey, void (*next)(Context &))
{
    return XmodemReceiver{mode, [imageKey, next](Context &ctx, XmodemReceiver::End end) {
                              ctx.setValue(QString::fromLatin1(imageKey), ctx.value(QStringLiteral("xmodem/image")));
                              if (end == XmodemReceiver::End::Completed)
                                  next(ctx);
                              else
                                  startFirmware(ctx);
                          }};
}

void loaderStarts(Context &ctx);
void firmwareWritten(Context &ctx);

const XmodemReceiver &loaderTransfer()
{
    static const XmodemReceiver rx = receiver(QStringLiteral("loader-xmodem"), "loader/loader", loaderStarts);
    return rx;
}

const XmodemReceiver &firmwareTransfer()
{
    static const XmodemReceiver rx = receiver(QStringLiteral("loader-flash"), "loader/firmware", firmwareWritten);
    return rx;
}

void loaderStarts(Context &ctx)
{
    const int generation = nextGeneration(ctx, QStringLiteral("loading"));
    ctx.setMode(QStringLiteral("loader-busy"));
    afterOrNow(ctx, intOption(ctx, "loader.startMs", 100), [generation](Context &c) {
        if (current(c, generation))
            enterMenu(c);
    });
}

void firmwareWritten(Context &ctx)
{
    const int generation = nextGeneration(ctx, QStringLiteral("flash"));
    ctx.setMode(QStringLiteral("loader-busy"));
    afterOrNow(ctx, intOption(ctx, "boot.flashWriteMs", 100), [generation](Context &c) {
        if (!current(c, generation))
            return;
        if (textOption(c, "boot.restartPrompt", "yes") == QLatin1String("no"))
            startFirmware(c);
        else
            enterMenu(c);
    });
}

// Starts a transfer (its start requests a moment later when delayed), and gives up on it when no
// block comes.
void beginTransfer(Context &ctx, const XmodemReceiver &rx, bool delayed)
{
    const int generation = nextGeneration(ctx, QStringLiteral("xmodem"));
    ctx.setMode(rx.mode);
    ctx.setValue(QStringLiteral("xmodem/state"), QStringLiteral("waiting"));
    auto begin = [generation, rx](Context &c) {
        if (current(c, generation))
            rx.begin(c);
    };
    if (delayed)
        ctx.after(intOption(ctx, "loader.firstRequestMs", 200), begin);
    else
        begin(ctx);
    ctx.after(intOption(ctx, "loader.startWaitMs", 3000), [generation, rx](Context &c) {
        const QString state = c.value(QStringLiteral("xmodem/state")).toString();
        if (current(c, generation) && (state == QLatin1String("start") || state == QLatin1String("waiting"))) {
            rx.abandon(c);
            startFirmware(c);
        }
    });
}

void restart(Context &ctx)
{
    openBreakInWindow(ctx, kBootAreaRate, QStringLiteral("loader-window"), startFirmware);
}

// Boot area: "M!T\0" anywhere in what arrives.
int windowHandler(const QByteArray &pending, Context &ctx)
{
    const QByteArray breakIn("M!T\0", 4);
    const QByteArray seen = ctx.value(QStringLiteral("boot/carry")).toByteArray() + pending;
    if (!seen.contains(breakIn)) {
        ctx.setValue(QStringLiteral("boot/carry"), seen.right(3));
        return pending.size();
    }
    ctx.setValue(QStringLiteral("boot/carry"), QByteArray());
    const QString answer = textOption(ctx, "loader.answer", "YC");
    if (answer == QLatin1String("C+C") || answer == QLatin1String("C+NAK")) {
        ctx.send("\r\nC");
        const char second = answer == QLatin1String("C+C") ? 'C' : kNak;
        ctx.after(20, [second](Context &c) { c.send(QByteArray(1, second)); });
        if (answer == QLatin1String("C+C"))
            return pending.size(); // not an answer the update knows: the window goes on
    } else {
        ctx.send(answer == QLatin1String("xYC") ? QByteArray("xYC") : QByteArray("YC"));
    }
    beginTransfer(ctx, loaderTransfer(), true);
    return pending.size();
}

// The loader's menu: one answer per line.
int menuHandler(const QByteArray &pending, Context &ctx)
{
    QByteArray line = ctx.value(QStringLiteral("boot/line")).toByteArray();
    for (int pos = 0; pos < pending.size(); ++pos) {
        const char c = pending.at(pos);
        if (c != '\r' && c != '\n') {
            if (line.size() < 4096)
                line += c;
            continue;
        }
        const QByteArray key = line.trimmed();
        line.clear();
        ctx.setValue(QStringLiteral("boot/line"), QByteArray());
        if (key.isEmpty())
            continue; // the LF of a CR LF, or an empty line
        if (key == "2") {
            if (textOption(ctx, "loader.flashPrompt", "yes") != QLatin1String("no"))
                ctx.send("\r\nbegin to update flash\r\n");
            beginTransfer(ctx, firmwareTransfer(), false);
            return pos + 1;
        }
        if (key == "5") {
            startFirmware(ctx);
            return pos + 1;
        }
        ctx.send("\r\nboot>");
    }
    ctx.setValue(QStringLiteral("boot/line"), line);
    if (!pending.isEmpty()) // input keeps the menu from starting the firmware by itself
        armAutoboot(ctx, nextGeneration(ctx, QStringLiteral("menu")));
    return pending.size();
}
} // namespace

Family bootLoader()
{
    Family f;
    f.name = QStringLiteral("boot-loader");

    f.rules << Rule{QStringLiteral("$CFGPRT"), commandIs("$CFGPRT"),
                    [](const QByteArray &line, Context &ctx) -> Replies {
                        const QList<QByteArray> fields = line.trimmed().split(',');
                        const QByteArray port = fields.value(1).trimmed();
                        const int own = intOption(ctx, "boot.port", 1);
                        return rateCommand(ctx, line, port.isEmpty() ? own : port.toInt(), fields.value(3).toInt());
                    },
                    QString()};
    f.rules << Rule{QStringLiteral("$reset"), commandIs("$RESET"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        restart(ctx);
                        return {};
                    },
                    QString()};

    f.raw << RawHandler{QStringLiteral("loader-window"), windowHandler};
    f.raw << RawHandler{QStringLiteral("loader-menu"), menuHandler};
    f.raw << RawHandler{QStringLiteral("loader-busy"), [](const QByteArray &pending, Context &) { return pending.size(); }};
    f.raw << loaderTransfer().handler();
    f.raw << firmwareTransfer().handler();

    f.events << EventHandler{QStringLiteral("power"), [](Context &ctx) {
                                 savedRate(ctx);
                                 startFirmware(ctx);
                             }};
    f.events << EventHandler{QStringLiteral("reset"), [](Context &ctx) { restart(ctx); }};
    return f;
}

} // namespace families
} // namespace recsim
