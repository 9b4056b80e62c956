// The dedicated $CFG panels against a simulated receiver of families 4 and 5 on a pseudo-terminal,
// through the real serial device link and receiver router: exact query bytes, the receiver's
// state shown, a change sent as exact bytes and acknowledged, and read back by Query; the
// receiver information, a cold start, saving and a factory reset, and the leap-second forecast.

#include "cfglivebench.h"
#include "panels/cfg/cfglsfwidget.h"

#include <QRadioButton>

using namespace cfglive;

namespace {

namespace Row {
// The numbers passed to choose(). Both families share them, so rows up to 14 must stand at the
// same place in either tree; Interference, which family 4 lacks, has the highest number and shifts
// none of the others used here.
constexpr int Info = 0, Restart = 1, Save = 2, Clear = 3, Nmea = 5, LeapForecast = 8, Ins = 10, Rotat = 11,
              Odometer = 12, Geoid = 13, Dynamics = 14, Interference = 15;
}

} // namespace

// The bench is connected once and shared. A test begins with start() on a new bank, which must
// leave default settings and an empty log, since the tests compare the log from its first byte.
class LiveCfgPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void panels_data();
    void panels();
    void receiverInformation_data();
    void receiverInformation();
    void coldStart();
    void saveAndFactoryReset();
    void leapForecast();
    void noInterferenceRowOnFamily4();

private:
    std::unique_ptr<Bench> m_bench;
    int m_bank = 0;
    // The prefix gives names such as "p1", which differ from the bare numbers the form tests use
    // for their banks.
    QString nextBank() { return QStringLiteral("p%1").arg(++m_bank); }
};

void LiveCfgPanelsTest::initTestCase()
{
    // Checked before the bench is built; a failure here makes Qt Test skip the test functions.
    QVERIFY(QFile::exists(QString::fromLatin1(kNoiseFile)));
    m_bench = std::make_unique<Bench>();
    QVERIFY(m_bench->connectReceiver());
}

void LiveCfgPanelsTest::cleanupTestCase()
{
    m_bench.reset();
}

void LiveCfgPanelsTest::panels_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before");   // as the receiver's state shows
    QTest::addColumn<QString>("after");    // the user's change
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<bool>("noise");
    struct Case
    {
        int family;   // 0: both
        int row;
        const char *query;
        const char *control;
        const char *before;
        const char *after;
        const char *set;
    };
    // The two Dynamics cases show how the line is put together from one starting state, combo at
    // index 1 and box ticked. Moving the combo to 0 gives 3,0,0.5, so the second field follows the
    // combo; clearing the box gives 1,1,0.5, so the first field drops from 3 to 1. The last field
    // stays 0.5 in both.
    const Case cases[] = {
        {5, Row::Nmea, "$CFGNMEA\r\n", "InsNmeaOpenCombo", "#1", "#2", "$CFGNMEA,h51,2\r\n"},
        {4, Row::Nmea, "$CFGNMEA\r\n", "NmeaVerCombo", "#1", "#3", "$CFGNMEA,h52\r\n"},
        {5, Row::Ins, "$CFGINS\r\n", "ModeCombo", "#1", "#0", "$CFGINS,0,1,1,0\r\n"},
        {4, Row::Ins, "$CFGINS\r\n", "ModeCombo", "#3", "#1", "$CFGINS,1,1,2,1\r\n"},
        {0, Row::Rotat, "$CFGROTAT\r\n", "AnglezEdit", "9000", "4500", "$CFGROTAT,-150,20,4500,2\r\n"},
        {0, Row::Odometer, "$CFGODOFWD\r\n", "FWDCombo", "#0", "#1", "$CFGODOFWD,1\r\n"},
        {0, Row::Geoid, "$CFGGEOID\r\n", "FWDCombo", "#0", "#1", "$CFGGEOID,1\r\n"},
        {0, Row::Dynamics, "$CFGDYN\r\n", "dynCombo", "#1", "#0", "$CFGDYN,3,0,0.5\r\n"},
        {0, Row::Dynamics, "$CFGDYN\r\n", "statichold", "[x]", "[ ]", "$CFGDYN,1,1,0.5\r\n"},
        {5, Row::Interference, "$CFGCWOUT\r\n", "FWDCombo", "#1", "#0", "$CFGCWOUT,0\r\n"},
    };
    // Family 5 takes eight of the ten cases and family 4 seven, each with and without noise: 30
    // test rows.
    for (bool noise : {false, true}) {
        for (int family : {5, 4}) {
            for (const Case &c : cases) {
                if (c.family != 0 && c.family != family)
                    continue;
                // The control's name is part of the tag because $CFGDYN has two cases, which would
                // otherwise share one.
                QTest::addRow("%d %s %s%s", family, QByteArray(c.query).trimmed().constData(), c.control,
                              noise ? " +NMEA" : "")
                    << family << c.row << QByteArray(c.query) << QString::fromLatin1(c.control)
                    << QString::fromLatin1(c.before) << QString::fromLatin1(c.after) << QByteArray(c.set) << noise;
            }
        }
    }
}

void LiveCfgPanelsTest::panels()
{
    QFETCH(int, family);
    QFETCH(int, row);
    QFETCH(QByteArray, query);
    QFETCH(QString, control);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QByteArray, set);
    QFETCH(bool, noise);
    QVERIFY(m_bench->start(family, nextBank(), noise));
    checkRoundTrip(*m_bench, row, query, control, before, after, set);
}

