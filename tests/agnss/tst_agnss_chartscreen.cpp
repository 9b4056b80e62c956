// The AGNSS program's chart window on a small screen (1366 x 768) and on a large one (1920 x 1080),
// run under xvfb-run at each size, in both languages: it opens inside the screen's work area, at its
// own size (951 x 784) where that fits and as tall as the area where it does not, and keeps its
// place when opened again.
// Pictures: build/tests/screens/<width>x<height>_agnss_chart_<EN|CH>.png.

#include "agnssconfig.h"
#include "agnssmainwindow.h"
#include "drawing.h"
#include "mainwindowform.h"
#include "secretstore.h"

#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

const QSize kChartSize(951, 784);

QString where(const QRect &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class AgnssChartScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chartOpensInsideTheWorkArea_data();
    void chartOpensInsideTheWorkArea();

private:
    QTemporaryDir m_home;
    QString m_screen; // "1366x768"
};

void AgnssChartScreenTest::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under xvfb-run on the xcb platform");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    m_screen = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    if (qEnvironmentVariableIsSet("TESSAROX_TEST_SCREEN"))
        QCOMPARE(m_screen, qEnvironmentVariable("TESSAROX_TEST_SCREEN"));
    QVERIFY(m_home.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
    SecretStore::setKeyFilePath(m_home.filePath(QStringLiteral("keys/secret.key")));
}

void AgnssChartScreenTest::chartOpensInsideTheWorkArea_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("EN") << QByteArray("EN");
    QTest::newRow("CH") << QByteArray("CH");
}

void AgnssChartScreenTest::chartOpensInsideTheWorkArea()
{
    QFETCH(QByteArray, language);
    QTemporaryDir programDir;
    QVERIFY(programDir.isValid());
    AgnssConfig config(programDir.path());
    config.setResultDir(programDir.filePath(QStringLiteral("results")));
    std::vector<QByteArray> argumentBytes{"TessaroxAGNSS", language};
    std::vector<char *> arguments{argumentBytes[0].data(), argumentBytes[1].data(), nullptr};
    MainWindow window(2, arguments.data(), nullptr, &config);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.form()->push_zxt->click();
    Drawing *chart = window.drawing();
    QVERIFY(chart);
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    const QRect area = chart->screen()->availableGeometry();
    const QRect frame = chart->frameGeometry();
    const QString placed = QStringLiteral("chart at ") + where(frame) + QStringLiteral(", work area ") + where(area);
    QVERIFY2(area.contains(frame), qPrintable(placed));
    // Its own size in each direction where that fits, as large as the area where it does not.
    const QSize room = area.size() - (frame.size() - chart->size());
    QCOMPARE(chart->size(), kChartSize.boundedTo(room));
    if (room.expandedTo(kChartSize) == room)
        QCOMPARE(chart->size(), kChartSize);

    chart->loadFile(QStringLiteral(TESSAROX_TEST_DATA_DIR "/agnss/fix/20240305140700/Result.log"));
    chart->comboBox()->setCurrentIndex(1);
    QTest::qWait(200);
    const QString dir = QStringLiteral(TESSAROX_BINARY_DIR "/tests/screens");
    QVERIFY(QDir().mkpath(dir));
    const QString picture = QStringLiteral("%1/%2_agnss_chart_%3.png").arg(dir, m_screen, QString::fromLatin1(language));
    QVERIFY(chart->grab().save(picture));
    qInfo("picture: %s", qPrintable(picture));

    // Closed and opened again: where it was, still inside the area.
    const QRect before = chart->geometry();
    chart->close();
    window.form()->push_zxt->click();
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    QCOMPARE(chart->geometry(), before);
    QVERIFY2(area.contains(chart->frameGeometry()), qPrintable(where(chart->frameGeometry())));
}

QTEST_MAIN(AgnssChartScreenTest)
#include "tst_agnss_chartscreen.moc"
