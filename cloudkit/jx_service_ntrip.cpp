// The "ntrip" service: one NTRIP request to the caster, then the corrections as a plain or a
// chunked stream, and the receiver's GGA sentences the other way.

#include "jx_service_ntrip.h"

#include "jx_log.h"
#include "jx_os.h"
#include "jx_tcp.h"
#include "jx_util.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Guards the socket against a connect or disconnect while the GGA thread sends (only one service
// runs at a time, so one lock for the service will do; it lives outside the service area, which
// the kit core clears).
std::mutex g_socketLock;

const char kRequestFormat[] = "GET /%s HTTP/1.1\r\nHost: %s\r\n%sUser-Agent: %s/%s\r\nConnection: close%s";
constexpr int32_t kRequestRoom = 952;
constexpr int32_t kCredentialsRoom = 988;
const char kIcyOk[] = "ICY 200 OK";

int64_t nowMs()
{
    return jx_micro_counter() / 1000;
}

St_ntrip_t *ntripOf(void *state)
{
    if (!state)
        JX_LOGE("extra is null");
    return static_cast<St_ntrip_t *>(state);
}

bool startsWith(const char *text, int32_t length, const char *prefix)
{
    const size_t n = strlen(prefix);
    return length >= 0 && size_t(length) >= n && memcmp(text, prefix, n) == 0;
}

// A reply that starts with an HTTP status line of 200.
bool isHttpOk(const char *reply, int32_t length)
{
    return startsWith(reply, length, "HTTP/1.1 200 ") || startsWith(reply, length, "HTTP/1.0 200 ");
}

// Closes the socket (only connect and disconnect do, under the lock).
void closeSocket(St_ntrip_t *ntrip)
{
    std::lock_guard<std::mutex> locker(g_socketLock);
    jx_CloseTCP(ntrip->socket);
    ntrip->socket = -1;
}

// A failed read or write: no more bytes either way, but the descriptor stays ours until the
// disconnect, so the GGA thread can never write into a socket that got its number since.
int failStream(St_ntrip_t *ntrip)
{
    jx_ShutdownTCP(ntrip->socket);
    return -1;
}

