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

const char *find(const char *text, int32_t length, const char *needle)
{
    const size_t n = strlen(needle);
    if (length < 0 || size_t(length) < n)
        return nullptr;
    for (int32_t i = 0; size_t(i) + n <= size_t(length); ++i) {
        if (memcmp(text + i, needle, n) == 0)
            return text + i;
    }
    return nullptr;
}

bool startsWith(const char *text, int32_t length, const char *prefix)
{
    const size_t n = strlen(prefix);
    return length >= 0 && size_t(length) >= n && memcmp(text, prefix, n) == 0;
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

// Reads until the reply's header is complete, it shows a refusal, the buffer is full, or nothing
// came for the retry budget. The bytes read (0 when none).
int32_t gatherReply(int socket, char *reply, int32_t capacity, int32_t *headerEnd)
{
    int32_t have = 0;
    *headerEnd = 0;
    while (have < capacity) {
        int32_t room = capacity - have;
        if (jx_ReadTCP(socket, reply + have, &room) <= 0)
            break;
        have += room;
        const int32_t end = jx_ntrip_reply_header_end(reply, have);
        if (end != 0) {
            *headerEnd = end;
            break;
        }
    }
    return have;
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
    if (const char *icy = find(reply, length, "ICY 200 OK\r\n")) {
        int32_t end = int32_t(icy - reply) + 12;
        if (length - end >= 2 && reply[end] == '\r' && reply[end + 1] == '\n')
            end += 2; // the blank line some casters add
        return end;
    }
    if (const char *blank = find(reply, length, "\r\n\r\n"))
        return int32_t(blank - reply) + 4;
    const char *lineEnd = find(reply, length, "\r\n");
    if (lineEnd && !startsWith(reply, length, "HTTP/1.1 200 ") && !startsWith(reply, length, "HTTP/1.0 200 ")
        && !find(reply, int32_t(lineEnd - reply), kIcyOk))
        return -1;
    return 0;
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
                if (decoder->remaining == 0 && decoder->digits > 0)
                    decoder->lastChunk = 1;
                decoder->state = decoder->remaining > 0 ? 4 : 1;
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
    int32_t headerEnd = 0;
    const int32_t have = gatherReply(socket, reply, JX_NTRIP_BUFFER, &headerEnd);
    const int32_t headerLength = headerEnd > 0 ? headerEnd : have;
    logReply(__func__, have > 0 ? have : -1, reply, headerLength);
    if (have <= 0) {
        closeSocket(ntrip);
        return -1;
    }
    bool connected = false;
    if (find(reply, headerLength, kIcyOk)) {
        connected = true;
    } else if (headerLength > 17
               && (startsWith(reply, headerLength, "HTTP/1.1 200 OK\r\n")
                   || startsWith(reply, headerLength, "HTTP/1.0 200 OK\r\n"))) {
        if (!find(reply, headerLength, "Content-Type: gnss/data\r\n")) {
            JX_LOGE("No 'Content-Type: gnss/data' found");
            closeSocket(ntrip);
            return -1;
        }
        if (find(reply, headerLength, "Transfer-Encoding: chunked\r\n")) {
            ntrip->chunked = 1;
            jx_chunk_decoder_start(&ntrip->chunk);
        }
        connected = true;
    }
    if (!connected) {
        JX_LOGE("> Server response failed info: %.*s (%d bytes)", int(headerLength > 200 ? 200 : headerLength),
                reply, headerLength);
        return -1;
    }
    // What came with the header is the start of the stream.
    if (headerEnd > 0 && have > headerEnd) {
        memcpy(ntrip->buffer, reply + headerEnd, size_t(have - headerEnd));
        ntrip->buffered = have - headerEnd;
    }
    ntrip->lastDataMs = nowMs();
    return 0;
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
    int32_t count = 0;
    if (!ntrip->chunked) {
        if (ntrip->consumed < ntrip->buffered) {
            count = ntrip->buffered - ntrip->consumed;
            if (count > capacity)
                count = capacity;
            memcpy(buffer, ntrip->buffer + ntrip->consumed, size_t(count));
            ntrip->consumed += count;
        } else {
            count = jx_ReceiveTCP(ntrip->socket, buffer, capacity, JX_TCP_RECEIVE_WAIT_MS);
        }
    } else {
        if (ntrip->consumed >= ntrip->buffered) {
            const int got = jx_ReceiveTCP(ntrip->socket, ntrip->buffer, JX_NTRIP_CHUNK_READ, JX_TCP_RECEIVE_WAIT_MS);
            ntrip->consumed = 0;
            ntrip->buffered = got > 0 ? got : 0;
            count = got > 0 ? 0 : got;
            if (got > 0)
                ntrip->lastDataMs = nowMs();
        }
        if (ntrip->consumed < ntrip->buffered) {
            int32_t used = 0;
            count = jx_chunk_decode(&ntrip->chunk, ntrip->buffer + ntrip->consumed,
                                    ntrip->buffered - ntrip->consumed, &used, buffer,
                                    capacity < JX_NTRIP_CHUNK_READ ? capacity : JX_NTRIP_CHUNK_READ);
            ntrip->consumed += used;
            if (count < 0)
                JX_LOGE("a chunk size line of more than %d digits", JX_CHUNK_SIZE_DIGITS);
        }
    }
    JX_LOGD("Read ret is %d", count);
    if (count > 0 && !ntrip->chunked)
        ntrip->lastDataMs = nowMs();
    if (count == JX_TCP_NOTHING && nowMs() - ntrip->lastDataMs >= JX_TCP_SILENCE_LIMIT_MS) {
        JX_LOGE("nothing from the caster for %d ms: the stream is lost", int(JX_TCP_SILENCE_LIMIT_MS));
        count = JX_TCP_FAILED;
    }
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
