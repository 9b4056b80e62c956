// The CONFIG panels of the ports, Ethernet, heading, event inputs, solution engines, antenna,
// stand-alone position, DGPS time-out and phase-range rate: what a user's choice puts into the
// editor, what a listing sets and how it ends, how echoes are judged, the time-out, and the
// value rules of their edits. Panels are made as the page host makes them, by meta-object.

#include "cfgreply.h"
#include "cfgtestkit.h"
#include "panels/config/cfgalgwidgets.h"
#include "panels/config/cfgantennawidgets.h"
#include "panels/config/cfgcarrierdgpswidgets.h"
#include "panels/config/cfgeventwidget.h"
#include "panels/config/cfgheadingwidget.h"
#include "panels/config/cfgportwidgets.h"
#include "panels/config/cfgstandalonewidgets.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

// QTest::addColumn and QFETCH pass values through Qt's meta-type system, which needs this
// declaration for a pointer to a QMetaObject.
Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

// The tables name a panel by its meta-object, so one test body can build any of them without
// knowing the class.
const QMetaObject *const kPvt = &cfgAlgPVTwidget::staticMetaObject;
const QMetaObject *const kReset = &cfgAlgResetwidget::staticMetaObject;
const QMetaObject *const kDelta = &cfgAntennaDeltahenWidget::staticMetaObject;
const QMetaObject *const kJam = &cfgAntiJamWidget::staticMetaObject;
const QMetaObject *const kStandalone = &cfgArtkwidget::staticMetaObject;
const QMetaObject *const kAntenna = &cfgBaseAntennaModelWidget::staticMetaObject;
const QMetaObject *const kPhase = &cfgCarrierPhaseWidget::staticMetaObject;
const QMetaObject *const kDgps = &cfgDgpstimewidget::staticMetaObject;
const QMetaObject *const kCom = &CfgComWidget::staticMetaObject;
const QMetaObject *const kEth = &cfgEth1widget::staticMetaObject;
const QMetaObject *const kEvent = &cfgEVENTwidget::staticMetaObject;
const QMetaObject *const kHeading = &cfgHeadingwidget::staticMetaObject;

// Each argument is the text after the port name and not just a number, so a row can pass "9600 X"
// to make a malformed line.
QByteArray comLines(const QByteArray &r1, const QByteArray &r2, const QByteArray &r3)
{
    return listingLine("COM1", "CONFIG COM1 " + r1) + listingLine("COM2", "CONFIG COM2 " + r2)
        + listingLine("COM3", "CONFIG COM3 " + r3);
}
// Stands after an EVENT or HEADING block in the tables. Those panels cannot know from one line
// whether more will follow, and these COM lines are what ends the block.
const QByteArray kComTail = comLines("115200", "115200", "115200");
// A log whose name begins with HEADING but which is neither a listing line nor an echo. It is put
// between real lines to show that the panels do not take it for their own.
const QByteArray kHeadingLog = "#HEADINGA,COM1,0,55.0,FINESTEERING,2200,1000.000,0,0,0;SOL_COMPUTED,NARROW_INT,"
                               "1.2,90.0,0.5,0.0,0.1,0.2,\"999\",20,18,18,16,0,00,0,0*12345678\r\n";

} // namespace

// The tests share one pattern: build a Panel from a meta-object, apply user steps written as text,
// arm it for a query or a set, feed bytes to onUpdateBuffer, then look at the editor, the controls
// and the recorded states. Time comes from a ManualClock, so no test waits for real seconds.
class ConfigPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void madeByMetaObject_data();
    void madeByMetaObject();
    void buildingLeavesEditor_data();
    void buildingLeavesEditor();
    void compose_data();
    void compose();
    void listing_data();
    void listing();
    void readingComposesOnce_data();
    void readingComposesOnce();
    void echoes_data();
    void echoes();
    void silenceTimesOutOnce_data();
    void silenceTimesOutOnce();
    void validators_data();
    void validators();
    void englishTexts();

private:
    // Kept out of the slots, because Qt Test would run a private slot as a test of its own.
    void allPanels();
};

// Adds one row per panel, named after its class. A new panel has to be added to this list to be
// covered by the tests that use it.
void ConfigPanelsTest::allPanels()
{
    QTest::addColumn<const QMetaObject *>("meta");
    for (const QMetaObject *meta : {kPvt, kReset, kDelta, kJam, kStandalone, kAntenna, kPhase, kDgps, kCom, kEth,
                                    kEvent, kHeading})
        QTest::newRow(meta->className()) << meta;
}

void ConfigPanelsTest::madeByMetaObject_data()
{
    allPanels();
}

void ConfigPanelsTest::madeByMetaObject()
{
    QFETCH(const QMetaObject *, meta);
    // The host's two-argument form, and the shorter ones the defaults allow.
    Panel p(meta);
    QVERIFY(p.widget);
    // The object name is that of the base class for every panel, so code that looks a panel up by
    // name finds it whichever one is shown.
    QCOMPARE(p.widget->objectName(), QStringLiteral("CfgBaseWidget1"));
    QVERIFY(p.widget->findChild<QFrame *>(QStringLiteral("Frame")));
    // newInstance finds only constructors marked as invokable and returns null when no signature
    // fits. The cast of a null pointer then fails the check. With no parent given, the unique_ptr
    // owns the panel.
    std::unique_ptr<QObject> noArguments(meta->newInstance());
    QVERIFY(qobject_cast<CfgBaseWidget1 *>(noArguments.get()));
    // The type named in Q_ARG must match the constructor's parameter type, so the null pointer is
    // passed as a QWidget pointer.
    std::unique_ptr<QObject> parentOnly(meta->newInstance(Q_ARG(QWidget *, nullptr)));
    QVERIFY(qobject_cast<CfgBaseWidget1 *>(parentOnly.get()));
}

// Some panels start with a button already checked, such as DGPS off or ETH1 DHCP, and others with
// none. Both kinds must leave the editor alone.
void ConfigPanelsTest::buildingLeavesEditor_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("state");   // "name=value" as controlState gives it
    QTest::newRow("DGPS") << kDgps << QStringList{"rdio_Dgps_off=1", "rdio_Dgps_on=0", "lineEdit="};
    QTest::newRow("STANDALONE") << kStandalone << QStringList{"rdio_artk_on_2=1", "lineEdit_lat_2="};
    // The lists already show 460800, but with no box ticked these rates stand for no command.
    QTest::newRow("COM") << kCom
                         << QStringList{"checkBoxCom1=0", "checkBoxCom2=0", "checkBoxCom3=0",
                                        "Baud1ComboBox=460800", "Baud2ComboBox=460800", "Baud3ComboBox=460800"};
    QTest::newRow("ETH1") << kEth << QStringList{"rdio_DHCP=1", "rdio_ETH1=0", "lineEdit_IP="};
    QTest::newRow("EVENT") << kEvent << QStringList{"rdio_enable=0", "rdio_disable=0", "rdio_enable_2=0",
                                                    "comboBox_1=上升沿有效", "lineEdit_tguard_2="};
    // The reliability list starts on its third entry, which is why later rows expect RELIABILITY 3
    // without choosing anything.
    QTest::newRow("HEADING") << kHeading
                             << QStringList{"rdio_heading_fixlength=0", "rdio_heading_reliability=0",
                                            "comboBox_reliability=可靠性要求较严*", "lineEdit_pitchoffset="};
    QTest::newRow("BASEANTENNAMODEL") << kAntenna << QStringList{"comboBox_type=NO", "lineEdit_name="};
    QTest::newRow("ANTIJAM") << kJam << QStringList{"radio_auto=0", "radio_force=0", "radio_close=0"};
    QTest::newRow("PVTALG") << kPvt << QStringList{"rdio_single=0", "rdio_auto=0", "rdio_multi=0"};
    QTest::newRow("ALGRESET") << kReset << QStringList{"rdio_heading=0"};
    QTest::newRow("RTCMPHASERATE") << kPhase << QStringList{"radio_Yes=0", "radio_No=0"};
    QTest::newRow("ANTENNADELTAHEN") << kDelta << QStringList{"lineEdit_height=", "lineEdit_north="};
}

