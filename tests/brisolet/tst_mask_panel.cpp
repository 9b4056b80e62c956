// The satellite system and signal mask panel: what a choice composes, how the "mask" reply is
// collected and read (the confirmation before or after the lines, the collection window on the
// panel's own timer), and how a block of mask lines is confirmed. Made by meta-object, on
// injected clocks; replies arrive cut at pseudo-random batch borders.

#include "cfgtestkit.h"
#include "panels/config/cfgsyswidgeth.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

namespace {

// Panel builds the widget from its meta-object, so the tests need no constructor call of their
// own.
const QMetaObject *const kMask = &CFGSysWidgetH::staticMetaObject;
const QString kQuery = QStringLiteral("mask\r\n");
// The timer is found by this object name; a new name in the panel has to be repeated here.
const QString kWindowTimer = QStringLiteral("collectTimer");

// The composition, system by system; each part defaults to its "nothing masked" line.
struct MaskText
{
    // Letter case matters, since whole texts are compared: the line that unmasks BeiDou has "bds"
    // in small letters, while the one that masks it has "BDS".
    QString gps = QStringLiteral("unmask GPS\r\n");
    QString bds = QStringLiteral("unmask bds\r\n");
    QString glo = QStringLiteral("unmask GLO\r\n");
    QString gal = QStringLiteral("unmask GAL\r\n");
    QString qzss = QStringLiteral("unmask QZSS\r\n");
    QString irnss = QStringLiteral("unmask IRNSS\r\n");
    // The order of the systems is part of what is checked. A test replaces the parts it changes
    // and keeps the rest.
    QString text() const { return gps + bds + glo + gal + qzss + irnss; }
};

// Builds one line of the reply; the checksum is added last, over the finished text.
QByteArray maskLine(const QByteArray &what)
{
    return withChecksum("CONFIG,MASK,MASK " + what);
}

// Accepts the query. It may come before or after the mask lines, and the panel has to cope with
// both.
const QByteArray kConfirmation = ackLine("mask");

// Ends the collection window: the time passes, then the panel's timer fires.
void closeWindow(ManualClock &clock, Panel &p)
{
    // One millisecond more than the length, because the window is still open at exactly
    // kCollectWindowMs.
    clock.advanceMs(CFGSysWidgetH::kCollectWindowMs + 1);
    fireTimer(p.widget.get(), kWindowTimer);
}

} // namespace

// Nothing is shared between the tests: each makes its own Panel, and those that depend on time
// declare a ManualClock before it, so that the clock outlives the widget.
class MaskPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void builtEmpty();
    void compose_data();
    void compose();
    void valueBoxesTakeNumbersOnly();
    void reading_data();
    void reading();
    void linesThenConfirmationDecideAtOnce();
    void linesAfterTheConfirmationAreRead();
    void windowEndsStrictlyAfterItsLength();
    void noConfirmationFailsAtWindowEnd();
    void newRequestClosesTheWindow();
    void silenceTimesOut();
    void setEchoes_data();
    void setEchoes();
    void englishTexts();
};

void MaskPanelTest::builtEmpty()
{
    Panel p(kMask);
    QVERIFY(p.widget);
    QCOMPARE(p.widget->objectName(), QStringLiteral("CfgBaseWidget1"));
    // Building the panel composes nothing. The text put there beforehand stays until the user
    // makes a choice or a reply is read.
    QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
    QVERIFY(stateIs(p.widget.get(), {"checkBox_GPS=0", "checkBox_GPS_L1CA=0", "checkBox_IRNSS=0", "lineEdit_GPS=",
                                     "lineEdit_IRNSS=", "checkBox_QZS_L1C=0"}));
    QCOMPARE(p.widget->findChild<QAbstractButton *>(QStringLiteral("checkBox_GLO_L1CA"))->text(), QStringLiteral("R1"));
    QCOMPARE(p.widget->findChild<QAbstractButton *>(QStringLiteral("checkBox_QZS_L1C"))->text(), QStringLiteral("L1/C"));
}