// The caster's reply: printable text for the log, binary bytes after the header left out.
void logReply(const char *function, int result, const char *reply, int32_t length)
{
    char text[256];
    int32_t kept = 0;
    for (int32_t i = 0; i < length && kept + 1 < int32_t(sizeof text); ++i) {
        const auto c = static_cast<unsigned char>(reply[i]);
        text[kept++] = (c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n' ? char(c) : '.';
    }
    text[kept] = '\0';
    jx_log_print("SDK", "JXSDK", JX_LOG_INFO, "%s:%d recv result = %d,num = %d,content = %s\n", function, __LINE__,
                 result, length, text);
}

// Reads until the reply's header is complete, the buffer is full, or nothing came for the budget.
// The bytes read (0 when none).
int32_t gatherReply(const St_jx_source_t *source, int32_t budgetMs, char *reply, int32_t capacity,
                    int32_t *headerEnd)
{
    int32_t have = 0;
    *headerEnd = 0;
    while (have < capacity) {
        int32_t room = capacity - have;
        if (jx_source_read(source, reply + have, &room, budgetMs) <= 0)
            break;
        have += room;
        const int32_t end = jx_ntrip_reply_header_end(reply, have);
        if (end > 0) {
            *headerEnd = end;
            break;
        }
    }
    return have;
}

// The reply judged on its header: its status line, and for an HTTP answer of 200 its fields.
int judgeReply(const char *reply, int32_t headerLength, int32_t *chunked)
{
    *chunked = 0;
    const char *lineEnd = jx_find_text(reply, headerLength, "\r\n");
    const int32_t firstLine = lineEnd ? int32_t(lineEnd - reply) : headerLength;
    if (jx_find_text(reply, firstLine, kIcyOk))
        return JX_NTRIP_REPLY_CONNECTED;
    if (headerLength <= 17
        || !(startsWith(reply, headerLength, "HTTP/1.1 200 OK\r\n")
             || startsWith(reply, headerLength, "HTTP/1.0 200 OK\r\n")))
        return JX_NTRIP_REPLY_REFUSED;
    if (jx_find_text(reply, headerLength, kIcyOk))
        return JX_NTRIP_REPLY_CONNECTED;
    if (!jx_find_text(reply, headerLength, "Content-Type: gnss/data\r\n"))
        return JX_NTRIP_REPLY_NOT_GNSS_DATA;
    *chunked = jx_find_text(reply, headerLength, "Transfer-Encoding: chunked\r\n") ? 1 : 0;
    return JX_NTRIP_REPLY_CONNECTED;
}

// Nothing came within the receive wait: 0, or -1 once the stream has been silent for the limit.
int32_t quietTurn(const St_ntrip_t *ntrip)
{
    if (nowMs() - ntrip->lastDataMs < JX_TCP_SILENCE_LIMIT_MS)
        return 0;
    JX_LOGE("nothing from the caster for %d ms: the stream is lost", int(JX_TCP_SILENCE_LIMIT_MS));
    return -1;
}

// Right after an "ICY 200 OK" line some casters send a blank line, which belongs to the header.
// The first stream bytes are looked at in the service's buffer until it is clear whether they are
// that blank line: 1 decided (the blank line, if any, taken out), 0 not yet, -1 the link failed.
int32_t settleBlankLine(St_ntrip_t *ntrip, const St_jx_source_t *source)
{
    int32_t pending = ntrip->buffered - ntrip->consumed;
    if (pending < 2 && !(pending == 1 && ntrip->buffer[ntrip->consumed] != '\r')) {
        memmove(ntrip->buffer, ntrip->buffer + ntrip->consumed, size_t(pending));
        ntrip->consumed = 0;
        ntrip->buffered = pending;
        const int got = source->receive(source->user, ntrip->buffer + pending, JX_NTRIP_BUFFER - pending,
                                        JX_TCP_RECEIVE_WAIT_MS);
        if (got == JX_TCP_NOTHING)
            return quietTurn(ntrip);
        if (got < 0)
            return -1;
        ntrip->lastDataMs = nowMs();
        ntrip->buffered += got;
        pending += got;
        if (pending == 1 && ntrip->buffer[0] == '\r')
            return 0;
    }
    if (pending >= 2 && ntrip->buffer[ntrip->consumed] == '\r' && ntrip->buffer[ntrip->consumed + 1] == '\n')
        ntrip->consumed += 2;
    ntrip->blankLine = 0;
    return 1;
}

} // namespace

// ------------------------------------------------------------------ helpers

int32_t jx_base64_encode(const uint8_t *bytes, int32_t length, char *output, int32_t capacity)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if ((!bytes && length > 0) || length < 0 || !output)
        return -1;
    const int64_t encoded = (int64_t(length) + 2) / 3 * 4;
    if (encoded + 1 > capacity)
        return -1;
    int32_t out = 0;
    for (int32_t i = 0; i < length; i += 3) {
        const uint32_t a = bytes[i];
        const uint32_t b = i + 1 < length ? bytes[i + 1] : 0;
        const uint32_t c = i + 2 < length ? bytes[i + 2] : 0;
        const uint32_t triple = a << 16 | b << 8 | c;
        output[out++] = kAlphabet[triple >> 18 & 0x3F];
        output[out++] = kAlphabet[triple >> 12 & 0x3F];
        output[out++] = i + 1 < length ? kAlphabet[triple >> 6 & 0x3F] : '=';
        output[out++] = i + 2 < length ? kAlphabet[triple & 0x3F] : '=';
    }
    output[out] = '\0';
    return out;
}

int32_t jx_ntrip_reply_header_end(const char *reply, int32_t length)
{
    if (!reply || length <= 0)
        return 0;
    const char *lineEnd = jx_find_text(reply, length, "\r\n");
    if (!lineEnd)
        return 0;
    const int32_t firstLine = int32_t(lineEnd - reply);
    // An HTTP answer of 200 has a header to read to its blank line; any other status line decides
    // alone ("ICY 200 OK" for the stream, anything else for a refusal).
    if (!isHttpOk(reply, length))
        return firstLine + 2;
    const char *blank = jx_find_text(reply, length, "\r\n\r\n");
    return blank ? int32_t(blank - reply) + 4 : 0;
}

