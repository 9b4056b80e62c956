// The INS and RTK panels: the CONFIG INS / INSSOL and CONFIG RTK lines a choice composes, the
// listing blocks they read (ended by the serial-port lines), the options cleared before an RTK
// query, and the echoes of the lines actually sent. Made by meta-object, on an injected clock;
// replies arrive cut at pseudo-random batch borders.

#include "cfgtestkit.h"
#include "panels/config/cfginswidgeth.h"
#include "panels/config/cfgrtkwidget.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

// QTest passes column values through QVariant, and a pointer to a type that is not a QObject has
// to be declared to the meta-type system first. Without this, addColumn() and QFETCH with this
// type would not compile.
Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

// The panel class travels through the tables as a pointer to its meta-object. There is one such
// object per class, so compose() can tell the two panels apart by comparing addresses.
const QMetaObject *const kIns = &CFGInsWidgetH::staticMetaObject;
const QMetaObject *const kRtk = &cfgRtkwidget::staticMetaObject;

// Appended to a reply that should be complete. Rows that leave it out expect -1, because the panel
// keeps waiting for it.
const QByteArray kComTail = comListingTail();

// Fits lines whose key and command word are both INS. The INSSOL offset line has another key and
// another command word, so the tables build it with listingLine() directly.
QByteArray insLine(const QByteArray &command)
{
    return listingLine("INS", "CONFIG INS " + command);
}

QByteArray rtkLine(const QByteArray &command)
{
    return listingLine("RTK", "CONFIG RTK " + command);
}

// Ticks the six groups in the reverse of the order in which their lines are composed, with
// attitude first here and last in the text. The expected text therefore shows that the order comes
// from the panel and not from the clicks. Several values sit on a limit, such as -100 and 100 for
// the offset or 0 and 36000 for the angle.
const QStringList kAllInsGroups{
    "click:radio_attitud",        "text:lineEdit_apitch=10",      "text:lineEdit_aroll=-5",
    "text:lineEdit_aazimuth=3",   "text:lineEdit_apitch_std=1",   "text:lineEdit_aroll_std=2",
    "text:lineEdit_aazimuth_std=0.0002778",
    "click:radio_azimuth",        "text:lineEdit_azimuth=359.5",  "text:lineEdit_azimuthStd=45",
    "click:radio_inssol_offset",  "text:lineEdit_output_bias_x=-100", "text:lineEdit_output_bias_y=0.5",
    "text:lineEdit_output_bias_z=100",
    "click:radio_vel",            "text:lineEdit_velThred=0.5",
    "click:radio_timeout",        "text:lineEdit_Timeout=200",
    "click:radio_angle",          "text:lineEdit_angle_x=0",      "text:lineEdit_angle_y=18000",
    "text:lineEdit_angle_z=36000"};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot X with a partner X_data once
// per row of that table. The class has no fields, so one row cannot leave anything behind for the
// next.
class InsRtkPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void builtState_data();
    void builtState();
    void compose_data();
    void compose();
    void validators_data();
    void validators();
    void listing_data();
    void listing();
    void readingComposesOnce_data();
    void readingComposesOnce();
    void rtkQueryClearsOptions();
    void lowerCaseInsKeyTimesOut();
    void echoes_data();
    void echoes();
    void englishTexts();
};

// A state entry is a widget name and its value: 1 or 0 for a button, the text for a line edit, the
// current item for a combo box. The star is part of the item text. What is on from the start
// matters to the other tables: checkBox makes the INS panel open with RESET, and rdio_timeout
// makes the RTK panel open with TIMEOUT.
void InsRtkPanelsTest::builtState_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("state");
    QTest::newRow("INS") << kIns
                         << QStringList{"checkBox=1", "radio_angle=0", "radio_timeout=0", "radio_vel=0",
                                        "radio_inssol_offset=0", "radio_azimuth=0", "radio_attitud=0", "lineEdit_Timeout="};
    QTest::newRow("RTK") << kRtk
                         << QStringList{"rdio_timeout=1", "rdio_reliability=0", "radio_dynamic=0", "rdio_reset=0",
                                        "comboBox_rtk=可靠性要求较严*", "comboBox_adr=可靠性要求宽松*", "lineEdit_timeout="};
}

