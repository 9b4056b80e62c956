// The service's own protocol: greeting with a salt, login record, authentication reply, then
// correction frames from the service and scrambled GGA frames to it; a redirect may move the kit
// to another account and server.

#include "jx_service_private.h"

#include "jx_context.h"
#include "jx_device.h"
#include "jx_log.h"
#include "jx_mqtt.h"
#include "jx_sdk.h"
#include "jx_settings.h"
#include "jx_tcp.h"
#include "jx_util.h"

#include <mbedtls/sha256.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Guards the socket against a connect or disconnect while the GGA thread sends. It lives outside
// the service area, which the kit core clears.
std::mutex g_socketLock;

// Milliseconds from the kit's microsecond counter. The silence checks here use only differences
// between two such values.
int64_t nowMs()
{
    return jx_micro_counter() / 1000;
}

// A null state is logged here and handed back as null, so the caller must test the result before
// using it.
St_private_t *privateOf(void *state)
{
    if (!state)
        JX_LOGE("extra is null");
    return static_cast<St_private_t *>(state);
}

// Takes g_socketLock itself, so it must not be called with the lock held: std::mutex is not
// recursive. The descriptor and the login flag change together, so a concurrent send sees neither
// a closed descriptor nor a stale login.
void closeSocket(St_private_t *service)
{
    std::lock_guard<std::mutex> locker(g_socketLock);
    jx_CloseTCP(service->socket);
    service->socket = -1;
    service->loggedIn = 0;
}

// Type and body length go out low byte first in two bytes each: a body of 300 (0x012C) becomes
// 0x2C, 0x01. The length excludes the header itself.
void putHeader(uint8_t *frame, int32_t type, int32_t bodyLength)
{
    frame[0] = JX_PRIVATE_FLAG;
    frame[1] = 0;
    frame[2] = uint8_t(type & 0xFF);
    frame[3] = uint8_t(type >> 8 & 0xFF);
    frame[4] = uint8_t(bodyLength & 0xFF);
    frame[5] = uint8_t(bodyLength >> 8 & 0xFF);
}

// The private variant's login digest: SHA-256 over login, device id, salt and password.
int genhmac(St_private_t *service)
{
    uint8_t content[256];
    // The parts are joined without separators or terminators, so both their order and their exact
    // lengths decide the digest.
    const size_t login = strnlen(service->login, JX_TEXT_MAX);
    const size_t devid = strnlen(service->devid, JX_TEXT_MAX);
    const size_t pw = strnlen(service->pw, JX_TEXT_MAX);
    size_t used = 0;
    memcpy(content + used, service->login, login);
    used += login;
    memcpy(content + used, service->devid, devid);
    used += devid;
    // The salt is copied as a fixed number of raw bytes, not as a string, because a zero byte in
    // it counts too.
    memcpy(content + used, service->salt, JX_PRIVATE_SALT);
    used += JX_PRIVATE_SALT;
    memcpy(content + used, service->pw, pw);
    used += pw;
    JX_LOGD("\n=========mbedtls_sha256_ret start============");
    const int result = mbedtls_sha256_ret(content, used, service->hmac, 0);
    JX_LOGD("\n=========mbedtls_sha256_ret end============");
    memset(content, 0, sizeof content);
    return result == 0 ? 0 : -1;
}

// Prints the state before the greeting is read. The password is replaced by fixed stars, which do
// not even show its length, and null texts are printed as "(null)".
void logState(const char *function, const St_private_t *service, const char *address, int32_t port)
{
    jx_log_print("SDK", "JXSDK", JX_LOG_INFO, "%s:%d %s:St_private_t:\n", function, __LINE__, function);
    JX_LOGI("    fd: %d", service->socket);
    JX_LOGI("    login: %s", service->login ? service->login : "(null)");
    JX_LOGI("    devid: %s", service->devid ? service->devid : "(null)");
    JX_LOGI("    pw: %s", "******");
    JX_LOGI("    pn: %s", service->pn ? service->pn : "(null)");
    JX_LOGI("    efuseid: %s", service->efuseid ? service->efuseid : "(null)");
    JX_LOGI("    mountpoint: %s", service->mountpoint ? service->mountpoint : "(null)");
    JX_LOGI("    coordsys: %d", service->coordsys);
    JX_LOGI("    period: %d", service->period);
    JX_LOGI("    hmac_content_len: %d", service->hmacContentLength);
    JX_LOGI("    authtype: %d", service->authtype);
    JX_LOGI("    blocktime: %d", service->blocktime);
    JX_LOGI("    addr: %s", address ? address : "(null)");
    JX_LOGI("    port: %d", port);
}

