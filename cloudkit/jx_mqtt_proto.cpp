/*
 * Builds and parses MQTT packets and runs the one broker connection of the process on top of the
 * TLS calls. The order is init, which makes the calling thread the owner, then connect_service,
 * then repeated flush and recv turns, and finally disconnect before cleanup. Outgoing packets pass
 * from the builders through g_broker.send to the TLS object. Other threads leave a publish in the
 * ring queue or set a request flag and wake the owner, whose next flush does the writing. Bytes
 * that arrive together with the CONNACK wait in g_pending, and recv hands them out before it reads
 * the connection again.
 */
#include "jx_mqtt_proto.h"

#include "jx_log.h"
#include "jx_os.h"
#include "jx_settings.h"
#include "jx_tls.h"

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// ------------------------------------------------------------------ the one channel

St_mqtt_broker_t g_broker{};
St_tls_t g_tls{};

// Guards the queue and the TLS object's life against threads that queue or wake.
std::mutex g_queueLock;
// Holds its own copy of topic and payload, so the caller's buffers may be reused as soon as the
// send call returns.
struct QueuedPublish
{
    char topic[JX_MQTT_TOPIC_MAX + 1];
    uint8_t payload[JX_MQTT_QUEUED_PAYLOAD];
    int32_t length;
};
// A ring: entries sit at g_queueHead onwards, modulo JX_MQTT_QUEUE. With head 3 and count 2 they
// are slots 3 and 0, and the next one goes into (3 + 2) % 4 = 1.
QueuedPublish g_queue[JX_MQTT_QUEUE];
int32_t g_queueHead = 0;
int32_t g_queueCount = 0;

// Tells whether g_owner has been filled in yet; until then no thread counts as the owner.
std::atomic<bool> g_hasOwner{false};
pthread_t g_owner{};
// Request flags set by other threads and cleared by the flush that acts on them. Several requests
// made before one flush collapse into a single action.
std::atomic<int32_t> g_pingRequested{0};
std::atomic<int32_t> g_closeRequested{0};

// Bytes read while waiting for CONNACK that belong to the packets after it.
St_mqtt_pending_t g_pending{};

std::atomic<int64_t> g_lastDataMs{0};
std::atomic<int32_t> g_pingCount{0};
// Read here as the gate for queueing. No transport function in this file changes it, so the caller
// must set JX_MQTT_CONNECTED before jx_proto_mbedmqtt_send accepts anything.
std::atomic<int32_t> g_runStatus{JX_MQTT_IDLE};

const char kPersonalisation[] = "tessarox-mq"; // 11 characters

int64_t nowMs()
{
    return jx_micro_counter() / 1000;
}

bool onOwnerThread()
{
    return g_hasOwner.load() && pthread_equal(g_owner, pthread_self());
}

// Takes no lock, so it relies on running on the owner thread, the one that also frees the TLS
// object.
int32_t tlsSend(void *, const uint8_t *bytes, int32_t length)
{
    return jx_tls_write(&g_tls, bytes, length);
}

// Writes a built packet through the send function: 1 when all of it went, -1 otherwise.
int writePacket(const uint8_t *packet, int32_t length)
{
    if (!g_broker.send) {
        JX_LOGE("mqtt broker didn't init");
        return -1;
    }
    // A partial write counts as failure, because the broker would read the start of the next
    // packet as the rest of this one.
    return g_broker.send(g_broker.sendUser, packet, length) == length ? 1 : -1;
}

// Appends a 2-byte length and the text.
uint8_t *putText(uint8_t *at, const char *text, size_t length)
{
    *at++ = uint8_t(length >> 8 & 0xFF);
    *at++ = uint8_t(length & 0xFF);
    // No terminator is written; MQTT strings are delimited by the length in front. Callers keep
    // the length within 65535, the most two bytes can hold.
    memcpy(at, text, length);
    return at + length;
}

