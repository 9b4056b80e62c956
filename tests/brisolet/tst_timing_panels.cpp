// The timing receivers' panels, one table over all of them: a reply read into the controls (or
// refused, leaving them and the editor as they were), the user's changes, the exact line or lines
// composed, and the acknowledgements that end or do not end the set. Every row also checks that
// building the panel composes nothing.

#include "cfgtestkit.h"
#include "commonhelpers.h"
#include "panels/timing/cfgclrwidget.h"
#include "panels/timing/cfgnemawidget.h"
#include "panels/timing/cfgsatmaskwidget.h"
#include "panels/timing/cfgthresholdwidgets.h"
#include "panels/timing/cfgtimescalewidgets.h"
#include "panels/timing/cfgtimingmsgwidget.h"
#include "panels/timing/cfgtimingprtwidget.h"
#include "panels/timing/cfgtimingsyswidget.h"
#include "panels/timing/cfgtmwidget.h"
#include "panels/timing/cfgtpwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>
#include <QtTest>

namespace {

// Translates the panel name of a row into the class to build. A name missing from the map yields a
// null pointer from value(), which panels() catches with QVERIFY, so a new panel needs an entry
// here before rows can use it.
const QMap<QByteArray, const QMetaObject *> &panelClasses()
{
    static const QMap<QByteArray, const QMetaObject *> classes = {
        {"cfgMsg_t", &cfgMsg_t::staticMetaObject},
        {"cfgClr_t", &cfgClr_t::staticMetaObject},
        {"cfgSatmask_t", &cfgSatmask_t::staticMetaObject},
        {"cfgNemawidget_t", &cfgNemawidget_t::staticMetaObject},
        {"cfgPrt_t", &cfgPrt_t::staticMetaObject},
        {"CFGSysWidget_t", &CFGSysWidget_t::staticMetaObject},
        {"cfgTm_t", &cfgTm_t::staticMetaObject},
        {"cfgTp_t", &cfgTp_t::staticMetaObject},
        {"cfgTimth_t", &cfgTimth_t::staticMetaObject},
        {"cfgPmf_t", &cfgPmf_t::staticMetaObject},
        {"cfgUtcSTDwidget_t", &cfgUtcSTDwidget_t::staticMetaObject},
        {"cfgLeapsec_t", &cfgLeapsec_t::staticMetaObject},
        {"cfgWnkror_t", &cfgWnkror_t::staticMetaObject},
    };
    return classes;
}

// "$<body>*hh\r\n".
QByteArray line(const QByteArray &body)
{
    return withChecksum(body);
}

// "#<header>;<body>*<crc>\r\n" with the receivers' CRC-32.
QByteArray logLine(const QByteArray &header, const QByteArray &body)
{
    // The CRC runs over the header, the semicolon and the body. The leading # and the asterisk are
    // outside it.
    const QByteArray covered = header + ';' + body;
    // The CRC is written as eight hex digits. number() drops leading zeros, so a value such as
    // 1a2b3c has to be padded to 001a2b3c.
    return '#' + covered + '*' + QByteArray::number(receiverCrc32(covered), 16).rightJustified(8, '0') + "\r\n";
}

// Ten fields. With the body "GPGGA COM1 1," the line splits at commas, semicolon and asterisk into
// these ten, the entry, an empty field and the CRC, thirteen in all. The rows on the field count
// below depend on this number.
const QByteArray kLogHeader = "LOGLISTA,COM1,0,55.0,FINESTEERING,2300,345600.000,02000000,0000,1114";

// Changes the first checksum digit into one that is certain to differ: 0 becomes 1, anything else
// becomes 0. Length and layout stay the same, so such a line can be refused for its checksum
// alone. The bytes passed in must contain an asterisk with a digit after it.
QByteArray withWrongChecksum(QByteArray bytes)
{
    const int star = bytes.lastIndexOf('*');
    bytes[star + 1] = bytes.at(star + 1) == '0' ? '1' : '0';
    return bytes;
}

// The state of a control as a table names it: "1"/"0" for a box, an edit's text, a list's
// current text; "label_4" gives a label's text, "<name>.visible" whether it is shown, "<name>.text"
// a button's text.
QString stateOf(QWidget *panel, const QString &name)
{
    if (name.endsWith(QLatin1String(".text"))) {
        auto *button = panel->findChild<QAbstractButton *>(name.chopped(5));
        return button ? button->text() : QStringLiteral("<none>");
    }
    if (name.endsWith(QLatin1String(".visible"))) {
        auto *w = panel->findChild<QWidget *>(name.chopped(8));
        // isHidden() tells whether the widget itself was hidden. isVisible() would not do, because
        // it is false for every child of a panel that is not on screen.
        return w ? QString::number(!w->isHidden()) : QStringLiteral("<none>");
    }
    // Labels are handled here, ahead of controlState(), so that rows can check the command name a
    // panel displays, such as "label_4=$CFGCLR".
    if (auto *label = panel->findChild<QLabel *>(name))
        return label->text();
    return controlState(panel, name);
}

// Goes through the whole list even after a mismatch and warns about each one, so a single run
// shows all the wrong controls.
bool panelStateIs(QWidget *panel, const QStringList &state)
{
    bool ok = true;
    for (const QString &entry : state) {
        // Splitting at the first equals sign leaves later ones in the expected value.
        const int equals = entry.indexOf(QLatin1Char('='));
        const QString actual = stateOf(panel, entry.left(equals));
        if (actual != entry.mid(equals + 1)) {
            qWarning("%s is \"%s\"", qPrintable(entry), qPrintable(actual));
            ok = false;
        }
    }
    return ok;
}

// Every control a state list names, with its state now.
QStringList snapshot(QWidget *panel)
{
    // Taken before and after a refused reply and compared as a whole, so a row for a refusal need
    // not list the controls that must stay unchanged. Labels and widgets without a name are left
    // out.
    QStringList state;
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
            state << w->objectName() + QLatin1Char('=') + controlState(panel, w->objectName());
    }
    // Sorted by name, so that comparing two snapshots does not depend on the order in which the
    // children are found.
    state.sort();
    return state;
}

// One row of the table.
struct Case
{
    // A key of panelClasses(). The fields below follow the order in which panels() uses them:
    // variant, query, state, the user's steps, the composed text, the acknowledgements. Those with
    // a default may be left out of a row, and the part of the test they drive is then skipped or
    // trivial.
    QByteArray panel;
    int variant = 0;
    QByteArrayList reply;          // fed while a query is pending, piece by piece; empty: no query
    // The default suits both a row without a query and a row whose reply must be ignored.
    int queryOutcome = -1;         // after the last piece (-1: still waiting)
    QStringList state;             // after the query
    QStringList steps;             // the user's changes ("type:TEXT" types into the editor)
    // The default has to be the same text as kUnchecked, which panels() compares it with. An empty
    // string is a different demand: nothing may be left to send.
    QString wire = QStringLiteral("<unchecked>");   // what Send would send
    QByteArrayList acks;           // fed one by one while the set is pending
    // Needs one entry for each acknowledgement, as panels() reads both lists with the same index.
    QList<int> ackOutcomes;        // after each
};

