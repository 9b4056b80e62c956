// The status bar's receiver slots: port-list refresh with the vanished-port reset, marks, TTFF
// buttons, sizing.
#include "elidingcombobox.h"
#include "statusbarwidget.h"

#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QtTest>

// Each test builds its own bar and hands it port lists through onPortAddedOrRemoved(), so the
// results do not depend on the ports of the machine. Outgoing requests are caught with signal
// spies, and the widgets are read straight from the bar's per-slot lists.
class StatusBarTest : public QObject
{
    Q_OBJECT
private slots:
    void builtState();
    void vanishedPortResetsConnectedSlot();
    void idleSlotTakesFirstPort();
    void networkAddressIsKept_data();
    void networkAddressIsKept();
    void radioMarksStayUnique();
    void buttonsCarryTheirSlot();
    void widthsFollowTheBar_data();
    void widthsFollowTheBar();
    void portAndRateReadable_data();
    void portAndRateReadable();
};

void StatusBarTest::builtState()
{
    StatusBarWidget bar;
    for (int slot = 0; slot < StatusBarWidget::SlotCount; ++slot) {
        // Before the first port list arrives the box holds one blank entry, so its count is 1 and
        // not 0.
        QCOMPARE(bar.m_portOrIpComboList[slot]->count(), 1);
        QCOMPARE(bar.m_portOrIpComboList[slot]->currentText(), QString());
        QCOMPARE(bar.m_baudOrPortComboList[slot]->count(), 9);
        QCOMPARE(bar.m_baudOrPortComboList[slot]->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(bar.m_baudOrPortComboList[slot]->itemText(8), QStringLiteral("921600"));
        QCOMPARE(bar.m_productComboList[slot]->count(), 1);
        QCOMPARE(bar.m_connectBtnList[slot]->text(), QStringLiteral(" 连接"));
        QVERIFY(bar.m_deleteBtnList[slot]->isHidden());
        // Slot 0 alone is laid out at the start. isHidden() is tested because the bar itself is
        // not shown, and isVisible() would be false for all the slots.
        QCOMPARE(bar.m_frameList[slot]->isHidden(), slot != 0);
        QCOMPARE(bar.m_connectShown[slot], 0);
    }
    QCOMPARE(bar.m_colorLabelList[3]->styleSheet(), QStringLiteral("background-color: #66cc00;"));
    bar.onGetCurLineColor(1, QStringLiteral("#123456"));
    QCOMPARE(bar.m_colorLabelList[1]->styleSheet(), QStringLiteral("background-color: #123456;"));
}

// Walks slot 1 through three refreshes: its port still present, its port gone, and a further
// change once the slot is idle again. The middle one alone may report a lost connection.
void StatusBarTest::vanishedPortResetsConnectedSlot()
{
    StatusBarWidget bar;
    QSignalSpy vanished(&bar, &StatusBarWidget::sendRecConnectStatue);
    bar.onPortAddedOrRemoved({QStringLiteral("COM1"), QStringLiteral("COM7")});
    bar.m_portOrIpComboList[1]->setCurrentText(QStringLiteral("COM7"));
    QCOMPARE(bar.m_portOrIpComboList[1]->currentText(), QStringLiteral("COM7"));
    // What the main window does when slot 1 is connected.
    bar.setSlotLink(1, StatusBarWidget::SerialLinkKind, QStringLiteral("COM7"));
    bar.m_connectBtnList[1]->setText(QStringLiteral(" 断开"));
    // The casts give the list elements one common type, without which the braced list would not
    // compile. Disabled fields are part of the connected state that the reset has to undo.
    for (QWidget *field : {static_cast<QWidget *>(bar.m_portOrIpComboList[1]),
                           static_cast<QWidget *>(bar.m_baudOrPortComboList[1]),
                           static_cast<QWidget *>(bar.m_recNameEditList[1]),
                           static_cast<QWidget *>(bar.m_productComboList[1])})
        field->setEnabled(false);

    // A refresh that still contains COM7 must leave the connected slot as it is.
    bar.onPortAddedOrRemoved({QStringLiteral("COM1"), QStringLiteral("COM7")});
    QCOMPARE(vanished.count(), 0);
    QCOMPARE(bar.m_portOrIpComboList[1]->currentText(), QStringLiteral("COM7"));

    // COM7 is missing now: the signal carries the slot and the lost port, the fields are enabled
    // again, and the slot falls back to the first port of the new list, COM2.
    bar.onPortAddedOrRemoved({QStringLiteral("COM2"), QStringLiteral("COM3")});
    QCOMPARE(vanished.count(), 1);
    QCOMPARE(vanished.at(0).at(0).toInt(), 1);
    QCOMPARE(vanished.at(0).at(1).toString(), QStringLiteral("COM7"));
    QCOMPARE(bar.m_connectBtnList[1]->text(), QStringLiteral(" 连接"));
    QVERIFY(bar.m_portOrIpComboList[1]->isEnabled());
    QVERIFY(bar.m_baudOrPortComboList[1]->isEnabled());
    QVERIFY(bar.m_recNameEditList[1]->isEnabled());
    QVERIFY(bar.m_productComboList[1]->isEnabled());
    QCOMPARE(bar.m_connectShown[1], 0);
    QCOMPARE(bar.m_portOrIpComboList[1]->currentText(), QStringLiteral("COM2"));

    // COM2 disappears as well, but the slot is no longer connected, so the count stays at 1.
    bar.onPortAddedOrRemoved({QStringLiteral("COM3")});
    QCOMPARE(vanished.count(), 1);
}

// An idle slot moves silently from the vanished COM7 to COM4, the first port of the new list. An
// empty list leaves the box with no entries at all, not with the blank one it was built with.
void StatusBarTest::idleSlotTakesFirstPort()
{
    StatusBarWidget bar;
    QSignalSpy vanished(&bar, &StatusBarWidget::sendRecConnectStatue);
    bar.onPortAddedOrRemoved({QStringLiteral("COM7")});
    bar.onPortAddedOrRemoved({QStringLiteral("COM4"), QStringLiteral("COM5")});
    QCOMPARE(vanished.count(), 0);
    QCOMPARE(bar.m_portOrIpComboList[0]->currentText(), QStringLiteral("COM4"));
    bar.onPortAddedOrRemoved({});
    QCOMPARE(bar.m_portOrIpComboList[0]->count(), 0);
}

// The last row shows that the check for a serial name is case-sensitive: "com3" is kept like a
// network address although it is not among the ports.
void StatusBarTest::networkAddressIsKept_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("ports");
    QTest::newRow("ip, ports") << QStringLiteral("192.168.1.20") << QStringList{QStringLiteral("COM1"), QStringLiteral("COM2")};
    QTest::newRow("ip, no ports") << QStringLiteral("192.168.1.20") << QStringList();
    QTest::newRow("lower-case com is no serial port") << QStringLiteral("com3") << QStringList{QStringLiteral("COM1")};
}

