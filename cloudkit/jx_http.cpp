// The registry's transports: JSON POST and GET over plain TCP ("http") or TLS ("https" on an "ssl"
// instance). Replies are read within bounded waits; a header is gathered until its blank line.

#include "jx_http.h"

#include "jx_log.h"
#include "jx_service_ntrip.h"
#include "jx_settings.h"
#include "jx_tcp.h"
#include "jx_tls.h"
#include "jx_util.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

const char kContentType[] = "application/json;charset=UTF-8";
const char kKeepAlive[] = "keep-alive";

// Turns the registry's untyped handle back into its type. The marker is written by the init
// functions, so a handle that never went through one is refused. The caller's name is passed in
// for the log.
St_http_handle_t *httpHandle(void *handle, const char *function)
{
    auto *http = static_cast<St_http_handle_t *>(handle);
    if (!http) {
        jx_log_print("SDK", "JXSDK", JX_LOG_ERROR, "%s:%d %s has wrong parameters\n", function, __LINE__, function);
        return nullptr;
    }
    if (http->marker != JX_HANDLE_MARKER) {
        jx_log_print("SDK", "JXSDK", JX_LOG_ERROR, "%s:%d %s extra buffer mashed\n", function, __LINE__, function);
        return nullptr;
    }
    return http;
}

// An http->sub that points at the handle itself means "no ssl instance": init starts that way and
// releaseSub returns to it. After a failed connect the later calls therefore end here with -1. A
// null http is accepted, so callers can pass on the result of httpHandle unchecked.
St_ssl_instance_t *subOf(St_http_handle_t *http, const char *function)
{
    if (!http || !http->sub || http->sub == http) {
        jx_log_print("SDK", "JXSDK", JX_LOG_ERROR, "%s:%d %s extra buffer mashed\n", function, __LINE__, function);
        return nullptr;
    }
    return static_cast<St_ssl_instance_t *>(http->sub);
}

// The TLS connection of a marked "ssl" instance, or null (logged).
St_tls_t *jx_mbedtls_get_handle(void *instance, const char *function)
{
    // The connection is null again after jx_mbedtls_cleanup, so calls on a cleaned-up instance are
    // refused here.
    auto *ssl = static_cast<St_ssl_instance_t *>(instance);
    if (!ssl) {
        jx_log_print("SDK", "JXSDK", JX_LOG_ERROR, "%s:%d %s has wrong parameters\n", function, __LINE__, function);
        return nullptr;
    }
    if (ssl->marker != JX_HANDLE_MARKER) {
        jx_log_print("SDK", "JXSDK", JX_LOG_ERROR, "%s:%d %s extra buffer mashed\n", function, __LINE__, function);
        return nullptr;
    }
    if (!ssl->tls) {
        jx_log_print("SDK", "JXSDK", JX_LOG_ERROR, "%s:%d %s didn't get mbedtls handle\n", function, __LINE__,
                     function);
        return nullptr;
    }
    return ssl->tls;
}

// What a request writes and reads through: the plain socket or the "ssl" instance.
struct Link
{
    St_http_handle_t *http;
    St_ssl_instance_t *ssl; // null for "http"

    bool write(const char *bytes, int32_t length) const
    {
        // Nothing to write counts as written, which lets a POST without a body pass. Otherwise all
        // bytes must go out: a partial write is a failure.
        if (length <= 0)
            return true;
        if (ssl)
            return ssl->record->send(ssl, bytes, length) == length;
        return jx_WriteTCPRetry(http->socket, bytes, length) == length;
    }
    // A receive that waits at most waitMs for the server (the TLS connection waits for its own
    // limit): the count, or -1.
    static int receive(void *user, char *buffer, int32_t size, int32_t waitMs)
    {
        const Link *link = static_cast<const Link *>(user);
        if (size <= 0)
            return -1;
        if (link->ssl) {
            // The "ssl" recv takes the capacity in length and replaces it with the count, so the
            // count is read from there.
            int32_t length = size;
            const int result = link->ssl->record->recv(link->ssl, buffer, &length);
            return result > 0 ? length : -1;
        }
        return jx_ReadTCPTimeout(link->http->socket, buffer, size, waitMs);
    }
    // The source keeps a pointer to this Link, so it must not be used after the Link is gone. post
    // and get use it only within their own call.
    St_jx_source_t source() const { return St_jx_source_t{receive, const_cast<Link *>(this)}; }
};

