// An unplugged serial receiver is noticed: a name of a serial device's form is a serial name whether
// or not the device exists now, and the status bar decides a vanished port by the slot's link. A
// simulated receiver's terminal listed by a symbolic link in TESSAROX_EXTRA_PORTS is connected from
// the status bar; when the link goes, the slot resets and the name leaves the port list.
#include "connectfixture.h"
#include "msgtransferstation.h"
#include "portname.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace connecttest;

class PortVanishTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void serialNames_data();
    void serialNames();
    void symlinkedPortVanishes();

private:
    std::unique_ptr<ScratchWorkDir> m_dir;
};

void PortVanishTest::init()
{
    m_dir = std::make_unique<ScratchWorkDir>();
    QVERIFY(m_dir->isReady());
}

void PortVanishTest::cleanup()
{
    qunsetenv("TESSAROX_EXTRA_PORTS");
    m_dir.reset();
}

void PortVanishTest::serialNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QString>("systemName");
    QVERIFY(!QFileInfo::exists(QStringLiteral("/dev/ttyUSB7")));
    QTest::newRow("ttyUSB7, absent") << "ttyUSB7" << true << "/dev/ttyUSB7";
    QTest::newRow("ttyS0") << "ttyS0" << true << "/dev/ttyS0";
    QTest::newRow("/dev/ttyACM0") << "/dev/ttyACM0" << true << "/dev/ttyACM0";
    QTest::newRow("rfcomm0") << "rfcomm0" << true << "/dev/rfcomm0";
    QTest::newRow("call-out device") << "cu.usbserial-10" << true << "/dev/cu.usbserial-10";
    QTest::newRow("COM3") << "COM3" << true << "COM3";
    QTest::newRow("link that lost its port") << "/tmp/no-such-dir-tx/rover" << true << "/tmp/no-such-dir-tx/rover";
    QTest::newRow("192.168.1.10") << "192.168.1.10" << false << "192.168.1.10";
    QTest::newRow("localhost") << "localhost" << false << "localhost";
    QTest::newRow("host name beginning like a call-out device") << "customer-gw" << false << "customer-gw";
    QTest::newRow("lower-case com") << "com5" << false << "com5";
    QTest::newRow("a folder") << QDir::tempPath() << false << QDir::tempPath();
    QTest::newRow("empty") << "" << false << "";
}

void PortVanishTest::serialNames()
{
    QFETCH(QString, name);
    QFETCH(bool, serial);
    QFETCH(QString, systemName);
    QCOMPARE(isSerialPortName(name), serial);
    if (serial)
        QCOMPARE(serialPortSystemName(name), systemName);
}

void PortVanishTest::symlinkedPortVanishes()
{
    recsim::Simulator sim(115200, QStringLiteral("AX5-C7"));
    const QString pty = sim.startPty();
    QVERIFY(!pty.isEmpty());
    const QString link = m_dir->filePath(QStringLiteral("rover"));
    QVERIFY(QFile::link(pty, link));
    qputenv("TESSAROX_EXTRA_PORTS", link.toUtf8());
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();

    QVERIFY(connectSerialFromStatusBar(window, link, QStringLiteral("115200")));
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsOpen(window, 0), 20000);
    QCOMPARE(window.recInfo(0).portName, link);

    // The link goes (the receiver's port is gone from the system); its terminal stays open, so only
    // the port list can tell.
    QVERIFY(QFile::remove(link));
    QComboBox *ports = window.statusBarWidget()->m_portOrIpComboList[0];
    QTRY_VERIFY_WITH_TIMEOUT(slotShowsClosed(window, 0), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(ports->findText(link) < 0, 5000);
    QVERIFY(!window.recInfo(0).device->isRunning());
    QVERIFY(!window.recInfo(0).station->isRunning());
    QVERIFY(window.recInfo(0).station->demanderNames().isEmpty());
    QCOMPARE(window.recInfo(0).recType, 0);
    QVERIFY(!window.decoder(0)->isRunning());
    QCOMPARE(window.statusBarWidget()->m_baudOrPortComboList[0]->currentText(), QStringLiteral("AUTO"));
    QCOMPARE(answerer.answered(), 0); // a vanished port shows no message
}

TESSAROX_WEBENGINE_TEST_MAIN(PortVanishTest)
#include "tst_port_vanish.moc"
