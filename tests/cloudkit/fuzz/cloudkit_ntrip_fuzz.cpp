// libFuzzer entry over the cloud kit's NTRIP service as it reads a caster: the reply to the
// request (gathered until its header is complete, then judged) and the corrections after it,
// plain or chunked. The input after three control bytes is what the caster sends. It is read
// whole, byte by byte and cut at random with quiet turns between pieces, into buffers of different
// sizes: the verdict and the corrections delivered must be the same every time, and no read may
// pass its buffer.

#include "scriptedsource.h"

#include "jx_service_ntrip.h"

#include <string>
#include <vector>

namespace {

using fuzzkit::check;
using fuzzkit::ScriptedSource;

std::string readAll(const uint8_t *data, size_t size, ScriptedSource::Cut cut, uint32_t seed, int32_t capacity)
{
    St_config_t config{};
    alignas(8) static uint8_t state[JX_SERVICE_STATE_SIZE];
    auto *ntrip = reinterpret_cast<St_ntrip_t *>(state);
    jx_service_ntrip_init(ntrip, &config);
    ScriptedSource script(data, size, cut, seed, true);
    const St_jx_source_t source = script.source();
    fuzzkit::Transcript transcript;

    char reply[JX_NTRIP_BUFFER + 1] = {};
    int32_t have = 0;
    int32_t headerLength = 0;
    const int verdict = jx_ntrip_read_reply(ntrip, &source, 60000, reply, JX_NTRIP_BUFFER, &have, &headerLength);
    check(have >= 0 && have <= JX_NTRIP_BUFFER && headerLength >= 0 && headerLength <= have);
    check(ntrip->buffered >= 0 && ntrip->buffered <= JX_NTRIP_BUFFER);
    transcript.event("verdict " + std::to_string(verdict) + " chunked " + std::to_string(ntrip->chunked), reply,
                     headerLength);
    if (verdict != JX_NTRIP_REPLY_CONNECTED)
        return transcript.text();

    std::vector<char> buffer(size_t(capacity) + 16, '\x5a');
    const int guard = 4 * int(size) + 64;
    for (int call = 0;; ++call) {
        check(call < guard); // every call takes a byte, or waits once for the next piece
        const int32_t count = jx_ntrip_stream_receive(ntrip, &source, buffer.data(), capacity);
        check(count >= -1 && count <= capacity);
        check(ntrip->consumed >= 0 && ntrip->consumed <= ntrip->buffered && ntrip->buffered <= JX_NTRIP_BUFFER);
        for (size_t i = size_t(capacity); i < buffer.size(); ++i)
            check(buffer[i] == '\x5a');
        if (count < 0) {
            transcript.event("lost");
            break;
        }
        transcript.data(buffer.data(), count);
    }
    return transcript.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzkit::silenceKitLog();
    if (size < 1)
        return 0;
    const int32_t small = 1 + data[0] % 200;
    fuzzkit::compareCuts(data, size, [small](const uint8_t *caster, size_t length, ScriptedSource::Cut cut, uint32_t seed) {
        return readAll(caster, length, cut, seed, cut == ScriptedSource::Cut::Whole ? 2048 : small);
    });
    return 0;
}
