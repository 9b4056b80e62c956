// Family "boot-package": the QD7A5 board with its boot loader, as the package update meets it.
//
// Firmware (command mode, at the board's own rate):
//   event "power"          the firmware runs: GGA twenty times a second (board.gga=no: none)
//   "config comN RATE"     acknowledged; on the board's own port (boot.port, default 1) the board
//                          then runs at RATE (not saved: a restart returns to the rate it started with)
//   "reset"                restart (below); event "reset" is a board reset by hand
// Restart: the boot loader runs at 460800 whatever the link does and listens for six "@" for
// boot.windowMs (default 1000); without them the firmware starts again. On them it sends its
// version list when pkg.versions is set ("\r\nUpdating...\r\n" + the option's text + "\r\n"), then
// "CC", and takes the package by XMODEM-1K (CRC; xmodem.* options, see xmodemreceiver.h). No block
// within pkg.startWaitMs (default 3000), or a transfer that ends badly: the firmware starts again.
// After the transfer it installs for pkg.installMs (default 300; 0: reports right behind the
// acknowledgement of the transfer's end) and reports by pkg.result:
//   succeed (default)  "upgrade succeed"
//   failed             "upgrade failed"
//   both               "upgrade failed" and "upgrade succeed" in one burst
//   silent             nothing
// then the firmware starts again at the board's own rate.
// State: "pkg/image" (the package received, padding included), "boot/stage".

#include "recsim/families/bootsupport.h"
#include "recsim/families/xmodemreceiver.h"
#include "recsim/family.h"
#include "recsim/sentences.h"

#include <QRegularExpression>

namespace recsim {
namespace families {

using namespace boot;

namespace {
constexpr int kBootLoaderRate = 460800;

void startFirmware(Context &ctx)
{
    ctx.setAutoBaud({});
    ctx.setRate(savedRate(ctx));
    nextGeneration(ctx, QStringLiteral("app"));
    ctx.discardInput();
    ctx.setMode(QString());
    startGgaOutput(ctx);
}

void reportAndRestart(Context &ctx)
{
    const int generation = nextGeneration(ctx, QStringLiteral("install"));
    ctx.setMode(QStringLiteral("pkg-busy"));
    afterOrNow(ctx, intOption(ctx, "pkg.installMs", 300), [generation](Context &c) {
        if (!current(c, generation))
            return;
        const QString result = textOption(c, "pkg.result", "succeed");
        if (result == QLatin1String("succeed"))
            c.send("\r\nupgrade succeed\r\n");
        else if (result == QLatin1String("failed"))
            c.send("\r\nupgrade failed\r\n");
        else if (result == QLatin1String("both"))
            c.send("\r\nupgrade failed\r\nupgrade succeed\r\n");
        startFirmware(c);
    });
}

const XmodemReceiver &transfer()
{
    static const XmodemReceiver rx{QStringLiteral("pkg-xmodem"), [](Context &ctx, XmodemReceiver::End end) {
                                       ctx.setValue(QStringLiteral("pkg/image"), ctx.value(QStringLiteral("xmodem/image")));
                                       if (end == XmodemReceiver::End::Completed)
                                           reportAndRestart(ctx);
                                       else
                                           startFirmware(ctx);
                                   }};
    return rx;
}

void restart(Context &ctx)
{
    openBreakInWindow(ctx, kBootLoaderRate, QStringLiteral("pkg-window"), startFirmware);
}

// Break-in window: six "@" in a row anywhere in what arrives.
int windowHandler(const QByteArray &pending, Context &ctx)
{
    const QByteArray seen = ctx.value(QStringLiteral("boot/carry")).toByteArray() + pending;
    if (!seen.contains("@@@@@@")) {
        ctx.setValue(QStringLiteral("boot/carry"), seen.right(5));
        return pending.size();
    }
    const QString versions = ctx.option(QStringLiteral("pkg.versions"));
    QByteArray answer;
    if (!versions.isEmpty())
        answer = "\r\nUpdating...\r\n" + versions.toLatin1() + "\r\n";
    ctx.send(answer + "CC");
    transfer().begin(ctx);
    // The loader gives up when no package comes.
    const int generation = nextGeneration(ctx, QStringLiteral("xmodem"));
    ctx.after(intOption(ctx, "pkg.startWaitMs", 3000), [generation](Context &c) {
        if (current(c, generation) && c.value(QStringLiteral("xmodem/state")).toString() == QLatin1String("start")) {
            transfer().abandon(c);
            startFirmware(c);
        }
    });
    return pending.size();
}
} // namespace

Family bootPackage()
{
    Family f;
    f.name = QStringLiteral("boot-package");

    f.rules << Rule{QStringLiteral("config comN"), matchesRegex(QStringLiteral("^\\s*config\\s+com(\\d)\\s+(\\d+)\\s*$")),
                    [](const QByteArray &line, Context &ctx) -> Replies {
                        static const QRegularExpression re(QStringLiteral("com(\\d)\\s+(\\d+)"),
                                                           QRegularExpression::CaseInsensitiveOption);
                        const auto m = re.match(QString::fromLatin1(line));
                        return rateCommand(ctx, line, m.captured(1).toInt(), m.captured(2).toInt());
                    },
                    QString()};
    f.rules << Rule{QStringLiteral("reset"), matchesRegex(QStringLiteral("^\\s*reset\\s*$")),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        restart(ctx);
                        return {};
                    },
                    QString()};

    f.raw << RawHandler{QStringLiteral("pkg-window"), windowHandler};
    f.raw << RawHandler{QStringLiteral("pkg-busy"), [](const QByteArray &pending, Context &) { return pending.size(); }};
    f.raw << transfer().handler();

    f.events << EventHandler{QStringLiteral("power"), [](Context &ctx) {
                                 savedRate(ctx);
                                 startFirmware(ctx);
                             }};
    f.events << EventHandler{QStringLiteral("reset"), [](Context &ctx) { restart(ctx); }};
    return f;
}

} // namespace families
} // namespace recsim