// Setting up the controls can fire the same signals as a user's choice. If one of them composed a
// command here, opening a page and pressing Send would change the receiver.
void ConfigPanelsTest::buildingLeavesEditor()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, state);
    Panel p(meta);
    // A panel that has just been built sends nothing by the next Send.
    QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
    // The list holds one entry per composed command line, so it must be empty as long as nothing
    // has been composed.
    QVERIFY(p.widget->lineMarkers.isEmpty());
    for (const QString &entry : qAsConst(state)) {
        // Splits at the first equals sign: "lineEdit=" gives the name lineEdit and an empty
        // expected value.
        const int equals = entry.indexOf(QLatin1Char('='));
        QCOMPARE(controlState(p.widget.get(), entry.left(equals)), entry.mid(equals + 1));
    }
}

// Each row gives the user's steps, the exact text to send and the number of lines in it. Blanks
// matter: an empty field still keeps its separator.
void ConfigPanelsTest::compose_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("lines");

    QTest::newRow("ALGRESET heading engine") << kReset << QStringList{"click:rdio_heading"}
                                             << "CONFIG ALGRESET HEADING\r\n" << 1;
    // The two choices exclude each other, and the second click replaces the first line instead of
    // adding another.
    QTest::newRow("ALGRESET second click wins") << kReset << QStringList{"click:rdio_heading", "click:rdio_slaver_adr"}
                                                << "CONFIG ALGRESET ADR\r\n" << 1;
    QTest::newRow("PVTALG auto") << kPvt << QStringList{"click:rdio_auto"} << "CONFIG PVTALG AUTO\r\n" << 1;
    // East and north are empty but their separators stay, so 1.5 is followed by two blanks and
    // then the line end.
    QTest::newRow("ANTENNADELTAHEN height alone") << kDelta << QStringList{"text:lineEdit_height=1.5"}
                                                  << "CONFIG ANTENNADELTAHEN 1.5  \r\n" << 1;
    // The edits are filled from last to first, yet the command keeps its own order of height,
    // east, north.
    QTest::newRow("ANTENNADELTAHEN all three")
        << kDelta << QStringList{"text:lineEdit_north=3", "text:lineEdit_east=2.25", "text:lineEdit_height=1.5"}
        << "CONFIG ANTENNADELTAHEN 1.5 2.25 3\r\n" << 1;
    QTest::newRow("ANTIJAM off") << kJam << QStringList{"click:radio_close"} << "CONFIG ANTIJAM DISABLE\r\n" << 1;
    QTest::newRow("ANTIJAM forced") << kJam << QStringList{"click:radio_force"} << "CONFIG ANTIJAM FORCE\r\n" << 1;
    // This choice carries no value, so only the blank after ENABLE is left. A waiting time adds
    // one value there and a start position three, which is how the listing tells the three apart
    // again.
    QTest::newRow("STANDALONE own position") << kStandalone << QStringList{"click:rdio_artk_dynamic_2"}
                                             << "CONFIG STANDALONE ENABLE \r\n" << 1;
    QTest::newRow("STANDALONE off") << kStandalone << QStringList{"click:rdio_artk_off_2"}
                                    << "CONFIG STANDALONE DISABLE\r\n" << 1;
    QTest::newRow("STANDALONE start position")
        << kStandalone
        << QStringList{"click:rdio_artk_on_2", "text:lineEdit_lat_2=31.5", "text:lineEdit_lon_2=121.2",
                       "text:lineEdit_height_2=10"}
        << "CONFIG STANDALONE ENABLE 31.5 121.2 10\r\n" << 1;
    QTest::newRow("STANDALONE waiting time") << kStandalone
                                             << QStringList{"click:rdio_artk_init_2", "text:lineEdit_time_2=30"}
                                             << "CONFIG STANDALONE ENABLE 30\r\n" << 1;
    // The checked button decides which values the command carries, not the edit typed into.
    QTest::newRow("STANDALONE time typed while coordinates chosen")
        << kStandalone << QStringList{"text:lineEdit_time_2=30"} << "CONFIG STANDALONE ENABLE   \r\n" << 1;
    // Three empty fields leave four blanks between the command name and USER. Choosing the type
    // alone is enough to compose the line.
    QTest::newRow("BASEANTENNAMODEL USER with empty edits") << kAntenna << QStringList{"choose:comboBox_type=USER"}
                                                            << "CONFIG BASEANTENNAMODEL    USER\r\n" << 1;
    // The quotes are added because the name holds a blank. Without them MY and ANT would read as
    // two fields and push the serial number out of place.
    QTest::newRow("BASEANTENNAMODEL name with a blank quoted")
        << kAntenna << QStringList{"text:lineEdit_sn=a0001", "text:lineEdit_setupID=7", "text:lineEdit_name=MY ANT"}
        << "CONFIG BASEANTENNAMODEL \"MY ANT\" a0001 7 NO\r\n" << 1;
    // No blank in the name, so no quotes. The empty serial number and setup ID leave three blanks
    // before NO.
    QTest::newRow("BASEANTENNAMODEL name without blank") << kAntenna << QStringList{"text:lineEdit_name=ADVNULLANTENNA"}
                                                         << "CONFIG BASEANTENNAMODEL ADVNULLANTENNA   NO\r\n" << 1;
    QTest::newRow("RTCMPHASERATE opposite") << kPhase << QStringList{"click:radio_No"}
                                            << "CONFIG RTCMPHASERATE NEGATIVE \r\n" << 1;
    QTest::newRow("RTCMPHASERATE same") << kPhase << QStringList{"click:radio_Yes"}
                                        << "CONFIG RTCMPHASERATE POSITIVE \r\n" << 1;
    QTest::newRow("DGPS time-out") << kDgps << QStringList{"click:rdio_Dgps_on", "text:lineEdit=300"}
                                   << "CONFIG DGPS TIMEOUT 300\r\n" << 1;
    // An empty field is still composed, with nothing after the blank. It is not turned into 0,
    // which would mean off.
    QTest::newRow("DGPS on, empty field") << kDgps << QStringList{"click:rdio_Dgps_on"} << "CONFIG DGPS TIMEOUT \r\n"
                                          << 1;
    // Off is sent as time-out 0. The 300 typed before stays out of the command.
    QTest::newRow("DGPS off") << kDgps << QStringList{"click:rdio_Dgps_on", "text:lineEdit=300", "click:rdio_Dgps_off"}
                              << "CONFIG DGPS TIMEOUT 0\r\n" << 1;
    // The rate was never chosen, so the command takes the one the list shows from the start.
    QTest::newRow("COM2 alone") << kCom << QStringList{"click:checkBoxCom2"} << "Config com2 460800\r\n" << 1;
    // COM3 is ticked before COM1, but the lines follow the port order. The rates were chosen
    // before the boxes were ticked and count all the same.
    QTest::newRow("COM1 and COM3")
        << kCom << QStringList{"choose:Baud1ComboBox=115200", "choose:Baud3ComboBox=921600", "click:checkBoxCom3",
                               "click:checkBoxCom1"}
        << "Config com1 115200\r\nConfig com3 921600\r\n" << 2;
    // Taking the tick away removes the line again and leaves both the text and the line count
    // empty.
    QTest::newRow("COM box cleared again") << kCom << QStringList{"click:checkBoxCom2", "click:checkBoxCom2"} << "" << 0;
    // DHCP is checked from the start, so this click does not change the button's state. It must
    // compose the line all the same, so the panel cannot rely on a change of state alone.
    QTest::newRow("ETH1 DHCP") << kEth << QStringList{"click:rdio_DHCP"} << "CONFIG ETH1 DHCP\r\n" << 1;
    // Four empty addresses leave four blanks after ETH1.
    QTest::newRow("ETH1 manual, empty fields") << kEth << QStringList{"click:rdio_ETH1"} << "CONFIG ETH1    \r\n" << 1;
    QTest::newRow("ETH1 manual")
        << kEth
        << QStringList{"click:rdio_ETH1", "text:lineEdit_IP=192.168.1.20", "text:lineEdit_gateway=192.168.1.1",
                       "text:lineEdit_netmask=255.255.255.0", "text:lineEdit_dns_server=192.168.1.2"}
        << "CONFIG ETH1 192.168.1.20 192.168.1.1 255.255.255.0 192.168.1.2\r\n" << 1;
    // The second input is set first, yet EVENT comes before EVENT2. List index 1 gives NEGATIVE,
    // and the untouched list of the first input gives POSITIVE.
    QTest::newRow("EVENT both inputs")
        << kEvent
        << QStringList{"click:rdio_enable_2", "index:comboBox_2=1", "text:lineEdit_tguard_2=200", "click:rdio_enable",
                       "text:lineEdit_tguard=100"}
        << "CONFIG EVENT ENABLE POSITIVE 100\r\nCONFIG EVENT2 ENABLE NEGATIVE 200\r\n" << 2;
    QTest::newRow("EVENT on, empty guard") << kEvent << QStringList{"click:rdio_enable"}
                                           << "CONFIG EVENT ENABLE POSITIVE \r\n" << 1;
    // EVENT has no button checked on a fresh panel, so it adds no line. The blank after DISABLE is
    // kept.
    QTest::newRow("EVENT2 off") << kEvent << QStringList{"click:rdio_disable_2"} << "CONFIG EVENT2 DISABLE \r\n" << 1;
    // The steps run roughly backwards to show that the order of the lines is fixed: mode, offset,
    // reliability, length. Reliability 3 comes from the list's third entry, which nobody chose
    // here.
    QTest::newRow("HEADING four lines in order")
        << kHeading
        << QStringList{"click:rdio_heading_length", "text:lineEdit_fixlength=1.2", "text:lineEdit_wuchafanwei=0.1",
                       "click:rdio_heading_reliability", "click:rdio_heading_offset",
                       "text:lineEdit_headingoffset=1.5", "text:lineEdit_pitchoffset=-2",
                       "click:rdio_heading_static"}
        << "CONFIG HEADING STATIC\r\nCONFIG HEADING OFFSET 1.5 -2\r\nCONFIG HEADING RELIABILITY 3\r\n"
           "CONFIG HEADING LENGTH 1.2 0.1\r\n"
        << 4;
    QTest::newRow("HEADING offset alone, empty") << kHeading << QStringList{"click:rdio_heading_offset"}
                                                 << "CONFIG HEADING OFFSET  \r\n" << 1;
    // The level sent is the list index plus one: index 3 gives 4.
    QTest::newRow("HEADING reliability strict") << kHeading
                                                << QStringList{"click:rdio_heading_reliability",
                                                               "index:comboBox_reliability=3"}
                                                << "CONFIG HEADING RELIABILITY 4\r\n" << 1;
}

