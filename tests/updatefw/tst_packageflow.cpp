// The package flow of the QD7A5 board end to end: a worker hooked to a real SerialDevice (or TCP
// link) and its router as the update window hooks it, the simulated board ("boot-package") on a
// pseudo-terminal, the worker's clock scaled. Each row checks the sends, the rates the board's end
// of the line saw, the package the boot loader kept, the messages, and that whatever happened the
// link is back at its configured rate with the board answering, and no partial package is left.

#include "flowhelpers.h"
#include "firmwarepackage.h"
#include "packagebuilder.h"
#include "updateclocks.h"
#include "updaterig.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace flowtest;

namespace {
using Outcome = DownLoadThread::Outcome;

const QString kSuccess = QStringLiteral("6. 固件升级成功！");
const QString kBoardReset = QStringLiteral("1. 开始进行固件升级，请复位板卡...");
const QString kTransferDone = QStringLiteral("4. 固件传输完成，等待内部更新(约3min)，请不要断电...");
const QByteArray kRateCommand = "config com1 460800\r\nconfig com2 460800\r\nconfig com3 460800\r\n";
const QByteArray kReset = "\r\nreset\r\nreset\r\n";

// The board's version list with the named sections at another version.
QString boardVersions(const QList<QByteArray> &differing)
{
    QList<PackageSection> board = PackageBuilder::standardSections();
    for (PackageSection &s : board) {
        if (differing.contains(s.name))
            s.version = "0.9";
    }
    return QString::fromLatin1(PackageBuilder::versionList(board));
}
} // namespace

class TstPackageFlow : public QObject
{
    Q_OBJECT

private slots:
    void flow_data();
    void flow();
};