// A packet: fixed header byte, remaining length, then the variable part built by fill.
template<typename Fill>
int buildAndWrite(uint8_t first, int64_t remaining, Fill fill)
{
    if (!g_broker.send) {
        JX_LOGE("mqtt broker didn't init");
        return -1;
    }
    uint8_t lengthField[4];
    // A size beyond 32 bits is turned into -1 so that the encoder rejects it, instead of being cut
    // to a wrong but valid-looking length. After this check the total is at most 268435455 + 5,
    // which fits the int32_t cast below.
    const int32_t lengthBytes = jx_mqtt_encode_length(int32_t(remaining > INT32_MAX ? -1 : remaining), lengthField);
    if (lengthBytes < 0)
        return -1;
    const int64_t total = 1 + lengthBytes + remaining;
    std::unique_ptr<uint8_t[]> packet(new (std::nothrow) uint8_t[size_t(total)]);
    if (!packet)
        return -1;
    packet[0] = first;
    memcpy(packet.get() + 1, lengthField, size_t(lengthBytes));
    fill(packet.get() + 1 + lengthBytes);
    return writePacket(packet.get(), int32_t(total));
}

// Null becomes an empty text, which mqtt_connect treats as "not sent" for user and password.
void copyText(char *field, size_t size, const char *text)
{
    snprintf(field, size, "%s", text ? text : "");
}

} // namespace

// ------------------------------------------------------------------ packet builder

void mqtt_set_params(const char *clientId, const char *user, const char *password)
{
    copyText(g_broker.clientId, sizeof g_broker.clientId, clientId);
    copyText(g_broker.user, sizeof g_broker.user, user);
    copyText(g_broker.password, sizeof g_broker.password, password);
    g_broker.cleanSession = 1;
    g_broker.packetId = 1;
    g_broker.keepAlive = JX_MQTT_KEEP_ALIVE_S;
    g_broker.send = tlsSend;
    g_broker.sendUser = nullptr;
}

void mqtt_set_send(jx_mqtt_send_fn send, void *user)
{
    g_broker.send = send;
    g_broker.sendUser = user;
}

const St_mqtt_broker_t *mqtt_broker()
{
    return &g_broker;
}

// Writes seven bits per byte, lowest group first, with the top bit meaning that another byte
// follows. For 321: 321 % 128 = 65 gives 0xC1, then 321 / 128 = 2 gives 0x02. Zero still takes one
// byte, hence the do-while. The limit 268435455 is 128^4 - 1, the largest value four bytes can
// carry.
int32_t jx_mqtt_encode_length(int32_t value, uint8_t out[4])
{
    if (value < 0 || value > 268435455 || !out)
        return -1;
    int32_t used = 0;
    do {
        uint8_t digit = uint8_t(value % 128);
        value /= 128;
        if (value > 0)
            digit = uint8_t(digit | 0x80);
        out[used++] = digit;
    } while (value > 0);
    return used;
}

int mqtt_connect()
{
    const size_t id = strlen(g_broker.clientId);
    const size_t user = strlen(g_broker.user);
    const size_t password = strlen(g_broker.password);
    // 10 is the fixed part: the protocol name with its length (6), level (1), flags (1) and
    // keep-alive (2). Each text adds 2 length bytes. A 5-byte id, 3-byte user and 4-byte password
    // give 10 + 7 + 5 + 6 = 28.
    const int64_t remaining = 10 + 2 + int64_t(id) + (user ? 2 + int64_t(user) : 0) + (password ? 2 + int64_t(password) : 0);
    uint8_t flags = 0;
    if (user)
        flags = uint8_t(flags | 0x80);
    if (password)
        flags = uint8_t(flags | 0x40);
    if (g_broker.cleanSession)
        flags = uint8_t(flags | 0x02);
    // The order of the texts is set by MQTT: client id, user, password. The same conditions decide
    // the flags, the length and the texts written, so change all three together.
    return buildAndWrite(0x10, remaining, [&](uint8_t *at) {
        at = putText(at, "MQTT", 4);
        *at++ = 4; // protocol level 3.1.1
        *at++ = flags;
        *at++ = uint8_t(g_broker.keepAlive >> 8);
        *at++ = uint8_t(g_broker.keepAlive & 0xFF);
        at = putText(at, g_broker.clientId, id);
        if (user)
            at = putText(at, g_broker.user, user);
        if (password)
            putText(at, g_broker.password, password);
    });
}

int mqtt_ping()
{
    return buildAndWrite(0xC0, 0, [](uint8_t *) {});
}