// The steps run in order as a user would make them. "sent" is the whole composition with CR LF, or
// the untouched marker where nothing may be composed; "state" lists only the boxes that matter for
// the case.
void MaskPanelTest::compose_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("state");

    // Two clicks lead back to the starting state, but they make the panel compose, which gives one
    // "unmask" line for each of the six systems.
    QTest::newRow("nothing masked") << QStringList{"click:checkBox_IRNSS", "click:checkBox_IRNSS"} << MaskText().text()
                                    << QStringList{"checkBox_IRNSS=0"};
    MaskText l2c;
    // As soon as one signal differs, the system's single line is replaced by one line per signal.
    // L2 is then split into its halves, the masked one first.
    l2c.gps = QStringLiteral("unmask L1\r\nunmask L1C\r\nmask L2C\r\nunmask L2P\r\nunmask L5\r\n");
    QTest::newRow("L2C alone") << QStringList{"click:checkBox_GPS_L2C"} << l2c.text()
                               << QStringList{"checkBox_GPS_L2=0"};
    MaskText l2p;
    // The halves change places against the case above: the masked L2P now comes before the
    // unmasked L2C.
    l2p.gps = QStringLiteral("unmask L1\r\nunmask L1C\r\nmask L2P\r\nunmask L2C\r\nunmask L5\r\n");
    QTest::newRow("L2P alone") << QStringList{"click:checkBox_GPS_L2P"} << l2p.text() << QStringList();
    MaskText l2;
    // With both halves masked, the two lines become one "mask L2". L1, L1C and L5 are still
    // unmasked, so the system box stays off.
    l2.gps = QStringLiteral("unmask L1\r\nunmask L1C\r\nmask L2\r\nunmask L5\r\n");
    QTest::newRow("L2C and L2P are L2") << QStringList{"click:checkBox_GPS_L2C", "click:checkBox_GPS_L2P"} << l2.text()
                                        << QStringList{"checkBox_GPS_L2=1", "checkBox_GPS=0"};
    // The link works in the other direction too: ticking L2 ticks L2C and L2P, and the text is the
    // same as for the two ticked one by one.
    QTest::newRow("L2 ticks both halves") << QStringList{"click:checkBox_GPS_L2"} << l2.text()
                                          << QStringList{"checkBox_GPS_L2C=1", "checkBox_GPS_L2P=1"};
    MaskText l1ca;
    // The L1C/A box writes the name L1C, yet the separate L1C box stays unticked. With neither
    // half ticked, L2 needs one line only.
    l1ca.gps = QStringLiteral("unmask L1\r\nmask L1C\r\nunmask L2\r\nunmask L5\r\n");
    QTest::newRow("L1C/A is L1C") << QStringList{"click:checkBox_GPS_L1CA"} << l1ca.text()
                                  << QStringList{"checkBox_GPS_L1C=0"};
    MaskText gps;
    // The system box ticks all its signals, and a fully masked system shrinks to a single line.
    gps.gps = QStringLiteral("mask GPS\r\n");
    QTest::newRow("GPS box masks the system") << QStringList{"click:checkBox_GPS"} << gps.text()
                                              << QStringList{"checkBox_GPS_L1=1", "checkBox_GPS_L5=1"};
    MaskText bds;
    bds.bds = QStringLiteral("mask BDS\r\n");
    // The reverse of the case above: once the sixth signal is ticked, the system box follows and
    // the six lines become one.
    QTest::newRow("every BDS signal one by one")
        << QStringList{"click:checkBox_BDS_B1",     "click:checkBox_BDS_B2",     "click:checkBox_BDS_B3",
                       "click:checkBox_BDS_BD3B1C", "click:checkBox_BDS_BD3B2A", "click:checkBox_BDS_BD3B2B"}
        << bds.text() << QStringList{"checkBox_BDS=1"};
    MaskText b3;
    b3.bds = QStringLiteral("unmask B1\r\nunmask B2\r\nmask B3\r\nunmask BD3B1C\r\nunmask BD3B2A\r\nunmask BD3B2B\r\n");
    QTest::newRow("BDS B3 alone") << QStringList{"click:checkBox_BDS_B3"} << b3.text() << QStringList{"checkBox_BDS=0"};
    // Switching the system box off clears its signals as well, so nothing is left masked.
    QTest::newRow("GLONASS box on and off")
        << QStringList{"click:checkBox_GLO", "click:checkBox_GLO"} << MaskText().text()
        << QStringList{"checkBox_GLO_L1CA=0", "checkBox_GLO_L2CA=0", "checkBox_GLO_L3=0"};
    MaskText e5a;
    e5a.gal = QStringLiteral("unmask E1\r\nmask E5a\r\nunmask E5b\r\nunmask E6C\r\n");
    QTest::newRow("Galileo E5a") << QStringList{"click:checkBox_GAL_E5a"} << e5a.text() << QStringList();
    MaskText q1c;
    q1c.qzss = QStringLiteral("unmask Q1\r\nunmask Q2\r\nunmask Q5\r\nmask Q1C\r\n");
    QTest::newRow("QZSS L1/C") << QStringList{"click:checkBox_QZS_L1C"} << q1c.text() << QStringList();
    MaskText valued;
    // A value adds a line of its own after its system's line, whether or not the system is masked.
    valued.gps = QStringLiteral("unmask GPS\r\nmask 10 GPS\r\n");
    valued.irnss = QStringLiteral("mask IRNSS\r\nmask 5 IRNSS\r\n");
    // Typing composes nothing, so the click at the end is what brings both values into the text.
    QTest::newRow("values follow their system")
        << QStringList{"text:lineEdit_GPS=10", "text:lineEdit_IRNSS=5", "click:checkBox_IRNSS"} << valued.text()
        << QStringList();
    QTest::newRow("a typed value alone composes nothing") << QStringList{"text:lineEdit_GPS=10"} << Panel::kUntouched
                                                          << QStringList();
    // A value that is no number holds back its own line only.
    MaskText unvalued;
    // The GPS part stays at its default, so "unmask GPS" is still sent and only the line with
    // "abc" is left out. IRNSS is not affected.
    unvalued.irnss = QStringLiteral("mask IRNSS\r\nmask 5 IRNSS\r\n");
    QTest::newRow("a value that is no number is held back")
        << QStringList{"text:lineEdit_GPS=abc", "text:lineEdit_IRNSS=5", "click:checkBox_IRNSS"} << unvalued.text()
        << QStringList();
    // Only the GPS part is replaced; the IRNSS part is still the one set for the case with two
    // values.
    valued.gps = QStringLiteral("unmask GPS\r\nmask -2.5 GPS\r\n");
    QTest::newRow("a negative decimal is a number")
        << QStringList{"text:lineEdit_GPS=-2.5", "text:lineEdit_IRNSS=5", "click:checkBox_IRNSS"} << valued.text()
        << QStringList();
}

