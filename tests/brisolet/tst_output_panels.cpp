// The output panels of the CONFIG receivers through the real page host, fed by hand: the log and
// RTCM lines a user's choices compose (every box of a page in box order), the read-back of the
// receiver's log list, the echoes that confirm a set, and the stop command.

#include "cfgformkit.h"
#include "panels/output/basertcmconfig1widget.h"
#include "panels/output/cfgmsgwidgeth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <memory>

namespace {

// The two numbers are passed to CfgHost::choose() as positions in the item list. If an item is
// added above either panel, its number here has to follow.
constexpr int kMessagesRow = 1;
constexpr int kRtcmRow = 16;

// An NMEA sentence to mix into replies and echoes. It begins with GPGGA, the name of a log the
// tests also request, so a reader that went by that name alone would take it for a list entry or
// an answer.
const QByteArray kOtherOutput = withChecksum("GPGGA,024000.00,3110.4693,N,12123.2133,E,1,12,0.9,15.1,M,,M,,");

// The receiver's log list: header, count and one "<\t" entry line per entry.
QByteArray logList(const QStringList &entries, const QByteArray &count = QByteArray())
{
    // An empty count stands for the number of entries, so an empty list gives "<\t 0". A given
    // count is written as it is, which lets a row announce something that is no number. The count
    // line has a blank after its tab; entry lines have none.
    QByteArray out = "<LOGLIST\r\n<\t " + (count.isEmpty() ? QByteArray::number(entries.size()) : count) + "\r\n";
    for (const QString &entry : entries)
        out += "<\t" + entry.toLatin1() + "\r\n";
    return out;
}

// The lines every box of a page composes when all are ticked, their combos as built, ASCII form,
// no port: the box order with each log's naming and first rate.
const QStringList kAllTicked[5] = {
    {"GPGGA 1", "GPGSA 1", "GPGST 1", "GPGSV 1", "GPGLL 1", "GPGNS 1", "GPGRS 1", "GPRMC 1", "GPVTG 1", "GPZDA 1",
     "GPDTM 1", "GPGBS 1", "GPROT 1", "GPTHS 1", "GPGGAH 1", "GPGSAH 1", "GPGSTH 1", "GPGSVH 1", "GPGLLH 1",
     "GPGNSH 1", "GPGRSH 1", "GPRMCH 1", "GPVTGH 1", "GPHPD 1", "GPHPR 1", "GPHPR2 ONCHANGED", "GPROT2 ONCHANGED",
     "GPTHS2 ONCHANGED", "GPTRA2 ONCHANGED"},
    {"NRVHEADING2A ONCHANGED", "PVTSLNA 1", "BESTNAVA 1", "BESTNAVXYZHA 1", "SPPDOPHA 1", "ADRNAVA 1", "ADRNAVHA 1",
     "RTKSTATUSA 1", "KSXT 1", "PPPNAVA 1", "ADRDOPA 1", "AGCA 1", "SPPDOPA 1", "ADRDOPHA 1", "AGRICA 1",
     "SPPNAVHA 1", "JAMSTATUSA 1", "SPPNAVA 1", "PPPDOPA 1", "NRVHEADINGA 1", "MSPOSA 1", "AGNSSSTATUSA 1",
     "RTCSTATUSA 1", "BESTNAVXYZA 1", "FREQJAMSTATUSA 1", "HWSTATUSA 1", "PPSSTATUSA 1", "RTCMSTATUSA ONCHANGED",
     "STADOPA 1", "STADOPHA 1", "BESTNAVHA 1"},
    {"GPSIONA ONCHANGED", "GPSEPHA ONCHANGED", "GPSUTCA ONCHANGED", "OBSVMA 1", "BDSIONA ONCHANGED",
     "BDSEPHA ONCHANGED", "BDSUTCA ONCHANGED", "OBSVHA 1", "BD3IONA ONCHANGED", "BD3EPHA ONCHANGED",
     "BD3UTCA ONCHANGED", "OBSVMCMPA 1", "GALIONA ONCHANGED", "GLOEPHA ONCHANGED", "GALUTCA ONCHANGED",
     "OBSVHCMPA 1", "GALEPHA ONCHANGED", "RECTIMEA 1", "QZSSEPHA ONCHANGED"},
    {"SATELLITEA 1", "PPPB2BINFO1A ONCHANGED", "SATECEFA 1", "PPPB2BINFO2A ONCHANGED", "SATSINFOA 1",
     "PPPB2BINFO3A ONCHANGED", "BESTSATA 1", "PPPB2BINFO4A ONCHANGED", "TROPINFOA", "PPPB2BINFO5A ONCHANGED",
     "PPPB2BINFO6A ONCHANGED", "PPPB2BINFO7A ONCHANGED"},
    {"VersionA 1", "BASEINFOA ONCHANGED", "INFOPART1A 1", "NRVLOGLIST", "OBSVBASEA ONCHANGED", "INFOPART2A 1",
     "BASEPOSA 1"},
};

// Ends each line with CR LF, the last one too, because the tests compare the result with cfgLines
// joined without a separator: the panel's lines carry their own line ends.
QString wireLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// What the editor shows of a wire text.
QString shownText(const QString &wire)
{
    // The editor returns its paragraphs separated by a bare line feed. A trailing CR LF therefore
    // stays as a final "\n" and is part of the comparison. replace() changes its string in place,
    // hence the copy of the const argument.
    return QString(wire).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// controlState(), and a label's text.
QString stateOf(QWidget *panel, const QString &name)
{
    // Labels are looked up first; a name that belongs to no label falls through to controlState().
    if (auto *label = panel->findChild<QLabel *>(name))
        return label->text();
    return controlState(panel, name);
}

// QCOMPARE returns from the function it stands in. A mismatch here ends this helper and marks the
// test as failed, but the test function that called it runs on.
void compareStates(QWidget *panel, const QStringList &states)
{
    for (const QString &state : states) {
        // Splits at the first equals sign: "label_page=1/5" gives the name "label_page" and the
        // value "1/5". Further equals signs would stay in the value.
        const QString name = state.section(QLatin1Char('='), 0, 0);
        QCOMPARE(stateOf(panel, name), state.section(QLatin1Char('='), 1));
    }
}

// The host on a CONFIG receiver with one of the output panels chosen.
struct OutputHost : CfgHost
{
    // Opens the host and chooses the panel before the test begins. Choosing the message item sends
    // a log list query, so the record is cleared last: what sentTexts() then returns comes from
    // the test's own steps.
    explicit OutputHost(int row)
    {
        open(1);
        choose(row);
        sent.clear();
    }
    // Both accessors give null when the other panel is the one shown, so a test that depends on
    // the type checks the pointer before using it.
    cfgMsgwidgetH *messages() const { return qobject_cast<cfgMsgwidgetH *>(panel()); }
    BaseRTCMConfig1Widget *rtcm() const { return qobject_cast<BaseRTCMConfig1Widget *>(panel()); }
};

} // namespace

// Drives the two output panels through a host whose input is fed by hand and whose output is
// recorded. Each test function builds its own host, and for data-driven tests that means a new one
// per row, so ticks, pages and pending sets do not carry over. The usual path is to apply steps to
// the panel, compare the editor or cfgLines, click Send, feed echoes and read the status line.
class OutputPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows of a test by name: a slot with the suffix _data fills the table for
    // the slot without it. Renaming one of a pair without the other leaves the test without its
    // rows.
    void nothingWrittenAtCreation_data();
    void nothingWrittenAtCreation();
    void freshMessagePanel();
    void messageLines_data();
    void messageLines();
    void everyBoxOfAPage_data();
    void everyBoxOfAPage();
    void readBack_data();
    void readBack();
    void readBackRecomposesOnRateChange();
    void pageSwitchRestoresTheReadBack();
    void rtcmLines_data();
    void rtcmLines();
    void rtcmPageSwitchComposesThePageShown();
    void allObservationsInBoxOrder();
    void echoes_data();
    void echoes();
    void stopGoesOutAtOnce_data();
    void stopGoesOutAtOnce();
    void silenceTimesOut();

private:
    // Moved by hand in the time-out test, so that seconds can pass there without being waited for.
    ManualClock m_clock;
};