// Steps 1 to 5 of both connects: TCP, greeting, salt. 0, or 6002.
int openAndGreet(St_private_t *service, const char *address, int32_t port, const char *function)
{
    // These two are read again from the config on each connect, so a change made since init takes
    // effect; period and authtype keep their values from init.
    service->blocktime = service->config->blocktime;
    service->coordsys = service->config->coordsys;
    // The connection is opened before the lock is taken, so a slow connect does not hold up a send
    // waiting for the lock.
    const int socket = jx_OpenTCP(address, port, service->blocktime);
    {
        // Closing the old socket, storing the new one and dropping the login form one step for the
        // GGA thread. From here sends are refused until the new login is accepted. A failed open
        // is stored as well, as a negative descriptor.
        std::lock_guard<std::mutex> locker(g_socketLock);
        jx_CloseTCP(service->socket);
        service->socket = socket;
        service->loggedIn = 0;
    }
    logState(function, service, address, port);
    if (socket < 0) {
        JX_LOGE("\n[%s] [%d] connect service error! fd = [%d]", address ? address : "", port, socket);
        return JX_RESULT_UNREACHABLE;
    }
    const St_jx_source_t source = jx_tcp_socket_source(socket);
    if (jx_private_read_greeting(&source, jx_tcp_retry_budget_ms(), service->salt) != 0) {
        JX_LOGE("\n[%s] [%d] connect service error! fd = [%d] (no greeting)", address, port, socket);
        closeSocket(service);
        return JX_RESULT_UNREACHABLE;
    }
    // The silence clock starts with the greeting, so time from an earlier connection does not
    // count against this one.
    service->lastDataMs = nowMs();
    return 0;
}

// Reads and judges the authentication reply; on code 200 the login key is made. True: accepted.
bool read_private_package(St_private_t *service)
{
    const St_jx_source_t source = jx_tcp_socket_source(service->socket);
    int32_t code = 0;
    if (jx_private_read_auth_reply(&source, jx_tcp_retry_budget_ms(), &code) != 0 || code != JX_PRIVATE_AUTH_OK)
        return false;
    // The key depends on the login alone, not on the salt, so it must be made from the login that
    // was actually sent. It serves both the outgoing GGA frames and an incoming redirect. A failed
    // digest makes the login count as not accepted.
    return jx_private_login_key(service->login, service->loginKey) == 0;
}

bool jx_handleAuthResponse(St_private_t *service)
{
    return read_private_package(service);
}

// Steps 6 and 7: build, write and judge the login. 0, -1 or 6004.
int logIn(St_private_t *service, const char *refusal)
{
    uint8_t record[JX_PRIVATE_FRAME_BUFFER] = {};
    // When no record can be built, the socket stays open but not logged in, so sends are still
    // refused; a disconnect or the next connect closes it.
    const int32_t length = handleLoginBuffer(service, record, sizeof record);
    if (length < 0)
        return -1;
    jx_WriteTCPRetry(service->socket, reinterpret_cast<const char *>(record), length);
    memset(record, 0, sizeof record);
    if (jx_handleAuthResponse(service)) {
        service->lastDataMs = nowMs();
        // The flag is set under the lock after the login key was written. A sender that sees
        // loggedIn under the same lock therefore also sees the finished key.
        std::lock_guard<std::mutex> locker(g_socketLock);
        service->loggedIn = 1;
        return 0;
    }
    // A missing reply, a malformed one and a code other than 200 all end here with the same
    // result, so the caller cannot tell them apart.
    JX_LOGE("%s", refusal);
    closeSocket(service);
    return JX_RESULT_REFUSED;
}

// XOR with a repeating 32-byte key, so the same call both scrambles and restores. The key position
// starts at 0 on each call: in a run of 40 bytes, byte 32 uses key[0] again.
void scramble(const uint8_t key[32], uint8_t *bytes, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(bytes[i] ^ key[i % 32]);
}

// Waits for the first bytes of a body part: one receive of up to size bytes within the silence
// limit. The count, or -1.
int receiveBody(St_private_t *service, const St_jx_source_t *source, char *buffer, int32_t size)
{
    for (;;) {
        const int count = source->receive(source->user, buffer, size, JX_TCP_RECEIVE_WAIT_MS);
        if (count > 0) {
            service->lastDataMs = nowMs();
            return count;
        }
        // An empty wait is repeated, while a link error, a stop request or too long a silence ends
        // the loop. The silence is counted from lastDataMs, which the frame's header has just
        // renewed, so the loop may span several receive waits.
        if (count != JX_TCP_NOTHING || jx_task_stop_requested()
            || nowMs() - service->lastDataMs >= JX_TCP_SILENCE_LIMIT_MS)
            return -1;
    }
}

