// libFuzzer entry over the cloud kit's frame cutter: the input is receiver output fed in pieces
// whose sizes come from the first bytes, as the receiver thread feeds a read; every frame handed
// out and the buffer itself must keep the cutter's promises.

#include "jx_cpbuf.h"
#include "jx_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void discard(void *, int32_t, const void *, int32_t)
{
}

void check(bool condition)
{
    if (!condition)
        abort();
}

struct Cutter
{
    CPBuf buffer;
    St_module_t modules[JX_RECEIVER_MODULES];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool logging = [] {
        register_debug_callback(nullptr, 0, discard); // the cutter's log lines are formatted too
        return true;
    }();
    (void)logging;
    if (size < 2)
        return 0;
    static Cutter cutter;
    memset(&cutter, 0, sizeof cutter);
    CPBuf_AddReceiverModules(&cutter.buffer, cutter.modules);

    uint32_t seed = uint32_t(data[0]) << 8 | data[1];
    const int capacity = 16 + (data[0] & 0x3F) * 16; // destinations from 16 to 1,024 bytes
    size_t offset = 2;
    char destination[1024];
    while (offset < size) {
        seed = seed * 1103515245u + 12345u;
        const size_t wanted = (seed >> 16) % 97 == 0 ? 1 + (seed >> 8) % 4000 : 1 + (seed >> 16) % 128;
        const size_t piece = wanted < size - offset ? wanted : size - offset;
        check(CPBuf_Receive(&cutter.buffer, reinterpret_cast<const char *>(data + offset), int32_t(piece)) == 0);
        offset += piece;
        check(cutter.buffer.fill >= 0 && cutter.buffer.fill <= JX_CPBUF_MAX_FILL);
        check(cutter.buffer.buffer[cutter.buffer.fill] == '\0');
        for (int guard = 0; CPBuf_HasFrame(&cutter.buffer) == 1; ++guard) {
            check(guard < 10000);
            int32_t type = 0;
            int32_t length = 0;
            const int got = CPBuf_GetData(&cutter.buffer, &type, destination, capacity, &length);
            if (got < 0)
                continue;
            check(got < capacity && destination[got] == '\0');
            switch (type) {
            case JX_MODULE_NMEA:
                check(got >= 9 && destination[0] == '$' && destination[got - 1] == '\n');
                break;
            case JX_MODULE_NORVANE:
                check(got >= 10 && destination[0] == '#' && destination[got - 1] == '\r');
                break;
            case JX_MODULE_PLAINTXT:
                check(got >= 2 && destination[0] == '$' && destination[got - 1] == '\r');
                break;
            case JX_MODULE_BINARY:
                check(got >= 42 && uint8_t(destination[0]) == 0xAA);
                break;
            default:
                check(false);
            }
        }
    }
    return 0;
}
