// The generic form panel with every description of the $CFG table and the timing table's
// frequency-mask form: controls built, a checksummed reply read into them, chosen values
// composed into exact command text, and the replies it must refuse.

#include "cfgreply.h"
#include "cfgtestkit.h"
#include "panels/cfg/cfgcmditems.h"
#include "panels/cfg/cfgparentwidget.h"
#include "timingcmditems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

namespace {

const QString kFreqMaskKey = QStringLiteral("屏蔽卫星频点信息配置");

// Takes the frequency-mask form from the timing table and every other key from the $CFG table, so
// one data column can name a form of either. An unknown key is caught in forms(), which checks the
// line count before it builds anything.
CfgFormDesc formFor(const QString &key)
{
    if (key == kFreqMaskKey)
        return timingCmdItems().forms.value(key);
    return cfgCmdItems().forms().value(key);
}

// A generic form with its description applied the way the page host applies it: by name.
struct Form
{
    explicit Form(const CfgFormDesc &desc) : panel(nullptr, &editor), states(&panel, &CfgBaseWidget1::pollAndCfgState)
    {
        panel.setVariant(0);
        // The panel is reached by method name, so the compiler does not notice a renamed method or
        // a changed argument type. invokeMethod then returns false, and the && chain skips the
        // steps that follow. The direct connection runs each call before the next one starts, so
        // the command name and template are in place when the controls are created.
        bool ok = QMetaObject::invokeMethod(&panel, "setFormInfo", Qt::DirectConnection, Q_ARG(QString, desc.title),
                                            Q_ARG(QString, desc.cmdName), Q_ARG(QString, desc.setTemplate),
                                            Q_ARG(int, desc.flag));
        ok = ok
            && QMetaObject::invokeMethod(&panel, "createControls", Qt::DirectConnection, Q_ARG(int, desc.lineCount),
                                         Q_ARG(QVector<QString>, desc.lines));
        // A template of one character or none counts as no query, so the hand-built descriptions
        // below never set one.
        if (desc.queryTemplate.size() > 1) {
            ok = ok
                && QMetaObject::invokeMethod(&panel, "setQueryTemplate", Qt::DirectConnection,
                                             Q_ARG(QString, desc.queryTemplate), Q_ARG(int, desc.queryIndex));
        }
        applied = ok;
    }

    // Lines count from 0 here while the template's markers count from 1: control(0) supplies
    // #replace1. The result is null for a line whose kind builds no control.
    QWidget *control(int line) const { return panel.findChild<QWidget *>(QStringLiteral("AutoControl_%1").arg(line)); }
    // "#n" for a combo box's index, "[x]"/"[ ]" for a check box, the text of a line edit.
    QString shown(int line) const
    {
        // Casting a null widget gives null, so a line without a control falls through to "?" and
        // the list from allShown() keeps one entry per line.
        QWidget *w = control(line);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return QStringLiteral("#%1").arg(combo->currentIndex());
        if (auto *check = qobject_cast<QCheckBox *>(w))
            return check->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        return QStringLiteral("?");
    }
    QStringList allShown() const
    {
        QStringList values;
        for (int i = 0; i < panel.lineCount(); ++i)
            values << shown(i);
        return values;
    }
    // As a user would: pick an option, or type and leave the field.
    void choose(int line, const QString &value)
    {
        // For a combo box the leading "#" is cut off, so "#4" selects index 4. setCurrentIndex()
        // raises no change signal when that index is already current. setText() does not raise
        // editingFinished, so it is emitted by hand to stand for leaving the field.
        QWidget *w = control(line);
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            combo->setCurrentIndex(value.mid(1).toInt());
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            check->setChecked(value == QLatin1String("[x]"));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setText(value);
            emit edit->editingFinished();
        }
    }
    // Arms a query, feeds the bytes, returns the report flag (-1: none).
    int query(const QByteArray &bytes)
    {
        // Old reports are dropped first, so -1 means that these very bytes brought no report. The
        // request is reset before it is armed, and the bytes come last, when the panel is already
        // waiting for them. Argument 1 of the signal is the report flag; argument 2 is the text
        // that forms() and refusedReplies() look at.
        states.clear();
        panel.resetRequest();
        panel.pollPending = true;
        panel.checkTimeout();
        panel.onUpdateBuffer(bytes);
        return states.isEmpty() ? -1 : states.last().at(1).toInt();
    }
    int set(const QString &sent, const QByteArray &bytes)
    {
        states.clear();
        panel.resetRequest();
        panel.cfgPending = true;
        // The panel needs the sent text to tell whose acknowledgement arrives: with
        // "$CFGRTK,30,2,1" sent, an OK that names CFGNAV leaves it waiting.
        panel.setRequestText(sent);
        panel.checkTimeout();
        panel.onUpdateBuffer(bytes);
        return states.isEmpty() ? -1 : states.last().at(1).toInt();
    }
    // The editor's text as Send puts it on the wire.
    QString editorText() const { return CfgReply::toWireText(editor.toPlainText()); }

