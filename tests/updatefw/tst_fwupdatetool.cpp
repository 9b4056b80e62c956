// The fwupdate program against the simulated receiver on a pseudo-terminal: the transfer alone to
// a waiting XMODEM-1K receiver, the images it makes for trying an update (the file check takes
// them, and whole updates of the simulated boot loaders of each product line go through with
// them), images it refuses before it touches the link, stops by signal, and the usage errors.

#include "downloadthread.h"
#include "firmwarecheck.h"
#include "firmwarepackage.h"
#include "flowhelpers.h"
#include "recsim/simulator.h"
#include "updaterig.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using flowtest::makeImageWithTool;
using flowtest::padded;
using flowtest::writeFile;

namespace {
// How long a test waits for the program to end: far beyond what it takes, so that only a program
// that does not end fails the wait.
constexpr int EndBoundMs = 30000;

QString program()
{
    return QStringLiteral(TESSAROX_BINARY_DIR "/bin/fwupdate");
}

// How the program ended: what it printed on its output (the worker's messages and, last, the
// result) and on its error output (its own diagnostics among the link's).
struct Ending
{
    bool ended = false;
    QString out;
    QString err;
    QString both() const { return out + QStringLiteral("\n--- error output:\n") + err; }
    // The result line: the output's last, ended by a line break.
    QString lastLine() const
    {
        return out.endsWith(QLatin1Char('\n')) ? out.chopped(1).section(QLatin1Char('\n'), -1) : QString();
    }
};

// Waits for the program to end; not ended (and the program killed) when it did not.
Ending waitForEnd(QProcess &tool)
{
    Ending ending;
    ending.ended = spinUntil([&] { return tool.state() == QProcess::NotRunning; }, EndBoundMs);
    if (!ending.ended) {
        tool.kill();
        tool.waitForFinished(5000);
    }
    ending.out = QString::fromUtf8(tool.readAllStandardOutput());
    ending.err = QString::fromUtf8(tool.readAllStandardError());
    return ending;
}

mode_t fileTypeAt(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Puts the kind of file a row names at a path in dir (or names a device) and returns the path;
// *why says what went wrong when the fixture is not what the row says.
QString makeBadImage(const QTemporaryDir &dir, const QString &kind, QString *why)
{
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("named pipe")) {
        if (::mkfifo(native.constData(), 0600) != 0 || fileTypeAt(path) != S_IFIFO)
            *why = QStringLiteral("no named pipe");
    } else if (kind == QLatin1String("directory")) {
        if (!QDir(dir.path()).mkdir(QStringLiteral("image.bin")) || fileTypeAt(path) != S_IFDIR)
            *why = QStringLiteral("no directory");
    } else if (kind == QLatin1String("/dev/zero")) {
        if (fileTypeAt(kind) != S_IFCHR)
            *why = QStringLiteral("/dev/zero is not a device here");
        return kind;
    } else if (kind == QLatin1String("symlink loop")) {
        const QString other = dir.filePath(QStringLiteral("other.bin"));
        struct stat st;
        if (!QFile::link(other, path) || !QFile::link(path, other) || ::stat(native.constData(), &st) == 0
            || errno != ELOOP)
            *why = QStringLiteral("no symlink loop");
    } else if (kind == QLatin1String("4 GiB sparse file")) {
        QFile file(path);
        const qint64 size = qint64(4) << 30;
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size) || QFileInfo(path).size() != size)
            *why = QStringLiteral("no sparse file of 4 GiB");
    } else if (kind == QLatin1String("missing file")) {
        if (QFileInfo::exists(path) || fileTypeAt(path) != 0)
            *why = QStringLiteral("the file is there");
    } else if (kind == QLatin1String("31 bytes")) {
        if (!writeFile(path, QByteArray(31, 'x')))
            *why = QStringLiteral("no short file");
    } else if (kind.startsWith(QLatin1String("family "))) { // "family N image"
        const int family = kind.section(QLatin1Char(' '), 1, 1).toInt();
        const QString product = family == 5 ? QStringLiteral("LZ7A2") : QStringLiteral("TX980");
        if (makeImageWithTool(path, family, product).isEmpty())
            *why = QStringLiteral("fwupdate made no image of family %1").arg(family);
    } else {
        *why = QStringLiteral("unknown kind of file: ") + kind;
    }
    return path;
}

