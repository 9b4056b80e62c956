#pragma once
// The cloud correction kit's public interface: plain functions with int result codes. The host
// calls them from one thread in the order register_debug_callback, register_device (both once per
// process), jx_sdk_init, jx_sdk_config, jx_connect_service, then jx_sdk_stop and jx_sdk_cleanup;
// the cycle from jx_sdk_init may be repeated.
//
// What the kit has no built-in value for (broker, certificates, the MQTT challenge, redirect
// hosts) is set before jx_sdk_init through jx_sdk_settings (jx_settings.h).
//
// Authentication type 2000 selects cloud-chip mode: the receiver holds the service credentials and
// the kit talks to it through the host's read and write callbacks. Any other type is common mode:
// the service is chosen by the first three characters of the user name.

#include "jx_device.h"
#include "jx_log.h"
#include "jx_settings.h"

#include <cstdint>

enum {
    JX_RESULT_OK = 0,
    JX_RESULT_FAILED = -1,
    JX_RESULT_NO_SERVICE = 2,      // no device in cloud-chip mode, or no service for the user name
    JX_RESULT_REDIRECTED = 1101,
    JX_RESULT_UNREACHABLE = 6002,
    JX_RESULT_REFUSED = 6004,
    JX_RESULT_QUERY_TIMEOUT = 6009,
};

enum { JX_AUTHTYPE_CLOUDCHIP = 2000 };

enum {
    JX_QUERY_VERSION = 2,
    JX_QUERY_FIRMWARE_VERSION = 3,
    JX_QUERY_FIRMWARE_UPGRADE = 4,
};

// jx_sdk_query type 2.
struct St_sdk_version_t
{
    int32_t type;
    int32_t length;
    char text[64];
};

enum { JX_QUERY_REPLY_SIZE = 1328 };

// jx_sdk_query types 3 and 4.
struct St_sdk_query_reply_t
{
    int32_t type;
    int32_t length;
    uint8_t reply[JX_QUERY_REPLY_SIZE];
};

int jx_sdk_init(const char *user, const char *pwd, const char *device_id, const char *mountpoint, int32_t freq,
                int32_t authtype);
// config[0] block time in seconds, config[1] coordinate system.
int jx_sdk_config(const int32_t *config);
int jx_connect_service(const char *address, int32_t port);
int jx_sdk_stop();
int jx_sdk_cleanup();
// Type 2: St_sdk_version_t (in every mode, also before jx_sdk_init). Types 3 and 4 (cloud-chip
// mode): St_sdk_query_reply_t; type 4 takes a record whose version text starts 4 bytes in.
int jx_sdk_query(int32_t type, void *output, const void *argument);

// Common-mode login record and service choice (also used when the service redirects the client).
int jx_do_sdk_common_init(const char *user, const char *pwd, const char *device_id, const char *mountpoint,
                          int32_t freq, int32_t authtype);
