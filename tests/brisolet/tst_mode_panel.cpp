// The working mode panel: the MODE line a choice composes (nothing until a position or a
// heading sub-mode is given, no value outside the labels' ranges), what a "#MODE," log sets, the
// editor after a read, and the set echo. Made by meta-object, on an injected clock; replies arrive
// cut at pseudo-random batch borders.

#include "cfgtestkit.h"
#include "panels/config/cfgmodewidget.h"

#include <QTranslator>
#include <QtTest>

namespace {

const QMetaObject *const kMode = &cfgModewidget::staticMetaObject;
// Passed to arm in the tests that read, so the panel waits for a "#MODE," log. The set test arms
// with false and no query text.
const QString kQuery = QStringLiteral("mode\r\n");

// The receiver's log: "#MODE,<nine header fields>;<mode words>,<heading field>*crc".
QByteArray modeLog(const QByteArray &words, const QByteArray &heading = "HEADING2 FIXLENGTH")
{
    // Split at ',', ';' and '*', a normal line has 13 fields: ten up to the semicolon, the mode
    // words, the heading field and the crc. The reading rows with 12 and 14 fields sit one to
    // either side of that.
    const QByteArray covered = "MODE,COM1,0,55.0,FINESTEERING,2200,1000.000,0,0,18;" + words + ',' + heading;
    // The crc covers the text between '#' and '*', neither included. Hex digits are padded with
    // zeros to eight, since a crc with a high zero digit would otherwise come out shorter.
    return '#' + covered + '*' + QByteArray::number(receiverCrc32(covered), 16).rightJustified(8, '0') + "\r\n";
}

// Steps in the form applySteps takes. The composed BASE line carries the three values in this same
// order, so lineEdit_lon gives the first coordinate, and its placeholder is the word for latitude.
const QStringList kPosition{"text:lineEdit_lon=31.5", "text:lineEdit_lat=121.4", "text:lineEdit_height=10"};

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data, and a slot
// without one runs once. Every run builds its own Panel, so no control state passes from one row
// to the next.
class ModePanelTest : public QObject
{
    Q_OBJECT

private slots:
    void builtEmpty();
    void compose_data();
    void compose();
    void reading_data();
    void reading();
    void editorAfterRead();
    void setEchoes_data();
    void setEchoes();
    void silenceTimesOutOnce();
    void englishTexts();
};

void ModePanelTest::builtEmpty()
{
    Panel p(kMode);
    QVERIFY(p.widget);
    // Building the panel and setting its defaults must not count as a choice, so the editor still
    // holds the text it started with.
    QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
    QVERIFY(stateIs(p.widget.get(), {"rdio_base=0", "rdio_base_auto=0", "rdio_rover=0", "rdio_heading2=0",
                                     "rdio_fixlength=0", "comboBox_Rtk=RTK动态模式", "lineEdit_baseID1="}));
    QCOMPARE(p.widget->findChild<QLineEdit *>(QStringLiteral("lineEdit_lon"))->placeholderText(), QStringLiteral("纬度"));
    QCOMPARE(p.widget->findChild<QLineEdit *>(QStringLiteral("lineEdit_distance"))->placeholderText(),
             QStringLiteral("距离(可不填)"));
}

void ModePanelTest::compose_data()
{
    QTest::addColumn<QStringList>("steps");
    // The whole editor text after the last step, line end included. An empty string means nothing
    // was composed, and compose() then expects no line marker either.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("marked");   // the edit marked as refused, if any

    QTest::newRow("base with ID") << QStringList{"click:rdio_base", "text:lineEdit_baseID1=12"} + kPosition
                                  << "MODE BASE 12 31.5 121.4 10\r\n" << "";
    // The position may come before the choice of mode: ticking the button composes from what the
    // boxes already hold.
    QTest::newRow("base, position typed first") << kPosition + QStringList{"click:rdio_base"}
                                                << "MODE BASE 31.5 121.4 10\r\n" << "";
    QTest::newRow("base ID 0 and 4095") << QStringList{"click:rdio_base", "text:lineEdit_baseID1=4095"} + kPosition
                                        << "MODE BASE 4095 31.5 121.4 10\r\n" << "";
    // A missing value blocks the line but is not marked as refused, unlike a value out of range.
    QTest::newRow("base without height: nothing")
        << QStringList{"click:rdio_base", "text:lineEdit_lon=31.5", "text:lineEdit_lat=121.4"} << "" << "";
    // One above the 4095 accepted in the row before the last: the position is complete, so the ID
    // alone holds the line back, and its edit is marked.
    QTest::newRow("base ID 4096: nothing") << QStringList{"click:rdio_base", "text:lineEdit_baseID1=4096"} + kPosition
                                           << "" << "lineEdit_baseID1";
    // Time and distance may both be empty, but the space before each stays, which gives the two
    // spaces after TIME. With a time of 120 and no distance, one space is left at the end.
    QTest::newRow("surveyed base, all empty") << QStringList{"click:rdio_base_auto"} << "MODE BASE TIME  \r\n" << "";
    QTest::newRow("surveyed base with ID")
        << QStringList{"click:rdio_base_auto", "text:lineEdit_baseID2=7", "text:lineEdit_time=60",
                       "text:lineEdit_distance=2.5"}
        << "MODE BASE 7 TIME 60 2.5\r\n" << "";
    QTest::newRow("surveyed base without distance") << QStringList{"click:rdio_base_auto", "text:lineEdit_time=120"}
                                                    << "MODE BASE TIME 120 \r\n" << "";
    QTest::newRow("surveyed base, distance 10.5: nothing")
        << QStringList{"click:rdio_base_auto", "text:lineEdit_distance=10.5"} << "" << "lineEdit_distance";
    // 4096 would be refused for the first base, but that box plays no part while the surveyed base
    // is ticked, so the line goes out without an ID and no edit is marked.
    QTest::newRow("surveyed base, the first base's ID is not its own")
        << QStringList{"text:lineEdit_baseID1=4096", "click:rdio_base_auto"} << "MODE BASE TIME  \r\n" << "";
    // Indexed by the position in comboBox_Rtk, so the order here must follow the order of its
    // items. For example index 5 is UAV HIGHDYN, apart from UAV DEFAULT at index 2.
    const char *rover[] = {"MODE ROVER", "MODE ROVER STATIC", "MODE ROVER UAV DEFAULT", "MODE ROVER AUTOMOTIVE",
                           "MODE ROVER SURVEY", "MODE ROVER UAV HIGHDYN", "MODE ROVER SURVEY MOW"};
    for (int i = 0; i < 7; ++i)
        QTest::addRow("rover %d", i) << QStringList{"click:rdio_rover", QStringLiteral("index:comboBox_Rtk=%1").arg(i)}
                                     << QString::fromLatin1(rover[i]) + "\r\n" << "";
    // Changing the dynamics does not switch the mode: the line remains that of the ticked base.
    QTest::newRow("dynamics chosen while a base is ticked")
        << QStringList{"click:rdio_base_auto", "index:comboBox_Rtk=6"} << "MODE BASE TIME  \r\n" << "";
    QTest::newRow("heading without a sub-mode: nothing") << QStringList{"click:rdio_heading2"} << "" << "";
    QTest::newRow("heading, then its sub-mode") << QStringList{"click:rdio_heading2", "click:rdio_static"}
                                                << "MODE HEADING2 STATIC\r\n" << "";
    // The sub-mode can be ticked first; it waits for the heading button and both orders give a
    // full line.
    QTest::newRow("sub-mode, then heading") << QStringList{"click:rdio_tractor", "click:rdio_heading2"}
                                            << "MODE HEADING2 TRACTOR\r\n" << "";
    QTest::newRow("heading fixed length") << QStringList{"click:rdio_heading2", "click:rdio_fixlength"}
                                          << "MODE HEADING2 FIXLENGTH\r\n" << "";
    QTest::newRow("heading, last sub-mode wins")
        << QStringList{"click:rdio_heading2", "click:rdio_lowdynamic", "click:rdio_variableLength"}
        << "MODE HEADING2 VARIABLELENGTH\r\n" << "";
    QTest::newRow("text typed with no mode chosen") << QStringList{"text:lineEdit_time=5"} << "" << "";
}

void ModePanelTest::compose()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, sent);
    QFETCH(QString, marked);
    Panel p(kMode);
    QVERIFY(applySteps(p.widget.get(), steps));
    QCOMPARE(p.sentText(), sent);
    QCOMPARE(p.widget->lineMarkers.size(), sent.isEmpty() ? 0 : 1);
    // Goes through all the edits, not just the named one, so a mark left on a second edit fails
    // the row too. With an empty name no edit of the form may be marked.
    for (QLineEdit *edit : p.widget->findChildren<QLineEdit *>())
        QCOMPARE(edit->property("valueRefused").toBool(), edit->objectName() == marked);
}

