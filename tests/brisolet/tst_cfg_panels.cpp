// The dedicated $CFG panels through the real page host, fed by hand on an injected clock: each
// reply read into the controls (or refused with the controls untouched), the controls composed
// into exact command bytes, the acknowledgements of a set, the receiver information and restart,
// save and factory reset, and the leap-second forecast with its own queries.

#include "cfgformkit.h"
#include "panels/cfg/cfginswidget.h"
#include "panels/cfg/cfglsfwidget.h"
#include "panels/cfg/cfgmountwidgets.h"
#include "panels/cfg/cfgnmeawidget.h"
#include "panels/cfg/cfgreceiverwidgets.h"
#include "panels/cfg/cfgsettingwidgets.h"

#include <QComboBox>
#include <QTableWidget>
#include <memory>

namespace {

// Rows (0-based, as list 0 numbers them) of the panels of this test.
namespace Row {
// The gaps in the numbers are rows that this test does not open. The values are positions in the
// page's list, so a row inserted there shifts every constant after it.
constexpr int Info = 0, Restart = 1, Save = 2, Clear = 3, Nmea = 5, LeapForecast = 8, Ins = 10, Rotat = 11,
              Odometer = 12, Geoid = 13, Dynamics = 14, Interference = 15;
}

// A complete line with a good checksum that answers none of the panels. Fed around the real
// replies, it shows that a panel picks its line by name and does not simply take the first valid
// one.
const QByteArray kOtherOutput = withChecksum("GPGGA,024000.00,3110.4693,N,12123.2133,E,1,12,0.9,15.1,M,,M,,");

// The line the panel's controls compose now.
QString composedBy(CfgBaseWidget1 *panel)
{
    // Each panel class has its own composeCommand(), so the right one is found by trying the casts
    // in turn. A new panel needs a branch here, otherwise it gets the text at the end, which
    // equals no expected command.
    if (auto *p = qobject_cast<CFGInsWidget *>(panel))
        return p->composeCommand();
    if (auto *p = qobject_cast<CFGRotatWidget *>(panel))
        return p->composeCommand();
    if (auto *p = qobject_cast<CFGOdofwdWidget *>(panel))
        return p->composeCommand();
    if (auto *p = qobject_cast<CFGNmeaWidget *>(panel))
        return p->composeCommand();
    if (auto *p = qobject_cast<Cfgdynwidget *>(panel))
        return p->composeCommand();
    if (auto *p = qobject_cast<Cfggeoidwidget *>(panel))
        return p->composeCommand();
    if (auto *p = qobject_cast<Cfgcwoutwidget *>(panel))
        return p->composeCommand();
    return QStringLiteral("<no composer>");
}

// "NAME=VALUE" pairs as controlState() reads them.
void compareStates(QWidget *panel, const QStringList &states)
{
    // Only the first "=" separates name and value; later ones stay in the value. "AngleModeCombo="
    // therefore expects an empty control. A failed QCOMPARE returns from this helper only: the
    // test is marked as failed, but the calling test function runs on.
    for (const QString &state : states) {
        const QString name = state.section(QLatin1Char('='), 0, 0);
        QCOMPARE(controlState(panel, name), state.section(QLatin1Char('='), 1));
    }
}

const QList<const QMetaObject *> &panelClasses()
{
    // The test rows store a position in this list, not a class, so the data function and the test
    // must both read it from here. Each class needs an invokable constructor taking a parent and
    // an editor, because the panels are created through their meta-object.
    static const QList<const QMetaObject *> classes = {
        &CFGInsWidget::staticMetaObject,  &CFGRotatWidget::staticMetaObject, &CFGOdofwdWidget::staticMetaObject,
        &CFGNmeaWidget::staticMetaObject, &CFGLSFWidget::staticMetaObject,   &PDTInfoWidget::staticMetaObject,
        &ResetWidget::staticMetaObject,   &CFGSaveWidget::staticMetaObject,  &CFGClearWidget::staticMetaObject,
        &Cfgdynwidget::staticMetaObject,  &Cfggeoidwidget::staticMetaObject, &Cfgcwoutwidget::staticMetaObject};
    return classes;
}

QStringList emptyValues()
{
    // One empty string for each row of the forecast table, which is what values() returns before a
    // reply and after a refused one.
    QStringList values;
    for (int row = 0; row < CFGLSFWidget::kRows; ++row)
        values << QString();
    return values;
}

QByteArray lsfReply(const QByteArray &fields)
{
    return withChecksum("LSF," + fields);
}

} // namespace

class CfgPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void nothingWrittenAtCreation_data();
    void nothingWrittenAtCreation();
    void replies_data();
    void replies();
    void userChanges_data();
    void userChanges();
    void acknowledgements_data();
    void acknowledgements();
    void saveAndClearFillTheEditorOnSelection();
    void receiverInformationIgnoresSets();
    void leapForecastOfTheChosenSystem();
    void leapForecastRefusesElevenFields();
    void leapForecastReselectionSendsOneQuery();
    void leapForecastOwnQueryTimesOut();

private:
    // One clock serves all tests of the class, so the time advanced in one test is still there in
    // the next. The tests rely only on how far they advance it, never on its absolute reading.
    ManualClock m_clock;
};

void CfgPanelsTest::nothingWrittenAtCreation_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("variant");
    // Every class is created in both variants, also those whose controls do not depend on it,
    // which gives 24 rows named like "CFGInsWidget 0".
    for (int i = 0; i < panelClasses().size(); ++i) {
        for (int variant : {0, 1})
            QTest::addRow("%s %d", panelClasses().at(i)->className(), variant) << i << variant;
    }
}

void CfgPanelsTest::nothingWrittenAtCreation()
{
    QFETCH(int, panel);
    QFETCH(int, variant);
    QTextBrowser editor;
    editor.setPlainText(QStringLiteral("typed by the user"));
    // The panel has no parent, so the smart pointer owns it. It is declared after the editor and
    // thus destroyed first, while the editor it was given still exists.
    std::unique_ptr<QObject> object(
        panelClasses().at(panel)->newInstance(Q_ARG(QWidget *, nullptr), Q_ARG(QTextBrowser *, &editor)));
    auto *base = qobject_cast<CfgBaseWidget1 *>(object.get());
    // newInstance() returns null when no invokable constructor matches, and the cast passes that
    // null on, so the test stops here before it is used.
    QVERIFY(base);
    QSignalSpy sent(base, &CfgBaseWidget1::sendCommand);
    // The editor already holds text when the variant is set. If filling the combos for that
    // variant let a change signal through, the panel would compose a command over the user's text.
    base->setVariant(variant);
    QCOMPARE(editor.toPlainText(), QStringLiteral("typed by the user"));
    QCOMPARE(sent.count(), 0);
    QCOMPARE(base->variant, variant);
}