// The editor text and the line count are checked together. The count has to agree with the text,
// because a set waits for one echo per line.
void ConfigPanelsTest::compose()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, sent);
    QFETCH(int, lines);
    Panel p(meta);
    QVERIFY(applySteps(p.widget.get(), steps));
    QCOMPARE(p.sentText(), sent);
    QCOMPARE(p.widget->lineMarkers.size(), lines);
}

// A read ends in 0 when the answer was taken, in 1 when the panel's own line could not be
// understood, and in -1 when the panel still waits. The state column is checked in all three
// cases, so it also shows what a failed or unfinished read leaves alone.
void ConfigPanelsTest::listing_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("outcome");         // -1: still waiting
    QTest::addColumn<QStringList>("state");   // "name=value" afterwards

    // A listing line for a key that none of these panels owns. It must be passed over without
    // ending or failing the read.
    const QByteArray agnss = listingLine("AGNSS", "CONFIG AGNSS DISABLE");
    using L = QList<QByteArray>;

    // Letter case in the command text does not matter, and the foreign AGNSS line in front is
    // skipped.
    QTest::newRow("PVTALG auto in lower case")
        << kPvt << QStringList() << L{agnss + "$CONFIG,PVTALG,config pvtalg auto*00\r\n"} << 0
        << QStringList{"rdio_auto=1"};
    QTest::newRow("PVTALG without a value") << kPvt << QStringList() << L{withChecksum("CONFIG,PVTALG,CONFIG PVTALG")}
                                            << 1 << QStringList{"rdio_single=0", "rdio_auto=0", "rdio_multi=0"};
    // The key has to match as a whole. PVTALGX belongs to something else, so the panel neither
    // takes the value nor fails but goes on waiting.
    QTest::newRow("PVTALG key that only begins alike")
        << kPvt << QStringList() << L{listingLine("PVTALGX", "CONFIG PVTALGX AUTO")} << -1 << QStringList{"rdio_auto=0"};

    // Three zeros stand for no given position, so the other button is checked and the latitude 5
    // typed before is not overwritten.
    QTest::newRow("STANDALONE 0 0 0 is the receiver's own position")
        << kStandalone << QStringList{"text:lineEdit_lat_2=5"}
        << L{listingLine("STANDALONE", "CONFIG STANDALONE ENABLE 0 0 0")} << 0
        << QStringList{"rdio_artk_dynamic_2=1", "lineEdit_lat_2=5"};
    QTest::newRow("STANDALONE start position")
        << kStandalone << QStringList() << L{listingLine("STANDALONE", "CONFIG STANDALONE ENABLE 31.5 121.2 10")} << 0
        << QStringList{"rdio_artk_on_2=1", "lineEdit_lat_2=31.5", "lineEdit_lon_2=121.2", "lineEdit_height_2=10"};
    // The number of values decides the meaning: one is a waiting time, three are a position.
    QTest::newRow("STANDALONE waiting time") << kStandalone << QStringList()
                                             << L{listingLine("STANDALONE", "CONFIG STANDALONE ENABLE 100")} << 0
                                             << QStringList{"rdio_artk_init_2=1", "lineEdit_time_2=100"};
    // Two values fit neither form, so the read fails. The checked button is the one the panel was
    // built with, not a result of the read.
    QTest::newRow("STANDALONE two values") << kStandalone << QStringList()
                                           << L{listingLine("STANDALONE", "CONFIG STANDALONE ENABLE 31.5 121.2")} << 1
                                           << QStringList{"rdio_artk_on_2=1", "lineEdit_lat_2="};
    QTest::newRow("STANDALONE enabled, no value") << kStandalone << QStringList()
                                                  << L{listingLine("STANDALONE", "CONFIG STANDALONE ENABLE")} << 1
                                                  << QStringList{"rdio_artk_dynamic_2=0"};
    QTest::newRow("STANDALONE off, lower-case key") << kStandalone << QStringList()
                                                    << L{"$CONFIG,standalone,config standalone disable*00\r\n"} << 0
                                                    << QStringList{"rdio_artk_off_2=1"};

    // The quoted name counts as one value, although it holds two blanks, and the quotes do not
    // reach the edit.
    QTest::newRow("BASEANTENNAMODEL quoted name with a blank")
        << kAntenna << QStringList()
        << L{listingLine("BASEANTENNAMODEL", "CONFIG BASEANTENNAMODEL \"My Ant 2\" a0001 12 USER")} << 0
        << QStringList{"lineEdit_name=My Ant 2", "lineEdit_sn=a0001", "lineEdit_setupID=12", "comboBox_type=USER"};
    // Keywords are matched without regard to case, but names must come through unchanged, so the
    // line may not be converted to upper case as a whole.
    QTest::newRow("BASEANTENNAMODEL keeps the case")
        << kAntenna << QStringList()
        << L{listingLine("BASEANTENNAMODEL", "CONFIG BASEANTENNAMODEL AdvNullAntenna a0001 0 NO")} << 0
        << QStringList{"lineEdit_name=AdvNullAntenna", "lineEdit_sn=a0001", "comboBox_type=NO"};
    // RADOME is not in the list. The type stays at USER while the other values are still set, and
    // the read counts as good.
    QTest::newRow("BASEANTENNAMODEL unknown type keeps the list")
        << kAntenna << QStringList{"choose:comboBox_type=USER"}
        << L{listingLine("BASEANTENNAMODEL", "CONFIG BASEANTENNAMODEL ANT a0002 3 RADOME")} << 0
        << QStringList{"lineEdit_sn=a0002", "comboBox_type=USER"};
    // Three values where four are needed. The name stays empty although one came, so the count is
    // checked before any edit is filled.
    QTest::newRow("BASEANTENNAMODEL too few values")
        << kAntenna << QStringList() << L{listingLine("BASEANTENNAMODEL", "CONFIG BASEANTENNAMODEL ANT a0002 3")} << 1
        << QStringList{"lineEdit_name="};

    // A time-out of 0 checks the off button and leaves the 55 in the edit, so turning it on again
    // finds the old value.
    QTest::newRow("DGPS 0") << kDgps << QStringList{"click:rdio_Dgps_on", "text:lineEdit=55"}
                            << L{listingLine("DGPS", "CONFIG DGPS TIMEOUT 0")} << 0
                            << QStringList{"rdio_Dgps_off=1", "lineEdit=55"};
    QTest::newRow("DGPS 300") << kDgps << QStringList() << L{agnss, listingLine("DGPS", "CONFIG DGPS TIMEOUT 300")} << 0
                              << QStringList{"rdio_Dgps_on=1", "lineEdit=300"};
    // Text that is not a number is handled like 0: the panel goes to off and the word does not
    // reach the edit.
    QTest::newRow("DGPS not a number") << kDgps << QStringList{"click:rdio_Dgps_on"}
                                       << L{listingLine("DGPS", "CONFIG DGPS TIMEOUT soon")} << 0
                                       << QStringList{"rdio_Dgps_off=1", "lineEdit="};
    // A number alone is not enough, because the word before it must be TIMEOUT.
    QTest::newRow("DGPS without TIMEOUT") << kDgps << QStringList() << L{listingLine("DGPS", "CONFIG DGPS AGE 300")} << 1
                                          << QStringList{"rdio_Dgps_off=1"};
    // The edit's own upper limit is 1800, but a value that comes from the receiver is shown as it
    // is and not cut or refused.
    QTest::newRow("DGPS value shown as it came, outside the range")
        << kDgps << QStringList() << L{listingLine("DGPS", "CONFIG DGPS TIMEOUT 3600")} << 0
        << QStringList{"rdio_Dgps_on=1", "lineEdit=3600"};

    // Manual addressing is checked beforehand so that the read has to switch the panel back.
    QTest::newRow("ETH1 DHCP") << kEth << QStringList{"click:rdio_ETH1"} << L{listingLine("ETH1", "CONFIG ETH1 DHCP")}
                               << 0 << QStringList{"rdio_DHCP=1", "rdio_ETH1=0"};
    QTest::newRow("ETH1 addresses")
        << kEth << QStringList()
        << L{listingLine("ETH1", "CONFIG ETH1 192.168.1.20 192.168.1.1 255.255.255.0 192.168.1.2")} << 0
        << QStringList{"rdio_ETH1=1", "rdio_DHCP=0", "lineEdit_IP=192.168.1.20", "lineEdit_gateway=192.168.1.1",
                       "lineEdit_netmask=255.255.255.0", "lineEdit_dns_server=192.168.1.2"};
    // One address is missing, so nothing is set: DHCP stays checked from the start and the address
    // edit stays empty.
    QTest::newRow("ETH1 three addresses") << kEth << QStringList()
                                          << L{listingLine("ETH1", "CONFIG ETH1 1.1.1.1 2.2.2.2 3.3.3.3")} << 1
                                          << QStringList{"rdio_DHCP=1", "lineEdit_IP="};

    QTest::newRow("COM rates") << kCom << QStringList() << L{agnss + comLines("9600", "230400", "921600")} << 0
                               << QStringList{"Baud1ComboBox=9600", "Baud2ComboBox=230400", "Baud3ComboBox=921600"};
    // 4800 is not among the entries, so the first list stays at 460800 while COM2 is still set to
    // 9600. A rate missing from the list does not fail the read.
    QTest::newRow("COM 4800 keeps the list") << kCom << QStringList() << L{comLines("4800", "9600", "9600")} << 0
                                             << QStringList{"Baud1ComboBox=460800", "Baud2ComboBox=9600"};
    // One port line with extra text fails the whole answer, even though the other two are good.
    QTest::newRow("COM trailing text") << kCom << QStringList() << L{comLines("9600 X", "9600", "9600")} << 1
                                       << QStringList{"Baud1ComboBox=460800"};
    // The malformed COM1 line comes first and a good one follows. The later line does not make up
    // for it.
    QTest::newRow("COM double blank") << kCom << QStringList()
                                      << L{listingLine("COM1", "CONFIG COM1  9600") + comLines("9600", "9600", "9600")}
                                      << 1 << QStringList{"Baud1ComboBox=460800"};
    // The COM2 line is cut after 20 bytes and finished in the next call, so the panel has to keep
    // the unfinished rest between calls. GGA lines stand between the port lines but never inside
    // one.
    QTest::newRow("COM $GPGGA between lines, split in chunks")
        << kCom << QStringList()
        << L{listingLine("COM1", "CONFIG COM1 9600") + kGga + listingLine("COM2", "CONFIG COM2 19200").left(20),
             listingLine("COM2", "CONFIG COM2 19200").mid(20) + kGga, listingLine("COM3", "CONFIG COM3 38400")}
        << 0 << QStringList{"Baud1ComboBox=9600", "Baud2ComboBox=19200", "Baud3ComboBox=38400"};
    // The first list still shows 460800 although its 9600 has arrived, because rates are set only
    // when all three ports are in.
    QTest::newRow("COM two ports only: waits") << kCom << QStringList()
                                               << L{listingLine("COM1", "CONFIG COM1 9600") + listingLine("COM2", "CONFIG COM2 9600")}
                                               << -1 << QStringList{"Baud1ComboBox=460800"};

    // The guard time may be missing after the polarity. The 7 typed before then stays, as the
    // listing says nothing about it.
    QTest::newRow("EVENT on without guard, EVENT2 off")
        << kEvent << QStringList{"text:lineEdit_tguard=7"}
        << L{listingLine("EVENT", "CONFIG EVENT ENABLE NEGATIVE") + listingLine("EVENT2", "CONFIG EVENT2 DISABLE")
             + kComTail}
        << 0
        << QStringList{"rdio_enable=1", "comboBox_1=下降沿有效", "lineEdit_tguard=7", "rdio_disable_2=1"};
    // FALLING is not a word the panel sends itself, yet it is shown as falling edge and does not
    // fail the read. The guard time 4 after it is still read.
    QTest::newRow("EVENT guard and any other polarity word")
        << kEvent << QStringList()
        << L{listingLine("EVENT", "CONFIG EVENT DISABLE") + listingLine("EVENT2", "CONFIG EVENT2 ENABLE FALLING 4")
             + kComTail}
        << 0 << QStringList{"rdio_disable=1", "rdio_enable_2=1", "comboBox_2=下降沿有效", "lineEdit_tguard_2=4"};
    // The AGNSS line does not end the block, so EVENT2 may still come. The off button stays
    // unchecked because nothing is set before the end.
    QTest::newRow("EVENT block not ended") << kEvent << QStringList()
                                           << L{listingLine("EVENT", "CONFIG EVENT DISABLE") + agnss} << -1
                                           << QStringList{"rdio_disable=0"};
    QTest::newRow("EVENT other output between the lines")
        << kEvent << QStringList()
        << L{listingLine("EVENT", "CONFIG EVENT ENABLE POSITIVE 10") + kGga + kHeadingLog
             + listingLine("EVENT2", "CONFIG EVENT2 ENABLE POSITIVE 20") + kComTail}
        << 0 << QStringList{"lineEdit_tguard=10", "lineEdit_tguard_2=20"};
    // Unlike the guard time, the polarity is required after ENABLE. Without it neither the button
    // nor the list is changed.
    QTest::newRow("EVENT on without a polarity") << kEvent << QStringList()
                                                 << L{listingLine("EVENT", "CONFIG EVENT ENABLE") + kComTail} << 1
                                                 << QStringList{"rdio_enable=0", "comboBox_1=上升沿有效"};
    // Only ENABLE and DISABLE are known here, and another word fails the read without a guess at
    // the state.
    QTest::newRow("EVENT neither on nor off") << kEvent << QStringList()
                                              << L{listingLine("EVENT", "CONFIG EVENT PAUSE") + kComTail} << 1
                                              << QStringList{"rdio_disable=0", "rdio_enable=0"};

    // Four lines share the key HEADING, so the word after it tells which setting each one carries.
    const QByteArray headingBlock = listingLine("HEADING", "CONFIG HEADING VARIABLELENGTH")
        + listingLine("HEADING", "CONFIG HEADING OFFSET 1.5 -2.0") + listingLine("HEADING", "CONFIG HEADING RELIABILITY 2")
        + listingLine("HEADING", "CONFIG HEADING LENGTH 1.20 0.05");
    // The values appear as they were written: 1.20 keeps its last zero and -2.0 its decimal. Level
    // 2 selects the second entry of the list.
    const QStringList headingState{"rdio_heading_variable=1", "rdio_heading_offset=1", "lineEdit_headingoffset=1.5",
                                   "lineEdit_pitchoffset=-2.0", "rdio_heading_reliability=1",
                                   "comboBox_reliability=可靠性要求一般", "rdio_heading_length=1",
                                   "lineEdit_fixlength=1.20", "lineEdit_wuchafanwei=0.05"};
    QTest::newRow("HEADING block") << kHeading << QStringList() << L{agnss + headingBlock + kComTail} << 0 << headingState;
    // The block is cut after 60 bytes, in the middle of a line. The SMOOTH line holds the word
    // HEADING too, but its key is another one, so it must not change or fail the heading settings.
    QTest::newRow("HEADING log and GGA between, SMOOTH HEADING after the block")
        << kHeading << QStringList()
        << L{headingBlock.left(60), headingBlock.mid(60) + kHeadingLog + kGga
                                        + listingLine("SMOOTH", "CONFIG SMOOTH HEADING 10") + kComTail}
        << 0 << headingState;
    // The levels run from 1 to 4. With 0 the setting is marked as present, the list stays on its
    // first entry, and the read is still good.
    QTest::newRow("HEADING reliability 0 keeps the list")
        << kHeading << QStringList{"index:comboBox_reliability=0"}
        << L{listingLine("HEADING", "CONFIG HEADING RELIABILITY 0") + kComTail} << 0
        << QStringList{"rdio_heading_reliability=1", "comboBox_reliability=可靠性要求宽松"};
    // The same above the range. Here the list stays on its third entry, the one it was built with.
    QTest::newRow("HEADING reliability 5 keeps the list")
        << kHeading << QStringList() << L{listingLine("HEADING", "CONFIG HEADING RELIABILITY 5") + kComTail} << 0
        << QStringList{"rdio_heading_reliability=1", "comboBox_reliability=可靠性要求较严*"};
    // The unknown TILT fails the read, but the mode from the line before it stays set. A failed
    // heading read can therefore leave part of its settings in the panel.
    QTest::newRow("HEADING unknown setting") << kHeading << QStringList()
                                             << L{listingLine("HEADING", "CONFIG HEADING FIXLENGTH")
                                                  + listingLine("HEADING", "CONFIG HEADING TILT 3") + kComTail}
                                             << 1 << QStringList{"rdio_heading_fixlength=1"};
    // The checksum is never read as a value.
    QTest::newRow("HEADING RELIABILITY without a value")
        << kHeading << QStringList{"index:comboBox_reliability=0"}
        << L{"$CONFIG,HEADING,CONFIG HEADING RELIABILITY*02\r\n" + kComTail} << 1
        << QStringList{"rdio_heading_reliability=0", "comboBox_reliability=可靠性要求宽松"};
    // OFFSET needs both angles. With one alone, even its button stays unchecked.
    QTest::newRow("HEADING OFFSET with one value") << kHeading << QStringList()
                                                   << L{listingLine("HEADING", "CONFIG HEADING OFFSET 1") + kComTail}
                                                   << 1 << QStringList{"rdio_heading_offset=0"};
}