void TstPackageFlow::flow_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("baud");          // configured on the link, and the board's own rate
    QTest::addColumn<bool>("soft");
    QTest::addColumn<QStringList>("options");
    // "board reset" (by hand, when asked), "stop in transfer", "mute" (the board leaves "$PDTINFO"
    // unanswered during the update), comma-separated
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("speedUpAfter"); // from this message on the clock runs 500 times faster
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("notMessages");
    QTest::addColumn<QList<int>>("rates");  // serial links
    QTest::addColumn<QList<QByteArray>>("sendsContain");
    QTest::addColumn<QList<QByteArray>>("sendsLack");
    QTest::addColumn<QList<QByteArray>>("image"); // empty: the whole package; else the partial's sections

    const int ok = int(Outcome::Succeeded);
    const int failed = int(Outcome::Failed);
    const int stopped = int(Outcome::Stopped);
    const QString confirmed = QStringLiteral("   确认成功，接收机当前波特率: 115200");
    const QString closing = QStringLiteral("\n升级结束");
    const QList<QByteArray> whole;

    QTest::newRow("board reset at 115200: 460800 at once, back after success")
        << false << 115200 << false << QStringList() << QStringLiteral("board reset") << QString() << ok
        << QStringList{kBoardReset, QStringLiteral("2. 找到升级标志，准备传输固件！"), kTransferDone,
                       QStringLiteral("5. 等待确认接收机波特率(约5s)..."), confirmed, kSuccess, closing}
        << QStringList() << QList<int>{460800, 115200} << QList<QByteArray>{QByteArray(6, '@')}
        << QList<QByteArray>{kRateCommand, kReset} << whole;
    QTest::newRow("soft reset at 115200, only KERNEL changed: the partial package")
        << false << 115200 << true << QStringList{QStringLiteral("pkg.versions=") + boardVersions({"KERNEL"})} << QString()
        << QString() << ok
        << QStringList{QStringLiteral("1. 接收机状态检测(约5s)..."), QStringLiteral("   接收机当前波特率: 115200"),
                       QStringLiteral("   波特率切到460800成功"), QStringLiteral("   执行软复位，等待重启..."), confirmed,
                       kSuccess}
        << QStringList() << QList<int>{115200, 460800, 115200} << QList<QByteArray>{kRateCommand, kReset}
        << QList<QByteArray>() << QList<QByteArray>{"KERNEL", "ENV-1", "ENV-2"};
    QTest::newRow("soft reset at 460800, every version equal: the whole package")
        << false << 460800 << true << QStringList{QStringLiteral("pkg.versions=") + boardVersions({})} << QString()
        << QString() << ok
        << QStringList{QStringLiteral("1. 执行软复位，等待升级标志..."), QStringLiteral("   确认成功，接收机当前波特率: 460800"),
                       kSuccess}
        << QStringList{QStringLiteral("1. 接收机状态检测(约5s)...")} << QList<int>{460800} << QList<QByteArray>{kReset}
        << QList<QByteArray>{kRateCommand} << whole;
    QTest::newRow("TCP, soft reset: no rate command, no confirmation")
        << true << 115200 << true << QStringList() << QString() << QString() << ok
        << QStringList{QStringLiteral("1. 执行软复位，等待升级标志..."), kSuccess}
        << QStringList{confirmed} << QList<int>() << QList<QByteArray>{kReset}
        << QList<QByteArray>{kRateCommand, QByteArray("$PDTINFO\r\n")} << whole;
    QTest::newRow("both texts in one second: success") << false << 460800 << false
        << QStringList{QStringLiteral("pkg.result=both")} << QStringLiteral("board reset") << QString() << ok
        << QStringList{kSuccess} << QStringList{QStringLiteral("ERR：查询升级后的状态失败！")} << QList<int>{460800}
        << QList<QByteArray>() << QList<QByteArray>() << whole;

    // The board's report comes right behind the acknowledgement of the transfer's end, in the
    // same read; the rest of the poll would hear only the restarted firmware's sentences.
    QTest::newRow("report right behind the acknowledgement: success") << false << 460800 << false
        << QStringList{QStringLiteral("pkg.installMs=0")} << QStringLiteral("board reset") << kTransferDone << ok
        << QStringList{kTransferDone, kSuccess, closing} << QStringList{QStringLiteral("ERR：查询升级后的状态超时！")}
        << QList<int>{460800} << QList<QByteArray>() << QList<QByteArray>() << whole;
    QTest::newRow("report right behind the acknowledgement: failure") << false << 460800 << false
        << QStringList{QStringLiteral("pkg.installMs=0"), QStringLiteral("pkg.result=failed")} << QStringLiteral("board reset")
        << kTransferDone << failed << QStringList{QStringLiteral("ERR：查询升级后的状态失败！"), closing}
        << QStringList{kSuccess, QStringLiteral("ERR：查询升级后的状态超时！")} << QList<int>{460800}
        << QList<QByteArray>() << QList<QByteArray>() << whole;

    QTest::newRow("upgrade failed") << false << 115200 << false << QStringList{QStringLiteral("pkg.result=failed")}
        << QStringLiteral("board reset") << QString() << failed
        << QStringList{QStringLiteral("ERR：查询升级后的状态失败！"), closing} << QStringList{kSuccess}
        << QList<int>{460800, 115200} << QList<QByteArray>() << QList<QByteArray>() << whole;
    QTest::newRow("silent board: the state query times out") << false << 460800 << true
        << QStringList{QStringLiteral("pkg.result=silent"), QStringLiteral("board.gga=no")} << QString() << kTransferDone
        << failed << QStringList{QStringLiteral("ERR：查询升级后的状态超时！"), closing} << QStringList{kSuccess}
        << QList<int>{460800} << QList<QByteArray>() << QList<QByteArray>() << whole;
    QTest::newRow("no answer after success: nothing confirmed") << false << 115200 << false
        << QStringList{QStringLiteral("board.gga=no")} << QStringLiteral("board reset,mute") << QString() << failed
        << QStringList{QStringLiteral("   波特率已恢复为: 115200，但接收机未应答，无法确认"),
                       QStringLiteral("ERR：升级后接收机未应答！"), closing}
        << QStringList{kSuccess, confirmed} << QList<int>{460800, 115200} << QList<QByteArray>{QByteArray("$PDTINFO\r\n")}
        << QList<QByteArray>() << QList<QByteArray>();
    // A board that neither follows the rate command nor speaks: nothing read before the switch
    // can still be on its way to the worker afterwards.
    QTest::newRow("no GGA after the rate switch") << false << 115200 << true
        << QStringList{QStringLiteral("boot.rateCommand=ignore"), QStringLiteral("board.gga=no")} << QString() << QString() << failed
        << QStringList{QStringLiteral("   波特率切到460800失败")} << QStringList{closing, kSuccess}
        << QList<int>{115200} << QList<QByteArray>{kRateCommand} << QList<QByteArray>{kReset}
        << QList<QByteArray>();
    QTest::newRow("board never reset: break-in times out") << false << 115200 << false << QStringList()
        << QString() << kBoardReset << failed << QStringList{QStringLiteral("   检测升级标识超时，请重试")}
        << QStringList{closing} << QList<int>{460800, 115200} << QList<QByteArray>() << QList<QByteArray>()
        << QList<QByteArray>();
    QTest::newRow("stop in the transfer") << false << 115200 << false << QStringList{QStringLiteral("xmodem.idleMs=300")}
        << QStringLiteral("board reset,stop in transfer") << QString() << stopped
        << QStringList{QStringLiteral("ERR：用户结束升级")} << QStringList{kSuccess, kTransferDone, closing}
        << QList<int>{460800, 115200} << QList<QByteArray>() << QList<QByteArray>() << QList<QByteArray>();
}

