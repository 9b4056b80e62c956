// A benchmark process keeps what Qt writes for it (settings, data, caches) in the benchmarks' home
// inside the build tree, whatever home it was started with: here ctest starts it with the test's own.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

class BenchHomeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void locationsAreInTheBenchHome_data();
    void locationsAreInTheBenchHome();
    void settingsLandInTheBenchHomeOnly();
};

namespace {

// Both paths are compiled in: the home the process should use, and the one ctest sets for it.
const QString kBenchHome = QStringLiteral(TESSAROX_BENCH_HOME);
const QString kStartedWith = QStringLiteral(TESSAROX_OWN_TEST_HOME);

// The added slash keeps a sibling such as "/b/home2" from counting as inside "/b/home". The
// directory itself does not count as inside either. The comparison is on the text of the paths;
// links are not resolved.
bool isInside(const QString &path, const QString &dir)
{
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(dir) + QLatin1Char('/'));
}

// Hidden is needed because settings and caches usually sit in dot directories such as ".config",
// which the walk would otherwise pass over.
QStringList filesBelow(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

void BenchHomeTest::initTestCase()
{
    // The home ctest started this process with exists: were it missing, "nothing written there"
    // would prove nothing.
    QVERIFY2(QFileInfo(kStartedWith).isDir(), qPrintable(kStartedWith));
    // Set before any location is asked for, because the application's own locations end in these
    // two names.
    QCoreApplication::setOrganizationName(QStringLiteral("BenchHomeCheck"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_home"));
}

void BenchHomeTest::locationsAreInTheBenchHome_data()
{
    QTest::addColumn<int>("location");
    QTest::newRow("home") << int(QStandardPaths::HomeLocation);
    QTest::newRow("settings") << int(QStandardPaths::GenericConfigLocation);
    QTest::newRow("app settings") << int(QStandardPaths::AppConfigLocation);
    QTest::newRow("data (web profiles)") << int(QStandardPaths::AppDataLocation);
    QTest::newRow("generic data") << int(QStandardPaths::GenericDataLocation);
    QTest::newRow("cache") << int(QStandardPaths::CacheLocation);
    QTest::newRow("generic cache") << int(QStandardPaths::GenericCacheLocation);
}

void BenchHomeTest::locationsAreInTheBenchHome()
{
    QFETCH(int, location);
    const QString path = QStandardPaths::writableLocation(QStandardPaths::StandardLocation(location));
    // The "home" row gives the bench home itself, which isInside() rejects, hence the separate
    // equality.
    QVERIFY2(path == kBenchHome || isInside(path, kBenchHome), qPrintable(path));
}

void BenchHomeTest::settingsLandInTheBenchHomeOnly()
{
    // Taken before the write, so files that were already there do not matter.
    const QStringList before = filesBelow(kStartedWith);
    QString fileName;
    {
        QSettings settings(QStringLiteral("BenchHomeView"), QString());
        settings.setValue(QStringLiteral("LogSavePath"), QStringLiteral("/somewhere"));
        // Writes the file now; otherwise it could wait until the object is destroyed, after the
        // status has been read.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
        fileName = settings.fileName();
    }
    QVERIFY2(isInside(fileName, kBenchHome), qPrintable(fileName));
    QVERIFY2(QFileInfo(fileName).isFile(), qPrintable(fileName));
    QCOMPARE(filesBelow(kStartedWith), before);
}

QTEST_GUILESS_MAIN(BenchHomeTest)
#include "tst_benchhome.moc"
