/*
 * Provides a block pool laid out inside memory the caller owns, bit and hexadecimal conversion,
 * and text helpers that accept null pointers. The pool keeps its blocks, handle and bitmap in that
 * one area, and taking or giving back a block changes the bitmap under the pool's mutex. The other
 * functions keep no state and work only on their arguments, so the caller answers for buffer sizes
 * wherever no capacity is passed.
 */
#include "jx_util.h"

#include <cstring>

// ------------------------------------------------------------------ pool

static_assert(sizeof(St_pool_t) <= 41, "the pool handle must fit the room the layout leaves for it");

// Example with length 1000 and blockSize 10: blocks are rounded up to 16 bytes, room is 1000 - 12
// - 41 = 947, which holds 59 blocks, and 56 of them are used. The handle goes to offset 59 x 16 =
// 944, with 7 bitmap bytes behind it. The area should be aligned to 8 bytes, since handle and
// blocks sit at multiples of 8 from its start.
St_pool_t *jx_pool_create(void *area, int32_t length, int32_t blockSize)
{
    if (!area || blockSize < 1 || length < 1)
        return nullptr;
    const int64_t blocksAtGivenSize = length / blockSize;
    const int64_t rounded = (int64_t(blockSize) + 7) / 8 * 8;
    // The bitmap's share is reckoned from the unrounded block size, which gives at least as many
    // blocks as are really made, so it is never too small.
    const int64_t room = length - blocksAtGivenSize / 8 - 41;
    if (room < rounded)
        return nullptr;
    const int64_t unroundedCount = room / rounded;
    // Whole groups of 8 let jx_pool_take treat each bitmap byte as fully valid; up to 7 blocks
    // before the handle stay unused.
    const int64_t count = unroundedCount / 8 * 8;
    const int64_t handleOffset = unroundedCount * rounded;
    if (count < 8 || handleOffset + int64_t(sizeof(St_pool_t)) + count / 8 > length)
        return nullptr;

    auto *bytes = static_cast<uint8_t *>(area);
    memset(bytes, 0, size_t(length));
    auto *pool = reinterpret_cast<St_pool_t *>(bytes + handleOffset);
    pool->blockSize = static_cast<int32_t>(rounded);
    pool->blockCount = static_cast<int32_t>(count);
    pool->used = 0;
    pool->mutex = nullptr;
    pool->bitmap = bytes + handleOffset + sizeof(St_pool_t);
    pool->blocks = bytes;
    if (jx_mutex_create(&pool->mutex) != 0)
        return nullptr;
    return pool;
}

void *jx_pool_take(St_pool_t *pool)
{
    if (!pool)
        return nullptr;
    void *block = nullptr;
    jx_mutex_lock(pool->mutex);
    // First fit: full bytes are skipped whole. With byte 0 at 0xFF and byte 1 at 0x05, bit 1 of
    // byte 1 is the first clear one, which is block 9.
    for (int32_t byte = 0; byte < pool->blockCount / 8 && !block; ++byte) {
        if (pool->bitmap[byte] == 0xFF)
            continue;
        for (int32_t bit = 0; bit < 8; ++bit) {
            if (!(pool->bitmap[byte] & (1u << bit))) {
                pool->bitmap[byte] = static_cast<uint8_t>(pool->bitmap[byte] | (1u << bit));
                ++pool->used;
                block = pool->blocks + int64_t(byte * 8 + bit) * pool->blockSize;
                break;
            }
        }
    }
    jx_mutex_unlock(pool->mutex);
    return block;
}

void jx_pool_give_back(St_pool_t *pool, void *block)
{
    if (!pool || !block)
        return;
    const int64_t offset = static_cast<uint8_t *>(block) - pool->blocks;
    // Rejects pointers outside the blocks or into the middle of one. It needs no lock, as these
    // fields do not change after creation.
    if (offset < 0 || offset % pool->blockSize != 0 || offset / pool->blockSize >= pool->blockCount)
        return;
    const int64_t index = offset / pool->blockSize;
    jx_mutex_lock(pool->mutex);
    uint8_t &bits = pool->bitmap[index / 8];
    const uint8_t mask = static_cast<uint8_t>(1u << (index % 8));
    // A block that is already free is left alone, so giving it back twice neither lowers used
    // twice nor wipes it again.
    if (bits & mask) {
        bits = static_cast<uint8_t>(bits & ~mask);
        // Zeroed before the mutex is released, so the next taker gets a clean block and its data
        // cannot be overwritten by this step.
        memset(block, 0, size_t(pool->blockSize));
        --pool->used;
    }
    jx_mutex_unlock(pool->mutex);
}

// ------------------------------------------------------------------ bits