// Setting the initial choices while the panel is built must not count as a choice by the user: the
// editor keeps its text and no line marker is set.
void InsRtkPanelsTest::builtState()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, state);
    Panel p(meta);
    QVERIFY(p.widget);
    QCOMPARE(p.widget->objectName(), QStringLiteral("CfgBaseWidget1"));
    QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
    QVERIFY(p.widget->lineMarkers.isEmpty());
    QVERIFY(stateIs(p.widget.get(), state));
}

// A step is an action, a widget name and, for text and index, a value; the steps run in the order
// listed. They start from the built state, so clicking checkBox or rdio_timeout once switches it
// off.
void InsRtkPanelsTest::compose_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("markers");

    const auto count = [](int n) {
        QStringList markers;
        for (int i = 0; i < n; ++i)
            markers << QStringLiteral("CONFIG");
        return markers;
    };
    // INS markers are one per line; only their number matters.
    QTest::newRow("INS off alone") << kIns << QStringList{"click:checkBox"} << "CONFIG INS DISABLE\r\n" << count(1);
    // RESET was not asked for by a step. It comes from checkBox, which starts ticked, and it goes
    // ahead of the group lines.
    QTest::newRow("INS time-out 200") << kIns << QStringList{"click:radio_timeout", "text:lineEdit_Timeout=200"}
                                      << "CONFIG INS RESET\r\nCONFIG INS TIMEOUT 200\r\n" << count(2);
    QTest::newRow("INS all seven in order")
        << kIns << kAllInsGroups
        << "CONFIG INS RESET\r\nCONFIG INS ANGLE 0 18000 36000\r\nCONFIG INS TIMEOUT 200\r\n"
           "CONFIG INS ALIGNMENTVEL 0.5\r\nCONFIG INSSOL OFFSET -100 0.5 100\r\nCONFIG INS AZIMUTH 359.5 45\r\n"
           "CONFIG INS ATTITUDE 10 -5 3 1 2 0.0002778\r\n"
        << count(7);
    // A velocity without a decimal point gets ".0" added, so 5 becomes 5.0, while 0.5 in the row
    // above goes out as typed. The next row is the same rule applied to an empty field, which
    // leaves just ".0".
    QTest::newRow("INS velocity 5 is 5.0") << kIns << QStringList{"click:radio_vel", "text:lineEdit_velThred=5"}
                                           << "CONFIG INS RESET\r\nCONFIG INS ALIGNMENTVEL 5.0\r\n" << count(2);
    QTest::newRow("INS velocity empty is .0") << kIns << QStringList{"click:radio_vel"}
                                              << "CONFIG INS RESET\r\nCONFIG INS ALIGNMENTVEL .0\r\n" << count(2);
    // A value over the limit of 36000 costs the panel that one line. RESET is still composed, and
    // the marker count drops with the line, from two to one.
    QTest::newRow("INS angle 36001: its line held back")
        << kIns << QStringList{"click:radio_angle", "text:lineEdit_angle_x=36001"} << "CONFIG INS RESET\r\n" << count(1);
    QTest::newRow("INS out-of-range field of an unticked group is not used")
        << kIns << QStringList{"text:lineEdit_angle_x=36001", "click:checkBox"} << "CONFIG INS DISABLE\r\n" << count(1);

    // An empty time-out is still sent, as the keyword with a trailing blank, and the 300s shown as
    // placeholder is not filled in. The RTK markers name the setting, not the position: flag1 is
    // TIMEOUT, flag2 RESET, flag3 USER_DEFAULTS, flag4 DISABLE, flag5 CN0THD, flag6 MMPL and flag7
    // RELIABILITY.
    QTest::newRow("RTK time-out and reset") << kRtk << QStringList{"click:rdio_reset"}
                                            << "CONFIG RTK TIMEOUT \r\nCONFIG RTK RESET\r\n"
                                            << QStringList{"flag1", "flag2"};
    // The clicks come in another order than the lines, so the fixed order of the panel shows.
    // CN0THD and MMPL end in a blank before the line break, which belongs to the exact text
    // compared.
    QTest::newRow("RTK five lines in order")
        << kRtk
        << QStringList{"click:rdio_mmpl", "click:rdio_reliability", "click:rdio_cn0thd", "click:rdio_disable",
                       "text:lineEdit_timeout=300"}
        << "CONFIG RTK TIMEOUT 300\r\nCONFIG RTK DISABLE\r\nCONFIG RTK CN0THD 0 \r\nCONFIG RTK MMPL 0 \r\n"
           "CONFIG RTK RELIABILITY 3 1\r\n"
        << QStringList{"flag1", "flag4", "flag5", "flag6", "flag7"};
    // The first click switches the time-out off so that its line does not appear. RELIABILITY
    // sends the item index plus one: the boxes start at indexes 2 and 0, which gives 3 1, and
    // indexes 3 and 1 in the next row give 4 2.
    QTest::newRow("RTK reliability 3 1") << kRtk << QStringList{"click:rdio_timeout", "click:rdio_reliability"}
                                         << "CONFIG RTK RELIABILITY 3 1\r\n" << QStringList{"flag7"};
    QTest::newRow("RTK reliability 4 2")
        << kRtk << QStringList{"click:rdio_timeout", "click:rdio_reliability", "index:comboBox_rtk=3", "index:comboBox_adr=1"}
        << "CONFIG RTK RELIABILITY 4 2\r\n" << QStringList{"flag7"};
    // Unlike RELIABILITY, the CN0THD and MMPL boxes send the item index itself, so index 1 goes
    // out as 1.
    QTest::newRow("RTK CN0 strict") << kRtk << QStringList{"click:rdio_timeout", "click:rdio_cn0thd", "index:comboBox_cn0thd=1"}
                                    << "CONFIG RTK CN0THD 1 \r\n" << QStringList{"flag5"};
    QTest::newRow("RTK multi-path strict") << kRtk << QStringList{"click:rdio_timeout", "click:rdio_mmpl", "index:comboBox_mmpl=1"}
                                           << "CONFIG RTK MMPL 1 \r\n" << QStringList{"flag6"};
    QTest::newRow("RTK default dynamics") << kRtk << QStringList{"click:rdio_timeout", "click:radio_dynamic"}
                                          << "CONFIG RTK USER_DEFAULTS\r\n" << QStringList{"flag3"};
    // Choosing disable takes the tick from reset, so RESET is gone from the text. The time-out is
    // outside that exclusive group and keeps its line.
    QTest::newRow("RTK one radio at a time") << kRtk << QStringList{"click:rdio_reset", "click:rdio_disable"}
                                             << "CONFIG RTK TIMEOUT \r\nCONFIG RTK DISABLE\r\n"
                                             << QStringList{"flag1", "flag4"};
    QTest::newRow("RTK nothing chosen") << kRtk << QStringList{"click:rdio_timeout"} << "" << QStringList();
    QTest::newRow("RTK time-out 1801: nothing") << kRtk << QStringList{"text:lineEdit_timeout=1801"} << ""
                                                << QStringList();
}

