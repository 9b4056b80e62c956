#pragma once
// The general transports of the kit's registry: "http" (JSON POST and GET over plain TCP),
// "https" (the same over an "ssl" instance) and "ssl" (a TLS client connection). A handle is used
// by one thread at a time, from init to cleanup.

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
