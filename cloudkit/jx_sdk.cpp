/*
 * Runs one correction service at a time on a single static context. Init lays out the pool,
 * transports and callback registries, starts the worker and picks an operation table; connect
 * opens the link and then starts the threads that use it. Stop ends those threads before it closes
 * the link, and cleanup wipes the service state and drops the table, after which init may run
 * again. A non-null ops marks a chosen service. Sending and receiving hold g_serviceMutex shared;
 * activation, service init, disconnect, restart and cleanup hold it exclusively.
 */
#include "jx_sdk.h"

#include "jx_context.h"
#include "jx_rtcm.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <shared_mutex>

namespace {

JxSDKContext g_context;
// Outside the context: the service area it guards is cleared.
std::shared_mutex g_serviceMutex;

const char kVersionText[] = "1.3.10.windows X64 2024-07-22 11:00:01 9470a420";
constexpr int32_t kDeviceReadyWaitMs = 10000;
constexpr int32_t kQueryWaitMs = 1500;
constexpr int32_t kWorkerStartWaitMs = 1000;
constexpr int32_t kDefaultBlockTime = 3;
constexpr int32_t kDefaultCoordsys = 1;

bool contextMissing()
{
    if (pstJxSDKContext)
        return false;
    jx_console("Inner Error for globalenv");
    return true;
}

// Reads through the context pointer, so callers test contextMissing() first and rely on || to stop
// there. ops is set by activate() and cleared by jx_sdk_cleanup().
bool notInitialised()
{
    if (pstJxSDKContext->ops)
        return false;
    JX_LOGE("call jx_sdk_init function failed?");
    return true;
}

// Copies a text of at most 63 characters; -1 (logged) for a longer one, nothing truncated.
int copyLimited(char *field, const char *text, const char *name)
{
    // The scan stops after 64 bytes, so an overlong or unterminated text is not read further. 63
    // characters pass, 64 are refused.
    if (strnlen(text, JX_TEXT_MAX + 1) > JX_TEXT_MAX) {
        JX_LOGE("The length of parameter %s exceeds the limit, with a maximum of %d bytes", name, JX_TEXT_MAX);
        return -1;
    }
    snprintf(field, JX_TEXT_MAX + 1, "%s", text);
    return 0;
}

// Copies the table under the exclusive lock, so a concurrent send or receive sees either the old
// table or the new one, not a mixture. The lock is not recursive: do not call this while holding
// g_serviceMutex.
void activate(const St_service_t &service, int32_t mode)
{
    std::unique_lock<std::shared_mutex> locker(g_serviceMutex);
    JxSDKContext *context = pstJxSDKContext;
    context->mode = mode;
    context->opsCopy = service;
    context->ops = &context->opsCopy;
}

// Runs on every init. The debug and cloud-reply registries are created only when missing, so
// entries registered before init survive; the other two are created again each time and need their
// handlers registered afresh.
int init_callbackmgr()
{
    JxSDKContext *context = pstJxSDKContext;
    if (jx_callbackmgr_create(&context->funCallBack, context->funCallBackEntries, JX_FUN_CALL_BACK_ENTRIES) != 0) {
        JX_LOGE("Init fun_call_back failed");
        return -1;
    }
    if (!jx_callbackmgr_exists(&context->debugRegistry)) {
        JX_LOGI("init debug callback");
        if (jx_callbackmgr_create(&context->debugRegistry, context->debugEntries, JX_DEBUG_ENTRIES) != 0) {
            JX_LOGE("Init debug_call_back failed");
            return -1;
        }
    }
    if ((!jx_callbackmgr_exists(&context->cloudReplies)
         && jx_callbackmgr_create(&context->cloudReplies, context->cloudReplyEntries, JX_CLOUD_REPLY_ENTRIES) != 0)
        || jx_callbackmgr_create(&context->receiverReplies, context->receiverReplyEntries, JX_RECEIVER_REPLY_ENTRIES)
            != 0) {
        JX_LOGE("Init MQTT_call_back failed");
        return -1;
    }
    return 0;
}

// Does nothing when the worker already runs, so a repeated init keeps the same thread.
int startWorker()
{
    JxSDKContext *context = pstJxSDKContext;
    if (context->workerThread)
        return 0;
    snprintf(context->worker.name, sizeof context->worker.name, "Worker_Thread");
    // The event must exist before the thread starts, because the new thread may signal it at once.
    jx_event_create(&context->worker.started);
    context->workerThread = startTask(jx_worker_loop, &context->worker, "Worker_Thread", JX_TASK_STACK_SIZE);
    if (!context->workerThread)
        return -1;
    // Jobs are refused until the loop runs: do not return before it does.
    jx_event_timedwait(&context->worker.started, kWorkerStartWaitMs);
    return 0;
}

// Clears the handle only when the stop succeeded. After a failure it stays set, so the start
// checks elsewhere do not launch a second thread beside the first.
void stopThread(St_task_t **thread)
{
    if (*thread && stopTask(*thread) == 0) {
        jx_console("pvTask in cleanup is %p", static_cast<void *>(*thread));
        *thread = nullptr;
    }
}

// Every kit thread ends, whether or not a service is active.
void stopKitThreads()
{
    JxSDKContext *context = pstJxSDKContext;
    if (context->workerThread) {
        jx_worker_stop(&context->worker);
        stopThread(&context->workerThread);
    }
    if (context->deviceThread) {
        // Releases a wait on deviceReady before the thread is asked to stop.
        jx_event_signal(&context->deviceReady);
        jx_device_thread_stop();
    }
    stopThread(&context->rtcmThread);
    // A redirect into common mode may have started the receiver's thread after the stop above.
    if (context->deviceThread)
        jx_device_thread_stop();
    jx_mqtt_stop();
}

// Appends a JSON string member "name":"value" (with its comma when not first), escaping the value.
bool appendMember(char *json, size_t size, size_t *used, const char *name, const char *value, bool first)
{
    // snprintf returns the length it wanted to write, so a result equal to the room left already
    // means truncation. used moves only after a piece fits completely; on false the buffer may
    // hold half a member and must be dropped.
    int written = snprintf(json + *used, size - *used, "%s\"%s\":\"", first ? "" : ",", name);
    if (written < 0 || size_t(written) >= size - *used)
        return false;
    *used += size_t(written);
    for (const char *p = value; *p; ++p) {
        char escaped[8];
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would compare below
        // 0x20 and be escaped as control characters.
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\')
            written = snprintf(escaped, sizeof escaped, "\\%c", c);
        else if (c < 0x20)
            written = snprintf(escaped, sizeof escaped, "\\u%04x", c);
        else
            written = snprintf(escaped, sizeof escaped, "%c", c);
        // Using >= keeps one byte free for the terminator.
        if (*used + size_t(written) >= size)
            return false;
        memcpy(json + *used, escaped, size_t(written));
        *used += size_t(written);
    }
    // Two bytes are still needed here, the closing quote and the NUL.
    if (*used + 1 >= size)
        return false;
    json[(*used)++] = '"';
    json[*used] = '\0';
    return true;
}

// Builds the JSON body and the topic for a firmware query and publishes them. It does not wait for
// the answer: holder is passed on with the request, and jx_sdk_query does the waiting. Any
// failure, including text that does not fit, gives -1.
int jx_sdk_do_req_header(int32_t type, const St_device_t *device, const void *argument, void *holder)
{
    char json[1024];
    char topic[128];
    size_t used = 0;
    json[used++] = '{';
    bool built = appendMember(json, sizeof json, &used, "pn", device->info.product, true);
    if (type == JX_QUERY_FIRMWARE_UPGRADE) {
        if (!argument)
            return -1;
        char version[256];
        // The version text starts 4 bytes into the caller's record and must be NUL-terminated;
        // more than 255 characters are cut.
        snprintf(version, sizeof version, "%s", static_cast<const char *>(argument) + 4);
        built = built && appendMember(json, sizeof json, &used, "sn", device->info.serial, false)
            && appendMember(json, sizeof json, &used, "fwversion", version, false);
    }
    if (!built || used + 1 >= sizeof json)
        return -1;
    json[used++] = '}';
    json[used] = '\0';
    // Each request number is one below its reply: 1007 is answered by 1008, and 1009 by 1010.
    // jx_sdk_query registers for the reply numbers, so change both places together.
    const int32_t request = type == JX_QUERY_FIRMWARE_VERSION ? 1007 : 1009;
    // A serial of SN42 and a version query give edge2/up/SN42/1007.
    const int topicLength = snprintf(topic, sizeof topic, "edge2/up/%s/%d", device->info.serial, request);
    if (topicLength < 0 || size_t(topicLength) >= sizeof topic)
        return -1;
    const int published = type == JX_QUERY_FIRMWARE_VERSION
        ? GetFirmwareVersionInfo(json, int32_t(used), topic, holder)
        : GetFirmwareUpgradeInfo(json, int32_t(used), topic, holder);
    if (published != 0) {
        JX_LOGE("####jx_sdk_query failed %d", published);
        return -1;
    }
    return 0;
}

// Where the reply callback leaves its message for jx_sdk_query. Its address is also the user value
// of the registration, so register, wait and unregister must all pass the same object.
struct QueryScratch
{
    St_mqtt_message_t message;
    int32_t filled;
};

void jx_sdk_query_cb_func(void *user, int32_t id, const void *data, int32_t length)
{
    JX_LOGI("+++get response id is %d", id);
    auto *scratch = static_cast<QueryScratch *>(user);
    if (!scratch || !data || length <= 0)
        return;
    // Copies at most the size of the message. A shorter reply leaves the zeros that jx_sdk_query
    // put there in the remaining bytes.
    memcpy(&scratch->message, data, size_t(length) < sizeof scratch->message ? size_t(length) : sizeof scratch->message);
    scratch->filled = 1;
}

} // namespace