void ModePanelTest::reading_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QByteArray>("reply");
    // 0 is success and 1 a failed read. The value -1, used in the bodies, means that no result has
    // been reported yet.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("state");

    const QByteArray twelve = "#MODE,COM1,0,55.0,FINESTEERING,2200,1000.000,0,0,18;MODE ROVER*00000000\r\n";
    QTest::newRow("12 fields") << QStringList() << twelve << 1 << QStringList{"rdio_rover=0"};
    QTest::newRow("14 fields") << QStringList() << modeLog("MODE ROVER", "HEADING2 FIXLENGTH,X") << 1
                               << QStringList{"rdio_rover=0"};
    // The table fixes how words fall back. A sub-word matches in any case ("static"), but a
    // lower-case "rover" with "survey" gives the plain RTK item. An unknown word (FLY) also gives
    // the plain item, UAV alone gives the default flight item, and a word too many after SURVEY
    // MOW gives SURVEY.
    const struct
    {
        const char *words;
        const char *item;
    } rovers[] = {
        {"MODE ROVER", "RTK动态模式"},
        {"MODE ROVER static", "RTK静态模式"},
        {"MODE ROVER STATIC", "RTK静态模式"},
        {"MODE ROVER UAV DEFAULT", "无人机飞行动态模式"},
        {"MODE ROVER UAV HIGHDYN", "无人机高机动飞行模式"},
        {"MODE ROVER UAV", "无人机飞行动态模式"},
        {"MODE ROVER AUTOMOTIVE", "车载动态模式"},
        {"MODE ROVER SURVEY", "精准测量模式"},
        {"MODE ROVER SURVEY MOW", "割草机模式"},
        {"MODE ROVER SURVEY MOW X", "精准测量模式"},
        {"MODE rover survey", "RTK动态模式"},
        {"MODE ROVER FLY", "RTK动态模式"},
    };
    // The combo box starts at index 3, the automotive item, so that a fallback to the plain RTK
    // item shows as a real change and not as the default left in place.
    for (const auto &r : rovers)
        QTest::newRow(r.words) << QStringList{"index:comboBox_Rtk=3"} << modeLog(r.words) << 0
                               << QStringList{"rdio_rover=1", QStringLiteral("comboBox_Rtk=") + QString::fromUtf8(r.item)};

    // Five words are MODE, BASE and three coordinates, with no room for an ID, so the 12 typed
    // before must go instead of staying beside a position it does not belong to.
    QTest::newRow("base of five words empties the ID")
        << QStringList{"text:lineEdit_baseID1=12"} << modeLog("MODE BASE 31.5 121.4 10") << 0
        << QStringList{"rdio_base=1", "lineEdit_lon=31.5", "lineEdit_lat=121.4", "lineEdit_height=10", "lineEdit_baseID1="};
    QTest::newRow("base of six words with its ID")
        << QStringList() << modeLog("MODE BASE 12 31.5 121.4 10") << 0
        << QStringList{"rdio_base=1", "lineEdit_baseID1=12", "lineEdit_lon=31.5", "lineEdit_height=10"};
    // Too few words for a position: the button is ticked and the read succeeds, but the boxes keep
    // what they had.
    QTest::newRow("base of four words keeps the boxes")
        << QStringList{"text:lineEdit_height=3"} << modeLog("MODE base 31.5 121.4") << 0
        << QStringList{"rdio_base=1", "lineEdit_height=3", "lineEdit_lon="};
    // The distance is the last of the seven words, 3; the 1.5 and 2.5 before it do not show in the
    // time or distance box.
    QTest::newRow("surveyed base without ID")
        << QStringList{"text:lineEdit_baseID2=9"} << modeLog("MODE BASE TIME 60 1.5 2.5 3") << 0
        << QStringList{"rdio_base_auto=1", "lineEdit_baseID2=", "lineEdit_time=60", "lineEdit_distance=3"};
    QTest::newRow("surveyed base with ID")
        << QStringList() << modeLog("MODE BASE 7 TIME 60 1.5 2.5 3") << 0
        << QStringList{"rdio_base_auto=1", "lineEdit_baseID2=7", "lineEdit_time=60", "lineEdit_distance=3"};
    // Also seven words, like the surveyed base without ID, so the count alone cannot tell them
    // apart: the place of TIME does. Here the distance is absent and the old 4 is cleared.
    QTest::newRow("surveyed base with ID, no distance")
        << QStringList{"text:lineEdit_distance=4"} << modeLog("MODE BASE 7 TIME 60 1.5 2.5") << 0
        << QStringList{"rdio_base_auto=1", "lineEdit_baseID2=7", "lineEdit_time=60", "lineEdit_distance="};
    // Five words as in a typed position, but TIME makes it a surveyed base. It is too short to
    // fill the boxes, so 30 stays and 60 is not taken.
    QTest::newRow("surveyed base of five words keeps the time")
        << QStringList{"text:lineEdit_time=30"} << modeLog("MODE BASE TIME 60 5") << 0
        << QStringList{"rdio_base_auto=1", "lineEdit_time=30"};
    QTest::newRow("heading sub-mode in any case") << QStringList() << modeLog("MODE HEADING2", "HEADING2 tractor") << 0
                                                  << QStringList{"rdio_heading2=1", "rdio_tractor=1"};
    QTest::newRow("heading static") << QStringList() << modeLog("MODE HEADING2", "HEADING2 STATIC") << 0
                                    << QStringList{"rdio_heading2=1", "rdio_static=1", "rdio_tractor=0"};
    // A failed read can still leave a trace: the heading button is ticked although the sub-mode is
    // not known and the outcome is 1.
    QTest::newRow("heading, unknown sub-mode") << QStringList() << modeLog("MODE HEADING2", "HEADING2 SIDEWAYS") << 1
                                               << QStringList{"rdio_heading2=1", "rdio_fixlength=0"};
    QTest::newRow("heading, three words of sub-mode") << QStringList() << modeLog("MODE HEADING2", "A B C") << 1
                                                      << QStringList{"rdio_fixlength=0"};
    QTest::newRow("one word") << QStringList() << modeLog("MODE") << 1 << QStringList{"rdio_rover=0"};
    QTest::newRow("unknown mode") << QStringList() << modeLog("MODE STANDBY") << 1 << QStringList{"rdio_rover=0"};
    // Lines of other kinds ahead of the log are passed over and do not end the wait.
    QTest::newRow("other output first")
        << QStringList() << "$GPGGA,1,2*00\r\n#BESTPOSA,COM1;SOL*00000000\r\n" + modeLog("MODE ROVER AUTOMOTIVE") << 0
        << QStringList{"rdio_rover=1", "comboBox_Rtk=车载动态模式"};
}

