/*
 * Encrypts single settings values under a 32-byte key file and decrypts them again. write loads
 * the key, making its file on first use, and stores a prefix followed by Base64; read reverses
 * this, and a value without the prefix is returned as it stands and written back encrypted. The
 * key is loaded from disk whenever it is needed and wiped afterwards. One mutex guards the path
 * override, another the making of the key file; the QSettings object is not locked here.
 */
#include "secretstore.h"

#include "applog.h"
#include "securerandom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

#include <mbedtls/gcm.h>
#include <mbedtls/platform_util.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SecretStore {

namespace {

const QString kPrefix = QStringLiteral("$aes256-gcm$");
// Authenticated with each value but not stored beside it: after a change to this text, existing
// values no longer decrypt.
const QByteArray kAad = QByteArrayLiteral("Tessarox secret store v1");
constexpr int kKeyBytes = 32;
constexpr int kIvBytes = 12;
constexpr int kTagBytes = 16;

QMutex &storeMutex()
{
    static QMutex mutex;
    return mutex;
}

// Hold storeMutex() while using the returned reference.
QString &keyPathOverride()
{
    static QString path;
    return path;
}

// The key bytes, wiped when they go out of scope.
class Key
{
public:
    // Copying is switched off so that no second Key holds the bytes after this one is wiped.
    Key() = default;
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    ~Key() { clear(); }
    bool isValid() const { return m_bytes.size() == kKeyBytes; }
    const unsigned char *data() const { return reinterpret_cast<const unsigned char *>(m_bytes.constData()); }
    // Move the array in. If another QByteArray still shared it, data() in clear() would detach and
    // only the private copy would be wiped.
    void set(QByteArray bytes)
    {
        clear();
        m_bytes = std::move(bytes);
    }
    void clear()
    {
        if (!m_bytes.isEmpty())
            mbedtls_platform_zeroize(m_bytes.data(), size_t(m_bytes.size()));
        m_bytes.clear();
    }

private:
    QByteArray m_bytes;
};

// write() may take only part of the data, so the loop goes on from done. A return of 0 counts as
// failure, since retrying it could loop forever.
bool writeAll(int fd, const QByteArray &data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Reads an existing key file; false with errno ENOENT when there is none.
bool readKeyFile(const QString &path, Key *key)
{
    const QByteArray native = QFile::encodeName(path);
    // With O_NOFOLLOW a symbolic link under this name fails to open, and with an errno other than
    // ENOENT, so loadKey does not try to create a file either.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    // One byte more than a key, so a longer file shows: it reads as 33 bytes and is refused, while
    // a proper one gives 32.
    QByteArray bytes(kKeyBytes + 1, '\0');
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Only the user may read the key; an older copy with wider rights is narrowed.
        if ((st.st_mode & 0077) != 0)
            ::fchmod(fd, S_IRUSR | S_IWUSR);
        do {
            n = ::read(fd, bytes.data(), size_t(bytes.size()));
        } while (n < 0 && errno == EINTR);
    }
    ::close(fd);
    if (n != kKeyBytes) {
        mbedtls_platform_zeroize(bytes.data(), size_t(bytes.size()));
        // Keeps a file of the wrong size or kind apart from a missing one; loadKey makes a new key
        // only on ENOENT.
        errno = EINVAL;
        return false;
    }
    bytes.truncate(kKeyBytes);
    key->set(std::move(bytes));
    return true;
}

// Makes a new key file atomically: written under a temporary name with mode 0600, then linked to
// its name, so a concurrent instance either finds no file or a complete one.
bool createKeyFile(const QString &path)
{
    const QFileInfo info(path);
    QDir dir = info.absoluteDir();
    if (!dir.exists()) {
        if (!dir.mkpath(QStringLiteral(".")))
            return false;
        // Only a directory made here is narrowed to its owner; an existing one keeps its rights.
        QFile::setPermissions(dir.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray bytes = SecureRandom::bytes(kKeyBytes);
    if (bytes.size() != kKeyBytes)
        return false;
    const QByteArray target = QFile::encodeName(path);
    // The process ID keeps instances apart. A leftover of the same name is removed first, because
    // O_EXCL would fail on it.
    const QByteArray temp = target + ".tmp." + QByteArray::number(qint64(::getpid()));
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        mbedtls_platform_zeroize(bytes.data(), size_t(bytes.size()));
        return false;
    }
    // The bytes are synced before the file gets its final name. close() stands on the left below
    // so that it runs even after a failed write.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    mbedtls_platform_zeroize(bytes.data(), size_t(bytes.size()));
    // link() does not replace an existing name, as rename() would. EEXIST means another process
    // was first; that is a success, and its key is the one to use.
    if (ok && ::link(temp.constData(), target.constData()) != 0 && errno != EEXIST)
        ok = false;
    ::unlink(temp.constData());
    return ok;
}

// After creating the file the key is read back from it rather than kept from memory, so that all
// processes end up with the key that won the name.
bool loadKey(Key *key)
{
    const QString path = keyFilePath();
    // Threads of one process share the temporary name; other processes are kept apart by link().
    static QMutex creationMutex;
    QMutexLocker locker(&creationMutex);
    if (readKeyFile(path, key))
        return true;
    if (errno == ENOENT && createKeyFile(path) && readKeyFile(path, key))
        return true;
    TXLOG_WARNING << "The key file of the protected settings cannot be used: " << path;
    return false;
}

QString encrypt(const Key &key, const QString &plain)
{
    // A fresh IV for each value, since GCM loses its protection when an IV repeats under one key.
    const QByteArray iv = SecureRandom::bytes(kIvBytes);
    if (iv.size() != kIvBytes)
        return {};
    QByteArray input = plain.toUtf8();
    QByteArray output(input.size(), '\0');
    QByteArray tag(kTagBytes, '\0');
    mbedtls_gcm_context gcm;
    mbedtls_gcm_init(&gcm);
    int rc = mbedtls_gcm_setkey(&gcm, MBEDTLS_CIPHER_ID_AES, key.data(), kKeyBytes * 8);
    if (rc == 0)
        rc = mbedtls_gcm_crypt_and_tag(&gcm, MBEDTLS_GCM_ENCRYPT, size_t(input.size()),
                                       reinterpret_cast<const unsigned char *>(iv.constData()), kIvBytes,
                                       reinterpret_cast<const unsigned char *>(kAad.constData()),
                                       size_t(kAad.size()),
                                       reinterpret_cast<const unsigned char *>(input.constData()),
                                       reinterpret_cast<unsigned char *>(output.data()), kTagBytes,
                                       reinterpret_cast<unsigned char *>(tag.data()));
    mbedtls_gcm_free(&gcm);
    mbedtls_platform_zeroize(input.data(), size_t(input.size()));
    if (rc != 0)
        return {};
    // Layout before Base64: IV, tag, ciphertext, the last as long as the UTF-8 text. Five bytes of
    // text make 12 + 16 + 5 = 33 bytes, or 44 characters after the prefix.
    return kPrefix + QString::fromLatin1((iv + tag + output).toBase64());
}

bool decrypt(const Key &key, const QString &value, QString *plain)
{
    const auto decoded = QByteArray::fromBase64Encoding(value.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Keeps length below from going negative; exactly 28 bytes stand for an empty text.
    if (!decoded || decoded.decoded.size() < kIvBytes + kTagBytes)
        return false;
    const QByteArray &blob = decoded.decoded;
    const int length = blob.size() - kIvBytes - kTagBytes;
    QByteArray output(length, '\0');
    mbedtls_gcm_context gcm;
    mbedtls_gcm_init(&gcm);
    int rc = mbedtls_gcm_setkey(&gcm, MBEDTLS_CIPHER_ID_AES, key.data(), kKeyBytes * 8);
    const auto *bytes = reinterpret_cast<const unsigned char *>(blob.constData());
    if (rc == 0)
        rc = mbedtls_gcm_auth_decrypt(&gcm, size_t(length), bytes, kIvBytes,
                                      reinterpret_cast<const unsigned char *>(kAad.constData()),
                                      size_t(kAad.size()), bytes + kIvBytes, kTagBytes,
                                      bytes + kIvBytes + kTagBytes,
                                      reinterpret_cast<unsigned char *>(output.data()));
    mbedtls_gcm_free(&gcm);
    // plain is set only when the tag matches, so a wrong key or an altered value leaves it as it
    // was.
    if (rc == 0)
        *plain = QString::fromUtf8(output);
    mbedtls_platform_zeroize(output.data(), size_t(output.size()));
    return rc == 0;
}

} // namespace

// Looks at the prefix alone; whether the rest can be decoded shows only in decrypt.
bool isProtected(const QString &value)
{
    return value.startsWith(kPrefix);
}

QString keyFilePath()
{
    QMutexLocker locker(&storeMutex());
    if (!keyPathOverride().isEmpty())
        return keyPathOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Tessarox/secret.key");
}

void setKeyFilePath(const QString &path)
{
    QMutexLocker locker(&storeMutex());
    keyPathOverride() = path;
}

bool write(QSettings &settings, const QString &key, const QString &plain)
{
    // An empty value needs no key, so a setting can be emptied even when the key file is unusable.
    if (plain.isEmpty()) {
        settings.setValue(key, QString());
        return true;
    }
    Key secretKey;
    if (!loadKey(&secretKey))
        return false;
    const QString value = encrypt(secretKey, plain);
    if (value.isEmpty()) {
        TXLOG_WARNING << "A protected setting cannot be written: " << key;
        return false;
    }
    settings.setValue(key, value);
    return true;
}

// May also write: a clear value is replaced by its protected form during the call.
QString read(QSettings &settings, const QString &key)
{
    const QString value = settings.value(key).toString();
    if (value.isEmpty())
        return {};
    if (!isProtected(value)) {
        // Kept in clear by an earlier installation: still valid, but protect it now.
        write(settings, key, value);
        // Returned whether or not the write worked. After a failure the clear value stays in place
        // and the next read tries again.
        return value;
    }
    Key secretKey;
    QString plain;
    if (!loadKey(&secretKey) || !decrypt(secretKey, value, &plain)) {
        TXLOG_WARNING << "A protected setting cannot be read: " << key;
        return {};
    }
    return plain;
}

} // namespace SecretStore
