#pragma once
// Read access to JSON documents in place, by a dotted path ("a.b[2]", "a.[2]"): validation, search,
// text copy and array size. Nothing is copied or allocated; every call re-scans the document.
// Member names are compared byte for byte as written in the document (escapes not interpreted).

#include <cstdint>

enum {
    JX_JSON_TRUNCATED = 0,   // validation: the text ends inside an open array or object, between tokens
    JX_JSON_OK = 1,
    JX_JSON_INVALID = 2,
    JX_JSON_TOO_DEEP = 3,    // more than 32 nested levels
    JX_JSON_NOT_FOUND = 4,
    JX_JSON_NULL_ARGUMENT = 5,
    JX_JSON_BAD_ARGUMENT = 6, // zero length or a malformed path
    JX_JSON_TOO_SMALL = 7,    // text copy: the destination cannot hold the value and its NUL
    JX_JSON_PATH_FAILED = 8,  // array size: the element path could not be formed
};

enum {
    JX_JSON_STRING = 1,
    JX_JSON_NUMBER = 2,
    JX_JSON_TRUE = 3,
    JX_JSON_FALSE = 4,
    JX_JSON_NULL = 5,
    JX_JSON_OBJECT = 6,
    JX_JSON_ARRAY = 7,
};

int jx_json_validate(const char *text, int32_t length);
// The value at the path: its start and length (a string without its quotes) and its type (type may be null).
int jx_json_search(const char *text, int32_t length, const char *path, int32_t pathLength, const char **value,
                   int32_t *valueLength, int32_t *type);
// Copies the value found and terminates it with a NUL.
int jx_json_get_text(const char *text, int32_t length, const char *path, int32_t pathLength, int32_t destinationSize,
                     char *destination);
int jx_json_array_size(const char *text, int32_t length, const char *path, int32_t pathLength, int32_t *count);
