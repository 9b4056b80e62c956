/*
 * Makes long receiver output for load runs out of recorded captures. loadStream() reads a text
 * capture and a correction capture, adds the simulated logs to the text, cuts the corrections into
 * checked RTCM 3 frames and interleaves the two until the wanted size is reached. The frame test
 * is shared by the frame splitter and the line-end repair, which must not touch bytes inside a
 * frame.
 */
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

// A file that cannot be opened gives an empty array, which loadStream() turns into an empty
// result.
QByteArray readFile(const QString &dir, const char *relative)
{
    QFile file(dir + QLatin1Char('/') + QLatin1String(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int rtcmFrameLengthAt(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int size = bytes.size();
    // Six bytes are the smallest frame: three of header and three of CRC. The six bits after the
    // 0xD3 must be zero.
    if (at < 0 || at + 6 > size || p[at] != 0xD3 || (p[at + 1] & 0xFC) != 0)
        return 0;
    // The payload length has 10 bits. The header D3 00 13 announces 19 bytes, so the whole frame
    // is 25 long.
    const int length = ((p[at + 1] & 0x03) << 8) | p[at + 2];
    if (at + length + 6 > size)
        return 0;
    const int stored = (p[at + length + 3] << 16) | (p[at + length + 4] << 8) | p[at + length + 5];
    // The CRC covers the header and the payload, but not itself.
    return crc24q(0, p + at, length + 3) == stored ? length + 6 : 0;
}

QList<QByteArray> rtcmFrames(const QByteArray &capture)
{
    QList<QByteArray> frames;
    int i = 0;
    while (i + 6 <= capture.size()) {
        const int length = rtcmFrameLengthAt(capture, i);
        if (length == 0) {
            // A 0xD3 may be a chance byte, so the search moves on by one byte only.
            ++i;
            continue;
        }
        frames.append(capture.mid(i, length));
        i += length;
    }
    return frames;
}

QByteArray withReceiverLineEnds(const QByteArray &capture)
{
    QByteArray out;
    out.reserve(capture.size() + capture.size() / 32);
    int lineStart = 0;   // in out: where the current line began
    bool text = true;    // the current line holds printable text only
    int i = 0;
    while (i < capture.size()) {
        // Looked for before the line logic, since a frame may hold LF bytes of its own. After a
        // frame a new line begins.
        if (const int frame = rtcmFrameLengthAt(capture, i)) {
            out.append(capture.constData() + i, frame);
            i += frame;
            lineStart = out.size();
            text = true;
            continue;
        }
        const char c = capture.at(i++);
        if (c == '\n') {
            // An empty line keeps its bare LF, and a CR that is already there is not doubled.
            if (text && out.size() > lineStart && !out.endsWith('\r'))
                out.append('\r');
            out.append(c);
            lineStart = out.size();
            text = true;
            continue;
        }
        // One other byte marks the line as not text up to its LF.
        text = text && ((c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r');
        out.append(c);
    }
    return out;
}

QByteArray loadStream(int receiver, qint64 minBytes, const QString &dataDir)
{
    static const char *const captures[] = {"nmea/gpsd-ublox-zed-f9p-nmea.log", "nmea/gpsd-quectel-l76k-nmea.log",
                                           "nmea/gpsd-nmea-rtk.log", "nmea/gpsd-ublox-zed-f9p-nmea.log"};
    static const char *const corrections[] = {"rtcm3/rtklib-GMSD7_20121014.rtcm3", "rtcm3/rtklib-testglo.rtcm3",
                                              "rtcm3/gpsd-ublox-f9p-rtcm.log", "rtcm3/rtklib-testglo.rtcm3"};
    // Other receiver numbers wrap round, so 5 uses the captures of 1.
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
    // withPositionLogs() ends each line it copies with LF, so text that is not empty holds at
    // least one and every pass adds bytes.
    while (out.size() < minBytes) {
        int from = 0;
        int end;
        while ((end = text.indexOf('\n', from)) >= 0 && out.size() < minBytes) {
            out.append(text.constData() + from, end + 1 - from);
            from = end + 1;
            // The line and frame counts run on when the text starts over, so the corrections
            // continue where they were. The size is tested only after a whole line and its frame,
            // so the result may run a little past minBytes.
            if (++lines % kLinesPerFrame == 0) {
                out += frames.at(frame);
                frame = (frame + 1) % frames.size();
            }
        }
    }
    return out;
}

} // namespace recsim