// One read of a reply: the first may wait for the server's answer, later ones only for its rest.
int32_t readPart(const St_jx_source_t *source, char *buffer, int32_t size, bool first)
{
    if (size <= 0)
        return -1;
    const int32_t waitMs = first ? int32_t(JX_TCP_SILENCE_LIMIT_MS) : int32_t(JX_HTTP_NEXT_READ_WAIT_MS);
    const int got = source->receive(source->user, buffer, size, waitMs);
    // A closed connection (0) and an error both become -1, so the readers above need a single
    // test.
    return got > 0 ? got : -1;
}

// Writes one POST and judges the reply by its status line alone; a status other than 200 is a
// failure. "https" sends the body chunked, "http" sends it with its length. A null body is
// accepted only with length 0.
int post(const Link &link, const char *function, const char *body, int32_t length, bool chunked)
{
    if ((!body && length > 0) || length < 0)
        return -1;
    char header[JX_HTTP_HEADER_BUFFER];
    int written = 0;
    if (chunked)
        written = snprintf(header, sizeof header,
                           "POST %s HTTP/1.1\r\nHost: %s\r\nConnection: %s\r\nContent-Type: %s\r\nTransfer-Encoding: "
                           "%s\r\n\r\n",
                           link.http->path, link.http->host, kKeepAlive, kContentType, "chunked");
    else
        written = snprintf(header, sizeof header,
                           "POST %s HTTP/1.1\r\nHost: %s\r\nConnection: %s\r\nContent-Type: %s\r\nContent-Length: "
                           "%d\r\n\r\n",
                           link.http->path, link.http->host, kKeepAlive, kContentType, length);
    // snprintf reports the full length even when it cut the text, so a path or host too long for
    // the buffer is refused instead of sent as a broken header.
    if (written < 0 || written >= int(sizeof header) || !link.write(header, written))
        return -1;
    if (chunked) {
        // Each piece goes out as its size in hex, CR LF, the bytes and CR LF: a piece of 26 bytes
        // starts with "1a". An empty body skips the loop, and the zero-size chunk after it still
        // ends the request.
        for (int32_t sent = 0; sent < length;) {
            const int32_t piece = length - sent < JX_HTTP_CHUNK ? length - sent : JX_HTTP_CHUNK;
            char sizeLine[16];
            const int sizeLength = snprintf(sizeLine, sizeof sizeLine, "%x\r\n", unsigned(piece));
            if (!link.write(sizeLine, sizeLength) || !link.write(body + sent, piece) || !link.write("\r\n", 2))
                return -1;
            sent += piece;
        }
        char last[16];
        const int lastLength = snprintf(last, sizeof last, "%x\r\n\r\n", 0u);
        if (!link.write(last, lastLength))
            return -1;
    } else if (!link.write(body, length) || !link.write("\r\n", 2)) {
        return -1;
    }
    const St_jx_source_t source = link.source();
    int status = 0;
    if (jx_http_read_post_reply(&source, &status) != JX_HTTP_REPLY_OK)
        return -1;
    if (status != 200) {
        jx_console("%s Post failed, Response code: %d", function, status);
        return -1;
    }
    if (chunked) {
        char time[64];
        jx_log_time_text(time);
        jx_console("[%s] reponse code: HTTP/1.1 %d OK", time, status);
    } else {
        jx_console("reponse code: HTTP/1.1 %d OK", status);
    }
    return 0;
}

