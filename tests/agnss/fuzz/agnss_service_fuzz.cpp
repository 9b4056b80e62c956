// libFuzzer entry over what the AGNSS web-service client reads: the service address as the engineer
// types it (the input's first line) and the service's reply (the whole input). The first byte picks
// how the reply is cut into reads and, in its top bit, small bounds that short inputs can pass.
// Whatever the cuts, the reader must come to the same outcome as when the reply arrives in one read,
// and never hold more than its bounds; a valid address must read back the same from its Host header.

#include "servicereply.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace {

bool sameOutcome(const ServiceReplyReader &a, const ServiceReplyReader &b)
{
    return a.state() == b.state() && a.failure() == b.failure() && a.status() == b.status()
        && a.contentLength() == b.contentLength() && a.body() == b.body();
}

void checkAddress(const QByteArray &line)
{
    const ServiceAddress address = ServiceAddress::parse(QString::fromUtf8(line));
    if (!address.valid)
        return;
    if (address.host.isEmpty() || address.port == 0)
        __builtin_trap();
    const QString scheme = address.secure ? QStringLiteral("https://") : QStringLiteral("http://");
    const ServiceAddress again = ServiceAddress::parse(scheme + address.hostHeader());
    if (!again.valid || again.secure != address.secure || again.host != address.host || again.port != address.port)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
    const int lineEnd = bytes.indexOf('\n');
    checkAddress(bytes.left(lineEnd < 0 ? 512 : qMin(lineEnd, 512)));

    ServiceReplyReader::Limits limits;
    if (data[0] & 0x80)
        limits = {16, 200, 600};
    const int bound = limits.line + limits.body;

    ServiceReplyReader whole(limits);
    whole.feed(bytes);
    if (whole.heldBytes() > bound)
        __builtin_trap();

    ServiceReplyReader pieces(limits);
    unsigned cut = data[0] | 1u;
    for (int pos = 0; pos < bytes.size();) {
        cut = cut * 1103515245u + 12345u;
        const int length = 1 + int((cut >> 16) % 61);
        pieces.feed(bytes.mid(pos, length));
        if (pieces.heldBytes() > bound)
            __builtin_trap();
        pos += length;
    }
    if (!sameOutcome(whole, pieces))
        __builtin_trap();

    // The connection's end decides the same for both.
    whole.finishAtEnd();
    pieces.finishAtEnd();
    if (!sameOutcome(whole, pieces))
        __builtin_trap();
    const bool ended = whole.state() == ServiceReplyReader::State::Complete
        || whole.state() == ServiceReplyReader::State::Failed;
    if (!ended || (whole.state() == ServiceReplyReader::State::Failed && !whole.body().isEmpty()))
        __builtin_trap();
    if (whole.contentLength() >= 0 && whole.state() == ServiceReplyReader::State::Complete
        && whole.body().size() != whole.contentLength())
        __builtin_trap();
    return 0;
}