JxSDKContext *const pstJxSDKContext = &g_context;

// The shared lock lets a send run beside a receive, while a disconnect, restart or cleanup waits
// until both have returned. Without an active service the result is -1.
int jx_service_send(const char *bytes, int32_t length)
{
    std::shared_lock<std::shared_mutex> locker(g_serviceMutex);
    JxSDKContext *context = pstJxSDKContext;
    return context->ops ? context->ops->send(context->serviceState, bytes, length) : -1;
}

// length carries the buffer's capacity in and the byte count out. A receive that waits for data
// holds the shared lock all that time, which delays callers wanting it exclusively.
int jx_service_recv(char *buffer, int32_t *length)
{
    std::shared_lock<std::shared_mutex> locker(g_serviceMutex);
    JxSDKContext *context = pstJxSDKContext;
    return context->ops ? context->ops->recv(context->serviceState, buffer, length) : -1;
}

// The exclusive lock means no send or receive is inside the service while its link is closed. Must
// not be called with g_serviceMutex held.
int jx_service_disconnect()
{
    std::unique_lock<std::shared_mutex> locker(g_serviceMutex);
    JxSDKContext *context = pstJxSDKContext;
    return context->ops ? context->ops->disconnect(context->serviceState) : -1;
}

// Initialises the same service again with the login record kept in the context. Disconnect first:
// the wipe also erases the socket number held in the state, and the link could then no longer be
// closed.
int jx_service_restart()
{
    std::unique_lock<std::shared_mutex> locker(g_serviceMutex);
    JxSDKContext *context = pstJxSDKContext;
    memset(context->serviceState, 0, sizeof context->serviceState);
    return context->ops ? context->ops->init(context->serviceState, &context->config) : -1;
}