void OutputPanelsTest::nothingWrittenAtCreation_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("messages") << "cfgMsgwidgetH";
    QTest::newRow("RTCM") << "BaseRTCMConfig1Widget";
}

void OutputPanelsTest::nothingWrittenAtCreation()
{
    QFETCH(QString, className);
    // Any name other than cfgMsgwidgetH selects the RTCM panel, so a third class would need its
    // own branch here.
    const QMetaObject *meta = className == QLatin1String("cfgMsgwidgetH") ? &cfgMsgwidgetH::staticMetaObject
                                                                         : &BaseRTCMConfig1Widget::staticMetaObject;
    QTextBrowser editor;
    editor.setPlainText(QStringLiteral("typed by the user"));
    // Creates the panel through its meta-object. newInstance() matches the argument types with an
    // invokable constructor and gives null if none fits, which the cast below turns into a failed
    // check. Without a parent the panel belongs to the unique_ptr; being declared after the
    // editor, it is destroyed before it.
    std::unique_ptr<QObject> panel(meta->newInstance(Q_ARG(QWidget *, nullptr), Q_ARG(QTextBrowser *, &editor)));
    QVERIFY(qobject_cast<CfgBaseWidget1 *>(panel.get()));
    QCOMPARE(editor.toPlainText(), QStringLiteral("typed by the user"));

    // Choosing the RTCM item sends nothing; the message item asks for the log list.
    CfgHost h;
    h.open(1);
    // Drops whatever opening the receiver sent, so that the comparison below sees the choice
    // alone.
    h.sent.clear();
    h.choose(className == QLatin1String("cfgMsgwidgetH") ? kMessagesRow : kRtcmRow);
    QCOMPARE(h.sentTexts(), className == QLatin1String("cfgMsgwidgetH") ? QStringList{"loglist\r\n"} : QStringList());
    QVERIFY(h.editor->toPlainText().isEmpty());
}

