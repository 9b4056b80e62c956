/*
 * Turns messages and receiver output into lines of at most JX_LOG_LINE_MAX bytes and dispatches
 * them to the sinks in the context's debugRegistry. Formatted and raw lines both ask nobodyListens
 * first, so no line is built for an empty registry. Receiver output goes byte by byte through
 * hiddenByte, whose state the caller keeps between reads, then through a LineWriter and out by
 * jx_log_raw. pstJxSDKContext must point to a context before the first line is logged.
 */
#include "jx_log.h"

#include "jx_context.h"
#include "jx_util.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// "JXSDK" matches in either case, "SDK" only as written; other tags, a null tag and raw lines go
// out without a prefix.
bool hasPrefix(const char *tag, int32_t level)
{
    return level != JX_LOG_RAW && tag && (jx_text_equal_nocase(tag, "JXSDK") == 0 || jx_text_equal(tag, "SDK") == 0);
}

// Writes the prefix; returns its length (at most JX_LOG_LINE_MAX).
int writePrefix(char *line, const char *module, const char *tag, int32_t level)
{
    char time[64];
    jx_log_time_text(time);
    const int written = snprintf(line, JX_LOG_LINE_MAX + 1, "[%s] [%s] [%s] [%s] LOG: ", time, module ? module : "",
                                 tag, jx_log_level_letter(level));
    // snprintf reports the length the whole text would have had. With a very long module name that
    // could be 3000, so it is cut to 2048 to keep line + length inside the buffer.
    return written < 0 ? 0 : (written > JX_LOG_LINE_MAX ? JX_LOG_LINE_MAX : written);
}

St_callbackmgr_t *sinks()
{
    return &pstJxSDKContext->debugRegistry;
}

// No sink at all: nothing to build.
bool nobodyListens(int *result)
{
    // A missing registry gives result 2, an existing one without sinks gives 0; both make the
    // caller return early.
    if (!jx_callbackmgr_exists(sinks())) {
        *result = 2;
        return true;
    }
    *result = 0;
    return sinks()->used.load() == 0;
}

} // namespace

const char *jx_log_level_letter(int32_t level)
{
    switch (level) {
    case JX_LOG_VERBOSE:
        return "V";
    case JX_LOG_DEBUG:
        return "D";
    case JX_LOG_INFO:
        return "I";
    case JX_LOG_WARN:
        return "W";
    case JX_LOG_ERROR:
        return "E";
    case JX_LOG_SPECIAL:
        return "S";
    default:
        return "?";
    }
}

void jx_log_time_text(char *output)
{
    if (!output)
        return;
    const int64_t ms = jx_current_ms();
    int64_t seconds = ms / 1000;
    St_calendar_t calendar{};
    jx_shifted_calendar(&seconds, &calendar, 8, 0, 1);
    // The last field is in microseconds but has millisecond resolution: a time ending in 123 ms
    // prints as 123000.
    snprintf(output, 64, "%d-%02d-%02d %d:%d:%d:%llu", calendar.year, calendar.month, calendar.day, calendar.hour,
             calendar.minute, calendar.second, static_cast<unsigned long long>(ms % 1000) * 1000ULL);
}

int jx_log_print(const char *module, const char *tag, int32_t level, const char *format, ...)
{
    int result = 0;
    if (nobodyListens(&result) || !format)
        return result;
    char line[JX_LOG_LINE_MAX + 1] = {};
    int length = hasPrefix(tag, level) ? writePrefix(line, module, tag, level) : 0;
    va_list args;
    va_start(args, format);
    const int written = vsnprintf(line + length, size_t(JX_LOG_LINE_MAX + 1 - length), format, args);
    va_end(args);
    length += written;
    // vsnprintf also returns the untruncated length, so a 5000-byte message is dispatched as the
    // 2048 bytes that are really in the line.
    if (length > JX_LOG_LINE_MAX)
        length = JX_LOG_LINE_MAX;
    if (length < 0)
        length = 0;
    return jx_callbackmgr_dispatch(sinks(), 0, line, length);
}

int jx_log_raw(const char *module, const char *tag, int32_t level, const char *data, int32_t length)
{
    int result = 0;
    if (nobodyListens(&result))
        return result;
    char line[JX_LOG_LINE_MAX + 1] = {};
    int written = hasPrefix(tag, level) ? writePrefix(line, module, tag, level) : 0;
    if (data && length > 0) {
        // Data beyond the room left after the prefix is cut off. The length travels with the line,
        // so NUL bytes in the data do not end it.
        const int32_t room = JX_LOG_LINE_MAX - written;
        const int32_t copied = length < room ? length : room;
        memcpy(line + written, data, size_t(copied));
        written += copied;
    }
    return jx_callbackmgr_dispatch(sinks(), 0, line, written);
}

