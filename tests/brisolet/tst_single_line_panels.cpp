// The CONFIG panels that set one option with one line: ionosphere model, multipath mitigation,
// geoid undulation, IMU lever arm, signal group and PPS. Building a panel writes nothing; a
// choice writes its exact line; the query reads the panel's one listing line (fields counted
// before any is read, values the controls do not offer refused); a set is judged by the echo of
// the line sent. Made by meta-object, on an injected clock; replies cut at random batch borders.

#include "cfgtestkit.h"
#include "panels/config/cfgimutoantwidgeth.h"
#include "panels/config/cfgmodelwidgets.h"
#include "panels/config/cfgppswidget.h"
#include "panels/config/cfgsignalgroupwidget.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

// The data tables carry a panel's class as a pointer to its meta-object. QTest keeps each table
// cell by its meta-type, so the pointer type has to be declared here, at global scope and ahead of
// the first addColumn() or QFETCH() that names it.
Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

// One constant per panel class. A row names its panel by this pointer and the test makes the
// widget from it, so all six panels share the same test bodies and a further panel needs a
// constant and rows, not new code.
const QMetaObject *const kIon = &cfgIonModewidget::staticMetaObject;
const QMetaObject *const kMmp = &cfgMMPwidget::staticMetaObject;
const QMetaObject *const kUndulation = &cfgUndulationwidget::staticMetaObject;
const QMetaObject *const kLeverArm = &CFGInsImutoantWidgetH::staticMetaObject;
const QMetaObject *const kSignalGroup = &cfgSignalGroupWidget::staticMetaObject;
const QMetaObject *const kPps = &cfgPPSwidget::staticMetaObject;

// What a listing holds before and after the panel's line.
const QByteArray kBefore = listingLine("AGNSS", "CONFIG AGNSS DISABLE") + kGga;
// Most replies put the panel's line between kBefore and kAfter, so the reader has to find it among
// lines it does not own. Rows that leave kAfter out have the panel's line as the last thing
// received and must still be decided on it.
const QByteArray kAfter = listingLine("COM1", "CONFIG COM1 115200");

// The text the editor holds before a panel writes to it. In compose() a row expecting it demands
// that the editor was not touched at all, while a row expecting an empty string demands that there
// is nothing to send.
const QString kUntouched = Panel::kUntouched;

// A complete and valid PPS choice. Time system and polarity are left as built, GPS and rising
// edge, so it composes "CONFIG PPS ENABLE GPS POSITIVE 100 1000 0 0". Rows append one more step to
// it to spoil a single field or to switch the output off.
const QStringList kPpsChoice{"click:radio_enable", "text:lineEdit_width=100", "choose:cboBox_period=1000",
                             "text:lineEdit_rfdelay=0", "text:lineEdit_userdelay=0"};

} // namespace

// QTest pairs each slot with the slot of the same name plus _data: the second fills the table, the
// first runs once per row on a freshly made panel, so no row depends on what an earlier one left
// behind.
class SingleLinePanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void builtState_data();
    void builtState();
    void compose_data();
    void compose();
    void valueRules_data();
    void valueRules();
    void reading_data();
    void reading();
    void echoes_data();
    void echoes();
    void echoWaitsForItsLineEnd_data();
    void echoWaitsForItsLineEnd();
    void silenceTimesOutOnce();
    void englishTexts();
};

// States are written as "control=value": 1 or 0 for a button, the text for an edit, the current
// entry for a list. Each row gives what the panel shows before the user or a reply has changed it.
void SingleLinePanelsTest::builtState_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("state");
    QTest::newRow("ionosphere") << kIon << QStringList{"rdio_gps=0", "rdio_gal=0", "rdio_slaver_rtk=0", "rdio_heading=0"};
    QTest::newRow("multipath") << kMmp << QStringList{"rdio_disable=0", "rdio_enable=0"};
    // This is the one panel that starts with a button already on. It still composes nothing when
    // built, and the first row for it in compose_data() shows that a click on this button,
    // although it is on already, does write the AUTO line.
    QTest::newRow("undulation") << kUndulation << QStringList{"rdio_Undulation_on=1", "rdio_Undulation_off=0", "lineEdit="};
    QTest::newRow("lever arm") << kLeverArm
                               << QStringList{"lineEdit_bias_x_main=", "lineEdit_bias_y_main=", "lineEdit_bias_z_main=",
                                              "lineEdit_error_x_main=", "lineEdit_error_y_main=", "lineEdit_error_z_main="};
    // The slave list starts on its blank entry, which stands for no slave group. The master list
    // has no such state and starts on group 0.
    QTest::newRow("signal group") << kSignalGroup << QStringList{"comboBox_master=0", "comboBox_slave="};
    // Polarity is shown as translated text while the line carries POSITIVE or NEGATIVE. The three
    // mode buttons all start off, which matters below: without a mode the other fields have no
    // line to go into.
    QTest::newRow("PPS") << kPps
                         << QStringList{"radio_disable=0", "radio_enable=0", "radio_enable2=0", "radio_enable3=0",
                                        "cboBox_timesys=GPS", "cboBox_polarity=上升沿有效", "cboBox_period=50",
                                        "lineEdit_width=", "lineEdit_rfdelay="};
}

