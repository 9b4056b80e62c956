// The XMODEM-1K transfer against an outside receiver, lrzsz's `rx -X`: on the worker's own means
// over process pipes (CRC and checksum mode, image sizes around the block boundaries, a receiver
// that reports damaged blocks), and once through the whole road: worker, router in update mode,
// SerialDevice, a pseudo-terminal and a relay to rx.
//
// rx repeats a start request that nobody heard only after about 14 s, so it is started once the
// sender has emptied its input and waits. Its first request comes when its process is up, which on a
// loaded machine may be seconds later; and it answers EOT only after listening a second for stray
// bytes. So the worker's clock is held while the sender waits for the start request and for the
// answer to EOT, and runs scaled during the blocks.

#include "ptypair.h"
#include "updateclocks.h"
#include "updaterig.h"
#include "xmodem1ksend.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <unistd.h>

namespace {
QByteArray randomImage(int length, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray image(length, '\0');
    for (int i = 0; i < length; ++i)
        image[i] = static_cast<char>(rng.bounded(256));
    return image;
}

// What the receiver's file must hold: the image, 0x1A, zeros up to a multiple of 1024.
QByteArray padded(const QByteArray &image)
{
    QByteArray out = image + char(0x1A);
    out += QByteArray((1024 - out.size() % 1024) % 1024, '\0');
    return out;
}

QStringList rxArguments(bool crc, int errors)
{
    QStringList args{QStringLiteral("-X"), QStringLiteral("-b"), QStringLiteral("-q")};
    if (crc)
        args << QStringLiteral("-c");
    if (errors > 0)
        args << QStringLiteral("--errors") << QString::number(errors);
    args << QStringLiteral("image.bin"); // rx takes relative names only
    return args;
}

// Starts rx, lateS seconds late when asked: as slow as its start may be on a loaded machine.
void startReceiver(QProcess &rx, const QStringList &args, int lateS)
{
    if (lateS <= 0) {
        rx.start(QStringLiteral("rx"), args);
        return;
    }
    rx.start(QStringLiteral("sh"),
             QStringList{QStringLiteral("-c"), QStringLiteral("sleep %1; exec rx \"$@\"").arg(lateS), QStringLiteral("rx")}
                 + args);
}

// The transfer alone, as a flow of the worker, on a clock that is held until the sender sends its
// first block (it has heard the start request) and again from EOT on.
struct TransferFlow
{
    QByteArray image;
    double blockScale = 20;
    std::atomic<int> result{INT_MIN};

    void install(DownLoadThread &worker, std::shared_ptr<ScaledUpdateClock> clock)
    {
        clock->hold();
        QObject::connect(&worker, &DownLoadThread::sendCmdRequestnew, &worker, [this, clock](const QByteArray &bytes) {
            if (bytes.startsWith(char(0x02)) && clock->held())
                clock->setScale(blockScale);
            else if (bytes == QByteArray(1, 0x04))
                clock->hold();
        }, Qt::DirectConnection);
        worker.setFlowOverride([this](DownLoadThread &w) {
            result = xmodem1kSend(image.constData(), image.size(), &w, 10, 80, QStringLiteral("TX980"));
        });
    }

    // The sender reads its clock first once it has emptied its input: a start request now reaches it.
    static bool waitListening(const ScaledUpdateClock &clock);
    // Until the sender has heard the start request (or ended); false after a generous while.
    static bool waitStarted(const ScaledUpdateClock &clock, const DownLoadThread &worker);
};

bool spin(const std::function<bool()> &pred, int timeoutMs)
{
    return spinUntil(pred, timeoutMs);
}

bool TransferFlow::waitListening(const ScaledUpdateClock &clock)
{
    return spin([&] { return clock.reads() > 0; }, 30000);
}

bool TransferFlow::waitStarted(const ScaledUpdateClock &clock, const DownLoadThread &worker)
{
    return spin([&] { return !clock.held() || worker.isFinished(); }, 60000);
}
} // namespace

class TstXmodemRx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pipes_data();
    void pipes();
    void throughRouterAndPty_data();
    void throughRouterAndPty();
};

void TstXmodemRx::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("rx")).isEmpty())
        QFAIL("lrzsz's rx is not installed (scripts/packages.txt)");
}

void TstXmodemRx::pipes_data()
{
    QTest::addColumn<bool>("crc");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("errors");
    QTest::addColumn<double>("scale"); // rx refuses a block after a second of listening: keep 15 s above that
    QTest::addColumn<int>("late");     // seconds before rx starts, beyond the sender's 2 s per start character
    QTest::newRow("crc, 1500 bytes") << true << 1500 << 0 << 20.0 << 0;
    QTest::newRow("crc, 2048 bytes") << true << 2048 << 0 << 20.0 << 0;
    QTest::newRow("crc, 1 MiB + 1") << true << 1024 * 1024 + 1 << 0 << 20.0 << 0;
    QTest::newRow("sum, 1500 bytes") << false << 1500 << 0 << 20.0 << 0;
    QTest::newRow("sum, 2048 bytes") << false << 2048 << 0 << 20.0 << 0;
    QTest::newRow("sum, 1 MiB + 1") << false << 1024 * 1024 + 1 << 0 << 20.0 << 0;
    QTest::newRow("crc, damaged blocks refused and sent again") << true << 12000 << 5000 << 5.0 << 0;
    QTest::newRow("sum, receiver starts late") << false << 3000 << 0 << 20.0 << 3;
}