// Stores the login record and picks the service from the user name. A null text leaves its field
// as it was. The result is 0 even when no prefix matches, which is why jx_sdk_init tests ops
// afterwards.
int jx_do_sdk_common_init(const char *user, const char *pwd, const char *device_id, const char *mountpoint,
                          int32_t freq, int32_t authtype)
{
    JxSDKContext *context = pstJxSDKContext;
    St_config_t &config = context->config;
    if ((user && copyLimited(config.user, user, "user") != 0) || (pwd && copyLimited(config.pwd, pwd, "pwd") != 0)
        || (device_id && copyLimited(config.device_id, device_id, "device_id") != 0))
        return -1;
    if (mountpoint && copyLimited(config.mountpoint, mountpoint, "mountpoint") != 0)
        return -1;
    config.freq = freq;
    config.authtype = authtype;
    // For example, a user name starting with nrp selects the NTRIP table, and one starting with
    // sdp or sdn the private one.
    if (user && (jx_prefix_compare("nrp", user, 3) == 0)) {
        activate(g_jx_service_ntrip, JX_MODE_NTRIP);
    } else if (user && (jx_prefix_compare("sdp", user, 3) == 0 || jx_prefix_compare("sdn", user, 3) == 0)) {
        activate(g_jx_service_private, JX_MODE_PRIVATE);
    } else {
        JX_LOGE("This Lib can't support this config,please connect your FAE to help");
    }
    return 0;
}