// The widget pointer is checked first because every later line goes through it. A class that could
// not be made from its meta-object then fails here and not as a crash.
void SingleLinePanelsTest::builtState()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, state);
    Panel p(meta);
    QVERIFY(p.widget);
    // The six panels all carry the same object name, so this name cannot be used to tell one panel
    // from another; the meta-object does that.
    QCOMPARE(p.widget->objectName(), QStringLiteral("CfgBaseWidget1"));
    // Building a panel composes nothing.
    QCOMPARE(p.editor.toPlainText(), kUntouched);
    QVERIFY(stateIs(p.widget.get(), state));
}

// Steps are applied in order as "click:name", "text:name=value", "choose:name=entry" or
// "index:name=position". The expected text is compared byte for byte, so blanks at the end of a
// line and the closing CR LF are part of what a row asserts.
void SingleLinePanelsTest::compose_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sent");   // what Send would put on the wire

    QTest::newRow("IONMODE GPS") << kIon << QStringList{"click:rdio_gps"} << "CONFIG IONMODE GPSK8\r\n";
    // Two choices in a row leave one line: the GALNTCM line replaces the GPSK8 line and is not
    // added below it.
    QTest::newRow("IONMODE Galileo") << kIon << QStringList{"click:rdio_gps", "click:rdio_gal"}
                                     << "CONFIG IONMODE GALNTCM\r\n";
    // Both clicks have to count as applied steps, since compose() verifies applySteps(), and yet
    // the editor must keep the text it had before them.
    QTest::newRow("IONMODE BDS models cannot be chosen") << kIon << QStringList{"click:rdio_slaver_rtk", "click:rdio_heading"}
                                                          << kUntouched;
    // The blank after ENABLE goes on the wire. The same holds for DISABLE here and for the PPS
    // DISABLE line.
    QTest::newRow("MMP on") << kMmp << QStringList{"click:rdio_enable"} << "CONFIG MMP ENABLE \r\n";
    QTest::newRow("MMP off") << kMmp << QStringList{"click:rdio_enable", "click:rdio_disable"} << "CONFIG MMP DISABLE \r\n";

    QTest::newRow("UNDULATION auto") << kUndulation << QStringList{"click:rdio_Undulation_on"} << "CONFIG UNDULATION AUTO\r\n";
    QTest::newRow("UNDULATION value") << kUndulation << QStringList{"click:rdio_Undulation_off", "text:lineEdit=-12.3456"}
                                      << "CONFIG UNDULATION -12.3456\r\n";
    // The limit itself is allowed. The next row breaks two rules at once, as 1000.00001 is both
    // above 1000 and five decimals long; valueRules_data() tests each of the two rules on its own.
    QTest::newRow("UNDULATION 1000") << kUndulation << QStringList{"click:rdio_Undulation_off", "text:lineEdit=1000"}
                                     << "CONFIG UNDULATION 1000\r\n";
    QTest::newRow("UNDULATION 1000.00001: nothing") << kUndulation
                                                    << QStringList{"click:rdio_Undulation_off", "text:lineEdit=1000.00001"}
                                                    << "";
    QTest::newRow("UNDULATION five decimals: nothing")
        << kUndulation << QStringList{"click:rdio_Undulation_off", "text:lineEdit=1.00001"} << "";
    QTest::newRow("UNDULATION not a number: nothing")
        << kUndulation << QStringList{"click:rdio_Undulation_off", "text:lineEdit=abc"} << "";
    // The number is not used while AUTO is on, but the edit still sets off a composition. That is
    // why the AUTO line is expected here and not kUntouched, although no button was clicked.
    QTest::newRow("UNDULATION typing while auto is dropped") << kUndulation << QStringList{"text:lineEdit=5"}
                                                             << "CONFIG UNDULATION AUTO\r\n";
    // The 7 composed before the last click must not survive in the editor: the AUTO line takes the
    // place of the whole earlier line.
    QTest::newRow("UNDULATION back to auto empties the value")
        << kUndulation << QStringList{"click:rdio_Undulation_off", "text:lineEdit=7", "click:rdio_Undulation_on"}
        << "CONFIG UNDULATION AUTO\r\n";

    // The order on the line is fixed: the three offsets x, y, z, then their three errors x, y, z.
    // The values differ enough that swapping an offset with its error, or two of the axes of the
    // offset, changes the expected text.
    QTest::newRow("IMUTOANT six values")
        << kLeverArm
        << QStringList{"text:lineEdit_bias_x_main=-0.5", "text:lineEdit_bias_y_main=-0.25", "text:lineEdit_bias_z_main=1.1",
                       "text:lineEdit_error_x_main=0.001", "text:lineEdit_error_y_main=0.001",
                       "text:lineEdit_error_z_main=0.002"}
        << "CONFIG IMUTOANT OFFSET -0.5 -0.25 1.1 0.001 0.001 0.002\r\n";
    // Blank fields keep their place. Six values are joined by five single blanks, so -0.5 followed
    // by five empty values gives "-0.5" and five blanks before the CR LF. Trimming them would
    // change the line the echo is compared with.
    QTest::newRow("IMUTOANT one value and five blanks") << kLeverArm << QStringList{"text:lineEdit_bias_x_main=-0.5"}
                                                        << "CONFIG IMUTOANT OFFSET -0.5     \r\n";

    // Unlike the lever arm, an absent value leaves no trace here: without a slave group the line
    // ends right after the master group, with no blank at its end.
    QTest::newRow("SIGNALGROUP master") << kSignalGroup << QStringList{"choose:comboBox_master=2"}
                                        << "CONFIG SIGNALGROUP 2\r\n";
    QTest::newRow("SIGNALGROUP master and slave")
        << kSignalGroup << QStringList{"choose:comboBox_master=2", "choose:comboBox_slave=5"} << "CONFIG SIGNALGROUP 2 5\r\n";
    // Going back to the blank entry takes both the 5 and the blank before it off the line again.
    QTest::newRow("SIGNALGROUP slave dropped again")
        << kSignalGroup << QStringList{"choose:comboBox_master=2", "choose:comboBox_slave=5", "choose:comboBox_slave="}
        << "CONFIG SIGNALGROUP 2\r\n";
    // The list already shows 0, so choosing it is no change and nothing is composed. This differs
    // from the undulation panel, where a click on the button that is already on does compose.
    QTest::newRow("SIGNALGROUP the item shown chosen again") << kSignalGroup << QStringList{"choose:comboBox_master=0"}
                                                             << kUntouched;

    // The order is mode, time system, polarity, width, period, RF delay, user delay. With
    // kPpsChoice the width gives the 100 and the period the 1000, so exchanging those two fields
    // would show up.
    QTest::newRow("PPS enabled") << kPps << kPpsChoice << "CONFIG PPS ENABLE GPS POSITIVE 100 1000 0 0\r\n";
    // The width was not filled in, which leaves two blanks between NEGATIVE and 50, the period the
    // list starts on. Polarity is picked by position, as its entries are translated texts. The
    // delays are the two ends of the allowed range, -32768 and 32767.
    QTest::newRow("PPS third mode, falling edge, BDS")
        << kPps
        << QStringList{"click:radio_enable3", "choose:cboBox_timesys=BDS", "index:cboBox_polarity=1",
                       "text:lineEdit_rfdelay=-32768", "text:lineEdit_userdelay=32767"}
        << "CONFIG PPS ENABLE3 BDS NEGATIVE  50 -32768 32767\r\n";
    // Three empty values leave their separators behind: two blanks before the 50 for the missing
    // width, and two after it for the two missing delays.
    QTest::newRow("PPS second mode") << kPps << QStringList{"click:radio_enable2"} << "CONFIG PPS ENABLE2 GPS POSITIVE  50  \r\n";
    // All parameters are filled in before the output is switched off, and none of them may reach
    // the DISABLE line.
    QTest::newRow("PPS off, whatever the parameters")
        << kPps << (kPpsChoice + QStringList{"click:radio_disable"}) << "CONFIG PPS DISABLE \r\n";
    // Here the expectation is an empty string, not kUntouched. The edit leads to a composition,
    // and as no mode is chosen that composition leaves nothing to send.
    QTest::newRow("PPS a field edited with no mode: nothing") << kPps << QStringList{"text:lineEdit_width=100"} << "";
    // kPpsChoice has already composed a valid line when 32768 is typed, one above the limit. The
    // row therefore also proves that a bad value withdraws the earlier line, so the user cannot
    // send a line that no longer matches the controls.
    QTest::newRow("PPS RF delay 32768: nothing") << kPps << (kPpsChoice + QStringList{"text:lineEdit_rfdelay=32768"}) << "";
    QTest::newRow("PPS user delay -32769: nothing") << kPps << (kPpsChoice + QStringList{"text:lineEdit_userdelay=-32769"})
                                                    << "";
}

