// The RTCM monitor end to end: receiver A streams NMEA, the frames of every capture and a bad-CRC
// frame; A is the source and is chosen as an output beside receiver B and a write-only port. Only
// whole valid frames go on, A gets nothing back, the record file is A's raw stream; then the
// monitor's reports, rendering and recorder rules. Every wait is bounded in real time and says what
// did not come; a router that stopped answering ends the test with a message instead of holding it.
#include "../rtcm/rtcmtestframes.h"
#include "filebytes.h"
#include "hostfixture.h"
#include "messageboxdriver.h"
#include "outputsavethread.h"
#include "rtcmforward.h"
#include "rtcmmonitorview.h"
#include "rtcmrig.h"
#include "serialdevice.h"
#include "toolrtcminput.h"
#include "toolrtcmoutput.h"
#include "webenginetestmain.h"
#include "windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QMutex>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <unistd.h>

namespace {

const char kNmea[] = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n"
                     "$GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A*43\r\n";

// A's stream: NMEA between the frames of each capture, and a frame with a broken CRC.
QByteArray sourceStream()
{
    QByteArray stream;
    const QStringList files = RtcmTest::captureFiles();
    for (const QString &path : files) {
        stream += kNmea;
        for (const QByteArray &frame : RtcmTest::walkFrames(RtcmTest::readCapture(path)))
            stream += frame;
        stream += RtcmTest::corrupt(RtcmTest::plainFrame(1005, 19));
    }
    stream += kNmea;
    return stream;
}

QByteArray joined(const QVector<QByteArray> &frames)
{
    QByteArray all;
    for (const QByteArray &f : frames)
        all += f;
    return all;
}

// Epochs per message type: every valid frame counts, except an MSM that continues a multiple message
// (the previous one of its type had the multiple message bit and the same epoch second).
QMap<int, int> expectedCounts(const QVector<QByteArray> &frames)
{
    struct Last { quint64 epoch = 0; bool multi = false; };
    QMap<int, int> counts;
    QMap<int, Last> last;
    for (const QByteArray &f : frames) {
        const QByteArray payload = f.mid(3, f.size() - 6);
        const int type = RtcmTest::frameType(f);
        const bool msm = type / 10 >= 107 && type / 10 <= 112 && type % 10 != 0 && payload.size() > 21;
        const quint64 epoch = msm ? RtcmTest::getBits(payload, 24, 30) / 1000 : 0;
        const bool multi = msm && RtcmTest::getBits(payload, 54, 1);
        const bool seen = counts.contains(type);
        Last &l = last[type];
        if (!(seen && l.multi && l.epoch == epoch))
            counts[type]++;
        l.epoch = epoch;
        l.multi = multi;
    }
    return counts;
}

// A monitor over the rig's records whose tools are made, with the prompts answered by the test.
struct MonitorUnderTest
{
    explicit MonitorUnderTest(RtcmRig &rig) : rig(rig)
    {
        monitor.setRecInfo(rig.records, rig.decoders, &rig.mainIndex);
        monitor.show(); // its message boxes show only over a shown window
        monitor.setFileNamePrompt([this](QWidget *, const QString &, const QString &dir, const QString &) {
            promptDir = dir;
            return fileName;
        });
        monitor.setOverwriteQuestion([this](QWidget *, const QString &) {
            ++overwriteQuestions;
            return true;
        });
    }
    // The monitor leaves the receivers' routers when it goes; a router stuck for good would hold
    // that step (and the test) until ctest's time-out.
    ~MonitorUnderTest()
    {
        const int stuck = rig.stuckRouter();
        if (stuck >= 0)
            qFatal("The router of receiver slot %d no longer answers: a consumer waits on it while it "
                   "dispatches (corrections sent back to their source?). Stopping here rather than "
                   "waiting for it for ever.", stuck);
    }
    RtcmRig &rig;
    RTCMmonitorView monitor{nullptr};
    QString fileName;
    QString promptDir;
    int overwriteQuestions = 0;
};

// What a source's link delivered (taken in the device's thread) and what the monitor's router
// handed on (counted by a consumer of the test's own beside the monitor's).
class LinkTap
{
public:
    void tapDevice(Devicebase *device)
    {
        QObject::connect(device, &Devicebase::bytesRead, device,
                         [this](const QByteArray &bytes) {
                             QMutexLocker lock(&m_mutex);
                             m_delivered += bytes;
                         },
                         Qt::DirectConnection);
    }
    bool probeRouter(MsgTransferStation *router)
    {
        return router->AddDemanderFunc(
                       [this](QByteArray bytes, int) {
                           QMutexLocker lock(&m_mutex);
                           m_dispatched += bytes.size();
                       },
                       QStringLiteral("TailProbe"))
               >= 0;
    }
    QByteArray delivered() const
    {
        QMutexLocker lock(&m_mutex);
        return m_delivered;
    }
    // Without a copy that the next append would have to detach from.
    int deliveredSize() const
    {
        QMutexLocker lock(&m_mutex);
        return m_delivered.size();
    }
    int dispatched() const
    {
        QMutexLocker lock(&m_mutex);
        return m_dispatched;
    }

private:
    mutable QMutex m_mutex;
    QByteArray m_delivered;
    int m_dispatched = 0;
};

// Starts monitoring with the input tool reading `source` as its own serial port at 230400 Bd; the
// link is tapped once it runs.
void startOnSerialSource(RTCMmonitorView &monitor, const PtyPair &source, LinkTap &tap)
{
    monitor.onPortAddedOrRemoved({source.slavePath()});
    monitor.ShowInputConfig(true);
    ToolRtcmInput *input = monitor.inputTool();
    input->typeCombo()->setCurrentIndex(ToolRtcmInput::SerialInput);
    input->portCombo()->setCurrentText(source.slavePath());
    input->baudCombo()->setCurrentText(QStringLiteral("230400"));
    monitor.ControlRTCMState();
    QVERIFY(monitor.isRunning());
    QVERIFY(input->serialDevice());
    tap.tapDevice(input->serialDevice());
    RTCM_WAIT_FOR(source.slaveRate() == 230400, 5000,
                  QStringLiteral("the input's port runs at %1, not 230400").arg(source.slaveRate()));
}

} // namespace