// Nothing arrived within the receive wait: 0 with nothing delivered, or lost once the stream has
// been silent for the limit.
int quietTurn(St_private_t *service, int32_t *length)
{
    // Silence adds up over separate calls because lastDataMs moves only when bytes arrive. When
    // the stream is lost, *length is left alone and the receive operation clears it.
    if (nowMs() - service->lastDataMs >= JX_TCP_SILENCE_LIMIT_MS) {
        JX_LOGE("nothing from the service for %d ms: the stream is lost", int(JX_TCP_SILENCE_LIMIT_MS));
        return JX_PRIVATE_STREAM_LOST;
    }
    *length = 0;
    return 0;
}

} // namespace

// ------------------------------------------------------------------ byte functions

int jx_private_login_key(const char *login, uint8_t key[32])
{
    if (!login || !key)
        return -1;
    // The final 0 selects SHA-256 rather than SHA-224, which is why the key takes 32 bytes. The
    // login's terminator is not part of the digest.
    return mbedtls_sha256_ret(reinterpret_cast<const unsigned char *>(login), strnlen(login, JX_TEXT_MAX), key, 0)
            == 0
        ? 0
        : -1;
}

// Type and length are filled in even when the flag is wrong, because the authentication reply
// checks the length before the flag. Length bytes 0x2C, 0x01 give 300. Byte 1 is ignored, and with
// a null argument nothing is written.
int jx_private_parse_header(const uint8_t header[JX_PRIVATE_HEADER], int32_t *type, int32_t *bodyLength)
{
    if (!header || !type || !bodyLength)
        return -1;
    *type = int32_t(header[2]) | int32_t(header[3]) << 8;
    *bodyLength = int32_t(header[4]) | int32_t(header[5]) << 8;
    return header[0] == JX_PRIVATE_FLAG ? 0 : -1;
}

// The type of a greeting is not checked. Its body must hold at least a full salt, and at most what
// fits the greeting buffer behind the header, so the later read cannot run past that buffer.
int jx_private_greeting_header(const uint8_t header[JX_PRIVATE_HEADER], int32_t *bodyLength)
{
    int32_t type = 0;
    if (!bodyLength || jx_private_parse_header(header, &type, bodyLength) != 0)
        return -1;
    return *bodyLength >= JX_PRIVATE_SALT && *bodyLength <= JX_PRIVATE_GREETING_MAX - JX_PRIVATE_HEADER ? 0 : -1;
}

int jx_private_read_greeting(const St_jx_source_t *source, int32_t limitMs, uint8_t salt[JX_PRIVATE_SALT_FIELD])
{
    if (!source || !salt)
        return -1;
    // Header and body are read as they come, so that nothing of the greeting is left to be
    // mistaken for the start of the authentication reply.
    uint8_t greeting[JX_PRIVATE_GREETING_MAX];
    // Header and body are each read with the full limitMs, so a slow greeting may take up to twice
    // that limit.
    if (jx_source_read_exact(source, reinterpret_cast<char *>(greeting), JX_PRIVATE_HEADER, limitMs)
        != JX_PRIVATE_HEADER)
        return -1;
    int32_t bodyLength = 0;
    if (jx_private_greeting_header(greeting, &bodyLength) != 0) {
        JX_LOGE("a greeting with flag 0x%x and a body of %d bytes: the salt takes %d to %d bytes after a 0x7e "
                "header",
                greeting[0], bodyLength, int(JX_PRIVATE_SALT), int(JX_PRIVATE_GREETING_MAX - JX_PRIVATE_HEADER));
        return -1;
    }
    if (jx_source_read_exact(source, reinterpret_cast<char *>(greeting) + JX_PRIVATE_HEADER, bodyLength, limitMs)
        != bodyLength)
        return -1;
    // The field is cleared first, so a body shorter than the field leaves zeros behind it, and a
    // longer body is cut. The digest and the login record take only the first JX_PRIVATE_SALT
    // bytes.
    memset(salt, 0, JX_PRIVATE_SALT_FIELD);
    memcpy(salt, greeting + JX_PRIVATE_HEADER,
           size_t(bodyLength < JX_PRIVATE_SALT_FIELD ? bodyLength : JX_PRIVATE_SALT_FIELD));
    return 0;
}

