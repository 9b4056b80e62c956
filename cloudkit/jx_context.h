#pragma once
// The kit's single process-wide context, reached through pstJxSDKContext and never freed.

#include "jx_callbackmgr.h"
#include "jx_device.h"
#include "jx_mqtt.h"
#include "jx_os.h"
#include "jx_service.h"
#include "jx_transport.h"
#include "jx_util.h"
#include "jx_worker.h"

#include <atomic>
#include <cstdint>

enum {
    JX_MODE_NTRIP = 1,
    JX_MODE_PRIVATE = 2,
    JX_MODE_CLOUDCHIP = 4,
};

enum {
    JX_FUN_CALL_BACK_ENTRIES = 12,
    JX_DEBUG_ENTRIES = 20,
    JX_CLOUD_REPLY_ENTRIES = 64,
    JX_RECEIVER_REPLY_ENTRIES = 12,
};

enum { JX_POOL_AREA_SIZE = 327680, JX_POOL_BLOCK_SIZE = 1128 };

// The link state: 1 connected, 2 lost, 3 reconnecting; 0 before the first read.
enum ENetStatus { JX_NET_NONE = 0, JX_NET_CONNECTED = 1, JX_NET_LOST = 2, JX_NET_RECONNECTING = 3 };

struct JxSDKContext
{
    int32_t mode;
    St_config_t config;
    char address[64];
    int32_t port;
    alignas(8) uint8_t serviceState[JX_SERVICE_STATE_SIZE];
    const St_service_t *ops; // points at opsCopy; null before the first successful init and after cleanup
    St_service_t opsCopy;

    St_callbackmgr_t funCallBack;
    St_callback_entry_t funCallBackEntries[JX_FUN_CALL_BACK_ENTRIES];
    St_callbackmgr_t debugRegistry;
    St_callback_entry_t debugEntries[JX_DEBUG_ENTRIES];
    St_callbackmgr_t cloudReplies;
    St_callback_entry_t cloudReplyEntries[JX_CLOUD_REPLY_ENTRIES];
    St_callbackmgr_t receiverReplies;
    St_callback_entry_t receiverReplyEntries[JX_RECEIVER_REPLY_ENTRIES];

    int32_t redirected;
    St_mqtt_info_t mqttInfo;
    St_mqtt_thread_param_t mqttThreadParam;

    St_worker_t worker;
    St_task_t *workerThread;
    St_task_t *deviceThread;
    St_task_t *mqttThread;
    St_task_t *rtcmThread;

    St_device_t *devices; // in registration order; only the first is used
    St_event_t deviceReady;
    St_event_t stReconnectSemaphore;

    alignas(8) uint8_t poolArea[JX_POOL_AREA_SIZE];
    St_pool_t *pool;

    St_transport_t const *transports[JX_TRANSPORT_SLOTS];
    St_mutex_t transportMutex;

    int32_t mRemainLength;
    std::atomic<int32_t> ENetStatus;
};

extern JxSDKContext *const pstJxSDKContext;

// The service state is used by "RTCM_Thread" (reads, reconnection, redirects) and by
// "Device_Thread" (GGA sends) at once. Reads and sends share the service lock; whatever closes,
// clears, re-initialises or swaps the service holds it alone, so a send never meets a state that is
// being zeroed. Every call answers -1 without an active table.
int jx_service_send(const char *bytes, int32_t length);
int jx_service_recv(char *buffer, int32_t *length);
int jx_service_disconnect();
// Zeroes the service state and runs the active table's init with the login record.
int jx_service_restart();
