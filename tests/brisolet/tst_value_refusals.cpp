// A value outside its field's rule, in the configuration window of each language: the field is
// marked, the status line names the field and what it allows, the editor keeps only the lines
// without that value, Send sends nothing and says so again, and a good value takes it all back.

#include "cfgformkit.h"

#include <QLineEdit>

// Qt Test pairs the two slots by name: refusal_data() fills the table, then refusal() runs once
// for each row. A new case therefore needs only an entry in the table, as long as its steps and
// field names fit the panel that its family and row open.
class ValueRefusalsTest : public QObject
{
    Q_OBJECT

private slots:
    void refusal_data();
    void refusal();
};

// Turns each case into two rows, one per language. Only the language and the expected status text
// differ between them, so steps, values and editor text must hold in both.
void ValueRefusalsTest::refusal_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("steps");    // before the value
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("after");    // after the value (a panel that composes on a click)
    QTest::addColumn<QString>("kept");         // the editor after the refusal
    QTest::addColumn<QString>("good");         // a value the rule takes
    QTest::addColumn<QString>("status");

    struct Case
    {
        const char *name;
        int family;
        int row;
        QStringList steps;
        const char *field;
        const char *value;
        QStringList after;
        const char *kept;
        const char *good;
        const char *cn;
        const char *en;
    };
    // Chooses the base mode and fills its three coordinates first, so the base ID is the one value
    // this case puts out of range.
    const QStringList basePosition{"click:rdio_base", "text:lineEdit_lon=31", "text:lineEdit_lat=121",
                                   "text:lineEdit_height=3"};
    // In each case the value breaks the rule and the good one meets it: 7 lies outside 0–6.5535,
    // 6.5 inside. The good text must also appear literally in the composed command, because
    // refusal() searches for it. An empty kept text means that nothing may remain in the editor;
    // the event guard case instead keeps its EVENT2 line while TGUARD 1 is refused.
    const QList<Case> cases = {
        {"mode base ID", 1, 15, basePosition, "lineEdit_baseID1", "5000", {}, "", "12", "基站ID 超出范围 0–4095",
         "Base ID out of range 0–4095"},
        {"RTK time-out", 1, 5, {"click:rdio_timeout"}, "lineEdit_timeout", "2000", {}, "", "300",
         "TIMEOUT数据最大龄期 超出范围 0–1800", "TIMEOUT Maximum age out of range 0–1800"},
        {"PPP time-out, one value apart", 1, 24, {"click:radio_timeout"}, "lineEdit_timeout", "60", {}, "", "120",
         "TIMEOUT时间 超出范围 90–180 或 0", "TIMEOUT time out of range 90–180 or 0"},
        {"antenna height, decimal range", 1, 27, {}, "lineEdit_height", "7", {}, "", "6.5",
         "垂直偏差 超出范围 0–6.5535", "Height out of range 0–6.5535"},
        {"undulation, too many decimals", 1, 3, {"click:rdio_Undulation_off"}, "lineEdit", "1.23456", {}, "",
         "1.2345", "大地水准面差距值 超出范围 -1000–1000，最多 4 位小数",
         "Geoid undulation out of range -1000–1000, at most 4 decimals"},
        {"antenna name, a comma", 1, 30, {}, "lineEdit_name", "A,B", {}, "", "A B",
         "天线名称 须为最多 31 个可打印字符，不含 \" , *",
         "Antenna name must be at most 31 printable characters, none of \" , *"},
        {"stand-alone latitude, no number", 1, 6, {"click:rdio_artk_on_2"}, "lineEdit_lat_2", "-", {}, "", "31.5",
         "纬度 须为数字", "Latitude must be a number"},
        {"event guard, the other input kept", 1, 17, {"click:rdio_disable_2", "click:rdio_enable"}, "lineEdit_tguard",
         "1", {}, "CONFIG EVENT2 DISABLE \r\n", "4", "EVENT TGUARD 超出范围 2–3599999",
         "EVENT TGUARD out of range 2–3599999"},
        {"INS angle, the other lines kept", 1, 10, {"click:radio_angle"}, "lineEdit_angle_x", "40000", {},
         "CONFIG INS RESET\r\n", "9000", "ANGLEX 超出范围 0–36000", "ANGLEX out of range 0–36000"},
        {"mask value, text", 1, 12, {}, "lineEdit_GPS", "abc", {"click:checkBox_IRNSS"},
         "unmask GPS\r\nunmask bds\r\nunmask GLO\r\nunmask GAL\r\nunmask QZSS\r\nmask IRNSS\r\n", "10",
         "GPS数值 须为数字", "GPS value must be a number"},
        {"timing survey time", 7, 3, {}, "lineEdit_duration", "20", {}, "", "30",
         "自主优化时间(S) 超出范围 30–10800 或 0", "Autonomous optimization time(s) out of range 30–10800 or 0"},
    };
    for (const Case &c : cases) {
        for (const char *lang : {"CN", "EN"}) {
            // The row name joins language and case, as in "CN RTK time-out", which keeps the names
            // distinct. The status goes through fromUtf8 in English too, since its ranges hold a
            // non-ASCII dash.
            QTest::addRow("%s %s", lang, c.name)
                << QString::fromLatin1(lang) << c.family << c.row << c.steps << QString::fromLatin1(c.field)
                << QString::fromUtf8(c.value) << c.after << QString::fromLatin1(c.kept) << QString::fromUtf8(c.good)
                << QString::fromUtf8(QLatin1String(lang) == QLatin1String("CN") ? c.cn : c.en);
        }
    }
}