int jx_private_read_auth_reply(const St_jx_source_t *source, int32_t limitMs, int32_t *code)
{
    if (!source || !code)
        return -1;
    uint8_t header[JX_PRIVATE_HEADER];
    if (jx_source_read_exact(source, reinterpret_cast<char *>(header), JX_PRIVATE_HEADER, limitMs)
        != JX_PRIVATE_HEADER)
        return -1;
    int32_t type = 0;
    int32_t bodyLength = 0;
    const bool flagged = jx_private_parse_header(header, &type, &bodyLength) == 0;
    // This check must come before the body is read: it keeps the read within the four bytes of
    // body. The length is valid here even if the flag was wrong.
    if (bodyLength > 4) {
        JX_LOGE("Need buf_len is %d, but only is %d", bodyLength, 4);
        return -1;
    }
    if (!flagged) {
        JX_LOGE("Header flag is 0x%x, need 0x7e", header[0]);
        return -1;
    }
    uint8_t body[4] = {};
    if (bodyLength > 0
        && jx_source_read_exact(source, reinterpret_cast<char *>(body), bodyLength, limitMs) != bodyLength)
        return -1;
    // Shorter bodies pass the check above but are turned down here, since the code needs all four
    // bytes. They are joined low byte first: 0xC8, 0, 0, 0 is 200.
    if (type != JX_PRIVATE_AUTH_REPLY || bodyLength != 4)
        return -1;
    *code = int32_t(uint32_t(body[0]) | uint32_t(body[1]) << 8 | uint32_t(body[2]) << 16 | uint32_t(body[3]) << 24);
    JX_LOGI("\nresponCode = [%d] ", *code);
    return 0;
}

// One step of the stream: it goes on with an open body or reads the next header. *remain carries
// the unread part of a body between calls and must be 0 at the start of a stream, or the first
// header would be taken for data. With a 1000-byte body and a capacity of 400, full reads deliver
// 400, 400 and 200 bytes, leaving *remain at 600, 200 and 0. A result of 0 with *length 0 means
// nothing to hand on yet.
int jx_private_stream_receive(St_private_t *service, const St_jx_source_t *source, int32_t *remain, char *buffer,
                              int32_t *length)
{
    if (!service || !source || !remain || !buffer || !length || *length <= 0)
        return -1;
    const int32_t capacity = *length;
    if (*remain > 0) {
        // Capping the read at *remain keeps it from taking in the header of the next frame.
        const int32_t wanted = capacity < *remain ? capacity : *remain;
        const int count = source->receive(source->user, buffer, wanted, JX_TCP_RECEIVE_WAIT_MS);
        JX_LOGD("===bufLen : [%d], rLen : [%d],mRemainLength : [%d]", capacity, count, *remain);
        if (count == JX_TCP_NOTHING)
            return quietTurn(service, length);
        if (count < 0)
            return JX_PRIVATE_STREAM_LOST;
        service->lastDataMs = nowMs();
        *remain -= count;
        *length = count;
        return 0;
    }

    uint8_t header[JX_PRIVATE_HEADER];
    // The first read waits only the short receive time, so a quiet line gives control back to the
    // caller between frames.
    const int first = source->receive(source->user, reinterpret_cast<char *>(header), JX_PRIVATE_HEADER,
                                      JX_TCP_RECEIVE_WAIT_MS);
    if (first == JX_TCP_NOTHING)
        return quietTurn(service, length);
    *length = 0;
    if (first < 0)
        return JX_PRIVATE_STREAM_LOST;
    service->lastDataMs = nowMs();
    // Once part of a header has arrived, the rest is waited for up to the silence limit. The
    // partial header lives on the stack, and returning now would drop it and put the stream out of
    // step.
    if (first < JX_PRIVATE_HEADER
        && jx_source_read_exact(source, reinterpret_cast<char *>(header) + first, JX_PRIVATE_HEADER - first,
                                JX_TCP_SILENCE_LIMIT_MS)
            != JX_PRIVATE_HEADER - first)
        return JX_PRIVATE_STREAM_LOST;
    int32_t type = 0;
    int32_t bodyLength = 0;
    // There is no search for the next flag byte: after a wrong one the frame borders are unknown,
    // so the stream is given up.
    if (jx_private_parse_header(header, &type, &bodyLength) != 0) {
        JX_LOGE("Header flag is 0x%x, need 0x7e", header[0]);
        return JX_PRIVATE_STREAM_LOST;
    }
    JX_LOGD("===header total len  : [%d]", bodyLength + JX_PRIVATE_HEADER);

    if (type == JX_PRIVATE_REDIRECT) {
        // A redirect is decoded whole or not at all.
        if (int64_t(bodyLength) + 5 > capacity) {
            JX_LOGE("PrivateType 104(0x68): a body of %d bytes does not fit %d", bodyLength, capacity);
            // The body is read off in pieces and discarded, so the next call finds a header at the
            // right place. With a capacity of 400, a body of 1000 goes in pieces of 400, 400 and
            // 200. The result is -1 and not "lost", so the receive operation keeps the connection.
            for (int32_t left = bodyLength; left > 0;) {
                const int32_t piece = left < capacity ? left : capacity;
                if (jx_source_read_exact(source, buffer, piece, JX_TCP_SILENCE_LIMIT_MS) != piece)
                    break;
                left -= piece;
            }
            return -1;
        }
        if (bodyLength > 0
            && jx_source_read_exact(source, buffer, bodyLength, JX_TCP_SILENCE_LIMIT_MS) != bodyLength)
            return JX_PRIVATE_STREAM_LOST;
        service->lastDataMs = nowMs();
        JX_LOGI("Force len is %d toCM:buf[0]=0x%02x,buf[1]=0x%02x,content=[%d bytes]", bodyLength,
                bodyLength > 0 ? unsigned(uint8_t(buffer[0])) : 0u, bodyLength > 1 ? unsigned(uint8_t(buffer[1])) : 0u,
                bodyLength);
        *length = bodyLength;
        // The body has been read completely by now, so even a redirect that cannot be decoded
        // leaves the stream at the next header; *length is then cleared so that the caller does
        // not use the raw bytes.
        const int decoded = DecodeType104(service->loginKey, buffer, length, capacity);
        if (decoded != JX_RESULT_REDIRECTED)
            *length = 0;
        return decoded;
    }

    // Every type other than a redirect is handed on as stream data without looking at the type. An
    // empty body gives 0 bytes, and the next call reads a new header.
    int32_t count = 0;
    if (bodyLength > 0) {
        count = receiveBody(service, source, buffer, bodyLength < capacity ? bodyLength : capacity);
        if (count < 0)
            return JX_PRIVATE_STREAM_LOST;
    }
    *remain = bodyLength - count;
    *length = count;
    return 0;
}