// Compares the exact text, line ends and blanks included, and then the markers. For RTK the names
// must match as well; for INS the sizes are compared, since its rows hold filler names.
void InsRtkPanelsTest::compose()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, sent);
    QFETCH(QStringList, markers);
    Panel p(meta);
    QVERIFY(applySteps(p.widget.get(), steps));
    QCOMPARE(p.sentText(), sent);
    if (meta == kRtk)
        QCOMPARE(p.widget->lineMarkers, markers);
    else
        QCOMPARE(p.widget->lineMarkers.size(), markers.size());
}

// The steps tick the group that owns the field before the value is tried. The values lie at or
// just beyond a limit where there is one, so a shifted limit turns a row over.
void InsRtkPanelsTest::validators_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    const QStringList angle{"click:radio_angle"};
    QTest::newRow("angle 36000") << kIns << angle << "lineEdit_angle_y" << "36000" << true;
    QTest::newRow("angle 36001") << kIns << angle << "lineEdit_angle_z" << "36001" << false;
    // The angles take whole numbers: 1.5 lies well within the range and is refused for its decimal
    // point.
    QTest::newRow("angle 1.5") << kIns << angle << "lineEdit_angle_x" << "1.5" << false;
    const QStringList offset{"click:radio_inssol_offset"};
    QTest::newRow("offset -100") << kIns << offset << "lineEdit_output_bias_x" << "-100" << true;
    QTest::newRow("offset 100.5") << kIns << offset << "lineEdit_output_bias_z" << "100.5" << false;
    const QStringList azimuth{"click:radio_azimuth"};
    QTest::newRow("azimuth 360") << kIns << azimuth << "lineEdit_azimuth" << "360" << true;
    QTest::newRow("azimuth -1") << kIns << azimuth << "lineEdit_azimuth" << "-1" << false;
    // The lower limit of the deviation lies above 0.0002 and not above 0.0002778, so a field that
    // rounds to three or four decimals would break this pair of rows.
    QTest::newRow("azimuth STD 0.0002778") << kIns << azimuth << "lineEdit_azimuthStd" << "0.0002778" << true;
    QTest::newRow("azimuth STD 0.0002") << kIns << azimuth << "lineEdit_azimuthStd" << "0.0002" << false;
    QTest::newRow("azimuth STD 45.1") << kIns << azimuth << "lineEdit_azimuthStd" << "45.1" << false;
    const QStringList attitude{"click:radio_attitud"};
    // The range depends on the place of the number in the ATTITUDE line. The first number, from
    // lineEdit_apitch, accepts 300, whereas the second, from lineEdit_aroll, already refuses -91.
    QTest::newRow("attitude first 0 to 360") << kIns << attitude << "lineEdit_apitch" << "300" << true;
    QTest::newRow("attitude second -90 to 90") << kIns << attitude << "lineEdit_aroll" << "-91" << false;
    QTest::newRow("attitude third -90 to 90") << kIns << attitude << "lineEdit_aazimuth" << "90" << true;
    QTest::newRow("attitude STD 46") << kIns << attitude << "lineEdit_aroll_std" << "46" << false;
    QTest::newRow("attitude STD text") << kIns << attitude << "lineEdit_aazimuth_std" << "x" << false;
    // No range is stated for the extrapolation time.
    QTest::newRow("INS time-out, no rule") << kIns << QStringList{"click:radio_timeout"} << "lineEdit_Timeout" << "5000"
                                           << true;
    QTest::newRow("RTK time-out 0") << kRtk << QStringList() << "lineEdit_timeout" << "0" << true;
    QTest::newRow("RTK time-out 1800") << kRtk << QStringList() << "lineEdit_timeout" << "1800" << true;
    QTest::newRow("RTK time-out 1801") << kRtk << QStringList() << "lineEdit_timeout" << "1801" << false;
    QTest::newRow("RTK time-out -1") << kRtk << QStringList() << "lineEdit_timeout" << "-1" << false;
}

