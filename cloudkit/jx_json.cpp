/*
 * Checks JSON text and looks up values in it by path, without building a tree. A recursive-descent
 * validator walks the text once and tells malformed, truncated and too deeply nested input apart.
 * The search follows a path such as "a.b[2]" by byte offsets and hands back a pointer into the
 * caller's text. It relies on matched brackets and well-formed strings but does not run the
 * validator itself, so validation belongs before it. Copying a value and counting an array are
 * both built on that search, and no state is kept between calls.
 */
#include "jx_json.h"

#include "jx_util.h"

#include <cstdio>
#include <cstring>

namespace {

// Bounds the recursion between value() and container(), and with it the stack that hostile or
// broken nesting can use.
constexpr int kMaxDepth = 32;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ------------------------------------------------------------------ validation

class Validator
{
public:
    Validator(const char *text, int32_t length) : m_text(text), m_length(length) {}

    int run()
    {
        // Space is allowed on both sides of the one top-level value. Text of nothing but space is
        // invalid, and so is anything left over after the value, as in "1 2".
        skipSpace();
        if (atEnd())
            return JX_JSON_INVALID;
        const int result = value(0);
        if (result != JX_JSON_OK)
            return result;
        skipSpace();
        return atEnd() ? JX_JSON_OK : JX_JSON_INVALID;
    }

private:
    bool atEnd() const { return m_pos >= m_length; }
    // The cast matters where char is signed: a byte such as 0xC3 would otherwise compare as
    // negative, pass for a control character and miss the UTF-8 branch. Callers make sure first
    // that the end is not reached.
    unsigned char peek() const { return static_cast<unsigned char>(m_text[m_pos]); }
    void skipSpace()
    {
        while (!atEnd() && isSpace(m_text[m_pos]))
            ++m_pos;
    }

    // Ends inside an open container between tokens: truncated; elsewhere: invalid.
    int endInside(int depth) const { return depth > 0 ? JX_JSON_TRUNCATED : JX_JSON_INVALID; }

    // The first byte alone decides the kind of value. depth is the number of containers already
    // open around it, 0 at the top level.
    int value(int depth)
    {
        if (atEnd())
            return endInside(depth);
        switch (peek()) {
        case '{':
        case '[':
            return container(depth);
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            // Any other byte lands here too, including a stray ',' or ']'; number() refuses it
            // because it finds no digit.
            return number();
        }
    }

    int container(int depth)
    {
        // The outermost container arrives with depth 0, so 32 nested levels pass and the 33rd
        // gives JX_JSON_TOO_DEEP.
        if (depth + 1 > kMaxDepth)
            return JX_JSON_TOO_DEEP;
        const bool object = peek() == '{';
        const char close = object ? '}' : ']';
        ++m_pos;
        skipSpace();
        if (atEnd())
            return JX_JSON_TRUNCATED;
        // The empty container is settled before the loop, because from there on each round demands
        // an element.
        if (peek() == static_cast<unsigned char>(close)) {
            ++m_pos;
            return JX_JSON_OK;
        }
        for (;;) {
            if (object) {
                if (peek() != '"')
                    return JX_JSON_INVALID;
                const int key = string();
                if (key != JX_JSON_OK)
                    return key;
                skipSpace();
                if (atEnd())
                    return JX_JSON_TRUNCATED;
                if (peek() != ':')
                    return JX_JSON_INVALID;
                ++m_pos;
                skipSpace();
            }
            // Element and member value are parsed alike, one level deeper. If the text stops right
            // after a ':', value() sees a depth above 0 and reports truncation.
            const int element = value(depth + 1);
            if (element != JX_JSON_OK)
                return element;
            skipSpace();
            if (atEnd())
                return JX_JSON_TRUNCATED;
            if (peek() == static_cast<unsigned char>(close)) {
                ++m_pos;
                return JX_JSON_OK;
            }
            if (peek() != ',')
                return JX_JSON_INVALID;
            // After a comma another item must follow: in "[1,]" the ']' reaches value() and is
            // invalid, in "{"a":1,}" the '}' fails the quote test. The end check below also guards
            // the peek() at the top of the loop.
            ++m_pos;
            skipSpace();
            if (atEnd())
                return JX_JSON_TRUNCATED;
        }
    }

    int word(const char *expected)
    {
        const int32_t n = static_cast<int32_t>(strlen(expected));
        // The length is compared first so that memcmp stays inside the text. A longer word such as
        // "truely" passes here, and the caller then rejects the "ly".
        if (m_length - m_pos < n || memcmp(m_text + m_pos, expected, size_t(n)) != 0)
            return JX_JSON_INVALID;
        m_pos += n;
        return JX_JSON_OK;
    }