// Decodes a redirect in place. The body starts with four length bytes for user, password, mount
// point and address, followed by those texts; the device id takes whatever is left. Lengths 3, 2,
// 4 and 1 in a body of 16 leave 16 - 4 - 10 = 2 for it. Afterwards each text ends in a NUL and the
// length bytes count that NUL.
int DecodeType104(const uint8_t key[32], char *buffer, int32_t *length, int32_t capacity)
{
    if (!key || !buffer || !length)
        return -1;
    const int32_t total = *length;
    if (total < 4) {
        JX_LOGE("PrivateType 104(0x68): a body of %d bytes has no lengths", total);
        return -1;
    }
    auto *bytes = reinterpret_cast<uint8_t *>(buffer);
    int32_t sizes[5] = {bytes[0], bytes[1], bytes[2], bytes[3], 0};
    sizes[4] = total - 4 - sizes[0] - sizes[1] - sizes[2] - sizes[3];
    JX_LOGD("DecodeType104 : len [%d], userLen [%d],passLen [%d], mpLen [%d],ipLen [%d],devLen [%d]", total, sizes[0],
            sizes[1], sizes[2], sizes[3], sizes[4]);
    // A negative rest means the four lengths claim more than the body holds: 3, 2, 4 and 1 in a
    // body of 10 give -4.
    if (sizes[4] < 0) {
        JX_LOGE("PrivateType 104(0x68): userLen:%d,passLen:%d, but header.len is %d", sizes[0], sizes[1], total);
        return -1;
    }
    for (int32_t field = 0; field < 4; ++field) {
        if (sizes[field] > JX_REDIRECT_TEXT_MAX) {
            JX_LOGE("PrivateType 104(0x68): field %d of %d bytes is longer than %d", field, sizes[field],
                    int(JX_REDIRECT_TEXT_MAX));
            return -1;
        }
    }
    // The five terminators make the result longer than the input, so the buffer needs total + 5
    // bytes. All checks come before the first byte is changed, so a rejected body is left as it
    // was.
    if (sizes[4] > JX_REDIRECT_DEVICE_MAX || int64_t(total) + 5 > capacity) {
        JX_LOGE("PrivateType 104(0x68): device id of %d bytes, %d bytes decoded into %d", sizes[4], total + 5,
                capacity);
        return -1;
    }
    int32_t starts[5];
    starts[0] = 4;
    for (int32_t field = 1; field < 5; ++field)
        starts[field] = starts[field - 1] + sizes[field - 1];
    // From the last field to the first, so nothing is overwritten before it is read: field k moves
    // right by k (the terminators of the fields before it).
    for (int32_t field = 4; field >= 0; --field) {
        // The key starts again at 0 for each field, so a field must be unscrambled on its own.
        // Source and target may overlap, hence memmove. In the example of 16 bytes the fields move
        // from 4, 7, 9, 13 and 14 to 4, 8, 11, 16 and 18.
        uint8_t *from = bytes + starts[field];
        scramble(key, from, sizes[field]);
        memmove(from + field, from, size_t(sizes[field]));
        from[field + sizes[field]] = 0;
    }
    // The new lengths let a reader step from field to field: 4, 3, 5 and 2 lead from offset 4 to
    // 8, 11, 16 and 18. *length leaves out the very last NUL, so 21 bytes are written in that
    // example but 20 reported.
    for (int32_t field = 0; field < 4; ++field)
        bytes[field] = uint8_t(sizes[field] + 1);
    *length = total + 4;
    return JX_RESULT_REDIRECTED;
}