class RtcmMonitorTest : public QObject
{
    Q_OBJECT
private slots:
    void validFramesReachOutputsSourceGetsNothing();
    void receiverInUpdateModeGetsNothing();
    void reportsWhileRunning_data();
    void reportsWhileRunning();
    void reportsIgnoredAfterStop();
    void textsInTheMonitorsLanguage_data();
    void textsInTheMonitorsLanguage();
    void hexAndTextRendering();
    void paragraphsAreCapped();
    void saveBeforeStartWarns();
    void nameWithoutDotGetsLogExtension();
    void unwritableFolderShowsTheFailure();
    void recordKeepsTheTailAtClose_data();
    void recordKeepsTheTailAtClose();
    void routerLossIsTheRecordsGap_data();
    void routerLossIsTheRecordsGap();
    void frameFilterCutsWholeFrames();
    void mainWindowOpensTheMonitor();
};

void RtcmMonitorTest::validFramesReachOutputsSourceGetsNothing()
{
    RtcmRig rig;
    recsim::Simulator *a = rig.openSerial(0);
    recsim::Simulator *b = rig.openSerial(1);
    QVERIFY(a && b);
    PtyPair writeOnly;
    QVERIFY(writeOnly.open());
    rig.mainIndex = 0;
    QTemporaryDir dir;

    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    const QString portA = rig.records[0].portName;
    const QString portB = rig.records[1].portName;
    monitor.onPortAddedOrRemoved({portA, portB, writeOnly.slavePath()});
    monitor.ShowInputConfig(true);
    monitor.ShowOutputConfig(true);
    ToolRtcmInput *input = monitor.inputTool();
    ToolRtcmOutput *output = monitor.outputTool();
    input->typeCombo()->setCurrentIndex(ToolRtcmInput::SerialInput);
    input->portCombo()->setCurrentText(portA);
    const QString rows[3] = {portA, portB, writeOnly.slavePath()};
    for (int row = 0; row < 3; ++row) {
        output->rowCheck(row)->setChecked(true);
        output->rowPort(row)->setCurrentText(rows[row]);
    }

    monitor.ControlRTCMState();
    QVERIFY(monitor.isRunning());
    QCOMPARE(monitor.button("pushButton_start")->text(), QStringLiteral("断开"));
    QCOMPARE(monitor.outputFlag(), 3);
    QCOMPARE(monitor.outputPorts(), (QStringList{portA, portB}));
    QVERIFY(rig.records[0].station->IsDemanderExist(QStringLiteral("RTCM")));
    // Corrections never go back to their source: they would reach A's router while it dispatches them.
    QVERIFY2(!monitor.forwardRouters().contains(rig.records[0].station), "corrections would go back to their source");
    QVERIFY(monitor.forwardRouters().contains(rig.records[1].station));
    RTCM_WAIT_FOR(writeOnly.slaveRate() == 115200, 5000,
                  QStringLiteral("the write-only port runs at %1, not 115200").arg(writeOnly.slaveRate()));

    t.fileName = dir.filePath(QStringLiteral("record.log"));
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(monitor.recorder() && monitor.recorder()->isRunning(), 5000, "the recorder did not start");
    QCOMPARE(t.promptDir, QDir::homePath());

    const QByteArray stream = sourceStream();
    const QVector<QByteArray> frames = RtcmTest::walkFrames(stream);
    const QByteArray expected = joined(frames);
    QVERIFY(frames.size() > 500);
    a->clearReceived();
    b->clearReceived();
    // At a pace a serial link delivers, in reads of a few KB.
    for (int pos = 0; pos < stream.size(); pos += 3000) {
        a->send(stream.mid(pos, 3000));
        QTest::qWait(5);
    }

    QByteArray atPort;
    RTCM_WAIT_FOR((atPort += drainPty(writeOnly),
                   b->received().size() >= expected.size() && atPort.size() >= expected.size()),
                  30000,
                  QStringLiteral("of %1 bytes of frames, B got %2 and the write-only port %3")
                      .arg(expected.size())
                      .arg(b->received().size())
                      .arg(atPort.size()));
    QTest::qWait(300);
    atPort += drainPty(writeOnly);
    QVERIFY(b->received() == expected);
    QVERIFY(atPort == expected);
    QVERIFY(a->received().isEmpty());

    // Counts per type, as the test's own walk finds them.
    const QMap<int, int> counts = expectedCounts(frames);
    RTCM_WAIT_FOR(monitor.statistics().records().size() == counts.size(), 5000,
                  QStringLiteral("%1 message types counted, %2 expected")
                      .arg(monitor.statistics().records().size())
                      .arg(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const RtcmMsgStat *record = monitor.statistics().record(it.key());
        QVERIFY2(record, qPrintable(QString::number(it.key())));
        QCOMPARE(record->count, it.value());
    }
    monitor.showFreshTimeOut();
    QCOMPARE(monitor.table()->rowCount(), counts.size());

    // The record holds A's raw stream, NMEA and the broken frame included.
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(!monitor.recorder()->isRunning(), 5000, "the recorder did not stop");
    QVERIFY(fileBytes(t.fileName) == stream);

    monitor.ControlRTCMState();
    QVERIFY(!monitor.isRunning());
    QCOMPARE(monitor.outputFlag(), 0);
    QVERIFY(!rig.records[0].station->IsDemanderExist(QStringLiteral("RTCM")));
    QCOMPARE(monitor.button("pushButton_start")->text(), QStringLiteral("连接"));
}

void RtcmMonitorTest::receiverInUpdateModeGetsNothing()
{
    RtcmRig rig;
    recsim::Simulator *a = rig.openSerial(0);
    recsim::Simulator *b = rig.openSerial(1);
    recsim::Simulator *c = rig.openSerial(2);
    QVERIFY(a && b && c);
    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    monitor.onPortAddedOrRemoved({rig.records[0].portName, rig.records[1].portName, rig.records[2].portName});
    monitor.ShowInputConfig(true);
    monitor.ShowOutputConfig(true);
    monitor.inputTool()->portCombo()->setCurrentText(rig.records[0].portName);
    for (int row = 0; row < 2; ++row) {
        monitor.outputTool()->rowCheck(row)->setChecked(true);
        monitor.outputTool()->rowPort(row)->setCurrentText(rig.records[row + 1].portName);
    }
    rig.records[1].station->SetUpdateFlag(true); // B is being updated
    monitor.ControlRTCMState();
    QCOMPARE(monitor.outputFlag(), 1);
    QVERIFY2(!monitor.forwardRouters().contains(rig.records[0].station), "corrections would go back to their source");

    const QByteArray frames = RtcmTest::msmFrame(1074, 5000, false, 7) + RtcmTest::plainFrame(1005, 19);
    a->send(frames);
    RTCM_WAIT_FOR(c->received() == frames, 5000,
                  QStringLiteral("C got %1 of %2 bytes").arg(c->received().size()).arg(frames.size()));
    QTest::qWait(200);
    QVERIFY(b->received().isEmpty());
    rig.records[1].station->SetUpdateFlag(false);
    monitor.ControlRTCMState();
}

void RtcmMonitorTest::reportsWhileRunning_data()
{
    QTest::addColumn<bool>("fromInput");
    QTest::addColumn<uint>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("shown");
    QTest::newRow("input level 1") << true << 1u << "NTRIP reconnecting" << "#FF8000" << "Input:NTRIP reconnecting";
    QTest::newRow("input level 2") << true << 2u << "NTRIP reconnect successed" << "#00FF00"
                                   << "Input:NTRIP reconnect successed";
    QTest::newRow("output level 0") << false << 0u << "Please check the serial port number." << "#FF0000"
                                    << "Output:Please check the serial port number.";
    QTest::newRow("markup stays text") << true << 1u << "<b>x</b>" << "#FF8000" << "Input:<b>x</b>";
    QTest::newRow("long caster text is cut") << false << 2u << QString(5000, QLatin1Char('y')) << "#00FF00"
                                             << "Output:" + QString(RtcmRoutes::MaxReportLength, QLatin1Char('y'));
}

void RtcmMonitorTest::reportsWhileRunning()
{
    QFETCH(bool, fromInput);
    QFETCH(uint, level);
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(QString, shown);
    RtcmRig rig;
    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    monitor.onPortAddedOrRemoved({});
    monitor.ControlRTCMState(); // the empty serial port is refused at once; the monitor runs on
    QVERIFY(monitor.isRunning());
    if (fromInput)
        emit monitor.inputTool()->rtcmInputEnd(text, level);
    else
        emit monitor.outputTool()->rtcmInputEnd(text, level, -1);
    QPushButton *button = monitor.button(fromInput ? "pushButton_Input" : "pushButton_Output");
    QCOMPARE(button->styleSheet(), QStringLiteral("background-color: %1;").arg(color));
    QCOMPARE(monitor.errorLabel()->text(), shown);
    QCOMPARE(monitor.errorLabel()->textFormat(), Qt::PlainText);
    monitor.ControlRTCMState();
}

void RtcmMonitorTest::reportsIgnoredAfterStop()
{
    RtcmRig rig;
    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    monitor.onPortAddedOrRemoved({});
    monitor.ControlRTCMState();
    monitor.ControlRTCMState();
    QCOMPARE(monitor.errorLabel()->text(), QString());
    emit monitor.inputTool()->rtcmInputEnd(QStringLiteral("late"), 2);
    emit monitor.outputTool()->rtcmInputEnd(QStringLiteral("late"), 0, -1);
    QCOMPARE(monitor.errorLabel()->text(), QString());
    QCOMPARE(monitor.button("pushButton_Input")->styleSheet(), QStringLiteral("background-color: white;"));
    QCOMPARE(monitor.button("pushButton_Output")->styleSheet(), QStringLiteral("background-color: white;"));
}

void RtcmMonitorTest::textsInTheMonitorsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("CN") << QStringLiteral("CN") << true;
    QTest::newRow("EN") << QStringLiteral("EN") << false;
}

