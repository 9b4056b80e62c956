// The CONFIG panels that read several listing lines: the network ports ICOM1-3, smoothing, PPP,
// the protocol versions and SBAS. A choice writes its exact lines; a query reads whole lines
// only, waits for its block to end, refuses values the controls do not offer and changes the
// controls only when the whole block was good; a set is judged by one echo per line sent. Made
// by meta-object, on an injected clock; replies cut at random batch borders.

#include "cfgtestkit.h"
#include "panels/config/cfgicomwidget.h"
#include "panels/config/cfgpppwidget.h"
#include "panels/config/cfgprotocolversionwidget.h"
#include "panels/config/cfgsbaswidget.h"
#include "panels/config/cfgsmoothwidget.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

// Drives five CONFIG panels through tables whose rows carry the panel's meta-object, the user's
// steps and the expected result. Steps act on the controls, the controls compose the editor text,
// and that text gives the lines and markers to send; in the other direction reply bytes lead to an
// outcome, the control states and a newly composed text. The slots hold little logic, since the
// shared work lies in the test kit's Panel, checkReading(), checkEchoes() and checkValueRule().
// The macro lets a meta-object pointer be a test column, so it must stand before the first
// addColumn() of that type.
Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

// Rows stream these pointers and the kit makes the widget from them, so one test body serves all
// five classes.
const QMetaObject *const kIcom = &cfgICOMwidget::staticMetaObject;
const QMetaObject *const kSmooth = &cfgSmoothwidget::staticMetaObject;
const QMetaObject *const kPpp = &cfgPPPwidget::staticMetaObject;
const QMetaObject *const kVersion = &cfgProtocolVersionwidget::staticMetaObject;
const QMetaObject *const kSbas = &cfgSBASwidget::staticMetaObject;

// Put in front of the replies below: a listing line of another setting and a GGA line, which a
// reader has to pass over to reach its own block.
const QByteArray kBefore = listingLine("AGNSS", "CONFIG AGNSS DISABLE") + kGga;
// Ends a block in the rows for the ports, PPP and SBAS. Without a line after them those panels
// keep waiting, as the rows with outcome -1 show.
const QByteArray kComTail = comListingTail();
const QString kUntouched = Panel::kUntouched;

// n listing lines of other settings.
QByteArray others(int n)
{
    // Keys start at EVENT2, so others(3) gives EVENT2, EVENT3 and EVENT4. The smoothing and
    // version panels count line ends, and these lines fill the count up.
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += listingLine("EVENT" + QByteArray::number(i + 2), "CONFIG EVENT DISABLE");
    return out;
}

// One port in each accepted shape: DISABLE is the shortest with 6 fields, a protocol and port make
// 7, and a protocol, address and port make 8.
const QByteArray kPorts = settingLine("ICOM1", "TCP 3001") + settingLine("ICOM2", "UDP 10.1.2.3 5000") + settingLine("ICOM3", "DISABLE");
// Three lines, so a row needs others(2) to reach the five that the smoothing panel waits for.
const QByteArray kSmoothLines = settingLine("SMOOTH", "RTKHEIGHT 10") + settingLine("SMOOTH", "HEADING 20") + settingLine("SMOOTH", "PSRVEL ENABLE");
// The order matters: TIMEOUT comes last, and so it is the option left chosen after the whole block
// has been read.
const QByteArray kPppBlock = settingLine("PPP", "ENABLE B2B-PPP") + settingLine("PPP", "DATUM WGS84") + settingLine("PPP", "CONVERGE 10 15")
    + settingLine("PPP", "TIMEOUT 150");
// The key is spelt with a small a and the command with a capital A. The panel goes by the command,
// as the row with the small a in both places shows. Two lines, so others(8) makes up the ten
// awaited.
const QByteArray kVersions = listingLine("NMEAVERSION", "CONFIG NMEA0183 V411")
    + listingLine("RTCMB1CB2a", "CONFIG RTCMB1CB2A ENABLE");

} // namespace

// The class has no members and each case builds its own panel, so no slot depends on what an
// earlier one left behind. englishTexts() takes its translator out again for the same reason.
class ListingPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void builtState_data();
    void builtState();
    void compose_data();
    void compose();
    void valueRules_data();
    void valueRules();
    void listing_data();
    void listing();
    void echoes_data();
    void echoes();
    void englishTexts();
};

void ListingPanelsTest::builtState_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    // Entries read "object name=value": 0 or 1 for a button, the current text for a combo box or
    // line edit. An entry ending in "=" expects an empty text.
    QTest::addColumn<QStringList>("state");
    QTest::newRow("ICOM") << kIcom
                          << QStringList{"checkBox=0", "checkBox_2=0", "checkBox_3=0", "comboBox_xieyi=TCP",
                                         "comboBox_xieyi_2=TCP", "comboBox_xieyi_3=TCP", "lineEdit_IP=", "lineEdit_Port_3="};
    QTest::newRow("smoothing") << kSmooth
                               << QStringList{"cb_smooth_rtk=0", "cb_smooth_heading=0", "cb_smooth_PSRVEL=0",
                                              "lineEdit_rtk=", "lineEdit_heading="};
    QTest::newRow("PPP") << kPpp
                         << QStringList{"radio_B2Bppp=0", "radio_disable=0", "radio_DATUM=0", "radio_WGS84=0",
                                        "radio_PPPORIGINAL=0", "radio_timeout=0", "radio_Converge=0", "lineEdit_timeout="};
    QTest::newRow("protocol versions") << kVersion
                                       << QStringList{"rdio_name=0", "rdio_V410=0", "rdio_V411=0", "rdio_rtcm=0",
                                                      "rdio_Yes=0", "rdio_No=0"};
    QTest::newRow("SBAS") << kSbas
                          << QStringList{"rdio_disable=0", "rdio_enable=0", "rdio_AUTO=0", "rdio_BDS=0", "rdio_timeout=0",
                                         "lineEdit_timeout="};
}