int mqtt_publish_with_qos(const char *topic, const uint8_t *payload, int32_t length, int32_t retain, int32_t qos,
                          uint16_t *packetId)
{
    if (!topic || length < 0 || (length > 0 && !payload) || qos < 0 || qos > 2)
        return -1;
    const size_t topicLength = strlen(topic);
    if (topicLength > 0xFFFF)
        return -1;
    // The low bits hold QoS in bits 1 and 2 and retain in bit 0, so QoS 1 with retain gives 0x33.
    uint8_t first = 0x30;
    if (qos == 1)
        first = uint8_t(first | 0x02);
    if (qos == 2)
        first = uint8_t(first | 0x04);
    if (retain)
        first = uint8_t(first | 0x01);
    const int64_t remaining = 2 + int64_t(topicLength) + (qos > 0 ? 2 : 0) + length;
    const uint16_t id = g_broker.packetId;
    const int written = buildAndWrite(first, remaining, [&](uint8_t *at) {
        at = putText(at, topic, topicLength);
        if (qos > 0) {
            *at++ = uint8_t(id >> 8);
            *at++ = uint8_t(id & 0xFF);
        }
        if (length > 0)
            memcpy(at, payload, size_t(length));
    });
    // The id is used up and reported even when the write failed. QoS 0 carries no id and leaves
    // the counter alone.
    if (qos > 0) {
        if (packetId)
            *packetId = id;
        ++g_broker.packetId;
    }
    return written;
}

int mqtt_publish_qos0(const char *topic, const uint8_t *payload, int32_t length)
{
    return mqtt_publish_with_qos(topic, payload, length, 0, 0, nullptr);
}

int mqtt_subscribe(const char *topic, uint16_t *packetId)
{
    if (!topic)
        return -1;
    const size_t topicLength = strlen(topic);
    if (topicLength > 0xFFFF)
        return -1;
    const uint16_t id = g_broker.packetId;
    // 0x82 is SUBSCRIBE with the low bits 0010 that MQTT demands. The 5 extra bytes are the packet
    // id (2), the topic length (2) and the requested QoS (1).
    const int written = buildAndWrite(0x82, int64_t(topicLength) + 5, [&](uint8_t *at) {
        *at++ = uint8_t(id >> 8);
        *at++ = uint8_t(id & 0xFF);
        at = putText(at, topic, topicLength);
        *at = 0; // requested QoS 0
    });
    if (packetId)
        *packetId = id;
    ++g_broker.packetId;
    return written;
}

// ------------------------------------------------------------------ packet reader

int64_t jx_mqtt_packet_parse(const uint8_t *bytes, int32_t length, St_mqtt_packet_t *packet)
{
    if (!bytes || !packet)
        return -1;
    memset(packet, 0, sizeof *packet);
    if (length < 2)
        return 0;
    packet->type = bytes[0] >> 4;
    packet->flags = bytes[0] & 0x0F;
    if (packet->type == 0 || packet->type == 15)
        return -1;
    int64_t remaining = 0;
    int64_t multiplier = 1;
    int32_t at = 1;
    // Undoes jx_mqtt_encode_length: 0xC1 0x02 gives 65 + 2 * 128 = 321. The loop ends with at on
    // the last length byte, here 2, so the header is 3 bytes and the packet 324.
    for (;; ++at) {
        if (at > 4)
            return -1; // a length field of more than four bytes
        if (at >= length)
            return 0;
        remaining += (bytes[at] & 0x7F) * multiplier;
        multiplier *= 128;
        if (!(bytes[at] & 0x80))
            break;
    }
    const int32_t headerLength = at + 1;
    // Set before the completeness check, so that a caller who gets 0 can already tell whether the
    // packet will ever fit its buffer.
    packet->size = headerLength + remaining;
    if (packet->size > length)
        return 0;
    const uint8_t *body = bytes + headerLength;
    switch (packet->type) {
    case JX_MQTT_CONNACK:
        if (remaining != 2)
            return -1;
        packet->returnCode = body[1];
        break;
    case JX_MQTT_PUBLISH: {
        const int32_t qos = packet->flags >> 1 & 0x03;
        if (qos == 3 || remaining < 2)
            return -1;
        const int64_t topicLength = int64_t(body[0]) << 8 | body[1];
        const int64_t idLength = qos > 0 ? 2 : 0;
        // Checked before any pointer is formed, since the topic length comes from the peer. With
        // QoS 1, a 3-byte topic and 10 remaining bytes, 7 are taken and the payload is 3.
        if (2 + topicLength + idLength > remaining)
            return -1;
        packet->topic = body + 2;
        packet->topicLength = int32_t(topicLength);
        packet->payload = body + 2 + topicLength + idLength;
        packet->payloadLength = int32_t(remaining - 2 - topicLength - idLength);
        break;
    }
    default:
        break;
    }
    return packet->size;
}