void ModePanelTest::reading()
{
    QFETCH(QStringList, before);
    QFETCH(QByteArray, reply);
    QFETCH(int, outcome);
    QFETCH(QStringList, state);
    // Four seeds cut the same reply in different places; the result must not depend on where a
    // batch ends.
    for (quint32 seed = 1; seed <= 4; ++seed) {
        ManualClock clock;
        Panel p(kMode);
        QVERIFY(applySteps(p.widget.get(), before));
        // The steps in "before" may have composed a line, so the editor is reset; otherwise the
        // check after a failed read would compare with that line.
        p.editor.setPlainText(Panel::kUntouched);
        p.arm(true, kQuery);
        const QList<QByteArray> chunks = cutAtRandom(reply, seed);
        p.feed(chunks.mid(0, chunks.size() - 1));
        QCOMPARE(p.outcome(), -1);   // the line ends only with the last bytes
        p.feed({chunks.last()});
        QCOMPARE(p.outcome(), outcome);
        // One report per read, however many chunks it took.
        QCOMPARE(p.states->count(), 1);
        QVERIFY(p.states->at(0).at(2).toString().isEmpty());
        QVERIFY(stateIs(p.widget.get(), state));
        if (outcome != 0)
            QCOMPARE(p.editor.toPlainText(), Panel::kUntouched);
    }
}