void ListingPanelsTest::builtState()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, state);
    Panel p(meta);
    QVERIFY(p.widget);
    // A panel that composed a command while setting up its controls would show here, since the
    // editor must still hold the text it had before.
    QCOMPARE(p.editor.toPlainText(), kUntouched);
    QVERIFY(p.widget->lineMarkers.isEmpty());
    QVERIFY(stateIs(p.widget.get(), state));
}

void ListingPanelsTest::compose_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    // Compared character for character, including line ends and the blanks some commands end with.
    // Empty means that the choice is incomplete and no command may be written.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("markers");   // empty: one per line sent

    // The three ports are sent together, and a box not ticked gives DISABLE. With address and port
    // both empty their separators remain, hence the two blanks after TCP.
    QTest::newRow("ICOM1 alone") << kIcom << QStringList{"click:checkBox"}
                                 << "CONFIG ICOM1 TCP  \r\nCONFIG ICOM2 DISABLE\r\nCONFIG ICOM3 DISABLE\r\n"
                                 << QStringList();
    QTest::newRow("ICOM2 over UDP")
        << kIcom
        << QStringList{"click:checkBox_2", "choose:comboBox_xieyi_2=UDP", "text:lineEdit_IP_2=192.168.1.20",
                       "text:lineEdit_Port_2=5000"}
        << "CONFIG ICOM1 DISABLE\r\nCONFIG ICOM2 UDP 192.168.1.20 5000\r\nCONFIG ICOM3 DISABLE\r\n" << QStringList();
    // The second click on the box clears it again. The 3003 is still in its field but no longer
    // reaches the command.
    QTest::newRow("ICOM a port cleared again")
        << kIcom << QStringList{"click:checkBox_3", "text:lineEdit_Port_3=3003", "click:checkBox_3"}
        << "CONFIG ICOM1 DISABLE\r\nCONFIG ICOM2 DISABLE\r\nCONFIG ICOM3 DISABLE\r\n" << QStringList();

    // The height and heading lines appear just for a ticked box, while the velocity line is
    // written either way, with ENABLE or DISABLE.
    QTest::newRow("SMOOTH RTK height and velocity")
        << kSmooth << QStringList{"click:cb_smooth_rtk", "text:lineEdit_rtk=10", "click:cb_smooth_PSRVEL"}
        << "CONFIG SMOOTH RTKHEIGHT 10\r\nCONFIG SMOOTH PSRVEL ENABLE \r\n" << QStringList();
    // Lines keep a fixed order whatever the order of clicks: heading is ticked first here, yet the
    // height line leads. An empty time is not held back and leaves a blank at the line's end.
    QTest::newRow("SMOOTH all three")
        << kSmooth << QStringList{"click:cb_smooth_heading", "text:lineEdit_heading=100", "click:cb_smooth_rtk"}
        << "CONFIG SMOOTH RTKHEIGHT \r\nCONFIG SMOOTH HEADING 100\r\nCONFIG SMOOTH PSRVEL DISABLE \r\n" << QStringList();
    // 101 is one above the limit of 100. It holds back its own line alone; the velocity line still
    // goes out.
    QTest::newRow("SMOOTH heading 101: its line held back")
        << kSmooth << QStringList{"click:cb_smooth_heading", "text:lineEdit_heading=101"}
        << "CONFIG SMOOTH PSRVEL DISABLE \r\n" << QStringList();
    QTest::newRow("SMOOTH out-of-range time of a box not ticked is not used")
        << kSmooth << QStringList{"text:lineEdit_heading=101", "click:cb_smooth_PSRVEL"}
        << "CONFIG SMOOTH PSRVEL ENABLE \r\n" << QStringList();

    // The PPP options exclude each other, so this panel writes one line at most, here with both
    // thresholds joined.
    QTest::newRow("PPP convergence") << kPpp
                                     << QStringList{"click:radio_Converge", "text:lineEdit_converge_hor=10",
                                                    "text:lineEdit_converge_Ver=15"}
                                     << "CONFIG PPP CONVERGE 10 15\r\n" << QStringList();
    // The command is written with a small b, while the listing in kPppBlock says B2B-PPP. Reading
    // back therefore has to ignore case.
    QTest::newRow("PPP B2b") << kPpp << QStringList{"click:radio_B2Bppp"} << "CONFIG PPP ENABLE B2b-PPP\r\n" << QStringList();
    QTest::newRow("PPP E6") << kPpp << QStringList{"click:radio_E6Has"} << "CONFIG PPP ENABLE E6-HAS\r\n" << QStringList();
    QTest::newRow("PPP RXN") << kPpp << QStringList{"click:radio_SSRRX"} << "CONFIG PPP ENABLE SSR-RX\r\n" << QStringList();
    QTest::newRow("PPP off") << kPpp << QStringList{"click:radio_disable"} << "CONFIG PPP DISABLE \r\n" << QStringList();
    QTest::newRow("PPP datum without a choice: nothing") << kPpp << QStringList{"click:radio_DATUM"} << "" << QStringList();
    QTest::newRow("PPP datum WGS84") << kPpp << QStringList{"click:radio_DATUM", "click:radio_WGS84"}
                                     << "CONFIG PPP DATUM WGS84\r\n" << QStringList();
    // The datum is picked before the option it belongs to; the result must be the same as in the
    // other order.
    QTest::newRow("PPP datum of the service") << kPpp << QStringList{"click:radio_PPPORIGINAL", "click:radio_DATUM"}
                                              << "CONFIG PPP DATUM PPPORIGINAL\r\n" << QStringList();
    // An empty field counts as not yet filled in and still gives the command, unlike a number
    // outside the range, which gives none.
    QTest::newRow("PPP empty time-out") << kPpp << QStringList{"click:radio_timeout"} << "CONFIG PPP TIMEOUT \r\n"
                                        << QStringList();
    // 0 lies below the range of 90 to 180 but is a value of its own: the panel's label says that
    // it disables PPP.
    QTest::newRow("PPP time-out 0") << kPpp << QStringList{"click:radio_timeout", "text:lineEdit_timeout=0"}
                                    << "CONFIG PPP TIMEOUT 0\r\n" << QStringList();
    QTest::newRow("PPP time-out 180") << kPpp << QStringList{"click:radio_timeout", "text:lineEdit_timeout=180"}
                                      << "CONFIG PPP TIMEOUT 180\r\n" << QStringList();
    // 60 is neither 0 nor within 90 to 180. As this is the panel's one line, the whole text
    // becomes empty.
    QTest::newRow("PPP time-out 60: nothing") << kPpp << QStringList{"click:radio_timeout", "text:lineEdit_timeout=60"}
                                              << "" << QStringList();
    QTest::newRow("PPP no option, a field edited: nothing") << kPpp << QStringList{"text:lineEdit_converge_hor=10"} << ""
                                                            << QStringList();

    // Two choices make this command, the setting and its version. The next row makes them the
    // other way round and must give the same kind of line.
    QTest::newRow("NMEA0183 V410") << kVersion << QStringList{"click:rdio_name", "click:rdio_V410"}
                                   << "CONFIG NMEA0183 V410 \r\n" << QStringList();
    QTest::newRow("NMEA0183 V411") << kVersion << QStringList{"click:rdio_V411", "click:rdio_name"}
                                   << "CONFIG NMEA0183 V411 \r\n" << QStringList();
    QTest::newRow("NMEA0183 without a version: nothing") << kVersion << QStringList{"click:rdio_name"} << ""
                                                         << QStringList();
    QTest::newRow("RTCMB1CB2A off") << kVersion << QStringList{"click:rdio_rtcm", "click:rdio_No"}
                                    << "CONFIG RTCMB1CB2A DISABLE \r\n" << QStringList();
    // Yes belongs to the RTCM setting, so it does not complete the NMEA0183 setting chosen here.
    QTest::newRow("RTCMB1CB2A without yes or no: nothing") << kVersion << QStringList{"click:rdio_Yes", "click:rdio_name"}
                                                           << "" << QStringList();
    QTest::newRow("a version without its command: nothing") << kVersion << QStringList{"click:rdio_V410"} << ""
                                                            << QStringList();

    // Up to two lines, the system first and then the time-out. The markers follow the lines: flag1
    // for ENABLE, flag2 for TIMEOUT, and plain flag for DISABLE further down.
    QTest::newRow("SBAS auto and time-out")
        << kSbas << QStringList{"click:rdio_enable", "click:rdio_AUTO", "click:rdio_timeout", "text:lineEdit_timeout=1200"}
        << "CONFIG SBAS ENABLE AUTO\r\nCONFIG SBAS TIMEOUT 1200\r\n" << QStringList{"flag1", "flag2"};
    QTest::newRow("SBAS EGNOS") << kSbas << QStringList{"click:rdio_EGNOS", "click:rdio_enable"}
                                << "CONFIG SBAS ENABLE EGNOS\r\n" << QStringList{"flag1"};
    // The system picked beforehand is left out, because DISABLE takes none.
    QTest::newRow("SBAS off") << kSbas << QStringList{"click:rdio_KASS", "click:rdio_disable"} << "CONFIG SBAS DISABLE\r\n"
                              << QStringList{"flag"};
    QTest::newRow("SBAS on without a system: nothing") << kSbas << QStringList{"click:rdio_enable"} << "" << QStringList();
    // The time-out does not need the enable choice. Its marker stays flag2 although it is the
    // first line here, so markers go by kind of line and not by position.
    QTest::newRow("SBAS time-out 0 alone") << kSbas << QStringList{"click:rdio_timeout", "text:lineEdit_timeout=0"}
                                           << "CONFIG SBAS TIMEOUT 0\r\n" << QStringList{"flag2"};
    // 100 is not 0 and lies below 120, so the TIMEOUT line is dropped while DISABLE is sent. The
    // empty marker list asks for the count alone, here one.
    QTest::newRow("SBAS time-out 100: its line held back")
        << kSbas << QStringList{"click:rdio_disable", "click:rdio_timeout", "text:lineEdit_timeout=100"}
        << "CONFIG SBAS DISABLE\r\n" << QStringList();
}

