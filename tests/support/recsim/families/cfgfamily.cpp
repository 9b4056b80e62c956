/*
 * Answers a receiver's configuration commands from per-command state held in the context, falling
 * back to built-in default tables. A line accepted by isCfgCommand goes to command, which checks
 * its checksum, splits off the fields and either handles a special command or treats it as a plain
 * query or set. Replies are built by queryReply, acknowledgement or refusal, where the test
 * options bend them, and pass through shaped for delay and chunking. State keys are built from the
 * bank and a reset generation, so switching either one makes the defaults show again without
 * deleting anything.
 */
#include "recsim/families/cfgfamily.h"

#include "commonhelpers.h"
#include "recsim/sentences.h"

#include <QMap>

namespace recsim {
namespace families {

namespace {

int intOption(Context &ctx, const char *key)
{
    return ctx.option(QString::fromLatin1(key), QStringLiteral("0")).toInt();
}

// An option set to an empty text reads as not set.
QString textOption(Context &ctx, const char *key, const char *fallback)
{
    const QString value = ctx.option(QString::fromLatin1(key));
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

// Any text other than "4" plays family 5.
int receiverType(Context &ctx)
{
    return textOption(ctx, "cfg.type", "5") == QLatin1String("4") ? 4 : 5;
}

Reply shaped(Context &ctx, const QByteArray &bytes)
{
    Reply reply(bytes, intOption(ctx, "cfg.delayMs"));
    reply.chunkSize = intOption(ctx, "cfg.chunkSize");
    reply.chunkGapMs = intOption(ctx, "cfg.chunkGapMs");
    return reply;
}

QByteArray refusalLine(Context &ctx, const QByteArray &name)
{
    return nmeaSentence(textOption(ctx, "cfg.failWord", "FAIL").toLatin1() + ',' + name);
}

Replies refusal(Context &ctx, const QByteArray &name)
{
    return {shaped(ctx, refusalLine(ctx, name))};
}

QString bankPrefix(Context &ctx);

// The wait before an acknowledgement: the next of "cfg.ackDelaysMs" (the last one repeating),
// counted per bank, or "cfg.delayMs".
Reply ackShaped(Context &ctx, const QByteArray &bytes)
{
    // With "900,400" the count picks index 0, then 1, then stays at 1, giving waits of 900, 400,
    // 400. The count is keyed by bank and not by reset generation, so a factory reset does not
    // restart the sequence.
    Reply reply = shaped(ctx, bytes);
    const QStringList delays = textOption(ctx, "cfg.ackDelaysMs", "").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (delays.isEmpty())
        return reply;
    const QString countKey = bankPrefix(ctx) + QStringLiteral("ackCount");
    const int count = ctx.value(countKey, 0).toInt();
    ctx.setValue(countKey, count + 1);
    reply.delayMs = delays.at(qMin(count, delays.size() - 1)).trimmed().toInt();
    return reply;
}

Replies acknowledgement(Context &ctx, const QByteArray &name)
{
    const QString ack = textOption(ctx, "cfg.ack", "normal");
    QByteArray out;
    // The stale line and the real answer share one reply, so a single wait covers both and chunks
    // may run across their border. When nothing is to be sent, the function returns before
    // ackShaped and no wait of the sequence is used up.
    const QByteArray stale = textOption(ctx, "cfg.staleOk", "").toLatin1();
    if (!stale.isEmpty())
        out += nmeaSentence("OK," + stale);
    if (ack == QLatin1String("fail"))
        out += refusalLine(ctx, name);
    else if (ack != QLatin1String("none"))
        out += nmeaSentence("OK," + name);
    if (out.isEmpty())
        return {};
    return {ackShaped(ctx, out)};
}

Replies queryReply(Context &ctx, const QByteArray &name, QByteArray fields)
{
    const QString mode = textOption(ctx, "cfg.query", "normal");
    if (mode == QLatin1String("none"))
        return {};
    if (mode == QLatin1String("fail"))
        return refusal(ctx, name);
    // "100,100,3" becomes "100,100". A single field such as "10" has no comma and leaves nothing,
    // so the reply is the name alone.
    if (mode == QLatin1String("short")) {
        const int comma = fields.lastIndexOf(',');
        fields = comma < 0 ? QByteArray() : fields.left(comma);
    }
    QByteArray line = nmeaSentence(fields.isEmpty() ? name : name + ',' + fields);
    if (mode == QLatin1String("badsum")) {
        // Another checksum than the line's own.
        const int star = line.lastIndexOf('*');
        // XOR with a nonzero constant can never give the same value back: 5F becomes 05. The
        // padding keeps the leading zero, so the checksum stays two digits and only its value is
        // wrong.
        const quint8 wrong = quint8(line.mid(star + 1, 2).toUInt(nullptr, 16) ^ 0x5A);
        line.replace(star + 1, 2, QByteArray::number(wrong, 16).toUpper().rightJustified(2, '0'));
    }
    return {shaped(ctx, line)};
}

QString bankPrefix(Context &ctx)
{
    const QString bank = textOption(ctx, "cfg.bank", "");
    return bank.isEmpty() ? QStringLiteral("cfg/") : QStringLiteral("cfg/") + bank + QLatin1Char('/');
}

// A factory reset starts a new generation of the bank's state: everything reads its default again.
QString generationKey(Context &ctx)
{
    // This key must hang on the bank prefix: statePrefix reads the generation to build its own
    // result, so using that here would recurse without end.
    return bankPrefix(ctx) + QStringLiteral("generation");
}

QString statePrefix(Context &ctx)
{
    // Generation 0 keeps the plain keys, such as "cfg/CFGNAV". After one reset the same setting is
    // looked up under "cfg/g1/CFGNAV", which nobody has set yet; the old value stays in the
    // context but is no longer read.
    const int generation = ctx.value(generationKey(ctx), 0).toInt();
    return generation == 0 ? bankPrefix(ctx) : bankPrefix(ctx) + QStringLiteral("g%1/").arg(generation);
}

QString stateKey(Context &ctx, const QByteArray &name)
{
    return statePrefix(ctx) + QString::fromLatin1(name);
}

QString msgKey(Context &ctx, int cls, int id)
{
    return statePrefix(ctx) + QStringLiteral("CFGMSG/%1/%2").arg(cls).arg(id);
}

QByteArray storedFields(Context &ctx, const QByteArray &name)
{
    // An empty result means that nothing is stored and the tables have no entry for this name and
    // type; command refuses a query on that ground.
    return ctx.value(stateKey(ctx, name), QString::fromLatin1(cfgDefault(name, receiverType(ctx))))
        .toString()
        .toLatin1();
}

int storedRate(Context &ctx, int cls, int id)
{
    // The default is asked first because it also decides whether the message exists; -1 is
    // returned without looking at the stored state.
    const int fallback = cfgMsgDefault(cls, id, receiverType(ctx));
    return fallback < 0 ? -1 : ctx.value(msgKey(ctx, cls, id), fallback).toInt();
}

bool isNumber(const QByteArray &text, int *value)
{
    // A failed conversion still writes 0 to *value, so callers must test the result before using
    // the number.
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

Replies message(Context &ctx, const QList<QByteArray> &fields)
{
    const QByteArray name = "CFGMSG";
    int cls = 0;
    int id = 0;
    // The order of these tests matters: storedRate needs both numbers parsed, and the field count
    // must be known before at(0) and at(1) are read.
    if (fields.size() < 2 || fields.size() > 3 || !isNumber(fields.at(0), &cls) || !isNumber(fields.at(1), &id)
        || storedRate(ctx, cls, id) < 0)
        return refusal(ctx, name);
    if (fields.size() == 2) {
        return queryReply(ctx, "$CFGMSG",
                          QByteArray::number(cls) + ',' + QByteArray::number(id) + ','
                              + QByteArray::number(storedRate(ctx, cls, id)));
    }
    int rate = 0;
    // A negative rate must not be stored, since storedRate would then return it and the message
    // would look like one the receiver does not have.
    if (!isNumber(fields.at(2), &rate) || rate < 0)
        return refusal(ctx, name);
    ctx.setValue(msgKey(ctx, cls, id), rate);
    return acknowledgement(ctx, name);
}

// "$LSF,<system>": the leap-second forecast of a system (0 GPS, 1 BDS, 2 GLO, 3 GAL, 4 IRNSS).
Replies leapForecast(Context &ctx, const QList<QByteArray> &fields)
{
    static const QList<QByteArray> forecasts = {
        "0,1,18,18,405504,2347,7,2347,-4,3",   "1,1,4,4,432000,991,7,991,-2,1",
        "2,1,,,-12,-3,5,2,-1,0",               "3,1,18,18,345600,1323,7,1323,1,-2",
        "4,0,18,18,259200,1347,7,1347,0,0",
    };
    int system = -1;
    // The system number is used directly as an index, so entries must stay in the order of their
    // first field, without gaps.
    if (fields.size() != 1 || !isNumber(fields.at(0), &system) || system < 0 || system >= forecasts.size())
        return refusal(ctx, "LSF");
    return queryReply(ctx, "$LSF", forecasts.at(system));
}

// "$CFGDYN,<mask>,<model>,<velocity>" is set with a decimal mask and listed with "h0<mask>".
bool storeDynamics(Context &ctx, const QList<QByteArray> &fields)
{
    int mask = -1;
    if (fields.size() != 3 || !isNumber(fields.at(0), &mask) || mask < 0 || mask > 3)
        return false;
    // "3,1,0.5" is stored as "h03,1,0.5". Both texts go into one arg call so that a percent sign
    // in the first is not taken for a placeholder when the second is filled in.
    ctx.setValue(stateKey(ctx, "CFGDYN"), QStringLiteral("h0%1,%2,%3")
                                              .arg(mask)
                                              .arg(QString::fromLatin1(fields.at(1)), QString::fromLatin1(fields.at(2))));
    return true;
}

Replies command(const QByteArray &received, Context &ctx)
{
    QByteArray line = received.trimmed();
    const int star = line.indexOf('*');
    QByteArray name = commandWord(line).mid(1);
    if (star >= 0) {
        // A command sent with its checksum must carry the right one.
        const QByteArray covered = line.mid(1, star - 1);
        bool ok = false;
        const uint given = line.mid(star + 1).toUInt(&ok, 16);
        if (!ok || given != nmeaChecksum(covered))
            return refusal(ctx, name);
        line.truncate(star);
    }
    // The checksum is already cut off here, so cfg.failOn matches a command sent with or without
    // one, provided the option itself is written without it.
    if (line.compare(textOption(ctx, "cfg.failOn", "").toLatin1(), Qt::CaseInsensitive) == 0)
        return refusal(ctx, name);

    const int comma = line.indexOf(',');
    const QList<QByteArray> fields = comma < 0 ? QList<QByteArray>() : line.mid(comma + 1).split(',');
    if (name == "CFGMSG")
        return message(ctx, fields);
    if (name == "LSF")
        return leapForecast(ctx, fields);
    if ((name == "CFGSAVE" || name == "CFGCLR") && fields.isEmpty()) {
        // Message rates are reset too, because msgKey is built on the same generation. A save
        // changes no state and is just acknowledged.
        if (name == "CFGCLR")
            ctx.setValue(generationKey(ctx), ctx.value(generationKey(ctx), 0).toInt() + 1);
        return acknowledgement(ctx, name);
    }
    // A set needs its own path because the stored form differs from the sent one; the query
    // without fields takes the general path below.
    if (name == "CFGDYN" && !fields.isEmpty()) {
        if (!storeDynamics(ctx, fields))
            return refusal(ctx, name);
        return acknowledgement(ctx, name);
    }
    const QByteArray stored = storedFields(ctx, name);
    if (fields.isEmpty()) {
        if (stored.isEmpty())
            return refusal(ctx, name);
        return queryReply(ctx, '$' + name, stored);
    }
    // A set must have as many fields as the command has; the NMEA version goes with or without
    // the inertial product's rate.
    const bool nmeaForms = name == "CFGNMEA" && (fields.size() == 1 || fields.size() == 2);
    // "30,2,1" has two commas, so CFGRTK takes three fields. The count comes from the value now
    // stored, which is why CFGNMEA needs its exception: once "h51" is stored alone, "h51,1" would
    // otherwise be refused. A name with nothing stored, such as RESET at first, has no count to be
    // held to.
    if (!stored.isEmpty() && stored.count(',') != fields.size() - 1 && !nmeaForms)
        return refusal(ctx, name);
    ctx.setValue(stateKey(ctx, name), QString::fromLatin1(line.mid(comma + 1)));
    return acknowledgement(ctx, name);
}

// RESET and LSF are listed by full word because they lie outside the two prefixes; command relies
// on the leading "$" when it strips one character from the word.
bool isCfgCommand(const QByteArray &line)
{
    const QByteArray word = commandWord(line);
    return word.startsWith("$CFG") || word.startsWith("$AID") || word == "$LSF" || word == "$RESET";
}

} // namespace

QByteArray cfgDefault(const QByteArray &name, int type)
{
    static const QMap<QByteArray, QByteArray> common = {
        {"CFGPRT", "1,h0,115200,H81,H3"},
        {"CFGIMUMEAS", "10"},
        {"CFGRTK", "30,2,1"},
        {"CFGACC", "100,0"},
        {"CFGCOG", "1"},
        {"CFGMSK", "5"},
        {"CFGKILOWEEK", "2"},
        {"CFGLEAPSEC", "2,1,18,4,18,18"},
        {"CFGROTAT", "-150,20,9000,2"},
        {"CFGODOFWD", "0"},
        {"CFGGEOID", "0"},
        {"CFGDYN", "h03,1,0.5"},
    };
    static const QMap<QByteArray, QByteArray> type5 = {
        {"CFGNAV", "100,100,3"},
        {"CFGSYS", "h101"},
        {"CFGTP", "1000000,100000,13,0,0,0"},
        {"CFGINS", "1,1,1,0"},
        {"CFGNMEA", "h51,1"},
        {"CFGCWOUT", "1"},
        {"AIDINFO", "H0000000001,H0000000002,H0000000003,H0000000004,H0000000005,H0000000006,H0000000007,"
                    "H0000000008,H0000000009"},
    };
    static const QMap<QByteArray, QByteArray> type4 = {
        {"CFGNAV", "100,100,20"},
        {"CFGSYS", "h155157"},
        {"CFGTP", "1000000,100000,5,0,0,0"},
        {"CFGINS", "5,1,2,1"},
        {"CFGNMEA", "h41"},
        {"AIDINFO", "H0000000001,H0000000002,H0000000003,H0000000004,H0000000005,H0000000006,H0000000007,"
                    "H0000000008,H000000000A,H000000000B,H0000000009"},
    };
    // The type's own table wins over the common one. A name found in neither gives an empty array:
    // CFGCWOUT is "1" for type 5 but empty for type 4.
    const QMap<QByteArray, QByteArray> &own = type == 4 ? type4 : type5;
    return own.value(name, common.value(name));
}

int cfgMsgDefault(int cls, int id, int type)
{
    // Ids each class has, and the rates the receiver starts with.
    static const QMap<int, QPair<int, int>> ids = {{0, {0, 8}}, {1, {0, 3}}, {2, {3, 5}}, {9, {1, 4}},
                                                   {4, {0, 5}}, {5, {0, 1}}, {6, {0, 1}}};
    // Each class has one unbroken range of ids, both ends included: in class 2, id 2 gives -1
    // while id 5 exists and gives 0, as it has no entry in the rates.
    if (!ids.contains(cls) || id < ids.value(cls).first || id > ids.value(cls).second)
        return -1;
    static const QMap<QPair<int, int>, int> rates = {
        {{0, 0}, 1}, {{0, 3}, 10}, {{0, 4}, 2}, {{1, 0}, 1}, {{2, 3}, 1}, {{2, 4}, 10}, {{9, 1}, 10},
        {{4, 0}, 1}, {{6, 0}, 1},
    };
    // The one rate that depends on the type: message 4,3 starts at 2 here and at 0 for type 5.
    if (type == 4 && cls == 4 && id == 3)
        return 2;
    return rates.value({cls, id}, 0);
}

Family cfg()
{
    Family f;
    f.name = QStringLiteral("cfg");
    // One rule serves the whole command set. The handlers keep their state in the context, so the
    // Family object carries none of its own.
    f.rules << Rule{QStringLiteral("$CFG / $AID"), isCfgCommand, command, QString()};
    return f;
}

} // namespace families
} // namespace recsim