void RtcmMonitorTest::textsInTheMonitorsLanguage()
{
    // The tool buttons, the table's headers and the prefix of a tool's report read in the monitor's
    // language ("Hex" stands as it is in both).
    QFETCH(QString, language);
    QFETCH(bool, chinese);
    RtcmRig rig;
    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    monitor.setLanguage(language);
    monitor.onPortAddedOrRemoved({});
    monitor.ControlRTCMState();
    QVERIFY(monitor.isRunning());
    emit monitor.inputTool()->rtcmInputEnd(QStringLiteral("x"), 1);
    QStringList texts{monitor.button("pushButton_Input")->text(), monitor.button("pushButton_Output")->text(),
                      monitor.errorLabel()->text()};
    emit monitor.outputTool()->rtcmInputEnd(QStringLiteral("x"), 1, -1);
    texts << monitor.errorLabel()->text();
    for (int column = 0; column < monitor.table()->columnCount(); ++column)
        texts << monitor.table()->horizontalHeaderItem(column)->text();
    QCOMPARE(texts.size(), 9);
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2}"));
    for (const QString &text : texts) {
        const bool readsChinese = text.contains(han) && !text.contains(latin);
        QVERIFY2(readsChinese == chinese, qPrintable(language + QStringLiteral(" monitor shows ") + text));
    }
    monitor.ControlRTCMState();
}