void ListingPanelsTest::compose()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, sent);
    QFETCH(QStringList, markers);
    Panel p(meta);
    QVERIFY(applySteps(p.widget.get(), steps));
    QCOMPARE(p.sentText(), sent);
    // Rows without named markers still check that markers and lines agree in number: the three
    // ICOM lines need three markers, and an empty text needs none.
    if (markers.isEmpty())
        QCOMPARE(p.widget->lineMarkers.size(), CfgReply::commandLines(sent).size());
    else
        QCOMPARE(p.widget->lineMarkers, markers);
}

void ListingPanelsTest::valueRules_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    // The box has to be ticked first, since the time of a box not ticked is not looked at. The
    // rows take both ends of the range, a value below it and a fraction, which is refused because
    // whole seconds are expected.
    const QStringList rtk{"click:cb_smooth_rtk"};
    QTest::newRow("smoothing 0") << kSmooth << rtk << "lineEdit_rtk" << "0" << true;
    QTest::newRow("smoothing 100") << kSmooth << rtk << "lineEdit_rtk" << "100" << true;
    QTest::newRow("smoothing -1") << kSmooth << rtk << "lineEdit_rtk" << "-1" << false;
    QTest::newRow("smoothing 2.5") << kSmooth << rtk << "lineEdit_rtk" << "2.5" << false;
    // The values sit on both sides of the limits: 90 passes while 89 and 181 do not. The separate
    // value 0 is covered in compose_data().
    const QStringList ppp{"click:radio_timeout"};
    QTest::newRow("PPP time-out 90") << kPpp << ppp << "lineEdit_timeout" << "90" << true;
    QTest::newRow("PPP time-out 89") << kPpp << ppp << "lineEdit_timeout" << "89" << false;
    QTest::newRow("PPP time-out 181") << kPpp << ppp << "lineEdit_timeout" << "181" << false;
    QTest::newRow("PPP time-out text") << kPpp << ppp << "lineEdit_timeout" << "x" << false;
    // The same pattern with the limits 120 and 1800. 50 falls in the gap between the special value
    // 0 and the lower limit.
    const QStringList sbas{"click:rdio_timeout"};
    QTest::newRow("SBAS time-out 120") << kSbas << sbas << "lineEdit_timeout" << "120" << true;
    QTest::newRow("SBAS time-out 1800") << kSbas << sbas << "lineEdit_timeout" << "1800" << true;
    QTest::newRow("SBAS time-out 1801") << kSbas << sbas << "lineEdit_timeout" << "1801" << false;
    QTest::newRow("SBAS time-out 50") << kSbas << sbas << "lineEdit_timeout" << "50" << false;
    // No range is stated for the thresholds or the ports.
    QTest::newRow("PPP threshold, no rule") << kPpp << QStringList{"click:radio_Converge"} << "lineEdit_converge_hor"
                                            << "5" << true;
    QTest::newRow("ICOM port, no rule") << kIcom << QStringList{"click:checkBox"} << "lineEdit_Port" << "70000" << true;
}

