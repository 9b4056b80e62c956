// libFuzzer entry over the cloud kit's readers of the private protocol, as a login and the stream
// after it see the service: the greeting with its salt, the authentication reply, then frames of
// corrections (longer ones over several reads) and redirects, whose decoded records are checked
// again as the corrections loop checks them before use. The input after three control bytes is
// what the service sends; the first byte picks the caller's buffer. It is read whole, byte by
// byte and cut at random with quiet turns between pieces: the salt, the verdicts, the corrections
// and the redirects must be the same every time, and no read may pass its buffer.

#include "scriptedsource.h"

#include "jx_rtcm.h"
#include "jx_service_private.h"

#include <string>
#include <vector>

namespace {

using fuzzkit::check;
using fuzzkit::ScriptedSource;

// A record decoded from the stream, as the corrections loop takes it apart before it follows it.
void checkRedirect(const char *buffer, int32_t length, int32_t capacity, fuzzkit::Transcript *transcript)
{
    check(length >= 8 && length + 1 <= capacity);
    St_redirect_record_t record{};
    const bool taken = jx_read_redirect_record(buffer, length, capacity, &record);
    // The decoder's own layout: four lengths counting their terminators, five terminated texts.
    bool plain = true;
    int32_t at = 4;
    for (int field = 0; field < 4; ++field) {
        const int32_t size = uint8_t(buffer[field]);
        check(size >= 1 && at + size <= length && buffer[at + size - 1] == '\0');
        plain = plain && !memchr(buffer + at, '\0', size_t(size - 1));
        at += size;
    }
    check(buffer[length] == '\0');
    plain = plain && !memchr(buffer + at, '\0', size_t(length - at));
    const bool addressed = uint8_t(buffer[3]) > 1;
    check(taken == (plain && addressed));
    if (taken)
        check(strlen(record.address) == size_t(uint8_t(buffer[3]) - 1) && strlen(record.deviceId) <= 127);
    transcript->event(taken ? "redirect" : "redirect refused", buffer, length + 1);
}

std::string readAll(const uint8_t *data, size_t size, ScriptedSource::Cut cut, uint32_t seed, int32_t capacity)
{
    static St_private_t service;
    static char login[] = "sdp0000001";
    memset(&service, 0, sizeof service);
    service.login = login;
    check(jx_private_login_key(login, service.loginKey) == 0);
    service.socket = -1;
    ScriptedSource script(data, size, cut, seed, true);
    const St_jx_source_t source = script.source();
    fuzzkit::Transcript transcript;

    uint8_t salt[JX_PRIVATE_SALT_FIELD];
    memset(salt, 0xA5, sizeof salt);
    if (jx_private_read_greeting(&source, 60000, salt) != 0) {
        for (const uint8_t byte : salt)
            check(byte == 0xA5); // a refused greeting leaves the salt alone
        transcript.event("no greeting");
        return transcript.text();
    }
    transcript.event("salt", reinterpret_cast<const char *>(salt), sizeof salt);
    int32_t code = 0;
    if (jx_private_read_auth_reply(&source, 60000, &code) != 0) {
        transcript.event("no authentication reply");
        return transcript.text();
    }
    transcript.event("code " + std::to_string(code));
    if (code != JX_PRIVATE_AUTH_OK)
        return transcript.text();
    service.lastDataMs = jx_micro_counter() / 1000; // the login's reply was the last data

    std::vector<char> buffer(size_t(capacity) + 16, '\x5a');
    int32_t remain = 0;
    const int guard = 4 * int(size) + 64;
    for (int call = 0;; ++call) {
        check(call < guard); // every call takes a byte, or waits once for the next piece
        int32_t length = capacity;
        const int result = jx_private_stream_receive(&service, &source, &remain, buffer.data(), &length);
        check(remain >= 0 && remain <= 0xFFFF);
        for (size_t i = size_t(capacity); i < buffer.size(); ++i)
            check(buffer[i] == '\x5a');
        if (result == 0) {
            check(length >= 0 && length <= capacity);
            transcript.data(buffer.data(), length);
        } else if (result == 1101) {
            checkRedirect(buffer.data(), length, capacity, &transcript);
        } else if (result == -1) {
            check(length == 0);
            transcript.event("redirect too long");
        } else {
            check(result == JX_PRIVATE_STREAM_LOST);
            transcript.event("lost");
            break;
        }
    }
    return transcript.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzkit::silenceKitLog();
    if (size < 1)
        return 0;
    const int32_t capacity = data[0] & 0x80 ? 2048 : 1 + data[0] % 128;
    fuzzkit::compareCuts(data, size, [capacity](const uint8_t *service, size_t length, ScriptedSource::Cut cut,
                                                uint32_t seed) { return readAll(service, length, cut, seed, capacity); });
    return 0;
}
