/*
 * Keeps one connection to the message broker alive on its own thread and converts between JSON and
 * signed binary frames. The thread connects, reads until the connection ends, tears it down and
 * starts again. Bytes read collect in a stream buffer, are split into packets, and the payload of
 * each PUBLISH is decoded, checked and dispatched to the context's cloudReplies. Requests take the
 * other way: framed and signed by createMqttRequest, then sent by Jx_MqttMessageProcess.
 * jx_mqtt_stop ends the thread through mqtt_do_destorying, a wake and stopTask.
 */
#include "jx_mqtt.h"

#include "jx_context.h"
#include "jx_json.h"
#include "jx_log.h"
#include "jx_mqtt_proto.h"
#include "jx_settings.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Set by the stop operation, read by the MQTT thread.
std::atomic<int32_t> mqtt_do_destorying{0};

int64_t nowMs()
{
    return jx_micro_counter() / 1000;
}

// Low byte first: F0 03 gives 0x03F0, which is 1008.
uint16_t le16(const uint8_t *bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}

// The broker password: upper-case hex of digest bytes 0 to 5 and 26 to 31 (24 characters).
void brokerPassword(const St_mqtt_info_t &info, char *password, size_t size)
{
    if (info.passwordIsText) {
        snprintf(password, size, "%s", info.passwordText);
        return;
    }
    static const char kDigits[] = "0123456789ABCDEF";
    size_t at = 0;
    auto put = [&](uint8_t byte) {
        // Writes whole pairs only and keeps a byte for the NUL, so the 24 characters need a field
        // of at least 25 bytes.
        if (at + 2 < size) {
            password[at++] = kDigits[byte >> 4];
            password[at++] = kDigits[byte & 0x0F];
        }
    };
    for (int i = 0; i < 6; ++i)
        put(info.digest[i]);
    for (int i = 26; i < 32; ++i)
        put(info.digest[i]);
    password[at] = '\0';
}

// Runs before every connection attempt, because the thread wipes the password after each one.
// Without an info block, user and password stay empty.
void buildParams(St_mqtt_thread_param_t *param)
{
    St_mqtt_params_t &params = param->params;
    memset(&params, 0, sizeof params);
    St_device_info_t identity{};
    get_device_identity(pstJxSDKContext->devices, &identity);
    snprintf(params.clientId, sizeof params.clientId, "%s", identity.serial);
    snprintf(params.user, sizeof params.user, "%s", param->info ? param->info->login : "");
    if (param->info)
        brokerPassword(*param->info, params.password, sizeof params.password);
}

// A JSON number (as text of at most 63 characters) at path, 0 when absent.
int64_t jsonNumber(const char *json, int32_t length, const char *path)
{
    char text[64] = {};
    if (jx_json_get_text(json, length, path, int32_t(strlen(path)), sizeof text, text) != JX_JSON_OK)
        return 0;
    // Reads the leading decimal digits only, so "12.7" gives 12. A caller cannot tell an absent
    // number from a real 0.
    return strtoll(text, nullptr, 10);
}

// A JSON text at path, copied only when it fits the field with its terminator.
void jsonText(const char *json, int32_t length, const char *path, char *field, int32_t size)
{
    // A value that is missing or too long leaves an empty field, not a shortened one, so a cut URL
    // or checksum is not passed on.
    if (jx_json_get_text(json, length, path, int32_t(strlen(path)), size, field) != JX_JSON_OK)
        field[0] = '\0';
}

int decodeFirmwareVersion(const char *json, int32_t length, St_fw_reply_t *reply)
{
    JX_LOGD("###decodeFirmwareVersion json : %.*s", int(length), json);
    memset(reply, 0, sizeof *reply);
    if (jx_json_validate(json, length) != JX_JSON_OK) {
        JX_LOGE("Json is invalid");
        return -1;
    }
    reply->code = int32_t(jsonNumber(json, length, "code"));
    JX_LOGI("###decodeFirmwareVersion code = %d ", reply->code);
    // An error code ends the decoding with success here: the reply then holds just the code, and
    // msg stays empty.
    if (reply->code != 0)
        return 0;
    jsonText(json, length, "msg", reply->msg, sizeof reply->msg);
    JX_LOGI("###decodeFirmwareVersion fwInfo.msg = %s ", reply->msg);
    jsonText(json, length, "data.fwversion", reply->fwversion, sizeof reply->fwversion);
    JX_LOGI("###decodeFirmwareVersion fwInfo.fwversion = %s ", reply->fwversion);
    reply->count = 0;
    return 0;
}