void CfgPanelsTest::replies_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("states");     // after the reply
    QTest::addColumn<QString>("composed");       // what the controls compose then

    // The state of the inertial panel before any reply. The refused family 5 rows expect it
    // unchanged, although some of their values would be good on their own.
    const QStringList insStart5{"ModeCombo=0-关闭组合导航功能", "ImuTypeCombo=0-关闭 IMU 输入",
                                "OdoTypeCombo=0-关闭里程计信号输入", "MapTypeCombo=0-关闭 Map 输入"};
    QTest::newRow("INS variant 1") << 5 << Row::Ins << withChecksum("CFGINS,1,0,1,4") << true
                                   << QStringList{"ModeCombo=1-车载模式", "ImuTypeCombo=0-关闭 IMU 输入",
                                                  "OdoTypeCombo=1-内置里程计脉冲计数器",
                                                  "MapTypeCombo=4-地图匹配输入信息"}
                                   << "$CFGINS,1,0,1,4\r\n";
    // A combo is matched by the number its text starts with, not by its position: mode 5 is the
    // entry at index 3, as the two-wheeled row of userChanges_data() shows.
    QTest::newRow("INS variant 0, two-wheeled") << 4 << Row::Ins << withChecksum("CFGINS,5,1,2,1") << true
                                                << QStringList{"ModeCombo=5 - 两轮车模式", "ImuTypeCombo=1-内置 IMU 芯片输入",
                                                               "OdoTypeCombo=2-外部端口里程计信息输入",
                                                               "MapTypeCombo=1-地图匹配输入"}
                                                << "$CFGINS,5,1,2,1\r\n";
    // The accepted values depend on the variant. Mode 5, odometer 2 and map 1 are all good on
    // family 4 in the row above, yet this row and the next two refuse them one at a time on family
    // 5, where map matching is 4.
    QTest::newRow("INS variant 1 mode 5") << 5 << Row::Ins << withChecksum("CFGINS,5,1,1,0") << false << insStart5
                                          << "$CFGINS,0,0,0,0\r\n";
    QTest::newRow("INS variant 1 odometer 2") << 5 << Row::Ins << withChecksum("CFGINS,1,1,2,0") << false << insStart5
                                              << "$CFGINS,0,0,0,0\r\n";
    QTest::newRow("INS variant 1 map 1") << 5 << Row::Ins << withChecksum("CFGINS,1,1,1,1") << false << insStart5
                                         << "$CFGINS,0,0,0,0\r\n";
    QTest::newRow("INS mode not a number") << 4 << Row::Ins << withChecksum("CFGINS,x,1,2,1") << false
                                           << QStringList{"ModeCombo=0-关闭组合导航功能"} << "$CFGINS,0,0,0,0\r\n";
    QTest::newRow("INS without checksum") << 4 << Row::Ins << QByteArray("$CFGINS,5,1,2,1\r\n") << false
                                          << QStringList{"ModeCombo=0-关闭组合导航功能"} << "$CFGINS,0,0,0,0\r\n";
    QTest::newRow("INS wrong checksum") << 4 << Row::Ins << QByteArray("$CFGINS,5,1,2,1*00\r\n") << false
                                        << QStringList{"ModeCombo=0-关闭组合导航功能"} << "$CFGINS,0,0,0,0\r\n";
    QTest::newRow("INS three values") << 4 << Row::Ins << withChecksum("CFGINS,5,1,2") << false
                                      << QStringList{"ModeCombo=0-关闭组合导航功能"} << "$CFGINS,0,0,0,0\r\n";

    QTest::newRow("angles, free mode") << 5 << Row::Rotat << withChecksum("CFGROTAT,-150,20,9000,2") << true
                                       << QStringList{"AnglexEdit=-150", "AngleyEdit=20", "AnglezEdit=9000",
                                                      "AngleModeCombo=2-自由安装模式"}
                                       << "$CFGROTAT,-150,20,9000,2\r\n";
    // The comma after the third angle is there, so the mode is present but empty. That is a valid
    // state which the combo can show and the command writes back. Without that comma the field is
    // missing and the reply is refused, as in the five-part row below.
    QTest::newRow("angles, empty mode") << 4 << Row::Rotat << withChecksum("CFGROTAT,1,2,3,") << true
                                        << QStringList{"AnglexEdit=1", "AngleModeCombo="} << "$CFGROTAT,1,2,3,\r\n";
    QTest::newRow("angles, mode 1") << 5 << Row::Rotat << withChecksum("CFGROTAT,-150,20,9000,1") << false
                                    << QStringList{"AnglexEdit=0", "AngleModeCombo=0-固定安装模式"}
                                    << "$CFGROTAT,0,0,0,0\r\n";
    // The parts counted in these row names include the command name and the checksum. A full angle
    // reply has six: the name, four values and the checksum.
    QTest::newRow("angles, five parts") << 5 << Row::Rotat << withChecksum("CFGROTAT,-150,20,9000") << false
                                        << QStringList{"AnglexEdit=0"} << "$CFGROTAT,0,0,0,0\r\n";

    QTest::newRow("odometer 1") << 5 << Row::Odometer << withChecksum("CFGODOFWD,1") << true
                                << QStringList{"FWDCombo=1-高电平前进，低电平后退"} << "$CFGODOFWD,1\r\n";
    QTest::newRow("odometer 2") << 4 << Row::Odometer << withChecksum("CFGODOFWD,2") << false
                                << QStringList{"FWDCombo=0-低电平前进，高电平后退"} << "$CFGODOFWD,0\r\n";
    QTest::newRow("odometer without checksum") << 4 << Row::Odometer << QByteArray("$CFGODOFWD,1\r\n") << false
                                               << QStringList{"FWDCombo=0-低电平前进，高电平后退"} << "$CFGODOFWD,0\r\n";

    // The third field decides the product. With a rate, here 2 for 10 Hz, the inertial radio is on
    // and the rate goes back into the command; without one the other radio is on and the command
    // ends after the version.
    QTest::newRow("NMEA inertial 10 Hz") << 5 << Row::Nmea << withChecksum("CFGNMEA,h52,2") << true
                                         << QStringList{"NmeaVerCombo=h52(NMEA4.11)", "INSProductRadio=1",
                                                        "InsNmeaOpenCombo=10HZ"}
                                         << "$CFGNMEA,h52,2\r\n";
    QTest::newRow("NMEA upper-case version") << 5 << Row::Nmea << withChecksum("CFGNMEA,H51") << true
                                             << QStringList{"NmeaVerCombo=h51(NMEA4.1)", "OtherProductRadio=1",
                                                            "INSProductRadio=0", "InsNmeaOpenCombo=1Hz"}
                                             << "$CFGNMEA,h51\r\n";
    QTest::newRow("NMEA version only, family 4") << 4 << Row::Nmea << withChecksum("CFGNMEA,h41") << true
                                                 << QStringList{"NmeaVerCombo=h41"} << "$CFGNMEA,h41\r\n";
    // h41 is a good version and only the rate is out of range, yet the combo must stay at h40:
    // nothing is stored until the whole line has been checked.
    QTest::newRow("NMEA rate 3") << 5 << Row::Nmea << withChecksum("CFGNMEA,h41,3") << false
                                 << QStringList{"NmeaVerCombo=h40", "OtherProductRadio=1"} << "$CFGNMEA,h40\r\n";
    QTest::newRow("NMEA unknown version") << 5 << Row::Nmea << withChecksum("CFGNMEA,h60") << false
                                          << QStringList{"NmeaVerCombo=h40"} << "$CFGNMEA,h40\r\n";
    QTest::newRow("NMEA five parts") << 5 << Row::Nmea << withChecksum("CFGNMEA,h41,1,1") << false
                                     << QStringList{"NmeaVerCombo=h40"} << "$CFGNMEA,h40\r\n";

    const QStringList dynStart{"dynmodel=0", "statichold=0", "dynCombo=0-便携", "staticVelEidt="};
    // The first value is a mask: bit 1 enables the dynamic model and bit 2 the static hold. h03
    // sets both boxes, and the command writes the same mask as a plain 3.
    QTest::newRow("dynamics both") << 5 << Row::Dynamics << withChecksum("CFGDYN,h03,1,0.5") << true
                                   << QStringList{"dynmodel=1", "statichold=1", "dynCombo=1-静态", "staticVelEidt=0.5"}
                                   << "$CFGDYN,3,1,0.5\r\n";
    // The mask is 2, so only the static hold is on. The reply's model 1 is not taken over because
    // its bit is off: the combo stays at 0, and the composed command carries model 0 instead of 1.
    QTest::newRow("dynamics static hold, upper case") << 4 << Row::Dynamics << withChecksum("CFGDYN,H02,1,0.8") << true
                                                      << QStringList{"dynmodel=0", "statichold=1", "dynCombo=0-便携",
                                                                     "staticVelEidt=0.8"}
                                                      << "$CFGDYN,2,0,0.8\r\n";
    QTest::newRow("dynamics mask h04") << 5 << Row::Dynamics << withChecksum("CFGDYN,h04,0,0") << false << dynStart
                                       << "$CFGDYN,0,0,\r\n";
    QTest::newRow("dynamics model 2") << 5 << Row::Dynamics << withChecksum("CFGDYN,h01,2,0") << false << dynStart
                                      << "$CFGDYN,0,0,\r\n";

    QTest::newRow("height above sea level") << 4 << Row::Geoid << withChecksum("CFGGEOID,1") << true
                                            << QStringList{"FWDCombo=1-高程输出为海拔高"} << "$CFGGEOID,1\r\n";
    QTest::newRow("height 2") << 5 << Row::Geoid << withChecksum("CFGGEOID,2") << false
                              << QStringList{"FWDCombo=0-高程输出为椭球高"} << "$CFGGEOID,0\r\n";
    QTest::newRow("interference output on") << 5 << Row::Interference << withChecksum("CFGCWOUT,1") << true
                                            << QStringList{"FWDCombo=1-打开CWOUT输出语句"} << "$CFGCWOUT,1\r\n";
    QTest::newRow("interference output 2") << 5 << Row::Interference << withChecksum("CFGCWOUT,2") << false
                                           << QStringList{"FWDCombo=0-关闭CWOUT输出语句"} << "$CFGCWOUT,0\r\n";

    // The reply's second value is shown in none of the fields checked here, so HW-2 is the third
    // value and not the second. A reader that counted from the wrong place would fill every later
    // field with its neighbour's text.
    const QStringList infoShown{"lineEdit_pdtname=TX980", "lineEdit_hwVer=HW-2", "lineEdit_fwVer=FW-3",
                                "lineEdit_PN=PN-4", "lineEdit_SN=SN-5"};
    const QStringList infoEmpty{"lineEdit_pdtname=", "lineEdit_SN="};
    // The composed column is empty because this panel has no composer; replies() then leaves out
    // that comparison.
    QTest::newRow("information") << 5 << Row::Info << withChecksum("PDTINFO,TX980,hidden,HW-2,FW-3,PN-4,SN-5") << true
                                 << infoShown << QString();
    QTest::newRow("information, lower-case key") << 4 << Row::Info
                                                 << withChecksum("pdtinfo,TX980,hidden,HW-2,FW-3,PN-4,SN-5") << true
                                                 << infoShown << QString();
    // Here the number of values must fit exactly. The name, six values and the checksum make eight
    // parts; seven and nine are both refused, while the generic form ignores surplus values.
    QTest::newRow("information, 7 parts") << 5 << Row::Info << withChecksum("PDTINFO,TX980,HW-2,FW-3,PN-4,SN-5")
                                          << false << infoEmpty << QString();
    QTest::newRow("information, 9 parts") << 5 << Row::Info
                                          << withChecksum("PDTINFO,TX980,hidden,HW-2,FW-3,PN-4,SN-5,X") << false
                                          << infoEmpty << QString();
}