// The steps run before arm, so they stand for choices made before the query. The bytes are then
// fed chunk by chunk, as a serial link would deliver them.
void ConfigPanelsTest::listing()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, before);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, outcome);
    QFETCH(QStringList, state);
    ManualClock clock;
    Panel p(meta);
    QVERIFY(applySteps(p.widget.get(), before));
    p.arm(true);
    for (const QByteArray &chunk : qAsConst(chunks))
        p.widget->onUpdateBuffer(chunk);
    QCOMPARE(p.outcome(), outcome);
    // A finished read must report once, mark the report as a query and stop waiting. A second
    // report would overwrite the status the user sees.
    if (outcome >= 0) {
        QCOMPARE(p.states->count(), 1);
        QCOMPARE(p.states->at(0).at(0).toBool(), true);
        QVERIFY(!p.widget->pollPending);
    }
    for (const QString &entry : qAsConst(state)) {
        const int equals = entry.indexOf(QLatin1Char('='));
        QCOMPARE(controlState(p.widget.get(), entry.left(equals)), entry.mid(equals + 1));
    }
}

// After a read the editor must stand for the panel as it now is, so that a Send without further
// changes repeats the receiver's own settings.
void ConfigPanelsTest::readingComposesOnce_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("editor");   // after the read; "earlier text" when untouched

    // A stale line in the editor (EVENT2 on) is replaced by the panel as read (EVENT2 off).
    QTest::newRow("EVENT block")
        << kEvent << QStringList{"click:rdio_enable_2", "text:lineEdit_tguard_2=9"}
        << listingLine("EVENT", "CONFIG EVENT ENABLE POSITIVE 4") + listingLine("EVENT2", "CONFIG EVENT2 DISABLE")
               + kComTail
        << "CONFIG EVENT ENABLE POSITIVE 4\r\nCONFIG EVENT2 DISABLE \r\n";
    // The listing says nothing about OFFSET, so the button clicked before stays checked and its
    // line is composed with two empty values between the mode and the reliability.
    QTest::newRow("HEADING block")
        << kHeading << QStringList{"click:rdio_heading_offset"}
        << listingLine("HEADING", "CONFIG HEADING TRACTOR") + listingLine("HEADING", "CONFIG HEADING RELIABILITY 1")
               + kComTail
        << "CONFIG HEADING TRACTOR\r\nCONFIG HEADING OFFSET  \r\nCONFIG HEADING RELIABILITY 1\r\n";
    // A read sets all three rates but ticks no box, so only COM2, ticked before, is composed, with
    // its new rate 19200.
    QTest::newRow("COM block") << kCom << QStringList{"click:checkBoxCom2"} << comLines("9600", "19200", "38400")
                               << "Config com2 19200\r\n";
    QTest::newRow("DGPS line") << kDgps << QStringList() << listingLine("DGPS", "CONFIG DGPS TIMEOUT 120")
                               << "CONFIG DGPS TIMEOUT 120\r\n";
    // The quotes are dropped when the name is read and put back when it is composed. Setup ID 0 is
    // sent as a value and not treated as empty.
    QTest::newRow("BASEANTENNAMODEL line")
        << kAntenna << QStringList()
        << listingLine("BASEANTENNAMODEL", "CONFIG BASEANTENNAMODEL \"MY ANT\" a0001 0 USER")
        << "CONFIG BASEANTENNAMODEL \"MY ANT\" a0001 0 USER\r\n";
    // The zeros keep their four decimals, because the text as read is composed again and not a
    // converted number.
    QTest::newRow("ANTENNADELTAHEN line") << kDelta << QStringList()
                                          << listingLine("ANTENNADELTAHEN", "CONFIG ANTENNADELTAHEN 0.0000 0.0000 0.0000")
                                          << "CONFIG ANTENNADELTAHEN 0.0000 0.0000 0.0000\r\n";
    // A value read outside the panel's range is shown, never composed.
    QTest::newRow("ANTENNADELTAHEN height out of range")
        << kDelta << QStringList() << listingLine("ANTENNADELTAHEN", "CONFIG ANTENNADELTAHEN 7.0 0 0") << "";
    // The EVENT line is good and EVENT2 is not. The editor is left alone, so half an answer never
    // becomes a command.
    QTest::newRow("failed read leaves the editor")
        << kEvent << QStringList()
        << listingLine("EVENT", "CONFIG EVENT ENABLE POSITIVE 4") + listingLine("EVENT2", "CONFIG EVENT2 MAYBE") + kComTail
        << Panel::kUntouched;
}

