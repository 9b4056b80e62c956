#include "recsim/loadstream.h"

#include "checksums.h"
#include "recsim/positionlogs.h"
#include "recsim/sentences.h"

#include <QFile>
#include <QList>

#include <algorithm>

namespace recsim {

namespace {

// One RTCM frame after this many lines of text: corrections make up about a third of the bytes,
// as on a rover that also echoes its correction input.
constexpr int kLinesPerFrame = 4;

QByteArray readFile(const QString &dir, const char *relative)
{
    QFile file(dir + QLatin1Char('/') + QLatin1String(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QList<QByteArray> rtcmFrames(const QByteArray &capture)
{
    QList<QByteArray> frames;
    const auto *p = reinterpret_cast<const unsigned char *>(capture.constData());
    const int size = capture.size();
    int i = 0;
    while (i + 6 <= size) {
        if (p[i] != 0xD3 || (p[i + 1] & 0xFC) != 0) {
            ++i;
            continue;
        }
        const int length = ((p[i + 1] & 0x03) << 8) | p[i + 2];
        if (i + length + 6 > size)
            break;
        const int stored = (p[i + length + 3] << 16) | (p[i + length + 4] << 8) | p[i + length + 5];
        if (crc24q(0, p + i, length + 3) != stored) {
            ++i;
            continue;
        }
        frames.append(capture.mid(i, length + 6));
        i += length + 6;
    }
    return frames;
}

QByteArray loadStream(int receiver, qint64 minBytes, const QString &dataDir)
{
    static const char *const captures[] = {"nmea/gpsd-ublox-zed-f9p-nmea.log", "nmea/gpsd-quectel-l76k-nmea.log",
                                           "nmea/gpsd-nmea-rtk.log", "nmea/gpsd-ublox-zed-f9p-nmea.log"};
    static const char *const corrections[] = {"rtcm3/rtklib-GMSD7_20121014.rtcm3", "rtcm3/rtklib-testglo.rtcm3",
                                              "rtcm3/gpsd-ublox-f9p-rtcm.log", "rtcm3/rtklib-testglo.rtcm3"};
    const int pick = qAbs(receiver) % 4;
    const QByteArray text = withPositionLogs(receiverOutputOf(readFile(dataDir, captures[pick])));
    QList<QByteArray> frames = rtcmFrames(readFile(dataDir, corrections[pick]));
    if (text.isEmpty() || frames.isEmpty())
        return {};
    // The fourth receiver starts its corrections elsewhere, so it differs from the first.
    if (pick == 3)
        std::rotate(frames.begin(), frames.begin() + frames.size() / 2, frames.end());

    QByteArray out;
    out.reserve(int(qMin<qint64>(minBytes + 65536, 0x7fff0000)));
    int lines = 0;
    int frame = 0;
    while (out.size() < minBytes) {
        int from = 0;
        int end;
        while ((end = text.indexOf('\n', from)) >= 0 && out.size() < minBytes) {
            out.append(text.constData() + from, end + 1 - from);
            from = end + 1;
            if (++lines % kLinesPerFrame == 0) {
                out += frames.at(frame);
                frame = (frame + 1) % frames.size();
            }
        }
    }
    return out;
}

} // namespace recsim
