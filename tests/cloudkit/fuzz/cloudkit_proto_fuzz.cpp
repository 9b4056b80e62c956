// libFuzzer entry over the cloud kit's decoders of what services send: private-protocol frame
// headers and redirects, chunked streams (caster and web replies), MQTT packets with their "~"
// frames, and the reply-header and URI helpers. Each must stay inside its buffers and keep its
// promises whatever the bytes.

#include "jx_http.h"
#include "jx_log.h"
#include "jx_mqtt.h"
#include "jx_mqtt_proto.h"
#include "jx_service_ntrip.h"
#include "jx_service_private.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void discard(void *, int32_t, const void *, int32_t)
{
}

// Aborts rather than using assert, so the checks also hold in builds with NDEBUG, and libFuzzer
// records the input as a crash.
void check(bool condition)
{
    if (!condition)
        abort();
}

// Decodes one redirect in place and checks both outcomes: a refusal must leave buffer and length
// untouched, a success must produce the exact field layout.
void redirect(const uint8_t *data, size_t size)
{
    static const uint8_t key[32] = {0x5a, 0x01, 0xc3, 0x7f, 0x10, 0x22, 0x9e, 0x41, 0x00, 0xff, 0x13,
                                    0x37, 0x80, 0x7e, 0x0d, 0x0a, 0x66, 0x42, 0x24, 0x11, 0x99, 0x31,
                                    0x2c, 0x3b, 0x4d, 0x5e, 0x6f, 0x70, 0x81, 0x92, 0xa3, 0xb4};
    if (size < 1)
        return;
    // Chosen to fall on both sides of what a decoded record needs. With size 100 the payload is 99
    // bytes and the record takes 99 + 4 + 1 = 104; a first byte of 0 gives capacity 101, which
    // must be refused, while 3 gives 104, which just fits.
    const int32_t capacity = 1 + data[0] % 200 + int32_t(size);
    // The 16 bytes past the capacity are a guard zone: a changed 0x55 there reveals a write beyond
    // what the decoder was told it may use.
    std::vector<char> buffer(size_t(capacity) + 16, '\x55');
    memcpy(buffer.data(), data + 1, size - 1);
    const std::vector<char> before = buffer;
    int32_t length = int32_t(size - 1);
    const int result = DecodeType104(key, buffer.data(), &length, capacity);
    if (result != 1101) {
        check(result == -1 && buffer == before && length == int32_t(size - 1));
        return;
    }
    // The record is four bytes longer than its input, and the final terminator is not counted in
    // length, hence the extra one.
    check(length == int32_t(size - 1) + 4 && length + 1 <= capacity);
    // Four lengths counting their terminators, then five zero-terminated texts (a text may hold
    // a zero of its own: the lengths, not the zeros, mark the fields).
    int32_t at = 4;
    for (int field = 0; field < 4; ++field) {
        const int32_t stored = uint8_t(buffer[size_t(field)]);
        check(stored >= 1 && stored <= 64);
        // Moves past the field, so its terminator is at at - 1: a stored length of 5 at offset 4
        // covers 4 to 8 and leaves at on 9.
        at += stored;
        check(at <= length && buffer[size_t(at - 1)] == 0);
    }
    // The fifth text has no stored length; it runs from here to length and may be empty.
    check(length - at <= 127 && buffer[size_t(length)] == 0);
    for (size_t i = size_t(capacity); i < buffer.size(); ++i)
        check(buffer[i] == '\x55');
}