void ConfigPanelsTest::readingComposesOnce()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, before);
    QFETCH(QByteArray, listing);
    QFETCH(QString, editor);
    ManualClock clock;
    Panel p(meta);
    QVERIFY(applySteps(p.widget.get(), before));
    // The steps have already composed text, so the editor is reset to a known content. Only then
    // does a later change show that the read wrote to it.
    p.editor.setPlainText(Panel::kUntouched);
    p.arm(true);
    int writes = 0;
    // Connected after the reset, so the count covers the read alone. One write is allowed,
    // although a block fills several controls, each of which could compose on its own.
    connect(&p.editor, &QTextBrowser::textChanged, this, [&writes] { ++writes; });
    p.widget->onUpdateBuffer(listing);
    QVERIFY(p.outcome() >= 0);
    if (editor != Panel::kUntouched) {
        QCOMPARE(p.outcome(), int(CfgReplySuccess));
        // The host keeps the editor as the panel composed it.
        QVERIFY(p.states->last().at(2).toString().isEmpty());
        // This holds for the height out of range too: the editor is emptied in one write, with no
        // short-lived command in between.
        QCOMPARE(writes, 1);
        QCOMPARE(p.sentText(), editor);
    } else {
        QCOMPARE(p.editor.toPlainText(), editor);
    }
}

