// The cloud adapter in a receiver slot as the RTCM input tool wires it: slot 0 is a serial link to
// a simulated receiver (recsim family "cloud" on a pty) with its router; the adapter's consumer is
// registered there as "SDKCloudChip" and its sendToDevice is queued to the router's outbound slot.
// The test correction service plays the cloud; the kit settings come from a config.ini.

#include "jx_context.h"
#include "jx_sdk.h"

#include "cloudkitsettings.h"
#include "staticcloudchipintegration.h"

#include "fakecloud/fakecloud.h"
#include "queuedspy.h"
#include "recsim/cloudauth.h"
#include "recsim/families/cloudfamily.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "../support/sharedcaptures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Runs a real adapter between a simulated receiver and a test correction service, and checks what
// comes out at either end. The simulator, the link and one adapter are built once and shared,
// while the service is new for each test or data row. Corrections go from the service through the
// adapter and the router to the simulator, whose received bytes are then searched. The fixture
// attaches the adapter before a test; afterwards it ends the run, detaches and requires that no
// kit thread is left. Helpers wait by turning the event loop, because bytes for the receiver pass
// through a slot in this thread.
const QString kProduct = QStringLiteral("UM980");
const QString kSerial = QStringLiteral("2310415000001");
constexpr int kRate = 115200;
const QByteArray kPassword = "Pw-never-logged-7";

// Returns the first bytes of a recorded RTCM stream, fewer when the file is shorter and none when
// it can't be opened. Each call starts at the beginning of the file, so a longer capture contains
// a shorter one as its prefix.
QByteArray capture(int bytes)
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/rtklib-GMSD7_20121014.rtcm3")));
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

quint16 closedPort()
{
    // No port is given, so the system picks a free one; its number stays usable as a refused
    // address after the listener is gone.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort(); // closed again when server goes
}