    // The order of these members matters. The panel is given the editor's address and the spy
    // watches the panel, so they are built in this order and destroyed in reverse, the spy first
    // and the editor last.
    QTextBrowser editor;
    CFGParentWidget panel;
    QSignalSpy states;
    bool applied = false;
};

QByteArray badChecksum(const QByteArray &body)
{
    // Changes only the first digit after the star, and in a way that cannot give the right one: 0
    // becomes 1 and anything else becomes 0, so *14 turns into *04. The body must hold no star of
    // its own, because the first one found is taken.
    QByteArray line = withChecksum(body);
    const int star = line.indexOf('*');
    line[star + 1] = line.at(star + 1) == '0' ? '1' : '0';
    return line;
}

} // namespace

class CfgGenericTest : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void positioningCorrectionMask_data();
    void positioningCorrectionMask();
    void emptyEditLeavesEmptyField();
    void buildingWritesNothingAndEveryKindComposes();
    void lineWithoutControlKeepsItsMarker();
    void refusedReplies_data();
    void refusedReplies();
    void extraPartsAccepted();
    void tooManyLinesGiveEmptyForm();
    void acknowledgements_data();
    void acknowledgements();
    void filledQuery();
};

void CfgGenericTest::forms_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("reply");       // body of the reply line
    QTest::addColumn<QStringList>("shown");      // controls after the reply
    QTest::addColumn<QStringList>("choices");    // per line; empty: left as it is
    QTest::addColumn<QString>("command");        // editor after the choices

    // The two combos travel as plain indexes: 2 in the reply selects "#2", and choosing "#4"
    // writes 4. The position and frequency-mask rows below differ, since their combos travel as
    // option text.
    QTest::newRow("RTK") << "RTK应用模式配置" << QByteArray("CFGRTK,30,2,1") << QStringList{"30", "#2", "#1"}
                         << QStringList{"60", "#4", "#0"} << "$CFGRTK,60,4,0\r\n";
    QTest::newRow("wake-up") << "唤醒指令配置" << QByteArray("CFGACC,100,0") << QStringList{"100", "#0"}
                             << QStringList{"50", "#1"} << "$CFGACC,50,1\r\n";
    // Four controls share three values here, because the last two combos are bits of one mask. A
    // reply of 2 is binary 10, so the first combo reads "#0" and the second "#1"; choosing "#1"
    // and "#0" writes 1. The empty choice leaves the second field at 1000.
    QTest::newRow("rate 5") << "定位频率配置_LZ7" << QByteArray("CFGNAV,500,1000,2")
                            << QStringList{"500", "1000", "#0", "#1"} << QStringList{"1000", "", "#1", "#0"}
                            << "$CFGNAV,1000,1000,1\r\n";
    QTest::newRow("rate 4") << "定位频率配置_LZ9" << QByteArray("CFGNAV,100,200,10") << QStringList{"100", "200", "10"}
                            << QStringList{"1000", "1000", "1000"} << "$CFGNAV,1000,1000,1000\r\n";
    QTest::newRow("heading") << "航向角配置" << QByteArray("CFGCOG,1") << QStringList{"#1"} << QStringList{"#0"}
                             << "$CFGCOG,0\r\n";
    // Four combos in one mask on family 5, three on family 4.
    QTest::newRow("time pulse 5") << "PPS脉冲配置_LZ7" << QByteArray("CFGTP,1000000,100000,13,50,-20,7")
                                  << QStringList{"1000000", "100000", "#1", "#0", "#1", "#1", "50", "-20", "7"}
                                  << QStringList{"", "200000", "#0", "#1", "#1", "#0", "", "", ""}
                                  << "$CFGTP,1000000,200000,6,50,-20,7\r\n";
    // Lower combos hold lower bits: 5 is 1 + 4, so the three read on, off, on, and turning all of
    // them on writes 1 + 2 + 4 = 7. In the row above, 13 is 1 + 4 + 8, and the chosen off, on, on,
    // off writes 2 + 4 = 6.
    QTest::newRow("time pulse 4") << "PPS脉冲配置_LZ9" << QByteArray("CFGTP,1000000,100000,5,0,0,0")
                                  << QStringList{"1000000", "100000", "#1", "#0", "#1", "0", "0", "0"}
                                  << QStringList{"", "", "#1", "#1", "#1", "", "", ""}
                                  << "$CFGTP,1000000,100000,7,0,0,0\r\n";
    QTest::newRow("time aiding") << "时间辅助信息配置" << QByteArray("AIDTIME,2024,5,6,7,8,9,100")
                                 << QStringList{"2024", "5", "6", "7", "8", "9", "100"}
                                 << QStringList{"2025", "", "", "", "", "", ""} << "$AIDTIME,2025,5,6,7,8,9,100\r\n";
    // The hemispheres are read and written by their text.
    QTest::newRow("position aiding") << "位置辅助信息配置" << QByteArray("AIDPOS,3150.123456,S,12130.654321,W,12.5")
                                     << QStringList{"3150.123456", "#1", "12130.654321", "#1", "12.5"}
                                     << QStringList{"", "#0", "", "#0", ""}
                                     << "$AIDPOS,3150.123456,N,12130.654321,E,12.5\r\n";
    QTest::newRow("aiding data 5")
        << "辅助数据配置_LZ7" << QByteArray("AIDINFO,H1,H2,H3,H4,H5,H6,H7,H8,H9")
        << QStringList{"H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9"}
        << QStringList{"H10", "", "", "", "", "", "", "", ""} << "$AIDINFO,H10,H2,H3,H4,H5,H6,H7,H8,H9\r\n";
    // The value of line 1 never lands inside the markers of lines 10 and 11.
    QTest::newRow("aiding data 4")
        << "辅助数据配置_LZ9" << QByteArray("AIDINFO,H1,H2,H3,H4,H5,H6,H7,H8,H10,H11,H9")
        << QStringList{"H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H10", "H11", "H9"}
        << QStringList{"A1", "", "", "", "", "", "", "", "A10", "A11", ""}
        << "$AIDINFO,A1,H2,H3,H4,H5,H6,H7,H8,A10,A11,H9\r\n";
    QTest::newRow("elevation mask") << "卫星截止角度配置" << QByteArray("CFGMSK,5") << QStringList{"5"}
                                    << QStringList{"-10"} << "$CFGMSK,-10\r\n";
    QTest::newRow("thousand weeks") << "千周配置" << QByteArray("CFGKILOWEEK,2") << QStringList{"2"} << QStringList{"3"}
                                    << "$CFGKILOWEEK,3\r\n";
    QTest::newRow("leap second") << "闰秒配置" << QByteArray("CFGLEAPSEC,2,1,18,4,18,18")
                                 << QStringList{"#2", "#1", "18", "4", "18", "18"}
                                 << QStringList{"#1", "#0", "", "", "", ""} << "$CFGLEAPSEC,1,0,18,4,18,18\r\n";
    // "H#replace2" reads its value without the "H", so the next command carries one "H".
    QTest::newRow("frequency mask") << kFreqMaskKey << QByteArray("CFGFREQMASK,BDSB1I,H00000001,h0000ff00")
                                    << QStringList{"#4", "00000001", "0000ff00"} << QStringList{"#0", "", ""}
                                    << "$CFGFREQMASK,GPSL1CA,H00000001,H0000ff00\r\n";
}

