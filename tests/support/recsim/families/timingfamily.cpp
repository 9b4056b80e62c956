/*
 * Answers the "$CFG..." commands and LOGLISTA of a simulated timing receiver. The single rule
 * hands a matching line to command(), which checks an attached checksum, sends LOGLISTA, CFGMSG,
 * CFGPRT, CFGCLR and CFGSAVE their own way and treats the other names by table: without fields a
 * query, with fields a set. Context::value holds only what was set; whatever is absent there falls
 * back to the tables of first values, so clearing a setting means storing an invalid QVariant. The
 * "timing.*" options delay, split, spoil or suppress replies, and pick the bank of state in use.
 */
#include "recsim/families/timingfamily.h"

#include "commonhelpers.h"
#include "recsim/sentences.h"

#include <QMap>
#include <QVector>

namespace recsim {
namespace families {

namespace {

// The pair (cls, id) identifies a message. The period stays text so that "0.2" is listed exactly
// as written; "0" keeps the message out of LOGLISTA.
struct TimingMessage
{
    int cls;
    int id;
    const char *name;
    const char *period;   // what a fresh receiver sends it at
};

// Row order is the order of the LOGLISTA entries. Ids may skip (class 6 has 0 and 4), so a row is
// found by its pair and not by its position.
const TimingMessage kMessages[] = {
    {0, 0, "GPGGA", "1"},     {0, 1, "GPGLL", "0"},     {0, 2, "GPGSA", "0"},     {0, 3, "GPGSV", "0"},
    {0, 4, "GPRMC", "1"},     {0, 5, "GPVTG", "0"},     {0, 6, "GPZDA", "0.2"},   {0, 7, "GPGST", "0"},
    {5, 0, "TPFINFO", "1"},   {5, 1, "TIMPOS", "0"},    {5, 2, "GPSTIME", "0"},   {5, 3, "BDSTIME", "0"},
    {5, 4, "GALTIME", "0"},   {5, 5, "GLOTIME", "0"},   {5, 6, "LSINFO", "0"},    {5, 7, "UTCTIME", "0"},
    {5, 8, "SVNUM", "0"},     {5, 9, "TSVNUM", "0"},    {5, 10, "PPSINFO", "0"},  {6, 0, "JAM", "0"},
    {6, 4, "NOTICE", "0"},
};

const TimingMessage *findMessage(int cls, int id)
{
    for (const TimingMessage &message : kMessages) {
        if (message.cls == cls && message.id == id)
            return &message;
    }
    return nullptr;
}

// Fields of each query-able command as a fresh receiver answers them.
const QMap<QByteArray, QByteArray> &defaults()
{
    // For commands without a handler of their own, an entry here is what makes the name known, and
    // its comma count fixes how many fields a set needs. CFGPRT has one entry per port; CFGMSG has
    // none, as its periods stand in kMessages.
    static const QMap<QByteArray, QByteArray> fields = {
        {"CFGUTCSTD", "1"},
        {"CFGGNSS", "h1039"},
        {"CFGNMEA", "h52"},
        {"CFGTM", "2,2000,500,40.1,116.2,60.5"},
        {"CFGLEAPSEC", "1,1,18,4,8"},
        {"CFGWNKROR", "1,200,2"},
        {"CFGIRNSSWNKROR", "0,5,1"},
        {"CFGTIMTH", "100,10,3,1"},
        {"CFGSATMASK", "h0,h80000001,h0,h0,h00000003,h0,h0,h0,h00002000,h00002000,h00002000,h00002000"},
        {"CFGPMF", "10,4,30"},
        {"CFGTP", "1000000,100000,5,1,0,10,20,30"},
        {"CFGPRT/1", "1,0,115200,,"},
        {"CFGPRT/2", "2,0,9600,,"},
    };
    return fields;
}

// The commands each bit of a "$CFGCLR" mask brings back to their first values.
const QMap<int, QList<QByteArray>> &clearGroups()
{
    // The names are state keys as in defaults(), except CFGMSG, which stands for the periods of
    // the whole message table. CFGSATMASK is in no group, so CFGCLR leaves it as stored.
    static const QMap<int, QList<QByteArray>> groups = {
        {0, {"CFGPRT/1", "CFGPRT/2"}}, {1, {"CFGMSG", "CFGNMEA"}}, {2, {"CFGPMF"}}, {3, {"CFGTP"}},
        {4, {"CFGGNSS"}},              {5, {"CFGTM"}},              {6, {"CFGTIMTH"}},
        {7, {"CFGWNKROR", "CFGIRNSSWNKROR", "CFGLEAPSEC", "CFGUTCSTD"}},
    };
    return groups;
}

const QList<QByteArray> kBaudRates = {"9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"};

int intOption(Context &ctx, const char *key)
{
    // Text that is no integer also counts as 0, because toInt() returns 0 on failure.
    return ctx.option(QString::fromLatin1(key), QStringLiteral("0")).toInt();
}

// An option set to an empty text reads as not set.
QString textOption(Context &ctx, const char *key, const char *fallback)
{
    const QString value = ctx.option(QString::fromLatin1(key));
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

Reply shaped(Context &ctx, const QByteArray &bytes)
{
    Reply reply(bytes, intOption(ctx, "timing.delayMs"));
    reply.chunkSize = intOption(ctx, "timing.chunkSize");
    reply.chunkGapMs = intOption(ctx, "timing.chunkGapMs");
    return reply;
}

// Sent whatever "timing.ack" says: that option shapes only the answers to accepted commands.
Replies refusal(Context &ctx, const QByteArray &name)
{
    return {shaped(ctx, nmeaSentence("FAIL," + name))};
}

// Callers store the new value first, so with "timing.ack" set to "fail" or "none" the setting has
// changed all the same.
Replies acknowledgement(Context &ctx, const QByteArray &name)
{
    const QString ack = textOption(ctx, "timing.ack", "normal");
    QByteArray out;
    const QByteArray stale = textOption(ctx, "timing.staleOk", "").toLatin1();
    // The stale line goes ahead of the real answer in the same reply: with "timing.staleOk" CFGTP,
    // a CFGMSG set yields OK for CFGTP, then OK for CFGMSG. It is sent even when the
    // acknowledgement is "none".
    if (!stale.isEmpty())
        out += nmeaSentence("OK," + stale);
    if (ack == QLatin1String("fail"))
        out += nmeaSentence("FAIL," + name);
    else if (ack != QLatin1String("none"))
        out += nmeaSentence("OK," + name);
    if (out.isEmpty())
        return {};
    return {shaped(ctx, out)};
}

QString queryMode(Context &ctx)
{
    return textOption(ctx, "timing.query", "normal");
}

// A "$" reply line as the query mode shapes it.
Replies queryReply(Context &ctx, const QByteArray &name, QByteArray fields)
{
    const QString mode = queryMode(ctx);
    if (mode == QLatin1String("none"))
        return {};
    if (mode == QLatin1String("fail"))
        return refusal(ctx, name);
    // Drops the last field: "10,4,30" becomes "10,4", and a single field becomes empty.
    if (mode == QLatin1String("short")) {
        const int comma = fields.lastIndexOf(',');
        fields = comma < 0 ? QByteArray() : fields.left(comma);
    }
    QByteArray line = nmeaSentence('$' + name + ',' + fields);
    if (mode == QLatin1String("badsum")) {
        const int star = line.lastIndexOf('*');
        // XOR with a nonzero constant cannot give back the right checksum: 3C becomes 66. Padding
        // keeps two digits when the result is small, as 5F becomes 05.
        const quint8 wrong = quint8(line.mid(star + 1, 2).toUInt(nullptr, 16) ^ 0x5A);
        line.replace(star + 1, 2, QByteArray::number(wrong, 16).toUpper().rightJustified(2, '0'));
    }
    return {shaped(ctx, line)};
}

// Each bank name gets its own set of keys, "timing/A/CFGTM" for bank A against "timing/CFGTM"
// without one. A bank not yet written to reads as a fresh receiver.
QString statePrefix(Context &ctx)
{
    const QString bank = textOption(ctx, "timing.bank", "");
    return bank.isEmpty() ? QStringLiteral("timing/") : QStringLiteral("timing/") + bank + QLatin1Char('/');
}

QString stateKey(Context &ctx, const QByteArray &name)
{
    return statePrefix(ctx) + QString::fromLatin1(name);
}

QString msgKey(Context &ctx, int cls, int id)
{
    return statePrefix(ctx) + QStringLiteral("CFGMSG/%1/%2").arg(cls).arg(id);
}

// A stored value; an invalid one (never set, or cleared) is the first value.
QByteArray stored(Context &ctx, const QString &key, const QByteArray &first)
{
    const QVariant value = ctx.value(key);
    return value.isValid() ? value.toString().toLatin1() : first;
}

// Empty for a name that is neither stored nor in defaults(); command() takes that as an unknown
// command.
QByteArray storedFields(Context &ctx, const QByteArray &name)
{
    return stored(ctx, stateKey(ctx, name), defaults().value(name));
}

QByteArray storedPeriod(Context &ctx, const TimingMessage &message)
{
    return stored(ctx, msgKey(ctx, message.cls, message.id), message.period);
}

bool isNumber(const QByteArray &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

// On failure *value becomes 0, itself a valid class and id, so the result must be tested before
// the value is used.
bool isInteger(const QByteArray &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

Replies logList(Context &ctx)
{
    const QString mode = queryMode(ctx);
    if (mode == QLatin1String("none"))
        return {};
    if (mode == QLatin1String("fail"))
        return refusal(ctx, "LOGLISTA");
    QByteArray header = "LOGLISTA,COM1,0,55.0,FINESTEERING,2300,345600.000,02000000,0000,1114";
    QByteArray body;
    if (mode == QLatin1String("short")) {
        header.truncate(header.lastIndexOf(','));   // a header field and the entries missing
    } else {
        for (const TimingMessage &message : kMessages) {
            const QByteArray period = storedPeriod(ctx, message);
            // A fresh receiver lists GPGGA, GPRMC, GPZDA and TPFINFO here; the last entry ends in
            // a comma too.
            if (period.toDouble() > 0)
                body += QByteArray(message.name) + " COM1 " + period + ',';
        }
    }
    QByteArray log = asciiLog(header, body);
    if (mode == QLatin1String("badsum")) {
        const int star = log.lastIndexOf('*');
        // Swapping the first checksum digit for a different one is enough to make it wrong while
        // its length stays the same.
        log[star + 1] = log.at(star + 1) == '0' ? '1' : '0';
    }
    return {shaped(ctx, log)};
}

Replies message(Context &ctx, const QList<QByteArray> &fields)
{
    int cls = 0;
    int id = 0;
    // The order matters: findMessage() may look at cls and id only once both have been parsed.
    // Period 0 is accepted and takes the message off the list.
    if (fields.size() != 3 || !isInteger(fields.at(0), &cls) || !isInteger(fields.at(1), &id)
        || !findMessage(cls, id) || !isNumber(fields.at(2)) || fields.at(2).toDouble() < 0)
        return refusal(ctx, "CFGMSG");
    ctx.setValue(msgKey(ctx, cls, id), QString::fromLatin1(fields.at(2).trimmed()));
    return acknowledgement(ctx, "CFGMSG");
}

Replies port(Context &ctx, const QList<QByteArray> &fields)
{
    const QByteArray which = fields.value(0).trimmed();
    if (which != "1" && which != "2")
        return refusal(ctx, "CFGPRT");
    const QByteArray name = "CFGPRT/" + which;
    // The port number alone is a query. The state key carries the port, while the reply names
    // plain CFGPRT.
    if (fields.size() == 1)
        return queryReply(ctx, "CFGPRT", storedFields(ctx, name));
    if (fields.size() != 5 || !kBaudRates.contains(fields.at(2).trimmed()))
        return refusal(ctx, "CFGPRT");
    // The port number is stored along with the rest, so a later query returns the fields as they
    // were set.
    ctx.setValue(stateKey(ctx, name), QString::fromLatin1(fields.join(',')));
    return acknowledgement(ctx, "CFGPRT");
}

// "h<hex>" as a number; false when it is none.
bool readMask(const QList<QByteArray> &fields, uint *mask)
{
    if (fields.size() != 1 || !fields.at(0).toLower().startsWith('h'))
        return false;
    bool ok = false;
    *mask = fields.at(0).mid(1).toUInt(&ok, 16);
    return ok;
}

Replies clearGroupsOf(Context &ctx, const QList<QByteArray> &fields)
{
    // A bare "$CFGCLR" clears every group.
    uint mask = ~0u;
    if (!fields.isEmpty() && !readMask(fields, &mask))
        return refusal(ctx, "CFGCLR");
    // Bits without a group are ignored: h21 has bits 0 and 5 set and resets both ports and CFGTM,
    // while h0 resets nothing and is still acknowledged.
    for (auto group = clearGroups().cbegin(); group != clearGroups().cend(); ++group) {
        if (!(mask & (1u << group.key())))
            continue;
        for (const QByteArray &name : group.value()) {
            if (name == "CFGMSG") {
                for (const TimingMessage &message : kMessages)
                    ctx.setValue(msgKey(ctx, message.cls, message.id), QVariant());
            } else {
                ctx.setValue(stateKey(ctx, name), QVariant());
            }
        }
    }
    return acknowledgement(ctx, "CFGCLR");
}

Replies command(const QByteArray &received, Context &ctx)
{
    QByteArray line = received.trimmed();
    const QByteArray word = commandWord(line);
    const QByteArray name = word.startsWith('$') ? word.mid(1) : word;
    const int star = line.indexOf('*');
    if (star >= 0) {
        // A command sent with its checksum must carry the right one.
        bool ok = false;
        const uint given = line.mid(star + 1).toUInt(&ok, 16);
        // The sum covers the text between the first character and the star. The check comes before
        // any dispatch, so a bad checksum changes no state.
        if (!ok || given != nmeaChecksum(line.mid(1, star - 1)))
            return refusal(ctx, name);
        line.truncate(star);
    }
    if (name == "LOGLISTA")
        return logList(ctx);
    const int comma = line.indexOf(',');
    const QList<QByteArray> fields = comma < 0 ? QList<QByteArray>() : line.mid(comma + 1).split(',');
    if (name == "CFGMSG")
        return message(ctx, fields);
    if (name == "CFGPRT")
        return port(ctx, fields);
    if (name == "CFGCLR")
        return clearGroupsOf(ctx, fields);
    if (name == "CFGSAVE") {
        // Nothing is written, since settings already live in the context. The mask only has to be
        // readable, and unlike CFGCLR a bare CFGSAVE is refused.
        uint mask = 0;
        return readMask(fields, &mask) ? acknowledgement(ctx, name) : refusal(ctx, name);
    }
    const QByteArray current = storedFields(ctx, name);
    if (current.isEmpty())
        return refusal(ctx, name);
    if (fields.isEmpty())
        return queryReply(ctx, name, current);
    // A set must have as many fields as the command has.
    if (current.count(',') != fields.size() - 1)
        return refusal(ctx, name);
    // Only the field count has been checked, not the values. CFGLEAPSEC holds "1,1,18,4,8", four
    // commas, so it takes five fields; as no other count gets stored, the next set is measured
    // alike.
    ctx.setValue(stateKey(ctx, name), QString::fromLatin1(line.mid(comma + 1)));
    return acknowledgement(ctx, name);
}

bool isTimingCommand(const QByteArray &line)
{
    const QByteArray word = commandWord(line);
    return word.startsWith("$CFG") || word == "LOGLISTA";
}

} // namespace

// Gives the first value, not the stored one. Ports are asked for as "CFGPRT/1" or "CFGPRT/2"; an
// unknown name gives an empty array.
QByteArray timingDefault(const QByteArray &name)
{
    return defaults().value(name);
}

// Empty means no such message, whereas "0" means a known one that a fresh receiver does not
// output.
QByteArray timingMsgDefault(int cls, int id)
{
    const TimingMessage *message = findMessage(cls, id);
    return message ? QByteArray(message->period) : QByteArray();
}

QByteArray timingMsgName(int cls, int id)
{
    const TimingMessage *message = findMessage(cls, id);
    return message ? QByteArray(message->name) : QByteArray();
}

Family timing()
{
    Family f;
    f.name = QStringLiteral("timing");
    // The rule takes any word starting with "$CFG", so an unknown one is answered with a FAIL line
    // by command() instead of going unmatched here.
    f.rules << Rule{QStringLiteral("$CFG / LOGLISTA"), isTimingCommand, command, QString()};
    return f;
}

} // namespace families
} // namespace recsim