int decodeFirmwareUpgrade(const char *json, int32_t length, St_fw_reply_t *reply)
{
    JX_LOGD("###decodeFirmwareUpgrade json : %.*s", int(length), json);
    memset(reply, 0, sizeof *reply);
    if (jx_json_validate(json, length) != JX_JSON_OK) {
        JX_LOGE("Json is invalid");
        return -1;
    }
    reply->code = int32_t(jsonNumber(json, length, "code"));
    JX_LOGI("###decodeFirmwareUpgrade code = %d ", reply->code);
    // Unlike the version reply, an error code returns -1 here; reply->code still holds it.
    if (reply->code != 0)
        return -1;
    jsonText(json, length, "msg", reply->msg, sizeof reply->msg);
    JX_LOGI("###decodeFirmwareUpgrade fwInfo.msg = %s ", reply->msg);
    int32_t count = 0;
    // 11 is the length of "data.fw_url". If the array cannot be sized, reply->count stays 0 from
    // the memset.
    if (jx_json_array_size(json, length, "data.fw_url", 11, &count) == JX_JSON_OK)
        reply->count = count;
    // At most JX_FW_URL_ENTRIES elements are decoded, while reply->count keeps the full size of
    // the array.
    for (int32_t i = 0; i < count && i < JX_FW_URL_ENTRIES; ++i) {
        St_fw_url_t &entry = reply->urls[i];
        char path[64];
        // Each field is looked up by its own path, such as "data.fw_url[0].protocol"; 64 bytes
        // hold the longest of these with any int index.
        snprintf(path, sizeof path, "data.fw_url[%d].protocol", i);
        entry.protocol = int32_t(jsonNumber(json, length, path));
        JX_LOGI("###decodeFirmwareUpgrade fwInfo[%d].protolcol = %d ", i, entry.protocol);
        snprintf(path, sizeof path, "data.fw_url[%d].fw_file_size", i);
        entry.fwFileSize = int32_t(jsonNumber(json, length, path));
        JX_LOGI("###decodeFirmwareUpgrade fwInfo[%d].fwFileSize = %d ", i, entry.fwFileSize);
        snprintf(path, sizeof path, "data.fw_url[%d].fw_file_md5", i);
        jsonText(json, length, path, entry.fwFileMd5, sizeof entry.fwFileMd5);
        JX_LOGI("###decodeFirmwareUpgrade fwInfo[%d].fwFileMd5 = %s ", i, entry.fwFileMd5);
        snprintf(path, sizeof path, "data.fw_url[%d].url", i);
        jsonText(json, length, path, entry.url, sizeof entry.url);
        JX_LOGI("###decodeFirmwareUpgrade strlen is %d, sizeof(fwurl) is %d, fwInfo[%d].fwUrl = %s ",
                int(strlen(entry.url)), int(sizeof entry.url), i, entry.url);
        snprintf(path, sizeof path, "data.fw_url[%d].expiration", i);
        entry.expiration = jsonNumber(json, length, path);
        JX_LOGI("###decodeFirmwareUpgrade fwInfo[%d].expiration = %lld ", i,
                static_cast<long long>(entry.expiration));
    }
    return 0;
}

// A request of the given type, signed and published.
int publishRequest(uint16_t type, int32_t replyType, const char *json, int32_t length, const char *topic,
                   void *holder)
{
    // The frame's 16-bit length field counts the JSON plus two format bytes, so the JSON can have
    // at most 65533 bytes. The holder is only required to be non-null. Result 3 means a bad
    // argument or a frame that could not be built, -1 a failed send.
    if (!json || !holder || !topic || length <= 0 || length > 0xFFFF - 2) {
        JX_LOGE("invalid pointer");
        return 3;
    }
    const St_mqtt_request_t request{1, type, uint16_t(length), 1, json};
    uint8_t frame[JX_MQTT_REQUEST_BUFFER] = {};
    // Passes the capacity in and gets the frame's real length back.
    int32_t frameLength = sizeof frame;
    if (createMqttRequest(&request, frame, &frameLength) != 0)
        return 3;
    return Jx_MqttMessageProcess(frame, frameLength, topic, replyType) == 0 ? 0 : -1;
}