void TstPackageFlow::flow()
{
    QFETCH(bool, tcp);
    QFETCH(int, baud);
    QFETCH(bool, soft);
    QFETCH(QStringList, options);
    QFETCH(QString, action);
    QFETCH(QString, speedUpAfter);
    QFETCH(int, outcome);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, notMessages);
    QFETCH(QList<int>, rates);
    QFETCH(QList<QByteArray>, sendsContain);
    QFETCH(QList<QByteArray>, sendsLack);
    QFETCH(QList<QByteArray>, image);

    QTemporaryDir dir;
    QTemporaryDir temp; // where the worker's partial package goes
    QVERIFY(dir.isValid() && temp.isValid());
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QList<PackageSection> sections = PackageBuilder::standardSections();
    if (action.contains(QLatin1String("stop")))
        sections[7].payload = QByteArray(30000, '\x5A'); // a transfer long enough to stop in
    const QByteArray package = PackageBuilder::build(sections);
    const QString packagePath = dir.filePath(QStringLiteral("fw.pkg"));
    QVERIFY(writeFile(packagePath, package));

    recsim::Options simOptions;
    simOptions.rate = baud;
    simOptions.product = QStringLiteral("QD7A5");
    simOptions.families = QStringList{QStringLiteral("boot-package")};
    addOptions(simOptions, options);
    recsim::Simulator sim(simOptions);
    QVERIFY(sim.trigger(QStringLiteral("power")));

    UpdateRig rig(tcp ? RoutedLink::Kind::Tcp : RoutedLink::Kind::Serial, 1);
    QVERIFY(openLink(rig, sim, tcp, baud));
    // Five times faster; waits whose end the row knows (a silent board, no reset) much faster.
    auto clock = std::make_shared<ScaledUpdateClock>(5);
    rig.worker().setClock(clock);
    flowtest::speedUpAfter(rig, clock, speedUpAfter, 500);
    // The restarted board's answer is awaited at the common pace: sped up, the probe would be over
    // before the board could answer it.
    flowtest::speedUpAfter(rig, clock, QStringLiteral("5. 等待确认接收机波特率(约5s)..."), 5);
    if (action.contains(QLatin1String("stop in transfer")))
        stopInTransfer(rig, 10, 90);

    UpdateRig::Params params;
    params.firmwareFile = packagePath;
    params.family = 2;
    params.productName = QStringLiteral("QD7A5");
    params.softReset = soft;
    QVERIFY(rig.start(params));
    if (action.contains(QLatin1String("mute")))
        sim.setOption(QStringLiteral("pdtinfo"), QStringLiteral("none"));
    if (action.contains(QLatin1String("board reset"))) {
        QVERIFY(rig.waitForMessage(kBoardReset, 5000));
        QVERIFY(sim.trigger(QStringLiteral("reset")));
    }
    QVERIFY(rig.waitDone(30000));
    sim.setOption(QStringLiteral("pdtinfo"), QStringLiteral("normal"));

    const QStringList got = rig.messages();
    const QString mismatch = messageMismatch(got, messages, notMessages);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    const QString outcomeText = outcomeMismatch(int(rig.worker().outcome()), outcome, got);
    QVERIFY2(outcomeText.isEmpty(), qPrintable(outcomeText));

    const QList<QByteArray> sends = rig.sends();
    for (const QByteArray &s : sendsContain)
        QVERIFY2(sends.contains(s), qPrintable(QStringLiteral("not sent: ") + visible(s)));
    for (const QByteArray &s : sendsLack)
        QVERIFY2(!sends.contains(s), qPrintable(QStringLiteral("sent: ") + visible(s)));
    for (const QByteArray &s : sends) {
        if (s.startsWith('@'))
            QCOMPARE(s, QByteArray(6, '@'));
    }

    if (outcome == int(Outcome::Succeeded)) {
        QCOMPARE(rig.progress().last(), 100);
        const QByteArray kept = sim.value(QStringLiteral("pkg/image")).toByteArray();
        if (image.isEmpty()) {
            QVERIFY2(kept == padded(package), "the package did not arrive byte-exact");
        } else {
            // The partial package: exactly its sections, whole and checked.
            const int length = int(PackageBuilder::word(kept, 36));
            QVERIFY(length > 0 && 48 + length < kept.size());
            const QByteArray partial = kept.left(48 + length);
            QVERIFY(kept == padded(partial));
            QCOMPARE(PackageBuilder::chainNames(partial), image);
            QCOMPARE(PackageBuilder::word(partial, 40), PackageBuilder::crc32(partial.mid(48)));
            FirmwarePackage::Package parsed;
            QCOMPARE(FirmwarePackage::parse(partial, &parsed), image.size());
        }
    }
    // The partial package went with the flow; the user's folder holds the package alone.
    QVERIFY(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fw.pkg")});
    qunsetenv("TMPDIR");

    // Whatever happened: the link is back at its rate and the board answers there.
    if (!tcp)
        QCOMPARE(sim.linkRate(), baud);
    QVERIFY(rig.probeAnswers(8000));
    if (!tcp)
        QCOMPARE(linkRates(sim), rates);
}

QTEST_GUILESS_MAIN(TstPackageFlow)
#include "tst_packageflow.moc"