void OutputPanelsTest::freshMessagePanel()
{
    OutputHost h(kMessagesRow);
    cfgMsgwidgetH *panel = h.messages();
    QVERIFY(panel);
    QCOMPARE(panel->currentPage(), 1);
    compareStates(panel, {"label_page=1/5", "radio_ASCII=1", "comboBox_com=当前"});
    // Page 1 has no page before it, so the way up is closed.
    QVERIFY(!h.control<QPushButton>(QStringLiteral("pushButton_up"))->isEnabled());
    // The form choice is hidden here because the logs of page 1 take no A or B after their name.
    // isHidden() asks about the widget itself; isVisible() would also be false merely because a
    // parent is not shown.
    QVERIFY(h.control<QRadioButton>(QStringLiteral("radio_ASCII"))->isHidden());
    QVERIFY(h.control<QRadioButton>(QStringLiteral("radio_BIN"))->isHidden());
    int noRate = 0;
    for (QCheckBox *box : panel->pageBoxes(1)) {
        QVERIFY(!box->isChecked());
        // The object name tells the two kinds of box apart: those with "_NO" have a combo with the
        // single item ONCHANGED, the others a choice of six rates that starts at 1HZ on this page.
        const bool rate = !box->objectName().contains(QLatin1String("_NO"));
        noRate += rate ? 0 : 1;
        QCOMPARE(panel->comboOf(box)->currentText(), rate ? QStringLiteral("1HZ") : QStringLiteral("ONCHANGED"));
        QCOMPARE(panel->comboOf(box)->count(), rate ? 6 : 1);
    }
    // These are HPR2, ROT2, THS2 and TRA2, the four ONCHANGED lines in the first list of
    // kAllTicked.
    QCOMPARE(noRate, 4);
    int boxes = 0;
    for (int page = 1; page <= 5; ++page)
        boxes += panel->pageBoxes(page).size();
    // The pages hold 29, 31, 19, 12 and 7 boxes, the sizes of the lists in kAllTicked. A new box
    // changes both this sum and its page's list.
    QCOMPARE(boxes, 98);
    QVERIFY(h.editor->toPlainText().isEmpty());
}

// A line is the log's name, then the port if one is chosen, then the period in seconds or
// ONCHANGED. Index 0 of the port combo is the current port and adds no word; index 1 adds com1.
void OutputPanelsTest::messageLines_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("lines");
    const QString down = QStringLiteral("click:pushButton_down");
    QTest::newRow("GPGGA com1 1") << QStringList{"index:comboBox_com=1", "click:checkBox_GGA"} << "GPGGA com1 1\r\n";
    QTest::newRow("GPGGA on the current port") << QStringList{"click:checkBox_GGA"} << "GPGGA 1\r\n";
    // The form buttons are hidden on page 1, so BIN is chosen on page 2 first. The choice outlives
    // the switch back and still must not alter the name.
    QTest::newRow("page 1 takes no form letter")
        << QStringList{down, "click:radio_BIN", "click:pushButton_up", "click:checkBox_GGA"} << "GPGGA 1\r\n";
    // The rate becomes its period: 20HZ is 1/20 s, hence 0.05. It is chosen after the box is
    // ticked, so the row also needs the line to be composed again when a combo changes.
    QTest::newRow("BESTNAVB com2 0.05") << QStringList{down, "click:radio_BIN", "index:comboBox_com=2",
                                                       "click:checkBox_BESTNAV", "choose:comboBox_BESTNAV=20HZ"}
                                        << "BESTNAVB com2 0.05\r\n";
    QTest::newRow("GPSEPHA ONCHANGED") << QStringList{down, down, "click:checkBox_NO_GPSEPH"} << "GPSEPHA ONCHANGED\r\n";
    QTest::newRow("NRVLOGLIST com3") << QStringList{down, down, down, down, "index:comboBox_com=3",
                                                    "click:checkBox_NRVLOGLIST"}
                                     << "NRVLOGLIST com3\r\n";
    QTest::newRow("KSXT 0.1") << QStringList{down, "click:checkBox_KSXT", "choose:comboBox_KSXT=10HZ"} << "KSXT 0.1\r\n";
    QTest::newRow("GPHPR2 com2 ONCHANGED") << QStringList{"index:comboBox_com=2", "click:checkBox_NO_HPR2"}
                                           << "GPHPR2 com2 ONCHANGED\r\n";
    // This log takes neither period nor ONCHANGED: its line is the bare name, and no blank follows
    // it.
    QTest::newRow("TROPINFOA") << QStringList{down, down, down, "click:checkBox_NO_TROPINFO"} << "TROPINFOA\r\n";
    // This box has no "_NO" in its name, yet its combo starts at ONCHANGED. Rates can be chosen as
    // well, as the next row does with 10HZ, which gives 0.1.
    QTest::newRow("GPSIONA ONCHANGED") << QStringList{down, down, "click:checkBox_GPSION"} << "GPSIONA ONCHANGED\r\n";
    QTest::newRow("GPSIONA 0.1") << QStringList{down, down, "click:checkBox_GPSION", "choose:comboBox_GPSION=10HZ"}
                                 << "GPSIONA 0.1\r\n";
    // BESTNAV is clicked first but comes second in the text: the order follows the page, not the
    // clicks.
    QTest::newRow("two boxes in box order") << QStringList{down, "click:checkBox_BESTNAV", "click:checkBox_NO_NRVHEADING2"}
                                            << "NRVHEADING2A ONCHANGED\r\nBESTNAVA 1\r\n";
    QTest::newRow("unticked again") << QStringList{"click:checkBox_GGA", "click:checkBox_GGA"} << "";
    QTest::newRow("a page switch empties the editor") << QStringList{"click:checkBox_GGA", down} << "";
}

