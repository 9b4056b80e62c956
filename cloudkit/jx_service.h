#pragma once
// A correction service as the kit core sees it: the login record and the operation table. The
// core copies the chosen service's table into its context and calls every operation through that
// copy, always with the service state (a 1,056-byte area of the context) as first argument.

#include <cstdint>

// The login record. Texts are NUL-terminated and hold at most 63 characters.
struct St_config_t
{
    char user[64];
    char pwd[64];
    char device_id[128];
    char mountpoint[64];
    int32_t freq;
    int32_t authtype;
    int32_t blocktime; // seconds
    int32_t coordsys;  // 1, 2 or 3
};

enum { JX_SERVICE_STATE_SIZE = 1056, JX_TEXT_MAX = 63 };

struct St_mqtt_info_t;

// One constant per service variant, 16 machine words.
struct St_service_t
{
    intptr_t kind; // 1
    const char *name;
    const char *version;
    intptr_t reserved;
    int (*init)(void *state, St_config_t *config);
    int (*connect_service)(void *state, const char *address, int32_t port);
    int (*send)(void *state, const char *bytes, int32_t length);
    int (*recv)(void *state, char *buffer, int32_t *length);
    St_config_t *(*get_config)(void *state);
    void *(*get_base_proto)(void *state);
    int (*disconnect)(void *state);
    void *empty1;
    int (*cleanup)(void *state);
    int (*net_fd)(void *state);
    int (*mqtt_info)(void *state, St_mqtt_info_t *info);
    void *empty2;
};
static_assert(sizeof(St_service_t) == 16 * sizeof(void *), "an operation table is 16 machine words");

extern const St_service_t g_jx_service_ntrip;     // "ntrip"
extern const St_service_t g_jx_service_private;   // "private"
extern const St_service_t g_jx_service_cloudchip; // "cloudchip"