void register_debug_callback(void *user, int32_t id, jx_callback_fn callback)
{
    JxSDKContext *context = pstJxSDKContext;
    // The registry uses the entry array inside the context. If creation fails the sink is not
    // registered, and the caller is not told.
    if (!jx_callbackmgr_exists(&context->debugRegistry)
        && jx_callbackmgr_create(&context->debugRegistry, context->debugEntries, JX_DEBUG_ENTRIES) != 0)
        return;
    jx_callbackmgr_register(&context->debugRegistry, user, id, callback);
}

namespace {

const char kAuthHead[] = "$JXAUTH,";
constexpr int32_t kAuthHeadLength = sizeof kAuthHead - 1;
constexpr int32_t kAuthFieldsBeforeData = 4; // version, type, status, length

// Advances the redactor over one byte; true when the byte is reply data to keep out of the log.
bool hiddenByte(St_log_redactor_t *redactor, char byte)
{
    // The comma that ends the head is not counted. In "$JXAUTH,1,2,0,5,DATA" the commas after 1,
    // 2, 0 and 5 bring the count to 4, so DATA is hidden up to the next CR or LF, which resets the
    // match.
    if (redactor->headMatched == kAuthHeadLength) {
        if (byte == '\r' || byte == '\n') {
            redactor->headMatched = 0;
            redactor->commas = 0;
            return false;
        }
        if (redactor->commas >= kAuthFieldsBeforeData)
            return true;
        if (byte == ',')
            ++redactor->commas;
        return false;
    }
    const char upper = byte >= 'a' && byte <= 'z' ? char(byte - 'a' + 'A') : byte;
    // '$' occurs only at the start of the head, so after a mismatch the match can restart at 1 on
    // a '$' and otherwise at 0 without missing a head.
    if (upper == kAuthHead[redactor->headMatched])
        ++redactor->headMatched;
    else
        redactor->headMatched = byte == '$' ? 1 : 0;
    redactor->commas = 0;
    return false;
}

bool isText(unsigned char byte)
{
    return (byte >= 0x20 && byte <= 0x7E) || byte == '\r' || byte == '\n' || byte == '\t';
}

// Collects one line and silently drops what exceeds JX_LOG_LINE_MAX, so callers need no length
// checks of their own.
class LineWriter
{
public:
    void append(const char *text, int32_t length)
    {
        const int32_t room = JX_LOG_LINE_MAX - m_length;
        const int32_t copied = length < room ? length : room;
        if (copied > 0) {
            memcpy(m_line + m_length, text, size_t(copied));
            m_length += copied;
        }
    }
    void appendHiddenRun(St_log_redactor_t *redactor)
    {
        if (redactor->hidden == 0)
            return;
        char marker[48];
        const int n = snprintf(marker, sizeof marker, "<%d bytes hidden>", redactor->hidden);
        append(marker, n);
        redactor->hidden = 0;
    }
    const char *line() const { return m_line; }
    int32_t length() const { return m_length; }

private:
    char m_line[JX_LOG_LINE_MAX + 1] = {};
    int32_t m_length = 0;
};

} // namespace

int jx_log_receiver_read(St_log_redactor_t *redactor, const char *data, int32_t length)
{
    St_log_redactor_t scratch{};
    if (!redactor)
        redactor = &scratch;
    if (!data || length <= 0)
        return 0;
    bool binary = false;
    // One byte that is not text switches the whole read to hex, so this is settled before anything
    // is written.
    for (int32_t i = 0; i < length && !binary; ++i)
        binary = !isText(static_cast<unsigned char>(data[i]));

    LineWriter writer;
    if (binary) {
        char head[48];
        writer.append(head, snprintf(head, sizeof head, "[binary %d bytes] ", length));
    }
    static const char kDigits[] = "0123456789abcdef";
    // The loop goes through all the bytes even when the line is full, because the redactor must be
    // up to date for the next read.
    for (int32_t i = 0; i < length; ++i) {
        if (hiddenByte(redactor, data[i])) {
            ++redactor->hidden;
            continue;
        }
        writer.appendHiddenRun(redactor);
        if (binary) {
            const auto byte = static_cast<unsigned char>(data[i]);
            const char pair[2] = {kDigits[byte >> 4], kDigits[byte & 0x0F]};
            writer.append(pair, 2);
        } else {
            writer.append(data + i, 1);
        }
    }
    writer.appendHiddenRun(redactor); // a reply that goes on in the next read is still hidden there
    return jx_log_raw("SDK", "FW", JX_LOG_RAW, writer.line(), writer.length());
}