void CfgPanelsTest::replies()
{
    QFETCH(int, family);
    QFETCH(int, row);
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    QFETCH(QStringList, states);
    QFETCH(QString, composed);
    CfgHost h;
    h.open(family);
    h.choose(row);
    // Choosing the row is enough to send its query, so the panel already waits for the reply and
    // nothing has to be clicked.
    QVERIFY(h.panel()->pollPending);
    // Other output before the reply, and the reply in two chunks.
    h.feed(kOtherOutput + reply.left(5));
    // The first chunk held a whole line of other output and five bytes of the reply, for example
    // "$CFGI", which end inside the command name. Neither may settle the query, as a success or as
    // a failure.
    QVERIFY(h.statusText().isEmpty());
    h.feed(reply.mid(5));
    QCOMPARE(h.statusText(), accepted ? QStringLiteral("查询成功") : QStringLiteral("查询失败"));
    QVERIFY(!h.panel()->pollPending);
    compareStates(h.panel(), states);
    if (!composed.isEmpty())
        QCOMPARE(composedBy(h.panel()), composed);
    // The editor shows the receiver's reply line after a good read and is left alone otherwise;
    // the dynamics reply writes its mask as "h0<mask>", which is no set command, so that panel shows
    // the set command of what it read.
    QString shown = accepted ? QString::fromLatin1(reply.trimmed()) : QString();
    if (accepted && row == Row::Dynamics)
        shown = composed;
    // Both sides go through toWireText(), because the editor holds "\n" while the expected text
    // may end in CR LF or in nothing.
    QCOMPARE(CfgReply::toWireText(h.editor->toPlainText()), CfgReply::toWireText(shown));
}

