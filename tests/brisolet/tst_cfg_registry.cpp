// The $CFG item table: both lists row by row in both languages, the description every generic
// row finds on both families, and the host's trees for families 4 and 5.

#include "cfgformkit.h"
#include "cfgitemtables.h"
#include "panels/cfg/cfgcmditems.h"
#include "panels/cfg/cfgparentwidget.h"
#include "timingcmditems.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace {

// One expected row of the item table, kept as plain literals. Fields ending in 0 hold for list 0,
// which serves family 5, and those ending in 1 for list 1, which serves family 4.
struct Expected
{
    // Empty for an item that asks the receiver nothing when it is chosen.
    const char *query;
    // Compared with the class name of the item's meta object letter by letter, so the uneven use
    // of capitals in the rows matters.
    const char *panel;
    const char *cn;
    const char *en;
    // Any suffix flag other than 0 makes the host add the family's suffix to the title when it
    // looks up the form. The variant is compared as stored in the item.
    int suffix0, variant0, suffix1, variant1;
};

// The rows of list 0; list 1 is the same without the interference-detection row.
const Expected kRows[] = {
    {"$PDTINFO\r\n", "PDTInfoWidget", "接收机信息", "Receiver information", 0, 0, 0, 0},
    {"", "ResetWidget", "重启接收机", "Restart the receiver", 0, 0, 0, 0},
    {"", "CFGSaveWidget", "保存配置", "Save configuration", 0, 0, 0, 0},
    {"", "CFGClearWidget", "恢复出厂配置", "Reset to factory settings", 0, 0, 0, 0},
    {"$CFGPRT\r\n", "CFGPrtWidget", "串口配置", "Serial port configuration", 5, 0, 4, 1},
    {"$CFGNMEA\r\n", "CFGNmeaWidget", "NMEA配置", "NMEA configuration", 5, 1, 4, 0},
    {"$CFGNAV\r\n", "CFGMsgWidget", "消息配置", "Message configuration", 5, 1, 4, 0},
    {"$CFGSYS\r\n", "CFGSysWidget", "星座配置", "Constellation configuration", 5, 0, 4, 1},
    {"$LSF,0\r\n", "CFGLSFWidget", "闰秒预告信息", "leap seconds forecast information", 0, 0, 0, 0},
    {"$CFGRTK\r\n", "CFGParentWidget", "RTK应用模式配置", "Configure RTK Mode", 0, 0, 0, 0},
    {"$CFGINS\r\n", "CFGInsWidget", "惯导配置", "INS configuration", 5, 1, 4, 0},
    {"$CFGROTAT\r\n", "CFGRotatWidget", "安装角配置", "Installation angle configuration", 0, 0, 0, 0},
    {"$CFGODOFWD\r\n", "CFGOdofwdWidget", "里程计配置", "Odometer configuration", 0, 0, 0, 0},
    {"$CFGGEOID\r\n", "Cfggeoidwidget", "高程配置", "Configure Height", 0, 0, 0, 0},
    {"$CFGDYN\r\n", "Cfgdynwidget", "动态配置", "Dynamic configuration", 0, 0, 0, 0},
    {"$CFGCWOUT\r\n", "Cfgcwoutwidget", "干扰检测配置", "Interference Detection configuration", 0, 0, 0, 0},
    {"$CFGACC\r\n", "CFGParentWidget", "唤醒指令配置", "Receiver Awakening Configuration", 0, 0, 0, 0},
    {"$CFGNAV\r\n", "CFGParentWidget", "定位频率配置", "Positioning Frequency Configuration", 5, 0, 5, 0},
    {"$CFGCOG\r\n", "CFGParentWidget", "航向角配置", "Heading Angle Configuration", 0, 0, 0, 0},
    {"$CFGTP\r\n", "CFGParentWidget", "PPS脉冲配置", "PPS Configuration", 5, 0, 4, 0},
    {"", "CFGParentWidget", "时间辅助信息配置", "Assisted Time Configuration", 0, 0, 0, 0},
    {"", "CFGParentWidget", "位置辅助信息配置", "Assisted Position Configuration", 0, 0, 0, 0},
    {"$AIDINFO\r\n", "CFGParentWidget", "辅助数据配置", "Assisted Information Configuration", 5, 0, 4, 0},
    {"$CFGIMUMEAS\r\n", "CfgImuMeaswidget", "IMU观测量配置", "IMU Measurement configuration", 0, 0, 0, 0},
    {"$CFGMSK\r\n", "CFGParentWidget", "卫星截止角度配置", "satellite cutoff angle configuration", 0, 0, 0, 0},
    {"$CFGKILOWEEK\r\n", "CFGParentWidget", "千周配置", "Thousand cycle comfiguration", 0, 0, 0, 0},
    {"$CFGLEAPSEC\r\n", "CFGParentWidget", "闰秒配置", "Configure Leap Second", 0, 0, 0, 0},
};

