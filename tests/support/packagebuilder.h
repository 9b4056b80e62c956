#pragma once
// QD7A5 firmware packages built byte by byte for tests, with a CRC-32 of its own (nothing of the
// code under test is used), and the version list the board's boot loader prints.
//
//   QList<PackageSection> sections = PackageBuilder::standardSections();
//   const QByteArray package = PackageBuilder::build(sections);
//   sections[4].version = "2.0";          // the board has another KERNEL
//   const QByteArray text = PackageBuilder::versionList(sections);

#include <QByteArray>
#include <QList>

struct PackageSection
{
    QByteArray name;        // "KERNEL" ...
    quint32 number = 0;
    QByteArray version;     // up to 11 characters
    QByteArray payload;
    quint32 headerSize = 80;
};

namespace PackageBuilder {
// The eleven sections in slot order (U-BOOT ... VX5), numbers 1 to 11, versions "1.0.<n>", payloads
// of 100 + 37 n distinct bytes (so padding varies).
QList<PackageSection> standardSections();
// The name under which the boot loader reports a section ("UBOOT1" for "U-BOOT" ...).
QByteArray receiverName(const QByteArray &sectionName);
// A package: the 48-byte header (product, payload length, payload CRC-32), then the sections in
// order with next offsets chained (0 in the last), each header's CRC-32 set, payloads padded to 16.
QByteArray build(const QList<PackageSection> &sections, const QByteArray &product = "QD7A5");
// "#version,<n>,QD7A5," + one "NAME,number,version" triple per section + ";".
QByteArray versionList(const QList<PackageSection> &sections);

quint32 crc32(const QByteArray &bytes);
quint32 word(const QByteArray &bytes, int offset);
// The sections of a package as the chain gives them: names in order (from offset 48, following
// next offsets); empty on a broken chain.
QList<QByteArray> chainNames(const QByteArray &package);
} // namespace PackageBuilder
