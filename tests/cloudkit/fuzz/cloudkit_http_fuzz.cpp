// libFuzzer entry over the cloud kit's HTTP reply readers: the reply to a POST (its status line)
// and to a GET (header within one read's size, then a body of Content-Length bytes or in chunks),
// with the search they gather by. The input after three control bytes is what the server sends;
// the first byte picks the request and the caller's buffer. It is read whole, byte by byte and cut
// at random: the verdict, the status and the body delivered must be the same every time, no read
// may pass its buffer, and the search must find what a plain search finds.

#include "scriptedsource.h"

#include "jx_http.h"
#include "jx_util.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using fuzzkit::check;
using fuzzkit::ScriptedSource;

std::string readReply(const uint8_t *data, size_t size, ScriptedSource::Cut cut, uint32_t seed, bool get,
                      int32_t readSize, int32_t capacity)
{
    ScriptedSource script(data, size, cut, seed);
    const St_jx_source_t source = script.source();
    int status = -7;
    if (!get) {
        const int result = jx_http_read_post_reply(&source, &status);
        return std::to_string(result) + " " + std::to_string(status);
    }
    std::vector<char> body(size_t(capacity) + 16, '\x5a');
    int32_t length = capacity;
    const int result = jx_http_read_get_reply(&source, readSize, body.data(), &length, &status);
    check(length >= 0 && length <= capacity);
    check(result == JX_HTTP_REPLY_OK || length == 0);
    for (size_t i = size_t(capacity); i < body.size(); ++i)
        check(body[i] == '\x5a');
    return std::to_string(result) + " " + std::to_string(status) + " " + std::string(body.data(), size_t(length));
}

// The search the readers gather by, against a plain one: the needle is the input's first line.
void search(const uint8_t *data, size_t size)
{
    const auto *text = reinterpret_cast<const char *>(data);
    const char *lineEnd = static_cast<const char *>(memchr(text, '\n', size));
    if (!lineEnd || lineEnd == text)
        return;
    const std::string needle(text, size_t(lineEnd - text));
    if (needle.find('\0') != std::string::npos)
        return;
    const char *haystack = lineEnd + 1;
    const int32_t length = int32_t(size - size_t(haystack - text));
    const char *found = jx_find_text(haystack, length, needle.c_str());
    const char *expected = std::search(haystack, haystack + length, needle.begin(), needle.end());
    check(found == (expected == haystack + length ? nullptr : expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzkit::silenceKitLog();
    if (size < 3)
        return 0;
    if (data[0] % 5 == 4) {
        search(data + 3, size - 3);
        return 0;
    }
    const bool get = data[0] % 5 != 3;
    const int32_t readSize = data[0] & 0x80 ? JX_HTTPS_GET_READ : JX_HTTP_GET_READ;
    const int32_t capacity = data[0] & 0x40 ? 1 + (data[0] >> 1) % 32 : 4096;
    fuzzkit::compareCuts(data, size, [=](const uint8_t *server, size_t length, ScriptedSource::Cut cut, uint32_t seed) {
        return readReply(server, length, cut, seed, get, readSize, capacity);
    });
    return 0;
}
