// The CONFIG and timing item tables: rows, query texts, titles in English, variants.

#include "cfgbasewidget1.h"
#include "panels/config/configcmditems.h"
#include "timingcmditems.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

// Compares the items handed out by configCmdItems() and timingCmdItems() with expected rows
// written out by position. Qt Test calls initTestCase() first, then fills a data table from each
// slot ending in _data and runs the slot of the same name once per row. addColumns() sets one
// column layout for both tables, and checkRow() fetches those columns by name and compares them
// with the item at that index. The expected titles are the English texts, so the results depend on
// the translator being in place before a table is first asked for. The last two slots look at the
// tables as a whole: their identity between calls, and the one form description.
class ItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void configRows_data();
    void configRows();
    void timingRows_data();
    void timingRows();
    void tablesAreBuiltOnce();
    void freqMaskDescription();

private:
    // A member, since installTranslator() keeps just the pointer: the translator has to outlive
    // the test slots that look up titles.
    QTranslator m_english;
};

// When a check fails in here, Qt Test runs none of the other slots, so a missing .qm file shows as
// one failure and not as 49 wrong titles.
void ItemsTest::initTestCase()
{
    // Installed before the first look-up, as the library does before it builds its pages.
    QVERIFY(m_english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    QCoreApplication::installTranslator(&m_english);
}

namespace {
// The order here is the order in which both _data slots stream their values with <<. A column
// added or moved here has to be added or moved in both addRow() chains as well.
void addColumns()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("panel");   // empty: the panel is not part of this build yet
    // In the expected rows this is 1 for the config table's "Message configuration" and 0
    // elsewhere.
    QTest::addColumn<int>("suffixFlag");
    // Tells apart rows that share a panel class, such as the two cfgWnkror_t rows with 0 and 1.
    QTest::addColumn<int>("variant");
}

// A failing QVERIFY or QCOMPARE returns from this helper alone, not from the calling slot. Both
// callers therefore make it their last statement, so nothing runs on after a failure.
void checkRow(const CfgItemTable &table)
{
    QFETCH(int, row);
    QFETCH(QString, query);
    QFETCH(QString, title);
    QFETCH(QString, panel);
    QFETCH(int, suffixFlag);
    QFETCH(int, variant);
    // Has to come before at(), which must not be given an index past the end.
    QVERIFY(row < table.count());
    const CfgItemInfo *item = table.items.at(row);
    QCOMPARE(item->command, query);
    QCOMPARE(item->title, title);
    QCOMPARE(item->suffixFlag, suffixFlag);
    QCOMPARE(item->variant, variant);
    // inherits() is also true for the class itself. For a row with an empty panel name this is the
    // sole check on its class.
    QVERIFY(item->meta.inherits(&CfgBaseWidget1::staticMetaObject));
    if (!panel.isEmpty())
        QCOMPARE(QString::fromLatin1(item->meta.className()), panel);
}
} // namespace

void ItemsTest::configRows_data()
{
    addColumns();
    const QString c = QStringLiteral("config\r\n");
    struct Row { QString query; const char *title; const char *panel; int suffix; int variant; };
    // The position in this list is the expected index in the table, so inserting a row moves the
    // ones after it. Titles must match the translated text letter for letter; a spelling changed
    // here alone makes its row fail.
    const QList<Row> rows = {
        {c, "Serial port configuration", "", 0, 0},
        {"loglist\r\n", "Message configuration", "", 1, 1},
        {c, "Differential age", "", 0, 0},
        {c, "Geoid undulation", "cfgUndulationwidget", 0, 0},
        {c, "Smooth function", "cfgSmoothwidget", 0, 0},
        {c, "RTK function", "cfgRtkwidget", 0, 0},
        {c, "STANDALONE Configuration", "", 0, 0},
        {c, "SBAS Configuration", "cfgSBASwidget", 0, 0},
        {c, "Heading configuration", "", 0, 0},
        {c, "PPS configuration", "cfgPPSwidget", 0, 0},
        {c, "INS configuration", "CFGInsWidgetH", 0, 0},
        {c, "IMU to main antenna pole arm parameters", "CFGInsImutoantWidgetH", 0, 0},
        {"mask\r\n", "Mask Config", "CFGSysWidgetH", 0, 0},
        {c, "Network configuration", "", 0, 0},
        {c, "Network Serial Port Configuration", "cfgICOMwidget", 0, 0},
        {"mode\r\n", "Mode configuration", "cfgModewidget", 0, 0},
        {"", "RTCM Messages configuration", "", 0, 0},
        {c, "Event conflguration", "", 0, 0},
        {c, "MMP conflguration", "cfgMMPwidget", 0, 0},
        {c, "Data Output Commands", "cfgProtocolVersionwidget", 0, 0},
        {c, "RTCM Phaserange Rat", "", 0, 0},
        {c, "RTCM Clock Offset Compensation", "cfgRtcmLockOffsetWidget", 0, 0},
        {c, "Doppler Position Prediction", "cfgPsrveldrPosWidget", 0, 0},
        {c, "Agnss conflguration", "cfgAGNSSWidget", 0, 0},
        {c, "PPP function", "cfgPPPwidget", 0, 0},
        {c, "Anti-jamming Configuration", "", 0, 0},
        {c, "System and frequency points", "cfgSignalGroupWidget", 0, 0},
        {c, "Antenna HeightConfiguration", "", 0, 0},
        {"", "Algorithm Reset Configuration", "", 0, 0},
        {c, "ionospheric model", "cfgIonModewidget", 0, 0},
        {c, "Reference station antenna information", "", 0, 0},
        {c, "PVT Algorithm Configuration", "", 0, 0},
        {c, "Position Bias Compensation", "cfgPsrPosBiasWidget", 0, 0},
    };
    // Together with the count check in configRows() this ensures that no table item goes without
    // an expected row.
    QCOMPARE(rows.size(), 33);
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        // The index in front makes the row names unique and easy to find: "3 Geoid undulation" is
        // items.at(3).
        QTest::addRow("%d %s", i, r.title) << i << r.query << QString::fromLatin1(r.title)
                                           << QString::fromLatin1(r.panel) << r.suffix << r.variant;
    }
}