// Requests the path stored by the connect. On entry length is the capacity of buffer, on success
// the bytes delivered. Once the reply reader has started, a failure leaves it at 0.
int get(const Link &link, const char *function, char *buffer, int32_t *length)
{
    if (!buffer || !length || *length <= 0)
        return -1;
    char request[JX_HTTP_HEADER_BUFFER];
    const int written = snprintf(request, sizeof request, "GET %s HTTP/1.1\r\nHost: %s\r\nConnection: %s\r\n\r\n",
                                 link.http->path, link.http->host, kKeepAlive);
    if (written < 0 || written >= int(sizeof request) || !link.write(request, written))
        return -1;
    const St_jx_source_t source = link.source();
    int status = 0;
    const int result =
        jx_http_read_get_reply(&source, link.ssl ? JX_HTTPS_GET_READ : JX_HTTP_GET_READ, buffer, length, &status);
    switch (result) {
    case JX_HTTP_REPLY_OK:
        return 0;
    case JX_HTTP_REPLY_NOT_200:
        jx_console("%s Post failed, Response code: %d", function, status);
        break;
    case JX_HTTP_REPLY_NO_HEADER_END:
        jx_console("cant't get end flag from response");
        break;
    case JX_HTTP_REPLY_NO_BODY_LENGTH:
        jx_console("didn't get data length from response");
        break;
    case JX_HTTP_REPLY_NONE:
        jx_console("xxxx %s jx_proto_recv fail: %d ", function, -1);
        break;
    default:
        break;
    }
    return -1;
}

} // namespace

// ------------------------------------------------------------------ URI and reply helpers

namespace {

// The authority of the URI: its start and length. 0; -1 (logged).
int authorityOf(const char *uri, const char **start, int32_t *length, const char **scheme, int32_t *schemeLength)
{
    if (!uri) {
        JX_LOGE("wrong parameters");
        return -1;
    }
    // For "http", "://" and "h:81/p" the scheme is the 4 characters before the first colon and the
    // authority is "h:81", 4 long. Both results point into the URI and are not terminated.
    const char *colon = strchr(uri, ':');
    if (!colon) {
        JX_LOGE("Didn't find protocol in URI");
        return -1;
    }
    *scheme = uri;
    *schemeLength = int32_t(colon - uri);
    // Three characters from the colon on are skipped without a look at them. With fewer left, the
    // authority is empty at the URI's end, so the pointer never passes the NUL.
    const size_t rest = strlen(colon);
    const char *from = rest >= 3 ? colon + 3 : colon + rest;
    const char *slash = strchr(from, '/');
    *start = from;
    *length = int32_t(slash ? slash - from : int32_t(strlen(from)));
    return 0;
}

} // namespace

int jx_getURIHostName(const char *uri, char *host, int32_t capacity)
{
    const char *authority = nullptr;
    const char *scheme = nullptr;
    int32_t length = 0;
    int32_t schemeLength = 0;
    if (!host || capacity <= 0) {
        JX_LOGE("wrong parameters");
        return -1;
    }
    if (authorityOf(uri, &authority, &length, &scheme, &schemeLength) != 0)
        return -1;
    // The whole authority has to fit, its port included, although only the host is copied. As the
    // host is no longer than that, its NUL fits too.
    if (length >= JX_HTTP_HOST || length >= capacity) {
        JX_LOGE("store hostname buflen less than the size in URI");
        return -1;
    }
    const char *portColon = static_cast<const char *>(memchr(authority, ':', size_t(length)));
    const int32_t hostLength = portColon ? int32_t(portColon - authority) : length;
    memcpy(host, authority, size_t(hostLength));
    host[hostLength] = '\0';
    return 0;
}

