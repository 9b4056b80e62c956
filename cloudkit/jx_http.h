#pragma once
// The general transports of the kit's registry: "http" (JSON POST and GET over plain TCP),
// "https" (the same over an "ssl" instance) and "ssl" (a TLS client connection). A handle is used
// by one thread at a time, from init to cleanup.

#include "jx_tcp.h"
#include "jx_transport.h"

#include <cstdint>

enum : uint32_t { JX_HANDLE_MARKER = 0xABCDEFFCu };

enum {
    JX_HTTP_PATH = 1024,
    JX_HTTP_HOST = 64,
    JX_HTTP_HEADER_BUFFER = 2048,
    JX_HTTP_POST_REPLY = 1024,
    JX_HTTP_GET_READ = 2047,
    JX_HTTPS_GET_READ = 2048,
    JX_HTTP_CHUNK = 10240,
    JX_HTTP_NEXT_READ_WAIT_MS = 1000,
    JX_HTTP_CONTENT_LENGTH_DIGITS = 9,
};

// Handle of "http" and "https".
struct St_http_handle_t
{
    uint32_t marker;
    int32_t socket;  // "http": -1 when none
    void *sub;       // "https": the "ssl" instance; the handle itself when there is none
    char path[JX_HTTP_PATH];
    char host[JX_HTTP_HOST];
};

struct St_tls_t;

// An "ssl" instance: marker and sub-transport at the front as in every handle (the instance points
// to itself), then the registry record and the TLS connection (on the heap: it is far larger
// than a pool block).
struct St_ssl_instance_t
{
    uint32_t marker;
    void *sub;
    const St_transport_t *record;
    St_tls_t *tls;
};

int jx_proto_http_init(void *handle);
int jx_proto_http_connect_service(void *handle, const char *uri, int32_t timeout);
int jx_proto_http_send(void *handle, const char *body, int32_t length);
int jx_proto_http_recv(void *handle, char *buffer, int32_t *length);
int jx_proto_http_disconnect(void *handle);
int jx_proto_http_cleanup(void *handle);

int jx_proto_https_init(void *handle);
int jx_proto_https_connect_service(void *handle, const char *uri, int32_t timeout);
int jx_proto_https_send(void *handle, const char *body, int32_t length);
int jx_proto_https_recv(void *handle, char *buffer, int32_t *length);
int jx_proto_https_disconnect(void *handle);
int jx_proto_https_cleanup(void *handle);

int jx_mbedtls_init(void *instance);
int jx_mbedtls_connect_service(void *instance, const char *uri, int32_t timeout);
int jx_mbedtls_send(void *instance, const char *bytes, int32_t length);
int jx_mbedtls_recv(void *instance, char *buffer, int32_t *length);
int jx_mbedtls_disconnect(void *instance);
int jx_mbedtls_cleanup(void *instance);

// URI: scheme "://" authority path. 0; -1 (logged).
int jx_getURIHostName(const char *uri, char *host, int32_t capacity);
int jx_getURIPath(const char *uri, char *path, int32_t capacity);
// The authority's port, else 443 for "https" and 80 for "http" (either case); another scheme
// without a port leaves *port as it was. 0; -1.
int jx_getURIPort(const char *uri, int32_t *port);

// The status of a reply's first line: the digits after the first space (0 when none); -1 for null.
int jx_http_status_code(const char *text, int32_t length);
// 0 chunked, the Content-Length value (at most 9 digits), or -1.
int64_t jx_http_body_length(const char *header);

// ------------------------------------------------------------------ readers of what the server sends
// Each takes its bytes from a source (the socket or the TLS connection, or a scripted stream in
// tests); a receive that brings nothing ends the reply. What each makes of the bytes does not
// depend on how they are cut into reads.

// Reads into reply until needle has come or reply is full: the bytes read, -1 when the first read
// brought nothing. *found: the offset after the needle, or -1.
int32_t jx_http_gather(const St_jx_source_t *source, char *reply, int32_t capacity, const char *needle,
                       int32_t *found);

enum {
    JX_HTTP_REPLY_OK = 0,
    JX_HTTP_REPLY_NONE = -1,           // no reply, or the body broke off
    JX_HTTP_REPLY_NOT_200 = -2,        // *status tells the status
    JX_HTTP_REPLY_NO_HEADER_END = -3,  // no blank line within the first read's size
    JX_HTTP_REPLY_NO_BODY_LENGTH = -4, // neither Content-Length nor chunked
    JX_HTTP_REPLY_BAD_CHUNK = -5,      // a chunk size line of more than 8 digits
};
// The reply to a POST: the status of its first line, or JX_HTTP_REPLY_NONE.
int jx_http_read_post_reply(const St_jx_source_t *source, int *status);
// The reply to a GET: its header within readSize bytes, then its body (Content-Length bytes, or
// the chunks up to the last one) into buffer, at most *length bytes (the bytes delivered on
// return). Each read takes at most readSize bytes. One of the JX_HTTP_REPLY_ values; *status: the
// reply's status.
int jx_http_read_get_reply(const St_jx_source_t *source, int32_t readSize, char *buffer, int32_t *length,
                           int *status);