int jx_ntrip_read_reply(St_ntrip_t *ntrip, const St_jx_source_t *source, int32_t budgetMs, char *reply,
                        int32_t capacity, int32_t *have, int32_t *headerLength)
{
    *have = 0;
    *headerLength = 0;
    if (!ntrip || !source || !reply || capacity <= 0)
        return JX_NTRIP_REPLY_NONE;
    int32_t headerEnd = 0;
    *have = gatherReply(source, budgetMs, reply, capacity, &headerEnd);
    *headerLength = headerEnd > 0 ? headerEnd : *have;
    if (*have <= 0)
        return JX_NTRIP_REPLY_NONE;
    int32_t chunked = 0;
    const int verdict = judgeReply(reply, *headerLength, &chunked);
    if (verdict != JX_NTRIP_REPLY_CONNECTED)
        return verdict;
    if (chunked) {
        ntrip->chunked = 1;
        jx_chunk_decoder_start(&ntrip->chunk);
    }
    // A header that ends with its ICY line may still be followed by a blank line.
    ntrip->blankLine = headerEnd >= 12 && memcmp(reply + headerEnd - 12, "ICY 200 OK\r\n", 12) == 0 ? 1 : 0;
    // What came with the header is the start of the stream.
    ntrip->buffered = ntrip->consumed = 0;
    if (headerEnd > 0 && *have > headerEnd) {
        memcpy(ntrip->buffer, reply + headerEnd, size_t(*have - headerEnd));
        ntrip->buffered = *have - headerEnd;
    }
    ntrip->lastDataMs = nowMs();
    return JX_NTRIP_REPLY_CONNECTED;
}

int32_t jx_ntrip_stream_receive(St_ntrip_t *ntrip, const St_jx_source_t *source, char *buffer, int32_t capacity)
{
    if (!ntrip || !source || !buffer || capacity <= 0)
        return -1;
    int32_t count = 0;
    if (!ntrip->chunked) {
        if (ntrip->blankLine) {
            const int32_t settled = settleBlankLine(ntrip, source);
            if (settled <= 0)
                return settled;
        }
        if (ntrip->consumed < ntrip->buffered) {
            count = ntrip->buffered - ntrip->consumed;
            if (count > capacity)
                count = capacity;
            memcpy(buffer, ntrip->buffer + ntrip->consumed, size_t(count));
            ntrip->consumed += count;
        } else {
            count = source->receive(source->user, buffer, capacity, JX_TCP_RECEIVE_WAIT_MS);
        }
        if (count > 0)
            ntrip->lastDataMs = nowMs();
    } else {
        if (ntrip->consumed >= ntrip->buffered) {
            const int got = source->receive(source->user, ntrip->buffer, JX_NTRIP_CHUNK_READ, JX_TCP_RECEIVE_WAIT_MS);
            ntrip->consumed = 0;
            ntrip->buffered = got > 0 ? got : 0;
            count = got > 0 ? 0 : got;
            if (got > 0)
                ntrip->lastDataMs = nowMs();
        }
        if (ntrip->consumed < ntrip->buffered) {
            int32_t used = 0;
            count = jx_chunk_decode(&ntrip->chunk, ntrip->buffer + ntrip->consumed, ntrip->buffered - ntrip->consumed,
                                    &used, buffer, capacity < JX_NTRIP_CHUNK_READ ? capacity : JX_NTRIP_CHUNK_READ);
            ntrip->consumed += used;
            if (count < 0)
                JX_LOGE("a chunk size line of more than %d digits", JX_CHUNK_SIZE_DIGITS);
        }
    }
    JX_LOGD("Read ret is %d", count);
    if (count == JX_TCP_NOTHING)
        return quietTurn(ntrip);
    return count < 0 ? -1 : count;
}

void jx_chunk_decoder_start(St_chunk_decoder_t *decoder)
{
    if (!decoder)
        return;
    decoder->state = 1;
    decoder->digits = 0;
    decoder->remaining = 0;
    decoder->lastChunk = 0;
}