void RtcmMonitorTest::hexAndTextRendering()
{
    RtcmRig rig;
    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    const QByteArray frame = RtcmTest::plainFrame(1005, 0x13 + 200); // longer than 100 bytes
    QCOMPARE(RtcmRoutes::hexText(QByteArray("\xd3\x00\x13", 3)), QStringLiteral("d3 00 13 "));

    monitor.hexBox()->setChecked(true);
    monitor.onDecodeBuffer(frame);
    QCOMPARE(monitor.pendingText().size(), 300);
    QVERIFY(monitor.pendingText().startsWith(QStringLiteral("d3 00 db 3e d5 ")));
    monitor.showFreshTimeOut();
    QVERIFY(monitor.pendingText().isEmpty());
    QVERIFY(monitor.textView()->toPlainText().contains(QStringLiteral("d3 00 db ")));

    monitor.onClearTextBrower();
    monitor.hexBox()->setChecked(false);
    monitor.onDecodeBuffer(QByteArray("$GPGGA,1*00\r\n\0hidden", 21));
    QCOMPARE(monitor.pendingText(), QStringLiteral("$GPGGA,1*00\r\n"));
    monitor.showFreshTimeOut();
    QVERIFY(monitor.textView()->toPlainText().startsWith(QStringLiteral("$GPGGA,1*00")));
    QVERIFY(!monitor.textView()->toPlainText().contains(QStringLiteral("hidden")));
}

