// The CONFIG switch panels (AGNSS, PSRPOSBIAS, PSRVELDRPOS, RTCMCLOCKOFFSET): composing,
// reading the listing line and judging the echo.

#include "cfgtestkit.h"
#include "panels/config/cfgagnsswidget.h"
#include "panels/config/cfgswitchwidgets.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(const QMetaObject *)

namespace {

struct PanelUnderTest
{
    explicit PanelUnderTest(const QMetaObject *meta)
    {
        // Made the way the host makes panels: through the meta-object.
        QObject *object = meta->newInstance(Q_ARG(QWidget *, nullptr), Q_ARG(QTextBrowser *, &editor));
        panel.reset(qobject_cast<CfgSwitchWidget *>(object));
    }
    QRadioButton *radio(const char *name) const { return panel->findChild<QRadioButton *>(QLatin1String(name)); }
    // Arms a query or a set as the host does.
    void arm(bool isPoll, const QString &sent = QString())
    {
        panel->resetRequest();
        (isPoll ? panel->pollPending : panel->cfgPending) = true;
        panel->setRequestText(sent);
        panel->checkTimeout();
    }

    QTextBrowser editor;
    std::unique_ptr<CfgSwitchWidget> panel;
};

} // namespace

class PanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void form_data();
    void form();
    void composeOnClick_data();
    void composeOnClick();
    void readListing_data();
    void readListing();
    void echo_data();
    void echo();
    void bytesWhileIdleAreIgnored();

private:
    void addPanels();
};

void PanelsTest::addPanels()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QString>("key");
    QTest::newRow("AGNSS") << &cfgAGNSSWidget::staticMetaObject << "AGNSS";
    QTest::newRow("PSRPOSBIAS") << &cfgPsrPosBiasWidget::staticMetaObject << "PSRPOSBIAS";
    QTest::newRow("PSRVELDRPOS") << &cfgPsrveldrPosWidget::staticMetaObject << "PSRVELDRPOS";
    QTest::newRow("RTCMCLOCKOFFSET") << &cfgRtcmLockOffsetWidget::staticMetaObject << "RTCMCLOCKOFFSET";
}

void PanelsTest::form_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("enable");
    QTest::addColumn<QString>("disable");
    QTest::newRow("AGNSS") << &cfgAGNSSWidget::staticMetaObject << "指令格式说明： CONFIG AGNSS" << "开启"
                           << "关闭*";
    QTest::newRow("PSRPOSBIAS") << &cfgPsrPosBiasWidget::staticMetaObject << "指令格式说明： CONFIG PSRPOSBIAS"
                                << "开启" << "关闭*";
    QTest::newRow("PSRVELDRPOS") << &cfgPsrveldrPosWidget::staticMetaObject
                                 << "指令格式说明： CONFIG PSRVELDRPOS" << "开启*" << "关闭";
    QTest::newRow("RTCMCLOCKOFFSET") << &cfgRtcmLockOffsetWidget::staticMetaObject
                                     << "指令格式说明： CONFIG RTCMCLOCKOFFSET" << "开启*" << "关闭";
}

void PanelsTest::form()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QString, format);
    QFETCH(QString, enable);
    QFETCH(QString, disable);
    PanelUnderTest p(meta);
    QVERIFY(p.panel);
    QCOMPARE(p.panel->objectName(), QStringLiteral("CfgBaseWidget1"));
    QCOMPARE(p.panel->findChild<QLabel *>(QStringLiteral("label_3"))->text(), format);
    QCOMPARE(p.radio("radio_Yes")->text(), enable);
    QCOMPARE(p.radio("radio_No")->text(), disable);
    QVERIFY(!p.radio("radio_Yes")->isChecked());
    QVERIFY(!p.radio("radio_No")->isChecked());
}

void PanelsTest::composeOnClick_data()
{
    addPanels();
}