const QString kUnchecked = QStringLiteral("<unchecked>");

} // namespace

// Needed for Case to be a table column. It has to come after the struct, which must be complete,
// and outside the unnamed namespace, because the macro specialises a global Qt template.
Q_DECLARE_METATYPE(Case)

class TimingPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void panels_data();
    void panels();
    void englishTexts_data();
    void englishTexts();

private:
    // Lives as long as the test object and so outlives the panel of each row. It is not advanced
    // here, so no outcome in these rows comes from a time-out.
    ManualClock m_clock;
};

// Each block fills one Case and adds it several times, changing a few fields in between. add()
// stores a copy, so later changes do not reach rows already added, but every field not set again
// carries over. When moving or inserting a row, check what it inherits from the rows above it in
// its block.
void TimingPanelsTest::panels_data()
{
    QTest::addColumn<Case>("c");
    auto add = [](const char *name, const Case &c) { QTest::newRow(name) << c; };

    // --- message output ---
    {
        Case c;
        c.panel = "cfgMsg_t";
        c.steps = QStringList{"click:checkBox_gga", "choose:cboBox_gga=1HZ", "click:checkBox_gpstime",
                              "choose:cboBox_gpstime=5HZ"};
        // The lists offer rates and the line carries the interval in seconds: 1HZ becomes 1, 5HZ
        // becomes 0.2, 10HZ becomes 0.1.
        c.wire = QStringLiteral("$CFGMSG,0,0,1\r\n$CFGMSG,5,2,0.2\r\n");
        // Two lines were sent, so two acknowledgements of CFGMSG are awaited. The one for CFGTP in
        // between is not counted, otherwise the set would end one answer too early.
        c.acks = {line("OK,CFGMSG"), line("OK,CFGTP"), line("OK,CFGMSG")};
        c.ackOutcomes = {-1, -1, 0};
        add("msg GGA 1HZ + GPSTIME 5HZ needs two $OK,CFGMSG", c);
        // A failure ends the set at once, even though one line has been accepted already.
        c.acks = {line("OK,CFGMSG"), line("FAIL,CFGMSG")};
        c.ackOutcomes = {-1, 1};
        add("msg $FAIL after one $OK", c);
    }
    {
        Case c;
        c.panel = "cfgMsg_t";
        // Three boxes, two lines: the DHV box has no command of its own. The jam box is ticked
        // without a rate and writes 0, the notice box writes 0.1 for 10HZ.
        c.steps = QStringList{"click:checkBox_dhv", "click:checkBox_jam", "click:checkBox_notice",
                              "choose:cboBox_notice=10HZ"};
        c.wire = QStringLiteral("$CFGMSG,6,0,0\r\n$CFGMSG,6,4,0.1\r\n");
        add("msg no rate writes 0, DHV has no line", c);
    }
    {
        Case c;
        c.panel = "cfgMsg_t";
        // The first two clicks cancel each other, then a line for another command is typed by
        // hand. What is awaited follows the text in the editor, so the acknowledgement of CFGMSG
        // is passed over and the one of CFGTM ends the set.
        c.steps = QStringList{"click:checkBox_gga", "click:checkBox_gga", "type:$CFGTM,1,,,,,"};
        c.wire = QStringLiteral("$CFGTM,1,,,,,\r\n");
        c.acks = {line("GPGGA,1"), line("OK,CFGMSG"), line("OK,CFGTM")};
        c.ackOutcomes = {-1, -1, 0};
        add("msg hand-typed line after the last box is unticked", c);
    }
    {
        Case c;
        c.panel = "cfgMsg_t";
        // A sentence ahead of the log line is skipped. Reading reverses the conversion made when
        // composing: an interval of 1 shows as 1HZ and 0.2 as 5HZ. The lines expected below are
        // composed from the reading alone, without a step by the user.
        c.reply = {"$GPGGA,1*00\r\n" + logLine(kLogHeader, "GPGGA COM1 1,GPZDA COM1 0.2,")};
        c.queryOutcome = 0;
        c.state = QStringList{"checkBox_gga=1", "cboBox_gga=1HZ", "checkBox_zda=1", "cboBox_zda=5HZ",
                              "checkBox_rmc=0"};
        c.wire = QStringLiteral("$CFGMSG,0,0,1\r\n$CFGMSG,0,6,0.2\r\n");
        add("msg #LOGLISTA GPGGA COM1 1, GPZDA COM1 0.2", c);
    }
    {
        Case c;
        c.panel = "cfgMsg_t";
        c.reply = {logLine(kLogHeader, "GPGGA COM1 1,GPRMC COM1 1,TPFINFO COM1 0.5,")};
        c.queryOutcome = 0;
        // The list has no entry for an interval of 0.5, so the message is ticked with the blank
        // rate.
        c.state = QStringList{"checkBox_rmc=1", "checkBox_tpfinfo=1", "cboBox_tpfinfo="};
        // Unticking what the receiver sends stops it; ticking and unticking another writes nothing.
        c.steps = QStringList{"click:checkBox_rmc", "click:checkBox_tpfinfo", "click:checkBox_gll",
                              "click:checkBox_gll"};
        c.wire = QStringLiteral("$CFGMSG,0,0,1\r\n$CFGMSG,0,4,0\r\n$CFGMSG,5,0,0\r\n");
        // Three acknowledgements, because the unchanged GGA is sent again along with the two
        // stops.
        c.acks = {line("OK,CFGMSG"), line("OK,CFGMSG"), line("OK,CFGMSG")};
        c.ackOutcomes = {-1, -1, 0};
        add("msg unticking a listed message writes its stop", c);
    }

    {
        Case c;
        c.panel = "cfgMsg_t";
        // Entries of four parts count for COM1 only: GPGSV is taken and GPRMC on COM2 is not.
        // Entries of three parts count for COM2 as well, see GPGLL. ONCHANGED in the place of the
        // interval gives the blank rate, and the unknown XYZ is passed over.
        c.reply = {logLine(kLogHeader, "GPGSV COM1 1 ONCHANGED,GPRMC COM2 1 ONTIME,GPGLL COM2 0.1,TPFINFO COM1 "
                                       "0.5,PPSINFO COM1 ONCHANGED,GPDHV COM1 1,XYZ COM1 1,")};
        c.queryOutcome = 0;
        c.state = QStringList{"checkBox_gsv=1", "cboBox_gsv=1HZ", "checkBox_rmc=0", "checkBox_gll=1",
                              "cboBox_gll=10HZ", "checkBox_tpfinfo=1", "cboBox_tpfinfo=",
                              "checkBox_ppsinfo=1", "cboBox_ppsinfo=", "checkBox_dhv=1"};
        // The two boxes with a blank rate write 0. DHV is ticked by the reply but adds no line.
        c.wire = QStringLiteral("$CFGMSG,0,1,0.1\r\n$CFGMSG,0,3,1\r\n$CFGMSG,5,0,0\r\n$CFGMSG,5,10,0\r\n");
        add("msg a 4-part entry only on com1; other rates the empty entry", c);
    }
    {
        Case c;
        c.panel = "cfgMsg_t";
        // Without the comma at its end the body gives ten header fields, one entry and the CRC,
        // twelve in all. That is enough to be accepted, but the last two fields are not read as
        // entries, so GGA stays off and the query still succeeds.
        c.reply = {logLine(kLogHeader, "GPGGA COM1 1")};
        c.queryOutcome = 0;
        c.state = QStringList{"checkBox_gga=0"};
        add("msg the last two fields are no entries", c);
        // One header field fewer makes eleven, which is below the minimum, so the same body now
        // fails.
        c.reply = {logLine("LOGLISTA,COM1,0,55.0,FINESTEERING,2300,345600.000,02000000,0000", "GPGGA COM1 1")};
        c.queryOutcome = 1;
        add("msg < 12 fields fails", c);
        // The comma is back, so apart from its CRC this is a line that would be read.
        c.reply = {withWrongChecksum(logLine(kLogHeader, "GPGGA COM1 1,"))};
        add("msg wrong CRC fails", c);
        c.reply = {"#LOGLISTA,COM1,0,55.0,FINESTEERING,2300,345600.000,02000000,0000,1114;GPGGA COM1 1,\r\n"};
        add("msg no CRC fails", c);
    }

    // --- clear and save ---
    {
        Case c;
        c.panel = "cfgClr_t";
        // A row without a query still has its state checked, here the panel as built in its clear
        // variant.
        c.state = QStringList{"label_4=$CFGCLR", "label.visible=1", "checkBox_bit11.visible=1"};
        c.steps = QStringList{"click:checkBox_bit0"};
        c.wire = QStringLiteral("$CFGCLR,h1\r\n");
        c.acks = {line("OK,CFGSAVE"), line("OK,CFGCLR")};
        c.ackOutcomes = {-1, 0};
        add("clr h1; $OK,CFGSAVE does not end a clear", c);
        // Ticking and unticking leaves no bit set, but the panel has composed by then and writes
        // h0, not an empty text.
        c.steps = QStringList{"click:checkBox_bit0", "click:checkBox_bit0"};
        c.wire = QStringLiteral("$CFGCLR,h0\r\n");
        c.acks = {line("FAIL,CFGCLR")};
        c.ackOutcomes = {1};
        add("clr ticked and unticked h0; $FAIL", c);
        // Each box is named after its bit: bit 7 is 80 and bit 14 is 4000 in hex, together h4080.
        c.steps = QStringList{"click:checkBox_bit7", "click:checkBox_bit14"};
        c.wire = QStringLiteral("$CFGCLR,h4080\r\n");
        c.acks = {};
        c.ackOutcomes = {};
        add("clr bits 7 and 14 h4080", c);
        // Bits 0 to 7 give ff, bit 11 gives 800 and bit 14 gives 4000, together 48ff.
        c.steps.clear();
        for (const char *bit : {"0", "1", "2", "3", "4", "5", "6", "7", "11", "14"})
            c.steps << QStringLiteral("click:checkBox_bit") + QLatin1String(bit);
        c.wire = QStringLiteral("$CFGCLR,h48ff\r\n");
        add("clr all h48ff", c);
        // In the save variant box 11 is hidden, so its step is taken out of the list, and the mask
        // loses 800: 48ff becomes 40ff. The acknowledgement changes as well, and that of the other
        // command must not count.
        c.variant = 1;
        c.steps.removeAll(QStringLiteral("click:checkBox_bit11"));
        c.state = QStringList{"label_4=$CFGSAVE", "label.visible=0", "checkBox_bit11.visible=0",
                              "checkBox_bit4=0"};
        c.wire = QStringLiteral("$CFGSAVE,h40ff\r\n");
        c.acks = {line("OK,CFGCLR"), line("OK,CFGSAVE")};
        c.ackOutcomes = {-1, 0};
        add("save all h40ff; $OK,CFGCLR does not end a save", c);
    }

    // --- satellite mask ---
    const QString fixedWords = QStringLiteral("h00000001,h0,h0,h0,h00001000,h00001000,h00001000,h00001000");
    {
        Case c;
        c.panel = "cfgSatmask_t";
        c.steps = QStringList{"text:lineEdit_gps=1,32"};
        // Twelve words make up the line. A satellite number n sets bit n-1 of its word, so GPS 1
        // and 32 set the lowest and the highest bit of word 2. The words without an edit go out
        // with the values seen here as long as no reply has replaced them.
        c.wire = QStringLiteral("$CFGSATMASK,h0,h80000001,h0,h0,h00000001,h0,h0,h0,h00001000,h00001000,h00001000,"
                                "h00001000\r\n");
        c.acks = {line("OK,CFGSAT"), line("OK,CFGSATMASK")};
        c.ackOutcomes = {-1, 0};
        add("satmask GPS 1,32 the full 12-word line", c);
        c.acks = {};
        c.ackOutcomes = {};
        c.steps = QStringList{"text:lineEdit_bds=33,64"};
        // BDS needs two words, and the upper one comes first: word 3 holds 33 to 64, word 4 holds
        // 1 to 32. Numbers 33 and 64 are therefore bits 0 and 31 of word 3.
        c.wire = QStringLiteral("$CFGSATMASK,h0,h0,h80000001,h0,") + fixedWords + QStringLiteral("\r\n");
        add("satmask BDS 33,64 word 3", c);
        // Bad entries are dropped one by one and the rest is kept. QZSS counts from 193, so 193 is
        // bit 0 and 202 is bit 9, which gives h201, while 203 is out of range. In the GPS list the
        // empty entry, x and 40 go and 5 is left as h10. Blanks around the 2 do no harm, and 0 is
        // no satellite.
        c.steps = QStringList{"text:lineEdit_qzss=193,202,203", "text:lineEdit_gps=5,,x,40",
                              "text:lineEdit_glo= 2 ,0", "text:lineEdit_gal=64,1"};
        c.wire = QStringLiteral("$CFGSATMASK,h201,h10,h0,h0,h00000001,h2,h80000000,h1,h00001000,h00001000,"
                                "h00001000,h00001000\r\n");
        add("satmask QZSS 193,202,203 h201; GPS 5,,x,40 h10", c);
    }
    {
        Case c;
        c.panel = "cfgSatmask_t";
        // Galileo is split like BDS: h1 in word 7 means 33 and h2 in word 8 means 2, shown as
        // "2,33". Each word differs from the values sent before any reply, except where the two
        // BDS words are alike, so a word put back in the wrong place would be noticed.
        c.reply = {line("CFGSATMASK,h1001,h3,h80000001,h80000001,h00000003,h80000000,h1,h2,h00002000,h00002001,"
                        "h00002002,h00002003")};
        c.queryOutcome = 0;
        c.state = QStringList{"lineEdit_qzss=193,205", "lineEdit_gps=1,2", "lineEdit_bds=1,32,33,64",
                              "lineEdit_glo=32", "lineEdit_gal=2,33"};
        // 205 is dropped again; the receiver's own words go back as it reported them.
        c.wire = QStringLiteral("$CFGSATMASK,h1,h3,h80000001,h80000001,h00000003,h80000000,h1,h2,h00002000,"
                                "h00002001,h00002002,h00002003\r\n");
        add("satmask reply read and written back", c);
        c.reply = {line("CFGSATMASK,h0,h0,h0,h0,h00000001,h0,h0,h0,h00001000,h00001000,h00001000,h00001000")};
        c.steps = QStringList{};
        c.state = QStringList{"lineEdit_qzss=", "lineEdit_gps=", "lineEdit_bds=", "lineEdit_glo=", "lineEdit_gal="};
        c.wire = kUnchecked;
        add("satmask all h0 empties the rows", c);
        c.queryOutcome = 1;
        c.state = QStringList{};
        // A good line has 14 parts: the key, twelve words and the checksum. The blank before the
        // asterisk separates too and makes a fifteenth. One word fewer, in the next reply, makes
        // thirteen.
        c.reply = {line("CFGSATMASK,h0,h0,h0,h0,h00000001,h0,h0,h0,h00001000,h00001000,h00001000,h00001000 ")};
        add("satmask 15 parts fails", c);
        c.reply = {line("CFGSATMASK,h0,h0,h0,h0,h00000001,h0,h0,h00001000,h00001000,h00001000,h00001000")};
        add("satmask 13 parts fails", c);
        c.reply = {line("CFGSATMASK,h0,hxyz,h0,h0,h00000001,h0,h0,h0,h00001000,h00001000,h00001000,h00001000")};
        add("satmask a word that is no number fails", c);
        c.reply = {withWrongChecksum(
            line("CFGSATMASK,h0,h0,h0,h0,h00000001,h0,h0,h0,h00001000,h00001000,h00001000,h00001000"))};
        add("satmask wrong checksum fails", c);
    }

    // --- NMEA version ---
    {
        Case c;
        c.panel = "cfgNemawidget_t";
        // The H may be a capital in the reply; the line composed from it has a small h.
        c.reply = {line("CFGNMEA,H51")};
        c.queryOutcome = 0;
        c.state = QStringList{"cboBox_UTCSELECT=4.1"};
        c.wire = QStringLiteral("$CFGNMEA,h51\r\n");
        add("nmea H51 -> 4.1", c);
        // The value read and the value written differ on purpose here: h50 selects 4.11, and 4.11
        // is written as h52.
        c.reply = {line("CFGNMEA,h50")};
        c.state = QStringList{"cboBox_UTCSELECT=4.11"};
        c.wire = QStringLiteral("$CFGNMEA,h52\r\n");
        c.acks = {line("OK,CFGNMEA")};
        c.ackOutcomes = {0};
        add("nmea h50 -> 4.11", c);
        // The key and the checksum make two parts, so there is no value to read. The list stays on
        // 4.1, the entry it has when built.
        c.reply = {line("CFGNMEA")};
        c.queryOutcome = 1;
        c.state = QStringList{"cboBox_UTCSELECT=4.1"};
        c.wire = kUnchecked;
        c.acks = {};
        c.ackOutcomes = {};
        add("nmea fewer than 3 parts fails", c);
    }
    {
        Case c;
        c.panel = "cfgNemawidget_t";
        c.steps = QStringList{"choose:cboBox_UTCSELECT=4.11"};
        c.wire = QStringLiteral("$CFGNMEA,h52\r\n");
        add("nmea 4.11 chosen", c);
    }

    // --- ports ---
    {
        Case c;
        c.panel = "cfgPrt_t";
        c.steps = QStringList{"click:checkBox_com2", "choose:cboBox_com2=460800"};
        c.wire = QStringLiteral("$CFGPRT,2,0,460800,,\r\n");
        c.acks = {line("OK,CFGPRT")};
        c.ackOutcomes = {0};
        add("prt COM2 460800, one $OK,CFGPRT", c);
        // COM2 is ticked without a choice of speed and writes 9600, the entry its list starts on.
        // Two lines mean that two acknowledgements are needed.
        c.steps = QStringList{"click:checkBox_com1", "choose:cboBox_com1=115200", "click:checkBox_com2"};
        c.wire = QStringLiteral("$CFGPRT,1,0,115200,,\r\n$CFGPRT,2,0,9600,,\r\n");
        c.acks = {line("OK,CFGPRT"), line("OK,CFGPRT")};
        c.ackOutcomes = {-1, 0};
        add("prt both ports need two $OK,CFGPRT", c);
        // A failure that names no command is accepted as the refusal of this set.
        c.acks = {line("OK,CFGPRT"), line("FAIL")};
        c.ackOutcomes = {-1, 1};
        add("prt $FAIL after one acknowledgement", c);
        // With no port ticked there is no line at all. This differs from the clear panel, where
        // the same two clicks leave a line with h0.
        c.steps = QStringList{"click:checkBox_com1", "click:checkBox_com1"};
        c.wire = QString();
        c.acks = {};
        c.ackOutcomes = {};
        add("prt no port ticked: empty editor", c);
    }
    {
        Case c;
        c.panel = "cfgPrt_t";
        // The query needs the lines of both ports, and after the first piece it must still be
        // waiting. Reading sets the speeds but ticks no port, so nothing is composed.
        c.reply = {line("CFGPRT,1,0,115200,,"), "$GPGGA,1*00\r\n" + line("CFGPRT,2,0,460800,,")};
        c.queryOutcome = 0;
        c.state = QStringList{"cboBox_com1=115200", "cboBox_com2=460800", "checkBox_com1=0", "checkBox_com2=0"};
        c.wire = QString();
        add("prt replies in two chunks", c);
        // The first piece stops in the middle of the speed, at "11". mid(21) skips
        // "$CFGPRT,1,0,115200,,*" and leaves the two checksum digits and the CR LF. If the
        // unfinished line were read, COM1 would be given the speed 11.
        c.reply = {line("CFGPRT,2,0,460800,,") + "$GPGGA,1*00\r\n$CFGPRT,1,0,11",
                   "5200,,*" + line("CFGPRT,1,0,115200,,").mid(21)};
        add("prt a line still arriving is not read", c);
        // Port 3 is shown in the COM1 list. A speed that is not on offer is no failure here: the
        // query succeeds and COM2 stays on 9600.
        c.reply = {line("CFGPRT,3,0,57600,,") + line("CFGPRT,2,0,230400,,")};
        c.state = QStringList{"cboBox_com1=57600", "cboBox_com2=9600"};
        add("prt port 3 sets COM1, 230400 is no option", c);
        // The line for COM2 lacks one comma and has six parts where seven are needed. COM1's line
        // is good, yet it is not taken over either: both lines are checked before the first list
        // is set.
        c.reply = {line("CFGPRT,1,0,115200,,") + line("CFGPRT,2,0,460800,")};
        c.queryOutcome = 1;
        c.state = QStringList{"cboBox_com1=9600", "cboBox_com2=9600"};
        c.wire = kUnchecked;
        add("prt a 6-part line fails, nothing set", c);
        c.reply = {line("CFGPRT,1,0,115200,,") + withWrongChecksum(line("CFGPRT,2,0,460800,,"))};
        add("prt wrong checksum fails", c);
    }
    {
        // A query that changes no list, then a one-port set: one acknowledgement is enough.
        Case c;
        c.panel = "cfgPrt_t";
        c.reply = {line("CFGPRT,1,0,9600,,") + line("CFGPRT,2,0,9600,,")};
        c.queryOutcome = 0;
        c.steps = QStringList{"click:checkBox_com2"};
        c.wire = QStringLiteral("$CFGPRT,2,0,9600,,\r\n");
        c.acks = {line("OK,CFGPRT")};
        c.ackOutcomes = {0};
        add("prt a set after a query awaits its own lines", c);
    }

    // --- systems and signals ---
    {
        Case c;
        c.panel = "CFGSysWidget_t";
        // The last step ticks a QZS signal without its system, and no bit may come from it. The
        // other four signals have their system ticked and make up h1019.
        c.steps = QStringList{"click:checkBox_GPS",  "click:checkBox_GPS_L1CA", "click:checkBox_GPS_L5",
                              "click:checkBox_BDS",  "click:checkBox_BDS_B1I",  "click:checkBox_GAL",
                              "click:checkBox_GAL_E1", "click:checkBox_QZS_L2"};
        c.wire = QStringLiteral("$CFGGNSS,h1019\r\n");
        c.acks = {line("OK,CFGTM"), line("OK,CFGGNSS")};
        c.ackOutcomes = {-1, 0};
        add("sys h1019; another command's $OK does not end it", c);
        c.steps.clear();
        // A panel built only to ask for the names of its boxes, so the row covers every box
        // without listing them. A box added to the panel is clicked here too, and the expected
        // word then has to be checked again.
        const CFGSysWidget_t all;
        for (const QCheckBox *box : all.findChildren<QCheckBox *>())
            c.steps << QStringLiteral("click:") + box->objectName();
        c.wire = QStringLiteral("$CFGGNSS,h1470717d\r\n");
        c.acks = {};
        c.ackOutcomes = {};
        add("sys all h1470717d", c);
        // The last click unticks the system after both signals were chosen, and the word goes back
        // to 0.
        c.steps = QStringList{"click:checkBox_QZS", "click:checkBox_QZS_L2", "click:checkBox_QZS_L5",
                              "click:checkBox_QZS"};
        c.wire = QStringLiteral("$CFGGNSS,h0\r\n");
        add("sys an unticked system drops its signals", c);
    }
    {
        Case c;
        c.panel = "CFGSysWidget_t";
        // H1F0 has bits 4 to 8 set, but four signal boxes come on and h170 is written back: bit 7,
        // value 80, is dropped because the word is composed from the ticked signals.
        c.reply = {line("CFGGNSS,H1F0")};
        c.queryOutcome = 0;
        c.state = QStringList{"checkBox_BDS=1", "checkBox_BDS_B1I=1", "checkBox_BDS_B1C=1", "checkBox_BDS_B2a=1",
                              "checkBox_GLO=1", "checkBox_GLO_L1CA=1", "checkBox_GPS=0", "checkBox_GAL=0"};
        c.wire = QStringLiteral("$CFGGNSS,h170\r\n");
        add("sys H1F0", c);
        // This bit ticks the system box but none of its signals. A system box adds no bit by
        // itself, so h0 is composed.
        c.reply = {line("CFGGNSS,h2")};
        c.state = QStringList{"checkBox_GPS=1", "checkBox_GPS_L1CA=0", "checkBox_GPS_L2C=0", "checkBox_GPS_L5=0"};
        c.wire = QStringLiteral("$CFGGNSS,h0\r\n");
        add("sys h2 ticks GPS alone", c);
        // The expected line is still h0, carried over from the row before for the same reason.
        c.reply = {line("CFGGNSS,h8000000")};
        c.state = QStringList{"checkBox_Navic=1", "checkBox_Navic_L1=0", "checkBox_Navic_L5=0", "checkBox_GPS=0"};
        add("sys h8000000 ticks NavIC alone", c);
        c.queryOutcome = 1;
        c.state = QStringList{"checkBox_GPS=0", "checkBox_Navic=0"};
        c.wire = kUnchecked;
        // The panel shows nothing ticked after each of these three replies. A good reply has three
        // parts: the key, the word and the checksum. The second reply has two of them, the last
        // one four.
        c.reply = {line("CFGGNSS,hxyz")};
        add("sys a value that is no hex number fails", c);
        c.reply = {"$CFGGNSS,h1\r\n"};
        add("sys no checksum part fails", c);
        c.reply = {line("CFGGNSS,h1,h2")};
        add("sys 4 parts fails", c);
    }

    // --- timing mode ---
    {
        Case c;
        c.panel = "cfgTm_t";
        // The key has to be in capitals, so the first line must leave the query waiting. Its
        // values differ from those of the second, and the state below shows which of the two was
        // read.
        c.reply = {line("cfgtm,1,2000,500,40,116,100"), line("CFGTM,1,2000,500,40.5,116.25,-20")};
        c.queryOutcome = 0;
        c.state = QStringList{"cboBox_timemode=定点授时", "lineEdit_duration=2000", "lineEdit_accuracy=500",
                              "lineEdit_lat=40.5", "lineEdit_lon=116.25", "lineEdit_hgt=-20"};
        c.wire = QStringLiteral("$CFGTM,1,2000,500,40.5,116.25,-20\r\n");
        // A duration of 0 is allowed although it lies below the range of 30 to 10800. The other
        // fields keep what the reply gave them.
        c.steps = QStringList{"index:cboBox_timemode=3", "text:lineEdit_duration=0"};
        c.wire = QStringLiteral("$CFGTM,3,0,500,40.5,116.25,-20\r\n");
        c.acks = {line("OK,CFGTP"), line("OK,CFGTM")};
        c.ackOutcomes = {-1, 0};
        add("tm read after a $cfgtm line; stale $OK,CFGTP", c);
    }
    {
        Case c;
        c.panel = "cfgTm_t";
        // The query must go on waiting, as the default outcome of -1 demands; a line that is not a
        // reply is not a failure either.
        c.reply = {"$cfgtm\r\n"};
        add("tm $cfgtm line is no reply", c);
        c.queryOutcome = 1;
        c.state = QStringList{"cboBox_timemode=单点实时定位授时", "lineEdit_duration="};
        // The modes run from 0 to 3. Both controls have to show what they had when built, so the
        // good fields after the mode are not taken over.
        c.reply = {line("CFGTM,4,2000,500,40,116,100")};
        add("tm mode 4 fails", c);
        c.reply = {line("CFGTM,x,2000,500,40,116,100")};
        add("tm mode not a number fails", c);
        c.reply = {"$CFGTM,1,2000,500,40,116,100\r\n"};
        add("tm no checksum part fails", c);
        c.reply = {line("CFGTM")};
        add("tm bare key fails", c);
        c.reply = {withWrongChecksum(line("CFGTM,1,2000,500,40,116,100"))};
        add("tm wrong checksum fails", c);
    }
    {
        Case c;
        c.panel = "cfgTm_t";
        // One edit is enough to write the whole line. The mode is the first entry, 0, and the
        // fields not filled in stay empty between their commas.
        c.steps = QStringList{"text:lineEdit_lat=40"};
        c.wire = QStringLiteral("$CFGTM,0,,,40,,\r\n");
        add("tm typing composes the whole line", c);
        c.steps = QStringList{"text:lineEdit_duration=20"};
        c.wire = QString();
        add("tm survey time 20 outside 0, 30-10800 composes nothing", c);
        c.steps = QStringList{"text:lineEdit_lat=90.5"};
        add("tm latitude 90.5 composes nothing", c);
    }

    // --- time pulse ---
    {
        Case c;
        c.panel = "cfgTp_t";
        // The switches are a number made of four bits: 5 is 1 + 4, which ticks boxes 0 and 2.
        // Reference and time base are positions in their lists, 4 and 1 here.
        c.reply = {line("CFGTP,1000000,100000,5,4,1,10,-20,30")};
        c.queryOutcome = 0;
        c.state = QStringList{"cboBox_interval=1000000", "lineEdit_width=100000", "checkBox_bit0=1",
                              "checkBox_bit1=0", "checkBox_bit2=1", "checkBox_bit3=0", "cboBox_ref=接收机自主",
                              "cboBox_timebase=UTC", "lineEdit_antdelay=10", "lineEdit_rfdelay=-20",
                              "lineEdit_userdelay=30"};
        c.wire = QStringLiteral("$CFGTP,1000000,100000,5,4,1,10,-20,30\r\n");
        c.acks = {line("OK,CFGTM"), line("OK,CFGTP")};
        c.ackOutcomes = {-1, 0};
        add("tp switches 5 -> bits 0 and 2", c);
        c.acks = {};
        c.ackOutcomes = {};
        // 300000 is not on offer and the list keeps 4000000; the query succeeds all the same. 23
        // is 16 + 4 + 2 + 1. There is no box for 16, so three boxes are ticked and 7 is written
        // back.
        c.reply = {line("CFGTP,300000,100000,23,0,0,,,")};
        c.state = QStringList{"cboBox_interval=4000000", "checkBox_bit0=1", "checkBox_bit1=1", "checkBox_bit2=1",
                              "checkBox_bit3=0"};
        c.wire = QStringLiteral("$CFGTP,4000000,100000,7,0,0,,,\r\n");
        add("tp interval not offered keeps the list; 23 gives its low bits", c);
        // Unlike the interval, a reference, time base or switch value that cannot be used refuses
        // the whole reply. The state shows that the width in the same line was not taken over.
        c.queryOutcome = 1;
        c.state = QStringList{"cboBox_ref=GPS", "cboBox_timebase=GNSS", "lineEdit_width="};
        c.wire = kUnchecked;
        c.reply = {line("CFGTP,1000000,100000,5,5,0,0,0,0")};
        add("tp reference 5 fails", c);
        c.reply = {line("CFGTP,1000000,100000,5,0,2,0,0,0")};
        add("tp alignment 2 fails", c);
        c.reply = {line("CFGTP,1000000,100000,on,0,0,0,0,0")};
        add("tp switches not a number fails", c);
        // The key and eight values make nine parts; with the checksum there would be ten.
        c.reply = {"$CFGTP,1000000,100000,5,0,0,0,0,0\r\n"};
        add("tp 9 parts fails", c);
    }
    {
        Case c;
        c.panel = "cfgTp_t";
        c.steps = QStringList{"click:checkBox_bit3"};
        c.wire = QStringLiteral("$CFGTP,4000000,,8,0,0,,,\r\n");
        add("tp last box 8", c);
        // Entry 8 of the interval list is 10000, and 9999 is the greatest width that fits below
        // it. In the next row the width equals the interval and is refused, so no line is left.
        c.steps = QStringList{"click:checkBox_bit0", "click:checkBox_bit1", "click:checkBox_bit2",
                              "click:checkBox_bit3", "index:cboBox_interval=8", "text:lineEdit_width=9999"};
        c.wire = QStringLiteral("$CFGTP,10000,9999,15,0,0,,,\r\n");
        add("tp all boxes 15", c);
        c.steps = QStringList{"index:cboBox_interval=8", "text:lineEdit_width=10000"};
        c.wire = QString();
        add("tp width not below the interval composes nothing", c);
        c.steps = QStringList{"text:lineEdit_antdelay=32768"};
        add("tp antenna delay 32768 composes nothing", c);
    }

    // --- thresholds and measurement filter ---
    {
        Case c;
        c.panel = "cfgTimth_t";
        // The command has four values but the panel has edits for two. The others are kept aside
        // and start as 0.
        c.steps = QStringList{"text:lineEdit_timTP=60", "text:lineEdit_NanTa=5"};
        c.wire = QStringLiteral("$CFGTIMTH,60,5,0,0\r\n");
        add("timth before any reply the two further fields are 0", c);
        c.steps = QStringList{"text:lineEdit_timTP=40"};
        c.wire = QString();
        add("timth 40 outside 50-200 composes nothing", c);
    }
    {
        Case c;
        c.panel = "cfgTimth_t";
        // 3 and 1 have no control. They must come back unchanged after the user's edit, otherwise
        // changing one threshold would overwrite settings the user cannot see.
        c.reply = {line("CFGTIMTH,100,10,3,1")};
        c.queryOutcome = 0;
        c.state = QStringList{"lineEdit_timTP=100", "lineEdit_NanTa=10"};
        c.steps = QStringList{"text:lineEdit_NanTa=20"};
        c.wire = QStringLiteral("$CFGTIMTH,100,20,3,1\r\n");
        // CFGTIM is the beginning of CFGTIMTH, so the command name has to be compared as a whole.
        c.acks = {line("OK,CFGTIM"), line("OK,CFGTIMTH")};
        c.ackOutcomes = {-1, 0};
        add("timth writes back the receiver's further fields", c);
        c.acks = {};
        c.ackOutcomes = {};
        c.steps = QStringList{};
        // Parts beyond those the panel knows are tolerated but not kept: the 7 is missing from the
        // line written. The next reply has one value too few and is refused.
        c.reply = {line("CFGTIMTH,100,10,3,1,7")};
        c.wire = QStringLiteral("$CFGTIMTH,100,10,3,1\r\n");
        add("timth extra parts accepted", c);
        c.reply = {line("CFGTIMTH,100,10,3")};
        c.queryOutcome = 1;
        c.state = QStringList{"lineEdit_timTP="};
        c.wire = kUnchecked;
        add("timth 5 parts fails", c);
    }
    {
        Case c;
        c.panel = "cfgPmf_t";
        // Key, three values and checksum: exactly five parts are accepted, with no tolerance for
        // more as in the panel before.
        c.reply = {line("CFGPMF,10,4,30")};
        c.queryOutcome = 0;
        c.state = QStringList{"lineEdit_maskangle=10", "cboBox_minsatnum=4", "lineEdit_cn0th=30"};
        c.wire = QStringLiteral("$CFGPMF,10,4,30\r\n");
        c.steps = QStringList{"choose:cboBox_minsatnum=10"};
        c.wire = QStringLiteral("$CFGPMF,10,10,30\r\n");
        c.acks = {line("OK,CFGPMF")};
        c.ackOutcomes = {0};
        add("pmf exactly 5 parts", c);
        c.acks = {};
        c.ackOutcomes = {};
        c.steps = QStringList{};
        c.queryOutcome = 1;
        c.state = QStringList{"lineEdit_maskangle=", "cboBox_minsatnum=1"};
        c.wire = kUnchecked;
        // The blank before the asterisk splits off an empty part, which makes six. The replies
        // that follow have the right number of parts and fail for the count alone, which may be 1
        // to 10.
        c.reply = {line("CFGPMF,10,4,30 ")};
        add("pmf a trailing blank is a sixth part", c);
        c.reply = {line("CFGPMF,10,0,30")};
        add("pmf count 0 fails", c);
        c.reply = {line("CFGPMF,10,11,30")};
        add("pmf count 11 fails", c);
        c.reply = {line("CFGPMF,10,four,30")};
        add("pmf count not a number fails", c);
    }

    // --- UTC standard, leap second, week rollover ---
    {
        Case c;
        c.panel = "cfgUtcSTDwidget_t";
        // The automatic entry is written as 255, so the value on the line is not the position in
        // the list. The next block checks the way back.
        c.steps = QStringList{"choose:cboBox_UTCSELECT=自动"};
        c.wire = QStringLiteral("$CFGUTCSTD,255\r\n");
        c.acks = {line("OK,CFGUTCSTD")};
        c.ackOutcomes = {0};
        add("utcstd 自动 -> 255", c);
    }
    {
        Case c;
        c.panel = "cfgUtcSTDwidget_t";
        c.reply = {line("CFGUTCSTD,255")};
        c.queryOutcome = 0;
        c.state = QStringList{"cboBox_UTCSELECT=自动"};
        c.wire = QStringLiteral("$CFGUTCSTD,255\r\n");
        add("utcstd 255 -> 自动", c);
        c.reply = {line("CFGUTCSTD,3")};
        c.state = QStringList{"cboBox_UTCSELECT=SU(GLO)"};
        c.wire = QStringLiteral("$CFGUTCSTD,3\r\n");
        add("utcstd 3", c);
        c.queryOutcome = 1;
        c.state = QStringList{"cboBox_UTCSELECT=USNO(GPS)"};
        c.wire = kUnchecked;
        // 4 is neither one of the numbered standards nor the 255 for automatic, so the reply is
        // refused and the list stays on its first entry.
        c.reply = {line("CFGUTCSTD,4")};
        add("utcstd 4 fails", c);
        c.reply = {line("CFGUTCSTD,0,0")};
        add("utcstd 4 parts fails", c);
        c.reply = {withWrongChecksum(line("CFGUTCSTD,2"))};
        add("utcstd wrong checksum fails", c);
        // The checksum must have two digits; a single one is not completed with a zero.
        c.reply = {"$CFGUTCSTD,2*1\r\n"};
        add("utcstd one checksum digit fails", c);
    }
    {
        Case c;
        c.panel = "cfgLeapsec_t";
        // Mode and message flag are positions in their lists: 2 shows the third mode, 1 the
        // enabled entry. The user's change of the mode by position then writes the 1 at the start
        // of the line.
        c.reply = {line("CFGLEAPSEC,2,1,18,4,8")};
        c.queryOutcome = 0;
        c.state = QStringList{"cboBox_leapmode=自动推算模式", "cboBox_navbit=使能", "lineEdit_gpsLeapsec=18",
                              "lineEdit_bdsLeapsec=4", "lineEdit_galLeapsec=8"};
        c.steps = QStringList{"index:cboBox_leapmode=1", "text:lineEdit_gpsLeapsec=19"};
        c.wire = QStringLiteral("$CFGLEAPSEC,1,1,19,4,8\r\n");
        c.acks = {line("OK,CFGLEAPSEC")};
        c.ackOutcomes = {0};
        add("leapsec read and changed", c);
        c.acks = {};
        c.ackOutcomes = {};
        c.steps = QStringList{};
        c.queryOutcome = 1;
        c.state = QStringList{"cboBox_leapmode=Firmware 默认闰秒", "lineEdit_gpsLeapsec="};
        c.wire = kUnchecked;
        // Three modes, 0 to 2, and two flag values, 0 and 1. The last of the three replies lacks
        // one of the leap seconds and has six parts where seven are needed.
        c.reply = {line("CFGLEAPSEC,3,1,18,4,8")};
        add("leapsec mode 3 fails", c);
        c.reply = {line("CFGLEAPSEC,1,2,18,4,8")};
        add("leapsec message flag 2 fails", c);
        c.reply = {line("CFGLEAPSEC,1,1,18,4")};
        add("leapsec 6 parts fails", c);
    }
    {
        Case c;
        c.panel = "cfgLeapsec_t";
        c.steps = QStringList{"text:lineEdit_galLeapsec=256"};
        c.wire = QString();
        add("leapsec 256 composes nothing", c);
    }
    {
        Case c;
        c.panel = "cfgWnkror_t";
        // One class serves two commands, chosen by the variant. In variant 0 the IRNSS line must
        // leave the query waiting, and the second line is the answer.
        c.reply = {line("CFGIRNSSWNKROR,0,5,1"), line("CFGWNKROR,1,200,2")};
        c.queryOutcome = 0;
        c.state = QStringList{"label_4=$CFGWNKROR", "cboBox_enable=不可以", "lineEdit_basewnk=200",
                              "lineEdit_rollnum=2"};
        c.wire = QStringLiteral("$CFGWNKROR,1,200,2\r\n");
        c.acks = {line("OK,CFGIRNSSWNKROR"), line("OK,CFGWNKROR")};
        c.ackOutcomes = {-1, 0};
        add("wnkror GPS", c);
        // The mirror image: the line that was the answer above is now passed over. The outcomes of
        // the acknowledgements are inherited, first ignored and then accepted, with the two
        // commands exchanged.
        c.variant = 1;
        c.reply = {line("CFGWNKROR,1,200,2"), line("CFGIRNSSWNKROR,0,5,1")};
        c.state = QStringList{"label_4=$CFGIRNSSWNKROR", "cboBox_enable=可以", "lineEdit_basewnk=5",
                              "lineEdit_rollnum=1"};
        c.wire = QStringLiteral("$CFGIRNSSWNKROR,0,5,1\r\n");
        c.acks = {line("OK,CFGWNKROR"), line("OK,CFGIRNSSWNKROR")};
        add("wnkror IRNSS ignores $CFGWNKROR and $OK,CFGWNKROR", c);
        // The first value is a position in a list of two, so 2 is out of range. The other two
        // values are good and still not taken over.
        c.reply = {line("CFGIRNSSWNKROR,2,5,1")};
        c.queryOutcome = 1;
        c.state = QStringList{"cboBox_enable=可以", "lineEdit_basewnk="};
        c.wire = kUnchecked;
        c.acks = {};
        c.ackOutcomes = {};
        add("wnkror index 2 fails", c);
        c.reply = {line("CFGIRNSSWNKROR,0,5")};
        add("wnkror 4 parts fails", c);
    }
    {
        Case c;
        c.panel = "cfgWnkror_t";
        c.variant = 1;
        // Typing the first value already composes a line and the second replaces it. 1023 is
        // accepted here and 1024, in the next row, is not.
        c.steps = QStringList{"text:lineEdit_basewnk=1023", "text:lineEdit_rollnum=3"};
        c.wire = QStringLiteral("$CFGIRNSSWNKROR,0,1023,3\r\n");
        add("wnkror IRNSS composes its own command", c);
        c.steps = QStringList{"text:lineEdit_basewnk=1024"};
        c.wire = QString();
        add("wnkror start week 1024 composes nothing", c);
    }
}