void OutputPanelsTest::messageLines()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lines);
    OutputHost h(kMessagesRow);
    QVERIFY(applySteps(h.panel(), steps));
    QCOMPARE(h.editor->toPlainText(), shownText(lines));
    h.sendButton->click();
    // All composed lines leave in one send, so two boxes still give a single entry. An empty
    // editor sends nothing and, as the next check shows, leaves no set waiting for an echo.
    QCOMPARE(h.sentTexts(), lines.isEmpty() ? QStringList() : QStringList{lines});
    QCOMPARE(h.panel()->cfgPending, !lines.isEmpty());
}

void OutputPanelsTest::everyBoxOfAPage_data()
{
    QTest::addColumn<int>("page");
    for (int page = 1; page <= 5; ++page)
        QTest::addRow("page %d", page) << page;
}

void OutputPanelsTest::everyBoxOfAPage()
{
    QFETCH(int, page);
    OutputHost h(kMessagesRow);
    cfgMsgwidgetH *panel = h.messages();
    for (int i = 1; i < page; ++i)
        QVERIFY(applyStep(panel, QStringLiteral("click:pushButton_down")));
    // Confirms that page - 1 steps down led to the intended page before its boxes are compared
    // with the list of the same number.
    QCOMPARE(stateOf(panel, QStringLiteral("label_page")), QStringLiteral("%1/5").arg(page));
    // click() acts as the user would and emits the signals of a click, which setChecked() would
    // not do in full.
    for (QCheckBox *box : panel->pageBoxes(page))
        box->click();
    QCOMPARE(panel->cfgLines.join(QString()), wireLines(kAllTicked[page - 1]));
    QCOMPARE(h.editor->toPlainText(), shownText(wireLines(kAllTicked[page - 1])));
    // Unticking one box has to take away exactly its line: on page 1 the 29 lines become 28.
    QVERIFY(applyStep(panel, QStringLiteral("click:") + panel->pageBoxes(page).first()->objectName()));
    QCOMPARE(panel->cfgLines.size(), kAllTicked[page - 1].size() - 1);
}

