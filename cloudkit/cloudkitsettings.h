#pragma once
// The kit settings a host keeps in group [CloudKit] of its INI file ("config.ini"):
//   BrokerHost     cloud-chip message broker host (no default)
//   BrokerPort     its TLS port (default 8802)
//   CaFile         PEM bundle the broker and the web servers must chain to
//   ClientCert     PEM client certificate for the broker (used with ClientKey)
//   ClientKey      PEM key of ClientCert, no pass phrase
//   MqttChallenge  the 7-character challenge the receiver answers for its broker password
//   RedirectHosts  hosts the correction service may redirect to, separated by ","
// Relative file names are taken from the INI file's directory.

#include "jx_settings.h"

#include <QString>

namespace cloudkitsettings {

// Fills settings from the file's [CloudKit] group (missing keys keep the kit's defaults). False,
// with the reason, when a value does not fit its field; the kit's own checks come after.
bool read(const QString &iniFile, St_jx_settings_t *settings, QString *error);

} // namespace cloudkitsettings