void StatusBarTest::networkAddressIsKept()
{
    QFETCH(QString, address);
    QFETCH(QStringList, ports);
    StatusBarWidget bar;
    QSignalSpy vanished(&bar, &StatusBarWidget::sendRecConnectStatue);
    // Added as an entry first, because setCurrentText() on a box that is not editable can select
    // only a text that is in its list.
    bar.m_portOrIpComboList[2]->addItem(address);
    bar.m_portOrIpComboList[2]->setCurrentText(address);
    bar.m_connectBtnList[2]->setText(QStringLiteral(" 断开"));
    // The second round shows that the address is carried over and not added again: with two ports
    // the count is 3 both times, and with no ports it is 1.
    for (int round = 0; round < 2; ++round) {
        bar.onPortAddedOrRemoved(ports);
        QComboBox *combo = bar.m_portOrIpComboList[2];
        QCOMPARE(combo->count(), ports.size() + 1);
        QCOMPARE(combo->itemText(combo->count() - 1), address);
        QCOMPARE(combo->currentText(), address);
    }
    QCOMPARE(vanished.count(), 0);
    QCOMPARE(bar.m_connectBtnList[2]->text(), QStringLiteral(" 断开"));
}

void StatusBarTest::radioMarksStayUnique()
{
    StatusBarWidget bar;
    for (QFrame *frame : bar.m_frameList)
        frame->show();
    bar.show();
    QSignalSpy chosen(&bar, &StatusBarWidget::chooseBtnClick);
    // The third click hits a button that is already checked. It still emits the signal, which
    // makes three, and the mark stays on slot 0.
    bar.m_radioBtnList[2]->click();
    bar.m_radioBtnList[0]->click();
    bar.m_radioBtnList[0]->click();
    QCOMPARE(chosen.count(), 3);
    QCOMPARE(chosen.at(0).at(0).toInt(), 2);
    QCOMPARE(chosen.at(2).at(0).toInt(), 0);
    for (int slot = 0; slot < StatusBarWidget::SlotCount; ++slot)
        QCOMPARE(bar.m_radioBtnList[slot]->isChecked(), slot == 0);
}