// The connection's read loop. 0 when a stop ended it, -1 when the connection was lost.
int DoMqttHandlerMsg(St_mqtt_thread_param_t *)
{
    // Both objects are static and so shared by all calls, which means only one thread may run this
    // loop at a time.
    static St_mqtt_stream_t stream;
    static St_mqtt_message_t message;
    // Drops a partial packet or pending skip left by the previous connection; otherwise the new
    // stream would be parsed from the wrong position.
    jx_mqtt_stream_start(&stream);
    for (;;) {
        if (jx_task_stop_requested() || mqtt_do_destorying)
            return 0;
        if (jx_proto_mbedmqtt_flush() != 0)
            return -1;
        // A new ping waits until the ping count is back at 0 or below, which the reset after
        // received data brings about.
        if (Mqtt_GetRunStatus() == JX_MQTT_CONNECTED && jx_proto_mbedmqtt_ping_count() <= 0
            && jx_proto_mbedmqtt_is_timeout() == 1) {
            JX_LOGI("##Mqtt DoMqttHandlerMsg timeout :ping ");
            if (jx_proto_mbedmqtt_ping() != 0)
                return -1;
        }
        if (Mqtt_GetRunStatus() == JX_MQTT_CONNECTED && jx_proto_mbedmqtt_ping_count() < 2
            && jx_proto_mbedmqtt_is_dead() == 1) {
            JX_LOGI("##Mqtt DoMqttHandlerMsg disconnect : ");
            jx_proto_mbedmqtt_reset_last_data();
            return -1;
        }
        // The read goes straight into the stream buffer, so jx_mqtt_stream_added must follow with
        // the count before space is asked for again. The room is at least one byte, because a
        // buffer that fills up is emptied there.
        int32_t room = 0;
        uint8_t *space = jx_mqtt_stream_space(&stream, &room);
        const int32_t count = jx_proto_mbedmqtt_recv(space, room);
        // Nothing was read: go round again so that the stop flags, the flush and the ping are
        // checked.
        if (count == 0)
            continue;
        if (count < 0) {
            JX_LOGD("##Mqtt DoMqttHandlerMsg after :recv : [%d] ", count);
            return -1;
        }
        // Received bytes of whatever kind count as a sign of life, even before they form a whole
        // packet.
        Mqtt_SetRunStatus(JX_MQTT_CONNECTED);
        jx_proto_mbedmqtt_set_last_data();
        jx_proto_mbedmqtt_reset_ping_count();
        JX_LOGD("##Mqtt DoMqttHandlerMsg after :recv : [%d] ", count);
        // After a malformed packet the start of the next one is unknown, so the connection is
        // given up and the thread reconnects.
        if (jx_mqtt_stream_added(&stream, count, &message) != 0) {
            JX_LOGE("a malformed packet from the broker");
            return -1;
        }
    }
}

} // namespace

// ------------------------------------------------------------------ thread and stop

void Jx_MqttThreadStart(void *argument)
{
    // The parameter block is used again on each attempt, so it must stay valid until the thread
    // has ended.
    auto *param = static_cast<St_mqtt_thread_param_t *>(argument);
    if (!param) {
        JX_LOGE("thread create failed,arg should not be NULL");
        return;
    }
    if (Mqtt_InitRunStatus() != 0) {
        JX_LOGE("\n##Mqtt Mqtt_InitRunStatus error!");
        return;
    }
    int64_t lastAttempt = -1;
    while (!jx_task_stop_requested()) {
        // While a stop is under way no new connection is opened; the thread idles until the task
        // itself is asked to stop.
        if (mqtt_do_destorying) {
            jx_sleep(1000);
            continue;
        }
        // Reconnect at once after a loss, but never more than once a second.
        if (lastAttempt >= 0) {
            // With a pace of 1000 ms, a last attempt at 10000 and the clock at 10400 leave a wait
            // of 600 ms. After the sleep the loop starts over, so a stop requested meanwhile is
            // seen before connecting.
            const int64_t wait = lastAttempt + JX_MQTT_RECONNECT_PACE_MS - nowMs();
            if (wait > 0) {
                jx_sleep(int32_t(wait));
                continue;
            }
        }
        lastAttempt = nowMs();
        Mqtt_SetRunStatus(JX_MQTT_CONNECTING);
        buildParams(param);
        // Taken afresh for each attempt, so a changed broker host or port applies from the next
        // connection on.
        const St_jx_settings_t settings = jx_settings_current();
        const bool connected = jx_proto_mbedmqtt_init(&param->params) == 0
            && jx_proto_mbedmqtt_connect_service(&param->params, settings.brokerHost, settings.brokerPort) == 0;
        // The password is needed only during the attempt, so it is cleared whether that succeeded
        // or failed.
        memset(param->params.password, 0, sizeof param->params.password);
        if (!connected) {
            JX_LOGE("\n##Mqtt connect mqtt error!");
            jx_proto_mbedmqtt_cleanup();
            jx_sleep(JX_MQTT_RETRY_PAUSE_MS);
            continue;
        }
        Mqtt_SetRunStatus(JX_MQTT_CONNECTED);
        // The result is not needed: a stop and a lost connection share the same teardown, and the
        // loop conditions decide whether to reconnect.
        DoMqttHandlerMsg(param);
        Mqtt_SetRunStatus(JX_MQTT_LOST);
        jx_proto_mbedmqtt_reset_last_data();
        JX_LOGI("\n##Mqtt DoMqttHandlerMsg ret %d mqtt_do_destorying %d", 3, int(mqtt_do_destorying));
        jx_proto_mbedmqtt_disconnect();
        jx_proto_mbedmqtt_cleanup();
    }
    // This can follow a teardown already done in the loop, and jx_mqtt_stop cleans up once more,
    // so both calls must tolerate a connection that is already closed.
    jx_proto_mbedmqtt_disconnect();
    jx_proto_mbedmqtt_cleanup();
}

