/*
 * Turns a password into one string holding scheme, iteration count, salt and derived key, and
 * checks passwords against such a string. hash draws a salt, derives the key and joins the fields;
 * verify parses them back, derives again with the stored salt and count, and compares the keys.
 * Values kept in clear go through matchesClearText instead, and isHashed tells a caller which of
 * the two checks applies.
 */
#include "passwordhash.h"

#include "securerandom.h"

#include <QStringList>

// This header lacks the C++ linkage guard the other mbedtls headers have.
extern "C" {
#include <mbedtls/constant_time.h>
}
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/platform_util.h>

namespace PasswordHash {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Bounds for values read back from a store: a tampered iteration count must not hang the program.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// The leading "$" makes the first of the five parts empty: "", scheme, count, salt, key. out is
// filled only after every check has passed, so a rejected string leaves it untouched.
bool parse(const QString &stored, Parsed *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 5 || !parts.at(0).isEmpty() || parts.at(1) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(2).toInt(&ok);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts.at(4).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // The salt length may vary from 8 to 64 bytes, but the key must have the exact length that
    // derive produces.
    if (!salt || !key || salt.decoded.size() < 8 || salt.decoded.size() > 64
        || key.decoded.size() != kKeyBytes)
        return false;
    out->iterations = iterations;
    out->salt = salt.decoded;
    out->key = key.decoded;
    return true;
}

// PBKDF2-HMAC-SHA256 of password; an empty result on failure.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    QByteArray secret = password.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    mbedtls_md_context_t md;
    mbedtls_md_init(&md);
    // The last argument, 1, asks for the HMAC buffers that PBKDF2 works with.
    int rc = mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), 1);
    if (rc == 0)
        rc = mbedtls_pkcs5_pbkdf2_hmac(&md, reinterpret_cast<const unsigned char *>(secret.constData()),
                                       size_t(secret.size()),
                                       reinterpret_cast<const unsigned char *>(salt.constData()),
                                       size_t(salt.size()), unsigned(iterations), kKeyBytes,
                                       reinterpret_cast<unsigned char *>(key.data()));
    // Freed and wiped before rc is looked at, so a failed derivation cleans up too.
    mbedtls_md_free(&md);
    mbedtls_platform_zeroize(secret.data(), size_t(secret.size()));
    if (rc != 0)
        return {};
    return key;
}

// Gives both sides of a comparison 32 bytes, so sameBytes does not stop early at passwords of
// different length.
QByteArray sha256(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    QByteArray digest(32, '\0');
    mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256),
               reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()),
               reinterpret_cast<unsigned char *>(digest.data()));
    mbedtls_platform_zeroize(bytes.data(), size_t(bytes.size()));
    return digest;
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // The sizes are compared first because mbedtls_ct_memcmp takes a single length for both
    // arrays.
    return a.size() == b.size() && mbedtls_ct_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString hash(const QString &password, int iterations)
{
    // Clamped to the range parse accepts, so that verify can read the result back: a request for
    // 10 iterations is stored and derived as 1000.
    iterations = qBound(kMinIterations, iterations, kMaxIterations);
    const QByteArray salt = SecureRandom::bytes(kSaltBytes);
    if (salt.isEmpty())
        return {};
    const QByteArray key = derive(password, salt, iterations);
    if (key.isEmpty())
        return {};
    return QLatin1Char('$') + kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

bool isHashed(const QString &stored)
{
    Parsed parsed;
    return parse(stored, &parsed);
}

bool verify(const QString &password, const QString &stored)
{
    Parsed parsed;
    if (!parse(stored, &parsed))
        return false;
    const QByteArray key = derive(password, parsed.salt, parsed.iterations);
    // An empty key means the derivation failed, which counts as no match.
    return !key.isEmpty() && sameBytes(key, parsed.key);
}

bool matchesClearText(const QString &password, const QString &clear)
{
    // Without this an empty password would match an empty stored value, as their digests are
    // equal.
    if (clear.isEmpty())
        return false;
    // Comparing digests keeps the time independent of the position of the first difference.
    return sameBytes(sha256(password), sha256(clear));
}

} // namespace PasswordHash