// Key strokes are filtered as they are typed, unlike the "text:" steps, which put a text such as
// "abc" into the box directly.
void MaskPanelTest::valueBoxesTakeNumbersOnly()
{
    Panel p(kMask);
    auto *value = p.widget->findChild<QLineEdit *>(QStringLiteral("lineEdit_GPS"));
    QVERIFY(value);
    QTest::keyClicks(value, QStringLiteral("abc"));
    QVERIFY(value->text().isEmpty());
    // The "x" is dropped and the rest is kept: "1x2.5" becomes "12.5".
    QTest::keyClicks(value, QStringLiteral("1x2.5"));
    QCOMPARE(value->text(), QStringLiteral("12.5"));
    QVERIFY(applyStep(p.widget.get(), QStringLiteral("click:checkBox_IRNSS")));
    QVERIFY(p.sentText().contains(QLatin1String("mask 12.5 GPS\r\n")));
    // Every value is a number here, so the panel has no reason to hold back a send.
    QVERIFY(p.widget->valueRefusal().isEmpty());
}

void MaskPanelTest::compose()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, sent);
    QFETCH(QStringList, state);
    Panel p(kMask);
    QVERIFY(applySteps(p.widget.get(), steps));
    // The untouched marker is no command text, so it is compared as it stands; anything else is
    // compared in the form in which it would be sent.
    QCOMPARE(p.editor.toPlainText() == Panel::kUntouched ? Panel::kUntouched : p.sentText(), sent);
    QVERIFY(stateIs(p.widget.get(), state));
}