void InsRtkPanelsTest::validators()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    checkValueRule(meta, steps, edit, text, acceptable);
}

// The outcome is 0 for a listing read to its end and 1 for one with a line the panel cannot take.
// The steps in "before" move a widget away from the expected value, or to a value that must
// survive, so that the state after the reply proves something.
void InsRtkPanelsTest::listing_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("outcome");   // -1: still waiting
    QTest::addColumn<QStringList>("state");

    const QByteArray agnss = listingLine("AGNSS", "CONFIG AGNSS DISABLE");
    const QByteArray insBlock = insLine("RESET") + insLine("ANGLE 100 200 300") + insLine("TIMEOUT 150")
        + insLine("ALIGNMENTVEL 2.5") + listingLine("INSSOL", "CONFIG INSSOL OFFSET 1.5 -2 0")
        + insLine("AZIMUTH 90 0.5") + insLine("ATTITUDE 1 2 3 0.1 0.2 0.3");
    // The click first switches checkBox off, so checkBox=1 afterwards has to come from the reply.
    // The AGNSS line ahead of the block and the log line behind it belong to others and must not
    // disturb the reading.
    QTest::newRow("INS whole block")
        << kIns << QStringList{"click:checkBox"} << agnss + insBlock + kGga + kComTail << 0
        << QStringList{"checkBox=1",          "radio_angle=1",          "lineEdit_angle_z=300",
                       "radio_timeout=1",     "lineEdit_Timeout=150",   "radio_vel=1",
                       "lineEdit_velThred=2.5", "radio_inssol_offset=1", "lineEdit_output_bias_y=-2",
                       "radio_azimuth=1",     "lineEdit_azimuthStd=0.5", "radio_attitud=1",
                       "lineEdit_apitch=1",   "lineEdit_aazimuth=3",    "lineEdit_apitch_std=0.1",
                       "lineEdit_aazimuth_std=0.3"};
    // The lines are held until the block is closed: ANGLE 100 200 300 has arrived in full, yet
    // radio_angle is still off.
    QTest::newRow("INS waits for the serial-port lines") << kIns << QStringList() << insBlock + agnss << -1
                                                         << QStringList{"radio_angle=0"};
    QTest::newRow("INS off") << kIns << QStringList() << insLine("DISABLE") + kComTail << 0
                             << QStringList{"checkBox=0", "radio_timeout=0"};
    // With the third angle absent the line is refused as a whole, so not even the 100 reaches
    // lineEdit_angle_x. The RESET behind it would have ticked checkBox again; checkBox=0 shows
    // that reading stopped at the failure.
    QTest::newRow("INS ANGLE of 8 fields fails, later lines unread")
        << kIns << QStringList{"click:checkBox"} << insLine("ANGLE 100 200") + insLine("RESET") + kComTail << 1
        << QStringList{"checkBox=0", "radio_angle=0", "lineEdit_angle_x="};
    // Letter case and repeated blanks are forgiven in the command text. The key field in front
    // stays in capitals here, because a lower-case key is not recognised, as
    // lowerCaseInsKeyTimesOut() shows.
    QTest::newRow("INS command text in lower case, blanks collapsed")
        << kIns << QStringList() << "$CONFIG,INS,config ins   timeout  30*00\r\n" + kComTail << 0
        << QStringList{"radio_timeout=1", "lineEdit_Timeout=30"};
    // A failure does not undo the lines before it: TIMEOUT 9 stays on the panel although BOOST
    // makes the whole reading fail.
    QTest::newRow("INS unknown setting fails") << kIns << QStringList() << insLine("TIMEOUT 9") + insLine("BOOST 1") + kComTail
                                               << 1 << QStringList{"radio_timeout=1", "lineEdit_Timeout=9"};
    // The value is checked before the group is ticked, so radio_timeout stays off.
    QTest::newRow("INS TIMEOUT without value fails") << kIns << QStringList() << insLine("TIMEOUT") + kComTail << 1
                                                     << QStringList{"radio_timeout=0"};
    // Keys are matched whole, not by their beginning. Read as an INS line, ANGLE 1 would lack two
    // numbers and fail the listing, but the outcome is 0.
    QTest::newRow("INS other keys passed over")
        << kIns << QStringList() << insLine("RESET") + listingLine("INSX", "CONFIG INSX ANGLE 1") + kComTail << 0
        << QStringList{"checkBox=1", "radio_angle=0"};

    // The reverse of composing: RELIABILITY 2 4 selects the items at indexes 1 and 3, while CN0THD
    // 1 and MMPL 0 are used as indexes directly.
    QTest::newRow("RTK listing") << kRtk << QStringList()
                                 << agnss + rtkLine("TIMEOUT 120") + rtkLine("RELIABILITY 2 4") + rtkLine("CN0THD 1")
                                        + rtkLine("MMPL 0") + kComTail
                                 << 0
                                 << QStringList{"rdio_timeout=1",    "lineEdit_timeout=120", "rdio_reliability=1",
                                                "comboBox_rtk=可靠性要求一般", "comboBox_adr=可靠性要求严格",
                                                "rdio_cn0thd=1",     "comboBox_cn0thd=CN0有效性要求严格",
                                                "rdio_mmpl=1",       "comboBox_mmpl=多路径抑制要求一般"};
    QTest::newRow("RTK mode lines") << kRtk << QStringList() << rtkLine("USER_DEFAULTS") + kComTail << 0
                                    << QStringList{"radio_dynamic=1", "rdio_reset=0"};
    QTest::newRow("RTK disabled") << kRtk << QStringList() << rtkLine("DISABLE") + kComTail << 0
                                  << QStringList{"rdio_disable=1"};
    QTest::newRow("RTK reset") << kRtk << QStringList() << rtkLine("RESET") + kComTail << 0
                               << QStringList{"rdio_reset=1"};
    // Both numbers are checked before either box moves. The 2 would be a valid ADR level and would
    // select index 1, but the box keeps the index 2 set beforehand because the 0 is below the
    // lowest level.
    QTest::newRow("RTK RELIABILITY 0 2 fails")
        << kRtk << QStringList{"index:comboBox_adr=2"} << rtkLine("RELIABILITY 0 2") + kComTail << 1
        << QStringList{"comboBox_rtk=可靠性要求较严*", "comboBox_adr=可靠性要求较严"};
    // The levels end at 4, the last of the four items, so 5 is refused just as 0 is.
    QTest::newRow("RTK RELIABILITY 5 1 fails") << kRtk << QStringList() << rtkLine("RELIABILITY 5 1") + kComTail << 1
                                               << QStringList{"comboBox_rtk=可靠性要求较严*", "comboBox_adr=可靠性要求宽松*"};
    // The second number may be absent. The ADR box then keeps its earlier choice, here index 3,
    // and the line still counts as read.
    QTest::newRow("RTK RELIABILITY without ADR level")
        << kRtk << QStringList{"index:comboBox_adr=3"} << rtkLine("RELIABILITY 1") + kComTail << 0
        << QStringList{"rdio_reliability=1", "comboBox_rtk=可靠性要求宽松", "comboBox_adr=可靠性要求严格"};
    QTest::newRow("RTK blanks collapsed") << kRtk << QStringList() << "$CONFIG,RTK,CONFIG  RTK   TIMEOUT 60*00\r\n" + kComTail
                                          << 0 << QStringList{"lineEdit_timeout=60"};
    QTest::newRow("RTK TIMEOUT without value fails") << kRtk << QStringList() << rtkLine("TIMEOUT") + kComTail << 1
                                                     << QStringList{"lineEdit_timeout="};
    // The empty state list leaves the outcome and the untouched editor as what this row checks.
    QTest::newRow("RTK unknown setting fails") << kRtk << QStringList() << rtkLine("TURBO 1") + kComTail << 1
                                               << QStringList();
    QTest::newRow("RTK waits for the serial-port lines") << kRtk << QStringList() << rtkLine("TIMEOUT 1") + agnss << -1
                                                         << QStringList{"lineEdit_timeout="};
}