void ModePanelTest::editorAfterRead()
{
    ManualClock clock;
    Panel p(kMode);
    // The base is ticked without a position, so the read has to replace both the mode and an ID
    // typed earlier.
    QVERIFY(applySteps(p.widget.get(), {"click:rdio_base", "text:lineEdit_baseID1=3"}));
    p.arm(true, kQuery);
    int writes = 0;
    // Connected after the steps, so the count holds just the writes caused by the read.
    connect(&p.editor, &QTextBrowser::textChanged, this, [&writes] { ++writes; });
    p.feed({modeLog("MODE ROVER SURVEY MOW")});
    QCOMPARE(p.outcome(), int(CfgReplySuccess));
    // The read is composed once, with the controls as read; the log line is not the command.
    QCOMPARE(writes, 1);
    QCOMPARE(p.sentText(), QStringLiteral("MODE ROVER SURVEY MOW\r\n"));
    QCOMPARE(p.widget->lineMarkers.size(), 1);
}

void ModePanelTest::setEchoes_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("outcome");
    using L = QList<QByteArray>;
    // Must equal the command that the steps in setEchoes() compose: rover with index 6.
    const QByteArray mine = ackLine("MODE ROVER SURVEY MOW");
    QTest::newRow("accepted") << L{mine} << 0;
    QTest::newRow("ok in lower case") << L{ackLine("MODE ROVER SURVEY MOW", "ok")} << 0;
    QTest::newRow("refused") << L{ackLine("MODE ROVER SURVEY MOW", "PARSING FAILED")} << 1;
    // Although it reports a failure, the echo names another command, so the panel goes on waiting
    // and the outcome stays -1.
    QTest::newRow("a late echo of an earlier MODE is not the answer")
        << L{ackLine("MODE ROVER", "PARSING FAILED")} << -1;
    QTest::newRow("a late echo, then the answer") << L{ackLine("MODE BASE TIME  ") + mine} << 0;
}