void CfgPanelsTest::userChanges_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("editor");
    const QString cn = QStringLiteral("CN");
    // Each step names an action, a control and, where needed, a value: "click:", "index:" or
    // "text:". The steps run in order and only the editor text after the last one is compared.
    QTest::newRow("dynamic model alone") << cn << 5 << Row::Dynamics << QStringList{"click:dynmodel"} << "$CFGDYN,1,0,\r\n";
    QTest::newRow("velocity typed") << cn << 5 << Row::Dynamics << QStringList{"click:dynmodel", "text:staticVelEidt=1.5"}
                                    << "$CFGDYN,1,0,1.5\r\n";
    QTest::newRow("both, static, 0.5") << cn << 4 << Row::Dynamics
                                       << QStringList{"click:dynmodel", "click:statichold", "index:dynCombo=1",
                                                      "text:staticVelEidt=0.5"}
                                       << "$CFGDYN,3,1,0.5\r\n";
    QTest::newRow("angle typed") << cn << 5 << Row::Rotat << QStringList{"text:AnglexEdit=-150"} << "$CFGROTAT,-150,0,0,0\r\n";
    QTest::newRow("empty installation mode") << cn << 5 << Row::Rotat << QStringList{"index:AngleModeCombo=2"}
                                             << "$CFGROTAT,0,0,0,\r\n";
    QTest::newRow("odometer polarity") << cn << 4 << Row::Odometer << QStringList{"index:FWDCombo=1"} << "$CFGODOFWD,1\r\n";
    QTest::newRow("cold start") << cn << 5 << Row::Restart << QStringList{"click:ColdStartRadio"} << "$RESET,0,hFF\r\n";
    // Hot start is already selected when the panel opens, so clicking it changes no state. The
    // command must appear all the same, or the default choice could not be sent without first
    // picking another one.
    QTest::newRow("hot start clicked again") << cn << 5 << Row::Restart << QStringList{"click:HotStartRadio"}
                                             << "$RESET,0,h0\r\n";
    QTest::newRow("warm start") << cn << 4 << Row::Restart << QStringList{"click:WarmStartRadio"} << "$RESET,0,h01\r\n";
    QTest::newRow("inertial product") << cn << 5 << Row::Nmea << QStringList{"click:INSProductRadio"}
                                      << "$CFGNMEA,h40,0\r\n";
    QTest::newRow("inertial 5 Hz") << cn << 5 << Row::Nmea
                                   << QStringList{"click:INSProductRadio", "index:InsNmeaOpenCombo=1"}
                                   << "$CFGNMEA,h40,1\r\n";
    QTest::newRow("back to the plain product") << cn << 5 << Row::Nmea
                                               << QStringList{"click:INSProductRadio", "index:InsNmeaOpenCombo=1",
                                                              "click:OtherProductRadio"}
                                               << "$CFGNMEA,h40\r\n";
    QTest::newRow("version on family 4") << cn << 4 << Row::Nmea << QStringList{"index:NmeaVerCombo=1"} << "$CFGNMEA,h41\r\n";
    QTest::newRow("vehicle mode") << cn << 5 << Row::Ins << QStringList{"index:ModeCombo=1"} << "$CFGINS,1,0,0,0\r\n";
    // Index and written value differ: on family 5 the second map entry stands for 4. The next row
    // is the same case, where the fourth mode on family 4 writes 5.
    QTest::newRow("map matching, variant 1") << cn << 5 << Row::Ins << QStringList{"index:MapTypeCombo=1"}
                                             << "$CFGINS,0,0,0,4\r\n";
    QTest::newRow("two-wheeled, variant 0") << cn << 4 << Row::Ins << QStringList{"index:ModeCombo=3"}
                                            << "$CFGINS,5,0,0,0\r\n";
    QTest::newRow("sea level") << cn << 5 << Row::Geoid << QStringList{"index:FWDCombo=1"} << "$CFGGEOID,1\r\n";
    // The number sent must not depend on the language of the entries, so the same index gives the
    // same command in English.
    QTest::newRow("sea level in English") << QStringLiteral("EN") << 5 << Row::Geoid << QStringList{"index:FWDCombo=1"}
                                          << "$CFGGEOID,1\r\n";
    QTest::newRow("interference output") << cn << 5 << Row::Interference << QStringList{"index:FWDCombo=1"}
                                         << "$CFGCWOUT,1\r\n";
}

