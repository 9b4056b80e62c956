// libFuzzer entry over the cloud kit's MQTT receive path as "MQTT_Thread" reads a broker: the wait
// for the CONNACK (what comes with it kept for later), then the packets after it, with whole
// PUBLISH packets decoded into "~" frames and handed to the cloud-reply registry, and packets too
// long for the receive buffer dropped. The input after three control bytes is what the broker
// sends. It is read whole, byte by byte and cut at random with quiet turns between pieces: the
// CONNACK, the messages handed on and the end must be the same every time, and the buffers stay
// within their bounds.

#include "scriptedsource.h"

#include "jx_context.h"
#include "jx_mqtt.h"
#include "jx_mqtt_proto.h"

#include <string>

namespace {

using fuzzkit::check;
using fuzzkit::ScriptedSource;

fuzzkit::Transcript *g_transcript = nullptr;

void recordMessage(void *, int32_t id, const void *data, int32_t length)
{
    check(length == int32_t(sizeof(St_mqtt_message_t)));
    const auto *message = static_cast<const St_mqtt_message_t *>(data);
    check(message->length >= 2 && message->length <= JX_MQTT_JSON_MAX);
    check(message->signatureLength >= 0 && message->signatureLength <= JX_MQTT_SIGNATURE_MAX);
    std::string what = "message " + std::to_string(id) + " type " + std::to_string(message->type) + " version "
        + std::to_string(message->version) + " format " + std::to_string(message->format) + " code "
        + std::to_string(message->reply.code) + " entries " + std::to_string(message->reply.count);
    what.append(message->json, size_t(message->length - 2));
    what.append(reinterpret_cast<const char *>(message->signature), size_t(message->signatureLength));
    g_transcript->event(what);
}

void registerReplies()
{
    static const bool registered = [] {
        JxSDKContext *context = pstJxSDKContext;
        check(jx_callbackmgr_create(&context->cloudReplies, context->cloudReplyEntries, JX_CLOUD_REPLY_ENTRIES) == 0);
        for (const int id : {1008, 1010, 1012})
            check(jx_callbackmgr_register(&context->cloudReplies, nullptr, id, recordMessage) == 0);
        return true;
    }();
    (void)registered;
}

std::string readAll(const uint8_t *data, size_t size, ScriptedSource::Cut cut, uint32_t seed)
{
    static St_mqtt_pending_t pending;
    static St_mqtt_stream_t stream;
    static St_mqtt_message_t message;
    pending.length = 0;
    ScriptedSource script(data, size, cut, seed, true);
    const St_jx_source_t source = script.source();
    fuzzkit::Transcript transcript;
    g_transcript = &transcript;
    const int guard = 4 * int(size) + 64;

    for (int turn = 0;; ++turn) {
        check(turn < guard);
        int32_t code = -1;
        const int taken = jx_mqtt_connack_take(&pending, &code);
        check(pending.length >= 0 && pending.length <= JX_MQTT_PENDING);
        if (taken < 0) {
            transcript.event("malformed before the CONNACK");
            return transcript.text();
        }
        if (taken == 1) {
            transcript.event("CONNACK " + std::to_string(code));
            break;
        }
        const int got = source.receive(source.user, reinterpret_cast<char *>(pending.bytes) + pending.length,
                                       JX_MQTT_PENDING - pending.length, JX_MQTT_READ_WAIT_MS);
        if (got < 0) {
            transcript.event("closed before the CONNACK");
            return transcript.text();
        }
        pending.length += got;
    }

    jx_mqtt_stream_start(&stream);
    for (int turn = 0;; ++turn) {
        check(turn < guard);
        int32_t room = 0;
        uint8_t *space = jx_mqtt_stream_space(&stream, &room);
        check(room >= 1 && room <= JX_MQTT_READ && space + room <= stream.bytes + sizeof stream.bytes);
        int32_t count = jx_mqtt_pending_take(&pending, space, room);
        if (count == 0)
            count = source.receive(source.user, reinterpret_cast<char *>(space), room, JX_MQTT_READ_WAIT_MS);
        if (count < 0) {
            transcript.event("lost");
            break;
        }
        if (jx_mqtt_stream_added(&stream, count, &message) != 0) {
            transcript.event("malformed");
            break;
        }
        check(stream.fill >= 0 && stream.fill < int32_t(sizeof stream.bytes) && stream.skip >= 0);
    }
    g_transcript = nullptr;
    return transcript.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzkit::silenceKitLog();
    registerReplies();
    fuzzkit::compareCuts(data, size, readAll);
    return 0;
}
