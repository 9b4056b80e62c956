/*
 * Seeds a new CTR-DRBG from mbedtls' entropy source for each call, fills the array in chunks and
 * frees both contexts, keeping no generator state between calls. Callers must check for an empty
 * array.
 */
#include "securerandom.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>

namespace SecureRandom {

QByteArray bytes(int size)
{
    if (size <= 0)
        return {};
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    mbedtls_entropy_init(&entropy);
    mbedtls_ctr_drbg_init(&drbg);
    static const unsigned char personalization[] = "TessaroxSecureRandom";
    QByteArray out(size, '\0');
    int rc = mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy, personalization,
                                   sizeof(personalization) - 1);
    // The generator hands out at most MBEDTLS_CTR_DRBG_MAX_REQUEST bytes per call.
    for (int done = 0; rc == 0 && done < size;) {
        const int chunk = qMin(size - done, int(MBEDTLS_CTR_DRBG_MAX_REQUEST));
        rc = mbedtls_ctr_drbg_random(&drbg, reinterpret_cast<unsigned char *>(out.data()) + done,
                                     size_t(chunk));
        done += chunk;
    }
    mbedtls_ctr_drbg_free(&drbg);
    mbedtls_entropy_free(&entropy);
    // A failure in a later chunk also ends here, so a partly filled array is never returned.
    if (rc != 0)
        return {};
    return out;
}

} // namespace SecureRandom
