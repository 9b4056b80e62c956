// Family "mask": which satellite systems and signals the receiver leaves out.
//   "mask"              -> "$command,mask,response: OK*hh" and the mask state: per system either
//                          "$CONFIG,MASK,MASK <system>*hh" (every signal of it masked) or one
//                          "$CONFIG,MASK,MASK <signal name>*hh" per masked signal, then
//                          "$CONFIG,MASK,MASK <value> <system>*hh" when the system has a value
//   "mask <word>"       -> "$command,mask <word>,response: OK*hh"; masks a system (GPS BDS GLO GAL
//   "unmask <word>"        QZSS IRNSS) or a signal (L1 L1C L2 L2C L2P L5, B1 B2 B3 BD3B1C BD3B2A
//                          BD3B2B, R1 R2 R3, E1 E5a E5b E6C, Q1 Q2 Q5 Q1C); words in any case
//   "mask <value> <system>" -> the system's value (a number)
//   anything else       -> response "PARSING FAILED", nothing changes
// Every command line gets its own echo. A fresh receiver masks GLONASS R3, Galileo E6C and IRNSS.
// Options (Context::option):
//   "mask.confirm"     "last" (default: the lines, then the confirmation) | "first" | "none"
//   "mask.gapMs"       pause between the confirmation and the lines (default 0)
//   "mask.listing"     "normal" (default) | "none" (the query unanswered)
//   "mask.refuse"      words whose commands are refused, separated by commas (e.g. "L2P")
//   "mask.unanswered"  words whose commands get no echo and change nothing
//   "mask.chunkSize"   split each reply into chunks of this size (default 0: whole)
// State (Context::value): "mask/<signal name>" true when masked, "mask/value/<system>".

#include "recsim/family.h"
#include "recsim/sentences.h"

#include <QRegularExpression>