// Takes one form through a full round: the description builds the controls, a reply fills them,
// the choices change some of them, and the command must come out exactly. Fields that were not
// chosen must go out with the values the reply brought.
void CfgGenericTest::forms()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, choices);
    QFETCH(QString, command);
    ManualClock clock;
    const CfgFormDesc desc = formFor(key);
    QVERIFY(desc.lineCount > 0);
    Form form(desc);
    QVERIFY(form.applied);
    QCOMPARE(form.panel.lineCount(), desc.lineCount);
    // Every line of a table form must have its control. A line of an unknown kind would still be
    // counted by lineCount() but would have no AutoControl_ child, so the two numbers would
    // differ.
    QCOMPARE(form.panel.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^AutoControl_"))).size(),
             desc.lineCount);
    QCOMPARE(form.panel.cmdName(), desc.cmdName);
    QCOMPARE(form.panel.findChild<QLabel *>(QStringLiteral("label_config_name"))->text(), desc.cmdName);
    QVERIFY(form.panel.isGeneric);

    // Other output first, then the reply line with its checksum.
    const QByteArray line = withChecksum(reply);
    QCOMPARE(form.query("$GPGGA,1,2*00\r\n" + line), int(CfgReplySuccess));
    // The last two bytes, CR and LF, are left out on both sides, so the comparison does not depend
    // on whether the panel reports the line end.
    QCOMPARE(form.states.last().at(2).toString().left(line.size() - 2), QString::fromLatin1(line.left(line.size() - 2)));
    QCOMPARE(form.allShown(), shown);

    for (int i = 0; i < choices.size(); ++i) {
        if (!choices.at(i).isEmpty())
            form.choose(i, choices.at(i));
    }
    // Composes once more from the current controls, whichever signals the choices raised. This
    // test therefore checks the final text only; that a single change composes by itself is
    // checked in positioningCorrectionMask() and the tests after it.
    form.panel.EditEventSlot();
    QCOMPARE(form.editorText(), command);
    QCOMPARE(form.panel.composedCommand(), command);
}