void TstXmodemRx::pipes()
{
    QFETCH(bool, crc);
    QFETCH(int, length);
    QFETCH(int, errors);
    QFETCH(double, scale);
    QFETCH(int, late);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TransferFlow flow;
    flow.image = randomImage(length, static_cast<quint32>(length));
    flow.blockScale = scale;
    auto clock = std::make_shared<ScaledUpdateClock>(1);

    DownLoadThread worker;
    worker.setClock(clock);
    worker.setParameters(0, nullptr, QString(), QString(), 1, QStringLiteral("TX980"), false, 115200, false);
    flow.install(worker, clock);

    QProcess rx;
    rx.setWorkingDirectory(dir.path());
    rx.setProcessChannelMode(QProcess::SeparateChannels);
    std::atomic<int> nakCount{0};
    QObject::connect(&worker, &DownLoadThread::sendCmdRequestnew, &rx, [&rx](const QByteArray &bytes) { rx.write(bytes); });
    QObject::connect(&rx, &QProcess::readyReadStandardOutput, &worker, [&]() {
        const QByteArray bytes = rx.readAllStandardOutput();
        nakCount += bytes.count(char(0x15));
        worker.onUpdataBuffer(bytes, 0);
    });

    worker.start();
    QVERIFY2(TransferFlow::waitListening(*clock), "the sender never began to wait for the start request");
    startReceiver(rx, rxArguments(crc, errors), late);
    QVERIFY(rx.waitForStarted(10000));
    QVERIFY2(TransferFlow::waitStarted(*clock, worker), "rx sent no start request within 60 s");

    QVERIFY(spin([&] { return worker.isFinished(); }, 90000));
    QVERIFY(spin([&] { return rx.state() == QProcess::NotRunning; }, 10000));
    const int expectedBytes = padded(flow.image).size();
    QCOMPARE(flow.result.load(), expectedBytes);
    QCOMPARE(rx.exitStatus(), QProcess::NormalExit);
    QCOMPARE(rx.exitCode(), 0);

    QFile file(dir.filePath(QStringLiteral("image.bin")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray received = file.readAll();
    QCOMPARE(received.size(), expectedBytes);
    QVERIFY(received == padded(flow.image));
    if (errors > 0)
        QVERIFY2(nakCount.load() > 0, "the receiver was to refuse some blocks");
}

void TstXmodemRx::throughRouterAndPty_data()
{
    QTest::addColumn<int>("late"); // seconds before rx starts
    QTest::newRow("receiver at once") << 0;
    QTest::newRow("receiver starts late") << 3;
}

void TstXmodemRx::throughRouterAndPty()
{
    QFETCH(int, late);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PtyPair pty;
    QVERIFY(pty.open());

    UpdateRig rig(RoutedLink::Kind::Serial, 1);
    QVERIFY(rig.openSerial(pty.slavePath(), 921600));
    auto clock = std::make_shared<ScaledUpdateClock>(1);
    rig.worker().setClock(clock);
    TransferFlow flow;
    flow.image = randomImage(64 * 1024 + 1, 7);
    flow.install(rig.worker(), clock);

    // The relay: the pty's far end <-> rx's pipes.
    QProcess rx;
    rx.setWorkingDirectory(dir.path());
    QSocketNotifier fromPty(pty.masterFd(), QSocketNotifier::Read);
    QObject::connect(&fromPty, &QSocketNotifier::activated, &rx, [&]() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(pty.masterFd(), buffer, sizeof buffer);
            if (n <= 0)
                break;
            if (rx.state() == QProcess::Running)
                rx.write(buffer, n);
        }
    });
    QObject::connect(&rx, &QProcess::readyReadStandardOutput, &rx, [&]() {
        const QByteArray bytes = rx.readAllStandardOutput();
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(pty.masterFd(), bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n > 0)
                done += n;
            else
                QThread::usleep(200);
        }
    });

    QVERIFY(rig.start(UpdateRig::Params()));
    QVERIFY2(TransferFlow::waitListening(*clock), "the sender never began to wait for the start request");
    startReceiver(rx, rxArguments(true, 0), late);
    QVERIFY(rx.waitForStarted(10000));
    QVERIFY2(TransferFlow::waitStarted(*clock, rig.worker()), "rx sent no start request within 60 s");

    QVERIFY(rig.waitDone(60000));
    QVERIFY(spin([&] { return rx.state() == QProcess::NotRunning; }, 10000));
    QCOMPARE(flow.result.load(), padded(flow.image).size());
    QCOMPARE(rx.exitCode(), 0);
    QFile file(dir.filePath(QStringLiteral("image.bin")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == padded(flow.image));
    // The worker's progress reached the end of its range, and the router is let go.
    QCOMPARE(rig.progress().last(), 80);
    QVERIFY(!rig.router()->updateFlag());
}

QTEST_GUILESS_MAIN(TstXmodemRx)
#include "tst_xmodemrx.moc"
