#pragma once
// The cloud-chip message channel: its credentials, the thread "MQTT_Thread" that keeps it up and
// reads it, the "~" frames in both directions (built, signed and verified by the receiver), and
// the firmware queries published on it. MQTT and TLS themselves are jx_mqtt_proto.h.
//
// "~" frame: 0x7E, version, type (16 bits), L = JSON length + 2 (16 bits), format word (16 bits),
// the JSON text, the signature length N and N signature bytes; numbers low byte first.

#include <cstdint>

// What the service's mqtt_info operation fills in.
struct St_mqtt_info_t
{
    char login[64];
    union {
        char passwordText[64];
        uint8_t digest[32]; // the receiver's digest over the configured challenge
    };
    int32_t passwordIsText; // 0: the password is derived from the digest
};

// What the MQTT thread writes before each connection.
struct St_mqtt_params_t
{
    char clientId[50];
    char user[1024];
    char password[1024];
};

struct St_mqtt_thread_param_t
{
    St_mqtt_info_t *info;
    St_mqtt_params_t params;
};

// One fw_url entry of an upgrade reply (408 bytes).
struct St_fw_url_t
{
    uint8_t reserved[68];
    int32_t protocol;
    int32_t fwFileSize;
    char fwFileMd5[64];
    char url[256];
    int64_t expiration;
};
static_assert(sizeof(St_fw_url_t) == 408, "an fw_url entry is 408 bytes");

enum { JX_FW_URL_ENTRIES = 3 };

// The decoded reply (1,328 bytes): what a query gets.
struct St_fw_reply_t
{
    int32_t code;
    char msg[64];
    char fwversion[32];
    int32_t count; // entries in "data.fw_url" (at most three are kept)
    St_fw_url_t urls[JX_FW_URL_ENTRIES];
};
static_assert(sizeof(St_fw_reply_t) == 1328, "a reply record is 1,328 bytes");

enum { JX_MQTT_JSON_MAX = 2048, JX_MQTT_SIGNATURE_MAX = 52 };

// One received "~" frame, decoded; passed to the cloud-reply registry under its reply type.
struct St_mqtt_message_t
{
    int32_t version;
    int32_t type;
    int32_t length;
    int32_t format;
    char json[JX_MQTT_JSON_MAX];
    St_fw_reply_t reply;
    int32_t signatureLength;
    uint8_t signature[JX_MQTT_SIGNATURE_MAX];
};
static_assert(sizeof(St_mqtt_message_t) == 3448, "a message record is 3,448 bytes");

// Input of the request builder.
struct St_mqtt_request_t
{
    uint8_t version; // 1
    uint16_t type;   // 1007, 1009
    uint16_t jsonLength;
    uint16_t format; // 1
    const char *json;
};

enum {
    JX_MQTT_FRAME_FLAG = 0x7E,
    JX_MQTT_REQUEST_SIGNATURE = 48,
    JX_MQTT_SIGNED_HEAD = 32,
    JX_MQTT_REQUEST_BUFFER = 1024,
    JX_MQTT_RECEIVE_BUFFER = 4096, // room for a whole reply packet (topic and "~" frame)
    JX_MQTT_READ = 2048,
    JX_MQTT_RETRY_PAUSE_MS = 3000,
    JX_MQTT_RECONNECT_PACE_MS = 1000,
};

// Body of "MQTT_Thread"; the argument is the St_mqtt_thread_param_t of the context.
void Jx_MqttThreadStart(void *argument);
// Stops the channel and "MQTT_Thread" (forgetting its handle).
void jx_mqtt_stop();

// The request frame with the receiver's signature into output (capacity in *outLength, the frame's
// length out): 0; -1 when it does not fit or the receiver gave no signature.
int createMqttRequest(const St_mqtt_request_t *request, uint8_t *output, int32_t *outLength);
// Publishes a request: 0 published, -1 not ("mqtt send error!"). The reply type is only logged.
int Jx_MqttMessageProcess(const uint8_t *request, int32_t length, const char *topic, int32_t replyType);
// Type 1007 (reply 1008) and 1009 (reply 1010) requests: 0 published; 3 missing text or holder, or
// the request not signed; -1 not published.
int GetFirmwareVersionInfo(const char *json, int32_t length, const char *topic, void *holder);
int GetFirmwareUpgradeInfo(const char *json, int32_t length, const char *topic, void *holder);

// A "~" frame of length bytes (a PUBLISH payload) into message, verified when it carries code 0,
// and handed to the cloud-reply registry: 0 dispatched, -1 dropped.
int decodeMqttMessage(const uint8_t *frame, int32_t length, St_mqtt_message_t *message);
// The reply JSON of message into reply: 1008 or 1010 decoded, 0 for other types, -1 for null.
int decodeJson2struct(const St_mqtt_message_t *message, St_fw_reply_t *reply);
// What DoMqttHandlerMsg does with bytes read from the broker, as a byte function: the PUBLISH
// packets among them are decoded. The bytes taken (a packet not complete yet stays).
int32_t jx_mqtt_handle_packets(const uint8_t *bytes, int32_t length, St_mqtt_message_t *message);

// The packets from the broker as "MQTT_Thread" reads them after the CONNACK: each read goes into
// the space after what is kept, whole PUBLISH packets are decoded (jx_mqtt_handle_packets), the
// start of one not yet complete is kept, and one too long for the buffer is dropped as it comes.
struct St_mqtt_stream_t
{
    uint8_t bytes[JX_MQTT_RECEIVE_BUFFER];
    int32_t fill;
    int64_t skip; // bytes still to drop of a packet too long for the buffer
};
void jx_mqtt_stream_start(St_mqtt_stream_t *stream);
// Where the next read goes; *room: how much it may take (at most JX_MQTT_READ bytes).
uint8_t *jx_mqtt_stream_space(St_mqtt_stream_t *stream, int32_t *room);
// Takes count bytes read into the space: 0; -1 when a malformed packet came.
int jx_mqtt_stream_added(St_mqtt_stream_t *stream, int32_t count, St_mqtt_message_t *message);