int jx_getURIPath(const char *uri, char *path, int32_t capacity)
{
    const char *authority = nullptr;
    const char *scheme = nullptr;
    int32_t length = 0;
    int32_t schemeLength = 0;
    if (!path || capacity <= 0) {
        JX_LOGE("wrong parameters");
        return -1;
    }
    if (authorityOf(uri, &authority, &length, &scheme, &schemeLength) != 0)
        return -1;
    // The authority ends at the first slash or at the URI's NUL, so this character can always be
    // read. A URI without a slash is refused; no "/" is assumed for it.
    const char *slash = authority + length;
    if (*slash != '/') {
        JX_LOGE("Didn't find path in URI");
        return -1;
    }
    const size_t pathLength = strlen(slash);
    if (pathLength >= size_t(capacity)) {
        JX_LOGE("store URI path bufLen is less than the size in URI");
        return -1;
    }
    memcpy(path, slash, pathLength + 1);
    return 0;
}

// An explicit port wins over the scheme's default. For an unknown scheme without a port the result
// is 0 but *port is left as it was, so callers set it to 0 first and test it afterwards.
int jx_getURIPort(const char *uri, int32_t *port)
{
    const char *authority = nullptr;
    const char *scheme = nullptr;
    int32_t length = 0;
    int32_t schemeLength = 0;
    if (!port) {
        JX_LOGE("wrong parameters");
        return -1;
    }
    if (authorityOf(uri, &authority, &length, &scheme, &schemeLength) != 0)
        return -1;
    // Keeps the scheme within the 8-byte name below with its NUL. It applies even when the port is
    // given.
    if (schemeLength > 7) {
        JX_LOGE("a scheme of %d characters", schemeLength);
        return -1;
    }
    const char *portColon = static_cast<const char *>(memchr(authority, ':', size_t(length)));
    if (portColon) {
        // For "h:81" this is 4 - 1 - 1 = 2 digits. At most five are accepted, so the value cannot
        // exceed 99,999 before the range check and does not overflow.
        const int32_t digits = int32_t(authority + length - portColon - 1);
        int32_t value = 0;
        if (digits < 1 || digits > 5)
            return -1;
        for (int32_t i = 1; i <= digits; ++i) {
            const char c = portColon[i];
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535)
            return -1;
        *port = value;
        return 0;
    }
    char name[8] = {};
    memcpy(name, scheme, size_t(schemeLength));
    if (strcasecmp(name, "https") == 0)
        *port = 443;
    else if (strcasecmp(name, "http") == 0)
        *port = 80;
    return 0;
}

// Skips to the first space so the digits of the version are not taken for the code: "HTTP/1.1 200
// OK" gives 200. At most nine digits are read, which an int holds. Text without such a number
// gives 0, null gives -1.
int jx_http_status_code(const char *text, int32_t length)
{
    if (!text)
        return -1;
    int32_t at = 0;
    while (at < length && text[at] && text[at] != ' ')
        ++at;
    while (at < length && text[at] && (text[at] < '0' || text[at] > '9'))
        ++at;
    int status = 0;
    for (int32_t digits = 0; at < length && text[at] >= '0' && text[at] <= '9' && digits < 9; ++at, ++digits)
        status = status * 10 + (text[at] - '0');
    return status;
}

// The header must be terminated and hold no body bytes, as strstr searches all of it.
// Transfer-Encoding is looked at first and wins over Content-Length; "chunked" counts only on that
// same line. 0 sends the reader to the chunk decoder, -1 means no usable length.
int64_t jx_http_body_length(const char *header)
{
    if (!header)
        return -1;
    if (const char *encoding = strstr(header, "Transfer-Encoding")) {
        const char *lineEnd = strstr(encoding, "\r\n");
        const char *chunked = strstr(encoding, "chunked");
        return chunked && (!lineEnd || chunked < lineEnd) ? 0 : -1;
    }
    const char *field = strstr(header, "Content-Length");
    if (!field)
        return -1;
    int64_t value = 0;
    int32_t digits = 0;
    // 14 is the length of "Content-Length". Up to 16 characters are examined and those that are no
    // digits are skipped, so ": 512" gives 512. The digit limit refuses a longer number instead of
    // cutting it.
    const char *at = field + 14;
    for (int32_t i = 0; i < 16 && at[i] && at[i] != '\r'; ++i) {
        if (at[i] < '0' || at[i] > '9')
            continue;
        if (++digits > JX_HTTP_CONTENT_LENGTH_DIGITS)
            return -1;
        value = value * 10 + (at[i] - '0');
    }
    return digits > 0 ? value : -1;
}

