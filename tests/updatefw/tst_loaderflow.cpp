// The loader flow of the second product line end to end: a worker hooked to a real SerialDevice (or
// TCP link) and its router as the update window hooks it, the simulated receiver ("boot-loader")
// with its boot area and boot loader on a pseudo-terminal, the worker's clock scaled. Each row
// checks the sends, the rates the receiver's end of the line saw, the loader and firmware the boot
// loader kept, the messages, and that whatever happened the link is back at its configured rate
// with the receiver answering.

#include "flowhelpers.h"
#include "updateclocks.h"
#include "updaterig.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace flowtest;

namespace {
using Outcome = DownLoadThread::Outcome;

const QString kSuccess = QStringLiteral("8. 固件升级成功！");
const QString kBoardReset = QStringLiteral("1. 开始进行固件升级，请复位板卡...");
const QString kClosing = QStringLiteral("\n升级结束");
// The length is given because the pattern holds zero bytes; built from the literal alone it would
// end at the first one and have three bytes, not eight.
const QByteArray kBreakIn("M!T\0M!T\0", 8);
// The product name decides between this command and the next. A row that expects one of them lists
// the other as forbidden, to catch a wrong choice.
const QByteArray kQl350Rate = "$CFGPRT,1,0,115200,1,3\r\n";
const QByteArray kOtherRate = "$CFGPRT,,0,115200,,\r\n";
const QByteArray kReset = "$reset,hf0,hff\r\n";
// Unlike the menu key of the generic flow, this one has no line end in front, so the two tests
// cannot share a constant.
const QByteArray kMenuKey = "2\r\n";
const QByteArray kStart = "5\r\n";

// The same size and seed always give the same bytes, so a failing transfer can be repeated.
// bounded(256) yields 0 to 255, so control bytes occur inside the data as well.
QByteArray randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator rng(seed);
    for (char &c : bytes)
        c = static_cast<char>(rng.bounded(256));
    return bytes;
}
} // namespace

// As in the generic test, flow_data() fills the table and flow() runs once per row on fresh
// objects.
class TstLoaderFlow : public QObject
{
    Q_OBJECT

private slots:
    void flow_data();
    void flow();
};

