/*
 * Carries correction data from the service to the receiver and the receiver's GGA sentences the
 * other way. Jx_RTCMThreadStart polls jx_do_get_rtcm and passes the bytes to writeToReceiver; a
 * redirect result goes to followRedirect, which checks the record before it gives up the current
 * service. A failed read marks the link lost in ENetStatus, and the loop answers with
 * CB_ReconnectHandler. cb_handle_gga runs on another thread, reads the same state to decide
 * whether to send, and falls back on the cached sentence kept under g_ggaLock.
 */
#include "jx_rtcm.h"

#include "jx_context.h"
#include "jx_log.h"
#include "jx_os.h"
#include "jx_sdk.h"
#include "jx_settings.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Guards the sentence together with its time. It is not recursive: jx_gga_cache_store and
// isValidCacheGGA take it themselves, so neither may be called with it held.
std::mutex g_ggaLock;
char g_ggaCache[JX_GGA_CACHE_SIZE];
int64_t g_ggaStoredMs = 0;

// The service may only send the kit on to the host it is connected to or to one the host
// allowed; anything else could hand the receiver's login to a stranger.
bool redirectAllowed(const char *address)
{
    return strcasecmp(address, pstJxSDKContext->address) == 0 || jx_redirect_allowed(address) == 1;
}

// The ports do not follow the order of the values: 1 gives 8102 and 2 gives 8101. Any other value
// gives -1, which stops the redirect while the old connection is still up.
int portOfCoordsys(int32_t coordsys)
{
    switch (coordsys) {
    case 1:
        return 8102;
    case 2:
        return 8101;
    case 3:
        return 8103;
    default:
        return -1;
    }
}

// The tests that can refuse a redirect come first: record, host, login record, port. Until then a
// -1 leaves the current connection as it was; after jx_service_disconnect there is no way back to
// it here.
int followRedirect(char *buffer, int32_t *length, int32_t capacity)
{
    JxSDKContext *context = pstJxSDKContext;
    St_redirect_record_t record{};
    if (!jx_read_redirect_record(buffer, *length, capacity, &record)) {
        JX_LOGE("redirect record of %d bytes is malformed: not followed", *length);
        *length = 0;
        return -1;
    }
    // The fields now live in record, so the login data can be cleared from the read buffer; the
    // zero length keeps the caller from writing any of it to the receiver.
    memset(buffer, 0, size_t(*length));
    *length = 0;
    if (!redirectAllowed(record.address)) {
        JX_LOGE("redirect to [%s] refused: neither the current service host nor allowed", record.address);
        return -1;
    }
    // The login record's coordinate system picks the port; read it before anything changes.
    const St_config_t *config = context->ops ? context->ops->get_config(context->serviceState) : nullptr;
    if (!config) {
        JX_LOGE("redirect: no login record");
        return -1;
    }
    const int32_t coordsys = config->coordsys;
    const int port = portOfCoordsys(coordsys);
    if (port < 0) {
        JX_LOGE("redirect: port [%d], coordsys [%d], ret [%d]", port, coordsys, -1);
        return -1;
    }

    // No GGA goes out while the kit moves to the new service.
    context->ENetStatus = JX_NET_RECONNECTING;
    jx_service_disconnect();
    const int prepared = jx_do_sdk_common_init(record.user, record.pwd, record.deviceId, record.mountpoint, 1, 1005);
    memset(&record.pwd, 0, sizeof record.pwd);
    context->redirected = 1;
    int connected = -1;
    if (prepared == 0 && jx_service_restart() == 0)
        connected = jx_connect_service(record.address, port);
    // Set after a failed connect as well: the thread's loop does not read while the state is
    // reconnecting, and it starts a reconnection only from lost, so it would otherwise pause
    // forever.
    context->ENetStatus = JX_NET_CONNECTED;
    JX_LOGI("redirect: port [%d], coordsys [%d], ret [%d]", port, coordsys, connected);
    return connected == 0 ? 0 : -1;
}

void writeToReceiver(const char *buffer, int32_t length)
{
    // Only the first device of the list is served. Bytes that arrive while it is paused are
    // dropped, not kept. Its mutex is held during the write, so the write callback must not lock
    // it again.
    St_device_t *device = pstJxSDKContext->devices;
    if (!device || length <= 0)
        return;
    jx_mutex_lock(device->mutex);
    if (device->write && device->state != JX_DEVICE_PAUSED)
        device->write(device->host, buffer, length);
    jx_mutex_unlock(device->mutex);
}

} // namespace