// Outcome 0 is a good read and 1 a failed one. "before" puts the panel into a state that a good
// read must replace and a failed one must keep.
void MaskPanelTest::reading_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("state");

    // Shown with one decimal, so 12.345 becomes 12.3. A value line sets the value only and ticks
    // no box.
    QTest::newRow("value 12.345 shows 12.3")
        << QStringList() << maskLine("12.345 BDS") + kConfirmation << 0
        << QStringList{"lineEdit_BDS=12.3", "checkBox_BDS=0", "checkBox_BDS_B1=0"};
    // A whole number gets no decimal added, and a word such as "high" is read as 0 without failing
    // the reply.
    QTest::newRow("value 10 stays 10, not a number is 0")
        << QStringList() << maskLine("10 GPS") + maskLine("high GAL") + kConfirmation << 0
        << QStringList{"lineEdit_GPS=10", "lineEdit_GAL=0", "checkBox_GPS=0"};
    QTest::newRow("GPSL2C and GPSL2P tick L2")
        << QStringList() << maskLine("GPSL2C") + maskLine("GPSL2P") + kConfirmation << 0
        << QStringList{"checkBox_GPS_L2=1", "checkBox_GPS_L2C=1", "checkBox_GPS_L2P=1", "checkBox_GPS=0"};
    QTest::newRow("GPSL2P alone leaves L2")
        << QStringList() << maskLine("GPSL2P") + kConfirmation << 0
        << QStringList{"checkBox_GPS_L2=0", "checkBox_GPS_L2P=1"};
    QTest::newRow("a system line masks all its signals")
        << QStringList() << maskLine("GLO") + maskLine("IRNSS") + kConfirmation << 0
        << QStringList{"checkBox_GLO=1", "checkBox_GLO_L1CA=1", "checkBox_GLO_L3=1", "checkBox_IRNSS=1"};
    // "GALE5B" does not match E5b, because case counts. "BDSB3I" contains B3 and ticks it.
    // "QZSSL1C" also contains L1 but ticks only L1C.
    QTest::newRow("names: exact case, contained ones")
        << QStringList() << maskLine("GALE5a") + maskLine("GALE5B") + maskLine("BDSB3I") + maskLine("QZSSL1C") + kConfirmation
        << 0
        << QStringList{"checkBox_GAL_E5a=1", "checkBox_GAL_E5b=0", "checkBox_BDS_B3=1", "checkBox_QZS_L1C=1",
                       "checkBox_QZS_L1=0"};
    // The boxes are cleared before the lines are applied, and so are the values: the 3 typed for
    // QZSS disappears because no line mentions it.
    QTest::newRow("a good read replaces the boxes")
        << QStringList{"click:checkBox_GPS_L1", "text:lineEdit_QZS=3"} << maskLine("GLOL3") + kConfirmation << 0
        << QStringList{"checkBox_GPS_L1=0", "checkBox_GLO_L3=1", "lineEdit_QZS="};
    QTest::newRow("other output between the lines")
        << QStringList() << maskLine("GPSL5") + kGga + maskLine("GALE6C") + kConfirmation << 0
        << QStringList{"checkBox_GPS_L5=1", "checkBox_GAL_E6C=1"};
    // "GPSL2 C D" has two fields too many. One such line fails the whole reply, so the good GPSL5
    // line before it is not applied either.
    QTest::newRow("a 7-field line fails, boxes kept")
        << QStringList{"click:checkBox_GPS_L1"} << maskLine("GPSL5") + maskLine("GPSL2 C D") + kConfirmation << 1
        << QStringList{"checkBox_GPS_L1=1", "checkBox_GPS_L5=0"};
    // The refusal outweighs the good line before it, and the panel keeps what it showed.
    QTest::newRow("a refused confirmation fails")
        << QStringList{"click:checkBox_GPS_L1"} << maskLine("GPSL5") + ackLine("mask", "PARSING FAILED") << 1
        << QStringList{"checkBox_GPS_L1=1", "checkBox_GPS_L5=0"};
    // A receiver with nothing masked sends no mask lines, so the confirmation alone is a valid
    // reply that clears every box.
    QTest::newRow("nothing masked: the confirmation alone")
        << QStringList{"click:checkBox_GPS"} << kConfirmation << 0 << QStringList{"checkBox_GPS=0", "checkBox_GPS_L1=0"};
    // chopped(2) takes the CR LF away, so the GPSL5 line never ends. The confirmation comes first
    // here, which means that the window decides.
    QTest::newRow("an incomplete last line is not read")
        << QStringList() << kConfirmation + maskLine("GPSL1") + maskLine("GPSL5").chopped(2) << 0
        << QStringList{"checkBox_GPS_L1=1", "checkBox_GPS_L5=0"};
}

