#include "recsim/families/configfamily.h"

#include "recsim/sentences.h"

#include <QPair>
#include <QRegularExpression>

namespace recsim {
namespace families {

namespace {

const QByteArray kStatePrefix = "config/";

// Settings whose only values are ENABLE and DISABLE.
bool isSwitch(const QByteArray &key)
{
    static const QList<QByteArray> switches = {"AGNSS", "PSRPOSBIAS", "PSRVELDRPOS", "RTCMCLOCKOFFSET"};
    return switches.contains(key);
}

int intOption(Context &ctx, const char *key)
{
    return ctx.option(QString::fromLatin1(key), QStringLiteral("0")).toInt();
}

Reply shaped(Context &ctx, const QByteArray &bytes)
{
    Reply reply(bytes, intOption(ctx, "config.delayMs"));
    reply.chunkSize = intOption(ctx, "config.chunkSize");
    reply.chunkGapMs = intOption(ctx, "config.chunkGapMs");
    return reply;
}

QByteArray storedCommand(Context &ctx, const QByteArray &key, const QByteArray &fallback)
{
    return ctx.value(QString::fromLatin1(kStatePrefix + key), QString::fromLatin1(fallback)).toString().toLatin1();
}

Replies listing(const QByteArray &, Context &ctx)
{
    if (ctx.option(QStringLiteral("config.listing"), QStringLiteral("normal")) == QLatin1String("none"))
        return {};
    QByteArray out;
    const auto defaults = configDefaults();
    for (const auto &setting : defaults)
        out += nmeaSentence("CONFIG," + setting.first + ',' + storedCommand(ctx, setting.first, setting.second));
    return {shaped(ctx, out)};
}

Replies setting(const QByteArray &line, Context &ctx)
{
    const QString ack = ctx.option(QStringLiteral("config.ack"), QStringLiteral("normal"));
    if (ack == QLatin1String("none"))
        return {};
    const QByteArray command = line.trimmed();
    const QList<QByteArray> words = command.simplified().toUpper().split(' ');
    const QByteArray key = words.value(1);
    bool known = false;
    const auto defaults = configDefaults();
    for (const auto &entry : defaults)
        known = known || entry.first == key;
    bool valid = known && words.size() >= 3;
    if (valid && isSwitch(key))
        valid = words.size() == 3 && (words.at(2) == "ENABLE" || words.at(2) == "DISABLE");
    if (ack == QLatin1String("error"))
        valid = false;
    if (!valid)
        return {shaped(ctx, commandResponse(command, "PARSING FAILED"))};
    ctx.setValue(QString::fromLatin1(kStatePrefix + key), QString::fromLatin1(words.join(' ')));
    return {shaped(ctx, commandResponse(command))};
}

} // namespace

QList<QPair<QByteArray, QByteArray>> configDefaults()
{
    return {
        {"ANTENNA", "CONFIG ANTENNA POWERON"},
        {"NMEAVERSION", "CONFIG NMEAVERSION V410"},
        {"RTK", "CONFIG RTK TIMEOUT 120"},
        {"DGPS", "CONFIG DGPS TIMEOUT 300"},
        {"UNDULATION", "CONFIG UNDULATION AUTO"},
        {"PPS", "CONFIG PPS ENABLE GPS POSITIVE 500000 1000 0 0"},
        {"SBAS", "CONFIG SBAS ENABLE AUTO"},
        {"AGNSS", "CONFIG AGNSS DISABLE"},
        {"PSRPOSBIAS", "CONFIG PSRPOSBIAS DISABLE"},
        {"PSRVELDRPOS", "CONFIG PSRVELDRPOS ENABLE"},
        {"RTCMCLOCKOFFSET", "CONFIG RTCMCLOCKOFFSET ENABLE"},
        {"COM1", "CONFIG COM1 115200"},
        {"COM2", "CONFIG COM2 115200"},
        {"COM3", "CONFIG COM3 115200"},
    };
}

Family config()
{
    Family f;
    f.name = QStringLiteral("config");
    f.rules << Rule{QStringLiteral("config"), lineIs("config"), listing, QString()};
    f.rules << Rule{QStringLiteral("CONFIG <key>"), matchesRegex(QStringLiteral("^\\s*CONFIG\\s+\\S")), setting,
                    QString()};
    f.rules << Rule{QStringLiteral("saveconfig"), lineIs("saveconfig"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        return {shaped(ctx, commandResponse("saveconfig"))};
                    },
                    QString()};
    return f;
}

} // namespace families
} // namespace recsim