// A set is good only when each composed line has an accepting echo. One refusal fails it, and a
// missing echo keeps it waiting.
void ConfigPanelsTest::echoes_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("outcome");   // -1: still waiting
    using L = QList<QByteArray>;

    const QStringList bothEvents{"click:rdio_enable", "text:lineEdit_tguard=100", "click:rdio_enable_2",
                                 "text:lineEdit_tguard_2=200"};
    // The echoes repeat the lines that the steps above compose, down to the values 100 and 200.
    const QByteArray event1 = ackLine("CONFIG EVENT ENABLE POSITIVE 100");
    const QByteArray event2 = ackLine("CONFIG EVENT2 ENABLE POSITIVE 200");
    QTest::newRow("EVENT two echoes, another line between") << kEvent << bothEvents << L{event1 + kGga, event2} << 0;
    // One echo of two is not enough, and the GGA line after it does not count as the second.
    QTest::newRow("EVENT one echo of two") << kEvent << bothEvents << L{event1 + kGga} << -1;
    QTest::newRow("EVENT second refused")
        << kEvent << bothEvents << L{event1 + ackLine("CONFIG EVENT2 ENABLE POSITIVE 200", "PARSING FAILED")} << 1;
    // The refusal comes first and a good echo follows. The good one must not hide it.
    QTest::newRow("EVENT first refused")
        << kEvent << bothEvents << L{ackLine("CONFIG EVENT ENABLE POSITIVE 100", "PARSING FAILED") + event2} << 1;

    // No rate is chosen, so both echoes carry the 460800 shown from the start.
    const QStringList twoPorts{"click:checkBoxCom1", "click:checkBoxCom3"};
    QTest::newRow("COM two echoes, another line between")
        << kCom << twoPorts << L{ackLine("Config com1 460800") + kGga + ackLine("Config com3 460800")} << 0;
    QTest::newRow("COM one refused of two")
        << kCom << twoPorts << L{ackLine("Config com1 460800") + ackLine("Config com3 460800", "PARSING FAILED")} << 1;

    const QStringList fourHeading{"click:rdio_heading_fixlength", "click:rdio_heading_offset",
                                  "text:lineEdit_headingoffset=1", "text:lineEdit_pitchoffset=2",
                                  "click:rdio_heading_reliability", "click:rdio_heading_length",
                                  "text:lineEdit_fixlength=1", "text:lineEdit_wuchafanwei=0.1"};
    // Three echoes with a heading log between them. If the log counted as an echo, the row that
    // expects the panel to go on waiting would end with success.
    const QByteArray headingEchoes = ackLine("CONFIG HEADING FIXLENGTH") + ackLine("CONFIG HEADING OFFSET 1 2")
        + kHeadingLog + ackLine("CONFIG HEADING RELIABILITY 3");
    QTest::newRow("HEADING three of four") << kHeading << fourHeading << L{headingEchoes} << -1;
    // The fourth echo comes in a second call, so the count of echoes has to last from one call to
    // the next.
    QTest::newRow("HEADING four, a log between")
        << kHeading << fourHeading << L{headingEchoes, ackLine("CONFIG HEADING LENGTH 1 0.1")} << 0;

    QTest::newRow("ALGRESET OK") << kReset << QStringList{"click:rdio_master_ppp"}
                                 << L{ackLine("CONFIG ALGRESET PPP")} << 0;
    QTest::newRow("ANTIJAM refused") << kJam << QStringList{"click:radio_force"}
                                     << L{ackLine("CONFIG ANTIJAM FORCE", "PARSING FAILED")} << 1;
    // The setup ID is empty, hence the two blanks before NO. The echo has to match the composed
    // line with its quotes and blanks.
    QTest::newRow("BASEANTENNAMODEL quoted name echoed")
        << kAntenna << QStringList{"text:lineEdit_name=MY ANT", "text:lineEdit_sn=a0001"}
        << L{ackLine("CONFIG BASEANTENNAMODEL \"MY ANT\" a0001  NO")} << 0;
    // The cuts fall inside the word TIMEOUT and just before the line end, so the parts have to be
    // joined before the answer can be judged.
    QTest::newRow("DGPS echo split") << kDgps << QStringList{"click:rdio_Dgps_off"}
                                     << L{"$command,CONFIG DGPS TIME", "OUT 0,response: OK*00", "\r\n"} << 0;
}