void jx_mqtt_stop()
{
    JxSDKContext *context = pstJxSDKContext;
    // The flag is set before the wake so that a woken read loop finds it and leaves. It is cleared
    // last, once the thread has been dealt with, since a thread started later would not connect
    // while it is set.
    mqtt_do_destorying = 1;
    jx_proto_mbedmqtt_wake();
    // The handle is kept when stopTask fails, so a later call can try again.
    if (context->mqttThread && stopTask(context->mqttThread) == 0)
        context->mqttThread = nullptr;
    jx_proto_mbedmqtt_cleanup();
    Mqtt_ClearRunStatus();
    mqtt_do_destorying = 0;
}

// ------------------------------------------------------------------ requests

int createMqttRequest(const St_mqtt_request_t *request, uint8_t *output, int32_t *outLength)
{
    if (!request || !output || !outLength || (!request->json && request->jsonLength > 0))
        return -1;
    const int32_t n = request->jsonLength;
    // The frame is 8 head bytes, the JSON, one byte for the signature length, and the signature.
    // On entry *outLength is the capacity of output; on success it becomes this total.
    const int32_t total = 8 + n + 1 + JX_MQTT_REQUEST_SIGNATURE;
    if (total > *outLength || n + 2 > 0xFFFF)
        return -1;
    output[0] = JX_MQTT_FRAME_FLAG;
    output[1] = request->version;
    output[2] = uint8_t(request->type & 0xFF);
    output[3] = uint8_t(request->type >> 8);
    // The length field also counts the two format bytes: 100 bytes of JSON give 102, stored low
    // byte first as 66 00.
    output[4] = uint8_t((n + 2) & 0xFF);
    output[5] = uint8_t((n + 2) >> 8 & 0xFF);
    output[6] = uint8_t(request->format & 0xFF);
    output[7] = 0;
    memcpy(output + 8, request->json, size_t(n));
    // The signature is made over the hex text of the first JX_MQTT_SIGNED_HEAD bytes, or of head
    // and JSON when they are shorter. The head must therefore be complete before this point.
    const int32_t signedLength = 8 + n < JX_MQTT_SIGNED_HEAD ? 8 + n : JX_MQTT_SIGNED_HEAD;
    char content[2 * JX_MQTT_SIGNED_HEAD + 1];
    jx_hex_encode(output, signedLength, content);
    uint8_t signature[JX_MQTT_REQUEST_SIGNATURE] = {};
    if (sdk_device_option_cmd_sign(content, 2 * signedLength, signature) != JX_MQTT_REQUEST_SIGNATURE)
        return -1;
    // The length byte directly after the JSON tells the receiver where the signature begins and
    // ends.
    output[8 + n] = JX_MQTT_REQUEST_SIGNATURE;
    memcpy(output + 9 + n, signature, sizeof signature);
    *outLength = total;
    char signatureHex[2 * JX_MQTT_REQUEST_SIGNATURE + 1];
    jx_hex_encode(signature, JX_MQTT_REQUEST_SIGNATURE, signatureHex);
    JX_LOGD("###createMqttRequest:len = %d,sig : %s", total, signatureHex);
    JX_LOGD("\n###createMqttRequest:,len = %d", total);
    return 0;
}