void ListingPanelsTest::valueRules()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    checkValueRule(meta, steps, edit, text, acceptable);
}

void ListingPanelsTest::listing_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    // Steps made before the reply arrives. They give the controls a state of their own, so that a
    // failed read can be seen to keep it and a good read to replace it.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("outcome");   // -1: still waiting
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<QString>("editor");   // after a good read

    // What the controls must show after kPorts. ICOM1 was listed without an address, so its
    // address field is empty; ICOM3 is disabled, so its box is clear.
    const QStringList ports{"checkBox=1",        "comboBox_xieyi=TCP",   "lineEdit_IP=",      "lineEdit_Port=3001",
                            "checkBox_2=1",      "comboBox_xieyi_2=UDP", "lineEdit_IP_2=10.1.2.3",
                            "lineEdit_Port_2=5000", "checkBox_3=0"};
    // Composed anew from the controls and not copied from the reply: "TCP 3001" comes back with
    // two blanks because the empty address keeps its place.
    const QString portsCommand = "CONFIG ICOM1 TCP  3001\r\nCONFIG ICOM2 UDP 10.1.2.3 5000\r\nCONFIG ICOM3 DISABLE\r\n";
    // The third box is ticked beforehand, so the DISABLE in the reply has to clear it.
    QTest::newRow("ICOM 7, 8 and 6 fields") << kIcom << QStringList{"click:checkBox_3"} << kBefore + kPorts + kComTail << 0
                                            << ports << portsCommand;
    // All three ports are there, but no line follows them. The panel must neither finish nor touch
    // a control yet.
    QTest::newRow("ICOM waits for the line after the ports") << kIcom << QStringList() << kBefore + kPorts << -1
                                                             << QStringList{"checkBox=0"} << "";
    QTest::newRow("ICOM output among the port lines")
        << kIcom << QStringList()
        << kBefore + settingLine("ICOM1", "TCP 3001") + kGga + settingLine("ICOM2", "UDP 10.1.2.3 5000") + kGga + settingLine("ICOM3", "DISABLE")
            + kGga + kComTail
        << 0 << ports << portsCommand;
    // Case is ignored when reading, and the command written afterwards is in the panel's own
    // capitals.
    QTest::newRow("ICOM in lower case")
        << kIcom << QStringList() << kBefore + settingLine("icom1", "udp 2000") + settingLine("icom2", "disable") + settingLine("icom3", "disable")
            + kComTail
        << 0 << QStringList{"checkBox=1", "comboBox_xieyi=UDP", "lineEdit_Port=2000"}
        << "CONFIG ICOM1 UDP  2000\r\nCONFIG ICOM2 DISABLE\r\nCONFIG ICOM3 DISABLE\r\n";
    // Six fields are right for DISABLE alone; "UDP" without a port has the same count and is
    // refused. The valid ICOM3 line in the same reply must not be applied either.
    QTest::newRow("ICOM of 6 fields fails, nothing changes")
        << kIcom << QStringList{"click:checkBox_2"}
        << kBefore + settingLine("ICOM1", "DISABLE") + settingLine("ICOM2", "UDP") + settingLine("ICOM3", "TCP 3003") + kComTail << 1
        << QStringList{"checkBox_2=1", "comboBox_xieyi_2=TCP", "checkBox_3=0"} << "";
    // The line has the 7 fields of a protocol and port, so it is the protocol itself that fails:
    // the combo box offers no such choice.
    QTest::newRow("ICOM a protocol neither TCP nor UDP fails")
        << kIcom << QStringList()
        << kBefore + settingLine("ICOM1", "SCTP 3001") + settingLine("ICOM2", "DISABLE") + settingLine("ICOM3", "DISABLE") + kComTail << 1
        << QStringList{"checkBox=0", "comboBox_xieyi=TCP", "lineEdit_Port="} << "";
    // The second blank makes an empty field, so there are 9 fields in place of 8 and the line fits
    // none of the accepted shapes.
    QTest::newRow("ICOM two blanks give another field count")
        << kIcom << QStringList()
        << kBefore + settingLine("ICOM1", "UDP 10.1.2.3  5000") + settingLine("ICOM2", "DISABLE") + settingLine("ICOM3", "DISABLE") + kComTail
        << 1
        << QStringList{"checkBox=0"} << "";

    // Two SMOOTH lines and three others make the five awaited. Heading is not listed, so its box
    // is cleared, but the 7 typed into its field stays.
    QTest::newRow("SMOOTH RTK height and velocity")
        << kSmooth << QStringList{"click:cb_smooth_heading", "text:lineEdit_heading=7"}
        << kBefore + settingLine("SMOOTH", "RTKHEIGHT 10") + settingLine("SMOOTH", "PSRVEL ENABLE") + others(3) << 0
        << QStringList{"cb_smooth_rtk=1", "lineEdit_rtk=10", "cb_smooth_heading=0", "lineEdit_heading=7",
                       "cb_smooth_PSRVEL=1"}
        << "CONFIG SMOOTH RTKHEIGHT 10\r\nCONFIG SMOOTH PSRVEL ENABLE \r\n";
    // Two and two make four, one short. The AGNSS line in kBefore does not help, because counting
    // starts at the first SMOOTH line.
    QTest::newRow("SMOOTH five line ends awaited") << kSmooth << QStringList()
                                                   << kBefore + settingLine("SMOOTH", "RTKHEIGHT 10") + settingLine("SMOOTH", "PSRVEL ENABLE")
            + others(2) << -1 << QStringList{"cb_smooth_rtk=0"} << "";
    // Six lines follow kBefore, but the two GGA lines do not count, which leaves four of five.
    QTest::newRow("SMOOTH other output takes no place among the five")
        << kSmooth << QStringList() << kBefore + kSmoothLines + kGga + kGga + others(1) << -1
        << QStringList{"cb_smooth_rtk=0"} << "";
    QTest::newRow("SMOOTH all three") << kSmooth << QStringList() << kBefore + kSmoothLines + others(2) << 0
                                      << QStringList{"cb_smooth_rtk=1", "cb_smooth_heading=1", "lineEdit_heading=20",
                                                     "cb_smooth_PSRVEL=1"}
                                      << "CONFIG SMOOTH RTKHEIGHT 10\r\nCONFIG SMOOTH HEADING 20\r\nCONFIG SMOOTH PSRVEL ENABLE \r\n";
    QTest::newRow("SMOOTH velocity off")
        << kSmooth << QStringList{"click:cb_smooth_PSRVEL"} << kBefore + settingLine("SMOOTH", "PSRVEL DISABLE") + others(4) << 0
        << QStringList{"cb_smooth_PSRVEL=0", "cb_smooth_rtk=0"} << "CONFIG SMOOTH PSRVEL DISABLE \r\n";
    // The height line is good and the heading line, with a blank after its value, is not. Results
    // are applied together or not at all, so the 10 never reaches its field and both ticked boxes
    // stay.
    QTest::newRow("SMOOTH a failed query keeps the boxes")
        << kSmooth << QStringList{"click:cb_smooth_heading", "click:cb_smooth_PSRVEL", "text:lineEdit_heading=7"}
        << kBefore + settingLine("SMOOTH", "RTKHEIGHT 10") + listingLine("SMOOTH", "CONFIG SMOOTH HEADING 5 ") + others(3) << 1
        << QStringList{"cb_smooth_rtk=0", "lineEdit_rtk=", "cb_smooth_heading=1", "lineEdit_heading=7",
                       "cb_smooth_PSRVEL=1"}
        << "";
    // A SMOOTH line with a setting the panel has no control for is an error, not something to
    // skip.
    QTest::newRow("SMOOTH an unknown setting fails") << kSmooth << QStringList()
                                                     << kBefore + settingLine("SMOOTH", "TURBO 1") + others(4) << 1
                                                     << QStringList{"cb_smooth_rtk=0"} << "";

    // Each line in turn selects its option, and since these exclude each other the last one,
    // TIMEOUT, remains. The datum and both thresholds lie outside that group and keep what was
    // read.
    QTest::newRow("PPP block, the last option stays chosen")
        << kPpp << QStringList() << kBefore + kPppBlock + settingLine("SBAS", "DISABLE") << 0
        << QStringList{"radio_timeout=1",       "radio_B2Bppp=0", "radio_WGS84=1", "lineEdit_timeout=150",
                       "lineEdit_converge_hor=10", "lineEdit_converge_Ver=15"}
        << "CONFIG PPP TIMEOUT 150\r\n";
    // With its last seven characters gone, the TIMEOUT line is incomplete. The three whole lines
    // before it are not applied on their own.
    QTest::newRow("PPP block cut mid-line waits") << kPpp << QStringList()
                                                  << kBefore + kPppBlock.chopped(7) << -1
                                                  << QStringList{"radio_B2Bppp=0", "lineEdit_timeout="} << "";
    // Neither the GGA line nor the started SBAS line ends the block: another key counts once its
    // line is complete.
    QTest::newRow("PPP block waits for a whole line of another key")
        << kPpp << QStringList() << kBefore + kPppBlock + kGga + "$CONFIG,SBAS,CONFIG SB" << -1
        << QStringList{"radio_timeout=0"} << "";
    // The exception to the row before: the beginning of a COM1 line is enough to end the block,
    // although that line is still incomplete.
    QTest::newRow("PPP block ends where the serial-port lines begin")
        << kPpp << QStringList() << kBefore + settingLine("PPP", "CONVERGE 30 50") + "$CONFIG,COM1,CON" << 0
        << QStringList{"radio_Converge=1", "lineEdit_converge_Ver=50"} << "CONFIG PPP CONVERGE 30 50\r\n";
    // CONVERGE needs two thresholds. The valid ENABLE line before it is dropped as well, so the
    // user's earlier choice stays on.
    QTest::newRow("PPP CONVERGE with one threshold fails")
        << kPpp << QStringList{"click:radio_disable"} << kBefore + settingLine("PPP", "ENABLE E6-HAS") + settingLine("PPP", "CONVERGE 10")
            + kComTail
        << 1 << QStringList{"radio_disable=1", "radio_E6Has=0", "lineEdit_converge_hor="} << "";
    QTest::newRow("PPP an unknown datum fails") << kPpp << QStringList{"click:radio_PPPORIGINAL"}
                                                << kBefore + settingLine("PPP", "DATUM ITRF2014") + kComTail << 1
                                                << QStringList{"radio_PPPORIGINAL=1", "radio_DATUM=0"} << "";
    // TIMEOUT 100 would be valid, but the service before it already failed the block, so the field
    // stays empty.
    QTest::newRow("PPP an unknown service fails, later lines unread")
        << kPpp << QStringList() << kBefore + settingLine("PPP", "ENABLE CLAS") + settingLine("PPP", "TIMEOUT 100") + kComTail << 1
        << QStringList{"radio_timeout=0", "lineEdit_timeout="} << "";
    QTest::newRow("PPP TIMEOUT without a value fails") << kPpp << QStringList() << kBefore + settingLine("PPP", "TIMEOUT") + kComTail
                                                       << 1 << QStringList{"radio_timeout=0"} << "";
    QTest::newRow("PPP in lower case") << kPpp << QStringList()
                                       << kBefore + settingLine("ppp", "enable b2b-ppp") + kComTail
                                       << 0 << QStringList{"radio_B2Bppp=1"} << "CONFIG PPP ENABLE B2b-PPP\r\n";
    QTest::newRow("PPP off") << kPpp << QStringList() << kBefore + settingLine("PPP", "DISABLE") + kComTail << 0
                             << QStringList{"radio_disable=1"} << "CONFIG PPP DISABLE \r\n";

    // Both settings are read, and the two command buttons exclude each other, so the later RTCM
    // line wins. V411 keeps its mark because the version buttons are separate from them.
    QTest::newRow("versions, the RTCM command stays chosen")
        << kVersion << QStringList() << kBefore + kVersions + others(8) + kComTail << 0
        << QStringList{"rdio_name=0", "rdio_V411=1", "rdio_rtcm=1", "rdio_Yes=1"} << "CONFIG RTCMB1CB2A ENABLE \r\n";
    // Two lines and seven others make nine of ten, so nothing is shown yet.
    QTest::newRow("versions: ten line ends awaited") << kVersion << QStringList() << kBefore + kVersions + others(7) << -1
                                                     << QStringList{"rdio_V411=0"} << "";
    // With the small a in the command the line is passed over without failing the read, but it
    // still counts: two lines and eight others make ten. NMEA0183 is then the last setting read
    // and stays chosen.
    QTest::newRow("versions: an RTCMB1CB2a-only line is skipped")
        << kVersion << QStringList()
        << kBefore + listingLine("NMEAVERSION", "CONFIG NMEA0183 V410")
            + listingLine("RTCMB1CB2a", "CONFIG RTCMB1CB2a DISABLE") + others(8)
        << 0 << QStringList{"rdio_name=1", "rdio_V410=1", "rdio_rtcm=0", "rdio_No=0"} << "CONFIG NMEA0183 V410 \r\n";
    // Counting can start at the RTCM line too, when that is the first one found: one line and nine
    // others make ten.
    QTest::newRow("versions: RTCM found when NMEA is not listed")
        << kVersion << QStringList() << kBefore + listingLine("RTCMB1CB2a", "CONFIG RTCMB1CB2A DISABLE") + others(9) << 0
        << QStringList{"rdio_rtcm=1", "rdio_No=1", "rdio_name=0"} << "CONFIG RTCMB1CB2A DISABLE \r\n";
    // The version is missing after NMEA0183. The count of ten is reached, so this ends as a
    // failure and not as a wait.
    QTest::newRow("versions: a short line fails")
        << kVersion << QStringList() << kBefore + withChecksum("CONFIG,NMEAVERSION,CONFIG NMEA0183") + others(9) << 1
        << QStringList{"rdio_name=0"} << "";

    // The enable and time-out lines form one block in spite of the GGA line between them, and both
    // end up in the composed text.
    QTest::newRow("SBAS EGNOS and time-out")
        << kSbas << QStringList() << kBefore + settingLine("SBAS", "ENABLE EGNOS") + kGga + settingLine("SBAS", "TIMEOUT 1200") + kComTail
        << 0 << QStringList{"rdio_enable=1", "rdio_EGNOS=1", "rdio_timeout=1", "lineEdit_timeout=1200"}
        << "CONFIG SBAS ENABLE EGNOS\r\nCONFIG SBAS TIMEOUT 1200\r\n";
    // No button stands for XYZ, so the read fails, and WAAS, picked by the user beforehand, stays
    // marked.
    QTest::newRow("SBAS an unknown system fails") << kSbas << QStringList{"click:rdio_WAAS"}
                                                  << kBefore + settingLine("SBAS", "ENABLE XYZ") + kComTail << 1
                                                  << QStringList{"rdio_WAAS=1", "rdio_enable=0"} << "";
    QTest::newRow("SBAS in lower case") << kSbas << QStringList()
                                        << kBefore + settingLine("sbas", "enable msas") + settingLine("sbas", "timeout 0") + kComTail << 0
                                        << QStringList{"rdio_enable=1", "rdio_MSAS=1", "lineEdit_timeout=0"}
                                        << "CONFIG SBAS ENABLE MSAS\r\nCONFIG SBAS TIMEOUT 0\r\n";
    QTest::newRow("SBAS off") << kSbas << QStringList() << kBefore + settingLine("SBAS", "DISABLE") + kComTail << 0
                              << QStringList{"rdio_disable=1", "rdio_timeout=0"} << "CONFIG SBAS DISABLE\r\n";
    // GGA output does not end the block; a further TIMEOUT line could still follow.
    QTest::newRow("SBAS waits for the block's end") << kSbas << QStringList() << kBefore + settingLine("SBAS", "DISABLE") + kGga
                                                    << -1 << QStringList{"rdio_disable=0"} << "";
}