// Runs one row in the order of real use: build the panel, answer a query, apply the user's
// changes, compare the text to send, then acknowledge it. A stage that fails ends the row, since
// the QtTest macros return from the function.
void TimingPanelsTest::panels()
{
    QFETCH(Case, c);
    const QMetaObject *meta = panelClasses().value(c.panel);
    QVERIFY(meta);
    Panel p(meta);
    QVERIFY(p.widget);
    p.widget->setVariant(c.variant);
    // Building the panel and giving it its variant compose nothing.
    QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);

    if (!c.reply.isEmpty()) {
        // Taken before the query starts, as the reference for a reply that is refused or ignored.
        const QStringList before = snapshot(p.widget.get());
        p.widget->prepareCmd();
        p.arm(true, QStringLiteral("query\r\n"));
        for (int i = 0; i < c.reply.size(); ++i) {
            p.widget->onUpdateBuffer(c.reply.at(i));
            // Each piece but the last must leave the query open. Rows use this to put a foreign or
            // unfinished line in front of the real reply.
            if (i + 1 < c.reply.size())
                QCOMPARE(p.outcome(), -1);
        }
        QCOMPARE(p.outcome(), c.queryOutcome);
        // A finished query reports its state exactly once, and one still waiting reports nothing.
        QCOMPARE(p.states->size(), c.queryOutcome < 0 ? 0 : 1);
        if (c.queryOutcome == CfgReplySuccess)
            QCOMPARE(p.states->last().at(0).toBool(), true);
        if (c.queryOutcome != CfgReplySuccess) {
            // A refused reply changes no control and writes nothing.
            QCOMPARE(snapshot(p.widget.get()), before);
            QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
        }
    }
    // Also done for a row without a query, where the list describes the panel as built. It comes
    // before the steps, so it does not see the user's changes.
    QVERIFY(panelStateIs(p.widget.get(), c.state));

    for (const QString &step : qAsConst(c.steps)) {
        // Replaces the whole text of the editor, as if the user had typed the commands by hand,
        // and leaves the controls alone.
        if (step.startsWith(QLatin1String("type:")))
            p.editor.setPlainText(step.mid(5));
        else
            QVERIFY2(applyStep(p.widget.get(), step), qPrintable(step));
    }
    if (c.wire != kUnchecked)
        QCOMPARE(p.sentText(), c.wire);

    // Without acknowledgements the set is not started, and the row ends with the composed text.
    if (c.acks.isEmpty())
        return;
    // The report of the query is removed first, so that the outcomes and the final check below
    // concern the set alone. The panel is armed after the steps because it waits for the lines in
    // the editor at that time.
    p.states->clear();
    p.arm(false);
    for (int i = 0; i < c.acks.size(); ++i) {
        p.widget->onUpdateBuffer(c.acks.at(i));
        QCOMPARE(p.outcome(), c.ackOutcomes.at(i));
    }
    // The first argument of a report tells its kind: true for a query, as checked above, false for
    // a set.
    if (!p.states->isEmpty())
        QCOMPARE(p.states->last().at(0).toBool(), false);
}

