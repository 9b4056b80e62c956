// The fwupdate program against the simulated receiver on a pseudo-terminal: the transfer alone to
// a waiting XMODEM-1K receiver, the images it makes for trying an update (the file check takes
// them, and whole updates of the simulated boot loaders of each product line go through with
// them), and the usage errors.

#include "downloadthread.h"
#include "firmwarecheck.h"
#include "firmwarepackage.h"
#include "flowhelpers.h"
#include "recsim/simulator.h"
#include "updaterig.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using flowtest::makeImageWithTool;
using flowtest::padded;

class TstFwupdateTool : public QObject
{
    Q_OBJECT

private slots:
    void transferAlone();
    void madeImagePassesTheCheck_data();
    void madeImagePassesTheCheck();
    void updateWithMadeImages_data();
    void updateWithMadeImages();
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

void TstFwupdateTool::madeImagePassesTheCheck_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("sections"); // of a package (0: a block image)

    QTest::newRow("family 1") << 1 << QStringLiteral("TX980") << 0;
    QTest::newRow("family 1, no product named") << 1 << QString() << 0;
    QTest::newRow("family 2, QD7A5 package") << 2 << QStringLiteral("QD7A5") << int(FirmwarePackage::SlotCount);
    QTest::newRow("family 3") << 3 << QStringLiteral("VX9") << 0;
    QTest::newRow("family 4") << 4 << QStringLiteral("LZ9A1") << 0;
    QTest::newRow("family 5, with sums") << 5 << QStringLiteral("LZ7A2") << 0;
    QTest::newRow("family 6, with sums") << 6 << QStringLiteral("KX1") << 0;
    QTest::newRow("family 7, timing") << 7 << QStringLiteral("TM7A1") << 0;
}

// What the update window checks before it starts: the file check, and a size its flow sends.
void TstFwupdateTool::madeImagePassesTheCheck()
{
    QFETCH(int, family);
    QFETCH(QString, product);
    QFETCH(int, sections);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("made.img"));
    const QByteArray image = makeImageWithTool(path, family, product);
    QVERIFY(!image.isEmpty());
    QCOMPARE(checkFirmwareFile(path, family, product), int(FirmwareCheck::Good));
    QVERIFY(image.size() < DownLoadThread::imageLimit(family, product));
    if (sections > 0)
        QCOMPARE(FirmwarePackage::parse(image, nullptr), sections);
}

void TstFwupdateTool::updateWithMadeImages_data()
{
    QTest::addColumn<QString>("simFamily");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("loader");
    QTest::addColumn<QString>("imageKey"); // where the boot loader keeps the firmware
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("power"); // the family's firmware is started by the event "power"

    QTest::newRow("first product line") << QStringLiteral("boot-generic") << 115200 << 1 << QStringLiteral("TX980") << false
                                        << QStringLiteral("xmodem/image") << QStringList{QStringLiteral("5. 固件升级成功！")}
                                        << false;
    QTest::newRow("QD7A5 board") << QStringLiteral("boot-package") << 115200 << 2 << QStringLiteral("QD7A5") << false
                                 << QStringLiteral("pkg/image") << QStringList{QStringLiteral("6. 固件升级成功！")} << true;
    QTest::newRow("second product line, family 5") << QStringLiteral("boot-loader") << 460800 << 5
                                                   << QStringLiteral("LZ7A2") << true << QStringLiteral("loader/firmware")
                                                   << QStringList{QStringLiteral("3. 引导程序传输成功！"),
                                                                  QStringLiteral("8. 固件升级成功！")}
                                                   << true;
}

// A whole update by soft reset with the images fwupdate made, as a person tries it with recsim.
void TstFwupdateTool::updateWithMadeImages()
{
    QFETCH(QString, simFamily);
    QFETCH(int, rate);
    QFETCH(int, family);
    QFETCH(QString, product);
    QFETCH(bool, loader);
    QFETCH(QString, imageKey);
    QFETCH(QStringList, messages);
    QFETCH(bool, power);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString imagePath = dir.filePath(QStringLiteral("fw.img"));
    const QString loaderPath = dir.filePath(QStringLiteral("loader.bin"));
    const QByteArray image = makeImageWithTool(imagePath, family, product);
    QVERIFY(!image.isEmpty());
    QByteArray loaderImage;
    if (loader) {
        loaderImage = makeImageWithTool(loaderPath, family, product);
        QVERIFY(!loaderImage.isEmpty());
    }

    // The receiver runs before the program starts.
    recsim::Options options;
    options.rate = rate;
    options.product = product;
    options.families = QStringList{simFamily};
    recsim::Simulator sim(options);
    const QString port = sim.startPty();
    QVERIFY(!port.isEmpty());
    if (power)
        QVERIFY(sim.trigger(QStringLiteral("power")));

    QStringList arguments{QStringLiteral("--port"),   port,    QStringLiteral("--baud"),    QString::number(rate),
                          QStringLiteral("--family"), QString::number(family),     QStringLiteral("--product"),
                          product,                    QStringLiteral("--reset"),   QStringLiteral("soft"),
                          QStringLiteral("--image"),  imagePath};
    if (loader)
        arguments << QStringLiteral("--loader") << loaderPath;
    QProcess tool;
    tool.start(program(), arguments);
    QVERIFY(tool.waitForStarted(5000));
    QVERIFY(spinUntil([&] { return tool.state() == QProcess::NotRunning; }, 120000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    QVERIFY2(tool.exitCode() == 0 && out.endsWith(QStringLiteral("result: succeeded\n")), qPrintable(out));
    for (const QString &m : messages)
        QVERIFY2(out.contains(m + QLatin1Char('\n')), qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(m, out)));
    QVERIFY2(sim.value(imageKey).toByteArray() == padded(image), "firmware not byte-exact");
    if (loader)
        QVERIFY2(sim.value(QStringLiteral("loader/loader")).toByteArray() == padded(loaderImage), "loader not byte-exact");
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
    QTest::newRow("an image to make and a link") << QStringList{QStringLiteral("--make-image"), QStringLiteral("x"),
                                                                QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:1")};
    QTest::newRow("an image to make, family not a number") << QStringList{QStringLiteral("--make-image"), QStringLiteral("x"),
                                                                          QStringLiteral("--family"), QStringLiteral("five")};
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