// An entry gives the port, the log's name, the trigger and the period. The period selects the
// rate, so 0.2 shows as 5HZ. A status of success does not mean that each entry has a box on the
// page shown: the first row lists BESTNAVA, which belongs to page 2.
void OutputPanelsTest::readBack_data()
{
    QTest::addColumn<int>("page");              // shown when the reply comes
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("thenPage");          // shown afterwards (0: stay)
    QTest::addColumn<QStringList>("states");

    QTest::newRow("GPGGA and GNRMC on page 1")
        << 1 << QList<QByteArray>{logList({"COM1 GPGGA ONTIME 0.2", "COM1 GNRMC ONTIME 1", "COM2 BESTNAVA ONTIME 1"})}
        << "查询成功" << 0
        << QStringList{"checkBox_GGA=1", "comboBox_GGA=5HZ", "checkBox_RMC=1", "comboBox_RMC=1HZ", "checkBox_GSV=0"};
    QTest::newRow("GNGGA ticks GGA") << 1 << QList<QByteArray>{logList({"COM1 GNGGA ONTIME 0.05"})} << "查询成功" << 0
                                     << QStringList{"checkBox_GGA=1", "comboBox_GGA=20HZ"};
    QTest::newRow("BESTNAVB ticks BESTNAV") << 2 << QList<QByteArray>{logList({"COM1 BESTNAVB ONTIME 0.5"})}
                                            << "查询成功" << 0
                                            << QStringList{"checkBox_BESTNAV=1", "comboBox_BESTNAV=2HZ"};
    QTest::newRow("BESTNAVA ticks BESTNAV") << 2 << QList<QByteArray>{logList({"COM1 BESTNAVA ONTIME 1"})} << "查询成功" << 0
                                            << QStringList{"checkBox_BESTNAV=1", "comboBox_BESTNAV=1HZ"};
    QTest::newRow("KSXT keeps its name") << 2 << QList<QByteArray>{logList({"COM1 KSXT ONTIME 0.1"})} << "查询成功" << 0
                                         << QStringList{"checkBox_KSXT=1", "comboBox_KSXT=10HZ"};
    QTest::newRow("VERSIONA ticks Version") << 5 << QList<QByteArray>{logList({"COM1 VERSIONA ONTIME 1"})} << "查询成功" << 0
                                            << QStringList{"checkBox_Version=1", "comboBox_Version=1HZ"};
    QTest::newRow("GPSIONA 0.1 -> 10HZ") << 3 << QList<QByteArray>{logList({"COM1 GPSIONA ONTIME 0.1"})} << "查询成功" << 0
                                         << QStringList{"checkBox_GPSION=1", "comboBox_GPSION=10HZ"};
    // The combo offers no rate for the listed period of 1, so the box is ticked and ONCHANGED
    // stays.
    QTest::newRow("GPSEPH with a period -> ONCHANGED")
        << 3 << QList<QByteArray>{logList({"COM1 GPSEPHA ONTIME 1"})} << "查询成功" << 0
        << QStringList{"checkBox_NO_GPSEPH=1", "comboBox_GPSEPH=ONCHANGED"};
    // The third field is a word instead of a period. It matches no rate, and the combo falls back
    // to its first item, which for this log is ONCHANGED.
    QTest::newRow("period of no rate -> first item")
        << 3 << QList<QByteArray>{logList({"COM1 GPSUTCA ONCHANGED"})} << "查询成功" << 0
        << QStringList{"checkBox_GPSUTC=1", "comboBox_GPSUTC=ONCHANGED"};
    // The second entry has two fields and fails the query, but the sound entry before it has
    // already been applied and stays ticked.
    QTest::newRow("fewer than three fields") << 1
                                             << QList<QByteArray>{logList({"COM1 GPGGA ONTIME 1", "COM1 GPRMC"})}
                                             << "查询失败" << 0 << QStringList{"checkBox_GGA=1", "checkBox_RMC=0"};
    // A count of 0 completes the list at once: the query succeeds without waiting for entries.
    QTest::newRow("an empty list") << 1 << QList<QByteArray>{logList({})} << "查询成功" << 0
                                   << QStringList{"checkBox_GGA=0"};
    // Without a usable count the query fails before any entry is applied, so the valid GPGGA line
    // leaves its box unticked.
    QTest::newRow("a count that is no number") << 1 << QList<QByteArray>{logList({"COM1 GPGGA ONTIME 1"}, "x")}
                                               << "查询失败" << 0 << QStringList{"checkBox_GGA=0"};
    // The reply arrives while page 1 shows. The entry for page 5 has to be kept until that page is
    // opened, and its ONCE has to appear in the combo.
    QTest::newRow("NRVLOGLIST when page 5 shows")
        << 1 << QList<QByteArray>{logList({"COM1 GPGGA ONTIME 1", "COM3 NRVLOGLIST ONCE"})} << "查询成功" << 5
        << QStringList{"checkBox_NRVLOGLIST=1", "comboBox_NRVLOGLIST=ONCE", "label_page=5/5"};
    const QByteArray four = logList({"COM1 GPGGA ONTIME 1", "COM1 GPGSV ONTIME 1", "COM1 GPRMC ONTIME 0.5",
                                     "COM1 GPZDA ONTIME 1"});
    // The cuts fall inside the third entry: the first chunk ends after "COM1 ", the second is the
    // ten characters "GPRMC ONTI", and the third starts with "ME 0.5". The panel can read the list
    // only if it joins the chunks.
    const int split = four.indexOf("GPRMC");
    QTest::newRow("the last two entries late")
        << 1 << QList<QByteArray>{four.left(split), four.mid(split, 10), four.mid(split + 10)} << "查询成功" << 0
        << QStringList{"checkBox_GGA=1", "checkBox_GSV=1", "checkBox_RMC=1", "comboBox_RMC=2HZ", "checkBox_ZDA=1"};
    // The sentence stands before the header, between count and entries, and between the entries.
    // It must not use up one of the two announced entries, nor tick GGA.
    QTest::newRow("other output among the entries")
        << 1 << QList<QByteArray>{kOtherOutput + "<LOGLIST\r\n<\t 2\r\n" + kOtherOutput + "<\tCOM1 GPGSV ONTIME 1\r\n"
                                  + kOtherOutput + "<\tCOM1 GPZDA ONTIME 1\r\n"}
        << "查询成功" << 0 << QStringList{"checkBox_GSV=1", "checkBox_ZDA=1", "checkBox_GGA=0"};
}

void OutputPanelsTest::readBack()
{
    QFETCH(int, page);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QString, status);
    QFETCH(int, thenPage);
    QFETCH(QStringList, states);
    CfgHost h;
    h.open(1);
    h.choose(kMessagesRow);
    auto *panel = qobject_cast<cfgMsgwidgetH *>(h.panel());
    // Choosing the item has started the query, so the chunks below are taken as its answer.
    QVERIFY(panel && panel->pollPending);
    panel->switchPage(page);
    for (int i = 0; i < chunks.size(); ++i) {
        h.feed(chunks.at(i));
        // Nothing is read before the whole list is in.
        if (i + 1 < chunks.size()) {
            QVERIFY(h.statusText().isEmpty());
            // The first box of page 1 is GGA. In the row with late entries its line is whole in
            // the first chunk, and still it may not be ticked until the fourth entry has arrived.
            // On other pages this check passes without looking at the box.
            QVERIFY(!panel->pageBoxes(page).first()->isChecked() || page != 1);
        }
    }
    QCOMPARE(h.statusText(), status);
    QVERIFY(!panel->pollPending);
    if (thenPage > 0)
        panel->switchPage(thenPage);
    compareStates(panel, states);
}

