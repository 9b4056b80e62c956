#pragma once
// MQTT 3.1.1 over TLS for the cloud-chip message channel: the packet builder, the packet reader,
// the TLS transport "mbed", the keep-alive helpers and the channel's run status. One channel per
// process, so every object here exists once.
//
// "MQTT_Thread" alone owns the TLS connection: it connects, reads, writes and closes it. Other
// threads hand it work: a PUBLISH goes into a send queue, a ping or a forced close is a request;
// each wakes the thread's read at once. So the GGA hook may still call jx_proto_mbedmqtt_ping and
// jx_proto_mbedmqtt_disconnect, but the thread keeps the channel alive itself on its read turns
// (about one a second), with or without GGA sentences.

#include "jx_mqtt.h"

#include <cstdint>

// ------------------------------------------------------------------ packet builder

// Writes a whole packet; returns the bytes it took.
typedef int32_t (*jx_mqtt_send_fn)(void *user, const uint8_t *bytes, int32_t length);

struct St_mqtt_broker_t
{
    jx_mqtt_send_fn send; // null until the parameters are set
    void *sendUser;
    char clientId[50];
    char user[1024];      // empty: not sent
    char password[1024];  // empty: not sent
    int32_t cleanSession;
    uint16_t packetId;
    uint16_t keepAlive;   // seconds
};

enum { JX_MQTT_KEEP_ALIVE_S = 10 };

// Fills the broker object (packet id 1, keep-alive 10, clean session) and makes the TLS connection
// its send function. Texts longer than their fields are cut.
void mqtt_set_params(const char *clientId, const char *user, const char *password);
// Replaces the send function (tests write packets into a buffer this way).
void mqtt_set_send(jx_mqtt_send_fn send, void *user);
const St_mqtt_broker_t *mqtt_broker();
// Each returns 1 when the whole packet was written, -1 otherwise (also without a send function).
int mqtt_connect();
int mqtt_ping();
int mqtt_publish_with_qos(const char *topic, const uint8_t *payload, int32_t length, int32_t retain, int32_t qos,
                          uint16_t *packetId);
int mqtt_publish_qos0(const char *topic, const uint8_t *payload, int32_t length);
int mqtt_subscribe(const char *topic, uint16_t *packetId);

// The remaining-length field: the bytes written into out (1 to 4), or -1 for a value above the
// MQTT limit.
int32_t jx_mqtt_encode_length(int32_t value, uint8_t out[4]);

// ------------------------------------------------------------------ packet reader

enum {
    JX_MQTT_CONNACK = 2,
    JX_MQTT_PUBLISH = 3,
    JX_MQTT_SUBACK = 9,
    JX_MQTT_PINGRESP = 13,
};

struct St_mqtt_packet_t
{
    int32_t type;          // the high four bits of the first byte
    int32_t flags;         // the low four bits
    int64_t size;          // the whole packet, once its length field is complete (else 0)
    const uint8_t *topic;  // PUBLISH
    int32_t topicLength;
    const uint8_t *payload; // PUBLISH: what follows the topic (and the packet id with QoS 1 or 2)
    int32_t payloadLength;
    int32_t returnCode;    // CONNACK
};

// The packet at the start of bytes: its size when complete, 0 while incomplete (size tells how
// long it will be once the length field is there), -1 when malformed.
int64_t jx_mqtt_packet_parse(const uint8_t *bytes, int32_t length, St_mqtt_packet_t *packet);

// What the broker sent while the kit waited for its CONNACK: the CONNACK and what came with it.
enum { JX_MQTT_PENDING = 2048 };
struct St_mqtt_pending_t
{
    uint8_t bytes[JX_MQTT_PENDING];
    int32_t length;
};
// After bytes were added to pending: 1 when a CONNACK was among the whole packets at its start
// (taken out with the packets before it; *code its return code), 0 when more bytes are needed,
// -1 when a packet is malformed or the first one cannot fit.
int jx_mqtt_connack_take(St_mqtt_pending_t *pending, int32_t *code);
// Hands on up to capacity bytes of what is pending: the count (0 when nothing is).
int32_t jx_mqtt_pending_take(St_mqtt_pending_t *pending, uint8_t *buffer, int32_t capacity);

// ------------------------------------------------------------------ transport "mbed"

enum {
    JX_MQTT_CONNACK_LIMIT_MS = 10000,
    JX_MQTT_READ_WAIT_MS = 1000,
    JX_MQTT_QUEUE = 4,
    JX_MQTT_QUEUED_PAYLOAD = 2048,
    JX_MQTT_TOPIC_MAX = 127,
};

int jx_proto_mbedmqtt_init(St_mqtt_params_t *params);
// TLS to the broker, CONNECT, CONNACK with code 0 within JX_MQTT_CONNACK_LIMIT_MS, and the four
// SUBSCRIBEs of the receiver's reply topics. 0; -1 (cleaned up).
int jx_proto_mbedmqtt_connect_service(St_mqtt_params_t *params, const char *host, int32_t port);
// Queues a PUBLISH (QoS 0, not retained) for the MQTT thread: 1 queued while connected, -1 not.
int jx_proto_mbedmqtt_send(const char *topic, const uint8_t *payload, int32_t length);
// On the MQTT thread: bytes read; 0 when about a second passed without any, or work was handed
// over; -1 when the connection is lost.
int jx_proto_mbedmqtt_recv(uint8_t *buffer, int32_t capacity);
// On the MQTT thread: writes what is queued, a requested ping, and carries out a requested close.
// 0; -1 when a write failed or a close was asked for.
int jx_proto_mbedmqtt_flush();
// Close-notify and socket closed (on the MQTT thread), or a close requested (from elsewhere). 0.
int jx_proto_mbedmqtt_disconnect();
int jx_proto_mbedmqtt_cleanup();
// Ends the MQTT thread's current read wait.
void jx_proto_mbedmqtt_wake();

// ------------------------------------------------------------------ keep-alive

// 1 when at least keep-alive x 500 ms (5 s) passed since the last data (the ping count goes up).
int jx_proto_mbedmqtt_is_timeout();
// 1 when at least keep-alive x 2,000 ms (20 s) passed since the last data (the ping count goes up).
int jx_proto_mbedmqtt_is_dead();
// A PINGREQ written (on the MQTT thread) or requested (from elsewhere): 0; -1.
int jx_proto_mbedmqtt_ping();
int32_t jx_proto_mbedmqtt_ping_count();
void jx_proto_mbedmqtt_reset_ping_count();
void jx_proto_mbedmqtt_set_last_data();
int64_t jx_proto_mbedmqtt_last_data(); // kit time in ms, 0: none since the last loss
void jx_proto_mbedmqtt_reset_last_data();

// ------------------------------------------------------------------ run status

enum { JX_MQTT_IDLE = 0, JX_MQTT_CONNECTING = 1, JX_MQTT_CONNECTED = 2, JX_MQTT_LOST = 3 };

int Mqtt_InitRunStatus();
void Mqtt_SetRunStatus(int32_t status);
int32_t Mqtt_GetRunStatus();
void Mqtt_ClearRunStatus();
