#pragma once
// The cloud-chip message channel as the kit core uses it: the channel's credentials, the thread
// "MQTT_Thread" and publishing a request. The channel itself (MQTT over TLS) joins later; until
// then the thread only waits for its stop and publishing fails.

#include <cstdint>

// What the service's mqtt_info operation fills in.
struct St_mqtt_info_t
{
    char login[64];
    union {
        char passwordText[64];
        uint8_t digest[32]; // the receiver's digest over a fixed challenge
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

// One received "~" frame, decoded; passed to the cloud-reply registry under its reply type.
struct St_mqtt_message_t
{
    int32_t version;
    int32_t type;
    int32_t length;
    int32_t format;
    char json[2048];
    uint8_t reply[1328]; // the decoded reply record
    int32_t signatureLength;
    uint8_t signature[52];
};
static_assert(sizeof(St_mqtt_message_t) == 3448, "a message record is 3,448 bytes");

// Body of "MQTT_Thread"; the argument is the St_mqtt_thread_param_t of the context.
void Jx_MqttThreadStart(void *argument);
// Stops the channel and "MQTT_Thread" (forgetting its handle).
void jx_mqtt_stop();
// Publishes a signed request of the given type (1007, 1009) on the topic: 0 published; 3 not
// signed or missing arguments; -1 not published.
int jx_mqtt_publish_request(int32_t type, const char *json, int32_t length, const char *topic);
