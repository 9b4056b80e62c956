#pragma once
// The "private" and "cloudchip" services: the service's own 0x7E-framed protocol, logged in with
// the account (private) or through the receiver (cloud chip). Their state is laid over the
// context's service area.

#include "jx_service.h"

#include <cstdint>

struct St_private_t
{
    St_config_t *config;
    int32_t socket; // -1 when none
    char *login;
    char *devid;
    char *pw;
    char *pn;
    char *efuseid;
    char *mountpoint;
    uint8_t salt[10];
    uint8_t sign[48];
    uint8_t hmac[32];
    int32_t coordsys;
    int32_t period;
    int32_t hmacContentLength; // 0: digest not computed yet; 32: present
    int32_t authtype;
    int32_t blocktime;
    uint8_t loginKey[32];
};
static_assert(sizeof(St_private_t) <= JX_SERVICE_STATE_SIZE, "the private state fits the service area");

int jx_service_private_init(void *state, St_config_t *config);
St_config_t *jx_service_private_get_config(void *state);
