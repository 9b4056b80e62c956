// libFuzzer entry over the receiver reply rules: the input is a text the host sent (before the
// first NUL) and the bytes the receiver answered (after it). The $CFG rules as the buffer grows
// chunk by chunk; the CONFIG acknowledgement and listing readers on every reply line, with what
// each promises; and the key search, whose find in a part of the buffer stands as the rest arrives.

#include "cfgreply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

// One reply line through the acknowledgement and listing readers.
void readLine(const QString &line, const QStringList &sentLines)
{
    static const QString ackPrefix = QStringLiteral("$command,");
    static const QString listingPrefix = QStringLiteral("$CONFIG,");

    const CfgReply::Ack ack = CfgReply::parseAck(line);
    if (ack.valid && !line.startsWith(ackPrefix, Qt::CaseInsensitive))
        abort();
    if (ack.valid && line.mid(ackPrefix.size(), ack.command.size()) != ack.command)
        abort(); // the echoed command is the text right after the prefix
    // Accepted only for a well-formed acknowledgement whose response reads OK.
    if (CfgReply::isAccepted(ack) && (!ack.valid || ack.response.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0))
        abort();
    if (ack.valid && !CfgReply::echoesCommand(line, ack.command))
        abort(); // an acknowledgement answers the command it echoes

    for (const QString &sent : sentLines) {
        const bool echoes = CfgReply::echoesCommand(line, sent);
        // Runs of blanks around and inside the sent command do not matter, nor (for ASCII) letter case.
        if (CfgReply::echoesCommand(line, QStringLiteral("  ") + sent + QStringLiteral(" ")) != echoes)
            abort();
        if (isAscii(sent) && CfgReply::echoesCommand(line, sent.toLower()) != echoes)
            abort();
        if (echoes && !line.startsWith(ackPrefix, Qt::CaseInsensitive))
            abort();
    }

    const QString key = CfgReply::listingKey(line);
    if (!key.isEmpty() && (!line.startsWith(listingPrefix + key + QLatin1Char(',')) || key.contains(QLatin1Char(','))))
        abort();
    const QString stored = CfgReply::listingCommand(line);
    if (!stored.isEmpty() && (key.isEmpty() || !line.contains(stored) || !line.contains(QLatin1Char('*'))))
        abort();
}

// The key search over a buffer that grows: once the key is found in a part, the whole buffer has it
// at the same place; the fallback is taken only where the key is absent.
void searchGrowing(const QByteArray &reply, const QByteArray &key, const QByteArray &fallback)
{
    const int whole = CfgReply::findKey(reply, key, fallback);
    if (whole >= 0 && !reply.mid(whole).startsWith(key) && !(reply.indexOf(key) < 0 && reply.mid(whole).startsWith(fallback)))
        abort();
    if (whole < 0 && (reply.contains(key) || (!fallback.isEmpty() && reply.contains(fallback))))
        abort();
    for (int end = 0; end <= reply.size(); end += 1 + reply.size() / 7) {
        const int part = CfgReply::findKey(reply.left(end), key);
        if (part >= 0 && part != CfgReply::findKey(reply, key))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const int split = input.indexOf('\0');
    const QString sent = split < 0 ? QString() : QString::fromUtf8(input.left(split));
    const QByteArray reply = split < 0 ? input : input.mid(split + 1);

    const QStringList sentLines = CfgReply::commandLines(sent);
    for (const QString &line : sentLines)
        CfgReply::cfgCommandName(line);
    // As a buffer grows, chunk by chunk.
    for (int end = reply.size() % 5; end <= reply.size(); end += 1 + reply.size() / 3)
        CfgReply::tallyAcks(reply.left(end), sentLines);
    const QStringList lines = CfgReply::splitLines(reply);
    for (const QString &line : lines) {
        CfgReply::checksumMatches(line);
        const CfgReply::CfgLine parsed = CfgReply::parseCfgLine(line);
        if (parsed.valid && parsed.fields.size() > 64)
            return 0;
        readLine(line, sentLines);
    }

    // The keys a panel looks for: the listing lines' own keys (upper case, lower case as the
    // fallback), the listing's closing key and the echo of each sent line.
    searchGrowing(reply, "$CONFIG,COM", QByteArray());
    int keys = 0;
    for (const QString &line : lines) {
        const QString key = CfgReply::listingKey(line);
        if (key.isEmpty() || ++keys > 4)
            continue;
        searchGrowing(reply, ("$CONFIG," + key).toUtf8(), ("$CONFIG," + key.toLower()).toUtf8());
    }
    for (const QString &line : sentLines.mid(0, 4))
        searchGrowing(reply, ("$command," + line.simplified()).toUtf8(), QByteArray());
    return 0;
}
