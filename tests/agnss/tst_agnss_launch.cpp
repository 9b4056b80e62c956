// The main program's tools menu starts the built AGNSS program with the language code: it comes
// up in that language, ends by the quit hook and reports exit code 0.

#include "menuwidget.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QMutex g_debugMutex;
QStringList g_debugLines;
QtMessageHandler g_previousHandler = nullptr;

void captureDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&g_debugMutex);
        g_debugLines.append(message);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

bool debugContains(const QString &text)
{
    QMutexLocker lock(&g_debugMutex);
    for (const QString &line : qAsConst(g_debugLines)) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace

class AgnssLaunchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsFromToolsMenu_data();
    void startsFromToolsMenu();

private:
    QTemporaryDir m_dir;
};

void AgnssLaunchTest::initTestCase()
{
    g_previousHandler = qInstallMessageHandler(captureDebug);
    // The program keeps its tool log beside itself: a copy of the built program runs from a folder
    // of the test's own, with a home of its own for its settings.
    const QString program = m_dir.filePath(QStringLiteral("TessaroxAGNSS"));
    QVERIFY(QFile::copy(QStringLiteral(TESSAROX_BINARY_DIR "/bin/TessaroxAGNSS"), program));
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("TESSAROX_QUIT_AFTER_MS", "1500");
}

void AgnssLaunchTest::startsFromToolsMenu_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("EN");
    QTest::newRow("Chinese") << QStringLiteral("CH");
}

void AgnssLaunchTest::startsFromToolsMenu()
{
    QFETCH(QString, language);
    MenuWidget bar;
    bar.setLanguage(language);
    bar.setToolDir(m_dir.path());
    QSignalSpy started(&bar, &MenuWidget::toolStarted);
    QSignalSpy failed(&bar, &MenuWidget::toolFailed);
    QAction *ttff = nullptr;
    for (QAction *action : bar.toolsMenu()->actions()) {
        if (action->objectName() == QLatin1String("TTFFAction"))
            ttff = action;
    }
    QVERIFY(ttff);
    ttff->trigger();

    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("TessaroxAGNSS"));
    QCOMPARE(bar.processes().size(), 1);
    QProcess *process = bar.processes().first();
    QCOMPARE(process->arguments(), QStringList{language});
    QTRY_COMPARE_WITH_TIMEOUT(process->state(), QProcess::NotRunning, 20000);
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    QCOMPARE(failed.count(), 0);
    // The program came up (its window was built in the chosen language) and ended by the hook.
    QTRY_VERIFY_WITH_TIMEOUT(debugContains(QStringLiteral("TessaroxAGNSS quits on request, language ") + language),
                             5000);
    QFile log(m_dir.filePath(QStringLiteral("TTFFlog.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("MainWindow:程序初始化完成"));
}

QTEST_MAIN(AgnssLaunchTest)
#include "tst_agnss_launch.moc"