// The order matters: pool, transports and registries come first, then the worker, then the service
// choice, and the service's own init last. A failure part way leaves started threads running;
// jx_sdk_stop ends them even when no service was chosen.
int jx_sdk_init(const char *user, const char *pwd, const char *device_id, const char *mountpoint, int32_t freq,
                int32_t authtype)
{
    if (contextMissing())
        return -1;
    JxSDKContext *context = pstJxSDKContext;
    St_sdk_version_t version{};
    if (jx_sdk_query(JX_QUERY_VERSION, &version, nullptr) == 0)
        JX_LOGI("Jexaro SDK Version: %s", version.text);

    if (context->pool)
        jx_mutex_close(&context->pool->mutex); // the area is laid out afresh below
    context->pool = jx_pool_create(context->poolArea, JX_POOL_AREA_SIZE, JX_POOL_BLOCK_SIZE);
    if (!context->pool || jx_transport_registry_reset() != 0)
        return -1;
    jx_transport_register(&g_jx_transport_http);
    jx_transport_register(&g_jx_transport_https);
    jx_transport_register(&g_jx_transport_ssl);

    context->redirected = 0;
    context->ENetStatus = JX_NET_NONE; // a state left by an earlier run must not start a reconnection
    // The record is cleared before it is filled, so nothing from an earlier login remains. The
    // service is handed a pointer to it, and the NTRIP one keeps that pointer, so the record has
    // to stay in the context.
    memset(&context->config, 0, sizeof context->config);
    memset(context->address, 0, sizeof context->address);
    context->port = 0;
    if (init_callbackmgr() != 0)
        return -1;
    context->config.freq = freq;
    context->config.authtype = authtype;
    // Cloud-chip mode does not pass through jx_do_sdk_common_init, so frequency, type and
    // mountpoint are stored here for it.
    if (mountpoint && copyLimited(context->config.mountpoint, mountpoint, "mountpoint") != 0)
        return -1;
    if (startWorker() != 0)
        return -1;

    if (authtype == JX_AUTHTYPE_CLOUDCHIP) {
        JX_LOGI("start nrvicc mode..");
        context->mode = JX_MODE_CLOUDCHIP;
        St_device_t *device = context->devices;
        if (!device) {
            JX_LOGE("no device is registered, please register it at first, or connect FAE for support");
            return JX_RESULT_NO_SERVICE;
        }
        activate(g_jx_service_cloudchip, JX_MODE_CLOUDCHIP);
        jx_event_create(&context->deviceReady);
        if (!context->deviceThread) {
            JX_LOGI("start nrvicc thread..");
            context->deviceThread = startTask(Jx_DeviceThreadFunc, device, "Device_Thread", JX_TASK_STACK_SIZE);
            JX_LOGI("wait nrvicc thread..");
            // The wait is skipped when the thread could not start. After a timeout the handle
            // stays set, so stopKitThreads() still stops the thread.
            if (!context->deviceThread || jx_event_timedwait(&context->deviceReady, kDeviceReadyWaitMs) != 0) {
                JX_LOGE("Init device thread timeout");
                return -1;
            }
            // The serial serves as the user name in this mode. It is read only after the wait
            // above has succeeded.
            snprintf(context->config.user, sizeof context->config.user, "%s", device->info.serial);
            JX_LOGI("NRViCC starting ...");
        }
        // init_callbackmgr() has just recreated this registry, so the handler must be registered
        // on each init.
        jx_callbackmgr_register(&context->receiverReplies, nullptr, JX_REPLY_GGA, cb_handle_gga);
    } else {
        JX_LOGI("start common mode..");
        jx_do_sdk_common_init(user, pwd, device_id, mountpoint, freq, authtype);
        if (!context->ops)
            return JX_RESULT_NO_SERVICE;
    }

    int initialised = -1;
    {
        // init writes the service state, so senders and receivers are kept out meanwhile.
        std::unique_lock<std::shared_mutex> locker(g_serviceMutex);
        initialised = context->ops->init(context->serviceState, &context->config);
    }
    if (initialised != 0)
        return initialised;
    // Defaults go in after the service's init and before the host can call jx_sdk_config, whose
    // values then replace them.
    if (St_config_t *config = context->ops->get_config(context->serviceState)) {
        config->blocktime = kDefaultBlockTime;
        config->coordsys = kDefaultCoordsys;
    }
    return 0;
}