// The steps run on a new panel and the result is compared in one of two ways, depending on whether
// the row expects an untouched editor.
void SingleLinePanelsTest::compose()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, sent);
    Panel p(meta);
    QVERIFY(applySteps(p.widget.get(), steps));
    // The starting text is no command, so it is compared in the editor itself. Going on to
    // sentText() and the marker count would ask about a composed line that this row says must not
    // exist.
    if (sent == kUntouched) {
        QCOMPARE(p.editor.toPlainText(), sent);
        return;
    }
    QCOMPARE(p.sentText(), sent);
    // One marker belongs to one composed line. After several steps there must still be exactly
    // one, which shows that a new composition replaces the old marker, and there is none when
    // nothing is composed.
    QCOMPARE(p.widget->lineMarkers.size(), sent.isEmpty() ? 0 : 1);
}

// The steps first bring the panel into a state where the edit under test matters; the text is then
// judged by the rule of that one edit. The compose rows above show the other half, that a refused
// text yields no line.
void SingleLinePanelsTest::valueRules_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    // The panel starts on AUTO, where a typed value is not used, so every undulation row first
    // selects the user's own value.
    const QStringList user{"click:rdio_Undulation_off"};
    QTest::newRow("undulation -1000.0000") << kUndulation << user << "lineEdit" << "-1000.0000" << true;
    QTest::newRow("undulation 999.9999") << kUndulation << user << "lineEdit" << "999.9999" << true;
    // This text has the four decimals that are allowed, so the range alone refuses it. The next
    // row is the reverse: 0.12345 is well inside the range and fails for its fifth decimal.
    QTest::newRow("undulation -1000.0001") << kUndulation << user << "lineEdit" << "-1000.0001" << false;
    QTest::newRow("undulation 0.12345") << kUndulation << user << "lineEdit" << "0.12345" << false;
    // A decimal point needs at least one digit after it.
    QTest::newRow("undulation 1.") << kUndulation << user << "lineEdit" << "1." << false;
    QTest::newRow("PPS RF delay -32768") << kPps << kPpsChoice << "lineEdit_rfdelay" << "-32768" << true;
    // The value is inside the range, but delays are whole numbers. The row after it fails for the
    // range alone.
    QTest::newRow("PPS RF delay 1.5") << kPps << kPpsChoice << "lineEdit_rfdelay" << "1.5" << false;
    QTest::newRow("PPS user delay 40000") << kPps << kPpsChoice << "lineEdit_userdelay" << "40000" << false;
    // No range is stated for the width or the lever arm.
    QTest::newRow("PPS width, no rule") << kPps << kPpsChoice << "lineEdit_width" << "999999" << true;
    QTest::newRow("lever arm, no rule") << kLeverArm << QStringList() << "lineEdit_bias_x_main" << "-250.5" << true;
}

