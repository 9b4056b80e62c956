#pragma once
// The "private" and "cloudchip" services: the service's own 0x7E-framed protocol, logged in with
// the account (private) or through the receiver (cloud chip). Their state is laid over the
// context's service area.
//
// Frame: 0x7E, 0, type (16 bits), body length (16 bits), body; numbers low byte first.

#include "jx_service.h"
#include "jx_tcp.h"

#include <cstdint>

enum {
    JX_PRIVATE_HEADER = 6,
    JX_PRIVATE_FLAG = 0x7E,
    JX_PRIVATE_LOGIN = 1,
    JX_PRIVATE_GGA = 2,
    JX_PRIVATE_AUTH_REPLY = 102,
    JX_PRIVATE_REDIRECT = 104,
    JX_PRIVATE_AUTH_OK = 200,
    JX_PRIVATE_GREETING_MAX = 63, // a header and a body that starts with the salt
    JX_PRIVATE_SALT = 8,          // the salt bytes the login uses
    JX_PRIVATE_SALT_FIELD = 10,   // the greeting bytes kept from offset 6
    JX_PRIVATE_FRAME_BUFFER = 1024,
    JX_PRIVATE_GGA_MAX = JX_PRIVATE_FRAME_BUFFER - JX_PRIVATE_HEADER, // 1,018
    JX_PRIVATE_MOUNTPOINT_FIELD = 32,
    JX_PRIVATE_SIGNATURE = 48,
    JX_PRIVATE_DIGEST = 32,
    JX_REDIRECT_TEXT_MAX = 63,
    JX_REDIRECT_DEVICE_MAX = 127,
};

struct St_private_t
{
    St_config_t *config;
    int32_t socket; // -1 when none
    char *login;
    char *devid;
    char *pw;
    char *pn;
    char *efuseid;
    char *mountpoint;
    uint8_t salt[JX_PRIVATE_SALT_FIELD];
    uint8_t sign[JX_PRIVATE_SIGNATURE];
    uint8_t hmac[JX_PRIVATE_DIGEST];
    int32_t coordsys;
    int32_t period;
    int32_t hmacContentLength; // 0: digest not computed yet; 32: present
    int32_t authtype;
    int32_t blocktime;
    uint8_t loginKey[32];
    int64_t lastDataMs; // kit time of the last bytes read: silence is counted from here
    int32_t loggedIn;   // GGA frames go out only after an accepted login on this socket
};
static_assert(sizeof(St_private_t) <= JX_SERVICE_STATE_SIZE, "the private state fits the service area");

int jx_service_private_init(void *state, St_config_t *config);
int jx_service_private_connect_service(void *state, const char *address, int32_t port);
int jx_service_nrvicc_connect_service(void *state, const char *address, int32_t port);
int jx_service_private_send(void *state, const char *bytes, int32_t count);
int jx_service_private_recv(void *state, char *buffer, int32_t *length);
St_config_t *jx_service_private_get_config(void *state);
void *jx_service_private_get_base_proto(void *state);
int jx_service_private_disconnect(void *state);
int jx_service_private_cleanup(void *state);
int jx_service_private_net_fd(void *state);
int jx_service_private_mqtt_info(void *state, St_mqtt_info_t *info);
int jx_service_nrvcc_mqtt_info(void *state, St_mqtt_info_t *info);

// The login record (type 1) into buffer: its length, or -1 (mountpoint of 32 characters or more,
// digest not computable, buffer too small).
int32_t handleLoginBuffer(St_private_t *state, uint8_t *buffer, int32_t capacity);
// The login key of an account: SHA-256 of its login text. 0; -1.
int jx_private_login_key(const char *login, uint8_t key[32]);
// A frame header: 0 with type and body length; -1 when the flag is not 0x7E.
int jx_private_parse_header(const uint8_t header[JX_PRIVATE_HEADER], int32_t *type, int32_t *bodyLength);
// Decodes a redirect body of *length bytes in place into four length bytes (each counting its
// terminator) and five NUL-terminated texts (user, password, mountpoint, server, device id),
// descrambled with key. 1101 with *length grown by 4; -1 when a length is above 63 (127 for the
// device id), the lengths pass the body, or the decoded record (length + 5 bytes) would not fit
// capacity. The buffer is left untouched on -1.
int DecodeType104(const uint8_t key[32], char *buffer, int32_t *length, int32_t capacity);

// ------------------------------------------------------------------ readers of what the service sends
// Each takes its bytes from a source (the service's socket, or a scripted stream in tests).

// A greeting's header: 0 with its body length when the kit can take the greeting (flag 0x7E, a
// body that holds the whole salt, 63 bytes in all at most); -1 otherwise.
int jx_private_greeting_header(const uint8_t header[JX_PRIVATE_HEADER], int32_t *bodyLength);
// Reads the whole greeting, its header and then its body, each part within limitMs of silence,
// and takes the salt from its offset 6 (the body's first 10 bytes at most; the rest zero). 0; -1
// (logged) when it did not come whole or the kit cannot take it.
int jx_private_read_greeting(const St_jx_source_t *source, int32_t limitMs, uint8_t salt[JX_PRIVATE_SALT_FIELD]);
// Reads the authentication reply: 0 with its result code when a whole reply of type 102 with a
// 4-byte body came; -1 (logged) when it is missing or malformed.
int jx_private_read_auth_reply(const St_jx_source_t *source, int32_t limitMs, int32_t *code);

enum { JX_PRIVATE_STREAM_LOST = -2 };
// One turn of the stream after the login, into buffer (capacity in *length): 0 with the
// correction bytes in *length (0 when nothing came within the receive wait); 1101 with a redirect
// decoded into buffer; -1 for a redirect that does not fit the buffer (skipped); or
// JX_PRIVATE_STREAM_LOST when the link failed or ended, a frame lacks its flag, or the stream was
// silent for the limit. *remain: bytes of the current frame still to come, across calls.
int jx_private_stream_receive(St_private_t *service, const St_jx_source_t *source, int32_t *remain, char *buffer,
                              int32_t *length);
