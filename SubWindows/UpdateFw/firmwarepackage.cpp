/*
 * Reduces a firmware package to the sections whose number or version differs from what the
 * receiver reports. parse follows the chain of section headers and notes where each known one
 * starts, matchReceiverVersions turns the receiver's version list into flags, and buildPartial
 * writes the chosen sections as a new package with fresh offsets and checksums. slice runs them in
 * that order, each step relying on the one before. Slot numbers tie the name tables, the flags and
 * the header positions together.
 */
#include "firmwarepackage.h"

#include "checksums.h"

#include <QList>
#include <QtEndian>
#include <cstring>

namespace FirmwarePackage {
namespace {
constexpr int NumberAt = 0;
constexpr int HeaderSizeAt = 4;
constexpr int NameAt = 8;
constexpr int NameSize = 24;
constexpr int VersionAt = 32;
constexpr int VersionSize = 12;
constexpr int LengthAt = 44;
constexpr int NextAt = 52;
constexpr int CrcAt = 76;
// These two count from the start of the file header, the offsets above from the start of a section
// header.
constexpr int PackageLengthAt = 36;
constexpr int PackageCrcAt = 40;
constexpr int VersionFields = 36; // three leading fields and eleven triples

// Both tables are indexed by slot and must keep the same order: a slot found by the receiver's
// name "ENV1" is used to look up the section "ENV-1", both at index 2.
const char *const kSectionNames[SlotCount] = {"U-BOOT", "U-BOOT-2", "ENV-1",  "ENV-2",          "KERNEL", "GSP",
                                              "WEB",    "ROOTFS",   "ROOTFS_DIFF", "VX5_BOOTLOADER", "VX5"};
const char *const kReceiverNames[SlotCount] = {"UBOOT1", "UBOOT2", "ENV1",       "ENV2",    "KERNEL", "GSP",
                                               "WEB",    "ROOTFS", "ROOTFSDIFF", "VX5BOOT", "VX5"};

quint32 word(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

void setWord(char *p, quint32 value)
{
    qToLittleEndian<quint32>(value, p);
}

// A zero-terminated text in a fixed field; the whole field when it holds no zero byte.
QByteArray fieldText(const char *p, int size)
{
    const void *end = std::memchr(p, 0, static_cast<size_t>(size));
    return QByteArray(p, end ? static_cast<int>(static_cast<const char *>(end) - p) : size);
}

int slotOfSectionName(const QByteArray &name)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (name == kSectionNames[slot])
            return slot;
    }
    return -1;
}

int slotOfReceiverName(const QByteArray &name)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (name == kReceiverNames[slot])
            return slot;
    }
    return -1;
}

// Zero bytes needed to reach a multiple of 16: 20 gives 12, and 32 gives 0 because of the outer
// remainder.
int padding(quint32 length)
{
    return static_cast<int>((16 - length % 16) % 16);
}

// Appends one section with its next offset and its header CRC set.
void appendSection(QByteArray &out, const Package &package, int slot, bool last)
{
    // The header is edited in a copy, leaving the source package as it was. The caller must pass
    // only slots that have a section.
    std::array<char, SectionHeaderSize> header;
    std::memcpy(header.data(), package.bytes.constData() + package.headerAt[slot], header.size());
    const quint32 length = package.payloadLength(slot);
    const int pad = padding(length);
    // out.size() is where this header will land. A 20-byte payload with 12 bytes of padding puts
    // the next header SectionHeaderSize + 32 further on; 0 ends the chain, as parse expects.
    const qint64 next = last ? 0 : qint64(out.size()) + SectionHeaderSize + length + pad;
    setWord(header.data() + NextAt, static_cast<quint32>(next));
    // The CRC covers the whole header, its own field included, so that field is zeroed first and
    // the next offset must already be set.
    setWord(header.data() + CrcAt, 0);
    setWord(header.data() + CrcAt, standardCrc32(header.data(), SectionHeaderSize));
    out.append(header.data(), SectionHeaderSize);
    out.append(package.payload(slot), static_cast<int>(length));
    out.append(pad, '\0');
}
} // namespace

const char *sectionName(int slot)
{
    return slot >= 0 && slot < SlotCount ? kSectionNames[slot] : "";
}

const char *receiverName(int slot)
{
    return slot >= 0 && slot < SlotCount ? kReceiverNames[slot] : "";
}

QByteArray Package::header(int slot) const
{
    return has(slot) ? bytes.mid(headerAt[slot], SectionHeaderSize) : QByteArray();
}

quint32 Package::number(int slot) const
{
    return has(slot) ? word(bytes.constData() + headerAt[slot] + NumberAt) : 0;
}

QByteArray Package::version(int slot) const
{
    return has(slot) ? fieldText(bytes.constData() + headerAt[slot] + VersionAt, VersionSize) : QByteArray();
}

quint32 Package::payloadLength(int slot) const
{
    return has(slot) ? word(bytes.constData() + headerAt[slot] + LengthAt) : 0;
}

// Points into the package's own bytes, so it is valid only while they live unchanged. parse has
// made sure that the payload's full length lies within them.
const char *Package::payload(int slot) const
{
    return has(slot) ? bytes.constData() + headerAt[slot] + SectionHeaderSize : nullptr;
}