QByteArray logFile()
{
    // A relative name: it resolves to the temporary directory that initTestCase made current.
    QFile file(QStringLiteral("CloudChipSDKcommon.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// data row.
class CloudAdapterTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void correctionsReachTheReceiver();
    void failuresAreReportedAndEndTheKit_data();
    void failuresAreReportedAndEndTheKit();
    // Has to stay behind the tests that start the shared adapter: the static read callback it
    // calls takes no adapter argument.
    void bufferCases_data();
    void bufferCases();
    void secondRunReusesTheRegistration();
    void logFileKeepsSecretsOut();
    void deletingTheAdapterMidRunReturns();
    void settingsFromConfigIni_data();
    void settingsFromConfigIni();

private:
    CloudChipParam params(quint16 port) const;
    void attach(StaticCloudChipIntegration *adapter);
    void detach();
    bool stopRun(StaticCloudChipIntegration *adapter);
    bool correctionsArrive(int bytes);

    QTemporaryDir m_dir;
    QString m_oldDir;
    // Declared in the order they are built, so that destruction runs the other way: adapter,
    // service, link, then simulator.
    std::unique_ptr<recsim::Simulator> m_sim;
    std::unique_ptr<RoutedLink> m_link;
    std::unique_ptr<fakecloud::Server> m_service;
    std::unique_ptr<StaticCloudChipIntegration> m_adapter;
};

void CloudAdapterTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_oldDir = QDir::currentPath();
    // Must come before config.ini is written and before the adapter exists, since both that file
    // and the log are found by relative name.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // The message channel has a challenge but no broker to reach: the corrections do not need it.
    QFile ini(QStringLiteral("config.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[CloudKit]\nBrokerHost=localhost\nBrokerPort=" + QByteArray::number(closedPort())
              + "\nMqttChallenge=Tsx7Chl\nRedirectHosts=127.0.0.2, 127.0.0.3\n");
    ini.close();

    m_sim = std::make_unique<recsim::Simulator>(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    // The pty's path serves as the link's serial port name, so the simulator has to be started
    // before the link is opened.
    const QString path = m_sim->startPty();
    QVERIFY(!path.isEmpty());
    m_link = std::make_unique<RoutedLink>(RoutedLink::Kind::Serial, 0);
    tag_RECInfoA_t link;
    link.portName = path;
    link.baudRate = kRate;
    m_link->open(link);
    // Two separate conditions: the simulator has seen the link's baud rate, and the router is
    // passing data. A test started earlier could lose its first commands.
    QVERIFY(m_sim->waitForLinkRate(kRate, 10000));
    QVERIFY(m_link->waitForRouting(10000));
    m_adapter = std::make_unique<StaticCloudChipIntegration>();
}

void CloudAdapterTest::init()
{
    // Undoes the silent receiver row, which leaves the shared simulator mute.
    m_sim->setSilent(false);
    // A new service also drops a Refuse behaviour set by an earlier row and starts the connection
    // count at zero, which secondRunReusesTheRegistration relies on.
    m_service = std::make_unique<fakecloud::Server>();
    m_service->setReceiverSecret(cloudauth::defaultSecret());
    QVERIFY(m_service->start());
    attach(m_adapter.get());
}

void CloudAdapterTest::cleanup()
{
    // The run is ended first, while its service and its route to the receiver still exist. On an
    // adapter that is not running this returns at once.
    QVERIFY(stopRun(m_adapter.get()));
    detach();
    QCOMPARE(jx_task_count(), 0u);
    m_service.reset();
    // Lets bytes still queued for the receiver arrive before the record is cleared. Left in place,
    // they could satisfy the next test's search, as all captures start with the same bytes.
    QTest::qWait(50);
    m_sim->clearReceived();
}

void CloudAdapterTest::cleanupTestCase()
{
    // Taken down against the order of construction, so the adapter goes before the link it sends
    // through, and the link before the pty's owner.
    m_adapter.reset();
    m_link.reset();
    m_sim.reset();
    QDir::setCurrent(m_oldDir);
}

CloudChipParam CloudAdapterTest::params(quint16 port) const
{
    CloudChipParam param;
    param.ip = QStringLiteral("127.0.0.1");
    param.port = port;
    param.pwd = QString::fromLatin1(kPassword);
    return param;
}

void CloudAdapterTest::attach(StaticCloudChipIntegration *adapter)
{
    MsgTransferStation *router = m_link->router();
    // A failed check returns from this helper alone: the test is marked as failed, but the caller
    // carries on.
    QVERIFY(router->AddDemanderFunc(adapter->consumer(), QStringLiteral("SDKCloudChip")) >= 0);
    // detach leaves this connection in place and attach runs again for the same adapter, so
    // without UniqueConnection each command would reach the receiver several times.
    connect(adapter, &StaticCloudChipIntegration::sendToDevice, router, &MsgTransferStation::onToReceiveBuffer,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

void CloudAdapterTest::detach()
{
    // Removes the consumer by name, whichever adapter registered it, so a test using its own
    // adapter must detach the shared one first.
    m_link->router()->RemoveDemanderFunc(QStringLiteral("SDKCloudChip"));
}

bool CloudAdapterTest::stopRun(StaticCloudChipIntegration *adapter)
{
    // Asks the run to end and then polls for up to 15 seconds. A blocking wait would stop the
    // event loop that the run's last commands to the receiver need.
    adapter->requestInterruption();
    return QTest::qWaitFor([adapter] { return !adapter->isRunning(); }, 15000);
}

bool CloudAdapterTest::correctionsArrive(int bytes)
{
    // Sends the capture in frames of at most 1000 bytes, so 3001 bytes make four frames, the last
    // holding one byte. The receiver must then show the capture as one unbroken run, which proves
    // order as well as completeness.
    const QByteArray rtcm = capture(bytes);
    for (int at = 0; at < rtcm.size(); at += 1000)
        m_service->sendFrame(fakecloud::kCorrectionType, rtcm.mid(at, 1000));
    // The router's outbound slot runs in this thread: keep the event loop turning.
    return QTest::qWaitFor([&] { return m_sim->received().contains(rtcm); }, 10000);
}

// Every wait spins this thread's event loop: the router's outbound slot runs here, and the kit's
// commands to the receiver take that road too.
void CloudAdapterTest::correctionsReachTheReceiver()
{
    // Set up before the start so that an early report is not missed.
    QueuedSpy states(m_adapter.get(), &StaticCloudChipIntegration::ConnectState);
    m_adapter->setParametersContext(params(m_service->port()));
    m_adapter->start();
    QVERIFY(QTest::qWaitFor([&] { return m_service->loginAccepted(); }, 15000));
    QVERIFY(correctionsArrive(12000));
    QVERIFY(states.isEmpty()); // success is never reported
}

void CloudAdapterTest::failuresAreReportedAndEndTheKit_data()
{
    // The fault word selects what the test breaks; the text is the first argument expected with
    // the signal.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("login refused (6004)") << QStringLiteral("refuse") << QStringLiteral("鉴权失败");
    QTest::newRow("closed port") << QStringLiteral("closed") << QStringLiteral("连接服务失败");
    QTest::newRow("silent receiver") << QStringLiteral("silent") << QStringLiteral("初始化失败");
}

void CloudAdapterTest::failuresAreReportedAndEndTheKit()
{
    QFETCH(QString, fault);
    QFETCH(QString, text);
    quint16 port = m_service->port();
    if (fault == QLatin1String("refuse"))
        m_service->setBehaviour(fakecloud::Server::Behaviour::Refuse);
    else if (fault == QLatin1String("closed"))
        port = closedPort();
    else
        m_sim->setSilent(true);
    QueuedSpy states(m_adapter.get(), &StaticCloudChipIntegration::ConnectState);
    m_adapter->setParametersContext(params(port));
    m_adapter->start();
    QVERIFY(states.wait(20000));
    QCOMPARE(states.first().value(0).toString(), text);
    QCOMPARE(states.first().value(1).toUInt(), 0u);
    // The run ends by itself, and with it every kit thread.
    QVERIFY(QTest::qWaitFor([&] { return m_adapter->isFinished(); }, 15000));
    QCOMPARE(jx_task_count(), 0u);
    // Gives commands already queued time to arrive, so the snapshot below is final. The 1.2
    // seconds after it then show that nothing goes on sending.
    QTest::qWait(100);
    const QByteArray before = m_sim->received();
    QTest::qWait(1200);
    QCOMPARE(m_sim->received(), before);
    QVERIFY(logFile().contains("jx_sdk_stop ret = "));
}

void CloudAdapterTest::bufferCases_data()
{
    QTest::addColumn<QList<int>>("chunks");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("left");
    // The rows mark the edges of the buffer. A chunk of 1,048,576 bytes is refused outright;
    // 1,048,000 and 600 together pass that size by 24, so the older bytes go and the new ones
    // stay. A read takes no more than its capacity: 5,000 less 2,047 leaves 2,953.
    QTest::newRow("a 1 MiB chunk is dropped") << QList<int>{1048576} << 2047 << 0 << 0;
    QTest::newRow("600 after 1,048,000 replace them") << QList<int>{1048000, 600} << 2047 << 600 << 0;
    QTest::newRow("2,047 of 5,000") << QList<int>{5000} << 2047 << 2047 << 2953;
    QTest::newRow("100 of 100") << QList<int>{100} << 2047 << 100 << 0;
}

void CloudAdapterTest::bufferCases()
{
    QFETCH(QList<int>, chunks);
    QFETCH(int, capacity);
    QFETCH(int, taken);
    QFETCH(int, left);
    // The earlier runs made this adapter the registered one; no kit thread reads now.
    detach();
    char drain[4096];
    // Empties what earlier tests left in the buffer, so the counts start from zero.
    while (StaticCloudChipIntegration::readCallback(nullptr, drain, sizeof drain) > 0) {
    }
    QByteArray last;
    for (int i = 0; i < chunks.size(); ++i) {
        // Each chunk is filled with its own letter, a then b, so the bytes read back tell which
        // chunk survived.
        last = QByteArray(chunks[i], char('a' + i));
        m_adapter->appendReceiverBytes(last, 0);
    }
    QByteArray read(capacity, 0);
    QCOMPARE(StaticCloudChipIntegration::readCallback(nullptr, read.data(), capacity), taken);
    QCOMPARE(m_adapter->pendingBytes(), left);
    if (taken > 0)
        QCOMPARE(read.left(taken), last.left(taken));
    attach(m_adapter.get());
}

void CloudAdapterTest::secondRunReusesTheRegistration()
{
    for (int run = 0; run < 2; ++run) {
        m_adapter->setParametersContext(params(m_service->port()));
        m_adapter->start();
        // The connection count is checked along with the login to tell the second run's login from
        // the first: the service is the same for both.
        QVERIFY(QTest::qWaitFor([&] { return m_service->connections() == run + 1 && m_service->loginAccepted(); },
                                15000));
        // The second run asks for 3001 bytes, one more than the first delivered, so the 3000
        // already on record can't satisfy it by themselves.
        QVERIFY(correctionsArrive(3000 + run));
        QVERIFY(stopRun(m_adapter.get()));
        QCOMPARE(jx_task_count(), 0u);
    }
    QCOMPARE(logFile().count("starting invoke register_device"), 1);
}

void CloudAdapterTest::logFileKeepsSecretsOut()
{
    m_adapter->setParametersContext(params(m_service->port()));
    m_adapter->start();
    QVERIFY(QTest::qWaitFor([&] { return m_service->loginAccepted(); }, 15000));
    // The conversions in the text would be changed or dropped if the line were ever used as a
    // format string; the check below wants them back unaltered.
    const QByteArray percent = recsim::nmeaSentence("GPTXT,01,01,02,rate %d%s%n test");
    m_sim->send(percent);
    QTest::qWait(1000); // the line reaches the kit within a few router and kit turns
    QVERIFY(stopRun(m_adapter.get())); // the file is complete once the run has closed it
    const QByteArray log = logFile();
    QVERIFY(log.contains("rate %d%s%n test"));
    QVERIFY(log.contains("pwd=\"******\""));
    QVERIFY(!log.contains(kPassword));
    // Requires that authentication lines were logged at all, as the search below would also
    // succeed on a log without them. It looks for 32 hex digits in a row within one such line.
    QVERIFY(log.contains("$JXAUTH,"));
    // Authentication replies carry their digest and signature in hex: none of it reaches the log.
    QVERIFY(!QRegularExpression(QStringLiteral("\\$JXAUTH,[^\\n]*[0-9A-Fa-f]{32}"))
                 .match(QString::fromLatin1(log))
                 .hasMatch());
}

void CloudAdapterTest::deletingTheAdapterMidRunReturns()
{
    // The local adapter registers under the same consumer name, so the shared one has to make
    // room.
    detach();
    auto adapter = std::make_unique<StaticCloudChipIntegration>();
    attach(adapter.get());
    adapter->setParametersContext(params(m_service->port()));
    adapter->start();
    QVERIFY(QTest::qWaitFor([&] { return m_service->loginAccepted(); }, 15000));
    QVERIFY(correctionsArrive(2000));
    QElapsedTimer deleting;
    deleting.start();
    // The destructor has to end the run by itself, with this thread's event loop standing still
    // meanwhile. A wait that depended on that loop would show up in the 5 second limit.
    adapter.reset();
    QVERIFY2(deleting.elapsed() < 5000, qPrintable(QString::number(deleting.elapsed())));
    QCOMPARE(jx_task_count(), 0u);
    detach();
    // Brings the shared adapter back, as cleanup expects to find it attached.
    attach(m_adapter.get());
}

void CloudAdapterTest::settingsFromConfigIni_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<QByteArray>("redirects");
    // A relative CaFile is expected to be resolved against the directory of the ini file.
    const QString ca = QDir::cleanPath(m_dir.filePath(QStringLiteral("certs/ca.pem")));
    QTest::newRow("all keys") << QByteArray("BrokerHost=mq.example\nBrokerPort=18802\nCaFile=certs/ca.pem\n"
                                            "MqttChallenge=Tsx7Chl\nRedirectHosts=a.example, b.example\n")
                              << true << QByteArray("mq.example") << 18802 << ca << QByteArray("Tsx7Chl")
                              << QByteArray("a.example,b.example");
    QTest::newRow("defaults") << QByteArray() << true << QByteArray() << 8802 << QString() << QByteArray()
                              << QByteArray();
    // The letter o in the number makes the whole read fail instead of falling back to the default
    // port. For refused rows the remaining columns are not looked at.
    QTest::newRow("port not a number") << QByteArray("BrokerPort=88o2\n") << false << QByteArray() << 0 << QString()
                                       << QByteArray() << QByteArray();
    QTest::newRow("host too long") << "BrokerHost=" + QByteArray(300, 'h') + '\n' << false << QByteArray() << 0
                                   << QString() << QByteArray() << QByteArray();
}

void CloudAdapterTest::settingsFromConfigIni()
{
    QFETCH(QByteArray, group);
    QFETCH(bool, read);
    QFETCH(QByteArray, host);
    QFETCH(int, port);
    QFETCH(QString, caFile);
    QFETCH(QByteArray, challenge);
    QFETCH(QByteArray, redirects);
    const QString path = m_dir.filePath(QStringLiteral("settings.ini"));
    QFile ini(path);
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first group holds the same key, so a reader that ignored groups would return not-this as
    // the host, most visibly in the defaults row.
    ini.write("[Other]\nBrokerHost=not-this\n[CloudKit]\n" + group);
    ini.close();
    St_jx_settings_t settings;
    QString error;
    QCOMPARE(cloudkitsettings::read(path, &settings, &error), read);
    if (!read) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(QByteArray(settings.brokerHost), host);
    QCOMPARE(settings.brokerPort, port);
    QCOMPARE(QString::fromUtf8(settings.caBundleFile), caFile);
    QCOMPARE(QByteArray(settings.mqttChallenge), challenge);
    QCOMPARE(QByteArray(settings.redirectAllowList), redirects);
    QCOMPARE(jx_sdk_settings(&settings), 0);
    // The kit's settings outlast a row, so the defaults are put back for whatever runs next.
    St_jx_settings_t defaults;
    jx_settings_defaults(&defaults);
    jx_sdk_settings(&defaults);
}

QTEST_GUILESS_MAIN(CloudAdapterTest)
#include "tst_adapter.moc"
