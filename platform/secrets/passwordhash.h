#pragma once
// Salted password hashes (PBKDF2-HMAC-SHA256) for passwords that are only ever checked, never
// recovered, such as the screen-lock password. Stored form:
//
//   $pbkdf2-sha256$<iterations>$<salt, base64>$<derived key, base64>
//
// It is far longer than any password the program lets a user type, so it cannot be mistaken
// for one kept in clear by an earlier installation.

#include <QString>

namespace PasswordHash {

constexpr int DefaultIterations = 100000;

// The stored form of password with a fresh random salt; empty only when no random salt can be made.
QString hash(const QString &password, int iterations = DefaultIterations);

// True when stored is a well-formed hash of the form above.
bool isHashed(const QString &stored);

// True when password hashed with stored's salt and iterations gives stored's key (constant-time
// comparison). A stored value that is not a well-formed hash matches nothing.
bool verify(const QString &password, const QString &stored);

// Exact, case-sensitive comparison with a password kept in clear by an earlier installation,
// in time independent of where the two differ. An empty clear value matches nothing.
bool matchesClearText(const QString &password, const QString &clear);

} // namespace PasswordHash