void SingleLinePanelsTest::valueRules()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    checkValueRule(meta, steps, edit, text, acceptable);
}

// The outcome is 0 for a good read, 1 for a refused one and -1 while the query still waits. A
// refused or waiting row lists the controls as the user left them, which shows that a reply is
// judged completely before the first control is changed.
void SingleLinePanelsTest::reading_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("before");   // the user's steps before the query
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("outcome");          // -1: still waiting
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<QString>("editor");       // after a good read: the panel's one composition

    // The value is matched without regard to case, and the line composed afterwards is in capitals
    // again. The reading also replaces the choice the user had made before the query.
    QTest::newRow("IONMODE gpsk8 in lower case")
        << kIon << QStringList{"click:rdio_gal"} << kBefore + listingLine("IONMODE", "CONFIG IONMODE gpsk8") + kAfter << 0
        << QStringList{"rdio_gps=1", "rdio_gal=0"} << "CONFIG IONMODE GPSK8\r\n";
    QTest::newRow("IONMODE Galileo") << kIon << QStringList() << kBefore + settingLine("IONMODE", "GALNTCM") + kAfter << 0
                                     << QStringList{"rdio_gal=1"} << "CONFIG IONMODE GALNTCM\r\n";
    // The line is well formed, but no selectable button stands for this model. The query fails and
    // the user's Galileo choice stays.
    QTest::newRow("IONMODE a model not offered fails") << kIon << QStringList{"click:rdio_gal"}
                                                       << kBefore + settingLine("IONMODE", "BDS3K8") + kAfter << 1
                                                       << QStringList{"rdio_gal=1"} << "";
    // A key in lower case is passed over, so the query goes on waiting and does not fail.
    // Multipath and lever arm behave the same way, while undulation, signal group and PPS do
    // accept a key in lower case; each has its own row.
    QTest::newRow("IONMODE key in lower case is not looked for")
        << kIon << QStringList() << kBefore + settingLine("ionmode", "gpsk8") + kAfter << -1 << QStringList{"rdio_gps=0"} << "";

    QTest::newRow("MMP on") << kMmp << QStringList() << kBefore + settingLine("MMP", "ENABLE") + kAfter << 0
                            << QStringList{"rdio_enable=1"} << "CONFIG MMP ENABLE \r\n";
    // Fields are split at commas, at blanks and at the asterisk. "CONFIG,MMP,CONFIG MMP*hh" thus
    // gives CONFIG, MMP, CONFIG, MMP and hh, five in all, one short of the line that carries a
    // value. The checksum counts as a field in every count given in these names.
    QTest::newRow("MMP of 5 fields fails") << kMmp << QStringList{"click:rdio_disable"}
                                           << kBefore + withChecksum("CONFIG,MMP,CONFIG MMP") + kAfter << 1
                                           << QStringList{"rdio_disable=1", "rdio_enable=0"} << "";
    // The whole key has to match. A comparison of the first three letters would take the MMPL line
    // for the answer and end the query on it.
    QTest::newRow("MMP a key that only begins alike") << kMmp << QStringList()
                                                      << kBefore + listingLine("MMPL", "CONFIG MMPL 1") + kAfter << -1
                                                      << QStringList{"rdio_enable=0"} << "";
    QTest::newRow("MMP key in lower case is not looked for") << kMmp << QStringList() << kBefore + settingLine("mmp", "enable")
                                                             << -1 << QStringList{"rdio_enable=0"} << "";

    // The mode changes to AUTO but the 5 stays in the edit, and the composed line shows that it is
    // not used.
    QTest::newRow("UNDULATION auto in lower case keeps the value")
        << kUndulation << QStringList{"click:rdio_Undulation_off", "text:lineEdit=5"}
        << kBefore + listingLine("UNDULATION", "CONFIG UNDULATION auto") + kAfter << 0
        << QStringList{"rdio_Undulation_on=1", "lineEdit=5"} << "CONFIG UNDULATION AUTO\r\n";
    QTest::newRow("UNDULATION a number") << kUndulation << QStringList() << kBefore + settingLine("UNDULATION", "-12.5") + kAfter
                                         << 0 << QStringList{"rdio_Undulation_off=1", "lineEdit=-12.5"}
                                         << "CONFIG UNDULATION -12.5\r\n";
    // Two values make CONFIG, UNDULATION, CONFIG, UNDULATION, 1, 2 and the checksum, which is
    // seven fields. The count is checked before any value is used, so not even the 1 reaches the
    // edit.
    QTest::newRow("UNDULATION of 7 fields fails") << kUndulation << QStringList()
                                                  << kBefore + settingLine("UNDULATION", "1 2") + kAfter << 1
                                                  << QStringList{"rdio_Undulation_on=1", "lineEdit="} << "";
    QTest::newRow("UNDULATION key in lower case") << kUndulation << QStringList() << kBefore + settingLine("undulation", "3.25")
                                                  << 0 << QStringList{"rdio_Undulation_off=1", "lineEdit=3.25"}
                                                  << "CONFIG UNDULATION 3.25\r\n";
    // The query succeeds, because the user should see what the receiver reports. Composing still
    // obeys the range of 1000, so the editor ends up with nothing to send.
    QTest::newRow("UNDULATION read out of range is shown, not composed")
        << kUndulation << QStringList() << kBefore + settingLine("UNDULATION", "2000") + kAfter << 0
        << QStringList{"rdio_Undulation_off=1", "lineEdit=2000"} << "";

    // Shared by the next two rows, which must give the same controls and the same line although
    // the blanks in their replies differ.
    const QStringList armValues{"lineEdit_bias_x_main=-0.5", "lineEdit_bias_y_main=-0.2", "lineEdit_bias_z_main=1.1",
                                "lineEdit_error_x_main=0.01", "lineEdit_error_y_main=0.02", "lineEdit_error_z_main=0.03"};
    QTest::newRow("IMUTOANT six values") << kLeverArm << QStringList()
                                         << kBefore + settingLine("IMUTOANT", "OFFSET -0.5 -0.2 1.1 0.01 0.02 0.03") + kAfter << 0
                                         << armValues << "CONFIG IMUTOANT OFFSET -0.5 -0.2 1.1 0.01 0.02 0.03\r\n";
    // Runs of blanks count as one separator. Without that the two blanks before 1.1 would produce
    // an empty field, shift the later values and break the field count. The composed line has
    // single blanks again.
    QTest::newRow("IMUTOANT blanks collapsed")
        << kLeverArm << QStringList()
        << kBefore + listingLine("IMUTOANT", "CONFIG  IMUTOANT   OFFSET -0.5 -0.2  1.1 0.01 0.02 0.03") + kAfter << 0
        << armValues << "CONFIG IMUTOANT OFFSET -0.5 -0.2 1.1 0.01 0.02 0.03\r\n";
    // Three values where six are needed give nine fields and not twelve. The 7 the user typed has
    // to stay, although the reply offers a 1 for that edit.
    QTest::newRow("IMUTOANT of 9 fields fails") << kLeverArm << QStringList{"text:lineEdit_bias_x_main=7"}
                                                << kBefore + settingLine("IMUTOANT", "OFFSET 1 2 3") + kAfter << 1
                                                << QStringList{"lineEdit_bias_x_main=7", "lineEdit_bias_y_main="} << "";
    QTest::newRow("IMUTOANT key in lower case is not looked for")
        << kLeverArm << QStringList() << kBefore + settingLine("imutoant", "offset 1 2 3 4 5 6") + kAfter << -1
        << QStringList{"lineEdit_bias_x_main="} << "";

    QTest::newRow("SIGNALGROUP master and slave") << kSignalGroup << QStringList()
                                                  << kBefore + settingLine("SIGNALGROUP", "2 5") + kAfter << 0
                                                  << QStringList{"comboBox_master=2", "comboBox_slave=5"}
                                                  << "CONFIG SIGNALGROUP 2 5\r\n";
    // A reply without a slave group says nothing about the slave list, so the user's 6 stays
    // there. The line composed after the read is built from both lists and therefore contains it:
    // 3 from the receiver, 6 from the user.
    QTest::newRow("SIGNALGROUP master only keeps the slave")
        << kSignalGroup << QStringList{"choose:comboBox_slave=6"} << kBefore + settingLine("SIGNALGROUP", "3") + kAfter << 0
        << QStringList{"comboBox_master=3", "comboBox_slave=6"} << "CONFIG SIGNALGROUP 3 6\r\n";
    QTest::newRow("SIGNALGROUP master group 9 fails") << kSignalGroup << QStringList{"choose:comboBox_master=4"}
                                                      << kBefore + settingLine("SIGNALGROUP", "9") + kAfter << 1
                                                      << QStringList{"comboBox_master=4"} << "";
    // The master group 2 is on offer and the slave group 1 is not. Both lists must stay as they
    // were, so the two values have to be checked before the first is set.
    QTest::newRow("SIGNALGROUP slave group 1 fails") << kSignalGroup << QStringList()
                                                     << kBefore + settingLine("SIGNALGROUP", "2 1") + kAfter << 1
                                                     << QStringList{"comboBox_master=0", "comboBox_slave="} << "";
    QTest::newRow("SIGNALGROUP of 8 fields fails") << kSignalGroup << QStringList()
                                                   << kBefore + settingLine("SIGNALGROUP", "2 5 6") + kAfter << 1
                                                   << QStringList{"comboBox_master=0"} << "";
    QTest::newRow("SIGNALGROUP key in lower case") << kSignalGroup << QStringList()
                                                   << kBefore + settingLine("signalgroup", "7") + kAfter << 0
                                                   << QStringList{"comboBox_master=7"} << "CONFIG SIGNALGROUP 7\r\n";

    // Seven values, the four leading fields and the checksum make twelve. Every value differs from
    // what the panel shows when built, polarity apart, so a field that was not read would be
    // noticed.
    QTest::newRow("PPS of 12 fields")
        << kPps << QStringList() << kBefore + settingLine("PPS", "ENABLE2 GAL POSITIVE 200 500 -10 25") + kAfter << 0
        << QStringList{"radio_enable2=1", "cboBox_timesys=GAL", "cboBox_polarity=上升沿有效", "lineEdit_width=200",
                       "cboBox_period=500", "lineEdit_rfdelay=-10", "lineEdit_userdelay=25"}
        << "CONFIG PPS ENABLE2 GAL POSITIVE 200 500 -10 25\r\n";
    QTest::newRow("PPS NEGATIVE") << kPps << QStringList()
                                  << kBefore + settingLine("PPS", "ENABLE3 GPS NEGATIVE 100 1000 0 0") + kAfter << 0
                                  << QStringList{"radio_enable3=1", "cboBox_polarity=下降沿有效"}
                                  << "CONFIG PPS ENABLE3 GPS NEGATIVE 100 1000 0 0\r\n";
    // The short form without parameters is accepted as well, and it is the mode alone that is set
    // from it.
    QTest::newRow("PPS off") << kPps << QStringList() << kBefore + settingLine("PPS", "DISABLE") + kAfter << 0
                             << QStringList{"radio_disable=1"} << "CONFIG PPS DISABLE \r\n";
    // The period list has no 300. The user's 2000 stays, and neither the mode nor the width of the
    // same line is taken over.
    QTest::newRow("PPS period 300 fails") << kPps << QStringList{"choose:cboBox_period=2000"}
                                          << kBefore + settingLine("PPS", "ENABLE GPS POSITIVE 100 300 0 0") + kAfter << 1
                                          << QStringList{"cboBox_period=2000", "radio_enable=0", "lineEdit_width="} << "";
    QTest::newRow("PPS a time system not offered fails")
        << kPps << QStringList() << kBefore + settingLine("PPS", "ENABLE QZS POSITIVE 100 1000 0 0") + kAfter << 1
        << QStringList{"cboBox_timesys=GPS", "radio_enable=0"} << "";
    QTest::newRow("PPS of 11 fields fails") << kPps << QStringList()
                                            << kBefore + settingLine("PPS", "ENABLE GPS POSITIVE 100 1000 0") + kAfter << 1
                                            << QStringList{"radio_enable=0", "lineEdit_width="} << "";
    QTest::newRow("PPS of 5 fields fails") << kPps << QStringList() << kBefore + withChecksum("CONFIG,PPS,CONFIG PPS")
                                           << 1 << QStringList{"radio_enable=0", "radio_disable=0"} << "";
    QTest::newRow("PPS key in lower case") << kPps << QStringList() << kBefore + settingLine("pps", "enable bds negative 5 100 1 2")
                                           << 0 << QStringList{"radio_enable=1", "cboBox_timesys=BDS", "lineEdit_userdelay=2"}
                                           << "CONFIG PPS ENABLE BDS NEGATIVE 5 100 1 2\r\n";
    // Only the CR LF is missing, so all the fields and the checksum are there already. A line
    // still counts as unfinished until its end has arrived.
    QTest::newRow("PPS waits for the line end") << kPps << QStringList()
                                                << kBefore + settingLine("PPS", "DISABLE").chopped(2) << -1
                                                << QStringList{"radio_disable=0"} << "";
}

