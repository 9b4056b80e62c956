/*
 * Reads the header and masks of one RTCM 3 MSM frame into a summary and formats that as a display
 * line. parseMsmFrame widens its length checks step by step, since the size of the cell mask is
 * known only after the satellite and signal masks are counted. Bit positions count from the first
 * payload byte, after the three-byte frame head.
 */
#include "msmsummary.h"

#include "commonhelpers.h"

namespace {

constexpr int kWeekSeconds = 7 * 86400;
constexpr int kMaskBits = 169; // header fields, satellite mask and signal mask

// Bits [pos, pos + len) of the payload, most significant first; len <= 32.
quint32 bits(const unsigned char *payload, int pos, int len)
{
    quint32 value = 0;
    for (int i = pos; i < pos + len; ++i)
        value = (value << 1) | ((payload[i / 8] >> (7 - i % 8)) & 1u);
    return value;
}

// Set bits among [pos, pos + len), counted eight bits at a time.
int countMaskBits(const unsigned char *payload, int pos, int len)
{
    int total = 0;
    for (int done = 0; done < len; done += 8) {
        const int chunk = qMin(8, len - done);
        total += countBits(static_cast<int>(bits(payload, pos + done, chunk)));
    }
    return total;
}

bool isSbas(int type) { return type >= 1101 && type <= 1107; }

} // namespace

bool isMsmType(int type)
{
    if (type < 1071 || type > 1127)
        return false;
    // 1084 gives series 1 and member 3 and passes; 1078 gives member 7 and fails, as do the other
    // numbers between the groups of seven.
    const int series = (type - 1071) / 10;
    const int member = (type - 1071) % 10;
    return series <= 5 && member <= 6;
}

std::optional<MsmSummary> parseMsmFrame(const QByteArray &frame)
{
    if (frame.size() < 6)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const unsigned char *>(frame.constData());
    const int payloadLength = (bytes[1] & 0x03) * 256 + bytes[2];
    // Two payload bytes are the least that hold the 12-bit type read below.
    if (frame.size() < payloadLength + 3 || payloadLength < 2)
        return std::nullopt;
    const unsigned char *payload = bytes + 3;
    const int payloadBits = payloadLength * 8;

    MsmSummary s;
    s.type = static_cast<int>(bits(payload, 0, 12));
    if (!isMsmType(s.type) || payloadBits < kMaskBits)
        return std::nullopt;
    s.headerAndPayload = payloadLength + 3;
    s.stationId = static_cast<int>(bits(payload, 12, 12));
    int seconds = 0;
    // The SBAS epoch is 30 bits of milliseconds from bit 24. The other types start at the same
    // place, which is payload byte 3.
    if (isSbas(s.type))
        seconds = static_cast<int>(bits(payload, 24, 30) / 1000);
    else
        seconds = msmEpochSeconds(s.type, payload + 3);
    // A GLONASS epoch early on day 0 belongs to the previous GPS week.
    if (seconds < 0)
        seconds += kWeekSeconds;
    s.time = seconds;
    s.sync = static_cast<int>(bits(payload, 54, 1));
    s.antenna = static_cast<int>(bits(payload, 64, 1));
    s.nsat = countMaskBits(payload, 73, 64);
    s.nsig = countMaskBits(payload, 137, 32);
    // The cell mask has one bit per satellite and signal pair: 8 satellites and 4 signals need 32
    // bits, so the payload must hold 201.
    const int cells = s.nsat * s.nsig;
    if (kMaskBits + cells > payloadBits)
        return std::nullopt;
    s.ncell = countMaskBits(payload, kMaskBits, cells);
    return s;
}

QString msmSummaryLine(const MsmSummary &s)
{
    return QStringLiteral("RTCM %1 (%2): staid= %3 time=%4 nsat=%5 nsig=%6 ncell=%7 sync= %8")
        .arg(s.type)
        .arg(s.headerAndPayload)
        .arg(s.stationId)
        .arg(s.time)
        .arg(s.nsat)
        .arg(s.nsig)
        .arg(s.ncell)
        .arg(s.sync);
}
