#pragma once
// What the kit must be told before jx_sdk_init and carries no value of its own for: where the
// cloud-chip message broker is, which certificates its TLS connections trust and present, the
// challenge the receiver answers for the broker password, and where the correction service may
// send the kit. The host sets them (from its own settings) once; nothing here is compiled in.

#include <cstdint>

enum {
    JX_SETTINGS_TEXT = 256,
    JX_SETTINGS_PATH = 1024,
    JX_MQTT_CHALLENGE_LENGTH = 7,
    JX_MQTT_DEFAULT_PORT = 8802,
    JX_REDIRECT_HOSTS = 16,
};

struct St_jx_settings_t
{
    char brokerHost[JX_SETTINGS_TEXT]; // empty: the message channel cannot connect
    int32_t brokerPort;                // 8802
    char caBundleFile[JX_SETTINGS_PATH];   // PEM bundle the broker and "ssl" servers must chain to
    char clientCertFile[JX_SETTINGS_PATH]; // PEM; presented to the broker when the key is set too
    char clientKeyFile[JX_SETTINGS_PATH];  // PEM, no pass phrase
    char mqttChallenge[JX_MQTT_CHALLENGE_LENGTH + 1]; // 7 visible characters without ","
    // Service hosts a redirect may lead to, separated by "," (compared without regard to case);
    // empty: no redirect is followed.
    char redirectAllowList[JX_SETTINGS_PATH];
};

// The defaults: everything empty, port 8802.
void jx_settings_defaults(St_jx_settings_t *settings);
// Takes a copy. 0; -1 for null, a port outside 1 to 65535, a challenge that is neither empty nor
// 7 visible characters without ",", or a client certificate without its key (or the reverse).
int jx_sdk_settings(const St_jx_settings_t *settings);
// A copy of the settings in force.
St_jx_settings_t jx_settings_current();
// 1 when host is named in the redirect allow-list, else 0.
int jx_redirect_allowed(const char *host);
