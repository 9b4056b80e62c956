// libFuzzer entry over the reply rules of the $CFG command set: the input is a text the host
// sent (before the first NUL) and the bytes the receiver answered (after it).

#include "cfgreply.h"

#include <cstddef>
#include <cstdint>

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
    }
    return 0;
}