void PanelsTest::composeOnClick()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QString, key);
    PanelUnderTest p(meta);
    p.editor.setPlainText(QStringLiteral("earlier text"));
    p.radio("radio_Yes")->click();
    QCOMPARE(p.panel->composeCommand(), QStringLiteral("CONFIG %1 ENABLE \r\n").arg(key));
    QCOMPARE(p.editor.toPlainText(), QStringLiteral("CONFIG %1 ENABLE \n").arg(key));
    p.radio("radio_No")->click();
    QCOMPARE(p.panel->composeCommand(), QStringLiteral("CONFIG %1 DISABLE \r\n").arg(key));
    QCOMPARE(p.editor.toPlainText(), QStringLiteral("CONFIG %1 DISABLE \n").arg(key));
}

void PanelsTest::readListing_data()
{
    addPanels();
}

void PanelsTest::readListing()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QString, key);
    const QByteArray k = key.toLatin1();
    PanelUnderTest p(meta);
    QSignalSpy states(p.panel.get(), &CfgBaseWidget1::pollAndCfgState);
    ManualClock clock;

    // Lower-case key and value: found when the upper-case key is absent, read upper-cased.
    p.arm(true);
    p.editor.setPlainText(QStringLiteral("kept"));
    p.panel->onUpdateBuffer(listingLine("COM1", "CONFIG COM1 9600") + "$CONFIG," + k.toLower() + ",config "
                            + k.toLower() + " disable*00\r\n");
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(1).toInt(), int(CfgReplySuccess));
    QVERIFY(p.radio("radio_No")->isChecked());
    QCOMPARE(p.editor.toPlainText(), QStringLiteral("kept"));   // reading does not compose

    // Upper-case line, split before its value.
    p.arm(true);
    const QByteArray enable = listingLine(k, "CONFIG " + k + " ENABLE");
    p.panel->onUpdateBuffer(enable.left(enable.indexOf("ENA") + 2));
    QCOMPARE(states.count(), 1);
    p.panel->onUpdateBuffer(enable.mid(enable.indexOf("ENA") + 2));
    QCOMPARE(states.count(), 2);
    QVERIFY(p.radio("radio_Yes")->isChecked());
    QCOMPARE(states.at(1).at(2).toString(), QString::fromLatin1(enable));

    // A seventh field (an extra blank) is refused; the buttons keep their state.
    p.arm(true);
    p.panel->onUpdateBuffer(listingLine(k, "CONFIG " + k + "  DISABLE"));
    QCOMPARE(states.count(), 3);
    QCOMPARE(states.at(2).at(1).toInt(), int(CfgReplyFailure));
    QVERIFY(p.radio("radio_Yes")->isChecked());

    // A value that is neither ENABLE nor DISABLE.
    p.arm(true);
    p.panel->onUpdateBuffer(listingLine(k, "CONFIG " + k + " MAYBE"));
    QCOMPARE(states.at(3).at(1).toInt(), int(CfgReplyFailure));
}

void PanelsTest::echo_data()
{
    addPanels();
}

void PanelsTest::echo()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QString, key);
    const QByteArray k = key.toLatin1();
    PanelUnderTest p(meta);
    QSignalSpy states(p.panel.get(), &CfgBaseWidget1::pollAndCfgState);
    ManualClock clock;

    p.radio("radio_Yes")->click();
    p.arm(false, p.panel->composeCommand());
    p.panel->onUpdateBuffer(ackLine("CONFIG " + k + " ENABLE", "ok"));
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).toBool(), false);
    QCOMPARE(states.at(0).at(1).toInt(), int(CfgReplySuccess));

    p.radio("radio_No")->click();
    p.arm(false, p.panel->composeCommand());
    p.panel->onUpdateBuffer(ackLine("CONFIG " + k + " DISABLE", "PARAMETER ERROR"));
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.at(1).at(1).toInt(), int(CfgReplyFailure));
}

void PanelsTest::bytesWhileIdleAreIgnored()
{
    PanelUnderTest p(&cfgAGNSSWidget::staticMetaObject);
    QSignalSpy states(p.panel.get(), &CfgBaseWidget1::pollAndCfgState);
    p.panel->onUpdateBuffer(listingLine("AGNSS", "CONFIG AGNSS ENABLE"));
    QCOMPARE(states.count(), 0);
    QVERIFY(p.panel->replyBuffer.isEmpty());
    QVERIFY(!p.radio("radio_Yes")->isChecked());
}

QTEST_MAIN(PanelsTest)
#include "tst_panels.moc"