void ConfigPanelsTest::echoes()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, outcome);
    ManualClock clock;
    Panel p(meta);
    // The steps come before arm because they compose the lines whose echoes the panel then waits
    // for.
    QVERIFY(applySteps(p.widget.get(), steps));
    p.arm(false);
    for (const QByteArray &chunk : qAsConst(chunks))
        p.widget->onUpdateBuffer(chunk);
    QCOMPARE(p.outcome(), outcome);
    if (outcome >= 0) {
        QCOMPARE(p.states->count(), 1);
        // False marks the report as the end of a set, so the host can tell it from the end of a
        // query.
        QCOMPARE(p.states->at(0).at(0).toBool(), false);
        QVERIFY(!p.widget->cfgPending);
    }
}

// Queries and sets are both covered, with panels that read one line and panels that read a block.
void ConfigPanelsTest::silenceTimesOutOnce_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<bool>("isPoll");
    QTest::newRow("COM query") << kCom << true;
    QTest::newRow("HEADING query") << kHeading << true;
    QTest::newRow("EVENT set") << kEvent << false;
    QTest::newRow("ALGRESET set") << kReset << false;
    QTest::newRow("STANDALONE query") << kStandalone << true;
}

// The time-out runs from the moment the panel is armed. Output meant for others does not restart
// it, otherwise a receiver that sends position lines all the time would never let it expire.
void ConfigPanelsTest::silenceTimesOutOnce()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(bool, isPoll);
    ManualClock clock;
    Panel p(meta);
    p.arm(isPoll);
    // Other output keeps coming; the panel's own answer never does.
    clock.advance(2);
    // At 2 the wait is still open. Data that arrives also triggers the check of the time, so the
    // same call made at 3 reports the time-out without any timer.
    p.widget->onUpdateBuffer(kGga);
    QCOMPARE(p.states->count(), 0);
    clock.advance(1);
    p.widget->onUpdateBuffer(kGga);
    QCOMPARE(p.states->count(), 1);
    // The report carries the kind of request first and the result second, and both have to be
    // right for the host to show the matching text.
    QCOMPARE(p.states->at(0).at(0).toBool(), isPoll);
    QCOMPARE(p.states->at(0).at(1).toInt(), int(CfgReplyTimeout));
    // Reported once: a late answer and the host's timer change nothing.
    p.widget->onUpdateBuffer(kComTail + ackLine("CONFIG ALGRESET HEADING"));
    // The wait is closed after the first report, so a check by the host finds nothing left to
    // report.
    QVERIFY(!p.widget->checkTimeout());
    QCOMPARE(p.states->count(), 1);
}

