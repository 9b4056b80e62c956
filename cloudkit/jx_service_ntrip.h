#pragma once
// The "ntrip" service: an NTRIP caster reached over plain TCP. Its state is laid over the
// context's service area.

#include "jx_service.h"

#include <cstdint>

struct St_ntrip_t
{
    St_config_t *config;
    void *baseTransport; // never set
    int32_t socket;      // -1 when none
    int32_t state;       // 0 idle, 3 connected
    int32_t chunkState;  // 0 plain stream; 1 to 5 chunked decoding
    int32_t chunkRemaining;
    int32_t buffered;
    int32_t consumed;
    char buffer[992];
};
static_assert(sizeof(St_ntrip_t) <= JX_SERVICE_STATE_SIZE, "the NTRIP state fits the service area");

int jx_service_ntrip_init(void *state, St_config_t *config);
St_config_t *jx_service_ntrip_get_config(void *state);