// The simulated receiver of a mode, running on its pty: "xmodem" waits for a transfer, "generic" is
// a first-line receiver, "loader" a second-line one; reset is the update's kind of reset.
struct ModeSim
{
    std::unique_ptr<recsim::Simulator> sim;
    QString port;
    QStringList arguments; // the link and the update's own options, without the images
};

ModeSim startModeSim(const QString &mode, const QString &reset = QStringLiteral("soft"))
{
    recsim::Options options;
    ModeSim m;
    if (mode == QLatin1String("xmodem")) {
        options.rate = 460800;
        options.families = QStringList{QStringLiteral("xmodem")};
        m.arguments = QStringList{QStringLiteral("--baud"), QStringLiteral("460800"), QStringLiteral("--xmodem")};
    } else if (mode == QLatin1String("generic")) {
        options.rate = 115200;
        options.families = QStringList{QStringLiteral("boot-generic")};
        m.arguments = QStringList{QStringLiteral("--baud"),    QStringLiteral("115200"), QStringLiteral("--family"),
                                  QStringLiteral("1"),         QStringLiteral("--product"), QStringLiteral("TX980"),
                                  QStringLiteral("--reset"),   reset};
    } else {
        options.rate = 460800;
        options.product = QStringLiteral("LZ7A2");
        options.families = QStringList{QStringLiteral("boot-loader")};
        m.arguments = QStringList{QStringLiteral("--baud"),  QStringLiteral("460800"), QStringLiteral("--family"),
                                  QStringLiteral("5"),       QStringLiteral("--product"), QStringLiteral("LZ7A2"),
                                  QStringLiteral("--reset"), reset};
    }
    m.sim = std::make_unique<recsim::Simulator>(options);
    m.port = m.sim->startPty();
    if (!m.port.isEmpty()) {
        if (mode == QLatin1String("xmodem"))
            m.sim->trigger(QStringLiteral("xmodem.receive"));
        else if (mode == QLatin1String("loader"))
            m.sim->trigger(QStringLiteral("power"));
    }
    m.arguments.prepend(m.port);
    m.arguments.prepend(QStringLiteral("--port"));
    return m;
}
} // namespace

class TstFwupdateTool : public QObject
{
    Q_OBJECT

private slots:
    void transferAlone();
    void refusesBadImages_data();
    void refusesBadImages();
    void stopSignalEndsIt_data();
    void stopSignalEndsIt();
    void stopEndsAWorkerBlockedOnItsImage_data();
    void stopEndsAWorkerBlockedOnItsImage();
    void madeImagePassesTheCheck_data();
    void madeImagePassesTheCheck();
    void updateWithMadeImages_data();
    void updateWithMadeImages();
    void usage_data();
    void usage();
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
    // Worded as the other modes end; the bytes the receiver acknowledged (padding included) apart.
    QVERIFY2(out.endsWith(QStringLiteral("acknowledged: 3072 bytes\nresult: succeeded\n")), qPrintable(out));
    QByteArray expected = image + char(0x1A);
    expected += QByteArray(3072 - expected.size(), '\0');
    QVERIFY(sim.value(QStringLiteral("xmodem/image")).toByteArray() == expected);
}