// Plays the reply to a fresh panel four times, cut at other places each time, since serial data
// may break in the middle of a line. The result must not depend on the seed.
void InsRtkPanelsTest::listing()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, before);
    QFETCH(QByteArray, reply);
    QFETCH(int, outcome);
    QFETCH(QStringList, state);
    for (quint32 seed = 1; seed <= 4; ++seed) {
        ManualClock clock;
        Panel p(meta);
        QVERIFY(applySteps(p.widget.get(), before));
        // The steps in "before" compose text of their own. Putting the marker text back lets the
        // last check see whether the reply wrote to the editor.
        p.editor.setPlainText(Panel::kUntouched);
        p.widget->prepareCmd();   // as the host does before it queries
        p.arm(true);
        p.feed(cutAtRandom(reply, seed));
        QCOMPARE(p.outcome(), outcome);
        // A finished query is reported exactly once, even where more lines follow the failing one,
        // and the third signal argument is empty for success and failure alike.
        if (outcome >= 0) {
            QCOMPARE(p.states->count(), 1);
            QVERIFY(p.states->at(0).at(2).toString().isEmpty());
        }
        // The editor is written on success and not otherwise. That holds even when some lines were
        // already applied to the widgets before the failure.
        if (outcome != 0)
            QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
        QVERIFY(stateIs(p.widget.get(), state));
    }
}

