// The generic update flow end to end: a worker hooked to a real SerialDevice (or TCP link) and its
// router as the update dialog hooks it, a simulated receiver with its boot loader ("boot-generic")
// on a pseudo-terminal, the worker's clock scaled. Each row checks the bytes the worker sent, the
// rates the receiver's end of the line saw, the image the boot loader kept, the messages, and that
// the link is back at its configured rate with the receiver answering, whatever the outcome.

#include "flowhelpers.h"
#include "recsim/simulator.h"
#include "updateclocks.h"
#include "updaterig.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Outcome = DownLoadThread::Outcome;

// Makes a send readable in failure texts and signatures: the two bytes CR LF become four
// characters, a backslash with r and a backslash with n. Expected signature tokens are therefore
// written with doubled backslashes, while the lists of sends keep real line ends.
QString visible(const QByteArray &bytes)
{
    QString out = QString::fromLatin1(bytes);
    out.replace(QLatin1String("\r"), QLatin1String("\\r"));
    out.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return out;
}

// The worker's sends, one token per send, runs collapsed: "token x3". Runs of break-in patterns,
// packets, menu keys "2" and probes vary with timing and are written "x*".
QStringList signature(const QList<QByteArray> &sends)
{
    // Naming comes before collapsing: packets differ in block number and data, so their raw bytes
    // would not form a run, but their tokens are equal.
    QStringList tokens;
    for (const QByteArray &bytes : sends) {
        // A pair is two bytes, so a break-in of 32 bytes becomes T@x16. A packet starts with 0x02
        // and has at least 1028 bytes: an XMODEM block of 1024 data bytes adds a header of three
        // and a check of one or two. The size is tested first, so an empty send is not indexed.
        if (bytes.startsWith("T@T@"))
            tokens << QStringLiteral("T@x%1").arg(bytes.size() / 2);
        else if (bytes.size() >= 1028 && bytes.at(0) == 0x02)
            tokens << QStringLiteral("packet");
        else if (bytes == QByteArray(1, 0x04))
            tokens << QStringLiteral("EOT");
        else
            tokens << visible(bytes);
    }
    // Compared with tokens, not with raw sends, hence the escaped line ends. Break-in tokens carry
    // a length and are matched by their prefix instead.
    static const QStringList variable = {QStringLiteral("packet"), QStringLiteral("\\r\\n2\\r\\n"),
                                         QStringLiteral("$PDTINFO\\r\\n")};
    QStringList out;
    // For packet, packet, packet, EOT, i = 0 gives j = 3 and "packet x*", then i = 3 gives j = 4
    // and a bare "EOT". A variable token gets "x*" even when it stands alone, so a signature
    // cannot tell one packet from many. A break-in of another length still starts a new run.
    for (int i = 0; i < tokens.size();) {
        int j = i;
        while (j < tokens.size() && tokens.at(j) == tokens.at(i))
            ++j;
        const int n = j - i;
        if (variable.contains(tokens.at(i)) || tokens.at(i).startsWith(QLatin1String("T@x")))
            out << tokens.at(i) + QStringLiteral(" x*");
        else
            out << (n == 1 ? tokens.at(i) : tokens.at(i) + QStringLiteral(" x%1").arg(n));
        // j is past i by at least one, since a token equals itself, so the loop always moves on.
        i = j;
    }
    return out;
}

// Drops adjacent repeats but keeps a rate the link returns to: chunks at 115200, 115200, 460800,
// 115200 give three entries. A rate at which the receiver got no data does not show up.
QList<int> linkRates(const recsim::Simulator &sim)
{
    QList<int> rates;
    for (const recsim::ReceivedChunk &chunk : sim.receivedChunks()) {
        if (rates.isEmpty() || rates.last() != chunk.linkRate)
            rates << chunk.linkRate;
    }
    return rates;
}

const QString kSuccess = QStringLiteral("5. 固件升级成功！");
// flow() also waits for this text before it resets the receiver, so if the wording changes, a row
// with a board reset stops at that wait and not at the message check.
const QString kBoardReset = QStringLiteral("1. 开始进行固件升级，请复位板卡...");
} // namespace

// Qt Test calls flow_data() once to build the table, then flow() for each row, with a new rig,
// simulator and directory each time.
class TstGenericFlow : public QObject
{
    Q_OBJECT

private slots:
    void flow_data();
    void flow();
};