void TstFwupdateTool::refusesBadImages_data()
{
    QTest::addColumn<QString>("mode");    // xmodem | generic | loader (see startModeSim)
    QTest::addColumn<QString>("kind");    // what stands at the image's path
    QTest::addColumn<bool>("asLoader");   // the loader is the bad file (the firmware is good)
    QTest::addColumn<QStringList>("extra"); // more options
    QTest::addColumn<int>("code");        // the file check's verdict

    const QStringList none;
    const QStringList family5{QStringLiteral("--family"), QStringLiteral("5"), QStringLiteral("--product"),
                              QStringLiteral("LZ7A2")};
    for (const QString &mode : {QStringLiteral("xmodem"), QStringLiteral("generic")}) {
        const auto row = [&mode](const char *kind) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(mode), kind) << mode << QString::fromLatin1(kind) << false;
        };
        row("named pipe") << none << int(FirmwareCheck::NotRegularFile);
        row("directory") << none << int(FirmwareCheck::NotRegularFile);
        row("/dev/zero") << none << int(FirmwareCheck::NotRegularFile);
        row("symlink loop") << none << int(FirmwareCheck::CannotOpen);
        row("4 GiB sparse file") << none << int(FirmwareCheck::TooLarge);
        row("missing file") << none << int(FirmwareCheck::CannotOpen);
    }
    // Without a family the transfer alone still wants what every format has at least.
    QTest::newRow("xmodem, 31 bytes") << QStringLiteral("xmodem") << QStringLiteral("31 bytes") << false << none
                                      << int(FirmwareCheck::TooShort);
    // Given a family, the transfer alone takes only that family's image.
    QTest::newRow("xmodem, family 1 image as family 5's") << QStringLiteral("xmodem") << QStringLiteral("family 1 image")
                                                          << false << family5 << int(FirmwareCheck::BadHeaderCrc);
    QTest::newRow("generic, family 5 image for family 1") << QStringLiteral("generic") << QStringLiteral("family 5 image")
                                                          << false << none << int(FirmwareCheck::WrongKind);
    QTest::newRow("loader, family 1 image for family 5") << QStringLiteral("loader") << QStringLiteral("family 1 image")
                                                         << false << none << int(FirmwareCheck::BadHeaderCrc);
    QTest::newRow("loader, the loader a named pipe") << QStringLiteral("loader") << QStringLiteral("named pipe") << true
                                                     << none << int(FirmwareCheck::NotRegularFile);
}

// A refused image ends the program by itself before the link is touched: the check's reason, a
// non-zero exit, and not one byte at the receiver.
void TstFwupdateTool::refusesBadImages()
{
    QFETCH(QString, mode);
    QFETCH(QString, kind);
    QFETCH(bool, asLoader);
    QFETCH(QStringList, extra);
    QFETCH(int, code);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString why;
    const QString bad = makeBadImage(dir, kind, &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));

    ModeSim m = startModeSim(mode);
    QVERIFY(!m.port.isEmpty());
    QStringList arguments = m.arguments + extra;
    if (mode == QLatin1String("loader")) {
        const QString good = dir.filePath(QStringLiteral("good.bin"));
        QVERIFY(!makeImageWithTool(good, 5, QStringLiteral("LZ7A2")).isEmpty());
        arguments << QStringLiteral("--loader") << (asLoader ? bad : good) << QStringLiteral("--image")
                  << (asLoader ? good : bad);
    } else {
        arguments << QStringLiteral("--image") << bad;
    }

    QProcess tool;
    tool.start(program(), arguments);
    QVERIFY(tool.waitForStarted(5000));
    const Ending end = waitForEnd(tool);
    QVERIFY2(end.ended, qPrintable(QStringLiteral("still running after %1 s; printed:\n%2")
                                       .arg(EndBoundMs / 1000)
                                       .arg(end.both())));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 1, qPrintable(end.both()));
    const QString reason = QStringLiteral("fwupdate: %1 \"%2\" refused: ")
                               .arg(asLoader ? QStringLiteral("loader image") : QStringLiteral("firmware image"), bad);
    QVERIFY2(end.err.contains(reason) && end.err.contains(QStringLiteral("(file check %1)\n").arg(code)),
             qPrintable(end.both()));
    QCOMPARE(end.out, QStringLiteral("result: refused\n"));
    QVERIFY2(m.sim->received().isEmpty(),
             qPrintable(QStringLiteral("%1 bytes reached the receiver").arg(m.sim->received().size())));
}

void TstFwupdateTool::stopSignalEndsIt_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QByteArray>("busy");   // at the receiver once the program is where the row stops it
    QTest::addColumn<QString>("message");   // the stop as the flow reports it (empty: none)

    // A board reset is waited for, and not made: the break-in goes on until stopped.
    QTest::newRow("SIGTERM while breaking into the boot loader")
        << QStringLiteral("generic") << SIGTERM << QByteArray("T@T@") << QStringLiteral("ERR：用户结束升级");
    QTest::newRow("SIGINT in the XMODEM transfer")
        << QStringLiteral("xmodem") << SIGINT << QByteArray("\x02\x01\xFE", 3) << QString();
}