void CfgGenericTest::positioningCorrectionMask_data()
{
    QTest::addColumn<int>("ionosphere");
    QTest::addColumn<int>("troposphere");
    QTest::addColumn<QString>("command");
    // Ionosphere is worth 1 and troposphere 2, so both together give 3.
    QTest::newRow("ionosphere on") << 1 << 0 << "$CFGNAV,1000,1000,1\r\n";
    QTest::newRow("both on") << 1 << 1 << "$CFGNAV,1000,1000,3\r\n";
    QTest::newRow("troposphere on") << 0 << 1 << "$CFGNAV,1000,1000,2\r\n";
    QTest::newRow("none") << 0 << 0 << "$CFGNAV,1000,1000,0\r\n";
}

void CfgGenericTest::positioningCorrectionMask()
{
    QFETCH(int, ionosphere);
    QFETCH(int, troposphere);
    QFETCH(QString, command);
    // No reply is read and EditEventSlot() is not called, so the editor text can only come from
    // the signals of the choices themselves.
    Form form(formFor(QStringLiteral("定位频率配置_LZ7")));
    form.choose(0, QStringLiteral("1000"));
    form.choose(1, QStringLiteral("1000"));
    form.choose(2, QStringLiteral("#%1").arg(1 - ionosphere));   // make sure each combo changes
    form.choose(3, QStringLiteral("#%1").arg(1 - troposphere));
    form.choose(2, QStringLiteral("#%1").arg(ionosphere));
    form.choose(3, QStringLiteral("#%1").arg(troposphere));
    QCOMPARE(form.editorText(), command);
}

void CfgGenericTest::emptyEditLeavesEmptyField()
{
    Form form(formFor(QStringLiteral("时间辅助信息配置")));
    form.choose(0, QStringLiteral("2024"));
    // An empty field keeps its comma. The command has seven values, so six commas follow 2024 and
    // a later value cannot slide into an earlier place.
    QCOMPARE(form.editorText(), QStringLiteral("$AIDTIME,2024,,,,,,\r\n"));
    form.choose(6, QStringLiteral(" 5 "));
    // Blanks typed around a value go into the command as they are, not trimmed.
    QCOMPARE(form.editorText(), QStringLiteral("$AIDTIME,2024,,,,,, 5 \r\n"));
}