// Layout: four length bytes, the four texts, then the device id. Lengths 5, 4, 3 and 8 put the
// texts at 4, 9, 13 and 16 and the device id at 24; with a total of 30 the id has 6 characters and
// buffer[30] must be zero. That last read is why length has to be below capacity.
bool jx_read_redirect_record(const char *buffer, int32_t length, int32_t capacity, St_redirect_record_t *record)
{
    if (!buffer || !record || length < 4 || length >= capacity)
        return false;
    char *fields[4] = {record->user, record->pwd, record->mountpoint, record->address};
    int32_t at = 4;
    for (int32_t k = 0; k < 4; ++k) {
        // Read as unsigned, so a byte above 127 does not turn negative. The terminator is counted:
        // a size of 1 is an empty text, allowed here for the first three fields, while an empty
        // address fails at the end.
        const int32_t size = static_cast<uint8_t>(buffer[k]);
        if (size < 1 || size > JX_TEXT_MAX + 1 || at + size > length)
            return false;
        const char *text = buffer + at;
        if (text[size - 1] != '\0' || memchr(text, '\0', size_t(size - 1)))
            return false;
        memcpy(fields[k], text, size_t(size));
        at += size;
    }
    const int32_t deviceLength = length - at;
    if (deviceLength > JX_REDIRECT_DEVICE_MAX || buffer[length] != '\0'
        || memchr(buffer + at, '\0', size_t(deviceLength)))
        return false;
    memcpy(record->deviceId, buffer + at, size_t(deviceLength));
    record->deviceId[deviceLength] = '\0';
    return record->address[0] != '\0';
}

int jx_do_get_rtcm(char *buffer, int32_t *length)
{
    JxSDKContext *context = pstJxSDKContext;
    // Kept because the read overwrites *length with the bytes delivered, and the redirect check
    // needs the buffer's size.
    const int32_t capacity = *length;
    const int result = jx_service_recv(buffer, length);
    JX_LOGD("jx_do_get_rtcm : ret [%d],len [%d]", result, *length);
    if (result < 0) {
        *length = 0;
        // The exchange succeeds only if the state is still the one just looked at, so a
        // reconnection begun in between is not overwritten with lost. A failed exchange reloads
        // status and the loop tests it again.
        int32_t status = context->ENetStatus;
        while (status != JX_NET_RECONNECTING
               && !context->ENetStatus.compare_exchange_weak(status, JX_NET_LOST)) {
        }
        return -1;
    }
    context->ENetStatus = JX_NET_CONNECTED;
    if (result != JX_RESULT_REDIRECTED)
        return result;
    return followRedirect(buffer, length, capacity);
}

// Entered with the state at reconnecting, it ends at connected, or at lost, which makes the loop
// call it again. A stop request returns early and leaves the state alone. With the loop's own
// pause before it, an attempt begins at least 2 s after the loss is noticed.
void CB_ReconnectHandler()
{
    JxSDKContext *context = pstJxSDKContext;
    JX_LOGI("begin");
    jx_sleep(JX_RECONNECT_PAUSE_MS);
    if (jx_task_stop_requested())
        return;
    JX_LOGI("reconnectting start reconnect");
    jx_service_disconnect();
    const bool cloudChip = context->mode == JX_MODE_CLOUDCHIP;
    context->mRemainLength = 0;
    if (cloudChip) {
        // The receiver is asked for its identity again; its answer to the probe tells us it is back.
        for (St_device_t *device = context->devices; device; device = device->next) {
            memset(&device->info, 0, sizeof device->info);
            device->frame[0] = '\0';
            device->state = JX_DEVICE_IDENTITY_WANTED;
        }
    }
    jx_service_restart();
    // -1 stands for a time-out and for a stop request alike, so the stop flag is asked next. A
    // time-out does not end the attempt: the connect below is still tried and its result replaces
    // the state.
    if (cloudChip && jx_event_timedwait(&context->stReconnectSemaphore, JX_RECONNECT_AUTH_WAIT_MS) != 0) {
        if (jx_task_stop_requested())
            return;
        JX_LOGE("reconnect timeout ");
        context->ENetStatus = JX_NET_LOST;
    }
    const int connected = jx_connect_service(context->address, context->port);
    if (connected != 0) {
        JX_LOGE("reconnect error, ret = %d", connected);
        context->ENetStatus = JX_NET_LOST;
    } else {
        context->ENetStatus = JX_NET_CONNECTED;
    }
}