// Drops whole packets from the front until a CONNACK turns up. What follows the CONNACK stays in
// pending for jx_mqtt_pending_take.
int jx_mqtt_connack_take(St_mqtt_pending_t *pending, int32_t *code)
{
    if (!pending || !code || pending->length < 0 || pending->length > JX_MQTT_PENDING)
        return -1;
    for (;;) {
        St_mqtt_packet_t packet{};
        const int64_t size = jx_mqtt_packet_parse(pending->bytes, pending->length, &packet);
        // An incomplete packet is hopeless when the buffer is already full or its announced size
        // exceeds it; waiting for more bytes could not finish it.
        if (size < 0 || (size == 0 && (pending->length == JX_MQTT_PENDING || packet.size > JX_MQTT_PENDING)))
            return -1;
        if (size == 0)
            return 0;
        memmove(pending->bytes, pending->bytes + size, size_t(pending->length - size));
        pending->length -= int32_t(size);
        if (packet.type == JX_MQTT_CONNACK) {
            *code = packet.returnCode;
            return 1;
        }
    }
}

int32_t jx_mqtt_pending_take(St_mqtt_pending_t *pending, uint8_t *buffer, int32_t capacity)
{
    if (!pending || !buffer || capacity <= 0 || pending->length <= 0)
        return 0;
    const int32_t count = pending->length < capacity ? pending->length : capacity;
    memcpy(buffer, pending->bytes, size_t(count));
    // The regions may overlap, so this must be memmove. The rest moves to the front and a later
    // call continues there.
    memmove(pending->bytes, pending->bytes + count, size_t(pending->length - count));
    pending->length -= count;
    return count;
}

// ------------------------------------------------------------------ transport "mbed"

int jx_proto_mbedmqtt_init(St_mqtt_params_t *params)
{
    if (!params) {
        JX_LOGE("mbed params is null");
        return -1;
    }
    // Held throughout, because other threads may be queueing or waking on the same TLS object. The
    // mutex is not recursive, so the TLS object is freed directly here; jx_proto_mbedmqtt_cleanup
    // would lock again and hang.
    std::lock_guard<std::mutex> locker(g_queueLock);
    jx_tls_free(&g_tls);
    g_queueHead = g_queueCount = 0;
    g_pending.length = 0;
    g_pingRequested = 0;
    g_closeRequested = 0;
    // From here on ping and disconnect act directly on this thread and turn into requests on
    // others. The whole connection must therefore run on the thread that called init.
    g_owner = pthread_self();
    g_hasOwner = true;
    if (jx_tls_init(&g_tls, kPersonalisation, true) != 0)
        return -1;
    JX_LOGI("  . Loading the CA root certificate ...");
    return 0;
}

