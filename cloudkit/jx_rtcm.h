#pragma once
// The running parts after a login: the corrections loop "RTCM_Thread" (service reads written to
// the receiver, redirects, reconnection after a lost link) and the hand-over of the receiver's GGA
// sentences to the service, with a cache of the last good sentence for short or empty ones.
//
// The link state ENetStatus of the context ties them together: 1 connected, 2 lost, 3
// reconnecting (0 before the first read). While it is above 1 no GGA is sent and the loop only
// reconnects, once a second at most.

#include "jx_service_private.h"

#include <cstdint>

enum {
    JX_RTCM_BUFFER = 2048,
    JX_RTCM_POLL_MS = 10,
    JX_RECONNECT_PAUSE_MS = 1000,
    JX_RECONNECT_AUTH_WAIT_MS = 10000,
    JX_GGA_CACHE_SIZE = 512,
    JX_GGA_MIN_VALID = 62,        // a sentence with its CR LF: shorter ones carry no usable position
    JX_GGA_CACHE_AGE_MS = 600000, // a cached sentence stands in for 10 minutes
};

// A redirect as the service's recv leaves it in the buffer, taken apart.
struct St_redirect_record_t
{
    char user[JX_TEXT_MAX + 1];
    char pwd[JX_TEXT_MAX + 1];
    char mountpoint[JX_TEXT_MAX + 1];
    char address[JX_TEXT_MAX + 1];
    char deviceId[JX_REDIRECT_DEVICE_MAX + 1];
};
// Checks the decoded record again before anything of it is used: four lengths that each count a
// terminator at their text's end and no other, texts inside the length delivered bytes, a device
// id (the rest, terminated right after them, within capacity) of at most 127 characters, and an
// address. True with the record filled.
bool jx_read_redirect_record(const char *buffer, int32_t length, int32_t capacity, St_redirect_record_t *record);

// Body of "RTCM_Thread" (no argument).
void Jx_RTCMThreadStart(void *argument);
// One service read into buffer (capacity in *length; the bytes delivered on return). 0 with the
// bytes (also after a followed redirect, with none), -1 when the link failed (the state becomes 2
// unless a reconnection runs) or a redirect could not be followed, or the read's own result.
int jx_do_get_rtcm(char *buffer, int32_t *length);
// Reconnects to the kept address and port after a lost link; runs on "RTCM_Thread".
void CB_ReconnectHandler();

// Registered under the GGA id of the receiver-reply registry; runs on "Device_Thread".
void cb_handle_gga(void *user, int32_t id, const void *sentence, int32_t length);
void jx_send_gga(const char *sentence, int32_t length);
// 0 when the cached sentence is at least 62 characters long and at most 10 minutes old; -1.
int isValidCacheGGA();
// Keeps a copy of a sentence shorter than 512 bytes with the current time. 0; -1 (cache unchanged).
int jx_gga_cache_store(const char *sentence, int32_t length);
