#pragma once
// Small building blocks of the kit: a fixed-block memory pool, MSB-first bit fields, hexadecimal
// text and a few text helpers. None of them allocates.

#include "jx_os.h"

#include <cstddef>
#include <cstdint>

// ------------------------------------------------------------------ fixed-block pool
// The handle sits in the owner's area right after the blocks, the occupancy bitmap right after it.
struct St_pool_t
{
    int32_t blockSize;  // a multiple of 8
    int32_t blockCount; // a multiple of 8
    int32_t used;
    St_mutex_t mutex;
    uint8_t *bitmap;    // bit 0 of byte 0 is block 0
    uint8_t *blocks;    // the start of the area
};

// Null for a null area, a block size below 1, an area too small for one group of 8 blocks, or
// when the mutex cannot be made. Zeroes the area: creating again frees every block.
St_pool_t *jx_pool_create(void *area, int32_t length, int32_t blockSize);
void *jx_pool_take(St_pool_t *pool);              // the lowest free block, or null
void jx_pool_give_back(St_pool_t *pool, void *block); // frees and zeroes it; ignores what is not a block

// ------------------------------------------------------------------ bit fields (MSB first)
// Bit offset 0 is the most significant bit of byte 0.
uint32_t jx_get_bits(const uint8_t *bytes, uint32_t offset, uint32_t count); // count at most 32
void jx_set_bits(uint8_t *bytes, uint32_t offset, uint32_t count, uint32_t value); // count 1 to 32

// ------------------------------------------------------------------ hexadecimal
// The value of one hexadecimal digit (either case), -1 for any other character.
int jx_hex_digit(char c);
// Two lower-case digits per byte, then a NUL: the output holds 2 x count + 1 characters. 0.
int jx_hex_encode(const uint8_t *bytes, int32_t count, char *output);
// Decodes count bytes from pairs of digits (either case). 0; 1 for a null argument or a character
// that is not a digit (decoding ends there).
int jx_hex_decode(const char *text, int32_t count, uint8_t *output);

// ------------------------------------------------------------------ text
// 0 when the first count characters of text equal reference's; -1 otherwise, for null, or when
// text is shorter than count.
int jx_prefix_compare(const char *reference, const char *text, int32_t count);
int jx_text_equal(const char *a, const char *b);             // 0 equal; 1 different or null
int jx_text_equal_nocase(const char *a, const char *b);      // A-Z equal a-z; 0 equal; 1 otherwise
int32_t jx_text_length(const char *text);                    // -1 for null
int jx_text_upper(char *text);                               // in place; 0; -1 for null
// The first place where needle (a NUL-terminated text) stands in the first length bytes of text,
// or null.
const char *jx_find_text(const char *text, int32_t length, const char *needle);
// Copies the text after the n-th separator up to the next one (or the end) into output, cut to
// capacity - 1 characters and NUL-terminated; an empty output when there is no n-th separator.
// Returns the field's length less one (0 for an empty or missing field); -1 for null arguments.
int32_t jx_text_field(const char *text, char separator, int32_t n, char *output, int32_t capacity);