// ------------------------------------------------------------------ reply readers

int32_t jx_http_gather(const St_jx_source_t *source, char *reply, int32_t capacity, const char *needle,
                       int32_t *found)
{
    // Collects reads until the needle has arrived, the buffer is full or the source gives no more.
    // found is the offset just past the needle: a blank line found at 120 gives 124. It stays -1
    // when the needle did not come, even though bytes are returned. -1 as the result means no
    // bytes at all.
    if (!found)
        return -1;
    *found = -1;
    if (!source || !reply || !needle || capacity <= 0)
        return -1;
    int32_t have = 0;
    while (have < capacity) {
        const int32_t got = readPart(source, reply + have, capacity - have, have == 0);
        if (got <= 0)
            return have > 0 ? have : -1;
        have += got;
        // The search covers everything gathered so far, because the needle may be split between
        // two reads. The last read may also bring bytes beyond it, which count in the result.
        if (const char *at = jx_find_text(reply, have, needle)) {
            *found = int32_t(at - reply) + int32_t(strlen(needle));
            break;
        }
    }
    return have;
}

int jx_http_read_post_reply(const St_jx_source_t *source, int *status)
{
    if (!status)
        return JX_HTTP_REPLY_NONE;
    // One zeroed byte more than jx_http_gather may fill, so the text is always terminated.
    char reply[JX_HTTP_POST_REPLY + 1] = {};
    int32_t lineEnd = -1;
    const int32_t have = jx_http_gather(source, reply, JX_HTTP_POST_REPLY, "\r\n", &lineEnd);
    if (have <= 0)
        return JX_HTTP_REPLY_NONE;
    // The status line alone: how much of the rest came with it depends on how the reply was read.
    *status = jx_http_status_code(reply, lineEnd > 0 ? lineEnd : have);
    return JX_HTTP_REPLY_OK;
}

// Works in three steps: gather the header, decide from it how the body is delimited, then copy the
// body, beginning with the part that came along with the header. length is cleared at the start
// and set only at the end, so a reply that breaks off reports no bytes even if buffer was partly
// written. readSize is limited because the local buffers have that size.
int jx_http_read_get_reply(const St_jx_source_t *source, int32_t readSize, char *buffer, int32_t *length,
                           int *status)
{
    if (!source || !buffer || !length || *length <= 0 || !status || readSize <= 0 || readSize > JX_HTTPS_GET_READ)
        return JX_HTTP_REPLY_NONE;
    const int32_t capacity = *length;
    *length = 0;
    char reply[JX_HTTPS_GET_READ + 1] = {};
    int32_t headerEnd = -1;
    const int32_t have = jx_http_gather(source, reply, readSize, "\r\n\r\n", &headerEnd);
    if (have <= 0)
        return JX_HTTP_REPLY_NONE;
    // The header alone: how much of the body came with it depends on how the reply was read.
    *status = jx_http_status_code(reply, headerEnd > 0 ? headerEnd : have);
    if (*status != 200)
        return JX_HTTP_REPLY_NOT_200;
    if (headerEnd < 0)
        return JX_HTTP_REPLY_NO_HEADER_END;
    // The copy ends at the blank line, so a field name that happens to appear in the body cannot
    // be taken for a header field.
    char header[JX_HTTPS_GET_READ + 1];
    memcpy(header, reply, size_t(headerEnd));
    header[headerEnd] = '\0';
    const int64_t bodyLength = jx_http_body_length(header);
    if (bodyLength < 0)
        return JX_HTTP_REPLY_NO_BODY_LENGTH;

    int32_t delivered = 0;
    char piece[JX_HTTPS_GET_READ];
    const char *input = reply + headerEnd;
    int32_t inputLength = have - headerEnd;
    if (bodyLength > 0) {
        // A body larger than the buffer is cut and still reported as success. With a length of
        // 5,000, room for 4,096 and 300 bytes already here, the first round takes 300 and later
        // ones up to 3,796. Bytes beyond the wanted count are ignored.
        const int64_t wanted = bodyLength < capacity ? bodyLength : capacity;
        for (;;) {
            const int32_t take = int32_t(inputLength < wanted - delivered ? inputLength : wanted - delivered);
            memcpy(buffer + delivered, input, size_t(take));
            delivered += take;
            if (delivered >= wanted)
                break;
            // The previous input is used up at this point, since take was less than what was still
            // wanted. A timeout or a closed connection before the full length fails the whole
            // reply.
            inputLength = readPart(source, piece, readSize, false);
            if (inputLength <= 0)
                return JX_HTTP_REPLY_NONE;
            input = piece;
        }
    } else {
        // The decoder keeps its state between calls, so a size line or a chunk may be split over
        // several reads. The loop ends with the last chunk or a full buffer. used and got differ,
        // because the size lines consume input without giving output.
        St_chunk_decoder_t decoder;
        jx_chunk_decoder_start(&decoder);
        while (!decoder.lastChunk && delivered < capacity) {
            if (inputLength == 0) {
                inputLength = readPart(source, piece, readSize, false);
                if (inputLength <= 0)
                    return JX_HTTP_REPLY_NONE;
                input = piece;
            }
            int32_t used = 0;
            const int32_t got =
                jx_chunk_decode(&decoder, input, inputLength, &used, buffer + delivered, capacity - delivered);
            if (got < 0)
                return JX_HTTP_REPLY_BAD_CHUNK;
            delivered += got;
            input += used;
            inputLength -= used;
        }
    }
    *length = delivered;
    return JX_HTTP_REPLY_OK;
}