int Jx_MqttMessageProcess(const uint8_t *request, int32_t length, const char *topic, int32_t replyType)
{
    JX_LOGI("\n###Jx_MqttMessageProcess:require : [%d bytes],require_len = [%d], publishTopic = [%s],type = [%d]",
            length, length, topic ? topic : "", replyType);
    // The send reports success as 1, not 0. The reply type is only logged; nothing here waits for
    // the reply.
    if (jx_proto_mbedmqtt_send(topic, request, length) != 1) {
        JX_LOGE("mqtt send error!");
        return -1;
    }
    return 0;
}

// Returns as soon as the request is published. A reply of type 1008 arrives on the MQTT thread and
// is dispatched by decodeMqttMessage.
int GetFirmwareVersionInfo(const char *json, int32_t length, const char *topic, void *holder)
{
    return publishRequest(1007, 1008, json, length, topic, holder);
}

int GetFirmwareUpgradeInfo(const char *json, int32_t length, const char *topic, void *holder)
{
    return publishRequest(1009, 1010, json, length, topic, holder);
}

// ------------------------------------------------------------------ replies

int decodeJson2struct(const St_mqtt_message_t *message, St_fw_reply_t *reply)
{
    if (!message || !reply) {
        JX_LOGE("invalid pointer!");
        return -1;
    }
    // Takes off the two format bytes that the length field includes. The return value names the
    // type handled, even if its JSON could not be decoded, and is 0 for other types.
    const int32_t length = message->length - 2;
    if (message->type == 1008) {
        decodeFirmwareVersion(message->json, length, reply);
        return 1008;
    }
    if (message->type == 1010) {
        decodeFirmwareUpgrade(message->json, length, reply);
        return 1010;
    }
    return 0;
}

int decodeMqttMessage(const uint8_t *frame, int32_t length, St_mqtt_message_t *message)
{
    if (!frame || !message)
        return -1;
    // Cleared before the frame is checked, so nothing from the previous message survives a
    // rejected one. The zeros also terminate the JSON copied in below.
    memset(message, 0, sizeof *message);
    if (length < 8 || frame[0] != JX_MQTT_FRAME_FLAG)
        return -1;
    message->version = frame[1];
    message->type = le16(frame + 2);
    message->length = le16(frame + 4);
    message->format = le16(frame + 6);
    const int32_t type = message->type;
    if (type != 1006 && type != 1008 && type != 1010 && type != 1012)
        return -1;
    // A length field of 102 means 100 bytes of JSON, so at least 108 bytes must have been read.
    const int32_t jsonLength = message->length - 2;
    // The JSON must lie inside what was read and fit its field with a terminator.
    if (jsonLength < 0 || message->length > JX_MQTT_JSON_MAX || 8 + jsonLength > length) {
        JX_LOGE("###decodeMqttMessage: L = %d does not fit the %d bytes read", message->length, length);
        return -1;
    }
    memcpy(message->json, frame + 8, size_t(jsonLength));
    int32_t dispatchType = type;
    if (type == 1008 || type == 1010) {
        decodeJson2struct(message, &message->reply);
        JX_LOGI("\n###decodeMqttMessage result->response.code = %d", message->reply.code);
        // Only a reply with code 0 has to carry a signature; an error reply goes on to the
        // dispatch without one.
        if (message->reply.code == 0) {
            // With 100 bytes of JSON, byte 108 holds the signature length and the signature starts
            // at 109. The frame must also cover the signed head, which is encoded below at its
            // full size.
            const int32_t at = 8 + jsonLength;
            if (at >= length || length < JX_MQTT_SIGNED_HEAD) {
                JX_LOGE("###decodeMqttMessage: no signature");
                return -1;
            }
            const int32_t n = frame[at];
            JX_LOGI("\n###decodeMqttMessage result->verifySize = %d", n);
            if (n > JX_MQTT_SIGNATURE_MAX || at + 1 + n > length) {
                JX_LOGE("###decodeMqttMessage: a signature of %d bytes does not fit", n);
                return -1;
            }
            message->signatureLength = n;
            memcpy(message->signature, frame + at + 1, size_t(n));
            char text[2 * JX_MQTT_SIGNED_HEAD + 2 * JX_MQTT_SIGNATURE_MAX + 1];
            jx_hex_encode(frame, JX_MQTT_SIGNED_HEAD, text);
            JX_LOGD("\n###decodeMqttMessage nrvcc R : %s\n ", text);
            // Starts exactly where the head's hex text ended and overwrites its terminator, so the
            // verifier gets both as one string: head first, then signature.
            jx_hex_encode(message->signature, n, text + 2 * JX_MQTT_SIGNED_HEAD);
            JX_LOGD("\n###decodeMqttMessage nrvcc signStr : %s\n ", text + 2 * JX_MQTT_SIGNED_HEAD);
            const int32_t textLength = 2 * JX_MQTT_SIGNED_HEAD + 2 * n;
            const int verified = sdk_device_option_cmd_verify(text, textLength);
            JX_LOGI("###decodeMqttMessage nrvcc size = [%d] ,ret = [%d]", textLength, verified);
            // 48 is the one result accepted; with any other the reply is not dispatched.
            if (verified != 48)
                return -1;
        }
    } else {
        // Types 1006 and 1012 share one dispatch id, while message->type keeps the type received.
        dispatchType = 1012; // log configuration, for the kit log; nothing takes it
    }
    // The message belongs to the caller and is overwritten when the next PUBLISH is decoded.
    jx_callbackmgr_dispatch(&pstJxSDKContext->cloudReplies, dispatchType, message, sizeof *message);
    return 0;
}