void SingleLinePanelsTest::reading()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, before);
    QFETCH(QByteArray, reply);
    QFETCH(int, outcome);
    QFETCH(QStringList, state);
    QFETCH(QString, editor);
    checkReading(meta, before, reply, outcome, state, editor, false);
}

// A row fills in either the steps or the typed text. Typed text stands for a user who edits the
// commands by hand, and the set then waits for an echo of each line typed.
void SingleLinePanelsTest::echoes_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");   // the user's choice; empty: typed text below
    QTest::addColumn<QString>("typed");       // typed into the editor by hand
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("outcome");

    // A refusal of a command this panel did not send. It must not end the panel's own set as a
    // failure.
    const QByteArray foreign = ackLine("CONFIG MMP DISABLE", "PARSING FAILED");
    QTest::newRow("IONMODE ok in lower case") << kIon << QStringList{"click:rdio_gps"} << QString()
                                              << ackLine("CONFIG IONMODE GPSK8", "ok") << 0;
    QTest::newRow("IONMODE refused") << kIon << QStringList{"click:rdio_gal"} << QString()
                                     << ackLine("CONFIG IONMODE GALNTCM", "PARSING FAILED") << 1;
    // The panel sends "CONFIG MMP ENABLE " with a blank at its end and the echo comes without it.
    // The two must still be recognised as the same command.
    QTest::newRow("MMP after a GGA and a foreign echo")
        << kMmp << QStringList{"click:rdio_enable"} << QString()
        << kGga + ackLine("CONFIG IONMODE GPSK8", "PARSING FAILED") + ackLine("CONFIG MMP ENABLE") << 0;
    // TOKYO contains the letters OK. Searching the whole line for OK would report success, so the
    // result has to be taken from the response field behind the command.
    QTest::newRow("UNDULATION OK only inside the echoed text")
        << kUndulation << QStringList() << "CONFIG UNDULATION TOKYO"
        << ackLine("CONFIG UNDULATION TOKYO", "PARSING FAILED") << 1;
    // The OK stands inside the command field and no response field follows. An echo that carries
    // no verdict counts as a refusal.
    QTest::newRow("UNDULATION echo without a response field")
        << kUndulation << QStringList{"click:rdio_Undulation_on"} << QString()
        << withChecksum("command,CONFIG UNDULATION AUTO OK") << 1;
    QTest::newRow("IMUTOANT accepted") << kLeverArm << QStringList{"text:lineEdit_bias_x_main=1"} << QString()
                                       << kGga + foreign + ackLine("CONFIG IMUTOANT OFFSET 1     ", "Ok") << 0;
    // The first echo belongs to group 2, which was not sent. Matching by command word alone would
    // end the set as a success; it is the refusal of group 3 that decides.
    QTest::newRow("SIGNALGROUP refused after another command's OK")
        << kSignalGroup << QStringList{"choose:comboBox_master=3"} << QString()
        << ackLine("CONFIG SIGNALGROUP 2") + ackLine("CONFIG SIGNALGROUP 3", "PARSING FAILED") << 1;
    // One echo out of two is not enough, so the set still waits. The next row delivers both, in
    // the reverse order and with a GGA sentence between them, and is accepted: echoes are matched
    // by their text, not by their position.
    QTest::newRow("PPS typed two lines await two") << kPps << QStringList() << "CONFIG PPS DISABLE\nCONFIG MMP ENABLE"
                                                   << ackLine("CONFIG PPS DISABLE") << -1;
    QTest::newRow("PPS typed two lines, both accepted")
        << kPps << QStringList() << "CONFIG PPS DISABLE\nCONFIG MMP ENABLE"
        << ackLine("CONFIG MMP ENABLE") + kGga + ackLine("CONFIG PPS DISABLE") << 0;
}

