// The connection dialog's rows, limits, kind switch, answers and port list (fed by its own watcher
// from a real pseudo-terminal), and the line-colour chooser.
#include "colorwidget.h"
#include "connectrecdlg.h"
#include "ptypair.h"
#include "serialDivCheckThread.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs the dialog: `during` is called once it shows, and must close it.
int runDialog(ConnectRecDlg &dlg, int connected, const std::function<void()> &during)
{
    // Has to be set before exec(): the number of links already open limits how many rows this
    // opening offers.
    dlg.m_connectedCnt = connected;
    // exec() blocks until the dialog closes, so the callback is queued first and delivered by the
    // event loop that exec() starts.
    QTimer::singleShot(0, &dlg, during);
    return dlg.exec();
}

// Uses isHidden(), which tells whether the row itself was hidden, so the answer does not depend on
// the dialog being on screen. The result has one entry per frame, in list order.
QList<bool> shown(const QList<QFrame *> &frames)
{
    QList<bool> result;
    for (QFrame *frame : frames)
        result << !frame->isHidden();
    return result;
}

} // namespace

// The callbacks given to runDialog() only click and copy values out; the checks follow after it
// returns. A failing QCOMPARE or QVERIFY returns from the function around it, which inside a
// callback would skip the closing click and leave exec() running.
class ConnectDlgTest : public QObject
{
    Q_OBJECT
private slots:
    void rowsAtTheLimit();
    void addingUpToFourRows();
    void deletedRowComesBackWithItsEntries();
    void answers_data();
    void answers();
    void kindSwitchIsRemembered();
    void portListUpdates();
    void watcherListsSimulatedPortWhileShown();
    void colorChooserMarksSlotColour();
    void colorChooserPickEmitsOnceAndCloses();
};

// Three links are open, so the one row shown at the start already takes the fourth place. The
// click on Add then shows no further row and disables the button. The expected serial list holds
// two snapshots of four, before and after that click.
void ConnectDlgTest::rowsAtTheLimit()
{
    ConnectRecDlg dlg(nullptr);
    QList<bool> serialRows, telnetRows;
    // Both start as the opposite of what is expected, so a callback that never ran fails the test.
    bool addEnabledBefore = false, addEnabledAfter = true;
    runDialog(dlg, 3, [&] {
        serialRows = shown(dlg.m_serialFrameList);
        telnetRows = shown(dlg.m_telnetFrameList);
        addEnabledBefore = dlg.AddSerialBtn->isEnabled();
        dlg.AddSerialBtn->click();
        addEnabledAfter = dlg.AddSerialBtn->isEnabled();
        serialRows += shown(dlg.m_serialFrameList);
        dlg.CancelPushBtn->click();
    });
    QCOMPARE(serialRows, (QList<bool>{true, false, false, false, true, false, false, false}));
    QCOMPARE(telnetRows, (QList<bool>{true, false, false, false}));
    QVERIFY(addEnabledBefore); // the kind switch enables it again
    QVERIFY(!addEnabledAfter);
    QCOMPARE(dlg.m_serialCnt, 1);
}

// With no open link the dialog starts with one row, and three clicks fill all four. The button
// stays enabled at three rows and is disabled by the click that shows the fourth, not by a later
// one.
void ConnectDlgTest::addingUpToFourRows()
{
    ConnectRecDlg dlg(nullptr);
    QList<bool> rows;
    bool enabledAfterTwo = false, enabledAfterThree = true;
    runDialog(dlg, 0, [&] {
        dlg.AddSerialBtn->click();
        dlg.AddSerialBtn->click();
        enabledAfterTwo = dlg.AddSerialBtn->isEnabled();
        dlg.AddSerialBtn->click();
        enabledAfterThree = dlg.AddSerialBtn->isEnabled();
        rows = shown(dlg.m_serialFrameList);
        dlg.CancelPushBtn->click();
    });
    QCOMPARE(rows, (QList<bool>{true, true, true, true}));
    QVERIFY(enabledAfterTwo);
    QVERIFY(!enabledAfterThree);
    QCOMPARE(dlg.m_serialCnt, 4);
}