void ItemsTest::configRows()
{
    QCOMPARE(configCmdItems().count(), 33);
    // No config row has a form description; the timing table has one, checked in
    // freqMaskDescription().
    QVERIFY(configCmdItems().forms.isEmpty());
    checkRow(configCmdItems());
}

void ItemsTest::timingRows_data()
{
    addColumns();
    struct Row { const char *query; const char *title; const char *panel; int variant; };
    // A query can hold several commands: the serial port row sends two and then an empty line. The
    // last row has to stay at index 15, because freqMaskDescription() reaches it by that number.
    const QList<Row> rows = {
        {"$CFGUTCSTD\r\n", "UTC alignment standard", "cfgUtcSTDwidget_t", 0},
        {"$cfggnss\r\n", "System configuration", "CFGSysWidget_t", 0},
        {"$CFGNMEA\r\n", "NMEA configuration", "cfgNemawidget_t", 0},
        {"$cfgtm\r\n", "Timing mode", "cfgTm_t", 0},
        {"$cfgleapsec\r\n", "Leap second setting", "cfgLeapsec_t", 0},
        {"$cfgwnkror\r\n", "GPS week Configuration", "cfgWnkror_t", 0},
        {"$CFGIRNSSWNKROR\r\n", "IRNSS Weekly Flip", "cfgWnkror_t", 1},
        {"$CFGTIMTH\r\n", "Timing application threshold", "cfgTimth_t", 0},
        {"$CFGSATMASK\r\n", "Mask specific satellites", "cfgSatmask_t", 0},
        {"$CFGPMF\r\n", "Observation filering threshold", "cfgPmf_t", 0},
        {"$CFGPRT,1\r\n$CFGPRT,2\r\n\r\n", "Serial port configuration", "cfgPrt_t", 0},
        {"$cfgtp\r\n", "PPS configuration", "cfgTp_t", 0},
        {"LOGLISTA\r\n", "Message configuration", "cfgMsg_t", 0},
        {"", "Clear configuration", "cfgClr_t", 0},
        {"", "Save configuration", "cfgClr_t", 1},
        {"", "Masking specific frequency", "CFGParentWidget", 1},
    };
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        // The 0 fills the suffixFlag column, which the local Row leaves out because it is the same
        // for all timing rows.
        QTest::addRow("%d %s", i, r.title) << i << QString::fromLatin1(r.query) << QString::fromLatin1(r.title)
                                           << QString::fromLatin1(r.panel) << 0 << r.variant;
    }
}

void ItemsTest::timingRows()
{
    QCOMPARE(timingCmdItems().count(), 16);
    checkRow(timingCmdItems());
}

void ItemsTest::tablesAreBuiltOnce()
{
    // Compares addresses, not contents: both calls must return a reference to the same object, so
    // that item pointers taken from it stay good between calls.
    QCOMPARE(&configCmdItems(), &configCmdItems());
    QCOMPARE(&timingCmdItems(), &timingCmdItems());
    QCOMPARE(configCmdItems().items.first(), configCmdItems().items.first());
}

void ItemsTest::freqMaskDescription()
{
    const CfgItemTable &table = timingCmdItems();
    QCOMPARE(table.forms.size(), 1);
    // Forms are keyed by the translated title, so the key and the item's title have to come from
    // the same language.
    QVERIFY(table.forms.contains(table.items.at(15)->title));
    // value() would give a default-made description for an unknown key; the contains() check above
    // has already ruled that out for this title.
    const CfgFormDesc desc = table.forms.value(QStringLiteral("Masking specific frequency"));
    // The count is stored apart from the list, so the two are checked separately and must agree.
    QCOMPARE(desc.lineCount, 3);
    QCOMPARE(desc.lines.size(), 3);
    const QStringList first = desc.lines.at(0).split(QLatin1Char(','));
    QCOMPARE(first.size(), 4);
    QCOMPARE(first.at(3), QStringLiteral("1"));
    // The text ends with the separator, so splitting gives 12 parts: 11 names and an empty one at
    // the end.
    const QStringList options = first.at(2).split(QStringLiteral("======"));
    QCOMPARE(options.size(), 12);
    QCOMPARE(options.first(), QStringLiteral("GPSL1CA"));
    QVERIFY(options.last().isEmpty());
    QCOMPARE(desc.lines.at(1), QStringLiteral("2,SatSvBitMask1:,h00000000"));
    QCOMPARE(desc.lines.at(2), QStringLiteral("2,SatSvBitMask2:,h00000000"));
    // The set template has three markers, as many as the form has lines; the query template needs
    // just the first.
    QCOMPARE(desc.setTemplate, QStringLiteral("$CFGFREQMASK,#replace1,H#replace2,H#replace3\r\n"));
    QCOMPARE(desc.queryTemplate, QStringLiteral("$CFGFREQMASK,#replace1\r\n"));
    QCOMPARE(desc.queryIndex, 0);
    QCOMPARE(desc.title, QStringLiteral("Masking specific frequency"));
    QCOMPARE(desc.cmdName, QStringLiteral("$CFGFREQMASK"));
    QCOMPARE(desc.flag, 1);
}

// The class is declared in a .cpp file, so its moc output has to be included below it for the
// Q_OBJECT code to be built.
QTEST_MAIN(ItemsTest)
#include "tst_items.moc"
