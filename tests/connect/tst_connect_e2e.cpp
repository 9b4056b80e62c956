// End to end: the main window connects slot 0 to a simulated receiver on a pty (automatic rate, the
// receiver at 460800) from the status bar and slot 1 to one on loopback TCP from the connection
// dialog; both show rate and product and get their family from "config.ini"; commands typed in the
// output window and the cold-start button reach the receivers byte-exact.
#include "applog.h"
#include "colorwidget.h"
#include "connectfixture.h"
#include "outputview.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

using namespace connecttest;

// The slots run in the order declared and build on each other: the first connects both receivers,
// the next ones use those links, and the last closes slot 0. A new test that needs both links
// belongs before that one.
class ConnectE2ETest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bothSlotsConnectAndRecognise();
    void typedCommandReachesMainReceiver();
    void allReceiversCommandReachesBoth();
    void coldStartSendsExactBytes();
    void credentialsStayOutOfTheLog();
    void colourChooserFromTheStatusBar();
    void closingFromTheStatusBarResetsTheSlot();

private:
    // Removed from disk with the test object, after cleanupTestCase() has left the directory.
    QTemporaryDir m_dir;
    QString m_oldCwd;
    recsim::Simulator *m_serialSim = nullptr;
    recsim::Simulator *m_tcpSim = nullptr;
    QString m_ptyPath;
    quint16 m_tcpPort = 0;
    MainWindow *m_window = nullptr;
    MessageBoxAnswerer *m_answerer = nullptr;
};

// The surroundings come first: working directory, "config.ini", both simulators and the port
// variable are in place before the window is built, so it finds them however early it looks. The
// answerer also precedes the window, so that a box shown during start-up would be answered.
void ConnectE2ETest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(writeConfig(m_dir.path()));

    m_serialSim = new recsim::Simulator(460800, QStringLiteral("AX8-A01"));
    // An empty path or a zero TCP port means that the simulator did not start.
    m_ptyPath = m_serialSim->startPty();
    QVERIFY(!m_ptyPath.isEmpty());
    m_tcpSim = new recsim::Simulator(115200, QStringLiteral("KD900-R"));
    m_tcpPort = m_tcpSim->startTcp();
    QVERIFY(m_tcpPort != 0);
    qputenv("TESSAROX_EXTRA_PORTS", m_ptyPath.toUtf8());

    m_answerer = new MessageBoxAnswerer;
    m_window = new MainWindow;
    m_window->show();
}

void ConnectE2ETest::cleanupTestCase()
{
    // The window goes first, while the receivers it is linked to and the answerer still exist.
    // After an early failure in initTestCase() some of these pointers are null, which delete
    // accepts.
    delete m_window;
    delete m_answerer;
    delete m_serialSim;
    delete m_tcpSim;
    qunsetenv("TESSAROX_EXTRA_PORTS");
    QDir::setCurrent(m_oldCwd);
}