// ------------------------------------------------------------------ "http"

int jx_proto_http_init(void *handle)
{
    auto *http = static_cast<St_http_handle_t *>(handle);
    if (!http) {
        JX_LOGE("%s has wrong parameters", __func__);
        return -1;
    }
    // Clears the handle without closing or freeing what it held, so it must not run on a connected
    // one. The socket becomes -1 because send and recv take a value of 0 or more as open.
    memset(http, 0, sizeof *http);
    http->marker = JX_HANDLE_MARKER;
    http->socket = -1;
    http->sub = http;
    return 0;
}

// The URI is taken apart completely before the old socket is closed, so a URI that cannot be used
// does not end an existing connection. The timeout argument is not used here.
int jx_proto_http_connect_service(void *handle, const char *uri, int32_t)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    if (!http)
        return -1;
    int32_t port = 0;
    if (jx_getURIHostName(uri, http->host, sizeof http->host) != 0) {
        JX_LOGE("%s get hostname from URI failed", __func__);
        return -1;
    }
    if (jx_getURIPort(uri, &port) != 0 || port <= 0) {
        JX_LOGE("%s get port from URI failed", __func__);
        return -1;
    }
    if (jx_getURIPath(uri, http->path, sizeof http->path) != 0)
        return -1;
    jx_CloseTCP(http->socket);
    http->socket = jx_ConnectTCP(http->host, port);
    // 0 is treated as a failure too and stored as -1, because send and recv test only for a
    // negative socket.
    if (http->socket <= 0) {
        JX_LOGE("%s socket open failed", __func__);
        http->socket = -1;
        return -1;
    }
    return 0;
}

int jx_proto_http_send(void *handle, const char *body, int32_t length)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    if (!http || http->socket < 0)
        return -1;
    return post(Link{http, nullptr}, __func__, body, length, false);
}

int jx_proto_http_recv(void *handle, char *buffer, int32_t *length)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    if (!http || http->socket < 0)
        return -1;
    return get(Link{http, nullptr}, __func__, buffer, length);
}

// Host and path stay in the handle. With the socket at -1, send and recv are refused until the
// next connect.
int jx_proto_http_disconnect(void *handle)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    if (!http)
        return -1;
    jx_CloseTCP(http->socket);
    http->socket = -1;
    return 0;
}