// The control column uses the names stateOf() understands, so ".text" asks for the caption of a
// box and a plain list name for its current entry. A list row thus checks the first entry as
// translated.
void TimingPanelsTest::englishTexts_data()
{
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("msg") << QByteArray("cfgMsg_t") << 0 << "label_9" << "NMEA Message:";
    // This row and the next concern the same class. The variant decides whether a caption speaks
    // of clearing or of saving.
    QTest::newRow("clr") << QByteArray("cfgClr_t") << 0 << "checkBox_bit2.text" << "Clear CFGTMF and CFGPMF configuration";
    QTest::newRow("save") << QByteArray("cfgClr_t") << 1 << "checkBox_bit4.text" << "Save CFGGNSS configuration";
    QTest::newRow("satmask") << QByteArray("cfgSatmask_t") << 0 << "label_6" << "Mask QZSS satellite:";
    QTest::newRow("nmea") << QByteArray("cfgNemawidget_t") << 0 << "label_5" << "NMEA protocol version:";
    QTest::newRow("prt") << QByteArray("cfgPrt_t") << 0 << "label_5" << "Baud:";
    QTest::newRow("sys") << QByteArray("CFGSysWidget_t") << 0 << "label_6"
                         << "Instruction format description：$CFGGNSS";
    QTest::newRow("tm") << QByteArray("cfgTm_t") << 0 << "cboBox_timemode" << "Single-point real-time timing";
    QTest::newRow("tp") << QByteArray("cfgTp_t") << 0 << "checkBox_bit3.text" << "TIMTP statement output";
    QTest::newRow("timth") << QByteArray("cfgTimth_t") << 0 << "label_8" << "Value range: 0 ~ 45, unit: s";
    QTest::newRow("pmf") << QByteArray("cfgPmf_t") << 0 << "label_3" << "Instruction format description:$CFGPMF";
    QTest::newRow("utc") << QByteArray("cfgUtcSTDwidget_t") << 0 << "label_5" << "UTC standard selection";
    QTest::newRow("leap") << QByteArray("cfgLeapsec_t") << 0 << "cboBox_navbit" << "No";
    QTest::newRow("wnkror") << QByteArray("cfgWnkror_t") << 1 << "label_4" << "$CFGIRNSSWNKROR";
}

void TimingPanelsTest::englishTexts()
{
    QFETCH(QByteArray, panel);
    QFETCH(int, variant);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    QCoreApplication::installTranslator(&english);
    // Building the panel and setting its variant both have to happen while the translator is
    // installed, because the variant changes texts too. The text is read after the removal and
    // must still be English.
    Panel p(panelClasses().value(panel));
    p.widget->setVariant(variant);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(stateOf(p.widget.get(), control), text);
}

// As the class with Q_OBJECT is defined in this source file, the moc output is included right
// below; without it the slots would not be known to QTest and the program would not link.
QTEST_MAIN(TimingPanelsTest)
#include "tst_timing_panels.moc"