// Builds the login frame and returns its full length, or -1. After the header come the login and
// device id lengths, both texts, salt, digest, coordinate system, period, mount point and
// signature.
int32_t handleLoginBuffer(St_private_t *service, uint8_t *buffer, int32_t capacity)
{
    if (!service || !buffer || !service->login || !service->devid || !service->mountpoint)
        return -1;
    const int32_t loginLength = int32_t(strnlen(service->login, JX_TEXT_MAX));
    const int32_t deviceLength = int32_t(strnlen(service->devid, 127));
    const int32_t total = 130 + loginLength + deviceLength;
    if (total > capacity)
        return -1;
    // The zeros matter later: the mount point field has a fixed width, and only the part the name
    // covers is written.
    memset(buffer, 0, size_t(total));
    putHeader(buffer, JX_PRIVATE_LOGIN, 0);
    JX_LOGD("\n###handleLoginBuffer MSGTYPE_LOGIN : %d", JX_PRIVATE_LOGIN);
    int32_t at = JX_PRIVATE_HEADER;
    buffer[at++] = uint8_t(loginLength);
    buffer[at++] = uint8_t(deviceLength);
    memcpy(buffer + at, service->login, size_t(loginLength));
    at += loginLength;
    memcpy(buffer + at, service->devid, size_t(deviceLength));
    at += deviceLength;
    JX_LOGD("\n###handleLoginBuffer loginLen : %d,login = [%s]", loginLength, service->login);
    JX_LOGD("\n###handleLoginBuffer deviceLen : %d", deviceLength);
    memcpy(buffer + at, service->salt, JX_PRIVATE_SALT);
    at += JX_PRIVATE_SALT;
    char saltHex[2 * JX_PRIVATE_SALT + 1];
    jx_hex_encode(service->salt, JX_PRIVATE_SALT, saltHex);
    JX_LOGD("\n###handleLoginBuffer salt : %s", saltHex);
    // Length 0 means that no digest is held yet, so one is made from the password. The nrvicc
    // connect stores the receiver's digest and sets the length beforehand, which skips this step.
    if (service->hmacContentLength == 0) {
        if (genhmac(service) != 0)
            return -1;
        service->hmacContentLength = JX_PRIVATE_DIGEST;
    }
    memcpy(buffer + at, service->hmac, JX_PRIVATE_DIGEST);
    at += JX_PRIVATE_DIGEST;
    buffer[at++] = uint8_t(service->coordsys);
    buffer[at++] = uint8_t(service->period);
    const size_t mountpointLength = strnlen(service->mountpoint, JX_TEXT_MAX);
    // A name that fills the whole field is refused too, so at least one zero byte follows it in
    // the record.
    if (mountpointLength >= JX_PRIVATE_MOUNTPOINT_FIELD) {
        JX_LOGE("\nThe mount point length is too long\n!");
        return -1;
    }
    memcpy(buffer + at, service->mountpoint, mountpointLength);
    at += JX_PRIVATE_MOUNTPOINT_FIELD;
    // The signature is still all zeros from init unless the nrvicc connect has filled it in.
    memcpy(buffer + at, service->sign, JX_PRIVATE_SIGNATURE);
    at += JX_PRIVATE_SIGNATURE;
    // The header is written again because the body length is known only now.
    putHeader(buffer, JX_PRIVATE_LOGIN, at - JX_PRIVATE_HEADER);
    return at;
}