void CfgPanelsTest::userChanges()
{
    QFETCH(QString, lang);
    QFETCH(int, family);
    QFETCH(int, row);
    QFETCH(QStringList, steps);
    QFETCH(QString, editor);
    CfgHost h(lang);
    h.open(family);
    h.choose(row);
    // Choosing one of these rows must not put a command into the editor; only the user's steps
    // may. Save and factory reset behave differently and have their own test.
    QVERIFY(h.editor->toPlainText().isEmpty());
    QVERIFY(applySteps(h.panel(), steps));
    // The editor shows line ends as "\n"; Send puts CR LF on the wire.
    QCOMPARE(h.editor->toPlainText(), QString(editor).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Only the NMEA panel has this combo; for the others the lookup gives null and the check is
    // skipped. The commas tell the product: "$CFGNMEA,h40,0" has two, so the rate must be enabled,
    // and "$CFGNMEA,h40" has one, so it must be disabled.
    if (auto *rate = h.control<QComboBox>(QStringLiteral("InsNmeaOpenCombo")))
        QCOMPARE(rate->isEnabled(), editor.count(QLatin1Char(',')) == 2);
    // Forgets the query sent when the row was chosen, so that the list afterwards holds just what
    // the Send button sent.
    h.sent.clear();
    h.sendButton->click();
    QCOMPARE(h.sentTexts(), QStringList{editor});
    QVERIFY(h.panel()->cfgPending);
}

void CfgPanelsTest::acknowledgements_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("status");
    QTest::newRow("INS acknowledged") << Row::Ins << QStringList{"index:ModeCombo=1"} << withChecksum("OK,CFGINS")
                                      << "配置成功";
    QTest::newRow("INS refused") << Row::Ins << QStringList{"index:ModeCombo=1"} << withChecksum("FAIL,CFGINS")
                                 << "配置失败";
    // An empty status means that the line was not taken as an answer and the set is still pending,
    // which acknowledgements() checks through cfgPending.
    QTest::newRow("another command's OK") << Row::Ins << QStringList{"index:ModeCombo=1"} << withChecksum("OK,CFGNAV")
                                          << "";
    QTest::newRow("OK with a wrong checksum") << Row::Geoid << QStringList{"index:FWDCombo=1"}
                                              << QByteArray("$OK,CFGGEOID*00\r\n") << "";
    // The first matching line decides. The FAIL ends the set, so the OK behind it in the same
    // chunk can no longer turn the status into a success.
    QTest::newRow("refused, then OK") << Row::Dynamics << QStringList{"click:dynmodel"}
                                      << withChecksum("FAIL,CFGDYN") + withChecksum("OK,CFGDYN") << "配置失败";
    QTest::newRow("OK among other output") << Row::Rotat << QStringList{"text:AnglezEdit=45"}
                                           << kOtherOutput + withChecksum("OK,CFGROTAT") + kOtherOutput << "配置成功";
    QTest::newRow("restart acknowledged") << Row::Restart << QStringList{"click:ColdStartRadio"}
                                          << withChecksum("OK,RESET") << "配置成功";
    QTest::newRow("save acknowledged") << Row::Save << QStringList{} << withChecksum("OK,CFGSAVE") << "配置成功";
    QTest::newRow("factory reset refused") << Row::Clear << QStringList{} << withChecksum("FAIL,CFGCLR") << "配置失败";
    // An OK with no checksum at all is accepted here, while the row above with a wrong one is
    // passed over: a checksum is optional in an acknowledgement but has to be right if present.
    QTest::newRow("NMEA, bare OK") << Row::Nmea << QStringList{"index:NmeaVerCombo=2"} << QByteArray("$OK\r\n")
                                   << "配置成功";
    QTest::newRow("odometer, OK not yet whole") << Row::Odometer << QStringList{"index:FWDCombo=1"}
                                                << QByteArray("$OK,CFGODOFWD*") << "";
}