    // Consumes a run of digits; false when there is not even one.
    bool digits()
    {
        const int32_t start = m_pos;
        while (!atEnd() && isDigit(m_text[m_pos]))
            ++m_pos;
        return m_pos > start;
    }

    int number()
    {
        if (!atEnd() && peek() == '-')
            ++m_pos;
        if (atEnd())
            return JX_JSON_INVALID;
        // A leading zero stands alone: in "012" only the 0 is consumed, and the caller fails on
        // the "12" that remains. "0.5" goes on to the fraction below.
        if (peek() == '0')
            ++m_pos;
        else if (!digits())
            return JX_JSON_INVALID;
        if (!atEnd() && peek() == '.') {
            ++m_pos;
            if (!digits())
                return JX_JSON_INVALID;
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++m_pos;
            if (!atEnd() && (peek() == '+' || peek() == '-'))
                ++m_pos;
            if (!digits())
                return JX_JSON_INVALID;
        }
        return JX_JSON_OK;
    }

    // Four hex digits after "\u"; -1 when they are not there.
    int32_t escapeCode()
    {
        if (m_length - m_pos < 4)
            return -1;
        int32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = jx_hex_digit(m_text[m_pos + i]);
            if (digit < 0)
                return -1;
            code = code * 16 + digit;
        }
        m_pos += 4;
        return code;
    }

    bool escape()
    {
        if (atEnd())
            return false;
        const unsigned char c = peek();
        ++m_pos;
        if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't' || c < 0x20)
            return true;
        if (c != 'u')
            return false;
        const int32_t code = escapeCode();
        // Refuses three cases at once: -1 for missing hex digits, the code 0, and a low surrogate
        // with no high one before it.
        if (code <= 0 || (code >= 0xDC00 && code <= 0xDFFF))
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (m_length - m_pos < 2 || m_text[m_pos] != '\\' || m_text[m_pos + 1] != 'u')
                return false;
            m_pos += 2;
            const int32_t low = escapeCode();
            return low >= 0xDC00 && low <= 0xDFFF;
        }
        return true;
    }

    // Takes one following byte of a UTF-8 sequence. The default range is the general one; utf8()
    // narrows it for the second byte after certain lead bytes.
    bool continuation(unsigned char low = 0x80, unsigned char high = 0xBF)
    {
        if (atEnd() || peek() < low || peek() > high)
            return false;
        ++m_pos;
        return true;
    }

    // Accepts only well-formed UTF-8. The lead bytes 0xC0 and 0xC1 and the narrowed ranges after
    // 0xE0 and 0xF0 exclude overlong forms, the one after 0xED excludes encoded surrogates, and
    // the one after 0xF4 excludes code points above U+10FFFF.
    bool utf8()
    {
        const unsigned char lead = peek();
        ++m_pos;
        if (lead >= 0xC2 && lead <= 0xDF)
            return continuation();
        if (lead == 0xE0)
            return continuation(0xA0, 0xBF) && continuation();
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            return continuation() && continuation();
        if (lead == 0xED)
            return continuation(0x80, 0x9F) && continuation();
        if (lead == 0xF0)
            return continuation(0x90, 0xBF) && continuation() && continuation();
        if (lead >= 0xF1 && lead <= 0xF3)
            return continuation() && continuation() && continuation();
        if (lead == 0xF4)
            return continuation(0x80, 0x8F) && continuation() && continuation();
        return false;
    }

    int string()
    {
        ++m_pos; // the opening quote
        while (!atEnd()) {
            const unsigned char c = peek();
            if (c == '"') {
                ++m_pos;
                return JX_JSON_OK;
            }
            // A raw control character, such as a line break, may not stand in a string.
            if (c < 0x20)
                return JX_JSON_INVALID;
            if (c == '\\') {
                ++m_pos;
                if (!escape())
                    return JX_JSON_INVALID;
            } else if (c >= 0x80) {
                if (!utf8())
                    return JX_JSON_INVALID;
            } else {
                ++m_pos;
            }
        }
        // A string cut off by the end of the text is invalid rather than truncated, even inside an
        // open container.
        return JX_JSON_INVALID;
    }

    const char *m_text;
    int32_t m_length;
    // Offset of the next unread byte. It never passes m_length, since each step forward follows a
    // check that the bytes are there.
    int32_t m_pos = 0;
};

// ------------------------------------------------------------------ search (on a validated document)

struct Cursor
{
    const char *text;
    int32_t length;

    int32_t skipSpace(int32_t pos) const
    {
        while (pos < length && isSpace(text[pos]))
            ++pos;
        return pos;
    }