void MaskPanelTest::reading()
{
    QFETCH(QStringList, before);
    QFETCH(QByteArray, reply);
    QFETCH(int, outcome);
    QFETCH(QStringList, state);
    // A seed gives the same cuts on every run, so a failure can be repeated; five of them vary
    // where the reply is split.
    for (quint32 seed = 1; seed <= 5; ++seed) {
        ManualClock clock;
        Panel p(kMask);
        QVERIFY(applySteps(p.widget.get(), before));
        // The steps above may have composed a text. The marker is put back so that the check after
        // a failed read can tell whether the editor was touched.
        p.editor.setPlainText(Panel::kUntouched);
        p.arm(true, kQuery);
        p.feed(cutAtRandom(reply, seed));
        // No decision yet means that the panel is still collecting, as with a confirmation that
        // has no line before it. Only the end of the window settles such a reply.
        if (p.outcome() < 0)
            closeWindow(clock, p);
        // One request gives one report, however many pieces the reply came in. Its first value
        // tells a query (true) from a set, and its third, a text, is empty here.
        QCOMPARE(p.states->count(), 1);
        QCOMPARE(p.states->at(0).at(0).toBool(), true);
        QCOMPARE(p.outcome(), outcome);
        QVERIFY(p.states->at(0).at(2).toString().isEmpty());
        QVERIFY(stateIs(p.widget.get(), state));
        QVERIFY(!p.widget->pollPending);
        // A good read leaves the editor as the panel now composes it; a failed one leaves it.
        if (outcome == 0)
            QVERIFY(p.sentText().contains(QStringLiteral("IRNSS\r\n")));
        else
            QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
    }
}

// A confirmation that follows mask lines ends the reply, so the panel need not wait for the
// window.
void MaskPanelTest::linesThenConfirmationDecideAtOnce()
{
    const QByteArray reply = maskLine("GPSL1") + maskLine("GLO") + maskLine("7 GAL") + kConfirmation;
    for (quint32 seed = 11; seed <= 20; ++seed) {
        ManualClock clock;
        Panel p(kMask);
        p.arm(true, kQuery);
        const QList<QByteArray> chunks = cutAtRandom(reply, seed);
        // Everything but the last piece is fed first. The confirmation is still incomplete then,
        // so no decision may have been made.
        p.feed(chunks.mid(0, chunks.size() - 1));
        QCOMPARE(p.outcome(), -1);
        p.feed({chunks.last()});
        // The clock has not moved since the request, so it was the last piece that decided and not
        // the window.
        QCOMPARE(p.outcome(), int(CfgReplySuccess));
        QVERIFY(stateIs(p.widget.get(), {"checkBox_GPS_L1=1", "checkBox_GLO=1", "lineEdit_GAL=7"}));
        // The editor is composed anew from what was read: L1 masked splits the GPS part, GLONASS
        // is masked as a whole, and Galileo keeps its "unmask" line and gets the value 7.
        MaskText read;
        read.gps = QStringLiteral("mask L1\r\nunmask L1C\r\nunmask L2\r\nunmask L5\r\n");
        read.glo = QStringLiteral("mask GLO\r\n");
        read.gal = QStringLiteral("unmask GAL\r\nmask 7 GAL\r\n");
        QCOMPARE(p.sentText(), read.text());
        // Decided: the window is closed.
        QVERIFY(!p.widget->findChild<QTimer *>(kWindowTimer)->isActive());
    }
}