// A row's values must follow the order of the columns and match their types, because QFETCH reads
// them back by name and type. That is why outcomes are cast to int and unused lists are still
// written out.
void TstGenericFlow::flow_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("baud");        // configured on the link, and the receiver's own rate
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("soft");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("speedUpAfter"); // from this message on, the clock runs 40 times faster, not 5
    QTest::addColumn<QString>("action");  // "board reset" (by hand, when asked) | "stop in transfer"
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("messages");   // each must be there
    QTest::addColumn<QStringList>("notMessages");
    // In the serial rows the length follows the rate of the link at that moment, one byte per
    // 14400 baud: 8 at 115200, 32 at 460800, 64 at 921600. A soft reset from 115200 expects 32, as
    // the link has moved to 460800 by then.
    QTest::addColumn<int>("pattern");     // bytes of each break-in send (0: none sent)
    QTest::addColumn<QList<int>>("rates"); // link rates the receiver saw, in order (serial)
    QTest::addColumn<QStringList>("signature"); // empty: not checked
    QTest::addColumn<QStringList>("sendsContain");
    QTest::addColumn<QStringList>("sendsLack");

    const int ok = int(Outcome::Succeeded);
    const int failed = int(Outcome::Failed);
    const int stopped = int(Outcome::Stopped);
    // These strings hold real line ends and stand for whole sends: a row finds one only if the
    // worker wrote exactly these bytes in one go. The three lines of a rate command are thus a
    // single send.
    const QString unlog = QStringLiteral("\r\nunlog\r\n");
    const QString configRate = QStringLiteral("config com1 460800\r\nconfig com2 460800\r\nconfig com3 460800\r\n");
    const QString cfgRate = QStringLiteral("$CFGPRT,1,0,460800,,\r\n$CFGPRT,2,0,460800,,\r\n$CFGPRT,3,0,460800,,\r\n");
    const QString ggaAsk = QStringLiteral("gpgga 1\r\n$cfgmsg,0,0,1\r\n");
    const QString reset = QStringLiteral("\r\nreset\r\nreset\r\n");
    const QString timingReset = QStringLiteral("\r\n$RESET,,h00\r\n$RESET,,h00\r\n");

    // The row that pins the complete order of sends. The rate command and the request for GGA come
    // before the reset, and the 32-byte break-in shows as T@x16. Progress counts the 5000 bytes of
    // the image, not the 5120 of the five blocks that carry it.
    QTest::newRow("soft reset at 115200") << false << 115200 << 1 << true << QStringList() << QString() << QString() << ok
        << QStringList{QStringLiteral("1. 接收机状态检测(约5s)..."), QStringLiteral("   接收机当前波特率: 115200"),
                       QStringLiteral("   波特率切到460800成功"), QStringLiteral("   找到升级标志boot"),
                       QStringLiteral("       progress: 5000/5000 (100%)"),
                       QStringLiteral("   确认成功，接收机当前波特率: 115200"), kSuccess, QStringLiteral("\n升级结束")}
        << QStringList() << 32 << QList<int>{115200, 460800, 115200}
        << QStringList{QStringLiteral("\\r\\nunlog\\r\\n x3"),
                       QStringLiteral("config com1 460800\\r\\nconfig com2 460800\\r\\nconfig com3 460800\\r\\n"),
                       QStringLiteral("gpgga 1\\r\\n$cfgmsg,0,0,1\\r\\n"), QStringLiteral("\\r\\nunlog\\r\\n"),
                       QStringLiteral("\\r\\nreset\\r\\nreset\\r\\n"), QStringLiteral("T@x16 x*"), QStringLiteral("\\r\\n"),
                       QStringLiteral("\\r\\n2\\r\\n x*"), QStringLiteral("packet x*"), QStringLiteral("EOT"),
                       QStringLiteral("6\\r\\n x3"), QStringLiteral("$PDTINFO\\r\\n x*")}
        << QStringList() << QStringList();
    // The link is already at the rate used for the transfer, so the state check, the rate command
    // and the GGA request are all skipped and the soft reset becomes step 1.
    QTest::newRow("soft reset at 460800") << false << 460800 << 2 << true << QStringList() << QString() << QString() << ok
        << QStringList{QStringLiteral("1. 执行软复位，等待升级标志..."), kSuccess}
        << QStringList{QStringLiteral("1. 接收机状态检测(约5s)...")} << 32 << QList<int>{460800} << QStringList()
        << QStringList{unlog, reset} << QStringList{configRate, ggaAsk};
    // The loader's prompt in the same read as the acknowledgement of the transfer's end.
    QTest::newRow("prompt right behind the end's acknowledgement")
        << false << 460800 << 2 << true << QStringList{QStringLiteral("boot.flashWriteMs=0")} << QString() << QString()
        << ok << QStringList{QStringLiteral("   找到接收机重启标志！"), kSuccess} << QStringList() << 32
        << QList<int>{460800} << QStringList() << QStringList() << QStringList();
    // With a reset by hand the worker sends the running receiver no command at all, and 115200 is
    // kept for the transfer, which gives the 8-byte break-in.
    QTest::newRow("board reset at 115200") << false << 115200 << 3 << false << QStringList() << QString()
        << QStringLiteral("board reset") << ok << QStringList{kBoardReset, kSuccess} << QStringList() << 8
        << QList<int>{115200} << QStringList() << QStringList() << QStringList{unlog, configRate, reset};
    // A rate above 460800 is kept too; the link is not brought down for the transfer.
    QTest::newRow("board reset at 921600") << false << 921600 << 1 << false << QStringList() << QString()
        << QStringLiteral("board reset") << ok << QStringList{kBoardReset, kSuccess} << QStringList() << 64
        << QList<int>{921600} << QStringList() << QStringList() << QStringList{configRate};
    // 9600 is missing at the front of the rates because the link moves before the first byte is
    // sent. It shows up at the end, when the rate is confirmed.
    QTest::newRow("board reset at 9600: the link moves to 460800") << false << 9600 << 1 << false << QStringList() << QString()
        << QStringLiteral("board reset") << ok
        << QStringList{kBoardReset, QStringLiteral("   确认成功，接收机当前波特率: 9600"), kSuccess} << QStringList() << 32
        << QList<int>{460800, 9600} << QStringList() << QStringList() << QStringList{configRate};
    // Same path as the first row, but family 7 takes the $CFGPRT form of the rate command and the
    // $RESET form of the reset, so the other forms must be absent.
    QTest::newRow("timing receiver, soft reset at 115200") << false << 115200 << 7 << true << QStringList() << QString()
        << QString() << ok << QStringList{QStringLiteral("   波特率切到460800成功"), kSuccess} << QStringList() << 32
        << QList<int>{115200, 460800, 115200} << QStringList() << QStringList{cfgRate, ggaAsk, timingReset}
        << QStringList{configRate, reset};
    // Without a serial rate there is nothing to switch or to confirm, so the worker must not probe
    // either. The empty list of rates is not compared.
    QTest::newRow("TCP, soft reset: no rate command") << true << 115200 << 1 << true << QStringList() << QString() << QString()
        << ok << QStringList{QStringLiteral("1. 执行软复位，等待升级标志..."), kSuccess}
        << QStringList{QStringLiteral("   确认成功，接收机当前波特率: 115200")} << 8 << QList<int>() << QStringList()
        << QStringList{unlog, reset} << QStringList{configRate, ggaAsk, QStringLiteral("$PDTINFO\r\n")};

    // The link goes to 460800 while the receiver stays at 115200, so no GGA is heard. The worker
    // has to give up before the reset and the break-in, and bring the link back.
    QTest::newRow("no GGA after the rate switch") << false << 115200 << 1 << true
        << QStringList{QStringLiteral("boot.rateCommand=ignore")} << QString() << QString() << failed
        << QStringList{QStringLiteral("   波特率切到460800失败")} << QStringList{QStringLiteral("\n升级结束")} << 0
        << QList<int>{115200, 460800, 115200} << QStringList() << QStringList{configRate, ggaAsk}
        << QStringList{reset};
    // The reset and the break-in have gone out by then, but the answer shows the application still
    // running, so the menu key must not follow.
    QTest::newRow("$devicename after the soft reset") << false << 460800 << 1 << true
        << QStringList{QStringLiteral("boot.afterReset=devicename")} << QString() << QString() << failed
        << QStringList{QStringLiteral("   软复位失败，请重试")} << QStringList{QStringLiteral("\n升级结束")} << 32
        << QList<int>{460800} << QStringList() << QStringList{reset} << QStringList{QStringLiteral("\r\n2\r\n")};
    // The text that speeds up the clock starts with spaces, not with "1.", because at 115200 the
    // state check is step 1. The 460800 wording would not match here.
    QTest::newRow("silence after the soft reset") << false << 115200 << 1 << true
        << QStringList{QStringLiteral("boot.afterReset=silent")} << QStringLiteral("   执行软复位，等待升级标志...") << QString() << failed
        << QStringList{QStringLiteral("   检测升级标识超时，请重试")} << QStringList{QStringLiteral("\n升级结束")} << 32
        << QList<int>{115200, 460800, 115200} << QStringList() << QStringList{reset} << QStringList();
    // A stop must leave the new firmware unstarted, hence no "6" key, and still restore the rate.
    // The receiver has to answer the closing probe after the broken transfer.
    QTest::newRow("stop in the middle of the transfer") << false << 115200 << 1 << true
        << QStringList{QStringLiteral("xmodem.idleMs=300"), QStringLiteral("boot.autobootMs=300")} << QString()
        << QStringLiteral("stop in transfer") << stopped
        << QStringList{QStringLiteral("ERR：用户结束升级")} << QStringList{kSuccess, QStringLiteral("\n升级结束")} << 32
        << QList<int>{115200, 460800, 115200} << QStringList() << QStringList() << QStringList{QStringLiteral("6\r\n")};
    // A failure after the transfer still ends with the closing message, unlike the failures before
    // it. The speed-up starts at the message that opens the wait for the prompt, when the transfer
    // is over.
    QTest::newRow("no restart prompt after the transfer") << false << 115200 << 1 << false
        << QStringList{QStringLiteral("boot.restartPrompt=no")} << QStringLiteral("3. 固件传输完成，等待接收机重启(约3s)...")
        << QStringLiteral("board reset") << failed
        << QStringList{QStringLiteral("ERR：未找到接收机重启标志！"), QStringLiteral("\n升级结束")} << QStringList{kSuccess}
        << 8 << QList<int>{115200} << QStringList() << QStringList() << QStringList{QStringLiteral("6\r\n")};
    // The receiver's 3000 ms are real time while the worker's wait is scaled down, so the worker
    // gives up first. The probe in flow() allows 8000 ms and so still gets its answer.
    QTest::newRow("no answer after the rate is restored") << false << 115200 << 1 << true
        << QStringList{QStringLiteral("boot.appDelayMs=3000")} << QString() << QString() << failed
        << QStringList{QStringLiteral("   波特率已恢复为: 115200，但接收机未应答，无法确认"),
                       QStringLiteral("ERR：升级后接收机未应答！"), QStringLiteral("\n升级结束")}
        << QStringList{kSuccess, QStringLiteral("   确认成功，接收机当前波特率: 115200")} << 32
        << QList<int>{115200, 460800, 115200} << QStringList() << QStringList{QStringLiteral("$PDTINFO\r\n")}
        << QStringList();
}

