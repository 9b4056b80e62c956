/*
 * Keeps one process-wide settings record behind a mutex and decides whether a redirect host is on
 * its list. A new record must pass the checks here before it replaces the old one, and readers get
 * a copy, so a rejected record changes nothing and no reader sees one half written.
 */
#include "jx_settings.h"

#include "jx_log.h"

#include <cstring>
#include <mutex>
#include <strings.h>

namespace {

std::mutex g_settingsLock;

St_jx_settings_t makeDefaults()
{
    St_jx_settings_t settings;
    jx_settings_defaults(&settings);
    return settings;
}

St_jx_settings_t g_settings = makeDefaults();

bool challengeUsable(const char *challenge)
{
    // The count stops one past the allowed length, so a longer text counts as 8 and fails the test
    // against 7.
    const size_t length = strnlen(challenge, JX_MQTT_CHALLENGE_LENGTH + 1);
    if (length == 0)
        return true;
    if (length != JX_MQTT_CHALLENGE_LENGTH)
        return false;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned, so bytes from 0x80 up compare as large values and fail the range; the lower
        // bound 0x21 shuts out the space.
        const auto c = static_cast<unsigned char>(challenge[i]);
        if (c < 0x21 || c > 0x7E || c == ',')
            return false;
    }
    return true;
}

bool terminated(const char *text, size_t size)
{
    return memchr(text, '\0', size) != nullptr;
}

} // namespace

void jx_settings_defaults(St_jx_settings_t *settings)
{
    if (!settings)
        return;
    memset(settings, 0, sizeof *settings);
    settings->brokerPort = JX_MQTT_DEFAULT_PORT;
}

int jx_sdk_settings(const St_jx_settings_t *settings)
{
    if (!settings)
        return -1;
    // jx_redirect_allowed walks its list up to the NUL, so an array without one must never be
    // stored.
    if (!terminated(settings->brokerHost, sizeof settings->brokerHost)
        || !terminated(settings->caBundleFile, sizeof settings->caBundleFile)
        || !terminated(settings->clientCertFile, sizeof settings->clientCertFile)
        || !terminated(settings->clientKeyFile, sizeof settings->clientKeyFile)
        || !terminated(settings->mqttChallenge, sizeof settings->mqttChallenge)
        || !terminated(settings->redirectAllowList, sizeof settings->redirectAllowList)) {
        JX_LOGE("a setting text is not terminated");
        return -1;
    }
    if (settings->brokerPort < 1 || settings->brokerPort > 65535) {
        JX_LOGE("broker port %d is out of range", settings->brokerPort);
        return -1;
    }
    if (!challengeUsable(settings->mqttChallenge)) {
        JX_LOGE("the MQTT challenge must be %d visible characters without a comma", JX_MQTT_CHALLENGE_LENGTH);
        return -1;
    }
    if ((settings->clientCertFile[0] != '\0') != (settings->clientKeyFile[0] != '\0')) {
        JX_LOGE("a client certificate needs its key, and a key its certificate");
        return -1;
    }
    std::lock_guard<std::mutex> locker(g_settingsLock);
    g_settings = *settings;
    return 0;
}

St_jx_settings_t jx_settings_current()
{
    std::lock_guard<std::mutex> locker(g_settingsLock);
    return g_settings;
}

int jx_redirect_allowed(const char *host)
{
    if (!host || !*host)
        return 0;
    const St_jx_settings_t settings = jx_settings_current();
    const size_t hostLength = strlen(host);
    const char *entry = settings.redirectAllowList;
    while (*entry) {
        while (*entry == ' ' || *entry == ',')
            ++entry;
        const char *end = entry;
        while (*end && *end != ',')
            ++end;
        // Spaces before the comma are not part of the name: in "alpha , beta" the first entry
        // spans 6 characters and is compared as 5. The lengths must agree too, so "alpha" does not
        // admit "alphabet".
        const char *last = end;
        while (last > entry && last[-1] == ' ')
            --last;
        if (size_t(last - entry) == hostLength && strncasecmp(entry, host, hostLength) == 0)
            return 1;
        entry = end;
    }
    return 0;
}