void CfgPanelsTest::acknowledgements()
{
    QFETCH(int, row);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);
    CfgHost h;
    h.open(5);
    h.choose(row);
    QVERIFY(applySteps(h.panel(), steps));
    // This also covers the rows with no steps: save and factory reset must have filled the editor
    // by selection alone, otherwise Send would have nothing to send.
    QVERIFY(!h.editor->toPlainText().isEmpty());
    h.sendButton->click();
    QVERIFY(h.panel()->cfgPending);
    h.feed(reply);
    QCOMPARE(h.statusText(), status);
    QCOMPARE(h.panel()->cfgPending, status.isEmpty());
}

void CfgPanelsTest::saveAndClearFillTheEditorOnSelection()
{
    CfgHost h;
    h.open(4);
    // Opening the page already sent the query of its first row, which would otherwise spoil the
    // count below.
    h.sent.clear();
    h.choose(Row::Save);
    QCOMPARE(h.editor->toPlainText(), QStringLiteral("$CFGSAVE\n"));
    // Text the user left in the editor is replaced when another of these rows is chosen, so Send
    // cannot put out a command that belongs to the row before.
    h.editor->setPlainText(QStringLiteral("edited"));
    h.choose(Row::Clear);
    QCOMPARE(h.editor->toPlainText(), QStringLiteral("$CFGCLR\n"));
    // Neither item queries, and neither sends before Send.
    h.checkButton->click();
    QCOMPARE(h.sent.count(), 0);
    h.sendButton->click();
    QCOMPARE(h.sentTexts(), QStringList{"$CFGCLR\r\n"});
}

void CfgPanelsTest::receiverInformationIgnoresSets()
{
    CfgHost h;
    h.open(5);
    // Nothing was chosen yet: opening the page selects the first row, and that sends its query.
    QCOMPARE(h.sentTexts(), QStringList{"$PDTINFO\r\n"});
    h.feed(withChecksum("PDTINFO,TX980,hidden,HW-2,FW-3,PN-4,SN-5"));
    QCOMPARE(h.statusText(), QStringLiteral("查询成功"));
    // A set typed into the editor while the information is shown is not this panel's to judge.
    h.editor->setPlainText(QStringLiteral("$CFGSAVE"));
    h.sendButton->click();
    h.feed(withChecksum("OK,CFGSAVE"));
    QVERIFY(h.statusText().isEmpty());
    // The timeout takes two things: the injected clock has to pass the limit, and the page's timer
    // has to fire. Restarting the timer with 1 ms avoids a real wait, and QTRY_COMPARE runs the
    // event loop until the status changes.
    m_clock.advance(3);
    h.replyTimer->start(1);
    QTRY_COMPARE(h.statusText(), QStringLiteral("配置响应超时"));
    // The timeout concerns the set alone, so the information read earlier stays on display.
    QCOMPARE(controlState(h.panel(), QStringLiteral("lineEdit_SN")), QStringLiteral("SN-5"));
}