void ConnectE2ETest::bothSlotsConnectAndRecognise()
{
    MainWindow &window = *m_window;
    StatusBarWidget *bar = window.statusBarWidget();

    QVERIFY(connectSerialFromStatusBar(window, m_ptyPath, QStringLiteral("AUTO")));
    // Checked straight after the click, before the event loop runs again, so the button must be
    // disabled by the click itself.
    QVERIFY(!bar->m_connectBtnList[0]->isEnabled()); // until the rate is known
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 0), 20000);
    // The product name gets a wait of its own, as the slot can already show as open before the
    // name has arrived.
    QTRY_COMPARE_WITH_TIMEOUT(window.recInfo(0).productName, QStringLiteral("AX8-A01"), 5000);
    // Family 1 comes from the product lists: "AX8-A01" belongs to the entry "AX8-A", which is also
    // what the product box shows.
    QCOMPARE(window.recInfo(0).recType, 1);
    QCOMPARE(window.recInfo(0).baudRate, 460800);
    QCOMPARE(window.recInfo(0).connectType, 1);
    QCOMPARE(window.recInfo(0).name, QStringLiteral("Receiver1"));
    QCOMPARE(bar->m_baudOrPortComboList[0]->currentText(), QStringLiteral("460800"));
    QCOMPARE(bar->m_productComboList[0]->currentText(), QStringLiteral("AX8-A"));
    QVERIFY(!bar->m_portOrIpComboList[0]->isEnabled());
    QCOMPARE(window.currentMainIndex(), 0);
    QCOMPARE(window.outputView()->currentIndex(), 0);
    const QStringList consumers = window.recInfo(0).station->demanderNames();
    // Compared as a list, so the order of the consumers counts too.
    QCOMPARE(consumers, (QStringList{QStringLiteral("OutputThread"), QStringLiteral("DecoderObject")}));

    // Slot 0 is taken, so this connection lands in slot 1.
    connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), m_tcpPort, QStringLiteral("base")}});
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 1), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(window.recInfo(1).productName, QStringLiteral("KD900-R"), 5000);
    QCOMPARE(window.recInfo(1).recType, 4);
    QCOMPARE(window.recInfo(1).connectType, 2);
    QCOMPARE(window.recInfo(1).tcpPort, int(m_tcpPort));
    QCOMPARE(window.recInfo(1).name, QStringLiteral("base"));
    QCOMPARE(bar->m_portOrIpComboList[1]->currentText(), QStringLiteral("127.0.0.1"));
    // For a network link the second box holds the TCP port in place of a rate.
    QCOMPARE(bar->m_baudOrPortComboList[1]->currentText(), QString::number(m_tcpPort));
    QCOMPARE(bar->m_productComboList[1]->currentText(), QStringLiteral("KD900"));
    // The newest receiver is the main one, and only its radio mark is set.
    QCOMPARE(window.currentMainIndex(), 1);
    // A connection from the dialog collapses the status bar to the new main receiver's row.
    QVERIFY(!bar->m_frameList[1]->isHidden());
    QVERIFY(bar->m_frameList[0]->isHidden());
    QVERIFY(bar->m_radioBtnList[1]->isChecked());
    QVERIFY(!bar->m_radioBtnList[0]->isChecked());
    QCOMPARE(window.outputView()->currentIndex(), 1);
    // Neither connection may have raised a message box; the answerer would have closed it unseen
    // but kept its text.
    QVERIFY(m_answerer->texts().isEmpty());
    // The slot decoders run with the recognised families.
    QCOMPARE(window.decoder(0)->receiverFamily(), 1);
    QCOMPARE(window.decoder(1)->receiverFamily(), 4);
}