    // End of the string starting at pos (the quote), just past its closing quote; -1 when unterminated.
    int32_t stringEnd(int32_t pos) const
    {
        // A backslash skips the byte after it, so an escaped quote does not end the string. For
        // "ab" with its opening quote at 5 the result is 9.
        for (++pos; pos < length; ++pos) {
            if (text[pos] == '\\')
                ++pos;
            else if (text[pos] == '"')
                return pos + 1;
        }
        return -1;
    }

    // End of the value starting at pos; -1 when it runs past the text.
    int32_t valueEnd(int32_t pos) const
    {
        if (pos >= length)
            return -1;
        const char c = text[pos];
        if (c == '"')
            return stringEnd(pos);
        if (c == '{' || c == '[') {
            // One counter serves both bracket kinds, which is enough because validated text has
            // them properly matched. Strings are jumped over whole, so brackets inside them are
            // not counted.
            int depth = 0;
            while (pos < length) {
                const char d = text[pos];
                if (d == '"') {
                    pos = stringEnd(pos);
                    if (pos < 0)
                        return -1;
                    continue;
                }
                if (d == '{' || d == '[')
                    ++depth;
                else if ((d == '}' || d == ']') && --depth == 0)
                    return pos + 1;
                ++pos;
            }
            return -1;
        }
        // Numbers and literals run up to a space, a comma, a closing bracket or the end of the
        // text. If pos already stands on such a delimiter it is returned unchanged, which
        // jx_json_search takes as no value.
        while (pos < length && !isSpace(text[pos]) && text[pos] != ',' && text[pos] != '}' && text[pos] != ']')
            ++pos;
        return pos;
    }

    // Start of the item after the value at pos in an array or object; -1 at the last one.
    int32_t nextItem(int32_t pos) const
    {
        pos = valueEnd(pos);
        if (pos < 0)
            return -1;
        pos = skipSpace(pos);
        // A closing bracket instead of a comma means the last item, and the -1 ends the loops in
        // member() and element().
        return pos < length && text[pos] == ',' ? skipSpace(pos + 1) : -1;
    }

    // Start of the member's value in the object at pos; -1 when absent.
    int32_t member(int32_t pos, const char *name, int32_t nameLength) const
    {
        if (pos >= length || text[pos] != '{')
            return -1;
        pos = skipSpace(pos + 1);
        while (pos >= 0 && pos < length && text[pos] == '"') {
            const int32_t keyEnd = stringEnd(pos);
            if (keyEnd < 0)
                return -1;
            // Compares the raw bytes between the quotes: for "id" at 1, keyEnd is 5 and 5 - 1 - 2
            // gives length 2. Escapes in a key are not decoded, so a key written with them matches
            // only a name spelled the same way.
            const bool same = keyEnd - pos - 2 == nameLength && memcmp(text + pos + 1, name, size_t(nameLength)) == 0;
            pos = skipSpace(keyEnd);
            if (pos >= length || text[pos] != ':')
                return -1;
            pos = skipSpace(pos + 1);
            // The first match wins when a key occurs twice. Otherwise pos stands on the value's
            // start, which is where nextItem() has to begin.
            if (same)
                return pos;
            pos = nextItem(pos);
        }
        return -1;
    }

    // Start of element n of the array at pos; -1 when absent.
    int32_t element(int32_t pos, int64_t n) const
    {
        if (pos >= length || text[pos] != '[')
            return -1;
        pos = skipSpace(pos + 1);
        // Without this check, element 0 of an empty array would be reported at the closing
        // bracket.
        if (pos < length && text[pos] == ']')
            return -1;
        for (int64_t i = 0; pos >= 0 && pos < length; ++i) {
            if (i == n)
                return pos;
            pos = nextItem(pos);
        }
        return -1;
    }
};

// The first byte identifies the type; in validated text what is left for the default is a digit or
// a minus sign.
int typeOf(char c)
{
    switch (c) {
    case '"':
        return JX_JSON_STRING;
    case 't':
        return JX_JSON_TRUE;
    case 'f':
        return JX_JSON_FALSE;
    case 'n':
        return JX_JSON_NULL;
    case '{':
        return JX_JSON_OBJECT;
    case '[':
        return JX_JSON_ARRAY;
    default:
        return JX_JSON_NUMBER;
    }
}

} // namespace

int jx_json_validate(const char *text, int32_t length)
{
    if (!text)
        return JX_JSON_NULL_ARGUMENT;
    if (length <= 0)
        return JX_JSON_BAD_ARGUMENT;
    return Validator(text, length).run();
}