// Deleting hides a row in place instead of moving the later ones up: after two adds, rows 0 to 2
// show, and deleting row 1 leaves 0 and 2. The next add takes the first hidden row, 1 and not 3,
// with its port, baud rate and remark still in it.
void ConnectDlgTest::deletedRowComesBackWithItsEntries()
{
    ConnectRecDlg dlg(nullptr);
    // The ports are listed first because setCurrentText() on a combo box that is not editable can
    // select only an entry it already has.
    dlg.onPortAddedOrRemoved({QStringLiteral("COM3"), QStringLiteral("COM7")});
    QList<bool> afterDelete, afterAdd;
    QString port, baud, remark;
    runDialog(dlg, 0, [&] {
        dlg.onAddSerialBtn();
        dlg.onAddSerialBtn();
        dlg.m_portComboList[1]->setCurrentText(QStringLiteral("COM7"));
        dlg.m_baudComboList[1]->setCurrentText(QStringLiteral("460800"));
        dlg.m_serialInfoList[1]->setText(QStringLiteral("rover"));
        dlg.DelSerialBtn_2->click();
        afterDelete = shown(dlg.m_serialFrameList);
        dlg.onAddSerialBtn();
        afterAdd = shown(dlg.m_serialFrameList);
        port = dlg.m_portComboList[1]->currentText();
        baud = dlg.m_baudComboList[1]->currentText();
        remark = dlg.m_serialInfoList[1]->text();
        // The last shown row of a kind stays.
        dlg.onDelTelnetBtn(0);
        // Appended to the serial snapshot, so entries 4 to 7 of afterDelete are the telnet rows.
        afterDelete += shown(dlg.m_telnetFrameList);
        dlg.CancelPushBtn->click();
    });
    QCOMPARE(afterDelete, (QList<bool>{true, false, true, false, true, false, false, false}));
    QCOMPARE(afterAdd, (QList<bool>{true, true, true, false}));
    QCOMPARE(port, QStringLiteral("COM7"));
    QCOMPARE(baud, QStringLiteral("460800"));
    QCOMPARE(remark, QStringLiteral("rover"));
    QCOMPARE(dlg.m_telnetCnt, 1);
}

void ConnectDlgTest::answers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("ok") << "ok" << 1;
    QTest::newRow("cancel") << "cancel" << 0;
    // "titlebar" matches neither name tested in answers(), so it takes the last branch there. Its
    // result -1 keeps closing the window distinct from Cancel's 0.
    QTest::newRow("title bar") << "titlebar" << -1;
}

void ConnectDlgTest::answers()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    ConnectRecDlg dlg(nullptr);
    // An earlier OK does not carry over to a later opening.
    QCOMPARE(runDialog(dlg, 0, [&] { dlg.OkPushBtn->click(); }), 1);
    const int answer = runDialog(dlg, 1, [&] {
        if (how == QLatin1String("ok"))
            dlg.OkPushBtn->click();
        else if (how == QLatin1String("cancel"))
            dlg.CancelPushBtn->click();
        else
            dlg.onCloseWindow();
    });
    QCOMPARE(answer, result);
    QVERIFY(!dlg.isVisible());
}

// The same dialog is opened twice. The chosen kind survives into the second opening, while the row
// states that OK stored are emptied again.
void ConnectDlgTest::kindSwitchIsRemembered()
{
    ConnectRecDlg dlg(nullptr);
    bool serialFrameEnabled = true, telnetFrameEnabled = false, addTelnet = false;
    QCOMPARE(runDialog(dlg, 0, [&] {
                 dlg.TelnetRadioBtn->click();
                 dlg.onAddTelnetBtn();
                 dlg.OkPushBtn->click();
             }),
             1);
    // One entry per telnet row: the first row and the added one give 1, the two hidden ones 0. The
    // kind that was not chosen leaves its list empty.
    QCOMPARE(dlg.m_telnetStateList, (QList<qint32>{1, 1, 0, 0}));
    QVERIFY(dlg.m_serialStateList.isEmpty());

    runDialog(dlg, 0, [&] {
        serialFrameEnabled = dlg.m_serialFrameList[0]->isEnabled();
        telnetFrameEnabled = dlg.m_telnetFrameList[0]->isEnabled();
        addTelnet = dlg.AddTelnetBtn->isEnabled();
        dlg.CancelPushBtn->click();
    });
    QVERIFY(dlg.TelnetRadioBtn->isChecked());
    QVERIFY(!serialFrameEnabled);
    QVERIFY(telnetFrameEnabled);
    QVERIFY(addTelnet);
    QVERIFY(!dlg.AddSerialBtn->isEnabled());
    QVERIFY(dlg.m_telnetStateList.isEmpty()); // reset at the opening
}