void RtcmMonitorTest::paragraphsAreCapped()
{
    RtcmRig rig;
    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    monitor.hexBox()->setChecked(true);
    for (int k = 0; k < 1200; ++k) {
        monitor.onDecodeBuffer(QByteArray(1, char(k)));
        monitor.showFreshTimeOut();
    }
    QCOMPARE(monitor.textView()->document()->blockCount(), RTCMmonitorView::MaxParagraphs);
}

void RtcmMonitorTest::saveBeforeStartWarns()
{
    RtcmRig rig;
    MonitorUnderTest t(rig);
    MessageBoxDriver boxes;
    t.fileName = QStringLiteral("/tmp/never.log");
    t.monitor.button("SaveButton")->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请先开启RTCM功能")});
    QVERIFY(!t.monitor.recorder());
    QVERIFY(t.promptDir.isEmpty());
}

void RtcmMonitorTest::nameWithoutDotGetsLogExtension()
{
    RtcmRig rig;
    QTemporaryDir dir;
    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    monitor.onPortAddedOrRemoved({});
    monitor.ControlRTCMState();
    t.fileName = dir.filePath(QStringLiteral("rtcm"));
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(QFileInfo::exists(dir.filePath(QStringLiteral("rtcm.log"))), 5000, "no rtcm.log was made");
    QCOMPARE(t.overwriteQuestions, 0);
    QCOMPARE(monitor.button("SaveButton")->toolTip(), QStringLiteral("停止保存"));
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(monitor.button("SaveButton")->toolTip() == QStringLiteral("保存文件"), 5000,
                  "the save button still reads " + monitor.button("SaveButton")->toolTip());

    // The file is there now: the question comes first.
    monitor.button("SaveButton")->click();
    QCOMPARE(t.overwriteQuestions, 1);
    RTCM_WAIT_FOR(monitor.recorder()->isRunning(), 5000, "the recorder did not start again");
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(!monitor.recorder()->isRunning(), 5000, "the recorder did not stop");
    monitor.ControlRTCMState();
}