void CfgPanelsTest::leapForecastOfTheChosenSystem()
{
    CfgHost h;
    h.open(5);
    h.sent.clear();
    h.choose(Row::LeapForecast);
    // A freshly chosen panel asks for system 0, which is GPS. The combo's index is the number
    // sent, and the same number comes back as the first value of the reply.
    QCOMPARE(h.sentTexts(), QStringList{"$LSF,0\r\n"});
    auto *panel = qobject_cast<CFGLSFWidget *>(h.panel());
    QVERIFY(panel);
    h.feed(lsfReply("0,1,18,18,405504,2347,7,2347,-4,3"));
    QCOMPARE(h.statusText(), QStringLiteral("查询成功"));
    QCOMPARE(panel->values(), (QStringList{"0", "1", "18", "18", "405504", "2347", "7", "2347", "-4", "3"}));

    // Choosing Galileo queries it at once and empties the values until its reply.
    h.sent.clear();
    h.control<QComboBox>(QStringLiteral("comboBox"))->setCurrentIndex(3);
    QCOMPARE(h.sentTexts(), QStringList{"$LSF,3\r\n"});
    QCOMPARE(panel->values(), emptyValues());
    QVERIFY(panel->pollPending);
    // A late reply of GPS answers the earlier query, not this one.
    h.feed(lsfReply("0,1,18,18,405504,2347,7,2347,-4,3"));
    // The reply is well formed but its first value is 0 while system 3 was asked for. It must
    // neither fill the table nor end the query, or the forecast of one system would be shown under
    // the name of another.
    QCOMPARE(panel->values(), emptyValues());
    QVERIFY(panel->pollPending);
    h.feed(kOtherOutput + lsfReply("3,1,18,18,345600,1323,7,1323,1,2E-3"));
    QCOMPARE(h.statusText(), QStringLiteral("查询成功"));
    // Values are shown as received except for the exponent, where 2E-3 is displayed as 2e-3.
    QCOMPARE(panel->values(), (QStringList{"3", "1", "18", "18", "345600", "1323", "7", "1323", "1", "2e-3"}));
    QVERIFY(!panel->pollPending);
}

void CfgPanelsTest::leapForecastRefusesElevenFields()
{
    CfgHost h;
    h.open(4);
    // The constants follow list 0, so the row is translated to its position in the list of family
    // 4 before it is chosen.
    h.choose(CfgRows::forFamily(4, Row::LeapForecast));
    auto *panel = qobject_cast<CFGLSFWidget *>(h.panel());
    QVERIFY(panel);
    // The name, nine values and the checksum make eleven parts, one short of a full reply with ten
    // values. It is refused as a whole, and no row of the table is filled with the nine that did
    // arrive.
    h.feed(lsfReply("0,1,18,18,405504,2347,7,2347,-4"));
    QCOMPARE(h.statusText(), QStringLiteral("查询失败"));
    QCOMPARE(panel->values(), emptyValues());
}

void CfgPanelsTest::leapForecastReselectionSendsOneQuery()
{
    CfgHost h;
    h.open(5);
    h.choose(Row::LeapForecast);
    h.control<QComboBox>(QStringLiteral("comboBox"))->setCurrentIndex(1);
    h.feed(lsfReply("1,1,4,4,432000,991,7,991,-2,1"));
    QCOMPARE(h.statusText(), QStringLiteral("查询成功"));
    h.sent.clear();
    h.choose(Row::LeapForecast);
    // Choosing the row again puts the system back from index 1 to GPS. If that reset also raised
    // the combo's own query, the list would hold two entries or one for the wrong system.
    QCOMPARE(h.sentTexts(), QStringList{"$LSF,0\r\n"});
    QCOMPARE(controlState(h.panel(), QStringLiteral("comboBox")), QStringLiteral("GPS"));
    QCOMPARE(qobject_cast<CFGLSFWidget *>(h.panel())->values(), emptyValues());
}

void CfgPanelsTest::leapForecastOwnQueryTimesOut()
{
    CfgHost h;
    h.open(5);
    h.choose(Row::LeapForecast);
    // The page's own query has to be answered first, so that its reply timer is at rest and only
    // the query sent by the combo is left to time out.
    h.feed(lsfReply("0,1,18,18,405504,2347,7,2347,-4,3"));
    h.control<QComboBox>(QStringLiteral("comboBox"))->setCurrentIndex(2);
    // A query started inside the panel is timed by the panel's timer, not by the page's. The two
    // checks tell them apart, because a timeout raised by the page would show the same status
    // text.
    auto *timer = h.panel()->findChild<QTimer *>(QStringLiteral("queryTimer"));
    QVERIFY(timer && timer->isActive());
    QVERIFY(!h.replyTimer->isActive());
    // No byte at all comes back.
    m_clock.advance(3);
    timer->start(1);
    QTRY_COMPARE(h.statusText(), QStringLiteral("查询响应超时"));
    // The timeout also ends the query, so a reply that comes after it finds the panel no longer
    // waiting.
    QVERIFY(!h.panel()->pollPending);
}

QTEST_MAIN(CfgPanelsTest)
#include "tst_cfg_panels.moc"