int jx_json_search(const char *text, int32_t length, const char *path, int32_t pathLength, const char **value,
                   int32_t *valueLength, int32_t *type)
{
    if (!text || !path || !value || !valueLength)
        return JX_JSON_NULL_ARGUMENT;
    if (length <= 0 || pathLength <= 0)
        return JX_JSON_BAD_ARGUMENT;
    const Cursor cursor{text, length};
    int32_t pos = cursor.skipSpace(0);
    bool found = true; // once a step fails, the path is still checked to the end for its form
    int32_t i = 0;
    while (i < pathLength) {
        // An index step holds one to nine digits between brackets. It may open the path or follow
        // a dot, so "a.[2]" and "a[2]" lead to the same element.
        if (path[i] == '[') {
            int32_t digits = 0;
            int64_t index = 0;
            for (++i; i < pathLength && isDigit(path[i]); ++i, ++digits)
                index = index * 10 + (path[i] - '0');
            if (digits < 1 || digits > 9 || i >= pathLength || path[i] != ']')
                return JX_JSON_BAD_ARGUMENT;
            ++i;
            if (found) {
                pos = cursor.element(pos, index);
                found = pos >= 0;
            }
        } else {
            const int32_t start = i;
            while (i < pathLength && path[i] != '.' && path[i] != '[')
                ++i;
            if (i == start)
                return JX_JSON_BAD_ARGUMENT;
            if (found) {
                pos = cursor.member(pos, path + start, i - start);
                found = pos >= 0;
            }
        }
        if (i < pathLength && path[i] == '.') {
            ++i;
            if (i >= pathLength)
                return JX_JSON_BAD_ARGUMENT;
        } else if (i < pathLength && path[i] != '[') {
            // Reached only after an index step, since a name runs on to the next '.' or '['. It
            // rejects paths such as "a[0]b".
            return JX_JSON_BAD_ARGUMENT;
        }
    }
    // Comes after the whole path has been read, so a malformed path gives JX_JSON_BAD_ARGUMENT
    // even if an early step was already missing.
    if (!found)
        return JX_JSON_NOT_FOUND;
    const int32_t end = cursor.valueEnd(pos);
    if (end < 0 || end == pos)
        return JX_JSON_NOT_FOUND;
    const int kind = typeOf(text[pos]);
    if (type)
        *type = kind;
    // The result points into text, with no terminating zero and no copy. A string is given without
    // its quotes and with its escapes as written: for "ab" at 5, end is 9 and the length is 2.
    if (kind == JX_JSON_STRING) {
        *value = text + pos + 1;
        *valueLength = end - pos - 2;
    } else {
        *value = text + pos;
        *valueLength = end - pos;
    }
    return JX_JSON_OK;
}

int jx_json_get_text(const char *text, int32_t length, const char *path, int32_t pathLength, int32_t destinationSize,
                     char *destination)
{
    if (!destination)
        return JX_JSON_NULL_ARGUMENT;
    const char *value = nullptr;
    int32_t valueLength = 0;
    const int status = jx_json_search(text, length, path, pathLength, &value, &valueLength, nullptr);
    if (status != JX_JSON_OK)
        return status;
    // One byte is kept for the terminating zero, so a value of 5 bytes needs a destination of at
    // least 6. A size of zero or less always fails here, and the destination is untouched on every
    // failure.
    if (valueLength >= destinationSize)
        return JX_JSON_TOO_SMALL;
    memcpy(destination, value, size_t(valueLength));
    destination[valueLength] = '\0';
    return JX_JSON_OK;
}

int jx_json_array_size(const char *text, int32_t length, const char *path, int32_t pathLength, int32_t *count)
{
    if (!count)
        return JX_JSON_NULL_ARGUMENT;
    const char *value = nullptr;
    int32_t valueLength = 0;
    // Makes sure that the path is well formed and leads to something, so that a failed search in
    // the loop below can only mean that the elements have run out.
    const int status = jx_json_search(text, length, path, pathLength, &value, &valueLength, nullptr);
    if (status != JX_JSON_OK)
        return status;
    int32_t n = 0;
    // Probes index 0, 1, 2 and so on until one is absent; that index is the count. A value that is
    // not an array has no element 0 and yields 0 with JX_JSON_OK. Each probe searches from the
    // start of the text, so the cost grows faster than the array.
    for (;; ++n) {
        char elementPath[256];
        const int written = snprintf(elementPath, sizeof elementPath, "%.*s.[%d]", pathLength, path, n);
        // The built path must fit in 255 characters: a 251-character path still fits with ".[0]",
        // but not with ".[10]". On this failure *count is not written.
        if (written < 0 || written >= int(sizeof elementPath))
            return JX_JSON_PATH_FAILED;
        if (jx_json_search(text, length, elementPath, written, &value, &valueLength, nullptr) != JX_JSON_OK)
            break;
    }
    *count = n;
    return JX_JSON_OK;
}
