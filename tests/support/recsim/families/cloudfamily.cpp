/*
 * Simulates a receiver that identifies itself on PDTINFO and answers the $JXAuth requests of a
 * cloud correction service. cloud() registers the two rules; identity() may also start the GGA
 * stream, and authenticate() checks a request's form before it derives the key and verifies or
 * answers. The handlers keep no state of their own: serial, secret and reply styles are read from
 * the Context options on each command, so identity and key rest on the same serial.
 */
#include "recsim/families/cloudfamily.h"

#include "recsim/cloudauth.h"
#include "recsim/sentences.h"

namespace recsim {
namespace families {

namespace {

QByteArray opt(Context &ctx, const char *key, const QByteArray &fallback)
{
    return ctx.option(QString::fromLatin1(key), QString::fromLatin1(fallback)).toLatin1();
}

QByteArray serialOf(Context &ctx)
{
    return opt(ctx, "cloud.serial", "2310415000001");
}

QByteArray keyOf(Context &ctx)
{
    return cloudauth::receiverKey(serialOf(ctx), opt(ctx, "cloud.secret", cloudauth::defaultSecret()));
}

QByteArray authReply(int type, int status, int length, const QByteArray &data)
{
    return "$JXAUTH,1.0," + QByteArray::number(type) + ',' + QByteArray::number(status) + ','
        + QByteArray::number(length) + ',' + data + "\r\n";
}

Replies identity(const QByteArray &, Context &ctx)
{
    const QByteArray style = opt(ctx, "cloud.pdtinfo", "plain");
    const QByteArray product = ctx.product().toLatin1();
    // The stream starts ahead of the style checks, so it runs even with "cloud.pdtinfo" set to
    // "none", when the query itself gets no answer. Zero, a negative number or text that is no
    // number starts nothing.
    const int gga = opt(ctx, "cloud.gga", "0").toInt();
    if (gga > 0) {
        StreamOptions stream;
        stream.linesPerSecond = gga;
        stream.loop = true;
        ctx.startStream(cloudGgaSentence(), stream);
    }
    if (style == "none")
        return {};
    if (style == "checksum")
        return {Reply(nmeaSentence("PDTINFO,HRPT00-S10C-P,R1.00Build1000,B1000,2024-01-01," + serialOf(ctx) + ','
                                   + product))};
    return {Reply("$PDTINFO," + product + ",HRPT00-S10C-P,R1.00Build1000," + serialOf(ctx) + "\r\n")};
}

// The receiver's command parser starts a command at its "$": correction bytes written to it just
// before, without a line end, do not hide the command.
QByteArray fromAuthCommand(const QByteArray &line)
{
    // The last "$JXAuth," counts: of two commands run together in one line, the later is answered.
    const int at = line.lastIndexOf("$JXAuth,");
    return at < 0 ? line : line.mid(at);
}

// "$JXAuth,<version>,<type>,<status>,<length>,<text>"
Replies authenticate(const QByteArray &received, Context &ctx)
{
    const QByteArray line = fromAuthCommand(received);
    const QByteArray style = opt(ctx, "cloud.auth", "normal");
    if (style == "none")
        return {};
    const QList<QByteArray> fields = line.trimmed().split(',');
    const int type = fields.value(2).toInt();
    const QByteArray text = fields.value(5);
    // Exactly six fields, so the text itself holds no comma, and a declared length equal to the
    // text's size: "$JXAuth,1.0,10,0,5,abcd" fails, 5 against 4. This check precedes "badstatus",
    // so a malformed request gets -2 there too.
    if (fields.size() != 6 || text.isEmpty() || fields.value(4).toInt() != text.size() || (type != 9 && type != 10))
        return {Reply(authReply(type, -2, 0, QByteArray()))};
    if (style == "badstatus")
        return {Reply(authReply(type, -3, 0, QByteArray()))};
    const QByteArray key = keyOf(ctx);
    // Type 9 is settled here, so "len64" and "short" shape type-10 replies alone.
    if (type == 9)
        return {Reply(cloudauth::verify(key, text) ? authReply(9, 0, 160, text) : authReply(9, -3, 0, QByteArray()))};
    const QByteArray data = cloudauth::replyData(key, text);
    if (style == "len64")
        return {Reply(authReply(10, 0, 64, data.left(64)))};
    if (style == "short")
        return {Reply(authReply(10, 0, 160, data.left(100)))};
    return {Reply(authReply(10, 0, 160, data))};
}

} // namespace

QByteArray cloudGgaSentence()
{
    return nmeaSentence("GNGGA,023634.00,3110.47000,N,12123.24000,E,1,12,0.8,12.3,M,8.2,M,,");
}

Family cloud()
{
    Family f;
    f.name = QStringLiteral("cloud");
    f.rules << Rule{QStringLiteral("PDTINFO"), lineIs("PDTINFO"), identity, QString()};
    // Matching anywhere in the line lets a command behind leftover bytes through;
    // fromAuthCommand() then cuts them off.
    f.rules << Rule{QStringLiteral("$JXAuth"), [](const QByteArray &line) { return line.contains("$JXAuth,"); }, authenticate, QString()};
    return f;
}

Options cloudReceiverOptions(const QString &product, const QString &serial)
{
    Options options;
    options.product = product;
    options.families << QStringLiteral("cloud");
    options.options.insert(QStringLiteral("pdtinfo"), QStringLiteral("none"));
    options.options.insert(QStringLiteral("serial"), product + QLatin1Char('-') + serial);
    options.options.insert(QStringLiteral("cloud.serial"), serial);
    return options;
}

} // namespace families
} // namespace recsim