// Each value belongs to the column at the same position and must have its type. Successful rows
// come first, then the failures, roughly in the order in which the flow reaches them.
void TstLoaderFlow::flow_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("baud");          // configured on the link, and the receiver's own rate
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("soft");
    QTest::addColumn<QStringList>("options");
    // Searched by substring, so a row can join several, as in "board reset,mute".
    QTest::addColumn<QString>("action");    // "board reset" (by hand, when asked), "no loader", "mute"
    // From this message on the clock runs 20 times faster: the 8 s after a soft reset still leave the
    // receiver, which speaks in real time, more than a second to be heard before the 30 s of the
    // break-in run out.
    QTest::addColumn<QString>("speedUpAfter");
    // A column of its own because the limit on the loader's size is tested from both sides; the
    // other rows use 3000 bytes, three blocks.
    QTest::addColumn<int>("loaderSize");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("notMessages");
    QTest::addColumn<QList<int>>("rates");  // serial links
    QTest::addColumn<QList<QByteArray>>("sendsContain");
    QTest::addColumn<QList<QByteArray>>("sendsLack");
    // The count tells how the firmware transfer was reached: one key when the loader prompts for
    // it, four when it does not, none when the flow fails earlier.
    QTest::addColumn<int>("menuKeys");      // sends of "2\r\n" (-1: not checked)

    const int ok = int(Outcome::Succeeded);
    const int failed = int(Outcome::Failed);
    // Wanted by rows that succeed at 460800 and forbidden where the receiver stays mute, as a
    // restored rate alone must not count as confirmed.
    const QString confirmed460800 = QStringLiteral("   确认成功，接收机当前波特率: 460800");
    // Besides the row that expects it, others forbid it, so that a failure with a different cause
    // cannot pass as this timeout.
    const QString timeOut = QStringLiteral("   检测升级标识超时，请重试");

    // Here the transfer rate is 115200, so the link goes down from 460800 and back up, the reverse
    // of the generic flow. This row checks the numbered messages of nearly every step.
    QTest::newRow("QL350 soft reset at 460800")
        << false << 460800 << QStringLiteral("QL350-A") << true << QStringList() << QString() << QString() << 3000 << ok
        << QStringList{QStringLiteral("1. 接收机状态检测(约5s)..."), QStringLiteral("   接收机当前波特率: 460800"),
                       QStringLiteral("   波特率切到115200成功"), QStringLiteral("   执行软复位，等待重启..."),
                       QStringLiteral("2. 成功进入引导区，开始加载引导程序！"), QStringLiteral("3. 引导程序传输成功！"),
                       QStringLiteral("4. 引导程序启动成功，准备传输固件！"), QStringLiteral("5. 开始传输固件程序，请等待..."),
                       QStringLiteral("   找到接收机重启标志！"), QStringLiteral("7. 等待确认接收机波特率(约6s)..."),
                       confirmed460800, kSuccess, kClosing}
        << QStringList() << QList<int>{460800, 115200, 460800} << QList<QByteArray>{kQl350Rate, kReset, kBreakIn}
        << QList<QByteArray>{kOtherRate} << 1;
    // The same path for a product that takes the other rate command, with extra characters before
    // the C in the answer of the boot area; these must not stop it from being recognised.
    QTest::newRow("other product soft reset at 460800, answer xYC")
        << false << 460800 << QStringLiteral("LZ7-B") << true << QStringList{QStringLiteral("loader.answer=xYC")}
        << QString() << QString() << 3000 << ok << QStringList{QStringLiteral("   波特率切到115200成功"), kSuccess}
        << QStringList() << QList<int>{460800, 115200, 460800} << QList<QByteArray>{kOtherRate, kReset}
        << QList<QByteArray>{kQl350Rate} << -1;
    // A QL350 would have its own rate command, but at 115200 no switch is needed, so both forms
    // must be absent and the soft reset becomes step 1.
    QTest::newRow("soft reset at 115200: no rate command")
        << false << 115200 << QStringLiteral("QL350") << true << QStringList() << QString() << QString() << 3000 << ok
        << QStringList{QStringLiteral("1. 执行软复位，等待重启..."), QStringLiteral("   确认成功，接收机当前波特率: 115200"),
                       kSuccess}
        << QStringList{QStringLiteral("1. 接收机状态检测(约5s)...")} << QList<int>{115200}
        << QList<QByteArray>{kReset} << QList<QByteArray>{kQl350Rate, kOtherRate} << -1;
    // No command reaches the receiver before the reset, so the link moves to 115200 by itself and
    // 460800 is seen only after the update. A C followed by NAK counts as the boot area, where C
    // followed by C does not.
    QTest::newRow("board reset at 460800: 115200 before the break-in, answer C then NAK")
        << false << 460800 << QStringLiteral("LZ7") << false
        << QStringList{QStringLiteral("loader.answer=C+NAK"), QStringLiteral("xmodem.mode=sum")}
        << QStringLiteral("board reset") << QString() << 3000 << ok << QStringList{kBoardReset, confirmed460800, kSuccess}
        << QStringList() << QList<int>{115200, 460800} << QList<QByteArray>{kBreakIn}
        << QList<QByteArray>{kReset, kOtherRate, kQl350Rate} << -1;
    // Without the prompt the worker repeats the menu key, four sends in all, and then transfers
    // the firmware anyway.
    QTest::newRow("no \"begin to update flash\": the firmware follows the menu keys")
        << false << 115200 << QStringLiteral("LZ9") << false << QStringList{QStringLiteral("loader.flashPrompt=no")}
        << QStringLiteral("board reset") << QString() << 3000 << ok << QStringList{kSuccess} << QStringList()
        << QList<int>{115200} << QList<QByteArray>() << QList<QByteArray>() << 4;
    // One byte below 1 MiB, the largest size accepted. It takes 1024 blocks, so the one-byte
    // XMODEM block number wraps several times on the way.
    QTest::newRow("a loader of 1,048,575 bytes is sent")
        << false << 115200 << QStringLiteral("LZ9") << false << QStringList() << QStringLiteral("board reset") << QString()
        << 1048575 << ok << QStringList{QStringLiteral("3. 引导程序传输成功！"), kSuccess} << QStringList()
        << QList<int>{115200} << QList<QByteArray>() << QList<QByteArray>() << -1;
    // The loader's prompt, and after the firmware the restart prompt, come right behind the
    // acknowledgement of the transfer's end, in the same read.
    QTest::newRow("loader prompt right behind the acknowledgement")
        << false << 115200 << QStringLiteral("LZ7") << false << QStringList{QStringLiteral("loader.startMs=0")}
        << QStringLiteral("board reset") << QString() << 3000 << ok
        << QStringList{QStringLiteral("3. 引导程序传输成功！"), QStringLiteral("4. 引导程序启动成功，准备传输固件！"), kSuccess}
        << QStringList{QStringLiteral("ERR：未检测到引导程序启动标志")} << QList<int>{115200} << QList<QByteArray>()
        << QList<QByteArray>() << -1;
    // The worker must look for the prompt in what it read together with the acknowledgement; if it
    // dropped those bytes, it would wait for a prompt that has already come.
    QTest::newRow("restart prompt right behind the acknowledgement")
        << false << 460800 << QStringLiteral("LZ7") << false
        << QStringList{QStringLiteral("boot.flashWriteMs=0")}
        << QStringLiteral("board reset") << QString() << 3000 << ok
        << QStringList{QStringLiteral("   找到接收机重启标志！"), confirmed460800, kSuccess}
        << QStringList{QStringLiteral("ERR：未找到接收机重启标志！")} << QList<int>{115200, 460800} << QList<QByteArray>()
        << QList<QByteArray>() << -1;
    // A TCP link has no rate to restore, so step 7 is left out and success follows without a probe
    // by the worker.
    QTest::newRow("TCP: no rate change, no confirmation")
        << true << 115200 << QStringLiteral("LZ7") << true << QStringList() << QString() << QString() << 3000 << ok
        << QStringList{QStringLiteral("1. 执行软复位，等待重启..."), kSuccess}
        << QStringList{QStringLiteral("7. 等待确认接收机波特率(约6s)...")} << QList<int>()
        << QList<QByteArray>{kReset} << QList<QByteArray>{QByteArray("$PDTINFO\r\n")} << -1;

    // Two C in a row must not be taken for the boot area, so the break-in goes on until it times
    // out. The clock speeds up from the request for the reset, since the whole wait is known to
    // fail.
    QTest::newRow("answer C then C: not the boot area")
        << false << 460800 << QStringLiteral("LZ7") << false << QStringList{QStringLiteral("loader.answer=C+C")}
        << QStringLiteral("board reset") << kBoardReset << 3000 << failed
        << QStringList{timeOut} << QStringList{QStringLiteral("2. 成功进入引导区，开始加载引导程序！"), kClosing}
        << QList<int>{115200, 460800} << QList<QByteArray>() << QList<QByteArray>() << 0;
    // The loader is opened before anything is done to the receiver: no rate command, reset or
    // break-in may go out, and the link stays at 460800.
    QTest::newRow("missing loader") << false << 460800 << QStringLiteral("LZ7") << true << QStringList()
        << QStringLiteral("no loader") << QString() << 3000 << failed << QStringList{QStringLiteral("不能打开loarder文件！")}
        << QStringList{kClosing, timeOut} << QList<int>{460800} << QList<QByteArray>()
        << QList<QByteArray>{kOtherRate, kReset, kBreakIn} << 0;
    // One byte more than the accepted size, so the limit itself is refused. The link has already
    // moved to 115200 when this fails, so the rate must be restored and the closing message shown.
    QTest::newRow("a loader of 1,048,576 bytes is refused")
        << false << 460800 << QStringLiteral("LZ7") << false << QStringList{QStringLiteral("loader.startWaitMs=200")}
        << QStringLiteral("board reset") << QString() << 1048576 << failed
        << QStringList{QStringLiteral("   loader读取失败！文件过大(>1MB)！"), kClosing}
        << QStringList{QStringLiteral("3. 引导程序传输成功！")} << QList<int>{115200, 460800} << QList<QByteArray>()
        << QList<QByteArray>() << 0;
    // A receiver that neither follows the rate command nor speaks: nothing read before the switch
    // can still be on its way to the worker afterwards.
    QTest::newRow("no GGA after the rate switch") << false << 460800 << QStringLiteral("LZ7") << true
        << QStringList{QStringLiteral("boot.rateCommand=ignore"), QStringLiteral("board.gga=no")} << QString() << QString() << 3000 << failed
        << QStringList{QStringLiteral("   波特率切到115200失败")} << QStringList{kClosing} << QList<int>{460800}
        << QList<QByteArray>{kOtherRate} << QList<QByteArray>{kReset} << 0;
    // A soft reset fails by its own limit of 8 s, which is 400 ms at 20 times the speed, and with
    // its own message. The message of the longer break-in timeout is therefore forbidden.
    QTest::newRow("soft reset without an answer: fails after 8 s") << false << 115200 << QStringLiteral("LZ7") << true
        << QStringList{QStringLiteral("boot.windowMs=0")} << QString() << QStringLiteral("1. 执行软复位，等待重启...")
        << 3000 << failed << QStringList{QStringLiteral("   软复位失败，请重试")} << QStringList{kClosing, timeOut}
        << QList<int>{115200} << QList<QByteArray>{kReset} << QList<QByteArray>() << 0;
    // The "5" key belongs after the restart prompt, so without the prompt it must not be sent. The
    // firmware has been transferred, and the closing message still appears.
    QTest::newRow("no restart prompt after the firmware") << false << 460800 << QStringLiteral("LZ7") << false
        << QStringList{QStringLiteral("boot.restartPrompt=no")} << QStringLiteral("board reset")
        << QStringLiteral("6. 固件传输完成，等待接收机重启(约3s)...") << 3000 << failed
        << QStringList{QStringLiteral("ERR：未找到接收机重启标志！"), kClosing} << QStringList{kSuccess}
        << QList<int>{115200, 460800} << QList<QByteArray>() << QList<QByteArray>{kStart} << -1;
    // Both ways for the receiver to be heard are shut, GGA and the answer to the probe. The rate
    // is restored, but the update counts as failed because nothing confirms it.
    QTest::newRow("no answer after the restart: nothing confirmed") << false << 460800 << QStringLiteral("LZ7") << false
        << QStringList{QStringLiteral("board.gga=no")} << QStringLiteral("board reset,mute") << QString() << 3000 << failed
        << QStringList{QStringLiteral("   波特率已恢复为: 460800，但接收机未应答，无法确认"),
                       QStringLiteral("ERR：升级后接收机未应答！"), kClosing}
        << QStringList{kSuccess, confirmed460800} << QList<int>{115200, 460800} << QList<QByteArray>()
        << QList<QByteArray>() << -1;
}

