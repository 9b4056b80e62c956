/*
 * Derives a key for each serial number and uses it to build and check the hex texts of the test
 * login scheme.
 */
#include "recsim/cloudauth.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace cloudauth {

QByteArray defaultSecret()
{
    return QByteArrayLiteral("tessarox-test-cloud");
}

QByteArray receiverKey(const QByteArray &serial, const QByteArray &secret)
{
    // The hash call takes the message first and the key second, so the serial is the message here.
    return QMessageAuthenticationCode::hash(serial, secret, QCryptographicHash::Sha256);
}

QByteArray digest(const QByteArray &key, const QByteArray &text)
{
    return QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha256);
}

QByteArray signature(const QByteArray &key, const QByteArray &text)
{
    return QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha384);
}

QByteArray replyData(const QByteArray &key, const QByteArray &text)
{
    return (digest(key, text).toHex() + signature(key, text).toHex()).toUpper();
}

QByteArray verificationText(const QByteArray &key, const QByteArray &head32)
{
    // The signature covers the 64 hex characters, not the 32 raw bytes.
    const QByteArray r = head32.toHex();
    return r + signature(key, r).toHex();
}

bool verify(const QByteArray &key, const QByteArray &text)
{
    if (text.size() != 160)
        return false;
    const QByteArray r = text.left(64);
    // Only the signature part ignores case; the first 64 characters are signed exactly as
    // received.
    return text.mid(64).toLower() == signature(key, r).toHex();
}

} // namespace cloudauth
