#pragma once
// The general transports the kit enters in its registry at every initialisation ("http", "https",
// "ssl"), looked up by name (jx_http.h).

#include <cstdint>

struct St_transport_t
{
    int32_t id;
    const char *name;
    const char *version;
    int32_t flag;
    int (*init)(void *handle);
    int (*connect_service)(void *handle, const char *uri, int32_t timeout);
    int (*send)(void *handle, const char *bytes, int32_t length);
    int (*recv)(void *handle, char *buffer, int32_t *length);
    int (*disconnect)(void *handle);
    int (*cleanup)(void *handle);
    const char *lineEnd;
};

enum { JX_TRANSPORT_SLOTS = 20 };

extern const St_transport_t g_jx_transport_http;
extern const St_transport_t g_jx_transport_https;
extern const St_transport_t g_jx_transport_ssl;

// Empties the registry and makes its mutex: 0, or -1 when the mutex cannot be made.
int jx_transport_registry_reset();
// Adds a transport unless it is there already or the registry is full.
void jx_transport_register(const St_transport_t *transport);
// The first transport whose name starts with the n characters of name; null (and the console line
// "get null proto client") when none does.
const St_transport_t *jx_transport_lookup(const char *name, int32_t n);