// One worker run per row: files and simulator first, then the link and the clock, then the start
// and the reset by hand, and at the end the checks on what was said, sent and stored.
void TstLoaderFlow::flow()
{
    QFETCH(bool, tcp);
    QFETCH(int, baud);
    QFETCH(QString, product);
    QFETCH(bool, soft);
    QFETCH(QStringList, options);
    QFETCH(QString, action);
    QFETCH(QString, speedUpAfter);
    QFETCH(int, loaderSize);
    QFETCH(int, outcome);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, notMessages);
    QFETCH(QList<int>, rates);
    QFETCH(QList<QByteArray>, sendsContain);
    QFETCH(QList<QByteArray>, sendsLack);
    QFETCH(int, menuKeys);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Different seeds and sizes keep the two images apart, so storing one in place of the other
    // would be noticed.
    const QByteArray loader = randomBytes(loaderSize, 7);
    const QByteArray firmware = randomBytes(5000, 11);
    const QString loaderPath = dir.filePath(QStringLiteral("loader.bin"));
    const QString firmwarePath = dir.filePath(QStringLiteral("firmware.bin"));
    // The path is handed to the worker even when no file was written, which is how the missing
    // loader is tested.
    if (!action.contains(QLatin1String("no loader")))
        QVERIFY(writeFile(loaderPath, loader));
    QVERIFY(writeFile(firmwarePath, firmware));

    recsim::Options simOptions;
    simOptions.rate = baud;
    simOptions.product = product;
    simOptions.families = QStringList{QStringLiteral("boot-loader")};
    simOptions.options.insert(QStringLiteral("xmodem.startIntervalMs"), QStringLiteral("20"));
    addOptions(simOptions, options);
    recsim::Simulator sim(simOptions);
    QVERIFY(sim.trigger(QStringLiteral("power")));

    // Created after the simulator and the directory, and so destroyed before them.
    UpdateRig rig(tcp ? RoutedLink::Kind::Tcp : RoutedLink::Kind::Serial, 2);
    QVERIFY(openLink(rig, sim, tcp, baud));
    auto clock = std::make_shared<ScaledUpdateClock>(5);
    rig.worker().setClock(clock);
    // The column fetched above hides the function, so the using directive is not enough and the
    // name is qualified.
    flowtest::speedUpAfter(rig, clock, speedUpAfter, 20);
    if (loaderSize > 100000) {
        // A long transfer: its pause after each block runs faster; the start request was seen.
        QObject::connect(&rig.worker(), &DownLoadThread::sendMessage, &rig.worker(), [clock](int, const QString &text) {
            // A direct connection runs this in the emitting thread during the emission, so the new
            // scale holds before the sender goes on. Going back from 25 to 5 after the loader
            // gives the wait for its start prompt five times as much real time.
            if (text.startsWith(QLatin1String("       progress:")))
                clock->setScale(25);
            else if (text == QLatin1String("3. 引导程序传输成功！"))
                clock->setScale(5);
        }, Qt::DirectConnection);
    }

    UpdateRig::Params params;
    params.firmwareFile = firmwarePath;
    params.loaderFile = loaderPath;
    params.family = 5;
    params.productName = product;
    params.softReset = soft;
    QVERIFY(rig.start(params));
    // Set before the reset is triggered, so the receiver is already mute when the worker looks for
    // it after the update.
    if (action.contains(QLatin1String("mute")))
        sim.setOption(QStringLiteral("pdtinfo"), QStringLiteral("none"));
    // Waiting for the request keeps the order of real use: the receiver restarts only when the
    // worker is ready for it.
    if (action.contains(QLatin1String("board reset"))) {
        QVERIFY(rig.waitForMessage(kBoardReset, 5000));
        QVERIFY(sim.trigger(QStringLiteral("reset")));
    }
    // Twice the limit of the generic test, as two images are transferred and one loader is close
    // to 1 MiB.
    QVERIFY(rig.waitDone(60000));
    // Undoes "mute", without which the probe at the end would get no answer. For the other rows it
    // should change nothing.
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
    // Packets begin with 0x02 and commands with other characters, so a first byte M marks a
    // break-in, which must be the full eight bytes.
    for (const QByteArray &s : sends) {
        if (s.startsWith('M'))
            QCOMPARE(s, kBreakIn);
    }
    if (menuKeys >= 0)
        QCOMPARE(count(sends, kMenuKey), menuKeys);

    // Both images are compared in padded form, as XMODEM fills up the last block and does not
    // carry the file's length.
    if (outcome == int(Outcome::Succeeded)) {
        QCOMPARE(rig.progress().last(), 100);
        QVERIFY2(sim.value(QStringLiteral("loader/loader")).toByteArray() == padded(loader), "loader not byte-exact");
        QVERIFY2(sim.value(QStringLiteral("loader/firmware")).toByteArray() == padded(firmware), "firmware not byte-exact");
        // The new firmware is started with three menu keys "5", once the restart prompt was seen.
        QCOMPARE(count(sends, kStart), 3);
        // With exactly three start keys in all, finding three equal entries from the first one on
        // proves that nothing was sent between them.
        const int firstStart = sends.indexOf(kStart);
        QCOMPARE(sends.mid(firstStart, 3), (QList<QByteArray>{kStart, kStart, kStart}));
        // The firmware transfer follows the last menu key.
        const int lastKey = sends.lastIndexOf(kMenuKey);
        QVERIFY(lastKey >= 0);
        int packet = -1;
        // Starting behind the last menu key leaves out the packets of the loader, which were sent
        // before it.
        for (int i = lastKey + 1; i < sends.size() && packet < 0; ++i) {
            if (sends.at(i).size() >= 1028 && sends.at(i).at(0) == 0x02)
                packet = i;
        }
        // If no packet follows, packet is still -1 and this fails, as lastKey is at least 0.
        QVERIFY(packet > lastKey);
        QVERIFY(sends.mid(packet).count(kMenuKey) == 0);
    }

    // Whatever happened: the link is back at its rate and the receiver answers there.
    if (!tcp)
        QCOMPARE(sim.linkRate(), baud);
    // The worker's sends were copied earlier, so this request is not among them. It must be
    // answered after failures as well, which shows that the receiver was not left stuck.
    QVERIFY(rig.probeAnswers(8000));
    // Compared last because the request above can add the final rate, for example after a run that
    // failed before sending anything.
    if (!tcp)
        QCOMPARE(linkRates(sim), rates);
}

QTEST_GUILESS_MAIN(TstLoaderFlow)
#include "tst_loaderflow.moc"