int jx_proto_mbedmqtt_connect_service(St_mqtt_params_t *params, const char *host, int32_t port)
{
    if (!params || !host || !*host) {
        JX_LOGE("no broker host is set");
        jx_proto_mbedmqtt_cleanup();
        return -1;
    }
    const St_jx_settings_t settings = jx_settings_current();
    if (jx_tls_load(&g_tls, settings.caBundleFile, settings.clientCertFile, settings.clientKeyFile) != 0
        || jx_tls_connect(&g_tls, host, port) != 0) {
        jx_proto_mbedmqtt_cleanup();
        return -1;
    }
    // Used once TLS is up. Disconnect must come first, because cleanup frees the TLS object that
    // it works on.
    auto fail = [] {
        jx_proto_mbedmqtt_disconnect();
        jx_proto_mbedmqtt_cleanup();
        return -1;
    };
    JX_LOGI(" \n.....................mqtttenter.....................");
    mqtt_set_params(params->clientId, params->user, params->password);
    const int connected = mqtt_connect();
    JX_LOGI("mqtt_connect ret = [%d]", connected);
    if (connected != 1)
        return fail();
    JX_LOGI("\n....................mqtt_connect.....................");

    // The broker's answer decides: a refused login must not look connected.
    const int64_t start = nowMs();
    int32_t code = -1;
    for (;;) {
        const int taken = jx_mqtt_connack_take(&g_pending, &code);
        if (taken < 0)
            return fail();
        if (taken == 1)
            break;
        // Tested between reads that wait up to JX_MQTT_READ_WAIT_MS, so the loop can overrun the
        // limit by about one read.
        if (jx_task_stop_requested() || nowMs() - start >= JX_MQTT_CONNACK_LIMIT_MS) {
            JX_LOGE("no CONNACK from the broker within %d ms", int(JX_MQTT_CONNACK_LIMIT_MS));
            return fail();
        }
        // There is room for at least one byte here, since jx_mqtt_connack_take returns -1 for a
        // full buffer without a whole packet. A read that yields 0 bytes just goes round again to
        // the time check.
        const int32_t got = jx_tls_read(&g_tls, g_pending.bytes + g_pending.length,
                                        int32_t(sizeof g_pending.bytes) - g_pending.length, JX_MQTT_READ_WAIT_MS);
        if (got < 0) {
            JX_LOGE("the broker closed the connection before its CONNACK");
            return fail();
        }
        g_pending.length += got;
    }
    if (code != 0) {
        JX_LOGE("the broker refused the connection, CONNACK code %d", code);
        return fail();
    }
    static const int kReplyTypes[4] = {1006, 1008, 1010, 1012};
    for (const int type : kReplyTypes) {
        char topic[JX_MQTT_TOPIC_MAX + 1];
        snprintf(topic, sizeof topic, "edge2/down/%s/%d", params->clientId, type);
        // Success means that the packet was written; the broker's SUBACK is not awaited and comes
        // in later through recv.
        const int subscribed = mqtt_subscribe(topic, nullptr);
        JX_LOGI("mqtt_subscribe %d ret = [%d]", type, subscribed);
        if (subscribed != 1)
            return fail();
    }
    // Starts the keep-alive clock afresh, so that silence before this connection is not held
    // against it.
    jx_proto_mbedmqtt_set_last_data();
    jx_proto_mbedmqtt_reset_ping_count();
    return 0;
}

// A return of 1 means queued, not delivered: a failed write, init or cleanup can still discard the
// entry. A full queue refuses the new message and keeps the older ones.
int jx_proto_mbedmqtt_send(const char *topic, const uint8_t *payload, int32_t length)
{
    if (!topic || strlen(topic) > JX_MQTT_TOPIC_MAX || !payload || length <= 0 || length > JX_MQTT_QUEUED_PAYLOAD)
        return -1;
    {
        std::lock_guard<std::mutex> locker(g_queueLock);
        if (Mqtt_GetRunStatus() != JX_MQTT_CONNECTED || !g_tls.ready || g_queueCount == JX_MQTT_QUEUE)
            return -1;
        QueuedPublish &entry = g_queue[(g_queueHead + g_queueCount) % JX_MQTT_QUEUE];
        snprintf(entry.topic, sizeof entry.topic, "%s", topic);
        memcpy(entry.payload, payload, size_t(length));
        entry.length = length;
        ++g_queueCount;
        // Woken while the lock is held, so cleanup cannot free the TLS object in between. Calling
        // jx_proto_mbedmqtt_wake here would lock the same mutex twice.
        jx_tls_wake(&g_tls);
    }
    JX_LOGI("### MQTT : [%s] : line [%d] ", topic, __LINE__);
    return 1;
}

int jx_proto_mbedmqtt_recv(uint8_t *buffer, int32_t capacity)
{
    if (!buffer || capacity <= 0)
        return -1;
    // Pending bytes came off the connection first, so they must be handed out first or the packet
    // stream would be out of order.
    if (const int32_t count = jx_mqtt_pending_take(&g_pending, buffer, capacity))
        return count;
    return jx_tls_read(&g_tls, buffer, capacity, JX_MQTT_READ_WAIT_MS);
}

int jx_proto_mbedmqtt_flush()
{
    // A close takes precedence: neither a requested ping nor the queue is written after it. The
    // caller sees -1, as for a failed write, and has to do the disconnect and cleanup itself.
    if (g_closeRequested.exchange(0)) {
        JX_LOGI("##Mqtt DoMqttHandlerMsg disconnect : ");
        return -1;
    }
    if (g_pingRequested.exchange(0) && mqtt_ping() != 1)
        return -1;
    for (;;) {
        QueuedPublish entry;
        {
            std::lock_guard<std::mutex> locker(g_queueLock);
            if (g_queueCount == 0)
                return 0;
            // Copied out and removed under the lock, then written without it, so a slow TLS write
            // does not block senders. An entry whose write fails is already gone from the queue
            // and is not retried.
            entry = g_queue[g_queueHead];
            g_queueHead = (g_queueHead + 1) % JX_MQTT_QUEUE;
            --g_queueCount;
        }
        if (mqtt_publish_qos0(entry.topic, entry.payload, entry.length) != 1)
            return -1;
    }
}

