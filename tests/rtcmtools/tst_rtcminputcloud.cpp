// The RTCM input tool's cloud source for receiver 0, through the monitor: the test correction
// service plays the cloud, receiver 0 is a simulated receiver of the "cloud" family on a pty.
#include "../rtcm/rtcmtestframes.h"
#include "../support/sharedcaptures.h"
#include "fakecloud/fakecloud.h"
#include "recsim/cloudauth.h"
#include "recsim/families/cloudfamily.h"
#include "rtcmmonitorview.h"
#include "rtcmrig.h"
#include "toolrtcminput.h"
#include "toolrtcmoutput.h"

#include <QComboBox>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

const QString kSerial = QStringLiteral("2310415000001");

QByteArray capture(int bytes)
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/rtklib-GMSD7_20121014.rtcm3")));
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

recsim::Options cloudOptions()
{
    return recsim::families::cloudReceiverOptions(QStringLiteral("UM980"), kSerial);
}

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

class RtcmInputCloudTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void correctionsReachReceiverZeroOnly();
    void closedReceiverZeroIsRefused();
    void adapterTextsInEnglish();

private:
    QTemporaryDir m_dir;
    QString m_oldDir;
};

void RtcmInputCloudTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // The kit's settings: a message channel with no broker to reach (the corrections do not need it).
    QFile ini(QStringLiteral("config.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[CloudKit]\nServiceHost=127.0.0.1\nBrokerHost=localhost\nBrokerPort="
              + QByteArray::number(closedPort()) + "\nMqttChallenge=Tsx7Chl\n");
}

void RtcmInputCloudTest::cleanupTestCase()
{
    QDir::setCurrent(m_oldDir);
}

void RtcmInputCloudTest::correctionsReachReceiverZeroOnly()
{
    RtcmRig rig;
    // Receiver 0 answers the kit as a cloud-chip receiver; B was an output of an earlier run.
    recsim::Simulator *cloudReceiver = rig.openSerial(0, cloudOptions());
    recsim::Simulator *b = rig.openSerial(1);
    QVERIFY(cloudReceiver && b);
    MsgTransferStation *router0 = rig.records[0].station;
    PtyPair source;
    QVERIFY(source.open());

    fakecloud::Server service;
    service.setReceiverSecret(cloudauth::defaultSecret());
    QVERIFY(service.start());

    RTCMmonitorView monitor(nullptr);
    monitor.setRecInfo(rig.records, rig.decoders, &rig.mainIndex);
    monitor.onPortAddedOrRemoved({source.slavePath(), rig.records[1].portName});
    monitor.ShowInputConfig(true);
    monitor.ShowOutputConfig(true);
    ToolRtcmInput *input = monitor.inputTool();
    ToolRtcmOutput *output = monitor.outputTool();
    QCOMPARE(input->field("lineEdit_sdk_IP")->text(), QStringLiteral("127.0.0.1"));

    // Run 1: a free port as the source, B as an output.
    input->portCombo()->setCurrentText(source.slavePath());
    output->rowCheck(0)->setChecked(true);
    output->rowPort(0)->setCurrentText(rig.records[1].portName);
    monitor.ControlRTCMState();
    QCOMPARE(monitor.outputFlag(), 1);
    monitor.ControlRTCMState();

    // Run 2: the cloud. The output tool starts nothing and nothing of the kit's talk goes elsewhere.
    input->typeCombo()->setCurrentIndex(ToolRtcmInput::CloudInput);
    input->field("lineEdit_sdk_Port")->setText(QString::number(service.port()));
    input->field("lineEdit_sdk_psw")->setText(QStringLiteral("Pw-cloud-9"));
    cloudReceiver->clearReceived();
    b->clearReceived();
    QSignalSpy states(input, &ToolRtcmInput::rtcmInputEnd);
    monitor.ControlRTCMState();
    QVERIFY(input->cloudAdapter()->isRunning());
    QVERIFY(router0->IsDemanderExist(QStringLiteral("SDKCloudChip")));
    QCOMPARE(monitor.outputFlag(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(service.loginAccepted(), 15000);

    const QByteArray rtcm = capture(12000);
    for (int at = 0; at < rtcm.size(); at += 1000)
        service.sendFrame(fakecloud::kCorrectionType, rtcm.mid(at, 1000));
    QTRY_VERIFY_WITH_TIMEOUT(cloudReceiver->received().contains(rtcm), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(monitor.statistics().records().size() > 0, 5000); // the monitor shows them
    QTest::qWait(200);
    QVERIFY(b->received().isEmpty());
    QVERIFY(states.isEmpty());

    monitor.ControlRTCMState();
    QVERIFY(!router0->IsDemanderExist(QStringLiteral("SDKCloudChip")));
    QTRY_VERIFY_WITH_TIMEOUT(!input->cloudAdapter()->isRunning(), 15000);
    QVERIFY(!settingsText(rig.settingsDir()).contains("Pw-cloud-9"));
}

void RtcmInputCloudTest::closedReceiverZeroIsRefused()
{
    RtcmRig rig;
    QVERIFY(rig.openSerial(1)); // another receiver is open, slot 0 is not
    ToolRtcmInput tool(rig.records, nullptr);
    tool.onPortAddedOrRemoved({});
    tool.typeCombo()->setCurrentIndex(ToolRtcmInput::CloudInput);
    QSignalSpy ended(&tool, &ToolRtcmInput::rtcmInputEnd);
    QCOMPARE(tool.InputCreateAndRel(), 2);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toString(), QStringLiteral("使用云芯一体请先连接接收机"));
    QCOMPARE(ended.at(0).at(1).toUInt(), 0u);
    QVERIFY(tool.pagesFrame()->isEnabled());
    QVERIFY(!tool.cloudAdapter());
    QVERIFY(!rig.records[1].station->IsDemanderExist(QStringLiteral("SDKCloudChip")));
}

// A service that cannot be reached: the adapter's report reaches the monitor's status line in the
// monitor's language, and every source stops.
void RtcmInputCloudTest::adapterTextsInEnglish()
{
    RtcmRig rig;
    QVERIFY(rig.openSerial(0, cloudOptions()));
    RTCMmonitorView monitor(nullptr);
    monitor.setLanguage(QStringLiteral("EN"));
    monitor.setRecInfo(rig.records, rig.decoders, &rig.mainIndex);
    monitor.onPortAddedOrRemoved({});
    monitor.ShowInputConfig(true);
    ToolRtcmInput *input = monitor.inputTool();
    input->typeCombo()->setCurrentIndex(ToolRtcmInput::CloudInput);
    input->field("lineEdit_sdk_Port")->setText(QString::number(closedPort()));
    QSignalSpy states(input, &ToolRtcmInput::rtcmInputEnd);
    monitor.ControlRTCMState();
    QVERIFY(states.wait(20000));
    QCOMPARE(states.first().at(0).toString(), QStringLiteral("Connection service failed"));
    QCOMPARE(monitor.errorLabel()->text(), QStringLiteral("Input:Connection service failed"));
    QVERIFY(input->pagesFrame()->isEnabled());
    QVERIFY(!rig.records[0].station->IsDemanderExist(QStringLiteral("SDKCloudChip")));
    QTRY_VERIFY_WITH_TIMEOUT(input->cloudAdapter()->isFinished(), 15000);
    monitor.ControlRTCMState();
}

QTEST_MAIN(RtcmInputCloudTest)
#include "tst_rtcminputcloud.moc"
