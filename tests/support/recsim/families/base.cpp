// Family "base": the answers every simulated receiver gives to the router's probes:
//   "$PDTINFO"  -> "$PDTINFO,<product>,<build date>,<hw>,<firmware>,<part number>,<serial>*hh"   (8 parts)
//   "version"   -> "$command,version,response: OK*hh" (+ "#VERSION,..." like versiona with option version=log)
//   "versiona"  -> "$command,versiona,response: OK*hh" + "#VERSIONA,<9 header fields>;\"<product>\",..."
// Options (Context::option): "pdtinfo" = normal | short (5 fields, too few) | none;
// "versiona" = quoted (default) | plain (product without quotes) | none; "version" = ack (default) | log;
// "hw", "firmware", "serial", "pn".

#include "recsim/family.h"
#include "recsim/sentences.h"

namespace recsim {
namespace families {

namespace {
QByteArray opt(Context &ctx, const char *key, const char *fallback)
{
    return ctx.option(QString::fromLatin1(key), QString::fromLatin1(fallback)).toLatin1();
}

QByteArray versionLog(Context &ctx, const QByteArray &name)
{
    const QByteArray style = opt(ctx, "versiona", "quoted");
    if (style == "none")
        return QByteArray();
    const QByteArray product = ctx.product().toLatin1();
    const QByteArray productField = style == "plain" ? product : '"' + product + '"';
    const QByteArray body = productField + ",\"" + opt(ctx, "firmware", "R1.00Build1000") + "\",\""
        + opt(ctx, "hw", "HRPT00-S10C-P") + "\",\"" + opt(ctx, "serial", "2310415000001") + "\",\"ff27289609cf869f\","
        + "\"2024/01/01\"";
    return asciiLog(name + ",79,GPS,FINE,2326,378237000,15434,0,18,889", body);
}
} // namespace

Family base()
{
    Family f;
    f.name = QStringLiteral("base");

    f.rules << Rule{QStringLiteral("$PDTINFO"), commandIs("$PDTINFO"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        const QByteArray style = opt(ctx, "pdtinfo", "normal");
                        const QByteArray product = ctx.product().toLatin1();
                        if (style == "none")
                            return {};
                        if (style == "short")
                            return {Reply(nmeaSentence("PDTINFO," + product + ",HW1"))};
                        return {Reply(nmeaSentence("PDTINFO," + product + ",2024-01-01," + opt(ctx, "hw", "HRPT00-S10C-P")
                                                   + ',' + opt(ctx, "firmware", "R1.00Build1000") + ','
                                                   + opt(ctx, "pn", "PN7710-0001") + ','
                                                   + opt(ctx, "serial", "2310415000001")))};
                    },
                    QString()};

    f.rules << Rule{QStringLiteral("version"), commandIs("VERSION"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        QByteArray out = commandResponse("version");
                        if (opt(ctx, "version", "ack") == "log")
                            out += versionLog(ctx, "#VERSION");
                        return {Reply(out)};
                    },
                    QString()};

    f.rules << Rule{QStringLiteral("versiona"), commandIs("VERSIONA"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        return {Reply(commandResponse("versiona") + versionLog(ctx, "#VERSIONA"))};
                    },
                    QString()};
    return f;
}

} // namespace families
} // namespace recsim