void TstFwupdateTool::stopSignalEndsIt()
{
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QFETCH(QByteArray, busy);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString image = dir.filePath(QStringLiteral("fw.bin"));
    // A transfer of a thousand blocks, at least 50 ms each, outlasts the stop by far.
    QVERIFY(mode == QLatin1String("xmodem") ? writeFile(image, QByteArray(1000 * 1024, 'i'))
                                            : !makeImageWithTool(image, 1, QStringLiteral("TX980")).isEmpty());
    ModeSim m = startModeSim(mode, QStringLiteral("board"));
    QVERIFY(!m.port.isEmpty());
    const QStringList arguments = m.arguments + QStringList{QStringLiteral("--image"), image};

    QProcess tool;
    tool.start(program(), arguments);
    QVERIFY(tool.waitForStarted(5000));
    QVERIFY2(m.sim->waitForReceived(busy, EndBoundMs), qPrintable(QString::fromUtf8(tool.readAllStandardOutput())));
    QCOMPARE(::kill(pid_t(tool.processId()), signal), 0);
    const Ending end = waitForEnd(tool);
    QVERIFY2(end.ended, qPrintable(QStringLiteral("still running after the stop; printed:\n") + end.both()));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 1, qPrintable(end.both()));
    QVERIFY2(end.lastLine() == QLatin1String("result: stopped"), qPrintable(end.both()));
    if (!message.isEmpty())
        QVERIFY2(end.out.contains(message + QLatin1Char('\n')), qPrintable(end.both()));
}

void TstFwupdateTool::stopEndsAWorkerBlockedOnItsImage_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

// The package passed the check and is then replaced by a named pipe, which the worker opens only
// once the board's boot loader has answered, and on which it blocks where no stop flag reaches it.
// A stop still ends the program.
void TstFwupdateTool::stopEndsAWorkerBlockedOnItsImage()
{
    QFETCH(int, signal);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString package = dir.filePath(QStringLiteral("fw.pkg"));
    QVERIFY(!makeImageWithTool(package, 2, QStringLiteral("QD7A5")).isEmpty());
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);

    recsim::Options options;
    options.rate = 460800;
    options.product = QStringLiteral("QD7A5");
    options.families = QStringList{QStringLiteral("boot-package")};
    recsim::Simulator sim(options);
    const QString port = sim.startPty();
    QVERIFY(!port.isEmpty());
    QVERIFY(sim.trigger(QStringLiteral("power")));

    // A board reset by hand: the break-in goes on until the test resets the board.
    QProcess tool;
    tool.start(program(), {QStringLiteral("--port"), port, QStringLiteral("--baud"), QStringLiteral("460800"),
                           QStringLiteral("--family"), QStringLiteral("2"), QStringLiteral("--product"),
                           QStringLiteral("QD7A5"), QStringLiteral("--image"), package});
    QVERIFY(tool.waitForStarted(5000));
    QVERIFY2(sim.waitForReceived("@@@@@@", EndBoundMs), qPrintable(QString::fromUtf8(tool.readAllStandardOutput())));
    QVERIFY(::rename(QFile::encodeName(pipe).constData(), QFile::encodeName(package).constData()) == 0);
    QCOMPARE(fileTypeAt(package), mode_t(S_IFIFO));
    QVERIFY(sim.trigger(QStringLiteral("reset")));

    // A writer's open without waiting succeeds once the worker has the pipe open; held open and
    // silent, it leaves the worker's read of the image blocked.
    int writer = -1;
    QVERIFY2(spinUntil([&] {
                 writer = ::open(QFile::encodeName(package).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                 return writer >= 0;
             }, EndBoundMs),
             qPrintable(QString::fromUtf8(tool.readAllStandardOutput())));
    const std::unique_ptr<int, void (*)(int *)> writerCloser(&writer, [](int *fd) { ::close(*fd); });
    // The worker shows this right before it reads the image, with no look at the stop flag between.
    QByteArray shown;
    QVERIFY2(spinUntil([&] {
                 shown += tool.readAllStandardOutput();
                 return shown.contains("3. 开始传输固件程序");
             }, EndBoundMs),
             shown.constData());

    QCOMPARE(::kill(pid_t(tool.processId()), signal), 0);
    Ending end = waitForEnd(tool);
    end.out.prepend(QString::fromUtf8(shown));
    QVERIFY2(end.ended, qPrintable(QStringLiteral("still running after the stop; printed:\n") + end.both()));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 1, qPrintable(end.both()));
    QVERIFY2(end.lastLine() == QLatin1String("result: stopped"), qPrintable(end.both()));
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