// Spelled out here and not taken from cfgFormKeySuffix(), so that the expected keys do not rest on
// the function that another test checks. Any family other than 4 gets "_LZ7".
QString suffixOf(int family)
{
    return family == 4 ? QStringLiteral("_LZ9") : QStringLiteral("_LZ7");
}

} // namespace

// The row and form tests read two tables of this class's own, one per language, which
// initTestCase() fills before any test runs. The remaining tests use the process-wide table or
// open a real host, and expect Chinese titles there.
class CfgRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void genericRowsFindTheirForm_data();
    void genericRowsFindTheirForm();
    void tableBuiltOnceAndServesBothFamilies();
    void frequencyMaskRowTakesTheGenericForm();
    void hostTrees_data();
    void hostTrees();
    void hostRowsSendTheirQuery_data();
    void hostRowsSendTheirQuery();

private:
    // Built apart from the process table, once per interface language.
    CfgCmdItems m_chinese;
    CfgCmdItems m_english;
};

// Titles are fixed in the language that is active while a table is built, so the order of the
// steps matters: first the Chinese table with no translator, then the English one with the
// translator installed.
void CfgRegistryTest::initTestCase()
{
    buildCfgCmdItems(m_chinese);
    QTranslator english;
    // If this fails, QtTest runs none of the tests. Without the translation the English table
    // would only repeat the Chinese titles.
    QVERIFY(english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    QCoreApplication::installTranslator(&english);
    buildCfgCmdItems(m_english);
    // Taken out again so that the tests after this one, which look for titles such as "干扰检测配置",
    // build their tables and trees in Chinese.
    QCoreApplication::removeTranslator(&english);
}

void CfgRegistryTest::rows_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("row");
    // The position in the family's own list, while list0Row is the position in kRows. They part
    // after the interference row: "$CFGACC" is entry 16 of kRows and row 16 for family 5, but row
    // 15 for family 4.
    QTest::addColumn<int>("list0Row");
    for (int family : {5, 4}) {
        int row = 0;
        for (int i = 0; i < int(std::size(kRows)); ++i) {
            // Skipped without raising row, so that the numbering for family 4 stays free of gaps.
            if (family == 4 && i == CfgRows::Interference)
                continue;
            QTest::addRow("family %d row %d %s", family, row, kRows[i].en) << family << row << i;
            ++row;
        }
    }
}