void Jx_RTCMThreadStart(void *)
{
    JxSDKContext *context = pstJxSDKContext;
    char buffer[JX_RTCM_BUFFER + 1]; // the redirect record's device id ends one byte past a full read
    while (!jx_task_stop_requested()) {
        while (context->ENetStatus > JX_NET_CONNECTED && !jx_task_stop_requested()) {
            jx_sleep(JX_RECONNECT_PAUSE_MS);
            if (jx_task_stop_requested())
                break;
            if (context->ENetStatus == JX_NET_LOST) {
                jx_service_disconnect();
                context->ENetStatus = JX_NET_RECONNECTING;
                // Reset before each attempt, so a signal left over from an earlier one cannot end
                // the handler's wait at once.
                jx_event_create(&context->stReconnectSemaphore);
                CB_ReconnectHandler();
            }
        }
        int32_t length = 0;
        // Reads on while bytes arrive, with 10 ms between reads. A failed or empty read, or a
        // followed redirect, leaves length at 0 and ends the run, so the outer loop looks at the
        // link state again; idle reads are therefore 20 ms apart or more.
        do {
            if (jx_task_stop_requested())
                break;
            length = JX_RTCM_BUFFER;
            if (jx_do_get_rtcm(buffer, &length) == 0)
                writeToReceiver(buffer, length);
            else
                length = 0;
            jx_sleep(JX_RTCM_POLL_MS);
        } while (length > 0);
        jx_sleep(JX_RTCM_POLL_MS);
    }
}

// ------------------------------------------------------------------ GGA

int jx_gga_cache_store(const char *sentence, int32_t length)
{
    // At most 511 bytes fit, since the terminator needs the last one.
    if (!sentence || length <= 0 || length >= JX_GGA_CACHE_SIZE)
        return -1;
    std::lock_guard<std::mutex> locker(g_ggaLock);
    memcpy(g_ggaCache, sentence, size_t(length));
    g_ggaCache[length] = '\0';
    g_ggaStoredMs = jx_current_ms();
    return 0;
}

int isValidCacheGGA()
{
    const int64_t now = jx_current_ms();
    std::lock_guard<std::mutex> locker(g_ggaLock);
    JX_LOGD("cache GGA: now [%lld], stored [%lld]", static_cast<long long>(now),
            static_cast<long long>(g_ggaStoredMs));
    // A cache never filled fails on its length of 0. An age of 600,000 ms still passes, 600,001
    // does not.
    return strnlen(g_ggaCache, sizeof g_ggaCache) >= JX_GGA_MIN_VALID && now - g_ggaStoredMs <= JX_GGA_CACHE_AGE_MS
        ? 0
        : -1;
}

void jx_send_gga(const char *sentence, int32_t length)
{
    if (!pstJxSDKContext->ops) {
        JX_LOGE("call jx_sdk_init function failed?");
        return;
    }
    const int sent = jx_service_send(sentence, length);
    // The print is bounded by length because the sentence need not be terminated.
    JX_LOGI("jx_send_gga ret [%d] %.*s", sent, int(length), sentence);
}

void cb_handle_gga(void *, int32_t, const void *sentence, int32_t length)
{
    JxSDKContext *context = pstJxSDKContext;
    if (!context) {
        jx_console("Inner Error for globalenv");
        return;
    }
    const int32_t status = context->ENetStatus;
    // States 0 and 1 pass, so sentences go out even before the first read. A null sentence is
    // dropped here without trying the cache; a non-null one under 62 bytes does reach it.
    if (status > JX_NET_CONNECTED || !sentence) {
        JX_LOGD("GGA not sent: link state %d", status);
        return;
    }
    const auto *text = static_cast<const char *>(sentence);
    if (length >= JX_GGA_MIN_VALID) {
        JX_LOGD("reconnectting GGA is valid!");
        // The result is ignored: a sentence of 512 bytes or more is not cached but is still sent.
        jx_gga_cache_store(text, length);
        jx_send_gga(text, length);
        return;
    }
    JX_LOGD("reconnectting GGA is invalid!");
    if (isValidCacheGGA() != 0) {
        JX_LOGD("reconnectting CacheGGA is invalid!");
        return;
    }
    JX_LOGD("reconnectting CacheGGA is valid!");
    char cached[JX_GGA_CACHE_SIZE];
    {
        // Copied out so that the lock is not held during the send. If a new sentence is stored
        // between the check and this copy, the new one is sent.
        std::lock_guard<std::mutex> locker(g_ggaLock);
        memcpy(cached, g_ggaCache, sizeof cached);
    }
    jx_send_gga(cached, int32_t(strnlen(cached, sizeof cached)));
}
