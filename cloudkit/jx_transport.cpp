/*
 * Describes three transports as constant tables of function pointers and keeps a registry of such
 * tables in the shared SDK context. Registering fills the slots from the front and lookup walks
 * them in the same order, both under the context's transport mutex. The reset creates that mutex,
 * so it has to come before the other two and must not overlap with them. The registry stores
 * pointers only, so a registered table must outlive its entry.
 */
#include "jx_transport.h"

#include "jx_context.h"
#include "jx_http.h"
#include "jx_util.h"

// The values are positional and must follow the field order of St_transport_t. init, disconnect
// and cleanup share one signature, so the compiler would not notice them being swapped.
const St_transport_t g_jx_transport_http = {0,
                                            "http",
                                            "1",
                                            1,
                                            jx_proto_http_init,
                                            jx_proto_http_connect_service,
                                            jx_proto_http_send,
                                            jx_proto_http_recv,
                                            jx_proto_http_disconnect,
                                            jx_proto_http_cleanup,
                                            "\r\n"};
const St_transport_t g_jx_transport_https = {0,
                                             "https",
                                             "1",
                                             1,
                                             jx_proto_https_init,
                                             jx_proto_https_connect_service,
                                             jx_proto_https_send,
                                             jx_proto_https_recv,
                                             jx_proto_https_disconnect,
                                             jx_proto_https_cleanup,
                                             "\r\n"};
// lineEnd is null here, unlike in the two HTTP tables, so code that uses it must check first.
const St_transport_t g_jx_transport_ssl = {0,
                                           "ssl",
                                           "1.0",
                                           1,
                                           jx_mbedtls_init,
                                           jx_mbedtls_connect_service,
                                           jx_mbedtls_send,
                                           jx_mbedtls_recv,
                                           jx_mbedtls_disconnect,
                                           jx_mbedtls_cleanup,
                                           nullptr};

int jx_transport_registry_reset()
{
    JxSDKContext *context = pstJxSDKContext;
    jx_mutex_close(&context->transportMutex);
    // Clearing the slots is the only way entries leave the registry.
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
    // Entries have no gaps, so the first empty slot proves the transport is not registered yet.
    // Identity is the pointer, not the name: two tables with the same name both get in, and lookup
    // finds the earlier one.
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
        // n decides how strict the match is: "http" with n 4 also fits "https", so whichever was
        // registered first wins, while "https" with n 5 cannot fit the shorter "http". With n 0
        // the first entry matches.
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