// When the confirmation comes first, the panel cannot know whether lines will follow, so it waits
// until the window ends.
void MaskPanelTest::linesAfterTheConfirmationAreRead()
{
    ManualClock clock;
    Panel p(kMask);
    p.arm(true, kQuery);
    p.feed({kConfirmation});
    clock.advanceMs(300);
    p.feed(cutAtRandom(maskLine("GPSL5") + maskLine("QZSS"), 3));
    // The window is still open at 300 ms.
    QVERIFY(fireTimer(p.widget.get(), kWindowTimer));
    QCOMPARE(p.outcome(), -1);
    // 300 + 701 = 1001 ms since the first bytes, which is past the window.
    clock.advanceMs(701);
    QVERIFY(fireTimer(p.widget.get(), kWindowTimer));
    QCOMPARE(p.outcome(), int(CfgReplySuccess));
    QVERIFY(stateIs(p.widget.get(), {"checkBox_GPS_L5=1", "checkBox_QZS=1", "checkBox_QZS_L5=1"}));
}

void MaskPanelTest::windowEndsStrictlyAfterItsLength()
{
    ManualClock clock;
    Panel p(kMask);
    p.arm(true, kQuery);
    // Had the window been counted from the request, it would be over before the reply begins.
    clock.advanceMs(2000);   // the window opens with the first bytes, not with the request
    p.feed({kConfirmation});
    clock.advanceMs(CFGSysWidgetH::kCollectWindowMs);
    QVERIFY(fireTimer(p.widget.get(), kWindowTimer));
    // At exactly the window's length it is still open; the next millisecond ends it.
    QCOMPARE(p.outcome(), -1);
    clock.advanceMs(1);
    QVERIFY(fireTimer(p.widget.get(), kWindowTimer));
    QCOMPARE(p.outcome(), int(CfgReplySuccess));
}

// Mask lines alone are not a good reply. Without the confirmation the lines may be incomplete, so
// the query fails and the boxes stay as the user left them.
void MaskPanelTest::noConfirmationFailsAtWindowEnd()
{
    ManualClock clock;
    Panel p(kMask);
    QVERIFY(applySteps(p.widget.get(), {"click:checkBox_BDS_B2"}));
    p.arm(true, kQuery);
    p.feed(cutAtRandom(maskLine("GPSL1") + maskLine("GAL"), 7));
    QCOMPARE(p.outcome(), -1);
    // No further bytes: the panel's own timer ends the window.
    closeWindow(clock, p);
    QCOMPARE(p.outcome(), int(CfgReplyFailure));
    QCOMPARE(p.states->count(), 1);
    QVERIFY(stateIs(p.widget.get(), {"checkBox_BDS_B2=1", "checkBox_GPS_L1=0", "checkBox_GAL=0"}));
    // Bytes after the decision change nothing.
    p.feed({kConfirmation});
    // The late confirmation would have made the reply good, but the request is closed and no
    // second report is sent.
    QCOMPARE(p.states->count(), 1);
}

void MaskPanelTest::newRequestClosesTheWindow()
{
    ManualClock clock;
    Panel p(kMask);
    p.arm(true, kQuery);
    p.feed({maskLine("GPSL1")});
    clock.advanceMs(900);
    // The user queries again: the second request waits for bytes of its own.
    p.arm(true, kQuery);
    // The new request stops the old window; otherwise that window would end the new query with the
    // first one's bytes.
    QVERIFY(!p.widget->findChild<QTimer *>(kWindowTimer)->isActive());
    // 900 + 200 = 1100 ms since the first reply began, so the old window would be over by now.
    clock.advanceMs(200);
    p.feed({maskLine("GPSL5")});
    clock.advanceMs(900);
    // The second window is 900 ms old and still open, so firing the timer decides nothing.
    QVERIFY(fireTimer(p.widget.get(), kWindowTimer));
    QCOMPARE(p.outcome(), -1);
    p.feed({kConfirmation});   // the confirmation after the lines: decided at once
    QCOMPARE(p.outcome(), int(CfgReplySuccess));
    // GPSL1 came before the second request and was thrown away with it, so only GPSL5 is applied.
    QVERIFY(stateIs(p.widget.get(), {"checkBox_GPS_L1=0", "checkBox_GPS_L5=1"}));
}

// Without any bytes the collection window never opens, and the request ends through the general
// time-out of the base class.
void MaskPanelTest::silenceTimesOut()
{
    ManualClock clock;
    Panel p(kMask);
    p.arm(true, kQuery);
    clock.advance(CfgBaseWidget1::kTimeoutSeconds);
    // The host's timer asks.
    QVERIFY(!p.widget->checkTimeout());
    QCOMPARE(p.outcome(), int(CfgReplyTimeout));
    // Asking again after the time-out neither reports it a second time nor opens the request
    // again.
    QVERIFY(!p.widget->checkTimeout());
    p.feed({maskLine("GPSL1") + kConfirmation});
    QCOMPARE(p.states->count(), 1);
    QVERIFY(stateIs(p.widget.get(), {"checkBox_GPS_L1=0"}));
}