// Expects two readable integers. No range is checked here; a block time below 1 is replaced by 3
// when jx_connect_service runs.
int jx_sdk_config(const int32_t *values)
{
    if (contextMissing() || notInitialised())
        return -1;
    JxSDKContext *context = pstJxSDKContext;
    St_config_t *config = context->ops->get_config(context->serviceState);
    if (!config || !values)
        return -1;
    config->blocktime = values[0];
    config->coordsys = values[1];
    return 0;
}

int jx_connect_service(const char *address, int32_t port)
{
    if (contextMissing() || notInitialised())
        return -1;
    JxSDKContext *context = pstJxSDKContext;
    St_config_t *config = context->ops->get_config(context->serviceState);
    if (!config)
        return -1;
    if (config->blocktime < 1)
        config->blocktime = kDefaultBlockTime;
    if (!address || strnlen(address, sizeof context->address) >= sizeof context->address) {
        JX_LOGE("The length of parameter address exceeds the limit, with a maximum of %d bytes",
                int(sizeof context->address - 1));
        return -1;
    }
    if (context->mode == JX_MODE_CLOUDCHIP) {
        // The broker details are fetched before the thread starts, since the thread receives a
        // pointer to them. They live in the context and so outlast this call.
        if (context->ops->mqtt_info(context->serviceState, &context->mqttInfo) != 0) {
            JX_LOGE("get mqtt info error!");
            return -1;
        }
        if (!context->mqttThread) {
            context->mqttThreadParam.info = &context->mqttInfo;
            context->mqttThread =
                startTask(Jx_MqttThreadStart, &context->mqttThreadParam, "MQTT_Thread", JX_TASK_STACK_SIZE);
        }
    }
    // A reconnection may pass the stored address itself, and snprintf with overlapping source and
    // target is undefined.
    if (address != context->address)
        snprintf(context->address, sizeof context->address, "%s", address);
    context->port = port;
    // A non-zero result goes back unchanged, so the caller can tell the service's codes apart; no
    // corrections thread is started by that call.
    const int connected = context->ops->connect_service(context->serviceState, context->address, port);
    if (connected != 0)
        return connected;
    if (context->mode != JX_MODE_CLOUDCHIP) {
        // Common mode with a registered receiver: the same corrections loop and GGA forwarding run,
        // only the receiver is not asked for its identity or answers (it holds no credentials).
        St_device_t *device = context->devices;
        if (!device)
            return 0;
        jx_callbackmgr_register(&context->receiverReplies, nullptr, JX_REPLY_GGA, cb_handle_gga);
        if (!context->deviceThread) {
            // Set before the thread starts, so its first look at the state already finds the
            // reading stage.
            device->state = JX_DEVICE_READING;
            context->deviceThread = startTask(Jx_DeviceThreadFunc, device, "Device_Thread", JX_TASK_STACK_SIZE);
        }
    }
    // Started only once the link is open. On a reconnection the handle is still set and the
    // running thread carries on.
    if (!context->rtcmThread)
        context->rtcmThread = startTask(Jx_RTCMThreadStart, nullptr, "RTCM_Thread", JX_TASK_STACK_SIZE);
    return 0;
}

// Threads stop before the link closes, so none of them is left using it. Without a service they
// are stopped as well, because init starts the worker before it knows whether a service fits.
int jx_sdk_stop()
{
    if (contextMissing())
        return -1;
    JxSDKContext *context = pstJxSDKContext;
    if (!context->ops) {
        JX_LOGE("call jx_sdk_init function failed?");
        stopKitThreads();
        return -1;
    }
    stopKitThreads();
    const int disconnected = jx_service_disconnect();
    context->mRemainLength = 0;
    return disconnected;
}

