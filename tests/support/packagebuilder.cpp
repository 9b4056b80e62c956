/*
 * Assembles a firmware package in memory, prints the matching version list and walks a finished
 * package's section chain. build() writes a 48-byte package header, then for each section an
 * 80-byte header and its padded payload, with numbers little-endian through put(); word() reads
 * them back the same way. Lengths and checksums are filled in only once the bytes they cover are
 * final.
 */
#include "packagebuilder.h"

#include <QtEndian>

namespace PackageBuilder {
namespace {
// Each row holds the name in the package and the name in the version list. Row order gives the
// section number, counted from 1.
const char *const kNames[][2] = {{"U-BOOT", "UBOOT1"}, {"U-BOOT-2", "UBOOT2"}, {"ENV-1", "ENV1"},
                                 {"ENV-2", "ENV2"},   {"KERNEL", "KERNEL"},   {"GSP", "GSP"},
                                 {"WEB", "WEB"},      {"ROOTFS", "ROOTFS"},   {"ROOTFS_DIFF", "ROOTFSDIFF"},
                                 {"VX5_BOOTLOADER", "VX5BOOT"}, {"VX5", "VX5"}};

void put(QByteArray &bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Shorter text is filled up with zeros and longer text is cut; text that fills the field has no
// terminator.
void putText(QByteArray &bytes, int offset, int size, const QByteArray &text)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = i < text.size() ? text.at(i) : '\0';
}
} // namespace

QList<PackageSection> standardSections()
{
    QList<PackageSection> out;
    for (int i = 0; i < 11; ++i) {
        PackageSection s;
        s.name = kNames[i][0];
        s.number = static_cast<quint32>(i + 1);
        s.version = "1.0." + QByteArray::number(i + 1);
        s.payload.resize(100 + 37 * (i + 1));
        for (int k = 0; k < s.payload.size(); ++k)
            s.payload[k] = static_cast<char>((k * 7 + i * 31 + 1) & 0xFF);
        out << s;
    }
    return out;
}

QByteArray receiverName(const QByteArray &sectionName)
{
    for (const auto &pair : kNames) {
        if (sectionName == pair[0])
            return pair[1];
    }
    return sectionName;
}

// Bitwise CRC-32 with the reflected polynomial and both inversions: "123456789" gives 0xCBF43926,
// empty input gives 0.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

quint32 word(const QByteArray &bytes, int offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes.at(offset + i));
    return value;
}

QByteArray build(const QList<PackageSection> &sections, const QByteArray &product)
{
    QByteArray out(48, '\0');
    put(out, 0, 0x4B504B47); // a tag the update carries unchanged
    putText(out, 4, 32, product);
    put(out, 44, 0x00010002);
    for (int i = 0; i < sections.size(); ++i) {
        const PackageSection &s = sections.at(i);
        // The outer remainder turns a pad of 16 into 0: 137 bytes get 7, 160 bytes get none.
        const int pad = (16 - s.payload.size() % 16) % 16;
        QByteArray header(80, '\0');
        put(header, 0, s.number);
        put(header, 4, s.headerSize);
        putText(header, 8, 24, s.name);
        putText(header, 32, 12, s.version);
        put(header, 44, static_cast<quint32>(s.payload.size()));
        put(header, 48, 0x5A5A0000u + static_cast<quint32>(i));
        const bool last = i + 1 == sections.size();
        // Offsets count from the start of the package, and out does not hold this section yet. A
        // first payload of 137 bytes gives 48 + 80 + 137 + 7 = 272.
        put(header, 52, last ? 0 : static_cast<quint32>(out.size() + 80 + s.payload.size() + pad));
        header[60] = 'x'; // carried unchanged
        // Computed while its own four bytes are still zero, after every other field is set.
        put(header, 76, crc32(header));
        out += header;
        out += s.payload;
        out += QByteArray(pad, '\0');
    }
    // Length and checksum cover all that follows the 48-byte header, section headers and padding
    // included.
    put(out, 36, static_cast<quint32>(out.size() - 48));
    put(out, 40, crc32(out.mid(48)));
    return out;
}

QByteArray versionList(const QList<PackageSection> &sections)
{
    QByteArray out = "#version," + QByteArray::number(sections.size()) + ",QD7A5";
    for (const PackageSection &s : sections)
        out += ',' + receiverName(s.name) + ',' + QByteArray::number(s.number) + ',' + s.version;
    return out + ';';
}

QList<QByteArray> chainNames(const QByteArray &package)
{
    QList<QByteArray> names;
    int offset = 48;
    // The limit gives up on a chain of 64 sections or more that has not ended, with an empty
    // result.
    for (int guard = 0; guard < 64; ++guard) {
        if (offset + 80 > package.size() || package.at(offset) == 0)
            return names;
        names << QByteArray(package.constData() + offset + 8, static_cast<int>(qstrnlen(package.constData() + offset + 8, 24)));
        const quint32 next = word(package, offset + 52);
        if (next == 0)
            return names;
        // Offsets must move forward, which rules out loops; values above the int range turn
        // negative and fail here too.
        if (static_cast<int>(next) <= offset)
            return {};
        offset = static_cast<int>(next);
    }
    return {};
}
} // namespace PackageBuilder