// ------------------------------------------------------------------ operations

int jx_service_private_init(void *state, St_config_t *config)
{
    St_private_t *service = privateOf(state);
    if (!service)
        return -1;
    if (!config) {
        JX_LOGE("config is null");
        return -1;
    }
    // This also wipes the descriptor, so a socket still open from earlier use must be closed
    // before init.
    memset(service, 0, sizeof *service);
    service->config = config;
    // Zero is a valid descriptor, so the cleared field must be set to -1 to mean "no socket".
    service->socket = -1;
    // The texts are held as pointers, not copies: the config must outlive the service, and later
    // changes to it show through these fields.
    service->login = config->user;
    service->devid = config->device_id;
    service->pw = config->pwd;
    service->mountpoint = config->mountpoint;
    service->coordsys = config->coordsys;
    service->period = config->freq;
    service->authtype = config->authtype;
    service->blocktime = config->blocktime;
    return 0;
}

int jx_service_private_connect_service(void *state, const char *address, int32_t port)
{
    St_private_t *service = privateOf(state);
    if (!service || !service->config)
        return -1;
    JX_LOGI("current service : [private]");
    const int greeted = openAndGreet(service, address, port, "jx_service_private_connect_service");
    if (greeted != 0)
        return greeted;
    return logIn(service, "\nauth error!");
}

// Logs in with the receiver's identity instead of a configured password: the receiver answers the
// service's salt with its serial, a digest and a signature, which go into the same login record as
// in the other variant.
int jx_service_nrvicc_connect_service(void *state, const char *address, int32_t port)
{
    St_private_t *service = privateOf(state);
    if (!service || !service->config)
        return -1;
    JX_LOGI("current service : [nrvicc]");
    const int greeted = openAndGreet(service, address, port, "jx_service_nrvicc_connect_service");
    if (greeted != 0)
        return greeted;
    // The salt goes to the receiver inside a command line: it must be text that cannot end or
    // split that line.
    char challenge[JX_PRIVATE_SALT + 1] = {};
    memcpy(challenge, service->salt, JX_PRIVATE_SALT);
    if (!jx_auth_text_ok(challenge, JX_PRIVATE_SALT)) {
        JX_LOGE("the service's salt is not %d visible characters without a comma: not asked", int(JX_PRIVATE_SALT));
        closeSocket(service);
        return JX_RESULT_UNREACHABLE;
    }
    St_device_info_t identity{};
    const int identified = get_device_id(pstJxSDKContext->devices, challenge, &identity);
    // The receiver's own error code is passed on. The socket stays open without a login until a
    // disconnect or the next connect.
    if (identified != 0) {
        JX_LOGE("get device id error!");
        return identified;
    }
    // service->login has pointed at this text since init, so the serial must be stored before
    // logIn: the record and the login key are both made from it.
    snprintf(service->config->user, sizeof service->config->user, "%s", identity.serial);
    memcpy(service->hmac, identity.digest, JX_PRIVATE_DIGEST);
    memcpy(service->sign, identity.signature, JX_PRIVATE_SIGNATURE);
    memset(&identity, 0, sizeof identity);
    // A nonzero length tells handleLoginBuffer to send this digest rather than make one from the
    // password.
    service->hmacContentLength = JX_PRIVATE_DIGEST;
    return logIn(service, "\nauth error");
}

int jx_service_private_send(void *state, const char *bytes, int32_t count)
{
    St_private_t *service = privateOf(state);
    if (!service)
        return -1;
    // The lock is held through the whole write, so the descriptor cannot be closed, or its number
    // reused, in the middle of a frame. In return, a connect or disconnect waits for the write to
    // end.
    std::lock_guard<std::mutex> locker(g_socketLock);
    if (service->socket < 0 || !service->loggedIn || !bytes || count <= 0 || count > JX_PRIVATE_GGA_MAX)
        return -1;
    uint8_t frame[JX_PRIVATE_FRAME_BUFFER] = {};
    putHeader(frame, JX_PRIVATE_GGA, count);
    memcpy(frame + JX_PRIVATE_HEADER, bytes, size_t(count));
    // The header stays in clear, since the length in it is needed to find the end of the frame.
    scramble(service->loginKey, frame + JX_PRIVATE_HEADER, count);
    const int32_t length = JX_PRIVATE_HEADER + count;
    // After a partial frame, whatever is sent next would be read as its missing rest, so the
    // connection is shut down. The descriptor is kept for the disconnect to close.
    if (jx_WriteTCPRetry(service->socket, reinterpret_cast<const char *>(frame), length) != length) {
        jx_ShutdownTCP(service->socket);
        return -1;
    }
    return 0;
}