void OutputPanelsTest::readBackRecomposesOnRateChange()
{
    CfgHost h;
    h.open(1);
    h.choose(kMessagesRow);
    // GGA is listed at 1 s, the rate its combo already shows, so nothing changes there. RMC moves
    // from 1HZ to 5HZ, and this change is what fills the editor.
    h.feed(logList({"COM1 GPGGA ONTIME 1", "COM1 GPRMC ONTIME 0.2"}));
    QCOMPARE(h.statusText(), QStringLiteral("查询成功"));
    // The RMC rate changed by the read-back composed the boxes ticked at that moment.
    QCOMPARE(h.editor->toPlainText(), QStringLiteral("GPGGA 1\nGPRMC 0.2\n"));
}

void OutputPanelsTest::pageSwitchRestoresTheReadBack()
{
    CfgHost h;
    h.open(1);
    h.choose(kMessagesRow);
    h.feed(logList({"COM1 BESTNAVA ONTIME 1"}));
    auto *panel = qobject_cast<cfgMsgwidgetH *>(h.panel());
    panel->switchPage(2);
    // The list has ticked BESTNAV, so this click unticks it, while PVTSLN is newly ticked. Both
    // differ from the list before the page is left.
    QVERIFY(applySteps(panel, {"click:checkBox_PVTSLN", "click:checkBox_BESTNAV"}));
    QCOMPARE(controlState(panel, QStringLiteral("checkBox_BESTNAV")), QStringLiteral("0"));
    // Going to page 3 and back discards the user's two changes: the page is filled from the stored
    // list again, and no line is composed from it.
    QVERIFY(applySteps(panel, {"click:pushButton_down", "click:pushButton_up"}));
    compareStates(panel, {"checkBox_PVTSLN=0", "checkBox_BESTNAV=1"});
    QVERIFY(h.editor->toPlainText().isEmpty());
    // A new query forgets the earlier read-back.
    h.checkButton->click();
    // The box is cleared as soon as the query is sent, before any reply is fed.
    compareStates(panel, {"checkBox_BESTNAV=0"});
    QVERIFY(panel->logList.isEmpty());
}

// The lines are built like those of the message panel, with periods again: 5HZ gives 0.2. The
// boxes named checkBox60_ have a fixed period of 60, and their lines end in a blank before the CR
// LF, which the comparison includes.
void OutputPanelsTest::rtcmLines_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("lines");
    const QString down = QStringLiteral("click:pushButton_down");
    QTest::newRow("RTCM1004 com2 1") << QStringList{"index:comboBox_com=2", "click:checkBox_1004"}
                                     << "RTCM1004 com2 1\r\n";
    QTest::newRow("RTCM1004 com2 0.05") << QStringList{"index:comboBox_com=2", "click:checkBox_1004",
                                                       "choose:comboBox_1004=20HZ"}
                                        << "RTCM1004 com2 0.05\r\n";
    QTest::newRow("RTCM1001 1") << QStringList{"click:checkBox_1001"} << "RTCM1001 1\r\n";
    QTest::newRow("RTCM1074 0.2") << QStringList{"click:checkBox_1074", "choose:comboBox_1074=5HZ"} << "RTCM1074 0.2\r\n";
    QTest::newRow("RTCM1019 com1 60") << QStringList{down, "index:comboBox_com=1", "click:checkBox60_1019"}
                                      << "RTCM1019 com1 60 \r\n";
    // Clicked as 1033, 1006, 63 and composed as 63, 1006, 1033: here too the page gives the order.
    QTest::newRow("station and auxiliary in box order")
        << QStringList{down, "click:checkBox60_1033", "click:checkBox_1006", "click:checkBox60_63"}
        << "RTCM63 60 \r\nRTCM1006 1\r\nRTCM1033 60 \r\n";
}

void OutputPanelsTest::rtcmLines()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lines);
    OutputHost h(kRtcmRow);
    QVERIFY(h.rtcm());
    QVERIFY(applySteps(h.panel(), steps));
    QCOMPARE(h.editor->toPlainText(), shownText(lines));
    QCOMPARE(h.rtcm()->cfgLines.join(QString()), lines);
    h.sendButton->click();
    // Each row composes at least one line, so unlike messageLines() there is no case for an empty
    // send.
    QCOMPARE(h.sentTexts(), QStringList{lines});
}

