#include "jx_mqtt.h"

#include "jx_context.h"
#include "jx_log.h"

void Jx_MqttThreadStart(void *argument)
{
    if (!argument) {
        JX_LOGE("thread create failed,arg should not be NULL");
        return;
    }
    // No broker connection yet: the thread only keeps its place until it is stopped.
    while (!jx_task_stop_requested())
        jx_sleep(1000);
}

void jx_mqtt_stop()
{
    JxSDKContext *context = pstJxSDKContext;
    if (context->mqttThread && stopTask(context->mqttThread) == 0)
        context->mqttThread = nullptr;
}

int jx_mqtt_publish_request(int32_t type, const char *json, int32_t length, const char *topic)
{
    if (!json || !topic || length <= 0)
        return 3;
    JX_LOGE("mqtt send error! type %d topic %s: no message channel", type, topic);
    return -1;
}
