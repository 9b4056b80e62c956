// The headless kit driver against a real NTRIP caster: str2str serves a recorded correction stream
// and tools/cloudkit, logged in with an "nrp" account, must save exactly the served bytes.

#include "../support/sharedcaptures.h"
#include "casters/str2strcaster.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built tool as a child process against a local caster and judges it from outside, by its
// printed lines, exit code and files. One test logs in with the right password, feeds a recording
// through the caster and stops the tool once its output has reached the served size. The other
// supplies a wrong password and expects the tool to end by itself. Each test starts its own caster
// and temporary directory, so they share no state.
class CloudKitToolTest : public QObject
{
    Q_OBJECT
private slots:
    void savesTheServedStream();
    void refusedLoginIsPrinted();
};

void CloudKitToolTest::savesTheServedStream()
{
    QVERIFY2(Str2StrCaster::available(), "str2str (rtklib) is missing");
    // Declared before the process and so destroyed after it: when a failed check returns early,
    // the QProcess destructor kills a running tool before the directory is removed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Str2StrCaster caster(QStringLiteral("nrpuser"), QStringLiteral("nrp-secret"), QStringLiteral("GMSD7"));
    QVERIFY2(caster.start(), "str2str did not come up");
    QFile passwordFile(dir.filePath(QStringLiteral("password")));
    QVERIFY(passwordFile.open(QIODevice::WriteOnly));
    // The caster was given the password without a newline, so the login succeeds only if the tool
    // leaves the line ending out.
    passwordFile.write("nrp-secret\n");
    passwordFile.close();

    const QString output = dir.filePath(QStringLiteral("receiver.bin"));
    QProcess tool;
    tool.setProgram(QStringLiteral(TESSAROX_BINARY_DIR "/bin/cloudkit"));
    tool.setArguments({QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                       QString::number(caster.casterPort()), QStringLiteral("--user"), QStringLiteral("nrpuser"),
                       QStringLiteral("--password-file"), passwordFile.fileName(), QStringLiteral("--mountpoint"),
                       QStringLiteral("GMSD7"), QStringLiteral("--authtype"), QStringLiteral("1"),
                       QStringLiteral("--output"), output, QStringLiteral("--log"),
                       dir.filePath(QStringLiteral("kit.log"))});
    tool.start();
    QVERIFY(tool.waitForStarted(5000));
    QByteArray printed;
    // An early exit also ends the wait, so a tool that dies fails at the checks below with its
    // output shown, not after ten seconds. Reading drains the pipe, hence the appending.
    QVERIFY(QTest::qWaitFor(
        [&] {
            printed += tool.readAllStandardOutput();
            return printed.contains("jx_connect_service ret =") || tool.state() == QProcess::NotRunning;
        },
        10000));
    QVERIFY2(printed.contains("jx_sdk_init ret = 0\n"), printed.constData());
    QVERIFY2(printed.contains("jx_connect_service ret = 0\n"), printed.constData());

    QFile rtcm(sharedCapture(QStringLiteral("rtcm3/rtklib-GMSD7_20121014.rtcm3")));
    QVERIFY(rtcm.open(QIODevice::ReadOnly));
    const QByteArray served = rtcm.read(60000);
    // A full 60000 bytes go out as 14 pieces of 4096 and a last one of 2656, which mid() cuts to
    // what is left.
    for (int at = 0; at < served.size(); at += 4096) {
        caster.send(served.mid(at, 4096));
        QTest::qWait(5);
    }
    // Stopping earlier could cut the file short. Surplus bytes also end this wait, but the
    // comparison with the served bytes then fails.
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(output).size() >= served.size(); }, 15000));
    // The tool has to turn this request into an orderly stop, because exit code 0 and the stop
    // line are both expected afterwards.
    tool.terminate();
    QVERIFY(tool.waitForFinished(10000));
    printed += tool.readAllStandardOutput();
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY2(printed.contains("jx_sdk_stop ret = "), printed.constData());
    QFile saved(output);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), served);
    QFile log(dir.filePath(QStringLiteral("kit.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(!log.readAll().contains("nrp-secret"));
}

// A refused login must not look like a failed start: initialisation still reports 0, the
// connection does not, and cleanup is printed before the tool exits with 1.
void CloudKitToolTest::refusedLoginIsPrinted()
{
    QVERIFY2(Str2StrCaster::available(), "str2str (rtklib) is missing");
    QTemporaryDir dir;
    Str2StrCaster caster(QStringLiteral("nrpuser"), QStringLiteral("nrp-secret"), QStringLiteral("GMSD7"));
    QVERIFY2(caster.start(), "str2str did not come up");
    QFile passwordFile(dir.filePath(QStringLiteral("password")));
    QVERIFY(passwordFile.open(QIODevice::WriteOnly));
    passwordFile.write("wrong");
    passwordFile.close();
    QProcess tool;
    tool.start(QStringLiteral(TESSAROX_BINARY_DIR "/bin/cloudkit"),
               {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                QString::number(caster.casterPort()), QStringLiteral("--user"), QStringLiteral("nrpuser"),
                QStringLiteral("--password-file"), passwordFile.fileName(), QStringLiteral("--mountpoint"),
                QStringLiteral("GMSD7"), QStringLiteral("--authtype"), QStringLiteral("1")});
    QVERIFY(tool.waitForFinished(20000));
    const QByteArray printed = tool.readAllStandardOutput();
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY2(printed.contains("jx_sdk_init ret = 0\n"), printed.constData());
    QVERIFY2(!printed.contains("jx_connect_service ret = 0\n"), printed.constData());
    QVERIFY2(printed.contains("jx_sdk_cleanup ret = "), printed.constData());
}

QTEST_GUILESS_MAIN(CloudKitToolTest)
#include "tst_tool.moc"