void LiveCfgPanelsTest::receiverInformation_data()
{
    QTest::addColumn<int>("family");
    QTest::newRow("5") << 5;
    QTest::newRow("4") << 4;
}

void LiveCfgPanelsTest::receiverInformation()
{
    QFETCH(int, family);
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    // Opening the family shows the receiver information, queried at once.
    QVERIFY(b.start(family, nextBank(), true));
    // Compared without waiting, so start() must not return before the reply to the opening query
    // has filled the fields.
    QCOMPARE(shown(h, QStringLiteral("lineEdit_pdtname")), QStringLiteral("TX980"));
    QCOMPARE(shown(h, QStringLiteral("lineEdit_hwVer")), QStringLiteral("HRPT00-S10C-P"));
    QCOMPARE(shown(h, QStringLiteral("lineEdit_fwVer")), QStringLiteral("R1.00Build1000"));
    QCOMPARE(shown(h, QStringLiteral("lineEdit_PN")), QStringLiteral("PN7710-0001"));
    QCOMPARE(shown(h, QStringLiteral("lineEdit_SN")), QStringLiteral("2310415000001"));
    h.checkButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // The one $PDTINFO is from the button press; the opening query came before the log that
    // start() leaves empty.
    QCOMPARE(b.sim->received(), QByteArray("$PDTINFO\r\n"));
}

void LiveCfgPanelsTest::coldStart()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(5, nextBank(), true));
    h.choose(Row::Restart);
    // This panel has nothing to query. The press must leave the editor empty, and the comparison
    // at the end, which holds just the reset line, shows that nothing was sent either.
    h.checkButton->click();
    QVERIFY(h.editor->toPlainText().isEmpty());
    h.control<QRadioButton>(QStringLiteral("ColdStartRadio"))->click();
    h.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置成功"), kWaitMs);
    QCOMPARE(b.sim->received(), QByteArray("$RESET,0,hFF\r\n"));
}

void LiveCfgPanelsTest::saveAndFactoryReset()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(4, nextBank(), false));
    h.choose(Row::Odometer);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // Moves the setting away from its default of index 0; otherwise the reset at the end could not
    // be told from no reset at all.
    change(h, QStringLiteral("FWDCombo"), QStringLiteral("#1"));
    h.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置成功"), kWaitMs);

    // Save and Clear send on the button press without a query first, as the log below shows. The
    // waits look for the same success text three times running, so they depend on the status being
    // cleared between the steps.
    h.choose(Row::Save);
    h.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置成功"), kWaitMs);
    // Comes after the save on purpose: the reset has to undo a setting that was already saved, not
    // just a change still in use.
    h.choose(Row::Clear);
    h.sendButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("配置成功"), kWaitMs);
    QCOMPARE(b.sim->received(), QByteArray("$CFGODOFWD\r\n$CFGODOFWD,1\r\n$CFGSAVE\r\n$CFGCLR\r\n"));

    // The factory settings are back.
    h.choose(Row::Odometer);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // Choosing the row again sent a new query, so index 0 comes from the receiver and not from the
    // panel's earlier state.
    QCOMPARE(shown(h, QStringLiteral("FWDCombo")), QStringLiteral("#0"));
}

void LiveCfgPanelsTest::leapForecast()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    QVERIFY(b.start(5, nextBank(), true));
    h.choose(Row::LeapForecast);
    QTRY_COMPARE_WITH_TIMEOUT(h.statusText(), QStringLiteral("查询成功"), kWaitMs);
    // values() and pollPending are used through the panel's own type. The cast gives null for any
    // other panel, and the check below then ends the test before the pointer is used.
    auto *panel = qobject_cast<CFGLSFWidget *>(h.panel());
    QVERIFY(panel);
    QCOMPARE(panel->values().mid(0, 4), (QStringList{"0", "1", "18", "18"}));
    // Changing the index sends $LSF,3 by itself, with no button press.
    h.control<QComboBox>(QStringLiteral("comboBox"))->setCurrentIndex(3);
    // The status already reads success from the first query, so waiting for that text could end
    // too early; the pending flag tells when the new answer is in.
    QTRY_VERIFY_WITH_TIMEOUT(!panel->pollPending, kWaitMs);
    QCOMPARE(h.statusText(), QStringLiteral("查询成功"));
    // The first value is now 3, the chosen index, against 0 before; the next three, 1, 18 and 18,
    // are as in the first answer.
    QCOMPARE(panel->values(), (QStringList{"3", "1", "18", "18", "345600", "1323", "7", "1323", "1", "-2"}));
    QCOMPARE(b.sim->received(), QByteArray("$LSF,0\r\n$LSF,3\r\n"));
}

void LiveCfgPanelsTest::noInterferenceRowOnFamily4()
{
    Bench &b = *m_bench;
    CfgHost &h = b.host;
    // Family 5 is the counter-check: the title must be found there, so a misspelt or renamed title
    // cannot pass as a missing row on family 4.
    for (int family : {4, 5}) {
        QVERIFY(b.start(family, nextBank(), false));
        QStringList titles;
        for (int i = 0; i < h.tree->topLevelItemCount(); ++i)
            titles << h.tree->topLevelItem(i)->text(0);
        QCOMPARE(titles.contains(QStringLiteral("干扰检测配置")), family == 5);
    }
    // A family-4 receiver has no such command either.
    QCOMPARE(recsim::families::cfgDefault("CFGCWOUT", 4), QByteArray());
}

QTEST_MAIN(LiveCfgPanelsTest)
#include "tst_live_cfgpanels.moc"