void CfgGenericTest::buildingWritesNothingAndEveryKindComposes()
{
    CfgFormDesc desc;
    desc.lineCount = 3;
    // The number before the first comma picks the control: 1 a check box, 2 a line edit, 3 a combo
    // box, whose options are separated by "======".
    desc.lines = {QStringLiteral("1,Enable:"), QStringLiteral("3,Mode:,a======b"), QStringLiteral("2,Value:,0~9")};
    desc.setTemplate = QStringLiteral("$CFGTEST,#replace1,#replace2,#replace3\r\n");
    desc.cmdName = QStringLiteral("$CFGTEST");
    Form form(desc);
    form.editor.setPlainText(QStringLiteral("untouched"));
    QCOMPARE(form.editor.toPlainText(), QStringLiteral("untouched"));
    // A check box and a combo share no row: the combo starts a new one.
    QCOMPARE(form.allShown(), (QStringList{"[ ]", "#0", ""}));

    // A checked box writes 1, the combo writes its index 0, and the untouched line edit leaves its
    // field empty.
    qobject_cast<QCheckBox *>(form.control(0))->setChecked(true);
    QCOMPARE(form.editorText(), QStringLiteral("$CFGTEST,1,0,\r\n"));
    form.choose(1, QStringLiteral("#1"));
    QCOMPARE(form.editorText(), QStringLiteral("$CFGTEST,1,1,\r\n"));
    qobject_cast<QLineEdit *>(form.control(2))->setText(QStringLiteral("7"));
    QCOMPARE(form.editorText(), QStringLiteral("$CFGTEST,1,1,\r\n"));   // typing alone composes nothing
    emit qobject_cast<QLineEdit *>(form.control(2))->editingFinished();
    QCOMPARE(form.editorText(), QStringLiteral("$CFGTEST,1,1,7\r\n"));

    // A reply sets the check box by number.
    ManualClock clock;
    QCOMPARE(form.query(withChecksum("CFGTEST,0,0,3")), int(CfgReplySuccess));
    QCOMPARE(form.allShown(), (QStringList{"[ ]", "#0", "3"}));
}

void CfgGenericTest::lineWithoutControlKeepsItsMarker()
{
    CfgFormDesc desc;
    desc.lineCount = 2;
    desc.lines = {QStringLiteral("9,Odd:,x"), QStringLiteral("2,Value:,")};
    desc.setTemplate = QStringLiteral("$CFGTEST,#replace1,#replace2\r\n");
    desc.cmdName = QStringLiteral("$CFGTEST");
    Form form(desc);
    QVERIFY(!form.control(0));
    form.choose(1, QStringLiteral("4"));
    QCOMPARE(form.editorText(), QStringLiteral("$CFGTEST,#replace1,4\r\n"));
}

void CfgGenericTest::refusedReplies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one part short") << "RTK应用模式配置" << withChecksum("CFGRTK,30,2");
    QTest::newRow("bad checksum") << "RTK应用模式配置" << badChecksum("CFGRTK,30,2,1");
    QTest::newRow("no checksum") << "RTK应用模式配置" << QByteArray("$CFGRTK,30,2,1\r\n");
    QTest::newRow("three-digit checksum") << "航向角配置" << QByteArray("$CFGCOG,1*05F\r\n");
    // The value right after the name is good in this row, and so it is in the next one.
    // refusedReplies() compares all controls with their state before the reply, so a panel that
    // stored 30 and only then failed on the bad index would be caught.
    QTest::newRow("index out of range") << "RTK应用模式配置" << withChecksum("CFGRTK,30,5,1");
    QTest::newRow("negative index") << "RTK应用模式配置" << withChecksum("CFGRTK,30,2,-1");
    QTest::newRow("index no number") << "航向角配置" << withChecksum("CFGCOG,x");
    QTest::newRow("unknown option text") << "位置辅助信息配置" << withChecksum("AIDPOS,1,Q,2,E,3");
    QTest::newRow("mask no number") << "定位频率配置_LZ7" << withChecksum("CFGNAV,100,100,on");
    // CFGCOGX begins with the expected name, so comparing only the start of the line would take it
    // for a CFGCOG reply.
    QTest::newRow("another command") << "航向角配置" << withChecksum("CFGCOGX,1");
}

void CfgGenericTest::refusedReplies()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, bytes);
    ManualClock clock;
    Form form(formFor(key));
    form.editor.setPlainText(QStringLiteral("before"));
    const QStringList before = form.allShown();
    // A refused reply is reported as a failure with empty text, changes neither controls nor
    // editor, and ends the query, so the panel does not go on waiting for a better line.
    QCOMPARE(form.query(bytes), int(CfgReplyFailure));
    QCOMPARE(form.states.last().at(2).toString(), QString());
    QCOMPARE(form.allShown(), before);
    QCOMPARE(form.editor.toPlainText(), QStringLiteral("before"));
    QVERIFY(!form.panel.pollPending);
}

