// Family "boot-generic": a receiver of the first product line (or a timing receiver) with its boot
// loader, as the generic firmware update meets it.
//
// Firmware (command mode, at the receiver's own rate):
//   "unlog"                          -> "$command,unlog,response: OK*hh"
//   "config comN RATE", "$CFGPRT,N,0,RATE,,"
//                                    -> acknowledged; on the receiver's own port (boot.port, default
//                                       1) the receiver then runs at RATE (not saved: a restart
//                                       returns to the rate it started with)
//   "gpgga 1", "$cfgmsg,0,0,1"       -> a GGA sentence
//   "reset", "$RESET,,h00"           -> restart (below); event "reset" is a board reset by hand
// Restart: the boot loader listens for the break-in "T@T@" for boot.windowMs (default 1000) at
// whichever of 115200, 460800 and 921600 the link runs at, then talks at that rate:
//   break-in -> "\r\nboot>"; every line (also an empty one) -> "\r\nboot>";
//   "2"      -> "begin to update flash" and the XMODEM-1K receiver (xmodem.* options, see
//               xmodemreceiver.h); after the transfer, after a short flash write, "\r\nboot>"
//   "6"      -> the firmware starts again at the receiver's own rate
//   boot.autobootMs (default 10000) without input in the menu also starts the firmware.
// Without a break-in in the window the firmware starts again quietly.
// Options:
//   boot.port          the receiver's own port number (default 1)
//   boot.rateCommand   obey (default) | ignore (rate commands acknowledged but not followed)
//   boot.afterReset    boot (default) | devicename (the firmware restarts at once and prints
//                      "$devicename,<product>*hh") | silent (the firmware restarts at once, says nothing)
//   boot.windowMs      break-in window after a restart (default 1000)
//   boot.restartPrompt yes (default) | no (after the transfer the firmware starts without "boot>")
//   boot.appDelayMs    the restarted firmware answers only after this long (default 0)
//   boot.autobootMs    see above
//   boot.flashWriteMs  time between the transfer's end and the loader's next words (default 100;
//                      0: right behind the acknowledgement of the transfer's end)
// State: "boot/savedRate" (the rate it started with), "boot/stage" (app | window | menu | flash).

#include "recsim/families/bootsupport.h"
#include "recsim/families/xmodemreceiver.h"
#include "recsim/family.h"
#include "recsim/sentences.h"

#include <QRegularExpression>