void RtcmMonitorTest::unwritableFolderShowsTheFailure()
{
    RtcmRig rig;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // Permissions do not hold back root: then a folder no one can create files in stands for it.
    const QString folder = ::geteuid() == 0 ? QStringLiteral("/proc") : locked;

    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    monitor.onPortAddedOrRemoved({});
    monitor.ControlRTCMState();
    MessageBoxDriver boxes;
    t.fileName = folder + QStringLiteral("/rtcm.log");
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(boxes.answered() == 1, 5000, QStringLiteral("%1 message boxes answered").arg(boxes.answered()));
    QVERIFY2(boxes.texts().first().startsWith(QStringLiteral("RTCM数据保存失败：")), qPrintable(boxes.texts().first()));
    RTCM_WAIT_FOR(monitor.button("SaveButton")->toolTip() == QStringLiteral("保存文件"), 5000,
                  "the save button still reads " + monitor.button("SaveButton")->toolTip());
    monitor.ControlRTCMState();
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void RtcmMonitorTest::recordKeepsTheTailAtClose_data()
{
    QTest::addColumn<bool>("inRouter"); // else still queued on its way from the input to the router
    QTest::newRow("last chunk held by the monitor's router") << true;
    QTest::newRow("last chunk still on its way from the input") << false;
}

// The monitor closes while it records its own source (a serial port of its input tool): the record
// holds every byte that link delivered, the chunk its router held at the close and the one still
// queued for the router included. The router's gap is widened so that it surely holds the last chunk.
void RtcmMonitorTest::recordKeepsTheTailAtClose()
{
    QFETCH(bool, inRouter);
    RtcmRig rig;
    PtyPair source;
    QVERIFY(source.open());
    QTemporaryDir dir;
    LinkTap tap;

    auto t = std::make_unique<MonitorUnderTest>(rig);
    RTCMmonitorView &monitor = t->monitor;
    startOnSerialSource(monitor, source, tap);
    if (QTest::currentTestFailed())
        return;

    t->fileName = dir.filePath(QStringLiteral("record.log"));
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(monitor.recorder() && monitor.recorder()->isRunning(), 5000, "the recorder did not start");
    MsgTransferStation *router = monitor.ownRouter();
    QVERIFY(router);
    router->setBatchGapMs(600000);
    QVERIFY(tap.probeRouter(router));

    // The first chunk goes on at once; everything after it waits in the router's gap.
    const QByteArray first = QByteArray(kNmea).repeated(20);
    QVERIFY(writePty(source, first));
    RTCM_WAIT_FOR(tap.deliveredSize() == first.size() && tap.dispatched() > 0, 5000,
                  QStringLiteral("%1 of %2 bytes delivered, %3 handed on")
                      .arg(tap.deliveredSize()).arg(first.size()).arg(tap.dispatched()));
    const QByteArray last = QByteArray(kNmea).repeated(50);
    const int total = first.size() + last.size();
    QVERIFY(writePty(source, last));
    if (inRouter) {
        RTCM_WAIT_FOR(tap.deliveredSize() == total && tap.dispatched() + router->inboundPending() == total,
                      5000,
                      QStringLiteral("%1 of %2 bytes delivered, %3 handed on, %4 in the router")
                          .arg(tap.deliveredSize()).arg(total).arg(tap.dispatched()).arg(router->inboundPending()));
        QVERIFY(router->inboundPending() > 0);
    } else {
        // This thread runs no events meanwhile: what the input read stays queued for the router.
        QElapsedTimer clock;
        clock.start();
        while (tap.deliveredSize() < total && clock.elapsed() < 5000)
            QThread::msleep(2);
        QCOMPARE(tap.deliveredSize(), total);
        QVERIFY(tap.dispatched() + router->inboundPending() < total);
    }

    t.reset();
    const QByteArray recorded = fileBytes(dir.filePath(QStringLiteral("record.log")));
    QVERIFY2(recorded == tap.delivered(),
             qPrintable(QStringLiteral("%1 bytes recorded of %2 delivered").arg(recorded.size()).arg(total)));
}

void RtcmMonitorTest::routerLossIsTheRecordsGap_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("gapText"); // the row's words: bytes lost, the file's name
    QTest::newRow("CN") << QStringLiteral("CN") << QStringLiteral("记录不完整：丢失 %1 字节（%2）");
    QTest::newRow("EN") << QStringLiteral("EN") << QStringLiteral("Record incomplete: %1 bytes lost (%2)");
}

