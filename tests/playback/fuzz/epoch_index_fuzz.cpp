// libFuzzer target over the recorded-file indexer, against a plain walk over the whole file written
// here. The first byte sets the block size (16 to 128 bytes, so block borders fall inside small
// files), the second whether the size told to the indexer is the file's, less, or more; the rest is
// the file. The walk chooses the tag from the same probe block and marks the end of every line that
// holds it; the indexer, which reads block by block, must find exactly those ends.

#include "decodefilethread.h"

#include <QBuffer>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

struct Walk
{
    int status = DecodeFileThread::Indexed;
    QByteArray tag;
    QVector<qint64> ends;
};

// The probe block is placed by the size told and read as far as the file goes (a block at most);
// the lines are those of the part told.
Walk wholeFileWalk(const QByteArray &whole, qint64 told, int blockSize)
{
    Walk walk;
    const QByteArray probe = told / blockSize > 1 ? whole.mid(blockSize, blockSize) : whole.left(blockSize);
    const QByteArray file = whole.left(int(qMin<qint64>(told, whole.size())));
    for (const char *tag : DecodeFileThread::Tags) {
        if (probe.contains(tag)) {
            walk.tag = tag;
            break;
        }
    }
    if (walk.tag.isEmpty()) {
        walk.status = DecodeFileThread::NoTag;
        return walk;
    }
    for (int start = 0;;) {
        const int end = file.indexOf("\r\n", start);
        if (end < 0)
            break;
        if (file.mid(start, end - start).contains(walk.tag))
            walk.ends.append(end + 2);
        start = end + 2;
    }
    walk.status = walk.ends.isEmpty() ? DecodeFileThread::TooFewTags : DecodeFileThread::Indexed;
    return walk;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The indexer's debug lines, once per run, would drown the fuzzer's own output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int blockSize = DecodeFileThread::MinBlockSize + data[0] % 113;
    QByteArray file(reinterpret_cast<const char *>(data + 2), int(size - 2));
    qint64 told = file.size();
    if (data[1] & 0x80)
        told += 1 + data[1] % 16; // the file is shorter than its owner measured
    else if (data[1] & 0x40)
        told = qMax(0, file.size() - data[1] % 16); // longer: only the measured part is indexed

    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    QVector<EpochPos> index;
    QByteArray tag;
    const int status = DecodeFileThread::indexDevice(device, told, blockSize, index, tag);

    const Walk walk = wholeFileWalk(file, told, blockSize);
    if (index.size() < 2 || !(index.at(0) == EpochPos{1, 0}) || !(index.at(1) == EpochPos{1, 0}))
        abort();
    // Entries lie just past a line end, as block and offset within it (offset 1 to the block size).
    for (int i = 2; i < index.size(); ++i) {
        const EpochPos &e = index.at(i);
        if (e.block < 1 || e.offset < 1 || e.offset > blockSize)
            abort();
    }
    if (tag != walk.tag)
        abort();
    const int built = index.size() - 2;
    if (status == DecodeFileThread::ReadFailed) {
        // A file shorter than told: what was built before the short read is right as far as it goes.
        if (told <= file.size() || built > walk.ends.size())
            abort();
    } else {
        if (status != walk.status || built != walk.ends.size())
            abort();
    }
    for (int i = 0; i < built; ++i) {
        if (index.at(i + 2).filePosition(blockSize) != walk.ends.at(i))
            abort();
    }
    return 0;
}