// Unlike the message panel, this one keeps the user's ticks across page switches. The editor holds
// the lines of the page shown, so a tick on the other page is remembered but not sent.
void OutputPanelsTest::rtcmPageSwitchComposesThePageShown()
{
    OutputHost h(kRtcmRow);
    BaseRTCMConfig1Widget *panel = h.rtcm();
    QVERIFY(applySteps(panel, {"click:checkBox_1001", "click:pushButton_down"}));
    QVERIFY(!panel->firstPageShown());
    compareStates(panel, {"label_page=2/2"});
    // 1001 is still ticked on page 1, but nothing is ticked on page 2 yet.
    QVERIFY(h.editor->toPlainText().isEmpty());
    QVERIFY(applySteps(panel, {"click:checkBox_1005", "click:pushButton_up"}));
    QCOMPARE(h.editor->toPlainText(), QStringLiteral("RTCM1001 1\n"));
    QVERIFY(applySteps(panel, {"click:pushButton_down"}));
    QCOMPARE(h.editor->toPlainText(), QStringLiteral("RTCM1005 1\n"));
}

void OutputPanelsTest::allObservationsInBoxOrder()
{
    OutputHost h(kRtcmRow);
    BaseRTCMConfig1Widget *panel = h.rtcm();
    for (QCheckBox *box : panel->pageBoxes(1))
        box->click();
    QStringList expected;
    // The numbers follow the boxes, which do not run in numeric order; sorting this list would
    // break the comparison.
    for (int number : {1001, 1009, 1123, 1002, 1010, 1124, 1003, 1011, 1125, 1004, 1012, 1126, 1074, 1084, 1127, 1075,
                       1085, 1104})
        expected << QStringLiteral("RTCM%1 1").arg(number);
    QCOMPARE(panel->cfgLines.join(QString()), wireLines(expected));
    h.sendButton->click();
    // Every line sent needs its echo: 17 of 18 keep the set open.
    QByteArray echoes;
    for (const QString &line : expected)
        echoes += ackLine(line.toLatin1());
    // The start of the last echo. What lies before it is 17 whole echoes, and the rest is the one
    // that completes the set.
    const int last = echoes.lastIndexOf("$command,");
    h.feed(echoes.left(last));
    QVERIFY(h.statusText().isEmpty());
    QVERIFY(panel->cfgPending);
    h.feed(echoes.mid(last));
    QCOMPARE(h.statusText(), QStringLiteral("配置成功"));
}

// An empty status means that the set is still open after the last chunk; echoes() checks
// cfgPending against the same column. Where typed text is given, it replaces what the steps
// composed.
void OutputPanelsTest::echoes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("typed");   // replaces the composed text when not empty
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QString>("status");

    const QStringList gga{"click:checkBox_GGA"};
    const QStringList ggaRmc{"click:checkBox_GGA", "click:checkBox_RMC"};
    QTest::newRow("lower-case ok") << kMessagesRow << gga << QString()
                                   << QList<QByteArray>{ackLine("GPGGA 1", "ok")} << "配置成功";
    // The refusal decides the set. The OK that follows for GPRMC must not turn the status into a
    // success, and the status names the refused line.
    QTest::newRow("the first echo without OK") << kMessagesRow << ggaRmc << QString()
                                               << QList<QByteArray>{ackLine("GPGGA 1", "PARSING FAILED"),
                                                                    ackLine("GPRMC 1", "OK")}
                                               << "配置失败：GPGGA 1";
    QTest::newRow("the second echo without OK") << kMessagesRow << ggaRmc << QString()
                                                << QList<QByteArray>{ackLine("GPGGA 1"),
                                                                     ackLine("GPRMC 1", "PARSING FAILED")}
                                                << "配置失败：GPRMC 1";
    QTest::newRow("NMEA among the echoes") << kMessagesRow << ggaRmc << QString()
                                           << QList<QByteArray>{kOtherOutput + ackLine("GPGGA 1") + kOtherOutput,
                                                                kOtherOutput + ackLine("GPRMC 1")}
                                           << "配置成功";
    QTest::newRow("one of two echoes") << kMessagesRow << ggaRmc << QString()
                                       << QList<QByteArray>{ackLine("GPGGA 1") + kOtherOutput} << "";
    // Neither echo repeats a line of this set, so neither counts as an answer, although both say
    // OK.
    QTest::newRow("a stale echo") << kMessagesRow << gga << QString()
                                  << QList<QByteArray>{ackLine("GPRMC 1"), ackLine("unlog")} << "";
    QTest::newRow("a stale echo, then the answer") << kMessagesRow << gga << QString()
                                                   << QList<QByteArray>{ackLine("GPRMC 1"), ackLine("GPGGA 1")}
                                                   << "配置成功";
    // The response has to be OK as a whole. Searching it for the letters would accept "PARSING
    // FAILED OK".
    QTest::newRow("OK only inside the echoed name") << kMessagesRow << gga << QString()
                                                    << QList<QByteArray>{ackLine("GPGGA 1", "PARSING FAILED OK")}
                                                    << "配置失败：GPGGA 1";
    // Cuts the echo before its end. The 30 has to stay below the length of what ackLine() gives
    // here, or the row would feed a complete answer.
    QTest::newRow("an echo not yet whole") << kMessagesRow << gga << QString()
                                           << QList<QByteArray>{ackLine("GPGGA 1").left(30)} << "";
    QTest::newRow("two typed lines need two echoes") << kMessagesRow << QStringList{} << "GPGGA 1\nGPRMC 0.2"
                                                     << QList<QByteArray>{ackLine("GPGGA 1")} << "";
    QTest::newRow("two typed lines, both echoed") << kMessagesRow << QStringList{} << "GPGGA 1\nGPRMC 0.2"
                                                  << QList<QByteArray>{ackLine("GPGGA 1"), ackLine("GPRMC 0.2")}
                                                  << "配置成功";
    QTest::newRow("RTCM typed, no echo") << kRtcmRow << QStringList{} << "RTCM1004 1" << QList<QByteArray>{kOtherOutput}
                                         << "";
    QTest::newRow("RTCM typed and echoed") << kRtcmRow << QStringList{} << "RTCM1004 1"
                                           << QList<QByteArray>{ackLine("RTCM1004 1")} << "配置成功";
    // The composed line is "RTCM1033 60 " with its blank, the echo has none: the two must match
    // all the same.
    QTest::newRow("RTCM 60 s echoed without its blank") << kRtcmRow
                                                        << QStringList{"click:pushButton_down", "click:checkBox60_1033"}
                                                        << QString() << QList<QByteArray>{ackLine("RTCM1033 60")}
                                                        << "配置成功";
    QTest::newRow("RTCM refused") << kRtcmRow << QStringList{"click:checkBox_1004"} << QString()
                                  << QList<QByteArray>{ackLine("RTCM1004 1", "PARSING FAILED")} << "配置失败：RTCM1004 1";
}