void CfgRegistryTest::rows()
{
    QFETCH(int, family);
    QFETCH(int, row);
    QFETCH(int, list0Row);
    const Expected &e = kRows[list0Row];
    // Both languages are checked against the same entry; only the title may differ between them.
    for (const CfgCmdItems *table : {&m_chinese, &m_english}) {
        const CfgItemTable &list = family == 5 ? table->list0 : table->list1;
        // Checked ahead of at(row): a failed QCOMPARE leaves the function, so a list that is too
        // short is reported and not read past its end.
        QCOMPARE(list.count(), family == 5 ? 27 : 26);
        const CfgItemInfo *item = list.items.at(row);
        QCOMPARE(item->command, QString::fromLatin1(e.query));
        QCOMPARE(item->title, QString::fromUtf8(table == &m_chinese ? e.cn : e.en));
        QCOMPARE(item->suffixFlag, family == 5 ? e.suffix0 : e.suffix1);
        QCOMPARE(item->variant, family == 5 ? e.variant0 : e.variant1);
        QCOMPARE(QString::fromLatin1(item->meta.className()), QString::fromLatin1(e.panel));
        // The host handles each panel through this base class, so an item whose class does not
        // derive from it could not be shown.
        QVERIFY(item->meta.inherits(&CfgBaseWidget1::staticMetaObject));
    }
}

void CfgRegistryTest::genericRowsFindTheirForm_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("list0Row");
    QTest::addColumn<QString>("englishKey");
    QTest::addColumn<QString>("cmdName");
    QTest::addColumn<int>("lines");
    // The number of form lines is given per family, since three of the forms differ: the
    // positioning rate, the time pulse and the aiding data.
    struct Form { int row; const char *cmd; int lines5; int lines4; };
    const Form forms[] = {
        {CfgRows::Rtk, "$CFGRTK", 3, 3},           {CfgRows::WakeUp, "$CFGACC", 2, 2},
        {CfgRows::PositioningRate, "$CFGNAV", 4, 3}, {CfgRows::Heading, "$CFGCOG", 1, 1},
        {CfgRows::TimePulse, "$CFGTP", 9, 8},      {CfgRows::TimeAiding, "$AIDTIME", 7, 7},
        {CfgRows::PositionAiding, "$AIDPOS", 5, 5}, {CfgRows::AidingData, "$AIDINFO", 9, 11},
        {CfgRows::ElevationMask, "$CFGMSK", 1, 1}, {CfgRows::ThousandWeeks, "$CFGKILOWEEK", 1, 1},
        {CfgRows::LeapSecond, "$CFGLEAPSEC", 6, 6},
    };
    for (const Form &f : forms) {
        for (int family : {5, 4}) {
            const Expected &e = kRows[f.row];
            const bool suffixed = (family == 5 ? e.suffix0 : e.suffix1) != 0;
            // For the positioning rate in family 5 this gives "Positioning Frequency
            // Configuration_LZ7"; RTK has no flag and keeps its bare title in both families.
            const QString key = QString::fromLatin1(e.en) + (suffixed ? suffixOf(family) : QString());
            QTest::addRow("%s family %d", f.cmd, family)
                << family << f.row << key << QString::fromLatin1(f.cmd) << (family == 5 ? f.lines5 : f.lines4);
        }
    }
}