// The rows take values at or close to the ends of each range, one inside and one outside. The
// steps first check the button that makes the edit count, since an edit the command does not use
// would show nothing.
void ConfigPanelsTest::validators_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");   // make the edit's value part of the command
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    const QStringList none;
    // Height takes 0 up to 6.5535 and no negative value. East and north have their own limit of
    // 100, so the three edits cannot share one rule.
    QTest::newRow("height 6.5535") << kDelta << none << "lineEdit_height" << "6.5535" << true;
    QTest::newRow("height 6.6") << kDelta << none << "lineEdit_height" << "6.6" << false;
    QTest::newRow("height negative") << kDelta << none << "lineEdit_height" << "-0.1" << false;
    QTest::newRow("east 100") << kDelta << none << "lineEdit_east" << "100" << true;
    QTest::newRow("north 100.0001") << kDelta << none << "lineEdit_north" << "100.0001" << false;
    QTest::newRow("north text") << kDelta << none << "lineEdit_north" << "abc" << false;

    // The waiting time is a whole number from 3 up: 2 and 10.5 are refused, and so is 101.
    const QStringList waiting{"click:rdio_artk_init_2"};
    QTest::newRow("waiting 3") << kStandalone << waiting << "lineEdit_time_2" << "3" << true;
    QTest::newRow("waiting 2") << kStandalone << waiting << "lineEdit_time_2" << "2" << false;
    QTest::newRow("waiting 101") << kStandalone << waiting << "lineEdit_time_2" << "101" << false;
    QTest::newRow("waiting 10.5") << kStandalone << waiting << "lineEdit_time_2" << "10.5" << false;
    // The position edits also take metres, so a limit of 90 or 180 degrees would be wrong here.
    // They ask only for a number, which 121E is not.
    const QStringList coordinates{"click:rdio_artk_on_2"};
    QTest::newRow("latitude ECEF metres") << kStandalone << coordinates << "lineEdit_lat_2" << "-2853445.340" << true;
    QTest::newRow("longitude text") << kStandalone << coordinates << "lineEdit_lon_2" << "121E" << false;
    QTest::newRow("height negative metres") << kStandalone << coordinates << "lineEdit_height_2" << "-12.5" << true;

    // The setup ID ends at 255, the largest value of one byte.
    QTest::newRow("setup ID 255") << kAntenna << none << "lineEdit_setupID" << "255" << true;
    QTest::newRow("setup ID 256") << kAntenna << none << "lineEdit_setupID" << "256" << false;
    // The length limit is checked on both sides: 31 characters pass and 32 do not.
    QTest::newRow("name 31 characters") << kAntenna << none << "lineEdit_name" << QString(31, QLatin1Char('N')) << true;
    QTest::newRow("name 32 characters") << kAntenna << none << "lineEdit_name" << QString(32, QLatin1Char('N')) << false;
    // These characters have a meaning in the lines themselves: the quote encloses a name, the
    // comma separates the parts and the asterisk starts the checksum. Inside a name they would
    // break the command or its echo.
    QTest::newRow("name with a quote") << kAntenna << none << "lineEdit_name" << "MY\"ANT" << false;
    QTest::newRow("name with a comma") << kAntenna << none << "lineEdit_name" << "MY,ANT" << false;
    QTest::newRow("name with an asterisk") << kAntenna << none << "lineEdit_name" << "MY*ANT" << false;
    QTest::newRow("name not ASCII") << kAntenna << none << "lineEdit_name" << "天线" << false;
    QTest::newRow("serial a0001") << kAntenna << none << "lineEdit_sn" << "a0001" << true;
    // The serial number is composed without quotes, so a blank in it would split it into two
    // fields.
    QTest::newRow("serial with a blank") << kAntenna << none << "lineEdit_sn" << "a 1" << false;

    // 0 is allowed as a typed value, although it means the same as off. The range ends at 1800.
    const QStringList dgpsOn{"click:rdio_Dgps_on"};
    QTest::newRow("DGPS 0") << kDgps << dgpsOn << "lineEdit" << "0" << true;
    QTest::newRow("DGPS 1800") << kDgps << dgpsOn << "lineEdit" << "1800" << true;
    QTest::newRow("DGPS 1801") << kDgps << dgpsOn << "lineEdit" << "1801" << false;
    QTest::newRow("DGPS -1") << kDgps << dgpsOn << "lineEdit" << "-1" << false;

    // The guard time goes from 2 to 3599999. The row for 3600000 uses the second input, to show
    // that its edit has the rule as well.
    const QStringList eventOn{"click:rdio_enable"};
    QTest::newRow("TGUARD 2") << kEvent << eventOn << "lineEdit_tguard" << "2" << true;
    QTest::newRow("TGUARD 1") << kEvent << eventOn << "lineEdit_tguard" << "1" << false;
    QTest::newRow("TGUARD 3599999") << kEvent << eventOn << "lineEdit_tguard" << "3599999" << true;
    QTest::newRow("TGUARD 3600000") << kEvent << QStringList{"click:rdio_enable_2"} << "lineEdit_tguard_2" << "3600000"
                                    << false;

    // The heading offset goes down to -180 and the pitch up to 90. Both may be negative, unlike
    // the antenna height.
    const QStringList offsetOn{"click:rdio_heading_offset"};
    QTest::newRow("heading offset -180") << kHeading << offsetOn << "lineEdit_headingoffset" << "-180" << true;
    QTest::newRow("heading offset 180.5") << kHeading << offsetOn << "lineEdit_headingoffset" << "180.5" << false;
    QTest::newRow("pitch 90") << kHeading << offsetOn << "lineEdit_pitchoffset" << "90" << true;
    QTest::newRow("pitch -91") << kHeading << offsetOn << "lineEdit_pitchoffset" << "-91" << false;
    // Where no range is stated, any text goes.
    QTest::newRow("baseline length, no rule") << kHeading << QStringList{"click:rdio_heading_length"}
                                              << "lineEdit_fixlength" << "-5 m" << true;
    // The address edits check nothing, so even a plain word counts as acceptable. The receiver's
    // answer decides about it.
    QTest::newRow("IP address, no rule") << kEth << QStringList{"click:rdio_ETH1"} << "lineEdit_IP" << "host" << true;
}

// The work is done in checkValueRule, which the test kit provides, so each row only names the
// panel, the edit, the text and the expected verdict.
void ConfigPanelsTest::validators()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    checkValueRule(meta, steps, edit, text, acceptable);
}

// Checks one text of each kind that the translation has to reach: a label, radio button, list
// entry and check box.
void ConfigPanelsTest::englishTexts()
{
    // The English file names the panels' controls in its own words.
    QTranslator english;
    // The file is loaded from the program's resources, so the test fails here if it was not built
    // in.
    QVERIFY(english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    // It has to be installed before the panels are built, because they take their texts while
    // being built.
    QCoreApplication::installTranslator(&english);
    Panel heading(kHeading);
    Panel event(kEvent);
    Panel com(kCom);
    // Removed before the comparisons, because a failed QCOMPARE leaves the method at once. The
    // panels keep the English texts they were built with.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(heading.widget->findChild<QLabel *>(QStringLiteral("label_3"))->text(),
             QStringLiteral("Instruction format description：CONFIG HEADING"));
    QCOMPARE(heading.widget->findChild<QAbstractButton *>(QStringLiteral("rdio_heading_tractor"))->text(),
             QStringLiteral("Working mode for agricultural machinery"));
    // Index 1 is the falling edge, the entry that is composed as NEGATIVE. A translation changes
    // the words but must leave the order, since the command depends on the index.
    QCOMPARE(event.widget->findChild<QComboBox *>(QStringLiteral("comboBox_2"))->itemText(1),
             QStringLiteral("Triggered by falling edge"));
    QCOMPARE(com.widget->findChild<QAbstractButton *>(QStringLiteral("checkBoxCom2"))->text(), QStringLiteral("COM2 Baud"));
}

// QTEST_MAIN supplies the application object that widgets need before the first one is built.
QTEST_MAIN(ConfigPanelsTest)
#include "tst_config_panels.moc"