namespace recsim {
namespace families {

namespace {

struct Band
{
    QByteArray word;            // command word, upper case
    QList<QByteArray> names;    // signal names in the listing
};

struct MaskSystem
{
    QByteArray word;
    QList<Band> bands;
    QList<QByteArray> names() const
    {
        QList<QByteArray> out;
        for (const Band &band : bands) {
            for (const QByteArray &name : band.names) {
                if (!out.contains(name))
                    out << name;
            }
        }
        return out;
    }
};

const QList<MaskSystem> &maskSystems()
{
    static const QList<MaskSystem> systems = {
        {"GPS",
         {{"L1", {"GPSL1"}},
          {"L1C", {"GPSL1C", "GPSL1CA"}},
          {"L2", {"GPSL2C", "GPSL2P"}},
          {"L2C", {"GPSL2C"}},
          {"L2P", {"GPSL2P"}},
          {"L5", {"GPSL5"}}}},
        {"BDS",
         {{"B1", {"BDSB1"}},
          {"B2", {"BDSB2"}},
          {"B3", {"BDSB3"}},
          {"BD3B1C", {"BD3B1C"}},
          {"BD3B2A", {"BD3B2A"}},
          {"BD3B2B", {"BD3B2B"}}}},
        {"GLO", {{"R1", {"GLOL1"}}, {"R2", {"GLOL2"}}, {"R3", {"GLOL3"}}}},
        {"GAL", {{"E1", {"GALE1"}}, {"E5A", {"GALE5a"}}, {"E5B", {"GALE5b"}}, {"E6C", {"GALE6C"}}}},
        {"QZSS", {{"Q1", {"QZSSL1"}}, {"Q2", {"QZSSL2"}}, {"Q5", {"QZSSL5"}}, {"Q1C", {"QZSSL1C"}}}},
        {"IRNSS", {{"IRNSS", {"IRNSS"}}}},
    };
    return systems;
}

const QList<QByteArray> kMaskedAtStart = {"GLOL3", "GALE6C", "IRNSS"};

QString maskKey(const QByteArray &name)
{
    return QStringLiteral("mask/") + QString::fromLatin1(name);
}

QString valueKey(const QByteArray &system)
{
    return QStringLiteral("mask/value/") + QString::fromLatin1(system);
}

bool isMasked(Context &ctx, const QByteArray &name)
{
    return ctx.value(maskKey(name), kMaskedAtStart.contains(name)).toBool();
}

// The signal names a command word stands for; empty when it names nothing.
QList<QByteArray> namesOf(const QByteArray &word)
{
    const QByteArray upper = word.toUpper();
    for (const MaskSystem &system : maskSystems()) {
        if (system.word == upper)
            return system.names();
        for (const Band &band : system.bands) {
            if (band.word == upper)
                return band.names;
        }
    }
    return {};
}

bool isSystemWord(const QByteArray &word)
{
    for (const MaskSystem &system : maskSystems()) {
        if (system.word == word.toUpper())
            return true;
    }
    return false;
}

bool listedIn(Context &ctx, const char *option, const QByteArray &word)
{
    const QStringList words = ctx.option(QString::fromLatin1(option)).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &w : words) {
        if (w.trimmed().toLatin1().toUpper() == word.toUpper())
            return true;
    }
    return false;
}

Reply shaped(Context &ctx, const QByteArray &bytes, int delayMs = 0)
{
    Reply reply(bytes, delayMs);
    reply.chunkSize = ctx.option(QStringLiteral("mask.chunkSize"), QStringLiteral("0")).toInt();
    return reply;
}

QByteArray stateLines(Context &ctx)
{
    QByteArray out;
    for (const MaskSystem &system : maskSystems()) {
        const QList<QByteArray> names = system.names();
        QList<QByteArray> masked;
        for (const QByteArray &name : names) {
            if (isMasked(ctx, name))
                masked << name;
        }
        if (masked.size() == names.size()) {
            out += nmeaSentence("CONFIG,MASK,MASK " + system.word);
        } else {
            for (const QByteArray &name : qAsConst(masked))
                out += nmeaSentence("CONFIG,MASK,MASK " + name);
        }
        const QString value = ctx.value(valueKey(system.word)).toString();
        if (!value.isEmpty())
            out += nmeaSentence("CONFIG,MASK,MASK " + value.toLatin1() + ' ' + system.word);
    }
    return out;
}

Replies query(const QByteArray &, Context &ctx)
{
    if (ctx.option(QStringLiteral("mask.listing"), QStringLiteral("normal")) == QLatin1String("none"))
        return {};
    const QString confirm = ctx.option(QStringLiteral("mask.confirm"), QStringLiteral("last"));
    const int gap = ctx.option(QStringLiteral("mask.gapMs"), QStringLiteral("0")).toInt();
    const QByteArray confirmation = commandResponse("mask");
    const QByteArray lines = stateLines(ctx);
    if (confirm == QLatin1String("none"))
        return {shaped(ctx, lines)};
    if (confirm == QLatin1String("first"))
        return {shaped(ctx, confirmation), shaped(ctx, lines, gap)};
    return {shaped(ctx, lines), shaped(ctx, confirmation, gap)};
}

Replies command(const QByteArray &line, Context &ctx)
{
    const QByteArray text = line.trimmed();
    const QList<QByteArray> words = text.simplified().split(' ');
    const bool mask = words.value(0).toUpper() == "MASK";
    const QByteArray target = words.value(words.size() - 1);
    if (listedIn(ctx, "mask.unanswered", target))
        return {};
    bool valid = !listedIn(ctx, "mask.refuse", target);
    if (valid && words.size() == 2) {
        const QList<QByteArray> names = namesOf(target);
        valid = !names.isEmpty();
        for (const QByteArray &name : names)
            ctx.setValue(maskKey(name), mask);
    } else if (valid && words.size() == 3 && mask && isSystemWord(target)) {
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        valid = number.match(QString::fromLatin1(words.at(1))).hasMatch();
        if (valid)
            ctx.setValue(valueKey(target.toUpper()), QString::fromLatin1(words.at(1)));
    } else {
        valid = false;
    }
    return {shaped(ctx, valid ? commandResponse(text) : commandResponse(text, "PARSING FAILED"))};
}

} // namespace

Family mask()
{
    Family f;
    f.name = QStringLiteral("mask");
    f.rules << Rule{QStringLiteral("mask"), lineIs("mask"), query, QString()};
    f.rules << Rule{QStringLiteral("mask|unmask <word>"), matchesRegex(QStringLiteral("^\\s*(un)?mask\\s+\\S")),
                    command, QString()};
    return f;
}

} // namespace families
} // namespace recsim