// In the second row 40000 exceeds the limit of 36000. Reading puts the value on the panel without
// refusing it, but composing applies the range again and leaves the ANGLE line out.
void InsRtkPanelsTest::readingComposesOnce_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("editor");

    QTest::newRow("INS") << kIns << insLine("RESET") + insLine("TIMEOUT 200") + kComTail
                         << "CONFIG INS RESET\r\nCONFIG INS TIMEOUT 200\r\n";
    QTest::newRow("INS angle read outside the range is shown, its line not composed")
        << kIns << insLine("RESET") + insLine("ANGLE 1 2 40000") + kComTail << "CONFIG INS RESET\r\n";
    QTest::newRow("RTK") << kRtk << rtkLine("TIMEOUT 300") + rtkLine("RELIABILITY 4 2") + kComTail
                         << "CONFIG RTK TIMEOUT 300\r\nCONFIG RTK RELIABILITY 4 2\r\n";
}

// One reply sets several widgets, and composing after each of them would rewrite the editor
// several times and show half-read settings. A single write is expected, made when the whole block
// has been applied.
void InsRtkPanelsTest::readingComposesOnce()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QByteArray, reply);
    QFETCH(QString, editor);
    ManualClock clock;
    Panel p(meta);
    p.widget->prepareCmd();
    p.arm(true);
    int writes = 0;
    // Connected after prepareCmd() and arm(), so the count covers what the reply causes and
    // nothing from the preparation.
    connect(&p.editor, &QTextBrowser::textChanged, this, [&writes] { ++writes; });
    p.feed({reply});
    QCOMPARE(p.outcome(), int(CfgReplySuccess));
    QCOMPARE(writes, 1);
    QCOMPARE(p.sentText(), editor);
    // One marker per composed line, also where a line was held back: the angle row has one command
    // line and so one marker.
    QCOMPARE(p.widget->lineMarkers.size(), CfgReply::commandLines(editor).size());
}

