// libFuzzer entry over the firmware file check: byte 0 picks the format (block image with sums,
// without sums, package), the rest is the file.

#include "firmwarecheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const FirmwareCheck::Format formats[] = {FirmwareCheck::Format::BlocksWithSums, FirmwareCheck::Format::Blocks,
                                                    FirmwareCheck::Format::Package};
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
    const int code = FirmwareCheck::checkBytes(bytes, formats[data[0] % 3]);
    if (code < 0 || code > 6 || code == 1)
        std::abort();
    return 0;
}