void SingleLinePanelsTest::echoes()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    QFETCH(QString, typed);
    QFETCH(QByteArray, reply);
    QFETCH(int, outcome);
    checkEchoes(meta, steps, typed, reply, outcome, 11);
}

// One step, or the full PPS choice, that leaves each panel with a single line to send, because the
// test builds one echo for it.
void SingleLinePanelsTest::echoWaitsForItsLineEnd_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("ionosphere") << kIon << QStringList{"click:rdio_gps"};
    QTest::newRow("multipath") << kMmp << QStringList{"click:rdio_disable"};
    QTest::newRow("undulation") << kUndulation << QStringList{"click:rdio_Undulation_on"};
    QTest::newRow("lever arm") << kLeverArm << QStringList{"text:lineEdit_error_z_main=0.1"};
    QTest::newRow("signal group") << kSignalGroup << QStringList{"choose:comboBox_master=8"};
    QTest::newRow("PPS") << kPps << kPpsChoice;
}

// The echo is made from what the panel really composed and then arrives in three parts: everything
// but the CR LF, the CR, the LF. The outcome may change at the last byte alone.
void SingleLinePanelsTest::echoWaitsForItsLineEnd()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, steps);
    // The clock is not advanced in this test, so a change of the outcome can come from the bytes
    // fed and not from a time-out. It is set up before the panel that runs on it.
    ManualClock clock;
    Panel p(meta);
    QVERIFY(applySteps(p.widget.get(), steps));
    // false arms the panel for the answer to a set; the query in silenceTimesOutOnce() passes
    // true.
    p.arm(false);
    const QByteArray echo = ackLine(CfgReply::commandLines(p.sentText()).value(0).toUtf8());
    p.feed({echo.chopped(2)});
    QCOMPARE(p.outcome(), -1);
    p.feed({"\r"});
    QCOMPARE(p.outcome(), -1);
    p.feed({"\n"});
    QCOMPARE(p.outcome(), int(CfgReplySuccess));
}