// The hooks on the clock and the stop are in place before the worker starts, so no early message
// is missed. The checks run from the outcome and messages to the sends, the stored image and the
// state of the link.
void TstGenericFlow::flow()
{
    QFETCH(bool, tcp);
    QFETCH(int, baud);
    QFETCH(int, family);
    QFETCH(bool, soft);
    QFETCH(QStringList, options);
    QFETCH(QString, speedUpAfter);
    QFETCH(QString, action);
    QFETCH(int, outcome);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, notMessages);
    QFETCH(int, pattern);
    QFETCH(QList<int>, rates);
    QFETCH(QStringList, signature);
    QFETCH(QStringList, sendsContain);
    QFETCH(QStringList, sendsLack);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const bool stopInTransfer = action == QLatin1String("stop in transfer");
    // 40000 bytes make 40 blocks of 1024 and 5000 make 5, so the row that stops midway has a
    // transfer long enough to be interrupted.
    QByteArray image(stopInTransfer ? 40000 : 5000, '\0');
    // A fixed seed gives a row the same image on every run, so a failure can be repeated.
    QRandomGenerator rng(static_cast<quint32>(baud + family));
    for (char &c : image)
        c = static_cast<char>(rng.bounded(256));
    const QString imagePath = dir.filePath(QStringLiteral("firmware.bin"));
    {
        // The inner scope closes the file, and so flushes it, before the worker opens it by path.
        QFile file(imagePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
    }

    recsim::Options simOptions;
    simOptions.rate = baud;
    simOptions.product = QStringLiteral("TX980");
    simOptions.families = QStringList{QStringLiteral("boot-generic")};
    simOptions.options.insert(QStringLiteral("xmodem.startIntervalMs"), QStringLiteral("20"));
    flowtest::addOptions(simOptions, options);
    recsim::Simulator sim(simOptions);

    // Declared after the simulator and the directory, so it is destroyed before both and the
    // worker's side goes away first.
    UpdateRig rig(tcp ? RoutedLink::Kind::Tcp : RoutedLink::Kind::Serial, 0);
    QVERIFY(flowtest::openLink(rig, sim, tcp, baud));
    // Five times faster, which leaves the shortest exchange with the receiver (a start request
    // within 2 s) 400 ms on a loaded machine; long waits whose outcome the row knows (a silent
    // receiver, a missing prompt) forty times, once the exchanges with real timing are over.
    auto clock = std::make_shared<ScaledUpdateClock>(5);
    rig.worker().setClock(clock);
    // Qualified because the fetched column of the same name hides the function.
    flowtest::speedUpAfter(rig, clock, speedUpAfter, 40);
    if (stopInTransfer)
        flowtest::stopInTransfer(rig, 20, 80);

    UpdateRig::Params params;
    params.firmwareFile = imagePath;
    params.family = family;
    params.productName = QStringLiteral("TX980");
    params.softReset = soft;
    QVERIFY(rig.start(params));
    // The reset waits until the worker asks for it, as a user would; the receiver then restarts
    // when the worker is ready for it.
    if (action == QLatin1String("board reset")) {
        QVERIFY(rig.waitForMessage(kBoardReset, 5000));
        QVERIFY(sim.trigger(QStringLiteral("reset")));
    }
    QVERIFY(rig.waitDone(30000));

    const QStringList got = rig.messages();
    const QString outcomeText = flowtest::outcomeMismatch(int(rig.worker().outcome()), outcome, got);
    QVERIFY2(outcomeText.isEmpty(), qPrintable(outcomeText));
    const QString mismatch = flowtest::messageMismatch(got, messages, notMessages);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    const QList<QByteArray> sends = rig.sends();
    int patterns = 0;
    for (const QByteArray &bytes : sends) {
        // Each break-in send must have the row's exact length. With a pattern of 0 the expected
        // bytes are empty, so the first break-in fails at once.
        if (bytes.startsWith("T@")) {
            ++patterns;
            QCOMPARE(bytes, QByteArray("T@").repeated(pattern / 2));
        }
    }
    // Catches the opposite case, a row that expects a break-in when none was sent and the loop
    // compared nothing.
    QCOMPARE(patterns > 0, pattern > 0);
    // The leading :: reaches the function, which the fetched list of the same name hides.
    if (!signature.isEmpty())
        QCOMPARE(::signature(sends), signature);
    for (const QString &s : sendsContain)
        QVERIFY2(sends.contains(s.toLatin1()), qPrintable(QStringLiteral("not sent: ") + visible(s.toLatin1())));
    for (const QString &s : sendsLack)
        QVERIFY2(!sends.contains(s.toLatin1()), qPrintable(QStringLiteral("sent: ") + visible(s.toLatin1())));

    // XMODEM carries no file length, so the stored image is compared with the padded one, not with
    // the bytes of the file.
    if (outcome == int(Outcome::Succeeded)) {
        QCOMPARE(sim.value(QStringLiteral("xmodem/result")).toString(), QStringLiteral("completed"));
        QVERIFY(sim.value(QStringLiteral("xmodem/image")).toByteArray() == flowtest::padded(image));
        QCOMPARE(rig.progress().last(), 100);
    }

    // Whatever happened: the link is back at its rate and the receiver answers there.
    if (!tcp)
        QCOMPARE(sim.linkRate(), baud);
    // Runs after the sends were copied, so its own traffic cannot disturb the checks above.
    QVERIFY(rig.probeAnswers(8000));
    // Read after the probe, whose request may be what brings the last rate into the list when a
    // failed run sent nothing after the link went back.
    if (!tcp)
        QCOMPARE(linkRates(sim), rates);
}

QTEST_GUILESS_MAIN(TstGenericFlow)
#include "tst_genericflow.moc"
