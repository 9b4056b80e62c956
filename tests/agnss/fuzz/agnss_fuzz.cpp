// libFuzzer entry over the AGNSS engine's readers: the input is receiver output and assistance data
// (its first line also stands for a configured re-request period); the first byte picks the system
// mask of the ephemeris filter.

#include "agnssconfig.h"
#include "agnsstexts.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
    const QByteArray kept = filterRtcm(bytes, 1, data[0] & 31);
    if (kept.size() > bytes.size())
        __builtin_trap();
    AgnssTexts::bannerKind(bytes.right(32));
    // The first line as RXCycle's text: no period, or one of at least a second.
    const int period = rxCycleMsFromText(QString::fromUtf8(bytes.left(bytes.indexOf('\n'))));
    if (period < 0 || (period > 0 && period < 1000))
        __builtin_trap();
    const QDateTime scan = QDateTime::fromMSecsSinceEpoch(1709618820000LL, Qt::UTC);
    for (const QByteArray &line : bytes.split('\n')) {
        AgnssTexts::isStatusReply(line, 1 + (data[0] >> 7));
        if (!AgnssTexts::isGgaLine(line))
            continue;
        GgaFix fix;
        if (decodeGGA(line, &fix) > 0) {
            const QDateTime at = fixDateTime(scan, fix.hour, fix.minute, fix.second, fix.millisecond);
            int week = 0, ms = 0;
            utcToGpsTime(at.date().year(), at.date().month(), at.date().day(), fix.hour, fix.minute, fix.second,
                         fix.millisecond, 18, &week, &ms);
            positionDistance(fix.latitude, fix.longitude, fix.height, 31.0, 121.0, 10.0);
        }
    }
    return 0;
}