int32_t jx_chunk_decode(St_chunk_decoder_t *decoder, const char *input, int32_t length, int32_t *consumed,
                        char *output, int32_t outputCapacity)
{
    int32_t used = 0;
    int32_t delivered = 0;
    if (consumed)
        *consumed = 0;
    if (!decoder || !input || length <= 0 || !output || outputCapacity <= 0)
        return 0;
    while (used < length && delivered == 0) {
        const char byte = input[used];
        switch (decoder->state) {
        case 1:
            decoder->remaining = 0;
            decoder->digits = 0;
            decoder->state = 2;
            continue; // the byte is handled as a size digit
        case 2: {
            const int value = jx_hex_digit(byte);
            ++used;
            if (value >= 0) {
                if (++decoder->digits > JX_CHUNK_SIZE_DIGITS) {
                    *consumed = used;
                    return -1;
                }
                decoder->remaining = decoder->remaining * 16 + value;
            } else if (byte == '\r') {
                decoder->state = 3;
            } else if (byte == ';') {
                decoder->state = 5;
            } else {
                *consumed = used;
                return 0; // a stray byte: skipped, nothing delivered by this call
            }
            break;
        }
        case 3:
            ++used;
            if (byte == '\n') {
                decoder->state = decoder->remaining > 0 ? 4 : 1;
                if (decoder->remaining == 0 && decoder->digits > 0) {
                    // The last chunk's line ends this call, so a reader that stops at it never
                    // takes what follows, however the bytes came.
                    decoder->lastChunk = 1;
                    *consumed = used;
                    return 0;
                }
            } else {
                *consumed = used;
                return 0;
            }
            break;
        case 4: {
            int64_t take = length - used;
            if (take > decoder->remaining)
                take = decoder->remaining;
            if (take > outputCapacity)
                take = outputCapacity;
            memcpy(output, input + used, size_t(take));
            used += int32_t(take);
            delivered = int32_t(take);
            decoder->remaining -= take;
            if (decoder->remaining == 0)
                decoder->state = 1;
            break;
        }
        case 5:
            ++used;
            if (byte == '\r')
                decoder->state = 3;
            break;
        default:
            jx_chunk_decoder_start(decoder);
            break;
        }
    }
    *consumed = used;
    return delivered;
}

// ------------------------------------------------------------------ operations

int jx_service_ntrip_init(void *state, St_config_t *config)
{
    St_ntrip_t *ntrip = ntripOf(state);
    if (!ntrip)
        return -1;
    if (!config) {
        JX_LOGE("config is null");
        return -1;
    }
    memset(ntrip, 0, sizeof *ntrip);
    ntrip->socket = -1;
    ntrip->config = config;
    jx_chunk_decoder_start(&ntrip->chunk);
    return 0;
}