void CfgGenericTest::extraPartsAccepted()
{
    ManualClock clock;
    Form form(formFor(QStringLiteral("RTK应用模式配置")));
    // Surplus values are ignored, here the two 9s, while refusedReplies() shows that a missing one
    // is a failure.
    QCOMPARE(form.query(withChecksum("CFGRTK,30,3,1,9,9")), int(CfgReplySuccess));
    QCOMPARE(form.allShown(), (QStringList{"30", "#3", "#1"}));
    // A reply in two pieces is read once its line ends.
    QCOMPARE(form.query("$CFGRTK,10,1"), -1);
    // The first piece is 12 bytes long, so mid(12) goes on at ",0". It is handed straight to
    // onUpdateBuffer(), because query() would reset the request and lose the first piece. The
    // single report counted next shows that the first piece raised none.
    form.panel.onUpdateBuffer(withChecksum("CFGRTK,10,1,0").mid(12));
    QCOMPARE(form.states.size(), 1);
    QCOMPARE(form.allShown(), (QStringList{"10", "#1", "#0"}));
}

void CfgGenericTest::tooManyLinesGiveEmptyForm()
{
    ManualClock clock;
    CfgFormDesc desc = formFor(QStringLiteral("千周配置"));
    // With 33 lines the panel builds no controls at all instead of the first few. A reply to its
    // command name still succeeds, because there is no line left to fill, and nothing is composed
    // into the editor.
    desc.lineCount = 33;
    desc.lines = QVector<QString>(33, QStringLiteral("2,Value:,"));
    Form form(desc);
    QCOMPARE(form.panel.lineCount(), 0);
    QVERIFY(form.panel.findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(form.query(withChecksum("CFGKILOWEEK,4")), int(CfgReplySuccess));
    QVERIFY(form.editorText().isEmpty());
}

void CfgGenericTest::acknowledgements_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("flag");   // -1: still waiting
    QTest::newRow("ok") << withChecksum("OK,CFGRTK") << int(CfgReplySuccess);
    QTest::newRow("bare ok") << withChecksum("OK") << int(CfgReplySuccess);
    QTest::newRow("fail") << withChecksum("FAIL,CFGRTK") << int(CfgReplyFailure);
    // A line that is not an answer to the sent command is passed over, and the panel keeps
    // waiting. The same goes for an acknowledgement with a bad checksum, unlike a query, where a
    // bad checksum on the reply line is already a failure.
    QTest::newRow("other command's ok") << withChecksum("OK,CFGNAV") << -1;
    QTest::newRow("other command's ok, then ours") << withChecksum("OK,CFGNAV") + withChecksum("OK,CFGRTK")
                                                   << int(CfgReplySuccess);
    QTest::newRow("ok then fail: first line wins") << withChecksum("OK,CFGRTK") + withChecksum("FAIL,CFGRTK")
                                                   << int(CfgReplySuccess);
    QTest::newRow("ok with bad checksum") << badChecksum("OK,CFGRTK") << -1;
    QTest::newRow("line not complete") << QByteArray("$OK,CFGRTK") << -1;
    QTest::newRow("ok inside a word") << withChecksum("OKAY,CFGRTK") << -1;
}

void CfgGenericTest::acknowledgements()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, flag);
    ManualClock clock;
    Form form(formFor(QStringLiteral("RTK应用模式配置")));
    QCOMPARE(form.set(QStringLiteral("$CFGRTK,30,2,1\r\n"), bytes), flag);
    // The set stays pending exactly when no report was raised; a success and a failure both end
    // it.
    QCOMPARE(form.panel.cfgPending, flag < 0);
}

void CfgGenericTest::filledQuery()
{
    Form form(formFor(kFreqMaskKey));
    // Some queries carry a value of the form. Index 0 means that the first line supplies it, and
    // the combo goes in by its option text, so choosing "#2" asks for GPSL2C and not for 2.
    QCOMPARE(form.panel.queryTemplate(), QStringLiteral("$CFGFREQMASK,#replace1\r\n"));
    QCOMPARE(form.panel.queryIndex(), 0);
    form.choose(0, QStringLiteral("#2"));
    QCOMPARE(form.panel.filledQuery(), QStringLiteral("$CFGFREQMASK,GPSL2C\r\n"));
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class, for the slots to be found and linked.
QTEST_MAIN(CfgGenericTest)
#include "tst_cfg_generic.moc"