void ModePanelTest::setEchoes()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, outcome);
    ManualClock clock;
    Panel p(kMode);
    QVERIFY(applySteps(p.widget.get(), {"click:rdio_rover", "index:comboBox_Rtk=6"}));
    p.arm(false);
    QByteArray all;
    for (const QByteArray &chunk : qAsConst(chunks))
        all += chunk;
    // The chunks are joined and cut anew, so the borders in the rows do not matter; in the last
    // row a cut may fall inside either echo.
    p.feed(cutAtRandom(all, 9));
    QCOMPARE(p.outcome(), outcome);
    // With -1 nothing was reported and the list has no first entry to look at. The first argument
    // tells a set (false) from a read.
    if (outcome >= 0)
        QCOMPARE(p.states->at(0).at(0).toBool(), false);
}

void ModePanelTest::silenceTimesOutOnce()
{
    ManualClock clock;
    Panel p(kMode);
    p.arm(true, kQuery);
    clock.advance(2);
    // Unrelated output must neither end the wait nor start it afresh: still pending at 2, timed
    // out at 3, counted from arm.
    p.feed({"$GPGGA,1*00\r\n"});
    QCOMPARE(p.outcome(), -1);
    clock.advance(1);
    p.feed({"$GPGGA,1*00\r\n"});
    QCOMPARE(p.outcome(), int(CfgReplyTimeout));
    // A valid log after the timeout comes too late: it must not tick the rover button or add a
    // second report.
    p.feed({modeLog("MODE ROVER")});
    QVERIFY(!p.widget->checkTimeout());
    QCOMPARE(p.states->count(), 1);
    QVERIFY(stateIs(p.widget.get(), {"rdio_rover=0"}));
}

void ModePanelTest::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/language_Config_EN.qm")));
    QCoreApplication::installTranslator(&english);
    Panel p(kMode);
    // The texts are taken while the panel is built, so the translator is needed just for the
    // constructor, and the checks below also show that the panel keeps them after its removal.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(p.widget->findChild<QAbstractButton *>(QStringLiteral("rdio_base"))->text(), QStringLiteral("Mode base"));
    QCOMPARE(p.widget->findChild<QComboBox *>(QStringLiteral("comboBox_Rtk"))->itemText(6), QStringLiteral("Lawn mower mode"));
    QCOMPARE(p.widget->findChild<QLineEdit *>(QStringLiteral("lineEdit_distance"))->placeholderText(),
             QStringLiteral("Distance(optional)"));
    // Only the distance placeholder has an English text.
    QCOMPARE(p.widget->findChild<QLineEdit *>(QStringLiteral("lineEdit_lon"))->placeholderText(), QStringLiteral("纬度"));
}

// The test class has Q_OBJECT and is declared in a .cpp, so its moc output has to be included
// here, after the class.
QTEST_MAIN(ModePanelTest)
#include "tst_mode_panel.moc"