void ConnectE2ETest::typedCommandReachesMainReceiver()
{
    // Needs the links made by bothSlotsConnectAndRecognise(), and fails here at once when this
    // test is run alone.
    QVERIFY(slotShowsOpen(*m_window, 0) && slotShowsOpen(*m_window, 1));
    // A probe that arrived after the clearing below would be counted as part of the command.
    QTest::qWait(300); // the recognition probes are through
    m_serialSim->clearReceived();
    m_tcpSim->clearReceived();
    OutputView *view = m_window->outputView();
    QTest::keyClicks(view->commandLine(), QStringLiteral("log gpgga ontime 1"));
    QTest::keyClick(view->commandLine(), Qt::Key_Return);
    const QByteArray expected("log gpgga ontime 1\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(m_tcpSim->received(), expected, 5000);
    // QTRY_COMPARE stops at the first match, so the wait and the second comparison catch a command
    // sent twice.
    QTest::qWait(300);
    QCOMPARE(m_tcpSim->received(), expected);
    // Slot 1 is the main receiver, so nothing may reach slot 0.
    QCOMPARE(m_serialSim->received(), QByteArray());
}

void ConnectE2ETest::allReceiversCommandReachesBoth()
{
    m_serialSim->clearReceived();
    m_tcpSim->clearReceived();
    OutputView *view = m_window->outputView();
    // Switches sending to all receivers on; the second click after the commands switches it off
    // again for the tests that follow.
    view->button("ALLRecButton")->click();
    QTest::keyClicks(view->commandLine(), QStringLiteral("unlogall"));
    // Alt+Return ends the first line and a plain Return the second; both must arrive in this
    // order, each closed by CRLF.
    QTest::keyClick(view->commandLine(), Qt::Key_Return, Qt::AltModifier);
    QTest::keyClicks(view->commandLine(), QStringLiteral("log version"));
    QTest::keyClick(view->commandLine(), Qt::Key_Return);
    view->button("ALLRecButton")->click();
    const QByteArray expected("unlogall\r\nlog version\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(m_serialSim->receivedUnderstood(), expected, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_tcpSim->received(), expected, 5000);
}

void ConnectE2ETest::coldStartSendsExactBytes()
{
    m_serialSim->clearReceived();
    m_tcpSim->clearReceived();
    m_window->statusBarWidget()->m_ttffColdBtnList[0]->click();
    const QByteArray cold("$reset,0,hff\r\nreset ephem almanac ionutc position\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(m_serialSim->receivedUnderstood(), cold, 5000);
    // The raw count must equal the command's length, 14 + 37 = 51 bytes with both line ends, so
    // nothing was sent besides it.
    QCOMPARE(m_serialSim->received().size(), 51);
    m_window->statusBarWidget()->m_ttffHotBtnList[1]->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_tcpSim->received(), QByteArray("$reset,0,h0\r\nreset\r\n"), 5000);
    QTest::qWait(200);
    // The hot start went to slot 1 only, so slot 0 still has the 51 bytes of its cold start.
    QCOMPARE(m_serialSim->received().size(), 51);
}

void ConnectE2ETest::credentialsStayOutOfTheLog()
{
    // Log lines may come from other threads, so the observer takes the lock before it adds to the
    // list.
    QMutex mutex;
    QStringList lines;
    AppLog::setObserver([&](AppLog::Level, const QString &line) {
        QMutexLocker lock(&mutex);
        lines << line;
    });
    m_serialSim->clearReceived();
    const QByteArray login("CONFIG NTRIPCLIENT caster.example 2101 MP01 alice s3cret\r\n");
    const QByteArray plain("log gpgsv ontime 5\r\n");
    m_window->onRecCmdRequest(login, 0);
    m_window->onRecCmdRequest(plain, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_serialSim->receivedUnderstood(), login + plain, 5000);
    // The observer refers to local variables and has to be removed before they go out of scope.
    AppLog::setObserver(nullptr);
    const QString all = lines.join(QLatin1Char('\n'));
    QVERIFY2(!all.contains(QStringLiteral("s3cret")) && !all.contains(QStringLiteral("alice")), qPrintable(all));
    // Only the first word and the length remain in the log, here 58 bytes with the CRLF, while the
    // receiver got the whole command.
    QVERIFY(all.contains(QStringLiteral("onRecCmdRequest sendto= 0 sendData = CONFIG <%1 bytes withheld>").arg(login.size())));
    // A command without a login is still logged in full, so the withholding is selective.
    QVERIFY(all.contains(QStringLiteral("log gpgsv ontime 5")));
}

void ConnectE2ETest::colourChooserFromTheStatusBar()
{
    StatusBarWidget *bar = m_window->statusBarWidget();
    ColorWidget *chooser = m_window->colorWidget();
    bar->m_colorBtnList[0]->click();
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->currentSlot(), 0);
    const QPoint place = chooser->pos();
    bar->m_colorBtnList[3]->click(); // another slot's button only closes it
    QVERIFY(!chooser->isVisible());
    // The closing click does not move the chooser to slot 3; the next click, which opens it, does.
    QCOMPARE(chooser->currentSlot(), 0);
    bar->m_colorBtnList[3]->click();
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->currentSlot(), 3);
    QCOMPARE(chooser->pos(), place); // the same place whichever slot asked
    // Picking a colour also closes the chooser, and it changes slot 3 while slot 0 keeps its own.
    chooser->findChild<QPushButton *>(QStringLiteral("colorBtn_7"))->click();
    QVERIFY(!chooser->isVisible());
    QVERIFY(bar->m_colorLabelList[3]->styleSheet().contains(QStringLiteral("#00ccff")));
    QCOMPARE(chooser->slotColor(0), QStringLiteral("#f60000"));
}

void ConnectE2ETest::closingFromTheStatusBarResetsTheSlot()
{
    MainWindow &window = *m_window;
    StatusBarWidget *bar = window.statusBarWidget();
    // The same button that connected the slot closes it while the link is open.
    bar->m_connectBtnList[0]->click();
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsClosed(window, 0), 10000);
    QCOMPARE(window.recInfo(0).recType, 0);
    // The station object outlives the link and is only stopped, so it can still be asked after
    // closing.
    QVERIFY(!window.recInfo(0).station->isRunning());
    QVERIFY(window.recInfo(0).station->demanderNames().isEmpty());
    // The rate found earlier is not kept: the box returns to "AUTO" from 460800.
    QCOMPARE(bar->m_baudOrPortComboList[0]->currentText(), QStringLiteral("AUTO"));
    QVERIFY(!window.decoder(0)->isRunning());
    QVERIFY(slotShowsOpen(window, 1)); // the other slot goes on
    QVERIFY(m_answerer->texts().isEmpty());
}

TESSAROX_WEBENGINE_TEST_MAIN(ConnectE2ETest)
#include "tst_connect_e2e.moc"