void ListingPanelsTest::listing()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, before);
    QFETCH(QByteArray, reply);
    QFETCH(int, outcome);
    QFETCH(QStringList, state);
    QFETCH(QString, editor);
    checkReading(meta, before, reply, outcome, state, editor, true);
}

void ListingPanelsTest::echoes_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    // Choices made on the controls test the echo of composed lines; typed text tests that the
    // panel also judges lines it did not write itself.
    QTest::addColumn<QStringList>("steps");   // the user's choice; empty: the typed text
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("outcome");

    // A refusal of a command that was not sent. It must not be taken as the answer to one of the
    // panel's own lines, or the rows expecting 0 would fail.
    const QByteArray foreign = ackLine("CONFIG RTK TIMEOUT 5", "PARSING FAILED");
    const QString ports = "CONFIG ICOM1 TCP 3001\nCONFIG ICOM2 DISABLE\nCONFIG ICOM3 DISABLE";
    // The last answer is a small "ok", so the result word is matched without regard to case.
    QTest::newRow("ICOM three echoes among a GGA and a foreign echo")
        << kIcom << QStringList() << ports
        << ackLine("CONFIG ICOM1 TCP 3001") + kGga + foreign + ackLine("CONFIG ICOM2 DISABLE") + kGga
            + ackLine("CONFIG ICOM3 DISABLE", "ok")
        << 0;
    // ICOM3 is answered but ICOM2 is not. Each line sent needs its own echo, so a later one does
    // not stand in for it.
    QTest::newRow("ICOM two of three wait") << kIcom << QStringList() << ports
                                            << ackLine("CONFIG ICOM1 TCP 3001") + kGga + ackLine("CONFIG ICOM3 DISABLE") << -1;
    // The echo repeats the two blanks of the composed line. One refusal among three answers makes
    // the whole set fail.
    QTest::newRow("ICOM one refused") << kIcom << QStringList{"click:checkBox"} << QString()
                                      << ackLine("CONFIG ICOM1 TCP  ", "PARSING FAILED") + ackLine("CONFIG ICOM2 DISABLE")
            + ackLine("CONFIG ICOM3 DISABLE")
                                      << 1;

    // Sends two lines, RTKHEIGHT 10 and PSRVEL ENABLE, so the rows using it expect two echoes.
    const QStringList smooth{"click:cb_smooth_rtk", "text:lineEdit_rtk=10", "click:cb_smooth_PSRVEL"};
    // The echoes arrive in the reverse of the order sent; they are matched by their text and not
    // by their position.
    QTest::newRow("SMOOTH both accepted") << kSmooth << smooth << QString()
                                          << kGga + foreign + ackLine("CONFIG SMOOTH PSRVEL ENABLE ")
            + ackLine("CONFIG SMOOTH RTKHEIGHT 10")
                                          << 0;
    // The line was sent with a blank at its end and is echoed without it, and the two must still
    // be matched.
    QTest::newRow("SMOOTH second refused") << kSmooth << smooth << QString()
                                           << ackLine("CONFIG SMOOTH RTKHEIGHT 10") + kGga
            + ackLine("CONFIG SMOOTH PSRVEL ENABLE", "PARSING FAILED")
                                           << 1;
    // One echo comes back in small letters and out of order, and is still matched with its typed
    // line.
    QTest::newRow("SMOOTH typed, among output")
        << kSmooth << QStringList() << "CONFIG SMOOTH HEADING 20\nCONFIG SMOOTH PSRVEL DISABLE"
        << ackLine("CONFIG SMOOTH PSRVEL DISABLE") + kGga + foreign + ackLine("config smooth heading 20") << 0;
    QTest::newRow("SMOOTH one of two waits") << kSmooth << smooth << QString() << ackLine("CONFIG SMOOTH RTKHEIGHT 10") << -1;

    QTest::newRow("PPP typed, among output") << kPpp << QStringList() << "CONFIG PPP TIMEOUT 150"
                                             << kGga + foreign + ackLine("CONFIG PPP TIMEOUT 150") << 0;
    QTest::newRow("PPP refused") << kPpp << QStringList{"click:radio_disable"} << QString()
                                 << ackLine("CONFIG PPP DISABLE ", "PARSING FAILED") << 1;

    QTest::newRow("NMEA0183 typed, among output") << kVersion << QStringList() << "CONFIG NMEA0183 V411"
                                                  << kGga + foreign + ackLine("CONFIG NMEA0183 V411") << 0;
    // Sent as "V410 " with a blank at the end, echoed without it; the refusal has to be recognised
    // all the same.
    QTest::newRow("NMEA0183 refused") << kVersion << QStringList{"click:rdio_name", "click:rdio_V410"} << QString()
                                      << ackLine("CONFIG NMEA0183 V410", "PARSING FAILED") << 1;

    // Composes ENABLE AUTO and TIMEOUT 1200, so a set made this way is judged by two echoes.
    const QStringList sbas{"click:rdio_enable", "click:rdio_AUTO", "click:rdio_timeout", "text:lineEdit_timeout=1200"};
    QTest::newRow("SBAS two echoes, the second refused")
        << kSbas << sbas << QString()
        << ackLine("CONFIG SBAS ENABLE AUTO") + kGga + foreign + ackLine("CONFIG SBAS TIMEOUT 1200", "PARSING FAILED") << 1;
    // The one accepted echo is not enough, and the GGA line after it is not taken for the missing
    // answer.
    QTest::newRow("SBAS one of two waits") << kSbas << sbas << QString() << ackLine("CONFIG SBAS ENABLE AUTO") + kGga << -1;
    QTest::newRow("SBAS typed two lines, both accepted")
        << kSbas << QStringList() << "CONFIG SBAS DISABLE\nCONFIG SBAS TIMEOUT 0"
        << ackLine("CONFIG SBAS TIMEOUT 0") + kGga + foreign + ackLine("CONFIG SBAS DISABLE") << 0;
}

