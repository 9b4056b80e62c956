// The output panels of the CONFIG receivers against a simulated receiver on a pseudo-terminal,
// through the real serial device link and receiver router: the log list read back, log and RTCM
// lines sent as exact bytes and confirmed by their echoes (also among 10 lines/s of NMEA), a
// refused name, and the stop command.

#include "cfgtestkit.h"
#include "configbench.h"
#include "panels/output/basertcmconfig1widget.h"
#include "panels/output/cfgmsgwidgeth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

using configbench::Bench;
using configbench::kWaitMs;

namespace {

// These are positions in the CONFIG tree as choose() takes them. The casts in the tests tie row 1
// to cfgMsgwidgetH and row 16 to BaseRTCMConfig1Widget, so a reordered tree has to be followed
// here.
constexpr int kMessagesRow = 1;
constexpr int kRtcmRow = 16;
const char kNoiseFile[] = TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-ublox-zed-f9p-nmea.log";

// A CONFIG receiver as the configuration window sees it, fresh for each test.
std::unique_ptr<Bench> connectedBench()
{
    // Null when the receiver does not connect or the family does not open, so a caller checks the
    // pointer before anything else. The caller owns the bench, and one test's changes to the log
    // list do not reach the next.
    auto bench = std::make_unique<Bench>();
    if (!bench->connectReceiver() || !bench->open(1))
        return nullptr;
    return bench;
}

// The file is looped so that the output cannot run dry while a test waits; it goes on until
// stopStream().
void streamNmea(Bench &b)
{
    recsim::StreamOptions options;
    options.linesPerSecond = 10;
    options.loop = true;
    b.sim->streamFile(QString::fromLatin1(kNoiseFile), options);
}

} // namespace

class LiveOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readBackTicksTheListedLogs();
    void ggaAtFiveHertz();
    void pageTwoSetUnderNmea();
    void unknownNameIsRefused();
    void rtcmAuxiliaryOnCom1();
    void stopGoesOutAtOnce();
};

void LiveOutputTest::initTestCase()
{
    QVERIFY(QFile::exists(QString::fromLatin1(kNoiseFile)));
}

// Choosing the row is enough to send the query; no button is clicked. The ticks then come from the
// receiver's own list, checked on three pages, because a list is read into the pages that are not
// on display as well.
void LiveOutputTest::readBackTicksTheListedLogs()
{
    std::unique_ptr<Bench> b = connectedBench();
    QVERIFY(b);
    b->choose(kMessagesRow);
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("查询成功"), kWaitMs);
    QCOMPARE(b->sim->received(), QByteArray("loglist\r\n"));
    auto *panel = qobject_cast<cfgMsgwidgetH *>(b->host->currentPanel());
    QVERIFY(panel);
    QCOMPARE(controlState(panel, QStringLiteral("checkBox_GGA")), QStringLiteral("1"));
    QCOMPARE(controlState(panel, QStringLiteral("comboBox_GGA")), QStringLiteral("1HZ"));
    QCOMPARE(controlState(panel, QStringLiteral("checkBox_RMC")), QStringLiteral("0"));
    panel->switchPage(2);
    QCOMPARE(controlState(panel, QStringLiteral("checkBox_BESTNAV")), QStringLiteral("1"));
    panel->switchPage(3);
    QCOMPARE(controlState(panel, QStringLiteral("checkBox_NO_GPSEPH")), QStringLiteral("1"));
    QCOMPARE(controlState(panel, QStringLiteral("checkBox_GPSION")), QStringLiteral("0"));
}

// The list shows a rate while the command holds a period: 5 Hz goes out as 1 / 5 = 0.2.
void LiveOutputTest::ggaAtFiveHertz()
{
    std::unique_ptr<Bench> b = connectedBench();
    QVERIFY(b);
    b->choose(kMessagesRow);
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("查询成功"), kWaitMs);
    CfgBaseWidget1 *panel = b->host->currentPanel();
    QVERIFY(applyStep(panel, QStringLiteral("choose:comboBox_GGA=5HZ")));
    // Drops the loglist query, so the comparison after the click sees the set alone.
    b->sim->clearReceived();
    b->sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("配置成功"), kWaitMs);
    QCOMPARE(b->sim->received(), QByteArray("GPGGA 0.2\r\n"));
    // Read back: the receiver now lists GGA at 5 Hz.
    b->checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("查询成功"), kWaitMs);
    QCOMPARE(controlState(panel, QStringLiteral("comboBox_GGA")), QStringLiteral("5HZ"));
    // Nothing was cleared since the set, so this also shows that exactly one query followed it.
    QCOMPARE(b->sim->received(), QByteArray("GPGGA 0.2\r\nloglist\r\n"));
}