// The limit is approached and then reached exactly: one second before it the query waits, on the
// second itself it times out. GGA sentences come in at both moments, so unrelated traffic must not
// prolong the wait.
void SingleLinePanelsTest::silenceTimesOutOnce()
{
    ManualClock clock;
    Panel p(kPps);
    p.arm(true);
    clock.advance(CfgBaseWidget1::kTimeoutSeconds - 1);
    p.feed({kGga});
    QCOMPARE(p.outcome(), -1);
    clock.advance(1);
    p.feed({kGga});
    QCOMPARE(p.outcome(), int(CfgReplyTimeout));
    // The answer after the time-out changes nothing, and the time-out is not reported again.
    p.feed({settingLine("PPS", "DISABLE")});
    QVERIFY(!p.widget->checkTimeout());
    // One report in all. A second one would tell the surrounding program that a query had ended
    // which is no longer pending.
    QCOMPARE(p.states->count(), 1);
    QVERIFY(stateIs(p.widget.get(), {"radio_disable=0"}));
}

// All six panels are built while the translator is installed and are read after it has been
// removed. The English texts must therefore have been put into the controls during construction.
void SingleLinePanelsTest::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    QCoreApplication::installTranslator(&english);
    Panel ion(kIon);
    Panel mmp(kMmp);
    Panel undulation(kUndulation);
    Panel arm(kLeverArm);
    Panel group(kSignalGroup);
    Panel pps(kPps);
    QCoreApplication::removeTranslator(&english);
    // Picks the text by the kind of control: the caption of a button or label, the placeholder of
    // an edit. A name that is not found gives an empty string, so a misspelt or renamed control
    // fails the comparison instead of crashing.
    const auto text = [](const Panel &p, const char *name) {
        QWidget *w = p.widget->findChild<QWidget *>(QLatin1String(name));
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            return button->text();
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->placeholderText();
        return QString();
    };
    QCOMPARE(text(ion, "rdio_slaver_rtk"), QStringLiteral("BDS-2 ionospheric model (not supported currently)"));
    QCOMPARE(text(mmp, "rdio_enable"),
             QStringLiteral("Enable multi-path mitigation for the pseudorange measurement in the raw observation message"));
    // The opening bracket is the full-width character and the closing one is plain ASCII. The
    // comparison is exact, so an editor that tidies the pair breaks the test.
    QCOMPARE(text(undulation, "rdio_Undulation_on"), QStringLiteral("AUTO（Use built-in geoid undulation grid value)"));
    QCOMPARE(text(arm, "lineEdit_error_z_main"), QStringLiteral("Error of Z-axis offset"));
    // Texts without an English form stay as they are.
    QCOMPARE(text(arm, "label_lineEdit_bias_y_main"), QStringLiteral("Y方向"));
    QVERIFY(text(group, "label_4").startsWith(QStringLiteral("Note: After configuring this command")));
    QCOMPARE(text(pps, "label_11"), QStringLiteral("Range-32768~32767"));
    // Entry 1 is the falling edge, the same entry the compose row picks by position to get
    // NEGATIVE. Reordering the list would affect both places.
    QCOMPARE(pps.widget->findChild<QComboBox *>(QStringLiteral("cboBox_polarity"))->itemText(1),
             QStringLiteral("Triggered by falling edge"));
}

// The panels are widgets and need a QApplication, which QTEST_MAIN creates in a widgets build. The
// moc file is included below because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(SingleLinePanelsTest)
#include "tst_single_line_panels.moc"