int jx_service_ntrip_connect_service(void *state, const char *address, int32_t port)
{
    St_ntrip_t *ntrip = ntripOf(state);
    if (!ntrip)
        return -1;
    const St_config_t *config = ntrip->config;
    if (!config || !address) {
        JX_LOGE("config is null");
        return -1;
    }
    JX_LOGI("current service : [ntrip]");
    JX_LOGI("current params : u = [%s],p = [%s],dev_id=[%s],mountpoint=[%s],freq=[%d],ayth_type=[%d],addr = "
            "[%s],port = [%d],blockTIme = [%d],coordsys = [%d]",
            config->user, "******", config->device_id, config->mountpoint, config->freq, config->authtype, address,
            port, config->blocktime, config->coordsys);
    if (ntrip->state == 3) {
        closeSocket(ntrip);
        ntrip->state = 0;
    }
    ntrip->state = 3;
    ntrip->buffered = ntrip->consumed = 0;

    char *request = ntrip->buffer;
    const int written = snprintf(request, kRequestRoom, kRequestFormat, config->mountpoint, address, "",
                                 "NTRIP 1.0-2.0", "Ntrip 1.51", "\r\nAuthorization: Basic ");
    if (written < 0 || written >= kRequestRoom)
        return JX_NTRIP_REQUEST_TOO_LONG;
    char credentials[JX_TEXT_MAX * 2 + 2];
    const int credentialsLength = snprintf(credentials, sizeof credentials, "%s:%s", config->user, config->pwd);
    if (credentialsLength < 0 || size_t(credentialsLength) >= sizeof credentials)
        return JX_NTRIP_CREDENTIALS_TOO_LONG;
    const int32_t encoded = jx_base64_encode(reinterpret_cast<const uint8_t *>(credentials), credentialsLength,
                                             request + written, kCredentialsRoom - written + 1);
    memset(credentials, 0, sizeof credentials);
    if (encoded < 0)
        return JX_NTRIP_CREDENTIALS_TOO_LONG;
    int32_t length = written + encoded;
    memcpy(request + length, "\r\n\r\n", 4);
    length += 4;

    const int socket = jx_OpenTCP(address, port, config->blocktime);
    if (socket < 0)
        return JX_NTRIP_OPEN_FAILED;
    {
        std::lock_guard<std::mutex> locker(g_socketLock);
        ntrip->socket = socket;
    }
    const int sent = jx_WriteTCPRetry(socket, request, length);
    memset(request, 0, size_t(length)); // the credentials do not stay in memory
    if (sent != length) {
        closeSocket(ntrip);
        return JX_NTRIP_WRITE_SHORT;
    }

    char reply[JX_NTRIP_BUFFER + 1] = {};
    const St_jx_source_t source = jx_tcp_socket_source(socket);
    int32_t have = 0;
    int32_t headerLength = 0;
    const int verdict =
        jx_ntrip_read_reply(ntrip, &source, jx_tcp_retry_budget_ms(), reply, JX_NTRIP_BUFFER, &have, &headerLength);
    logReply(__func__, have > 0 ? have : -1, reply, headerLength);
    switch (verdict) {
    case JX_NTRIP_REPLY_CONNECTED:
        return 0;
    case JX_NTRIP_REPLY_NOT_GNSS_DATA:
        JX_LOGE("No 'Content-Type: gnss/data' found");
        closeSocket(ntrip);
        return -1;
    case JX_NTRIP_REPLY_REFUSED:
        JX_LOGE("> Server response failed info: %.*s (%d bytes)", int(headerLength > 200 ? 200 : headerLength), reply,
                headerLength);
        return -1;
    default:
        closeSocket(ntrip);
        return -1;
    }
}

int jx_service_ntrip_send(void *state, const char *bytes, int32_t length)
{
    St_ntrip_t *ntrip = ntripOf(state);
    if (!ntrip)
        return -1;
    std::lock_guard<std::mutex> locker(g_socketLock);
    if (ntrip->socket < 0 || ntrip->state != 3 || !bytes || length <= 0)
        return -1;
    if (jx_WriteTCPRetry(ntrip->socket, bytes, length) != length) {
        failStream(ntrip);
        return -1;
    }
    return 0;
}

int jx_service_ntrip_recv(void *state, char *buffer, int32_t *length)
{
    St_ntrip_t *ntrip = ntripOf(state);
    if (!ntrip)
        return -1;
    const int32_t capacity = length ? *length : 0;
    if (ntrip->state != 3 || ntrip->socket < 0 || !buffer || capacity <= 0) {
        if (length)
            *length = 0;
        return -1;
    }
    const St_jx_source_t source = jx_tcp_socket_source(ntrip->socket);
    const int32_t count = jx_ntrip_stream_receive(ntrip, &source, buffer, capacity);
    if (count < 0) {
        if (length)
            *length = 0;
        return failStream(ntrip);
    }
    if (length) {
        *length = count;
        return 0;
    }
    return count;
}

St_config_t *jx_service_ntrip_get_config(void *state)
{
    St_ntrip_t *ntrip = ntripOf(state);
    return ntrip ? ntrip->config : nullptr;
}

void *jx_service_ntrip_get_base_proto(void *state)
{
    ntripOf(state);
    return nullptr;
}

int jx_service_ntrip_disconnect(void *state)
{
    St_ntrip_t *ntrip = ntripOf(state);
    if (!ntrip || ntrip->state != 3)
        return -1;
    closeSocket(ntrip);
    ntrip->state = 0;
    return 0;
}

int jx_service_ntrip_cleanup(void *state)
{
    return ntripOf(state) ? 0 : -1;
}

int jx_service_ntrip_net_fd(void *state)
{
    St_ntrip_t *ntrip = ntripOf(state);
    return ntrip ? ntrip->socket : -1;
}

int jx_service_ntrip_mqtt_info(void *state, St_mqtt_info_t *)
{
    ntripOf(state);
    return -1;
}