void OutputPanelsTest::echoes()
{
    QFETCH(int, row);
    QFETCH(QStringList, steps);
    QFETCH(QString, typed);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QString, status);
    OutputHost h(row);
    QVERIFY(applySteps(h.panel(), steps));
    // An empty column means nothing was typed, so the composed text stays in the editor.
    if (!typed.isEmpty())
        h.editor->setPlainText(typed);
    h.sendButton->click();
    QVERIFY(h.panel()->cfgPending);
    for (const QByteArray &chunk : chunks)
        h.feed(chunk);
    QCOMPARE(h.statusText(), status);
    QCOMPARE(h.panel()->cfgPending, status.isEmpty());
}

void OutputPanelsTest::stopGoesOutAtOnce_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("echo");
    QTest::newRow("messages") << kMessagesRow << "click:checkBox_GGA" << ackLine("GPGGA 1");
    QTest::newRow("RTCM") << kRtcmRow << "click:checkBox_1004" << ackLine("RTCM1004 1");
}

void OutputPanelsTest::stopGoesOutAtOnce()
{
    QFETCH(int, row);
    QFETCH(QString, box);
    QFETCH(QByteArray, echo);
    OutputHost h(row);
    QVERIFY(applyStep(h.panel(), box));
    // Kept to show that the stop goes past the editor: the text is the same after the click as
    // before it.
    const QString composed = h.editor->toPlainText();
    h.sendButton->click();
    // Forgets the set just sent, so that the next comparison holds the stop command alone.
    h.sent.clear();
    QVERIFY(applyStep(h.panel(), QStringLiteral("click:pushButton_stop")));
    QCOMPARE(h.sentTexts(), QStringList{"unlog\r\n"});
    QCOMPARE(h.editor->toPlainText(), composed);
    // The set sent before goes on waiting for its own echo.
    QVERIFY(h.panel()->cfgPending);
    // The answer to the stop says OK too, but it echoes "unlog", not the line that was set, so it
    // must not complete the set.
    h.feed(ackLine("unlog"));
    QVERIFY(h.statusText().isEmpty());
    h.feed(echo);
    QCOMPARE(h.statusText(), QStringLiteral("配置成功"));
    // With nothing pending the stop still goes out.
    h.sent.clear();
    QVERIFY(applyStep(h.panel(), QStringLiteral("click:pushButton_stop")));
    QCOMPARE(h.sentTexts(), QStringList{"unlog\r\n"});
    // The stop opens no wait of its own: neither a set nor a query is pending afterwards, so its
    // missing echo cannot time out.
    QVERIFY(!h.panel()->cfgPending && !h.panel()->pollPending);
}

void OutputPanelsTest::silenceTimesOut()
{
    CfgHost h;
    h.open(1);
    h.choose(kMessagesRow);
    // The header announces one entry that does not come, so the query has begun to be answered but
    // stays incomplete.
    h.feed("<LOGLIST\r\n<\t 1\r\n");
    // The manual clock moves 3 seconds at once. The restarted timer then fires after 1 ms of real
    // time, and its check finds the query overdue.
    m_clock.advance(3);
    h.replyTimer->start(1);
    QTRY_COMPARE(h.statusText(), QStringLiteral("查询响应超时"));
    // The missing entry comes after the time-out. It would have completed the list, but the query
    // is over and the box must stay unticked.
    h.feed("<\tCOM1 GPGGA ONTIME 1\r\n");
    QCOMPARE(controlState(h.panel(), QStringLiteral("checkBox_GGA")), QStringLiteral("0"));
}

// Supplies main() with the application object that widgets need. The test class is declared in a
// source file, so its meta-object code has to be included below it.
QTEST_MAIN(OutputPanelsTest)
#include "tst_output_panels.moc"