namespace recsim {
namespace families {

using namespace boot;

namespace {
const QList<int> kBootLoaderRates = {115200, 460800, 921600};

void startFirmware(Context &ctx, bool banner)
{
    ctx.setAutoBaud({});
    ctx.setRate(savedRate(ctx));
    const int delay = intOption(ctx, "boot.appDelayMs", 0);
    const int generation = nextGeneration(ctx, QStringLiteral("booting"));
    auto up = [generation, banner](Context &c) {
        if (!current(c, generation))
            return;
        nextGeneration(c, QStringLiteral("app"));
        c.discardInput();
        c.setMode(QString());
        if (banner)
            c.send(nmeaSentence("devicename," + c.product().toLatin1()));
    };
    if (delay <= 0) {
        up(ctx);
        return;
    }
    ctx.setMode(QStringLiteral("boot-booting")); // deaf while the firmware comes up
    ctx.after(delay, up);
}

void armAutoboot(Context &ctx, int generation)
{
    ctx.after(intOption(ctx, "boot.autobootMs", 10000), [generation](Context &c) {
        if (current(c, generation) && c.mode() == QLatin1String("boot-menu"))
            startFirmware(c, false);
    });
}

void enterMenu(Context &ctx)
{
    const int generation = nextGeneration(ctx, QStringLiteral("menu"));
    ctx.setValue(QStringLiteral("boot/line"), QByteArray());
    ctx.setMode(QStringLiteral("boot-menu"));
    ctx.send("\r\nboot>");
    armAutoboot(ctx, generation);
}

void restart(Context &ctx)
{
    savedRate(ctx);
    ctx.discardInput();
    const QString after = textOption(ctx, "boot.afterReset", "boot");
    if (after == QLatin1String("devicename")) {
        startFirmware(ctx, true);
        return;
    }
    if (after == QLatin1String("silent")) {
        startFirmware(ctx, false);
        return;
    }
    const int generation = nextGeneration(ctx, QStringLiteral("window"));
    ctx.setValue(QStringLiteral("boot/carry"), QByteArray());
    ctx.setMode(QStringLiteral("boot-window"));
    ctx.setAutoBaud(kBootLoaderRates);
    ctx.after(intOption(ctx, "boot.windowMs", 1000), [generation](Context &c) {
        if (current(c, generation) && c.mode() == QLatin1String("boot-window"))
            startFirmware(c, false);
    });
}

const XmodemReceiver &transfer()
{
    static const XmodemReceiver rx{QStringLiteral("boot-xmodem"), [](Context &ctx, XmodemReceiver::End end) {
                                       if (end != XmodemReceiver::End::Completed) {
                                           enterMenu(ctx);
                                           return;
                                       }
                                       // The flash write takes a moment before the loader speaks again.
                                       const int generation = nextGeneration(ctx, QStringLiteral("flash"));
                                       ctx.setMode(QStringLiteral("boot-booting"));
                                       afterOrNow(ctx, intOption(ctx, "boot.flashWriteMs", 100), [generation](Context &c) {
                                           if (!current(c, generation))
                                               return;
                                           if (textOption(c, "boot.restartPrompt", "yes") == QLatin1String("no"))
                                               startFirmware(c, false);
                                           else
                                               enterMenu(c);
                                       });
                                   }};
    return rx;
}

// Break-in window: "T@T@" anywhere in what arrives (the last bytes are carried to the next read).
int windowHandler(const QByteArray &pending, Context &ctx)
{
    const QByteArray seen = ctx.value(QStringLiteral("boot/carry")).toByteArray() + pending;
    if (seen.contains("T@T@")) {
        ctx.setAutoBaud({});
        enterMenu(ctx);
        return pending.size();
    }
    ctx.setValue(QStringLiteral("boot/carry"), seen.right(3));
    return pending.size();
}

// Menu: one answer per line; CR LF ends one line.
int menuHandler(const QByteArray &pending, Context &ctx)
{
    QByteArray line = ctx.value(QStringLiteral("boot/line")).toByteArray();
    bool afterCr = ctx.value(QStringLiteral("boot/afterCr"), false).toBool();
    for (int pos = 0; pos < pending.size(); ++pos) {
        const char c = pending.at(pos);
        if (c == '\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (c != '\r' && c != '\n') {
            if (line.size() < 4096)
                line += c;
            continue;
        }
        const QByteArray key = line.trimmed();
        line.clear();
        ctx.setValue(QStringLiteral("boot/line"), QByteArray());
        ctx.setValue(QStringLiteral("boot/afterCr"), afterCr);
        if (key == "2") {
            ctx.send("\r\nbegin to update flash\r\n");
            transfer().begin(ctx);
            return pos + 1;
        }
        if (key == "6") {
            startFirmware(ctx, false);
            return pos + 1;
        }
        ctx.send("\r\nboot>");
    }
    ctx.setValue(QStringLiteral("boot/line"), line);
    ctx.setValue(QStringLiteral("boot/afterCr"), afterCr);
    if (!pending.isEmpty()) // input keeps the menu from starting the firmware by itself
        armAutoboot(ctx, nextGeneration(ctx, QStringLiteral("menu")));
    return pending.size();
}
} // namespace

Family bootGeneric()
{
    Family f;
    f.name = QStringLiteral("boot-generic");

    f.rules << Rule{QStringLiteral("unlog"), commandIs("UNLOG"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        savedRate(ctx);
                        return {Reply(commandResponse("unlog"))};
                    },
                    QString()};
    f.rules << Rule{QStringLiteral("config comN"), matchesRegex(QStringLiteral("^\\s*config\\s+com(\\d)\\s+(\\d+)\\s*$")),
                    [](const QByteArray &line, Context &ctx) -> Replies {
                        static const QRegularExpression re(QStringLiteral("com(\\d)\\s+(\\d+)"),
                                                           QRegularExpression::CaseInsensitiveOption);
                        const auto m = re.match(QString::fromLatin1(line));
                        return rateCommand(ctx, line, m.captured(1).toInt(), m.captured(2).toInt());
                    },
                    QString()};
    f.rules << Rule{QStringLiteral("$CFGPRT"), commandIs("$CFGPRT"),
                    [](const QByteArray &line, Context &ctx) -> Replies {
                        const QList<QByteArray> fields = line.trimmed().split(',');
                        return rateCommand(ctx, line, fields.value(1).toInt(), fields.value(3).toInt());
                    },
                    QString()};
    f.rules << Rule{QStringLiteral("gpgga"), commandIs("GPGGA"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        savedRate(ctx);
                        return {Reply(commandResponse("gpgga 1") + gga())};
                    },
                    QString()};
    f.rules << Rule{QStringLiteral("$cfgmsg"), commandIs("$CFGMSG"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        savedRate(ctx);
                        return {Reply(gga())};
                    },
                    QString()};
    f.rules << Rule{QStringLiteral("reset"), matchesRegex(QStringLiteral("^\\s*(reset|\\$RESET,)")),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        restart(ctx);
                        return {};
                    },
                    QString()};

    f.raw << RawHandler{QStringLiteral("boot-window"), windowHandler};
    f.raw << RawHandler{QStringLiteral("boot-menu"), menuHandler};
    f.raw << RawHandler{QStringLiteral("boot-booting"), [](const QByteArray &pending, Context &) { return pending.size(); }};
    f.raw << transfer().handler();

    f.events << EventHandler{QStringLiteral("reset"), [](Context &ctx) { restart(ctx); }};
    return f;
}

} // namespace families
} // namespace recsim