void LiveOutputTest::pageTwoSetUnderNmea()
{
    std::unique_ptr<Bench> b = connectedBench();
    QVERIFY(b);
    b->choose(kMessagesRow);
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("查询成功"), kWaitMs);
    // The output starts only after the read-back; from here on the echoes arrive among NMEA lines,
    // which must not count as answers.
    streamNmea(*b);
    auto *panel = qobject_cast<cfgMsgwidgetH *>(b->host->currentPanel());
    panel->switchPage(2);
    // BESTNAV is ticked by the read-back; two more, in binary form on COM2.
    QVERIFY(applySteps(panel, {"click:checkBox_PVTSLN", "click:checkBox_KSXT", "click:radio_BIN",
                               "index:comboBox_com=2"}));
    // One line from the read-back plus the two ticked here.
    QCOMPARE(panel->cfgLines.size(), 3);
    b->sim->clearReceived();
    b->sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("配置成功"), kWaitMs);
    // The lines follow the panel's own order, not the order of the ticks: BESTNAV was ticked first
    // yet goes second. The binary choice turns PVTSLN and BESTNAV into PVTSLNB and BESTNAVB but
    // leaves KSXT as it is; list index 2 gives com2.
    QCOMPARE(b->sim->received(), QByteArray("PVTSLNB com2 1\r\nBESTNAVB com2 1\r\nKSXT com2 1\r\n"));
    b->sim->stopStream();
}

void LiveOutputTest::unknownNameIsRefused()
{
    std::unique_ptr<Bench> b = connectedBench();
    QVERIFY(b);
    b->choose(kMessagesRow);
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("查询成功"), kWaitMs);
    b->editor->setPlainText(QStringLiteral("GPGGA 1\nNOSUCHLOGA com1 1\n"));
    b->sim->clearReceived();
    b->sendButton->click();
    // The status quotes the refused line itself, so the GPGGA line before it is not taken for the
    // cause.
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("配置失败：NOSUCHLOGA com1 1"), kWaitMs);
    QCOMPARE(b->sim->received(), QByteArray("GPGGA 1\r\nNOSUCHLOGA com1 1\r\n"));
}

void LiveOutputTest::rtcmAuxiliaryOnCom1()
{
    std::unique_ptr<Bench> b = connectedBench();
    QVERIFY(b);
    b->choose(kRtcmRow);
    auto *panel = qobject_cast<BaseRTCMConfig1Widget *>(b->host->currentPanel());
    QVERIFY(panel);
    // The 60 in the box's name is the period in the line sent, and the space before CR LF belongs
    // to the expected bytes.
    QVERIFY(applySteps(panel, {"click:pushButton_down", "index:comboBox_com=1", "click:checkBox60_1033"}));
    // The record is not cleared before this click, so the comparison below covers the choice of
    // the item too.
    b->sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("配置成功"), kWaitMs);
    // Choosing the item sent nothing.
    QCOMPARE(b->sim->received(), QByteArray("RTCM1033 com1 60 \r\n"));
}

void LiveOutputTest::stopGoesOutAtOnce()
{
    std::unique_ptr<Bench> b = connectedBench();
    QVERIFY(b);
    b->choose(kMessagesRow);
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("查询成功"), kWaitMs);
    CfgBaseWidget1 *panel = b->host->currentPanel();
    b->sim->clearReceived();
    QVERIFY(applyStep(panel, QStringLiteral("click:pushButton_stop")));
    QVERIFY(b->sim->waitForReceived("unlog\r\n", kWaitMs));
    QCOMPARE(b->sim->received(), QByteArray("unlog\r\n"));
    // A stop waits for no reply, so neither a set nor a query is left open and the next query can
    // go out.
    QVERIFY(!panel->cfgPending && !panel->pollPending);
    // The receiver outputs nothing any more.
    b->checkButton->click();
    QVERIFY(b->sim->waitForReceived("unlog\r\nloglist\r\n", kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(b->statusText(), QStringLiteral("查询成功"), kWaitMs);
    QCOMPARE(controlState(panel, QStringLiteral("checkBox_GGA")), QStringLiteral("0"));
    b->sim->clearReceived();

    // Also while a set waits for its echo.
    b->sim->setOption(QStringLiteral("config.ack"), QStringLiteral("none"));
    QVERIFY(applyStep(panel, QStringLiteral("click:checkBox_ZDA")));
    b->sendButton->click();
    // The set must have reached the receiver before the stop is clicked, or the order of the two
    // commands would not be fixed.
    QVERIFY(b->sim->waitForReceived("GPZDA 1\r\n", kWaitMs));
    QVERIFY(applyStep(panel, QStringLiteral("click:pushButton_stop")));
    QVERIFY(b->sim->waitForReceived("unlog\r\n", kWaitMs));
    QCOMPARE(b->sim->received(), QByteArray("GPZDA 1\r\nunlog\r\n"));
    // The stop does not end the set: it still waits for the echo that the receiver withholds, so
    // no outcome is shown.
    QVERIFY(panel->cfgPending);
    QVERIFY(b->statusText().isEmpty());
}

QTEST_MAIN(LiveOutputTest)
#include "tst_live_output.moc"