// Feeds the input through one decoder with a small output buffer, so a chunk can span several
// calls and the decoder's state must carry over.
void chunks(const uint8_t *data, size_t size)
{
    if (size < 1)
        return;
    St_chunk_decoder_t decoder;
    jx_chunk_decoder_start(&decoder);
    const int32_t capacity = 1 + data[0] % 64;
    std::vector<char> output(size_t(capacity) + 8, '\x33');
    const auto *input = reinterpret_cast<const char *>(data + 1);
    int32_t left = int32_t(size - 1);
    int64_t delivered = 0;
    for (int guard = 0; left > 0; ++guard) {
        check(guard <= int32_t(size) * 2 + 2);
        int32_t used = 0;
        const int32_t got = jx_chunk_decode(&decoder, input, left, &used, output.data(), capacity);
        check(used >= 0 && used <= left);
        // A malformed stream ends the run; the remaining checks apply to accepted calls only.
        if (got < 0)
            return;
        // Output is payload taken from the input, so a call can't deliver more than it consumed.
        // Together with the next check this makes left shrink on every turn.
        check(got <= capacity && got <= used);
        check(got > 0 || used > 0);
        delivered += got;
        input += used;
        left -= used;
        for (size_t i = size_t(capacity); i < output.size(); ++i)
            check(output[i] == '\x33');
    }
    check(delivered <= int64_t(size));
}

void mqtt(const uint8_t *data, size_t size)
{
    // Static and not reset between inputs, so its fields are read only after a decode that
    // returned 0.
    static St_mqtt_message_t message;
    St_mqtt_packet_t packet{};
    const int64_t parsed = jx_mqtt_packet_parse(data, int32_t(size), &packet);
    check(parsed <= int64_t(size));
    if (parsed > 0 && packet.type == JX_MQTT_PUBLISH) {
        // The payload points into the input itself rather than a copy, so both ends must lie
        // within data.
        check(packet.payload >= data && packet.payload + packet.payloadLength <= data + size);
        check(packet.payloadLength >= 0);
    }
    const int32_t used = jx_mqtt_handle_packets(data, int32_t(size), &message);
    check(used >= -1 && used <= int32_t(size));
    if (decodeMqttMessage(data, int32_t(size), &message) == 0) {
        // The length counts two more than the text bytes taken from the frame, which follow 8
        // other bytes: a length of 12 needs at least 8 + 10 = 18 input bytes.
        check(message.length >= 2 && message.length <= JX_MQTT_JSON_MAX && 8 + message.length - 2 <= int32_t(size));
        check(message.signatureLength >= 0 && message.signatureLength <= JX_MQTT_SIGNATURE_MAX);
    }
}

void texts(const uint8_t *data, size_t size)
{
    std::vector<char> text(data, data + size);
    // These helpers read a C string, and the fuzzer's bytes end without a zero. A zero inside the
    // input simply makes the text shorter for them.
    text.push_back('\0');
    // The results of these three calls are ignored; they run only to expose a crash or a bad read.
    jx_http_body_length(text.data());
    jx_http_status_code(text.data(), int32_t(size));
    jx_ntrip_reply_header_end(text.data(), int32_t(size));
    char host[64];
    char path[1024];
    int32_t port = 0;
    if (jx_getURIHostName(text.data(), host, sizeof host) == 0)
        check(strlen(host) < sizeof host);
    if (jx_getURIPath(text.data(), path, sizeof path) == 0)
        check(strlen(path) < sizeof path && path[0] == '/');
    // Port 0 is an accepted result here, beside the usual 1 to 65535.
    if (jx_getURIPort(text.data(), &port) == 0)
        check(port == 0 || (port >= 1 && port <= 65535));
    // The header parser is given no size, so the caller has to make sure a whole header is there.
    if (size >= JX_PRIVATE_HEADER) {
        int32_t type = 0;
        int32_t length = 0;
        jx_private_parse_header(data, &type, &length);
        check(type >= 0 && type <= 0xFFFF && length >= 0 && length <= 0xFFFF);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool logging = [] {
        register_debug_callback(nullptr, 0, discard); // the decoders' log lines are formatted too
        return true;
    }();
    (void)logging;
    if (size < 1)
        return 0;
    // The first byte picks the decoder, so a corpus entry keeps its meaning as it mutates.
    const uint8_t *rest = data + 1;
    const size_t restSize = size - 1;
    // A first byte of 6 gives 2 and so picks mqtt. The rest may be empty, which each decoder
    // function has to cope with.
    switch (data[0] % 4) {
    case 0:
        redirect(rest, restSize);
        break;
    case 1:
        chunks(rest, restSize);
        break;
    case 2:
        mqtt(rest, restSize);
        break;
    default:
        texts(rest, restSize);
        break;
    }
    return 0;
}
