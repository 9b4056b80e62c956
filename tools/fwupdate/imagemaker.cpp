/*
 * Builds test images in memory from fixed arithmetic, so the same family and product name give the
 * same bytes each time. The format chosen by FirmwareCheck::formatFor leads to two blocks, with or
 * without sums, or to a package of chained sections. Headers start zeroed and are filled by byte
 * offset, each checksum after the fields it covers.
 */
#include "imagemaker.h"

#include "checksums.h"
#include "firmwarecheck.h"
#include "firmwarepackage.h"

#include <QtEndian>

namespace ImageMaker {
namespace {
// The first kind word of each table; any of the nine would do.
constexpr quint32 KindWithSums = 0xF0F1F2F3;
constexpr quint32 Kind = 0xA0A1A2A3;
constexpr int BlockHeaderSize = 32;

void putWord(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

// Bytes that vary, so a transfer that drops or repeats a block shows.
QByteArray payload(int size, int seed)
{
    QByteArray bytes(size, '\0');
    quint32 state = 0x9E3779B9u * quint32(seed + 1);
    for (char &c : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

QByteArray block(quint32 kind, const QByteArray &data, bool withSums)
{
    QByteArray header(BlockHeaderSize, '\0');
    putWord(header, 0, kind);
    putWord(header, 12, static_cast<quint32>(data.size()));
    if (withSums) {
        putWord(header, 4, FirmwareCheck::wordSum(data.constData(), data.size()));
        // Covers bytes 0 to 27, so the kind, word sum and size must be in place by now.
        putWord(header, 28, crc16Xmodem(header.constData(), 28));
    }
    return header + data;
}

QByteArray blockImage(bool withSums)
{
    const quint32 base = withSums ? KindWithSums : Kind;
    // Adding 1 to each byte gives the second block another kind: 0xA0A1A2A3 becomes 0xA1A2A3A4.
    return block(base, payload(12000, 1), withSums) + block(base + 0x01010101u, payload(5001, 2), withSums);
}

QByteArray package(const QString &productName)
{
    using namespace FirmwarePackage;
    QByteArray bytes(FileHeaderSize, '\0');
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QByteArray data = payload(1000 + 100 * slot, 10 + slot);
        // Pads to a multiple of 16: 1000 bytes get 8, 1100 get 4, and 1200 get none thanks to the
        // outer remainder.
        const int pad = (16 - data.size() % 16) % 16;
        const bool last = slot + 1 == SlotCount;
        QByteArray header(SectionHeaderSize, '\0');
        putWord(header, 0, quint32(slot + 1));
        putWord(header, 4, SectionHeaderSize);
        const QByteArray name(sectionName(slot));
        header.replace(8, name.size(), name);
        header.replace(32, 3, "1.0");
        putWord(header, 44, static_cast<quint32>(data.size()));
        // Offset of the next section's header from the package start. bytes does not hold this
        // section yet, so its size is added; 0 ends the chain.
        putWord(header, 52, last ? 0u : static_cast<quint32>(bytes.size() + SectionHeaderSize + data.size() + pad));
        // Computed while the CRC's own field is still zero.
        putWord(header, 76, standardCrc32(header.constData(), SectionHeaderSize));
        bytes += header + data + QByteArray(pad, '\0');
    }
    // A longer name would run into the length at offset 36.
    const QByteArray product = productName.toLatin1().left(32);
    bytes.replace(4, product.size(), product);
    const int length = bytes.size() - FileHeaderSize;
    putWord(bytes, 36, static_cast<quint32>(length));
    putWord(bytes, 40, standardCrc32(bytes.constData() + FileHeaderSize, length));
    return bytes;
}
} // namespace

QByteArray make(int family, const QString &productName)
{
    switch (FirmwareCheck::formatFor(family, productName)) {
    case FirmwareCheck::Format::BlocksWithSums:
        return blockImage(true);
    case FirmwareCheck::Format::Package:
        return package(productName);
    case FirmwareCheck::Format::Blocks:
        break;
    }
    return blockImage(false);
}
} // namespace ImageMaker