uint32_t jx_get_bits(const uint8_t *bytes, uint32_t offset, uint32_t count)
{
    if (!bytes || count > 32)
        return 0;
    uint32_t value = 0;
    // Bits are shifted in from the left and may cross bytes: from 0x12 0x34, offset 4 and count 8
    // give 0x23. The caller must make sure the bytes reach that far.
    for (uint32_t i = offset; i < offset + count; ++i)
        value = (value << 1) | ((bytes[i / 8] >> (7 - i % 8)) & 1u);
    return value;
}

void jx_set_bits(uint8_t *bytes, uint32_t offset, uint32_t count, uint32_t value)
{
    if (!bytes || count < 1 || count > 32)
        return;
    // Writes the highest of the count bits first and keeps the neighbouring bits; bits of value
    // above count are ignored. Value 5 with count 3 at offset 6 sets bit 6, clears bit 7 and sets
    // bit 8, the top bit of the next byte.
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t i = offset + k;
        const uint8_t mask = static_cast<uint8_t>(1u << (7 - i % 8));
        if ((value >> (count - 1 - k)) & 1u)
            bytes[i / 8] = static_cast<uint8_t>(bytes[i / 8] | mask);
        else
            bytes[i / 8] = static_cast<uint8_t>(bytes[i / 8] & ~mask);
    }
}

// ------------------------------------------------------------------ hex

int jx_hex_encode(const uint8_t *bytes, int32_t count, char *output)
{
    static const char kDigits[] = "0123456789abcdef";
    if (!output)
        return 0;
    for (int32_t i = 0; bytes && i < count; ++i) {
        output[2 * i] = kDigits[bytes[i] >> 4];
        output[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    // Null bytes or a count of 0 or less still leave a valid empty text.
    output[bytes && count > 0 ? 2 * count : 0] = '\0';
    return 0;
}

int jx_hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int jx_hex_decode(const char *text, int32_t count, uint8_t *output)
{
    if (!text || !output)
        return 1;
    for (int32_t i = 0; i < count; ++i) {
        const int high = jx_hex_digit(text[2 * i]);
        // The second character is read only after a valid first one, so a text that ends early
        // stops at its NUL and is not read beyond. Bytes decoded before the failure stay in
        // output.
        const int low = high < 0 ? -1 : jx_hex_digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return 1;
        output[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return 0;
}

// ------------------------------------------------------------------ text

int jx_prefix_compare(const char *reference, const char *text, int32_t count)
{
    if (!reference || !text || count < 0)
        return -1;
    // Without this check, two texts that both end before count would compare as equal. A count of
    // 0 matches any two texts.
    if (static_cast<int32_t>(strnlen(text, size_t(count))) < count)
        return -1;
    return strncmp(reference, text, size_t(count)) == 0 ? 0 : -1;
}

int jx_text_equal(const char *a, const char *b)
{
    return a && b && strcmp(a, b) == 0 ? 0 : 1;
}

int jx_text_equal_nocase(const char *a, const char *b)
{
    if (!a || !b)
        return 1;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b) {
        if (lower(*a) != lower(*b))
            return 1;
    }
    // The loop ends with the shorter text, so only two texts that end together are equal.
    return *a == *b ? 0 : 1;
}

int32_t jx_text_length(const char *text)
{
    return text ? static_cast<int32_t>(strlen(text)) : -1;
}

int jx_text_upper(char *text)
{
    if (!text)
        return -1;
    for (; *text; ++text) {
        if (*text >= 'a' && *text <= 'z')
            *text = char(*text - 'a' + 'A');
    }
    return 0;
}

int32_t jx_text_field(const char *text, char separator, int32_t n, char *output, int32_t capacity)
{
    if (!text || !output || capacity < 1)
        return -1;
    output[0] = '\0';
    const char *start = text;
    // Skips n separators, so field 0 starts at the beginning of the text.
    for (int32_t seen = 0; seen < n; ++seen) {
        start = strchr(start, separator);
        if (!start)
            return 0;
        ++start;
    }
    const char *end = strchr(start, separator);
    const int32_t length = end ? static_cast<int32_t>(end - start) : static_cast<int32_t>(strlen(start));
    const int32_t kept = length < capacity - 1 ? length : capacity - 1;
    memcpy(output, start, size_t(kept));
    output[kept] = '\0';
    // For "GGA,1234,N" with n 1 the field is "1234" and the result 3, even if a capacity of 3 cut
    // the output to "12". One character and an empty field both give 0, so output has to be looked
    // at to tell them apart.
    return length > 0 ? length - 1 : 0;
}

const char *jx_find_text(const char *text, int32_t length, const char *needle)
{
    if (!text || !needle || length < 0)
        return nullptr;
    const size_t n = strlen(needle);
    // The sum, rather than length - n, avoids an unsigned wrap when needle is longer than the
    // text. The text needs no NUL and may contain some; an empty needle matches at the start.
    for (int32_t i = 0; size_t(i) + n <= size_t(length); ++i) {
        if (memcmp(text + i, needle, n) == 0)
            return text + i;
    }
    return nullptr;
}
