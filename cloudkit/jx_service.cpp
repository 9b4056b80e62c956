// The three service tables. Each service fills its state at init and answers get_config; its
// connection, reading and sending join later and fail with -1 until then.

#include "jx_service.h"

#include "jx_log.h"
#include "jx_service_ntrip.h"
#include "jx_service_private.h"

#include <cstring>

namespace {

int notYetConnect(void *, const char *, int32_t)
{
    return -1;
}
int notYetSend(void *, const char *, int32_t)
{
    return -1;
}
int notYetRecv(void *, char *, int32_t *length)
{
    if (length)
        *length = 0;
    return -1;
}
void *noBaseTransport(void *)
{
    return nullptr;
}
int notYet(void *)
{
    return -1;
}
int noMqttInfo(void *, St_mqtt_info_t *)
{
    return -1;
}

// Every operation refuses a missing state; init also a missing login record.
bool initArguments(void *state, St_config_t *config)
{
    if (!state) {
        JX_LOGE("extra is null");
        return false;
    }
    if (!config) {
        JX_LOGE("config is null");
        return false;
    }
    return true;
}

} // namespace

int jx_service_ntrip_init(void *state, St_config_t *config)
{
    if (!initArguments(state, config))
        return -1;
    auto *ntrip = static_cast<St_ntrip_t *>(state);
    memset(ntrip, 0, sizeof *ntrip);
    ntrip->socket = -1;
    ntrip->config = config;
    return 0;
}

St_config_t *jx_service_ntrip_get_config(void *state)
{
    if (!state) {
        JX_LOGE("extra is null");
        return nullptr;
    }
    return static_cast<St_ntrip_t *>(state)->config;
}

int jx_service_private_init(void *state, St_config_t *config)
{
    if (!initArguments(state, config))
        return -1;
    auto *service = static_cast<St_private_t *>(state);
    memset(service, 0, sizeof *service);
    service->config = config;
    service->socket = -1;
    service->login = config->user;
    service->devid = config->device_id;
    service->pw = config->pwd;
    service->mountpoint = config->mountpoint;
    service->coordsys = config->coordsys;
    service->period = config->freq;
    service->authtype = config->authtype;
    service->blocktime = config->blocktime;
    return 0;
}

St_config_t *jx_service_private_get_config(void *state)
{
    if (!state) {
        JX_LOGE("extra is null");
        return nullptr;
    }
    return static_cast<St_private_t *>(state)->config;
}

const St_service_t g_jx_service_ntrip = {
    1, "ntrip", "1.0", 0, jx_service_ntrip_init, notYetConnect, notYetSend, notYetRecv, jx_service_ntrip_get_config,
    noBaseTransport, notYet, nullptr, notYet, notYet, noMqttInfo, nullptr};

const St_service_t g_jx_service_private = {
    1, "private", nullptr, 0, jx_service_private_init, notYetConnect, notYetSend, notYetRecv,
    jx_service_private_get_config, noBaseTransport, notYet, nullptr, notYet, notYet, noMqttInfo, nullptr};

const St_service_t g_jx_service_cloudchip = {
    1, "cloudchip", nullptr, 0, jx_service_private_init, notYetConnect, notYetSend, notYetRecv,
    jx_service_private_get_config, noBaseTransport, notYet, nullptr, notYet, notYet, noMqttInfo, nullptr};