// The plain handle owns no memory, and its socket is closed by the disconnect.
int jx_proto_http_cleanup(void *)
{
    return 0;
}

// ------------------------------------------------------------------ "https"

int jx_proto_https_init(void *handle)
{
    auto *http = static_cast<St_http_handle_t *>(handle);
    if (!http) {
        JX_LOGE("%s has wrong parameters", __func__);
        return -1;
    }
    memset(http, 0, sizeof *http);
    http->marker = JX_HANDLE_MARKER;
    http->socket = -1;
    // Until the instance below is complete, the handle says "no ssl instance", so a failure on the
    // way leaves nothing for cleanup to free.
    http->sub = http;
    const St_transport_t *record = jx_transport_lookup("ssl", 3);
    if (!record)
        return -1;
    auto *ssl = new (std::nothrow) St_ssl_instance_t{};
    if (!ssl)
        return -1;
    ssl->record = record;
    ssl->sub = ssl;
    if (record->init(ssl) != 0) {
        delete ssl;
        return -1;
    }
    ssl->record = record; // init clears the instance
    http->sub = ssl;
    return 0;
}

namespace {

// Frees the connection, then the instance, and marks the handle as having none, so a second call
// does nothing. The tls test is needed because a failed connect of the instance has already
// cleaned up its connection.
void releaseSub(St_http_handle_t *http)
{
    auto *ssl = static_cast<St_ssl_instance_t *>(http->sub);
    if (ssl && ssl != static_cast<void *>(http)) {
        if (ssl->tls)
            jx_mbedtls_cleanup(ssl);
        delete ssl;
    }
    http->sub = http;
}

} // namespace

// Each failure from here on also frees the "ssl" instance, so the handle needs a new init before
// another connect. The socket field stays at -1, as the connection belongs to the instance.
int jx_proto_https_connect_service(void *handle, const char *uri, int32_t timeout)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    St_ssl_instance_t *ssl = subOf(http, __func__);
    if (!ssl)
        return -1;
    if (jx_getURIHostName(uri, http->host, sizeof http->host) != 0) {
        JX_LOGE("%s get hostname from URI failed", __func__);
        releaseSub(http);
        return -1;
    }
    if (jx_getURIPath(uri, http->path, sizeof http->path) != 0) {
        releaseSub(http);
        return -1;
    }
    if (ssl->record->connect_service(ssl, uri, timeout) != 0) {
        releaseSub(http);
        return -1;
    }
    return 0;
}

int jx_proto_https_send(void *handle, const char *body, int32_t length)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    St_ssl_instance_t *ssl = subOf(http, __func__);
    if (!ssl)
        return -1;
    return post(Link{http, ssl}, __func__, body, length, true);
}

int jx_proto_https_recv(void *handle, char *buffer, int32_t *length)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    St_ssl_instance_t *ssl = subOf(http, __func__);
    if (!ssl)
        return -1;
    return get(Link{http, ssl}, __func__, buffer, length);
}

int jx_proto_https_disconnect(void *handle)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    St_ssl_instance_t *ssl = subOf(http, __func__);
    if (!ssl)
        return -1;
    // Only the connection is ended; the instance stays until jx_proto_https_cleanup.
    return ssl->record->disconnect(ssl);
}

// After a failed connect the instance is already gone and this returns -1 with nothing left to
// free.
int jx_proto_https_cleanup(void *handle)
{
    St_http_handle_t *http = httpHandle(handle, __func__);
    if (!subOf(http, __func__))
        return -1;
    releaseSub(http);
    return 0;
}

// ------------------------------------------------------------------ "ssl"