// A listing names the settings that are on, so ticks left from before would mix with those read.
// prepareCmd() therefore clears the options, including rdio_timeout, which is on in a new panel.
void InsRtkPanelsTest::rtkQueryClearsOptions()
{
    Panel p(kRtk);
    QVERIFY(applySteps(p.widget.get(), {"click:rdio_reliability", "click:rdio_cn0thd", "click:rdio_mmpl",
                                        "click:rdio_disable", "text:lineEdit_timeout=60", "index:comboBox_rtk=0"}));
    // Kept as it stands after the clicks, to be compared once the options are cleared.
    const QString composed = p.editor.toPlainText();
    p.widget->prepareCmd();
    QVERIFY(stateIs(p.widget.get(), {"rdio_timeout=0", "rdio_reliability=0", "rdio_cn0thd=0", "rdio_mmpl=0",
                                     "radio_dynamic=0", "rdio_reset=0", "rdio_disable=0",
                                     // the values stay
                                     "lineEdit_timeout=60", "comboBox_rtk=可靠性要求宽松"}));
    // Clearing is no click: nothing is composed.
    QCOMPARE(p.editor.toPlainText(), composed);
    // The radio buttons still exclude each other afterwards.
    QVERIFY(applySteps(p.widget.get(), {"click:rdio_reset", "click:radio_dynamic"}));
    // Qt does not let the checked button of an exclusive group be unchecked directly, so clearing
    // has to lift the exclusion for a moment. Two clicks that leave one button on show that it was
    // put back.
    QVERIFY(stateIs(p.widget.get(), {"rdio_reset=0", "radio_dynamic=1"}));
}

// With the key in lower case no INS line is found, and the serial-port lines alone do not finish
// the query. It stays open until the time-out reports it, instead of passing as an empty success.
void InsRtkPanelsTest::lowerCaseInsKeyTimesOut()
{
    ManualClock clock;
    Panel p(kIns);
    p.arm(true);
    p.feed({"$CONFIG,ins,CONFIG INS RESET*00\r\n" + kComTail});
    QCOMPARE(p.outcome(), -1);
    // Advancing by exactly the limit is enough to expire the query; checkTimeout() then returns
    // false and the outcome changes from -1 to the time-out code.
    clock.advance(CfgBaseWidget1::kTimeoutSeconds);
    QVERIFY(!p.widget->checkTimeout());
    QCOMPARE(p.outcome(), int(CfgReplyTimeout));
}