int jx_proto_mbedmqtt_disconnect()
{
    if (!onOwnerThread()) {
        // The flag is set before the wake; the other way round, the owner could wake, find nothing
        // to do and start another full read wait.
        g_closeRequested = 1;
        jx_proto_mbedmqtt_wake();
        return 0;
    }
    jx_tls_disconnect(&g_tls);
    return 0;
}

int jx_proto_mbedmqtt_cleanup()
{
    // The lock keeps senders and wakers off the TLS object while it is freed. Messages still
    // queued are dropped.
    std::lock_guard<std::mutex> locker(g_queueLock);
    jx_tls_free(&g_tls);
    g_queueHead = g_queueCount = 0;
    g_pending.length = 0;
    // Makes the packet builders return -1 until mqtt_set_params installs a send function again.
    g_broker.send = nullptr;
    return 0;
}

void jx_proto_mbedmqtt_wake()
{
    std::lock_guard<std::mutex> locker(g_queueLock);
    jx_tls_wake(&g_tls);
}

// ------------------------------------------------------------------ keep-alive

namespace {

// Each call that finds the limit passed raises the ping count, so the count reflects checks made,
// not pings sent. Asking both is_timeout and is_dead after a long silence adds two.
int sinceLastData(int64_t limitMs)
{
    const int64_t now = nowMs();
    const int64_t last = g_lastDataMs.load();
    if (now - last < limitMs)
        return 0;
    ++g_pingCount;
    JX_LOGD("##Mqtt DoMqttHandlerMsg timeout : curTime [%llu] msgTime [%llu] dev [%llu]",
            static_cast<unsigned long long>(now), static_cast<unsigned long long>(last),
            static_cast<unsigned long long>(now - last));
    return 1;
}

int64_t keepAliveMs()
{
    // Falls back to the default while keepAlive is still 0, as it is before mqtt_set_params; a
    // limit of 0 would report a timeout at every check.
    return int64_t(g_broker.keepAlive ? int(g_broker.keepAlive) : int(JX_MQTT_KEEP_ALIVE_S)) * 1000;
}

} // namespace

int jx_proto_mbedmqtt_is_timeout()
{
    // Half the keep-alive, 10 * 1000 / 2 = 5000 ms, leaves time for a ping before the broker's own
    // keep-alive limit runs out.
    return sinceLastData(keepAliveMs() / 2);
}

int jx_proto_mbedmqtt_is_dead()
{
    return sinceLastData(keepAliveMs() * 2);
}

// On another thread 0 means that the request was noted, not that a ping went out; a later write
// failure shows up in the owner's flush.
int jx_proto_mbedmqtt_ping()
{
    if (!onOwnerThread()) {
        g_pingRequested = 1;
        jx_proto_mbedmqtt_wake();
        return 0;
    }
    return mqtt_ping() == 1 ? 0 : -1;
}

int32_t jx_proto_mbedmqtt_ping_count()
{
    return g_pingCount.load();
}

void jx_proto_mbedmqtt_reset_ping_count()
{
    g_pingCount = 0;
}

void jx_proto_mbedmqtt_set_last_data()
{
    g_lastDataMs = nowMs();
}

int64_t jx_proto_mbedmqtt_last_data()
{
    return g_lastDataMs.load();
}

void jx_proto_mbedmqtt_reset_last_data()
{
    g_lastDataMs = 0;
}

// ------------------------------------------------------------------ run status

int Mqtt_InitRunStatus()
{
    g_runStatus = JX_MQTT_IDLE;
    return 0;
}

void Mqtt_SetRunStatus(int32_t status)
{
    g_runStatus = status;
}

int32_t Mqtt_GetRunStatus()
{
    return g_runStatus.load();
}

void Mqtt_ClearRunStatus()
{
    g_runStatus = JX_MQTT_IDLE;
}