void StatusBarTest::buttonsCarryTheirSlot()
{
    StatusBarWidget bar;
    QSignalSpy ttff(&bar, &StatusBarWidget::sendTTFFCmd);
    QSignalSpy connects(&bar, &StatusBarWidget::connectBtnClick);
    QSignalSpy colors(&bar, &StatusBarWidget::chooseLineColor);
    QSignalSpy deletes(&bar, &StatusBarWidget::deleteBtnClick);
    bar.m_ttffColdBtnList[2]->click();
    bar.m_ttffWarmBtnList[2]->click();
    bar.m_ttffHotBtnList[2]->click();
    bar.m_connectBtnList[3]->click();
    bar.m_colorBtnList[1]->click();
    // A click on slot 0's delete button must not ask for a deletion, so the count checked at the
    // end is 0.
    bar.m_deleteBtnList[0]->click();
    QCOMPARE(ttff.count(), 3);
    // The second argument tells the start kinds apart: 1 for cold, 2 for warm and 3 for hot, in
    // the order of the clicks above. The first is the slot, 2 in each case.
    for (int kind = 1; kind <= 3; ++kind) {
        QCOMPARE(ttff.at(kind - 1).at(0).toInt(), 2);
        QCOMPARE(ttff.at(kind - 1).at(1).toInt(), kind);
    }
    QCOMPARE(connects.count(), 1);
    QCOMPARE(connects.at(0).at(0).toInt(), 3);
    QCOMPARE(colors.count(), 1);
    QCOMPARE(colors.at(0).at(0).toInt(), 1);
    QCOMPARE(deletes.count(), 0);
}

// A field takes a tenth of the bar's width but at least 100: 900 / 10 = 90 is raised to 100, and
// 1920 / 10 gives 192.
void StatusBarTest::widthsFollowTheBar_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("fieldWidth");
    QTest::newRow("narrow") << 900 << 100;
    QTest::newRow("1920") << 1920 << 192;
}

void StatusBarTest::widthsFollowTheBar()
{
    QFETCH(int, barWidth);
    QFETCH(int, fieldWidth);
    StatusBarWidget bar;
    // Equal minimum and maximum pin the width, so the contents cannot push the bar wider than the
    // row asks for.
    bar.setMinimumWidth(barWidth);
    bar.setMaximumWidth(barWidth);
    bar.resize(barWidth, 275);
    bar.grab(); // paints
    QCOMPARE(bar.width(), barWidth);
    QCOMPARE(bar.m_connectBtnList[0]->minimumWidth(), fieldWidth);
    QCOMPARE(bar.m_connectBtnList[0]->maximumWidth(), fieldWidth);
    QCOMPARE(bar.m_productComboList[3]->maximumWidth(), fieldWidth);
}

void StatusBarTest::portAndRateReadable_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("whole");
    QTest::newRow("pty, 1920") << 1920 << QStringLiteral("/dev/pts/12") << true;
    QTest::newRow("pty, narrow") << 900 << QStringLiteral("/dev/pts/12") << true;
    QTest::newRow("USB path, 1920") << 1920 << QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")
                                    << false;
}

void StatusBarTest::portAndRateReadable()
{
    QFETCH(int, barWidth);
    QFETCH(QString, port);
    QFETCH(bool, whole);
    StatusBarWidget bar;
    bar.setFixedWidth(barWidth);
    // The tested port comes second on purpose. The slot takes the first one by itself, so the port
    // is selected explicitly below.
    bar.onPortAddedOrRemoved({QStringLiteral("/dev/ttyS0"), port});
    auto *ports = qobject_cast<ElidingComboBox *>(bar.m_portOrIpComboList[0]);
    QVERIFY(ports);
    ports->setCurrentIndex(ports->findText(port));
    QComboBox *rates = bar.m_baudOrPortComboList[0];
    bar.grab(); // paints: the boxes take their widths
    // The port box may grow to a sixth of the bar or have the common field width: 320 or 192 at a
    // width of 1920, 150 or 100 at 900.
    QVERIFY(ports->width() <= barWidth / 6 || ports->width() == qMax(barWidth / 10, 100));

    // Every rate shows whole.
    for (const QString &rate : {QStringLiteral("460800"), QStringLiteral("921600")}) {
        rates->setCurrentText(rate);
        QStyleOptionComboBox option;
        option.initFrom(rates);
        // The style returns the part of the box left for text, without arrow and frame. The rate's
        // width in pixels is compared with this and not with the width of the whole box.
        const int label = rates->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, rates).width();
        QVERIFY2(rates->fontMetrics().horizontalAdvance(rate) <= label, qPrintable(rate));
    }
    // The port shows whole, or its start and end around an ellipsis, with the whole name as tool tip.
    const QString shown = ports->shownText(ports->labelWidth());
    QCOMPARE(ports->toolTip(), port);
    if (whole) {
        QCOMPARE(shown, port);
    } else {
        // U+2026 is the single ellipsis character. Both ends must survive the shortening, since
        // long device paths often differ only near their end.
        QVERIFY(shown.contains(QChar(0x2026)));
        QVERIFY(shown.startsWith(QStringLiteral("/dev/")));
        QVERIFY(shown.endsWith(QStringLiteral("port0")));
    }
}

QTEST_MAIN(StatusBarTest)
#include "tst_statusbar.moc"