// The cases answer the three lines that setEchoes() puts into the editor. The set succeeds once
// each line has its own accepted echo, and it fails at the first refusal of one of them.
void MaskPanelTest::setEchoes_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("outcome");   // -1: still waiting
    using L = QList<QByteArray>;
    const QByteArray l1 = ackLine("mask L1");
    const QByteArray l2 = ackLine("unmask L2");
    const QByteArray gps = ackLine("mask 10 GPS");
    QTest::newRow("three accepted") << L{l1 + kGga + l2, gps} << 0;
    // Echoes are matched by their text, not by their position.
    QTest::newRow("in another order") << L{gps + l1 + l2} << 0;
    // The refusal decides at once, although "mask 10 GPS" has not been answered yet.
    QTest::newRow("one refused: PARSING FAILED") << L{l1 + ackLine("unmask L2", "PARSING FAILED")} << 1;
    // A response need not say that parsing failed; one that is not OK is a refusal as well.
    QTest::newRow("a response without OK") << L{l1 + l2 + ackLine("mask 10 GPS", "ERR")} << 1;
    QTest::newRow("one unanswered") << L{l1 + gps} << -1;
    // "unmask L5" and the bare "mask" were never sent. They do not stand in for the missing echo
    // of "mask 10 GPS", and the failure reported for L5 does not fail the set.
    QTest::newRow("a foreign echo takes no place") << L{l1 + ackLine("unmask L5", "PARSING FAILED") + ackLine("mask") + l2}
                                                   << -1;
    QTest::newRow("a foreign echo, then the last") << L{l1 + ackLine("unmask L5") + l2, gps} << 0;
}

void MaskPanelTest::setEchoes()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, outcome);
    ManualClock clock;
    Panel p(kMask);
    p.editor.setPlainText(QStringLiteral("mask L1\nunmask L2\nmask 10 GPS\n"));
    p.arm(false);
    // The pieces are joined and cut again, so the grouping in the data table has no influence on
    // where the borders fall.
    QByteArray all;
    for (const QByteArray &chunk : qAsConst(chunks))
        all += chunk;
    // Sets use no collection window.
    for (const QByteArray &chunk : cutAtRandom(all, 5)) {
        p.widget->onUpdateBuffer(chunk);
        // A set is complete when its lines are answered, so an open window here could end it too
        // early or with a query's rules.
        QVERIFY(!p.widget->findChild<QTimer *>(kWindowTimer)->isActive());
    }
    QCOMPARE(p.outcome(), outcome);
    if (outcome >= 0) {
        QCOMPARE(p.states->count(), 1);
        QCOMPARE(p.states->at(0).at(0).toBool(), false);
        return;
    }
    // An unanswered line ends in the time-out.
    clock.advance(CfgBaseWidget1::kTimeoutSeconds);
    // No timer is fired here: the arrival of other output is enough to make the panel notice that
    // the time has run out.
    p.feed({kGga});
    QCOMPARE(p.outcome(), int(CfgReplyTimeout));
    QCOMPARE(p.states->count(), 1);
}

void MaskPanelTest::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    // The translator is present only while the panel is built, because the texts are fetched at
    // that moment. They stay English after it is removed.
    QCoreApplication::installTranslator(&english);
    Panel p(kMask);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(p.widget->findChild<QLabel *>(QStringLiteral("label_3"))->text(),
             QStringLiteral("Instruction format description：MASK"));
    QCOMPARE(p.widget->findChild<QAbstractButton *>(QStringLiteral("checkBox_GAL"))->text(), QStringLiteral("GALILEO"));
    QCOMPARE(p.widget->findChild<QAbstractButton *>(QStringLiteral("checkBox_GPS_L1CA"))->text(), QStringLiteral("L1C/A"));
}

QTEST_MAIN(MaskPanelTest)
#include "tst_mask_panel.moc"
