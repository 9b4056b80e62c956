// The fwupdate program against the simulated receiver on a pseudo-terminal: the transfer alone to
// a waiting XMODEM-1K receiver, and the usage errors.

#include "recsim/simulator.h"
#include "updaterig.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TstFwupdateTool : public QObject
{
    Q_OBJECT

private slots:
    void transferAlone();
    void usage_data();
    void usage();

private:
    QString program() const { return QStringLiteral(TESSAROX_BINARY_DIR "/bin/fwupdate"); }
};

void TstFwupdateTool::transferAlone()
{
    QTemporaryDir dir;
    QByteArray image(3000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    const QString path = dir.filePath(QStringLiteral("fw.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();

    recsim::Options options;
    options.rate = 460800;
    options.families = QStringList{QStringLiteral("xmodem")};
    options.options.insert(QStringLiteral("xmodem.startIntervalMs"), QStringLiteral("100"));
    recsim::Simulator sim(options);
    const QString port = sim.startPty();
    QVERIFY(!port.isEmpty());
    QVERIFY(sim.trigger(QStringLiteral("xmodem.receive")));

    QProcess tool;
    tool.start(program(), {QStringLiteral("--port"), port, QStringLiteral("--baud"), QStringLiteral("460800"),
                           QStringLiteral("--xmodem"), QStringLiteral("--image"), path});
    QVERIFY(tool.waitForStarted(5000));
    QVERIFY(spinUntil([&] { return tool.state() == QProcess::NotRunning; }, 30000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY2(out.contains(QStringLiteral("       progress: 3000/3000 (100%)\n")), qPrintable(out));
    QVERIFY2(out.endsWith(QStringLiteral("result: 3072\n")), qPrintable(out));
    QByteArray expected = image + char(0x1A);
    expected += QByteArray(3072 - expected.size(), '\0');
    QVERIFY(sim.value(QStringLiteral("xmodem/image")).toByteArray() == expected);
}

void TstFwupdateTool::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no link") << QStringList{QStringLiteral("--image"), QStringLiteral("x")};
    QTest::newRow("two links") << QStringList{QStringLiteral("--port"), QStringLiteral("/dev/null"), QStringLiteral("--tcp"),
                                              QStringLiteral("127.0.0.1:1"), QStringLiteral("--image"), QStringLiteral("x")};
    QTest::newRow("no image") << QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:1")};
    QTest::newRow("bad reset") << QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:1"), QStringLiteral("--image"),
                                              QStringLiteral("x"), QStringLiteral("--reset"), QStringLiteral("warm")};
    QTest::newRow("bad port number") << QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:99999"),
                                                    QStringLiteral("--image"), QStringLiteral("x")};
}

void TstFwupdateTool::usage()
{
    QFETCH(QStringList, arguments);
    QProcess tool;
    tool.start(program(), arguments);
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 2);
}

QTEST_GUILESS_MAIN(TstFwupdateTool)
#include "tst_fwupdatetool.moc"