// The text is set directly and not composed by the panel, so the echoes awaited have to follow the
// editor and not the ticked options.
void InsRtkPanelsTest::echoes_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QString>("sent");   // typed into the editor by hand
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("outcome");
    using L = QList<QByteArray>;

    const QString rtkTwo = QStringLiteral("CONFIG RTK TIMEOUT 5\nCONFIG RTK RESET");
    QTest::newRow("RTK two typed lines await two") << kRtk << rtkTwo << L{ackLine("CONFIG RTK TIMEOUT 5")} << -1;
    QTest::newRow("RTK both accepted, a log between")
        << kRtk << rtkTwo << L{ackLine("CONFIG RTK TIMEOUT 5") + kGga, ackLine("CONFIG RTK RESET")} << 0;
    // The two echoes come back to back, and the refusal of the second outweighs the acceptance of
    // the first.
    QTest::newRow("RTK second refused") << kRtk << rtkTwo
                                        << L{ackLine("CONFIG RTK TIMEOUT 5") + ackLine("CONFIG RTK RESET", "PARSING FAILED")}
                                        << 1;
    // The refused DISABLE is not among the lines sent, so its failure must not count against them.
    QTest::newRow("RTK a foreign echo ignored")
        << kRtk << rtkTwo
        << L{ackLine("CONFIG RTK TIMEOUT 5") + ackLine("CONFIG RTK DISABLE", "PARSING FAILED") + ackLine("CONFIG RTK RESET")}
        << 0;
    // A single refusal settles the matter: the outcome is 1 although the TIMEOUT line has had no
    // echo yet.
    QTest::newRow("INS seven lines, one refused")
        << kIns
        << QStringLiteral("CONFIG INS RESET\nCONFIG INS TIMEOUT 200\nCONFIG INSSOL OFFSET 1 2 3\n")
        << L{ackLine("CONFIG INS RESET") + ackLine("CONFIG INSSOL OFFSET 1 2 3", "PARSING FAILED")} << 1;
    // Each echo is matched to its line by the command text, not by position, and a result spelled
    // "Ok" counts as accepted.
    QTest::newRow("INS lines answered in any order")
        << kIns << QStringLiteral("CONFIG INS RESET\nCONFIG INS TIMEOUT 200\nCONFIG INSSOL OFFSET 1 2 3\n")
        << L{ackLine("CONFIG INSSOL OFFSET 1 2 3") + ackLine("CONFIG INS RESET"), ackLine("CONFIG INS TIMEOUT 200", "Ok")}
        << 0;
}

// The text has to be in the editor before arm(false), which starts the wait for echoes rather than
// for a listing.
void InsRtkPanelsTest::echoes()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QString, sent);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, outcome);
    ManualClock clock;
    Panel p(meta);
    p.editor.setPlainText(sent);
    p.arm(false);
    QByteArray all;
    for (const QByteArray &chunk : qAsConst(chunks))
        all += chunk;
    // The chunks are joined and cut anew with a fixed seed, so the chunk borders written in the
    // table do not reach the panel and a failing run can be repeated exactly.
    p.feed(cutAtRandom(all, 21));
    QCOMPARE(p.outcome(), outcome);
    if (outcome >= 0) {
        QCOMPARE(p.states->count(), 1);
        // The first argument tells a send from a query and has to be false here, matching
        // arm(false).
        QCOMPARE(p.states->at(0).at(0).toBool(), false);
    }
}

// The panels take their texts while they are built, so the translator is installed before them. It
// is removed as soon as both exist, and the English texts must remain in the widgets.
void InsRtkPanelsTest::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    QCoreApplication::installTranslator(&english);
    Panel ins(kIns);
    Panel rtk(kRtk);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(ins.widget->findChild<QAbstractButton *>(QStringLiteral("checkBox"))->text(),
             QStringLiteral("Inertial navigation function enabled"));
    QCOMPARE(ins.widget->findChild<QLineEdit *>(QStringLiteral("lineEdit_output_bias_x"))->placeholderText(),
             QStringLiteral("X-axis offset"));
    // Texts without an English form stay as they are.
    QCOMPARE(ins.widget->findChild<QLabel *>(QStringLiteral("label_lineEdit_angle_x"))->text(), QStringLiteral("X轴："));
    QCOMPARE(rtk.widget->findChild<QLabel *>(QStringLiteral("label_4"))->text(),
             QStringLiteral("Range 0-1800s, default is 300s; disable RTK function when 0"));
    QCOMPARE(rtk.widget->findChild<QComboBox *>(QStringLiteral("comboBox_adr"))->itemText(0), QStringLiteral("Low reliability*"));
    QCOMPARE(rtk.widget->findChild<QLineEdit *>(QStringLiteral("lineEdit_timeout"))->placeholderText(), QStringLiteral("300s"));
}

// The panels are widgets, so this main has to create a QApplication, which QTEST_MAIN does when Qt
// Widgets is in use. The moc output is included below because the Q_OBJECT class is declared in a
// source file.
QTEST_MAIN(InsRtkPanelsTest)
#include "tst_ins_rtk_panels.moc"