// The monitor records its own source (a serial port of its input tool) while its router holds a
// batch and the source floods it past what the router holds. What the router loses is the record's
// gap: the record and the gap together are what the link delivered. The row under the text view
// says how much is missing from which file, stays after the recording ends and goes when the next
// recording starts.
void RtcmMonitorTest::routerLossIsTheRecordsGap()
{
    QFETCH(QString, language);
    QFETCH(QString, gapText);
    RtcmRig rig;
    PtyPair source;
    QVERIFY(source.open());
    QTemporaryDir dir;
    LinkTap tap;

    MonitorUnderTest t(rig);
    RTCMmonitorView &monitor = t.monitor;
    monitor.setLanguage(language);
    startOnSerialSource(monitor, source, tap);
    if (QTest::currentTestFailed())
        return;
    QLabel *row = monitor.recordGapLabel();
    QVERIFY(row);
    QVERIFY(row->isHidden());

    const QString path = dir.filePath(QStringLiteral("record.log"));
    t.fileName = path;
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(monitor.recorder() && monitor.recorder()->isRunning(), 5000, "the recorder did not start");
    const QString stopTip = monitor.button("SaveButton")->toolTip();
    MsgTransferStation *router = monitor.ownRouter();
    QVERIFY(router);
    router->setBatchGapMs(600000);
    QVERIFY(tap.probeRouter(router));

    // The first bytes go on at once and reach the file: the recorder's own buffer is empty when
    // the flood's batch comes, so every byte missing is one the router lost.
    const QByteArray first = QByteArray(kNmea).repeated(20);
    QVERIFY(writePty(source, first));
    RTCM_WAIT_FOR(tap.deliveredSize() == first.size() && tap.dispatched() > 0
                      && fileBytes(path).size() == tap.dispatched(),
                  10000,
                  QStringLiteral("%1 of %2 bytes delivered, %3 handed on, %4 recorded")
                      .arg(tap.deliveredSize()).arg(first.size()).arg(tap.dispatched()).arg(fileBytes(path).size()));
    const int head = tap.dispatched();

    // Then more than the router holds, all of it while the router holds its batch.
    QRandomGenerator random(7);
    QByteArray flood(5 * 512 * 1024, Qt::Uninitialized);
    for (char &byte : flood)
        byte = char(random.bounded(256));
    QVERIFY(flood.size() > MsgTransferStation::BufferSize);
    QVERIFY(writePty(source, flood, 60000));
    const QByteArray sent = first + flood;
    RTCM_WAIT_FOR(tap.deliveredSize() == sent.size(), 30000,
                  QStringLiteral("%1 of %2 bytes delivered").arg(tap.deliveredSize()).arg(sent.size()));
    QVERIFY(tap.delivered() == sent);
    // What the link read is queued through this thread to the router: it goes in now. The held
    // batch goes on as the router stops, after the router has said what it lost.
    QCoreApplication::sendPostedEvents(monitor.inputTool(), QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(router, QEvent::MetaCall);
    QCOMPARE(tap.dispatched(), head);
    QVERIFY2(router->inboundPending() < sent.size() - head, "the router lost nothing");
    QVERIFY(router->stop());

    QByteArray recorded;
    RTCM_WAIT_FOR((recorded = fileBytes(path)).size() + monitor.recordGap() == sent.size(), 20000,
                  QStringLiteral("%1 bytes recorded, %2 reported missing, %3 sent")
                      .arg(recorded.size()).arg(monitor.recordGap()).arg(sent.size()));
    const qint64 missing = monitor.recordGap();
    QVERIFY(missing > 0);
    // What is missing is the one stretch the router discarded: the record is the bytes before it
    // and the rest of the flood.
    QVERIFY(recorded.left(head) == sent.left(head));
    QVERIFY(recorded.mid(head) == sent.right(recorded.size() - head));

    const QString shown = gapText.arg(QLocale(QLocale::English).toString(missing), QStringLiteral("record.log"));
    QVERIFY2(row->isVisible(), "the monitor does not say that the record misses bytes");
    QCOMPARE(row->text(), shown);
    QVERIFY(row->toolTip().contains(QDir::toNativeSeparators(path)));

    // The gap stays with the record after it ends.
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(!monitor.recorder()->isRunning() && monitor.button("SaveButton")->toolTip() != stopTip, 5000,
                  "the recording did not end");
    QCOMPARE(monitor.recordGap(), missing);
    QVERIFY(row->isVisible());
    QCOMPARE(row->text(), shown);

    // The next recording starts whole.
    t.fileName = dir.filePath(QStringLiteral("next.log"));
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(monitor.recorder()->isRunning(), 5000, "the next recording did not start");
    QCOMPARE(monitor.recordGap(), qint64(0));
    QVERIFY(row->isHidden());
    monitor.button("SaveButton")->click();
    RTCM_WAIT_FOR(!monitor.recorder()->isRunning(), 5000, "the next recording did not end");
    monitor.ControlRTCMState();
}

void RtcmMonitorTest::frameFilterCutsWholeFrames()
{
    const QByteArray f1 = RtcmTest::msmFrame(1077, 1234, false, 9);
    const QByteArray f2 = RtcmTest::plainFrame(1006, 21);
    // A false preamble announcing one byte is skipped once its seven bytes are there.
    const QByteArray stream = QByteArray("$GPGGA noise\r\n") + f1 + RtcmTest::corrupt(f2) + QByteArray("\xd3\x00\x01junk", 7) + f2;
    // Fed byte by byte, frames come out whole, once, in order; the carry never passes one frame.
    RtcmFrameFilter filter;
    QByteArray out;
    int maxCarry = 0;
    for (char c : stream) {
        out += filter.feed(QByteArray(1, c));
        maxCarry = qMax(maxCarry, filter.carried());
    }
    QCOMPARE(out, f1 + f2);
    QVERIFY(maxCarry <= f1.size());
    QCOMPARE(filter.carried(), 0);
}

void RtcmMonitorTest::mainWindowOpensTheMonitor()
{
    RtcmRig rig; // settings and password key of the test's own
    auto receiver = hosttest::makeSerialReceiver(QStringLiteral("AX8-A"));
    const QString port = receiver->ptyPath();
    auto bench = std::make_unique<hosttest::MainWindowBench>(QStringList{port});
    QVERIFY(bench->exposed);
    QVERIFY(bench->connectSerial(port));
    MainWindow &window = *bench->window;

    window.showRTCMmonitor();
    auto *monitor = window.findChild<RTCMmonitorView *>();
    QVERIFY(monitor);
    QVERIFY(monitor->isVisible());
    // At (40, 10) unless the views the connection opened are in the way: then where it covers the
    // least of them; inside the view area either way, and at the same place at every opening.
    auto *area = window.findChild<QWidget *>(QStringLiteral("MdiArea"));
    QList<QRect> views;
    for (QObject *child : area->children()) {
        auto *view = qobject_cast<QCustomWindow *>(child);
        if (view && view != monitor && view->isVisible())
            views << view->geometry();
    }
    const QRect wished(QPoint(40, 10), monitor->size());
    QVERIFY(area->rect().contains(monitor->geometry()));
    if (WindowPlacement::coveredArea(wished, views) == 0)
        QCOMPARE(monitor->pos(), QPoint(40, 10));
    else
        QVERIFY(WindowPlacement::coveredArea(monitor->geometry(), views) < WindowPlacement::coveredArea(wished, views));
    const QPoint opened = monitor->pos();
    monitor->move(200, 200);
    window.showRTCMmonitor();
    QCOMPARE(window.findChildren<RTCMmonitorView *>().size(), 1);
    QCOMPARE(monitor->pos(), opened);

    // The monitor sees the main window's records: the connected receiver's port is its link.
    monitor->ShowInputConfig(true);
    RTCM_WAIT_FOR(monitor->inputTool()->portCombo()->findText(port) >= 0, 5000, "the receiver's port is not in the list");
    monitor->inputTool()->portCombo()->setCurrentText(port);
    monitor->ControlRTCMState();
    QCOMPARE(monitor->startIndex(), 0);
    QVERIFY(bench->consumers(0).contains(QStringLiteral("RTCM")));

    // Closed while running: the monitor goes before the routers it is registered with.
    bench.reset();
}

// The main window holds web pages: the web engine is prepared before the application exists.
TESSAROX_WEBENGINE_TEST_MAIN(RtcmMonitorTest)
#include "tst_rtcmmonitor.moc"
