/*
 * Tests how secrets are kept in QSettings and how passwords are hashed. SecretStore protects
 * values with a key file, so init() gives each test a new directory for the settings and the key.
 * The key path is set through a static call and outlives a test, so cleanup() clears it. The tests
 * look at the raw settings file as well as the values read back, to show that clear text does not
 * stay on disk. The PasswordHash tests work on strings alone.
 */
#include "passwordhash.h"
#include "secretstore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class SecretStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void legacyPlainValueIsRewrittenProtected();
    void keyFileIsPrivate();
    void unreadableValuesGiveNothing();
    void passwordHash();
    void passwordHashRejectsMalformed_data();
    void passwordHashRejectsMalformed();

private:
    QByteArray settingsBytes() const;
    static int mode(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_settingsPath;
    QString m_keyPath;
};

void SecretStoreTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settingsPath = m_dir->filePath(QStringLiteral("settings.ini"));
    // The keys directory is not created here; the first write has to make it.
    m_keyPath = m_dir->filePath(QStringLiteral("keys/secret.key"));
    SecretStore::setKeyFilePath(m_keyPath);
}

void SecretStoreTest::cleanup()
{
    SecretStore::setKeyFilePath(QString());
    m_dir.reset();
}

QByteArray SecretStoreTest::settingsBytes() const
{
    QFile file(m_settingsPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int SecretStoreTest::mode(const QString &path)
{
    struct stat st {};
    // -1 lies outside the range of the mask below, 0 to 0777, so a missing file fails a comparison
    // with 0600.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

void SecretStoreTest::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("ascii") << QStringLiteral("caster-pass");
    QTest::newRow("unicode") << QStringLiteral("密码Ünïcødé");
    // These characters have a meaning in INI files and have to survive the trip.
    QTest::newRow("separators") << QStringLiteral("a,b;c=$d\"e");
    QTest::newRow("long") << QString(300, QLatin1Char('x'));
}

void SecretStoreTest::roundTrip()
{
    QFETCH(QString, plain);
    {
        // Destroyed at the end of the block, which writes the value to the file before the raw
        // bytes are read.
        QSettings settings(m_settingsPath, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Ntrip"));
        QVERIFY(SecretStore::write(settings, QStringLiteral("Password"), plain));
        QVERIFY(SecretStore::isProtected(settings.value(QStringLiteral("Password")).toString()));
    }
    QVERIFY(!settingsBytes().contains(plain.toUtf8()));
    // Without this, an empty or missing file would pass the check above.
    QVERIFY(!settingsBytes().isEmpty());

    QSettings settings(m_settingsPath, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Ntrip"));
    QCOMPARE(SecretStore::read(settings, QStringLiteral("Password")), plain);

    // Each write uses a fresh nonce: the same value never gives the same text.
    const QString first = settings.value(QStringLiteral("Password")).toString();
    QVERIFY(SecretStore::write(settings, QStringLiteral("Password"), plain));
    QVERIFY(settings.value(QStringLiteral("Password")).toString() != first);
}

void SecretStoreTest::legacyPlainValueIsRewrittenProtected()
{
    {
        QSettings settings(m_settingsPath, QSettings::IniFormat);
        // Written past SecretStore, so the file holds clear text to begin with.
        settings.setValue(QStringLiteral("Cloud/Password"), QStringLiteral("old-clear-pw"));
    }
    QVERIFY(settingsBytes().contains("old-clear-pw"));
    {
        QSettings settings(m_settingsPath, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Cloud"));
        // Reading also writes here: it returns the old value and puts protected text in its place,
        // which reaches the file when the block ends.
        QCOMPARE(SecretStore::read(settings, QStringLiteral("Password")), QStringLiteral("old-clear-pw"));
    }
    QVERIFY(!settingsBytes().contains("old-clear-pw"));
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    QVERIFY(SecretStore::isProtected(settings.value(QStringLiteral("Cloud/Password")).toString()));
    // Rewritten through the group Cloud and read by the full path; both name the same entry.
    QCOMPARE(SecretStore::read(settings, QStringLiteral("Cloud/Password")), QStringLiteral("old-clear-pw"));
    // Absent and empty values read as empty.
    QCOMPARE(SecretStore::read(settings, QStringLiteral("Cloud/None")), QString());
    QVERIFY(SecretStore::write(settings, QStringLiteral("Cloud/Empty"), QString()));
    QCOMPARE(SecretStore::read(settings, QStringLiteral("Cloud/Empty")), QString());
}

void SecretStoreTest::keyFileIsPrivate()
{
    // No key exists until the first write makes it, together with its directory.
    QVERIFY(!QFile::exists(m_keyPath));
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    QVERIFY(SecretStore::write(settings, QStringLiteral("Pw"), QStringLiteral("abc")));
    QCOMPARE(mode(m_keyPath), 0600);
    QCOMPARE(mode(QFileInfo(m_keyPath).absolutePath()), 0700);
    QCOMPARE(QFileInfo(m_keyPath).size(), qint64(32));

    // A key file that others could read is narrowed to the user when used.
    QVERIFY(::chmod(QFile::encodeName(m_keyPath).constData(), 0644) == 0);
    // The value still reads, so the key itself is kept and just its mode goes from 0644 to 0600.
    QCOMPARE(SecretStore::read(settings, QStringLiteral("Pw")), QStringLiteral("abc"));
    QCOMPARE(mode(m_keyPath), 0600);
}

void SecretStoreTest::unreadableValuesGiveNothing()
{
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    QVERIFY(SecretStore::write(settings, QStringLiteral("Pw"), QStringLiteral("abc")));
    QString value = settings.value(QStringLiteral("Pw")).toString();

    // A changed character fails authentication.
    const int pos = value.size() / 2;
    // An 'A' becomes 'B' and anything else becomes 'A', so the character changes whatever stood
    // there.
    value[pos] = value.at(pos) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    settings.setValue(QStringLiteral("Tampered"), value);
    QCOMPARE(SecretStore::read(settings, QStringLiteral("Tampered")), QString());

    // With another key (the file was lost), old values cannot be read; new ones work.
    QVERIFY(QFile::remove(m_keyPath));
    // The removed key must not be served from memory: the old value gives an empty string, and the
    // write that follows works with a new key.
    QCOMPARE(SecretStore::read(settings, QStringLiteral("Pw")), QString());
    QVERIFY(SecretStore::write(settings, QStringLiteral("Pw"), QStringLiteral("new")));
    QCOMPARE(SecretStore::read(settings, QStringLiteral("Pw")), QStringLiteral("new"));

    // A key file of the wrong size is not used (and not replaced): nothing is written.
    QFile key(m_keyPath);
    QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("short");
    key.close();
    // The key file now holds 5 bytes instead of 32. write() returns false and does not fall back
    // to clear text, so the entry from before stays protected.
    QVERIFY(!SecretStore::write(settings, QStringLiteral("Pw"), QStringLiteral("other")));
    QVERIFY(SecretStore::isProtected(settings.value(QStringLiteral("Pw")).toString()));
}

void SecretStoreTest::passwordHash()
{
    const QString a = PasswordHash::hash(QStringLiteral("Secret1"));
    const QString b = PasswordHash::hash(QStringLiteral("Secret1"));
    QVERIFY(a.startsWith(QStringLiteral("$pbkdf2-sha256$100000$")));
    QVERIFY(PasswordHash::isHashed(a));
    QVERIFY(a != b); // fresh salt each time
    QVERIFY(!a.contains(QStringLiteral("Secret1")));
    QVERIFY(PasswordHash::verify(QStringLiteral("Secret1"), a));
    QVERIFY(PasswordHash::verify(QStringLiteral("Secret1"), b));
    QVERIFY(!PasswordHash::verify(QStringLiteral("secret1"), a));
    QVERIFY(!PasswordHash::verify(QString(), a));

    QVERIFY(PasswordHash::matchesClearText(QStringLiteral("Old"), QStringLiteral("Old")));
    QVERIFY(!PasswordHash::matchesClearText(QStringLiteral("old"), QStringLiteral("Old")));
    // Two empty strings do not match either; otherwise a lock without a password would open on a
    // bare Enter.
    QVERIFY(!PasswordHash::matchesClearText(QString(), QString()));
}

// After the first two rows, each string has the usual shape with one part spoiled, so a failure
// points to the check for that part.
void SecretStoreTest::passwordHashRejectsMalformed_data()
{
    QTest::addColumn<QString>("stored");
    const QString salt = QStringLiteral("c2FsdHNhbHRzYWx0c2FsdA==");
    const QString key = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    QTest::newRow("empty") << QString();
    QTest::newRow("clear") << QStringLiteral("Secret1");
    QTest::newRow("other scheme") << QStringLiteral("$sha1$100000$%1$%2").arg(salt, key);
    QTest::newRow("few iterations") << QStringLiteral("$pbkdf2-sha256$10$%1$%2").arg(salt, key);
    // 2000000000 still fits a 32-bit int, so a limit on the count has to refuse it, not a failed
    // conversion; running that many rounds would stall verify().
    QTest::newRow("huge iterations") << QStringLiteral("$pbkdf2-sha256$2000000000$%1$%2").arg(salt, key);
    QTest::newRow("short key") << QStringLiteral("$pbkdf2-sha256$100000$%1$a2V5").arg(salt);
    // Qt's default base64 decoding skips characters outside the alphabet, so the '!' has to be
    // detected on purpose.
    QTest::newRow("bad base64") << QStringLiteral("$pbkdf2-sha256$100000$%1$%2!").arg(salt, key);
    // The trailing '$' adds one more field, though an empty one.
    QTest::newRow("extra field") << QStringLiteral("$pbkdf2-sha256$100000$%1$%2$").arg(salt, key);
}

void SecretStoreTest::passwordHashRejectsMalformed()
{
    QFETCH(QString, stored);
    QVERIFY(!PasswordHash::isHashed(stored));
    QVERIFY(!PasswordHash::verify(QStringLiteral("Secret1"), stored));
}

QTEST_GUILESS_MAIN(SecretStoreTest)
#include "tst_secretstore.moc"