void ListingPanelsTest::echoes()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, typed);
    QFETCH(QByteArray, reply);
    QFETCH(int, outcome);
    checkEchoes(meta, steps, typed, reply, outcome, 21);
}

void ListingPanelsTest::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    // Has to come before the panels are made, because they take their texts while being built.
    QCoreApplication::installTranslator(&english);
    Panel icom(kIcom);
    Panel smooth(kSmooth);
    Panel ppp(kPpp);
    Panel version(kVersion);
    Panel sbas(kSbas);
    // The texts are already in the widgets, so the checks below still find English ones, and slots
    // run after this are not affected.
    QCoreApplication::removeTranslator(&english);
    // Looks for QAbstractButton, the common base of check boxes and radio buttons, so one helper
    // serves both kinds.
    const auto buttonText = [](const Panel &p, const char *name) {
        return p.widget->findChild<QAbstractButton *>(QLatin1String(name))->text();
    };
    const auto labelText = [](const Panel &p, const char *name) {
        return p.widget->findChild<QLabel *>(QLatin1String(name))->text();
    };
    // The colon is the full-width character that is part of the translated text; an ASCII colon
    // here would not compare equal.
    QCOMPARE(labelText(icom, "label_xieyi_2"), QStringLiteral("Transport protocol："));
    QCOMPARE(buttonText(smooth, "cb_smooth_PSRVEL"), QStringLiteral("Enable PSRVEL SMOOTH"));
    QCOMPARE(smooth.widget->findChild<QLineEdit *>(QStringLiteral("lineEdit_rtk"))->toolTip(),
             QStringLiteral("Value range: 0 ~ 100, unit: Second"));
    QCOMPARE(buttonText(ppp, "radio_disable"), QStringLiteral("Function disabled"));
    QCOMPARE(labelText(ppp, "label_7"), QStringLiteral("90 ~ 180 s;Default = 120 s;If TIMEOUT is set to 0, PPP is disabled"));
    QCOMPARE(buttonText(version, "rdio_No"), QStringLiteral("deny"));
    QCOMPARE(buttonText(version, "rdio_V410"), QStringLiteral("V410*"));
    // The SBAS panel's texts are kept under their own translation name.
    QCOMPARE(buttonText(sbas, "rdio_AUTO"), QStringLiteral("automatic"));
    QCOMPARE(labelText(sbas, "label_5"), QStringLiteral("Instruction format description CONFIG SBAS"));
    QCOMPARE(buttonText(sbas, "rdio_SDCM"), QStringLiteral("SDCM"));
    // The groups the buttons exclude each other in.
    QCOMPARE(sbas.widget->findChild<QButtonGroup *>(QStringLiteral("buttonGroup_2"))->buttons().size(), 10);
    // Seven fits the options that exclude each other: three services, disable, datum, time-out and
    // convergence. WGS84 and PPPORIGINAL must stay out of this group, since one of them has to be
    // marked together with radio_DATUM.
    QCOMPARE(ppp.widget->findChild<QButtonGroup *>(QStringLiteral("buttonGroup"))->buttons().size(), 7);
}

QTEST_MAIN(ListingPanelsTest)
#include "tst_listing_panels.moc"
