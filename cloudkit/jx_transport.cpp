#include "jx_transport.h"

#include "jx_context.h"
#include "jx_util.h"

namespace {

int unavailable(void *)
{
    return -1;
}
int unavailableConnect(void *, const char *, int32_t)
{
    return -1;
}
int unavailableSend(void *, const char *, int32_t)
{
    return -1;
}
int unavailableRecv(void *, char *, int32_t *)
{
    return -1;
}

} // namespace

const St_transport_t g_jx_transport_http = {0, "http", "1", 1, unavailable, unavailableConnect, unavailableSend,
                                            unavailableRecv, unavailable, unavailable, "\r\n"};
const St_transport_t g_jx_transport_https = {0, "https", "1", 1, unavailable, unavailableConnect, unavailableSend,
                                             unavailableRecv, unavailable, unavailable, "\r\n"};
const St_transport_t g_jx_transport_ssl = {0, "ssl", "1.0", 1, unavailable, unavailableConnect, unavailableSend,
                                           unavailableRecv, unavailable, unavailable, nullptr};

int jx_transport_registry_reset()
{
    JxSDKContext *context = pstJxSDKContext;
    jx_mutex_close(&context->transportMutex);
    for (auto &slot : context->transports)
        slot = nullptr;
    return jx_mutex_create(&context->transportMutex);
}

void jx_transport_register(const St_transport_t *transport)
{
    JxSDKContext *context = pstJxSDKContext;
    if (!transport)
        return;
    jx_mutex_lock(context->transportMutex);
    for (auto &slot : context->transports) {
        if (slot == transport)
            break;
        if (!slot) {
            slot = transport;
            break;
        }
    }
    jx_mutex_unlock(context->transportMutex);
}

const St_transport_t *jx_transport_lookup(const char *name, int32_t n)
{
    JxSDKContext *context = pstJxSDKContext;
    const St_transport_t *found = nullptr;
    jx_mutex_lock(context->transportMutex);
    for (const St_transport_t *slot : context->transports) {
        if (slot && name && jx_prefix_compare(name, slot->name, n) == 0) {
            found = slot;
            break;
        }
    }
    jx_mutex_unlock(context->transportMutex);
    if (!found)
        jx_console("get null proto client");
    return found;
}