void ValueRefusalsTest::refusal()
{
    QFETCH(QString, lang);
    QFETCH(int, family);
    QFETCH(int, row);
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, after);
    QFETCH(QString, kept);
    QFETCH(QString, good);
    QFETCH(QString, status);
    // A new host for each row keeps a refusal or sent command from reaching the next one.
    CfgHost h(lang);
    h.open(family);
    h.choose(row);
    QVERIFY(applySteps(h.panel(), steps));
    auto *edit = h.control<QLineEdit>(field);
    // QVERIFY returns from the slot on failure, so a wrong field name ends the row here instead of
    // dereferencing null below.
    QVERIFY(edit);
    edit->setText(value);   // as pasted: the edit takes it whole
    // Must come before the checks: the mask panel composes only on its click, so its refusal shows
    // only after this step.
    QVERIFY(applySteps(h.panel(), after));

    QVERIFY(edit->property("valueRefused").toBool());
    QCOMPARE(h.statusText(), status);
    // The expected text is written with \r\n, hence the conversion of the editor's text before the
    // comparison.
    QCOMPARE(CfgReply::toWireText(h.editor->toPlainText()), kept);
    // Drops whatever was recorded earlier, so the zero below speaks for this click alone.
    h.sent.clear();
    h.sendButton->click();
    QCOMPARE(h.sent.count(), 0);
    QCOMPARE(h.statusText(), status);

    // A value the rule takes composes again and takes the refusal off the status line.
    edit->setText(good);
    // The mask case clicks its check box a second time here, which is one reason to look only for
    // the good value below and not compare the whole text.
    QVERIFY(applySteps(h.panel(), after));
    QVERIFY(!edit->property("valueRefused").toBool());
    QVERIFY(h.statusText().isEmpty());
    QVERIFY(h.editor->toPlainText().contains(good));
    h.sendButton->click();
    // Exactly one holds only because the list was cleared above and the refused click added
    // nothing.
    QCOMPARE(h.sent.count(), 1);
    QVERIFY(h.sent.at(0).at(0).toString().contains(good));
}

QTEST_MAIN(ValueRefusalsTest)
#include "tst_value_refusals.moc"
