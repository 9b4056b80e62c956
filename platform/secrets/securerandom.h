#pragma once
// Random bytes from the system's entropy source through mbedtls' CTR-DRBG.

#include <QByteArray>

namespace SecureRandom {

// Returns size random bytes, or an empty array when the generator cannot be seeded.
QByteArray bytes(int size);

} // namespace SecureRandom