// Feeds four port lists in turn: a first one, the same names reordered, one with a port gone, and
// an empty one.
void ConnectDlgTest::portListUpdates()
{
    ConnectRecDlg dlg(nullptr);
    dlg.m_portCheckThread->stop(); // the test feeds the lists itself
    const QStringList ports{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")};
    dlg.onPortAddedOrRemoved(ports);
    dlg.m_portComboList[0]->setCurrentIndex(2);
    dlg.m_portComboList[1]->setCurrentIndex(1);
    // Created after the two selections above, so it counts only what the refills emit.
    QSignalSpy changes(dlg.m_portComboList[0], qOverload<int>(&QComboBox::currentIndexChanged));

    dlg.onPortAddedOrRemoved({QStringLiteral("COM3"), QStringLiteral("COM1"), QStringLiteral("COM2")});
    QCOMPARE(dlg.m_portComboList[0]->itemText(0), QStringLiteral("COM1")); // order only: nothing changes
    QCOMPARE(dlg.m_portList, ports);

    // COM3 moves from index 2 to index 1 here, which would normally emit currentIndexChanged
    // although the chosen port is the same.
    dlg.onPortAddedOrRemoved({QStringLiteral("COM5"), QStringLiteral("COM3")});
    QCOMPARE(dlg.m_portComboList[0]->currentText(), QStringLiteral("COM3")); // still there: kept
    QCOMPARE(dlg.m_portComboList[1]->currentText(), QStringLiteral("COM5")); // gone: the first port
    QCOMPARE(changes.count(), 0); // signals blocked while refilled

    dlg.onPortAddedOrRemoved({});
    for (QComboBox *combo : qAsConst(dlg.m_portComboList))
        QCOMPARE(combo->count(), 0);
    QVERIFY(dlg.m_portList.isEmpty());
}

// The variable names the pseudo-terminal as an extra port. It is set before the dialog exists, so
// the first wait shows that the pause, and not a missing port, keeps the list empty.
void ConnectDlgTest::watcherListsSimulatedPortWhileShown()
{
    PtyPair pty;
    QVERIFY(pty.open());
    qputenv("TESSAROX_EXTRA_PORTS", pty.slavePath().toUtf8());
    ConnectRecDlg dlg(nullptr);
    // Hidden, the dialog's watcher looks at no port: two passes' time later nothing is listed.
    QVERIFY(dlg.portWatcher()->isPaused());
    QTest::qWait(1200);
    QCOMPARE(dlg.m_portComboList[3]->findText(pty.slavePath()), -1);

    dlg.show();
    QVERIFY(!dlg.portWatcher()->isPaused());
    QTRY_VERIFY_WITH_TIMEOUT(dlg.m_portComboList[3]->findText(pty.slavePath()) >= 0, 10000);
    qunsetenv("TESSAROX_EXTRA_PORTS");
    // value(0) gives an empty string for an empty list, where at(0) would assert.
    QCOMPARE(dlg.m_portComboList[0]->currentText(), dlg.m_portList.value(0));
    dlg.hide();
    QVERIFY(dlg.portWatcher()->isPaused());
}

// onChooseColor() counts from 0 and the button names from 1, so colour 6 belongs to colorBtn_7,
// the single button that may carry an icon.
void ConnectDlgTest::colorChooserMarksSlotColour()
{
    ColorWidget chooser(nullptr);
    QCOMPARE(ColorWidget::colors().size(), 12);
    chooser.setCurrentSlot(2);
    chooser.onChooseColor(6); // "#00ccff"
    QCOMPARE(chooser.slotColor(2), QStringLiteral("#00ccff"));
    // Leaving slot 2 and coming back makes the mark depend on the colour stored for the slot, not
    // on the last pick.
    chooser.setCurrentSlot(0);
    chooser.setCurrentSlot(2);
    for (int k = 1; k <= 12; ++k) {
        auto *button = chooser.findChild<QPushButton *>(QStringLiteral("colorBtn_%1").arg(k));
        QVERIFY(button);
        QCOMPARE(!button->icon().isNull(), k == 7);
    }
    chooser.setCurrentSlot(7); // out of range: ignored
    QCOMPARE(chooser.currentSlot(), 2);
}

// The signal carries the slot first and the colour second. Slots 0 and 3 still have their starting
// colour afterwards, so a pick changes the current slot alone.
void ConnectDlgTest::colorChooserPickEmitsOnceAndCloses()
{
    ColorWidget chooser(nullptr);
    QSignalSpy spy(&chooser, &ColorWidget::sendCurColor);
    chooser.setCurrentSlot(1);
    chooser.show();
    chooser.findChild<QPushButton *>(QStringLiteral("colorBtn_12"))->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("#ff007e"));
    QVERIFY(!chooser.isVisible());
    QCOMPARE(chooser.slotColor(0), QStringLiteral("#f60000"));
    QCOMPARE(chooser.slotColor(3), QStringLiteral("#f60000"));
}

QTEST_MAIN(ConnectDlgTest)
#include "tst_connectdlg.moc"