int jx_service_private_recv(void *state, char *buffer, int32_t *length)
{
    St_private_t *service = privateOf(state);
    if (!service)
        return -1;
    if (service->socket < 0) {
        JX_LOGE("fd is invalid");
        if (length)
            *length = 0;
        return -1;
    }
    if (!buffer || !length || *length <= 0)
        return -1;
    const St_jx_source_t source = jx_tcp_socket_source(service->socket);
    // The count of unread body bytes lives in the context, so a frame can be spread over several
    // calls. A result of 0, -1 or a redirect goes to the caller as it is.
    const int result = jx_private_stream_receive(service, &source, &pstJxSDKContext->mRemainLength, buffer, length);
    if (result == JX_PRIVATE_STREAM_LOST) {
        *length = 0;
        // No more bytes either way, but the descriptor stays ours until the disconnect, so the GGA
        // thread can never write into a socket that got its number since.
        jx_ShutdownTCP(service->socket);
        return -1;
    }
    return result;
}

St_config_t *jx_service_private_get_config(void *state)
{
    St_private_t *service = privateOf(state);
    return service ? service->config : nullptr;
}

// There is no base transport, so the result is null either way; the call to privateOf is there for
// its log line on a null state.
void *jx_service_private_get_base_proto(void *state)
{
    privateOf(state);
    return nullptr;
}

int jx_service_private_disconnect(void *state)
{
    St_private_t *service = privateOf(state);
    if (!service)
        return -1;
    if (service->socket < 0) {
        JX_LOGE("fd is invalid");
        return -1;
    }
    // With the length back at 0 the next login makes a new digest, which it needs because each
    // greeting brings its own salt.
    service->hmacContentLength = 0;
    service->hmac[0] = 0;
    closeSocket(service);
    return 0;
}

// The socket is checked first so that cleaning up a service without a connection counts as
// success; a disconnect would log an error and return -1.
int jx_service_private_cleanup(void *state)
{
    St_private_t *service = privateOf(state);
    if (!service)
        return -1;
    return service->socket >= 0 ? jx_service_private_disconnect(service) : 0;
}

int jx_service_private_net_fd(void *state)
{
    St_private_t *service = privateOf(state);
    return service ? service->socket : -1;
}

// Hands out the configured login and password as text, with an empty string for a null one.
// passwordIsText is not touched here.
int jx_service_private_mqtt_info(void *state, St_mqtt_info_t *info)
{
    St_private_t *service = privateOf(state);
    if (!service)
        return -1;
    if (!info) {
        JX_LOGE("req result point is null");
        return -1;
    }
    snprintf(info->login, sizeof info->login, "%s", service->login ? service->login : "");
    snprintf(info->passwordText, sizeof info->passwordText, "%s", service->pw ? service->pw : "");
    return 0;
}

// The broker login is the receiver's serial, and the password is a digest the receiver makes from
// the configured challenge. On a late failure info->login and passwordIsText are already changed,
// so info must not be used after -1.
int jx_service_nrvcc_mqtt_info(void *state, St_mqtt_info_t *info)
{
    St_private_t *service = privateOf(state);
    if (!service)
        return -1;
    if (!info) {
        JX_LOGE("req result point is null");
        return -1;
    }
    St_device_info_t identity{};
    if (get_device_identity(pstJxSDKContext->devices, &identity) != 0)
        return -1;
    snprintf(info->login, sizeof info->login, "%s", identity.serial);
    JX_LOGI("###jx_service_nrvcc_mqtt_info:  login_name :[%s]", info->login);
    info->passwordIsText = 0;
    const St_jx_settings_t settings = jx_settings_current();
    // The length must match exactly because the receiver is asked with the fixed
    // JX_MQTT_CHALLENGE_LENGTH; an unset challenge is caught here as well.
    if (strlen(settings.mqttChallenge) != JX_MQTT_CHALLENGE_LENGTH) {
        JX_LOGE("no MQTT challenge is set: the broker password cannot be made");
        return -1;
    }
    if (sdk_device_option_cmd_sha256(settings.mqttChallenge, JX_MQTT_CHALLENGE_LENGTH, info->digest) != 0) {
        JX_LOGE("the receiver gave no digest for the MQTT challenge");
        return -1;
    }
    return 0;
}
