// libFuzzer entry over the package reader and the version comparison: bytes 0-1 give the length
// of the boot loader's text (0..1023), the text follows, the rest is the package. Checked: the
// reader's count is bounded, the comparison gives a known result, and a partial package cut from
// what was read reads back with its sections and carries a correct CRC-32.

#include "checksums.h"
#include "firmwarepackage.h"

#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t textLength = qMin<size_t>(((data[0] << 8) | data[1]) & 0x3FF, size - 2);
    const QByteArray text(reinterpret_cast<const char *>(data + 2), static_cast<int>(textLength));
    // Exactly the bytes given: a read past them is a read outside the allocation.
    const QByteArray package(reinterpret_cast<const char *>(data + 2 + textLength), static_cast<int>(size - 2 - textLength));

    FirmwarePackage::Package parsed;
    const int count = FirmwarePackage::parse(package, &parsed);
    check(count >= -1 && count <= FirmwarePackage::MaxSections);
    if (count < 0)
        return 0;
    FirmwarePackage::Flags flags{};
    const int matched = FirmwarePackage::matchReceiverVersions(text, parsed, flags);
    check(matched == 0 || matched == -1 || matched == -2);
    for (int flag : flags)
        check(flag == 0 || flag == 1);
    if (matched != 0)
        return 0;
    QByteArray partial;
    if (FirmwarePackage::buildPartial(parsed, flags, &partial) != 0)
        return 0;
    FirmwarePackage::Package again;
    check(FirmwarePackage::parse(partial, &again) > 0);
    const quint32 crc = qFromLittleEndian<quint32>(partial.constData() + 40);
    check(crc == standardCrc32(partial.constData() + 48, partial.size() - 48));
    return 0;
}