// Returns the number of sections with a known name, or -1 for a broken chain, in which case
// *package is untouched. Unknown names are walked over but not counted. A repeated name counts
// twice while its slot keeps the later header.
int parse(const QByteArray &bytes, Package *package)
{
    Package found;
    found.bytes = bytes;
    const qint64 size = bytes.size();
    const char *data = bytes.constData();
    if (size < FileHeaderSize)
        return -1;
    qint64 offset = FileHeaderSize;
    int walked = 0;
    for (;;) {
        if (offset >= size) // the chain points past the end
            return -1;
        // A zero byte where a header would start also ends the chain; directly after the file
        // header it gives a count of 0.
        if (data[offset] == 0)
            break;
        if (++walked > MaxSections)
            return -1;
        if (offset + SectionHeaderSize > size)
            return -1;
        const char *header = data + offset;
        if (word(header + HeaderSizeAt) != SectionHeaderSize)
            return -1;
        // Widened to 64 bits so that a huge stored length fails the bounds test instead of
        // wrapping past it.
        const qint64 length = word(header + LengthAt);
        if (offset + SectionHeaderSize + length > size)
            return -1;
        const int slot = slotOfSectionName(fieldText(header + NameAt, NameSize));
        if (slot >= 0) {
            found.headerAt[slot] = static_cast<int>(offset);
            ++found.count;
        }
        const qint64 next = word(header + NextAt);
        if (next == 0)
            break;
        if (next <= offset) // a chain that does not move forward never ends
            return -1;
        offset = next;
    }
    if (package)
        *package = found;
    return found.count;
}

// Returns -1 when the text lacks "#version" or a semicolon and -2 when the list is too short.
// Sections that the receiver does not name keep the flag they came with, so the caller must clear
// the flags first.
int matchReceiverVersions(const QByteArray &bootText, const Package &package, Flags &flags)
{
    const int at = bootText.indexOf("#version");
    const int semicolon = bootText.indexOf(';');
    if (at < 0 || semicolon < 0)
        return -1;
    // A semicolon standing before the list cannot end it; the list then runs to the end of the
    // text.
    const QByteArray list = semicolon > at ? bootText.mid(at, semicolon - at + 1) : bootText.mid(at);
    QList<QByteArray> fields = list.split(',');
    // The ";" ends the list; it is no part of the last version text.
    if (fields.last().endsWith(';'))
        fields.last().chop(1);
    if (fields.size() < VersionFields)
        return -2;
    // Each triple is name, number, version. "KERNEL,7,1.02" against a package section with number
    // 7 and version "1.03" sets the flag to 1; both must agree for 0. An incomplete last triple is
    // ignored.
    for (int i = 3; i + 2 < fields.size(); i += 3) {
        const int slot = slotOfReceiverName(fields.at(i));
        if (slot < 0 || !package.has(slot))
            continue;
        bool ok = false;
        quint32 number = fields.at(i + 1).toUInt(&ok, 10);
        if (!ok)
            number = 0;
        flags[slot] = (number == package.number(slot) && fields.at(i + 2) == package.version(slot)) ? 0 : 1;
    }
    return 0;
}

int buildPartial(const Package &package, const Flags &flags, QByteArray *out)
{
    // The environment slots and the VX5 boot loader are absent because their own flags are not
    // consulted: they only accompany other sections.
    static const int counted[] = {UBoot, UBoot2, Kernel, Gsp, Web, RootFs, RootFsDiff, Vx5};
    int n = 0;
    for (int slot : counted)
        n += flags[slot] == 1 ? 1 : 0;

    // The order of this list becomes the order of the sections in the file.
    QList<int> order;
    for (int slot : {UBoot2, Kernel, Gsp, Web, RootFs, RootFsDiff}) {
        if (flags[slot] == 1)
            order << slot;
    }
    // A changed VX5 takes its boot loader along, placed ahead of it, even when the loader's
    // version matches.
    if (flags[Vx5] == 1)
        order << Vx5BootLoader << Vx5;
    if (n != 0)
        order << Env1 << Env2;
    // A slot without a section (a package with a duplicate name in place of another) is left out.
    QList<int> present;
    // Filtered before anything is written, since the last section must carry the closing 0: if a
    // missing ENV-2 were taken for the last, the chain would point past the end.
    for (int slot : qAsConst(order)) {
        if (package.has(slot))
            present << slot;
    }
    if (present.isEmpty())
        return 1;

    // Sections first (offsets count from the start of the file), the header when their size is known.
    QByteArray bytes(FileHeaderSize, '\0');
    for (int i = 0; i < present.size(); ++i)
        appendSection(bytes, package, present.at(i), i + 1 == present.size());
    const int payloadSize = bytes.size() - FileHeaderSize;
    std::array<char, FileHeaderSize> header;
    std::memcpy(header.data(), package.bytes.constData(), header.size());
    // The rest of the file header, product name included, is kept from the source. Length and CRC
    // cover all that follows it, padding too, which is what checkPackage in firmwarecheck.cpp
    // verifies.
    setWord(header.data() + PackageLengthAt, static_cast<quint32>(payloadSize));
    setWord(header.data() + PackageCrcAt, standardCrc32(bytes.constData() + FileHeaderSize, payloadSize));
    bytes.replace(0, FileHeaderSize, header.data(), FileHeaderSize);
    if (out)
        *out = bytes;
    return 0;
}

int slice(const QByteArray &bytes, const QByteArray &bootText, QByteArray *out)
{
    Package package;
    const int count = parse(bytes, &package);
    if (count <= 0)
        return -4;
    Flags flags{};
    if (matchReceiverVersions(bootText, package, flags) < 0)
        return -5;
    // Tested after the version list, so an incomplete package with an unusable list yields -5, not
    // 2.
    if (count != SlotCount)
        return 2;
    return buildPartial(package, flags, out);
}

} // namespace FirmwarePackage
