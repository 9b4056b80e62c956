#pragma once
// Protected store for passwords that must be recovered later (NTRIP, cloud and assistance-data
// service logins). Values stand in the settings only encrypted with AES-256-GCM under a per-user
// key kept in a file that only the user can read (0600). A value kept in clear by an earlier
// installation is still read, and written back protected at once.
//
//   QSettings settings;
//   settings.beginGroup("Ntrip");
//   SecretStore::write(settings, "Password", password);
//   const QString password = SecretStore::read(settings, "Password");

#include <QString>

class QSettings;

namespace SecretStore {

// The password under key (relative to the settings' current group); empty when absent or when
// a protected value cannot be decrypted (the key file was lost or replaced).
QString read(QSettings &settings, const QString &key);

// Stores plain under key in protected form (an empty value is stored empty). Returns false and
// leaves the setting unchanged when the key file cannot be read or made.
bool write(QSettings &settings, const QString &key, const QString &plain);

// True when value has the protected form (as opposed to a clear value of an earlier installation).
bool isProtected(const QString &value);

// The key file: "<user config dir>/Tessarox/secret.key" unless set otherwise.
QString keyFilePath();
// Tests point the store at a key file of their own; an empty path restores the default.
void setKeyFilePath(const QString &path);

} // namespace SecretStore
