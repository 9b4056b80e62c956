// The RTCM input tool's cloud source for receiver 0.
#include "rtcmmonitorview.h"
#include "rtcmrig.h"
#include "toolrtcminput.h"
#include "toolrtcmoutput.h"

#include <QComboBox>
#include <QFrame>
#include <QSignalSpy>
#include <QtTest>

class RtcmInputCloudTest : public QObject
{
    Q_OBJECT
private slots:
    void closedReceiverZeroIsRefused();
};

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
    QVERIFY(!rig.records[1].station->IsDemanderExist(QStringLiteral("SDKCloudChip")));
}

QTEST_MAIN(RtcmInputCloudTest)
#include "tst_rtcminputcloud.moc"
