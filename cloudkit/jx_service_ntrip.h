#pragma once
// The "ntrip" service: an NTRIP caster reached over plain TCP. Its state is laid over the
// context's service area.

#include "jx_service.h"
#include "jx_tcp.h"

#include <cstdint>

// Decoder of an HTTP chunked stream, one byte function so it can be driven without a socket.
// The CR LF that ends a chunk's data reads as an empty size line, and a chunk of size 0 does not
// end the stream: decoding goes on with the next size line.
struct St_chunk_decoder_t
{
    int64_t remaining; // bytes still due in the current chunk
    int32_t state;     // 1 before a size line, 2 size digits, 3 after CR, 4 chunk data, 5 extension
    int16_t digits;    // digits of the current size line
    int16_t lastChunk; // a size line of value 0 (not the empty line after chunk data) was read
};
enum { JX_CHUNK_SIZE_DIGITS = 8 };
void jx_chunk_decoder_start(St_chunk_decoder_t *decoder);
// Decodes from input until data was delivered, a byte was skipped, a size line of 0 was read
// (lastChunk), or the input is used up.
// Returns the bytes delivered to output (at most outputCapacity), 0 when none, -1 for a size line
// of more than 8 digits. *consumed: the input bytes used.
int32_t jx_chunk_decode(St_chunk_decoder_t *decoder, const char *input, int32_t length, int32_t *consumed,
                        char *output, int32_t outputCapacity);

enum { JX_NTRIP_BUFFER = 992, JX_NTRIP_CHUNK_READ = 128 };

struct St_ntrip_t
{
    St_config_t *config;
    void *baseTransport; // never set
    int64_t lastDataMs;  // kit time of the last bytes read: silence is counted from here
    St_chunk_decoder_t chunk;
    int32_t socket;      // -1 when none
    int32_t state;       // 0 idle, 3 connected
    int32_t chunked;     // set by a connect that found a chunked reply
    int32_t blankLine;   // after an ICY line: 1 a blank line may still follow, 0 the stream has begun
    int32_t buffered;    // bytes held in the buffer (the rest of the reply's first read, or a chunked read)
    int32_t consumed;    // bytes of the buffer already handed on or decoded
    char buffer[JX_NTRIP_BUFFER]; // the request while connecting, later reads not yet handed on
};
static_assert(sizeof(St_ntrip_t) <= JX_SERVICE_STATE_SIZE, "the NTRIP state fits the service area");

enum {
    JX_NTRIP_REQUEST_TOO_LONG = -4,
    JX_NTRIP_CREDENTIALS_TOO_LONG = -5,
    JX_NTRIP_OPEN_FAILED = -13,
    JX_NTRIP_WRITE_SHORT = -14,
};

int jx_service_ntrip_init(void *state, St_config_t *config);
int jx_service_ntrip_connect_service(void *state, const char *address, int32_t port);
int jx_service_ntrip_send(void *state, const char *bytes, int32_t length);
int jx_service_ntrip_recv(void *state, char *buffer, int32_t *length);
St_config_t *jx_service_ntrip_get_config(void *state);
void *jx_service_ntrip_get_base_proto(void *state);
int jx_service_ntrip_disconnect(void *state);
int jx_service_ntrip_cleanup(void *state);
int jx_service_ntrip_net_fd(void *state);
int jx_service_ntrip_mqtt_info(void *state, St_mqtt_info_t *info);

// Base64 (RFC 4648 alphabet, "=" padding) of length bytes into output, NUL-terminated: the
// encoded length, or -1 when output cannot hold it with its NUL.
int32_t jx_base64_encode(const uint8_t *bytes, int32_t length, char *output, int32_t capacity);
// Where the header of a caster's reply ends in the first length bytes: after the blank line of an
// HTTP answer of 200, after the status line of any other reply; 0 while that has not come.
int32_t jx_ntrip_reply_header_end(const char *reply, int32_t length);

// ------------------------------------------------------------------ readers of what the caster sends
// Each takes its bytes from a source (the caster's socket, or a scripted stream in tests), and what
// each makes of the bytes does not depend on how they are cut into reads.

enum {
    JX_NTRIP_REPLY_CONNECTED = 0,
    JX_NTRIP_REPLY_NONE = 1,          // nothing came
    JX_NTRIP_REPLY_NOT_GNSS_DATA = 2, // HTTP 200 without "Content-Type: gnss/data"
    JX_NTRIP_REPLY_REFUSED = 3,       // anything else
};
// Reads the reply to the request until its header is complete, the reply buffer is full, or
// nothing more came within budgetMs; judges it on its header; when connected, what came after the
// header waits in the service's buffer as the start of the stream. The verdict; *have and
// *headerLength: the bytes read and the bytes judged.
int jx_ntrip_read_reply(St_ntrip_t *ntrip, const St_jx_source_t *source, int32_t budgetMs, char *reply,
                        int32_t capacity, int32_t *have, int32_t *headerLength);
// One read of the corrections after the connect: the bytes delivered into buffer (at most
// capacity; 0 when none came within the receive wait, or only framing), or -1 when the link failed
// or ended, a chunk size line is too long, or the stream has been silent for the limit.
int32_t jx_ntrip_stream_receive(St_ntrip_t *ntrip, const St_jx_source_t *source, char *buffer, int32_t capacity);
