#pragma once
// Firmware packages of the QD7A5 board, over bytes in memory: reading a package's sections, comparing
// them with the versions the board's boot loader reports, and cutting the partial package that holds
// only the sections the board needs. Plain code without files or widgets.
//
// Package: a 48-byte file header (product name at 4, payload length at 36, standard CRC-32 of the
// payload at 40), then a chain of sections from offset 48. A section is an 80-byte header (number
// at 0, header size 80 at 4, zero-terminated name at 8 (24 bytes), zero-terminated version at 32
// (12 bytes), payload length at 44, file offset of the next header at 52 (0: last), CRC-32 of the
// header with this field zeroed at 76), its payload and zero bytes up to a multiple of 16. All
// numbers little-endian.
//
// The package comes from a file a user picked: every offset and length is checked against the
// bytes present before anything is read, the chain must move forward, and the walk is bounded.

#include <QByteArray>
#include <array>

namespace FirmwarePackage {

constexpr int FileHeaderSize = 48;
constexpr int SectionHeaderSize = 80;
constexpr int SlotCount = 11;
// Section headers walked at most; a real package has a handful.
constexpr int MaxSections = 1024;

// The eleven sections, in slot order.
enum Slot { UBoot, UBoot2, Env1, Env2, Kernel, Gsp, Web, RootFs, RootFsDiff, Vx5BootLoader, Vx5 };

// "U-BOOT" ... "VX5": the name in the package.
const char *sectionName(int slot);
// "UBOOT1" ... "VX5": the name under which the boot loader reports the installed section.
const char *receiverName(int slot);

struct Package
{
    QByteArray bytes;                      // the whole package (shared, not copied)
    std::array<int, SlotCount> headerAt{}; // offset of each slot's section header, -1 when absent
    int count = 0;                         // sections of the eleven names found

    Package() { headerAt.fill(-1); }
    bool has(int slot) const { return headerAt[slot] >= 0; }
    QByteArray header(int slot) const;     // the 80 header bytes (empty when absent)
    quint32 number(int slot) const;
    QByteArray version(int slot) const;    // up to the first zero byte
    quint32 payloadLength(int slot) const;
    const char *payload(int slot) const;   // the payload bytes right after the header
};

// 0 or 1 per slot: 1 where the board's section differs from the package's.
using Flags = std::array<int, SlotCount>;

// Walks the section chain of a package: the number of sections of the eleven names (other names
// are skipped), or -1 for a package that is cut short, has a header size other than 80, a payload
// or next offset outside the bytes, a next offset that does not move forward, or more than
// MaxSections headers.
int parse(const QByteArray &bytes, Package *package);

// Compares the version list of the boot loader's text ("#version,f1,f2,NAME,number,version,...;")
// with the package's sections: 0 with flags set, -1 when "#version" or ";" is missing, -2 when the
// list has fewer than 36 fields. Triples of unknown names, and slots the package lacks, leave
// their flag as it was. The closing ";" belongs to no field.
int matchReceiverVersions(const QByteArray &bootText, const Package &package, Flags &flags);

// The partial package: the flagged sections (U-BOOT-2, KERNEL, GSP, WEB, ROOTFS, ROOTFS_DIFF, and
// VX5_BOOTLOADER with VX5 when VX5 is flagged), then ENV-1 and ENV-2 whenever any of U-BOOT,
// U-BOOT-2, KERNEL, GSP, WEB, ROOTFS, ROOTFS_DIFF or VX5 is flagged; next offsets chained, header
// CRCs and the file header's length and CRC set. 0 with the bytes in *out, 1 when there is nothing
// to write.
int buildPartial(const Package &package, const Flags &flags, QByteArray *out);

// The whole slicing: 0 with the partial package in *out; -4 no sections, -5 no usable version
// list, 2 not all eleven sections, 1 nothing to send. Any value but 0 means the whole package goes.
int slice(const QByteArray &bytes, const QByteArray &bootText, QByteArray *out);

} // namespace FirmwarePackage
