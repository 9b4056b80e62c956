// libFuzzer entry over what the cloud kit makes of a receiver's output in cloud-chip mode: reads as
// "Device_Thread" takes them, cut into frames (NMEA, the receivers' ASCII logs, plain lines,
// binary frames) and handled (identity from "$PDTINFO" and "#VERSIONA", the "VERSIONA" query and
// the probe written back, "$JXAUTH," authentication replies parsed and handed on, GGA sentences
// handed on). The input after three control bytes is the receiver's output. It is read in whole
// reads and in reads cut at random: what the kit writes, hands on and learns must be the same
// both ways (while the cutter's buffer cannot overflow, which drops bytes by how much came at
// once). The input is also parsed as one authentication reply, which must keep its promises.

#include "scriptedsource.h"

#include "jx_context.h"
#include "jx_device.h"

#include <memory>
#include <string>

namespace {

using fuzzkit::check;
using fuzzkit::ScriptedSource;

fuzzkit::Transcript *g_transcript = nullptr;

int32_t recordWrite(void *, const char *data, int32_t length)
{
    g_transcript->event("write", data, length);
    return length;
}

void recordReply(void *, int32_t id, const void *data, int32_t length)
{
    if (id == JX_REPLY_AUTH) {
        check(length == int32_t(sizeof(St_auth_reply_t)));
        const auto *reply = static_cast<const St_auth_reply_t *>(data);
        check(reply->filled == 1 && strnlen(reply->version, sizeof reply->version) < sizeof reply->version);
    }
    g_transcript->event("reply " + std::to_string(id), static_cast<const char *>(data), length);
}

void registerReplies()
{
    static const bool registered = [] {
        JxSDKContext *context = pstJxSDKContext;
        check(jx_callbackmgr_create(&context->receiverReplies, context->receiverReplyEntries,
                                    JX_RECEIVER_REPLY_ENTRIES)
              == 0);
        check(jx_callbackmgr_register(&context->receiverReplies, nullptr, JX_REPLY_AUTH, recordReply) == 0);
        check(jx_callbackmgr_register(&context->receiverReplies, nullptr, JX_REPLY_GGA, recordReply) == 0);
        return true;
    }();
    (void)registered;
}

void identity(const char *name, const char *field, size_t size, fuzzkit::Transcript *transcript)
{
    const size_t length = strnlen(field, size);
    check(length < size);
    transcript->event(name, field, int32_t(length));
}

std::string readAll(const uint8_t *data, size_t size, ScriptedSource::Cut cut, uint32_t seed)
{
    auto device = std::make_unique<St_device_t>();
    device->write = recordWrite;
    device->state = JX_DEVICE_READING;
    check(CPBuf_AddReceiverModules(&device->rx, device->modules) == 0);
    ScriptedSource script(data, size, cut, seed);
    const St_jx_source_t source = script.source();
    fuzzkit::Transcript transcript;
    g_transcript = &transcript;
    char read[JX_DEVICE_READ_MAX + 1];
    for (;;) {
        const int count = source.receive(source.user, read, JX_DEVICE_READ_MAX, 0);
        if (count <= 0)
            break;
        read[count] = '\0';
        jx_device_feed(device.get(), read, count);
        check(device->rx.fill >= 0 && device->rx.fill <= JX_CPBUF_MAX_FILL);
        check(strnlen(device->frame, sizeof device->frame) < sizeof device->frame);
    }
    const St_device_info_t &info = device->info;
    identity("serial", info.serial, sizeof info.serial, &transcript);
    identity("product", info.product, sizeof info.product, &transcript);
    identity("firmware", info.firmware, sizeof info.firmware, &transcript);
    identity("efuse", info.efuse, sizeof info.efuse, &transcript);
    g_transcript = nullptr;
    return transcript.text();
}

// The whole input as one "$JXAUTH," reply: an accepted one carries what the kit takes from it.
void parseReply(const uint8_t *data, size_t size)
{
    St_auth_reply_t reply{};
    const int result = parserAuth(reinterpret_cast<const char *>(data), int32_t(size), &reply);
    check(strnlen(reply.version, sizeof reply.version) < sizeof reply.version);
    if (result != 0)
        return;
    check(reply.filled == 1);
    check(reply.type >= 0 && reply.status >= 0);
    if (reply.type == 1)
        check(reply.status == 1);
    else if (reply.type == 10)
        check(reply.length == 160);
    else
        check(reply.length >= 160);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzkit::silenceKitLog();
    registerReplies();
    if (size < 3)
        return 0;
    parseReply(data + 3, size - 3);
    // Pieces of 64 bytes at most can overflow the 8,191-byte buffer only past this much input.
    fuzzkit::compareCuts(data, size, readAll, JX_CPBUF_MAX_FILL - JX_DEVICE_PIECE);
    return 0;
}
