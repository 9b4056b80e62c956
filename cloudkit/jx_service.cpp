// The three service tables. "cloudchip" shares every operation of "private" except the connect
// (the receiver answers the login challenge) and the MQTT information (the receiver's identity).

#include "jx_service.h"

#include "jx_service_ntrip.h"
#include "jx_service_private.h"

// The values are positional and must follow the field order of St_service_t; a field added in the
// middle means editing all three tables. The two nullptr operation slots are the unused empty1 and
// empty2. The header's extern declaration gives these constants external linkage, which a
// namespace-scope const would otherwise lack. The MQTT entry here just returns -1, and the core
// asks for it only in cloud-chip mode.
const St_service_t g_jx_service_ntrip = {1,
                                         "ntrip",
                                         "1.0",
                                         0,
                                         jx_service_ntrip_init,
                                         jx_service_ntrip_connect_service,
                                         jx_service_ntrip_send,
                                         jx_service_ntrip_recv,
                                         jx_service_ntrip_get_config,
                                         jx_service_ntrip_get_base_proto,
                                         jx_service_ntrip_disconnect,
                                         nullptr,
                                         jx_service_ntrip_cleanup,
                                         jx_service_ntrip_net_fd,
                                         jx_service_ntrip_mqtt_info,
                                         nullptr};

// Chosen for user names starting with sdp or sdn. It has no version text, so code that prints the
// version must allow for null.
const St_service_t g_jx_service_private = {1,
                                           "private",
                                           nullptr,
                                           0,
                                           jx_service_private_init,
                                           jx_service_private_connect_service,
                                           jx_service_private_send,
                                           jx_service_private_recv,
                                           jx_service_private_get_config,
                                           jx_service_private_get_base_proto,
                                           jx_service_private_disconnect,
                                           nullptr,
                                           jx_service_private_cleanup,
                                           jx_service_private_net_fd,
                                           jx_service_private_mqtt_info,
                                           nullptr};

// State prepared by jx_service_private_init is passed to the two nrvicc and nrvcc functions as
// well, so a change to its layout or starting values has to suit them too. Likewise, a change to
// the private send, receive, disconnect or cleanup takes effect in both services. The core selects
// this table by authentication type 2000, not by user name.
const St_service_t g_jx_service_cloudchip = {1,
                                             "cloudchip",
                                             nullptr,
                                             0,
                                             jx_service_private_init,
                                             jx_service_nrvicc_connect_service,
                                             jx_service_private_send,
                                             jx_service_private_recv,
                                             jx_service_private_get_config,
                                             jx_service_private_get_base_proto,
                                             jx_service_private_disconnect,
                                             nullptr,
                                             jx_service_private_cleanup,
                                             jx_service_private_net_fd,
                                             jx_service_nrvcc_mqtt_info,
                                             nullptr};