int jx_mbedtls_init(void *instance)
{
    auto *ssl = static_cast<St_ssl_instance_t *>(instance);
    if (!ssl) {
        JX_LOGE("%s has wrong parameters", __func__);
        return -1;
    }
    // This also wipes the transport record of the instance, which is why jx_proto_https_init sets
    // it again afterwards.
    memset(ssl, 0, sizeof *ssl);
    ssl->marker = JX_HANDLE_MARKER;
    ssl->sub = ssl;
    ssl->tls = new (std::nothrow) St_tls_t;
    if (!ssl->tls)
        return -1;
    if (jx_tls_init(ssl->tls, nullptr, false) != 0) {
        delete ssl->tls;
        ssl->tls = nullptr;
        return -1;
    }
    return 0;
}

// On failure the connection object is freed here, while the instance itself is left to its owner.
// The certificate bundle from the settings is loaded first; if that fails, no connection is tried.
int jx_mbedtls_connect_service(void *instance, const char *uri, int32_t)
{
    St_tls_t *tls = jx_mbedtls_get_handle(instance, __func__);
    if (!tls) {
        JX_LOGE("%s there isn't mbedtls handle", __func__);
        return -1;
    }
    char host[JX_HTTP_HOST];
    int32_t port = 0;
    if (jx_getURIHostName(uri, host, sizeof host) != 0 || jx_getURIPort(uri, &port) != 0 || port <= 0) {
        JX_LOGE("%s couldn't get hostname and port from URI", __func__);
        jx_mbedtls_cleanup(instance);
        return -1;
    }
    const St_jx_settings_t settings = jx_settings_current();
    if (jx_tls_load(tls, settings.caBundleFile, nullptr, nullptr) != 0 || jx_tls_connect(tls, host, port) != 0) {
        jx_mbedtls_cleanup(instance);
        return -1;
    }
    return 0;
}

// -2 stands for bad arguments, -1 for a failed connection or write. The count may be smaller than
// length; Link::write takes that as a failure.
int jx_mbedtls_send(void *instance, const char *bytes, int32_t length)
{
    if (!instance || !bytes || length <= 0)
        return -2;
    St_tls_t *tls = jx_mbedtls_get_handle(instance, __func__);
    if (!tls)
        return -1;
    const int32_t written = jx_tls_write(tls, reinterpret_cast<const uint8_t *>(bytes), length);
    return written > 0 ? written : -1;
}

// length is the capacity on entry and the count on success; on failure it is unchanged. The wait
// has its own fixed limit, whatever the reader asked for.
int jx_mbedtls_recv(void *instance, char *buffer, int32_t *length)
{
    if (!instance || !buffer || !length) {
        JX_LOGE("Wrong paramer");
        return -2;
    }
    St_tls_t *tls = jx_mbedtls_get_handle(instance, __func__);
    if (!tls) {
        JX_LOGE("%s there isn't mbedtls client", __func__);
        return -1;
    }
    const int32_t got =
        jx_tls_read(tls, reinterpret_cast<uint8_t *>(buffer), *length, JX_TCP_SILENCE_LIMIT_MS);
    if (got <= 0)
        return -1;
    *length = got;
    return got;
}

int jx_mbedtls_disconnect(void *instance)
{
    if (!instance) {
        JX_LOGE("Wrong paramer");
        return -2;
    }
    // The connection object is kept and still has to be freed by jx_mbedtls_cleanup.
    St_tls_t *tls = jx_mbedtls_get_handle(instance, __func__);
    if (!tls) {
        JX_LOGE("%s there isn't mbedtls client", __func__);
        return -1;
    }
    return jx_tls_disconnect(tls);
}

// Releases what the connection holds, then the object, and clears the pointer so later calls are
// refused instead of using freed memory. The instance is not deleted here: releaseSub does that.
int jx_mbedtls_cleanup(void *instance)
{
    if (!instance) {
        JX_LOGE("Wrong paramer");
        return -2;
    }
    auto *ssl = static_cast<St_ssl_instance_t *>(instance);
    St_tls_t *tls = jx_mbedtls_get_handle(instance, __func__);
    if (!tls)
        return -1;
    jx_tls_free(tls);
    delete tls;
    ssl->tls = nullptr;
    return 0;
}