// Call jx_sdk_stop first: the NTRIP cleanup does not close its socket, and once ops is null a
// later stop returns before the disconnect.
int jx_sdk_cleanup()
{
    if (contextMissing() || notInitialised())
        return -1;
    JxSDKContext *context = pstJxSDKContext;
    int cleaned = -1;
    {
        // Wiping the state and clearing ops under one exclusive lock means the next send or
        // receive finds no table and returns -1.
        std::unique_lock<std::shared_mutex> locker(g_serviceMutex);
        cleaned = context->ops->cleanup(context->serviceState);
        memset(context->serviceState, 0, sizeof context->serviceState);
        context->ops = nullptr;
    }
    context->config.user[0] = '\0';
    // The devices stay in the list, as they are registered once per process. Only their per-run
    // data is reset, so the next run asks for the identity again.
    for (St_device_t *device = context->devices; device; device = device->next) {
        device->state = JX_DEVICE_IDENTITY_WANTED;
        memset(&device->info, 0, sizeof device->info);
        CPBuf_Clear(&device->rx);
        device->frame[0] = '\0';
        device->logRedactor = St_log_redactor_t{};
    }
    return cleaned;
}

int jx_sdk_query(int32_t type, void *output, const void *argument)
{
    if (contextMissing())
        return -1;
    if (!output) {
        JX_LOGE("invalid pointer!");
        return -1;
    }
    JxSDKContext *context = pstJxSDKContext;
    // Answered before the mode check, which lets jx_sdk_init and the host ask at any time. The
    // length leaves out the terminating NUL.
    if (type == JX_QUERY_VERSION) {
        auto *version = static_cast<St_sdk_version_t *>(output);
        version->type = JX_QUERY_VERSION;
        version->length = int32_t(sizeof kVersionText - 1);
        snprintf(version->text, sizeof version->text, "%s", kVersionText);
        return 0;
    }
    if (context->mode != JX_MODE_CLOUDCHIP) {
        JX_LOGE("There is no query service");
        return -1;
    }
    const St_device_t *device = context->devices;
    if (!device)
        return -1;
    int32_t replyId = 0;
    if (type == JX_QUERY_FIRMWARE_VERSION) {
        replyId = 1008;
    } else if (type == JX_QUERY_FIRMWARE_UPGRADE) {
        replyId = 1010;
    } else {
        JX_LOGE(" Query id is not supported");
        return -1;
    }
    static QueryScratch scratch; // 3,448 bytes: not on the caller's stack; queries come from the host's one thread
    // Clears filled and the old message, so an earlier answer cannot pass for the new one.
    memset(&scratch, 0, sizeof scratch);
    // Registered before the request is published, otherwise a quick reply could arrive with nobody
    // listening.
    if (jx_callbackmgr_register(&context->cloudReplies, &scratch, replyId, jx_sdk_query_cb_func) != 0) {
        JX_LOGE(" Query id %d cb is failed", replyId);
        return -1;
    }
    int result = -1;
    const int requested = jx_sdk_do_req_header(type, device, argument, &scratch);
    if (requested != 0) {
        JX_LOGE(" Query id %d reqest header failed %d", replyId, requested);
    } else if (jx_callbackmgr_wait_for(&context->cloudReplies, &scratch, replyId, jx_sdk_query_cb_func, kQueryWaitMs)
               != 0) {
        JX_LOGE(" Query id %d  cb is failed: timeout", replyId);
        result = JX_RESULT_QUERY_TIMEOUT;
    } else if (scratch.filled && (scratch.message.type == 1008 || scratch.message.type == 1010)) {
        auto *reply = static_cast<St_sdk_query_reply_t *>(output);
        reply->type = type;
        reply->length = JX_QUERY_REPLY_SIZE;
        memcpy(reply->reply, &scratch.message.reply, JX_QUERY_REPLY_SIZE);
        result = 0;
    }
    // Reached on success, request failure and timeout alike. scratch is static, so a registration
    // left behind would let a late reply write into the next query.
    if (jx_callbackmgr_unregister(&context->cloudReplies, &scratch, replyId, jx_sdk_query_cb_func) != 0)
        JX_LOGE(" Query id %d unregister cb is failed", replyId);
    return result;
}