void CfgRegistryTest::genericRowsFindTheirForm()
{
    QFETCH(int, family);
    QFETCH(int, list0Row);
    QFETCH(QString, englishKey);
    QFETCH(QString, cmdName);
    QFETCH(int, lines);
    for (const CfgCmdItems *table : {&m_chinese, &m_english}) {
        const CfgItemTable &list = family == 5 ? table->list0 : table->list1;
        // The row number counts in list 0, so it has to be converted before it is used on list 1,
        // where the rows after the interference item sit one place earlier.
        const CfgItemInfo *item = list.items.at(CfgRows::forFamily(family, list0Row));
        QCOMPARE(QString::fromLatin1(item->meta.className()), QStringLiteral("CFGParentWidget"));
        // The key as the host builds it: the title, and the family's suffix where the flag is set.
        const QString key = item->title + (item->suffixFlag != 0 ? suffixOf(family) : QString());
        // The expected key is English, so it can be compared only there. For the Chinese table the
        // lookup below is the test.
        if (table == &m_english)
            QCOMPARE(key, englishKey);
        // Checked before value(), which would quietly return an empty description for a missing
        // key.
        QVERIFY2(list.forms.contains(key), qPrintable(key));
        const CfgFormDesc desc = list.forms.value(key);
        QCOMPARE(desc.cmdName, cmdName);
        QCOMPARE(desc.lineCount, lines);
        // The count is stored next to the lines themselves, so the two have to be kept in step
        // when a line is added.
        QCOMPARE(desc.lines.size(), desc.lineCount);
        QCOMPARE(desc.queryIndex, -1);
        // The comma is part of the check, so a longer command that merely begins with the same
        // letters does not pass.
        QVERIFY(desc.setTemplate.startsWith(cmdName + QLatin1Char(',')));
        QVERIFY(desc.setTemplate.endsWith(QStringLiteral("\r\n")));
        for (const QString &line : desc.lines) {
            const QStringList parts = line.split(QLatin1Char(','));
            // A form line is comma-separated text with three or four parts, the second of them a
            // label ending in a colon. A comma inside a label would shift the parts and fail here.
            // The size is checked first, so that at(1) is within range.
            QVERIFY2(parts.size() == 3 || parts.size() == 4, qPrintable(line));
            QVERIFY2(parts.at(1).endsWith(QLatin1Char(':')), qPrintable(line));
        }
    }
}

void CfgRegistryTest::tableBuiltOnceAndServesBothFamilies()
{
    const CfgCmdItems &table = cfgCmdItems();
    // The addresses are compared, not the contents: a second call has to return the same object,
    // because the family lookups below hand out pointers into it.
    QCOMPARE(&cfgCmdItems(), &table);
    QCOMPARE(cfgItemTableForFamily(5), &table.list0);
    QCOMPARE(cfgItemTableForFamily(4), &table.list1);
    // There are eleven generic rows. Eight share one form between the families, and three have a
    // form for each family, which makes 8 + 6 = 14.
    QCOMPARE(table.forms().size(), 14);
    QCOMPARE(table.list1.forms.keys(), table.list0.forms.keys());
    QCOMPARE(cfgFormKeySuffix(5), QStringLiteral("_LZ7"));
    QCOMPARE(cfgFormKeySuffix(4), QStringLiteral("_LZ9"));
    // Every description belongs to a generic row of one of the lists.
    QSet<QString> keys;
    for (int family : {5, 4}) {
        for (const CfgItemInfo *item : cfgItemTableForFamily(family)->items) {
            // The same key rule as in the host: title, plus suffix where the flag is set. Keys
            // without a suffix come up once per list and merge in the set, so 22 generic rows
            // leave 14 keys.
            if (QString::fromLatin1(item->meta.className()) == QLatin1String("CFGParentWidget"))
                keys << item->title + (item->suffixFlag != 0 ? cfgFormKeySuffix(family) : QString());
        }
    }
    QCOMPARE(keys.size(), 14);
    // As both sides hold 14 keys, finding each form's key among the rows also means that no
    // generic row is left without a form.
    for (const QString &key : table.forms().keys())
        QVERIFY2(keys.contains(key), qPrintable(key));
}

void CfgRegistryTest::frequencyMaskRowTakesTheGenericForm()
{
    const CfgItemInfo *item = timingCmdItems().items.at(15);
    // With two C strings QCOMPARE compares the text, not the pointers.
    QCOMPARE(item->meta.className(), "CFGParentWidget");
    QVERIFY(timingCmdItems().forms.contains(item->title));
}

void CfgRegistryTest::hostTrees_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("interference");
    QTest::newRow("5") << 5 << 27 << true;
    QTest::newRow("4") << 4 << 26 << false;
}

