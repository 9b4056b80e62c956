// libFuzzer entry over decodelog's file reader: the input is a recorded file; the first byte picks
// the receiver family and raw mode, the second the size of the pieces. The file read whole and
// the file added in pieces must give the same records, with what the reader holds bounded, and
// the comment and line-end handling must not depend on where the pieces are cut.

#include "logfeeder.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int64_t kClock = 1700000000;

QByteArray prepared(const QByteArray &input, int piece)
{
    CaptureLines lines;
    QByteArray out;
    for (int pos = 0; pos < input.size(); pos += piece)
        lines.add(input.constData() + pos, std::min(piece, input.size() - pos), out);
    lines.finish(out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int family = 1 + data[0] % 8;
    const bool raw = (data[0] & 0x80) != 0;
    const int piece = 1 + data[1];
    QByteArray input(reinterpret_cast<const char *>(data + 2), static_cast<int>(size - 2));

    QByteArray whole;
    LogFeeder reader(family, raw, [&whole](const QByteArray &json) { whole += json + '\n'; });
    reader.context().fixedClock = kClock;
    QBuffer file(&input);
    file.open(QIODevice::ReadOnly);
    QString error;
    if (!reader.readAll(file, &error) || reader.bytesRead() != input.size())
        abort();

    QByteArray inPieces;
    LogFeeder feeder(family, raw, [&inPieces](const QByteArray &json) { inPieces += json + '\n'; });
    feeder.context().fixedClock = kClock;
    for (int pos = 0; pos < input.size(); pos += piece)
        feeder.add(input.constData() + pos, std::min(piece, input.size() - pos));
    feeder.finish();
    if (inPieces != whole)
        abort();
    // A piece, its prepared form (at most twice its size) waiting beside less than one decoder
    // chunk, and the decoder's bounded work buffer.
    const qint64 bound = 3 * qint64(piece) + 2 + LineDecoder::kMaxChunk + LineDecoder::kMaxWorkBuffer;
    if (feeder.mostBytesHeld() > bound)
        abort();

    if (prepared(input, piece) != prepared(input, std::max(1, input.size())))
        abort();
    return 0;
}