int32_t jx_mqtt_handle_packets(const uint8_t *bytes, int32_t length, St_mqtt_message_t *message)
{
    int32_t used = 0;
    while (used < length) {
        St_mqtt_packet_t packet{};
        const int64_t size = jx_mqtt_packet_parse(bytes + used, length - used, &packet);
        if (size < 0)
            return -1;
        // The last packet is still incomplete. If 50 bytes hold packets of 20 and 25, the result
        // is 45 and the caller keeps the other 5 for the next read.
        if (size == 0)
            break;
        // A PUBLISH that fails to decode is passed over without ending the connection; packets of
        // other types are just stepped over.
        if (packet.type == JX_MQTT_PUBLISH)
            decodeMqttMessage(packet.payload, packet.payloadLength, message);
        used += int32_t(size);
        JX_LOGD("\n");
    }
    return used;
}

void jx_mqtt_stream_start(St_mqtt_stream_t *stream)
{
    if (!stream)
        return;
    stream->fill = 0;
    stream->skip = 0;
}

uint8_t *jx_mqtt_stream_space(St_mqtt_stream_t *stream, int32_t *room)
{
    const int32_t left = int32_t(sizeof stream->bytes) - stream->fill;
    *room = left < JX_MQTT_READ ? left : JX_MQTT_READ;
    return stream->bytes + stream->fill;
}

int jx_mqtt_stream_added(St_mqtt_stream_t *stream, int32_t count, St_mqtt_message_t *message)
{
    if (!stream || count < 0 || count > int32_t(sizeof stream->bytes) - stream->fill)
        return -1;
    uint8_t *added = stream->bytes + stream->fill;
    // Discards the rest of a packet that was too big. With 300 bytes to skip, a read of 200 is
    // dropped whole; of the next 200 the first 100 go and the others move down to the fill
    // position.
    if (stream->skip > 0) {
        const int32_t dropped = int32_t(stream->skip < count ? stream->skip : count);
        memmove(added, added + dropped, size_t(count - dropped));
        count -= dropped;
        stream->skip -= dropped;
    }
    stream->fill += count;
    const int32_t used = jx_mqtt_handle_packets(stream->bytes, stream->fill, message);
    if (used < 0)
        return -1;
    // Moves the incomplete packet to the front so that the next read continues it. The ranges may
    // overlap, hence memmove.
    memmove(stream->bytes, stream->bytes + used, size_t(stream->fill - used));
    stream->fill -= used;
    // Complete packets are already gone, so a full buffer holds one packet that can never fit. If
    // the buffer had 1000 bytes and the packet 1500, skip would become 500. Emptying the buffer
    // also guarantees room for the next read.
    if (stream->fill == int32_t(sizeof stream->bytes)) {
        St_mqtt_packet_t packet{};
        jx_mqtt_packet_parse(stream->bytes, stream->fill, &packet);
        JX_LOGE("a packet of %lld bytes does not fit the receive buffer: dropped", static_cast<long long>(packet.size));
        stream->skip = packet.size > stream->fill ? packet.size - stream->fill : 0;
        stream->fill = 0;
    }
    return 0;
}