void CfgRegistryTest::hostTrees()
{
    QFETCH(int, family);
    QFETCH(int, rows);
    QFETCH(bool, interference);
    CfgHost f;
    f.open(family);
    // Checked before the loop, because topLevelItem() returns null for an index outside the tree.
    QCOMPARE(f.tree->topLevelItemCount(), rows);
    QStringList titles;
    for (int i = 0; i < rows; ++i)
        titles << f.tree->topLevelItem(i)->text(0);
    QCOMPARE(titles.contains(QStringLiteral("干扰检测配置")), interference);
    QVERIFY(f.host->findChild<QPushButton *>(QStringLiteral("saveButton"))->isHidden());
}

void CfgRegistryTest::hostRowsSendTheirQuery_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("list0Row");
    // Empty where choosing the item must send nothing; the test then also expects no wait for a
    // reply.
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("formLines");   // -1: not the generic form
    QTest::addColumn<bool>("sendShown");
    for (int family : {5, 4}) {
        // Kept in a named variable so that constData() stays valid for all the addRow() calls of
        // this pass.
        const QByteArray f = QByteArray::number(family);
        // The casts to int are needed: a value streamed into a row must have exactly the type its
        // column was declared with.
        QTest::addRow("%s RTK", f.constData()) << family << int(CfgRows::Rtk) << "$CFGRTK\r\n" << 3 << true;
        QTest::addRow("%s rate form", f.constData())
            << family << int(CfgRows::PositioningRate) << "$CFGNAV\r\n" << (family == 5 ? 4 : 3) << true;
        QTest::addRow("%s message rates", f.constData()) << family << int(CfgRows::Messages) << "$CFGNAV\r\n" << -1 << true;
        // Time and position aiding have a form but no query, so the panel comes up without
        // anything being sent.
        QTest::addRow("%s time aiding", f.constData()) << family << int(CfgRows::TimeAiding) << "" << 7 << true;
        QTest::addRow("%s position aiding", f.constData()) << family << int(CfgRows::PositionAiding) << "" << 5 << true;
        // The one kind of row here where the send button is hidden.
        QTest::addRow("%s aiding data", f.constData())
            << family << int(CfgRows::AidingData) << "$AIDINFO\r\n" << (family == 5 ? 9 : 11) << false;
        // Rows 0 and 1 lie ahead of the interference item, so their numbers are the same in both
        // lists.
        QTest::addRow("%s receiver information", f.constData()) << family << 0 << "$PDTINFO\r\n" << -1 << true;
        QTest::addRow("%s restart", f.constData()) << family << 1 << "" << -1 << true;
    }
}

void CfgRegistryTest::hostRowsSendTheirQuery()
{
    QFETCH(int, family);
    QFETCH(int, list0Row);
    QFETCH(QString, query);
    QFETCH(int, formLines);
    QFETCH(bool, sendShown);
    CfgHost f;
    f.open(family);
    // Leaves only what choosing the item sends, without anything the host sent while it opened.
    f.sent.clear();
    f.choose(list0Row);
    QCOMPARE(f.sentTexts(), query.isEmpty() ? QStringList() : QStringList{query});
    // The panel's flag and the host's timer must both follow the query. If either were on for an
    // item that asks nothing, it would wait for a reply that cannot come.
    QCOMPARE(f.panel()->pollPending, !query.isEmpty());
    QCOMPARE(f.replyTimer->isActive(), !query.isEmpty());
    QCOMPARE(!f.sendButton->isHidden(), sendShown);
    auto *form = qobject_cast<CFGParentWidget *>(f.panel());
    // A line count of -1 in the data stands for a panel of its own, for which the cast has to give
    // null.
    QCOMPARE(form != nullptr, formLines >= 0);
    if (form) {
        QCOMPARE(form->lineCount(), formLines);
        // Each form line has one control, found by the start of its object name, so the number of
        // controls built must match the line count the form reports.
        QCOMPARE(form->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^AutoControl_"))).size(), formLines);
        // Building the form wrote nothing into the editor.
        QVERIFY(f.editor->toPlainText().isEmpty());
    }
}

QTEST_MAIN(CfgRegistryTest)
#include "tst_cfg_registry.moc"
