// The cloud kit's public interface in a process with no registered receiver: version, common-mode
// service choice, text limits, cloud-chip mode without a device, queries, stop and clean-up.

#include "jx_context.h"
#include "jx_sdk.h"
#include "jx_service_ntrip.h"
#include "jx_service_private.h"
#include "jx_settings.h"
#include "linecapture.h"

#include <QTcpServer>
#include <QtTest>


namespace {

// Calls the kit's C interface and judges it by return codes, by the fields of its global context
// and by the log lines collected here. The log is emptied before each test or data row; afterwards
// the kit is stopped, then cleaned up, and must have no thread left, so each starts from an
// uninitialised kit. Most tests begin with a common-mode start, where the first three letters of
// the user name choose the service. Nothing here connects successfully: the one address tried is a
// closed loopback port.
LineCapture g_log;

// A loopback port nobody listens on (free again once the probe goes).
quint16 closedPort()
{
    // Port 0 lets the system choose a free one, so runs in parallel don't collide over a fixed
    // number.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Starts common mode. The last two arguments, 1 and 1005, turn up in the context as freq and
// authtype; the result is 0 when a service was chosen and 2 when none was.
int initCommon(const QByteArray &user, const QByteArray &pwd = "secret", const QByteArray &mountpoint = "RTCM33AUTO")
{
    return jx_sdk_init(user.constData(), pwd.constData(), "dev-1", mountpoint.constData(), 1, 1005);
}

} // namespace

class CloudKitApiTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stopBeforeInit();
    void versionText();
    void commonModeChoosesTheService_data();
    void commonModeChoosesTheService();
    void overLongTexts_data();
    void overLongTexts();
    void cloudChipWithoutDevice();
    void queriesNeedCloudChipMode();
    void configAndConnect();
    void contextAfterInit();
    void noKitThreadAfterStop();
    void cleanupForgetsTheService();
    void settingsAreChecked_data();
    void settingsAreChecked();
};

void CloudKitApiTest::initTestCase()
{
    // Done once for all tests. They go on reading log lines after several clean-ups, so the
    // registration has to outlive jx_sdk_cleanup.
    register_debug_callback(&g_log, 0, LineCapture::capture);
}

void CloudKitApiTest::init()
{
    // Without this, a line logged in an earlier row could satisfy a later check.
    g_log.clear();
}

void CloudKitApiTest::cleanup()
{
    // Both results are ignored on purpose: after a test that never started the kit, or cleaned it
    // up itself, they are -1. The stop comes first so that no kit thread is running during the
    // clean-up.
    jx_sdk_stop();
    jx_sdk_cleanup();
    QCOMPARE(jx_task_count(), 0u);
}

void CloudKitApiTest::stopBeforeInit()
{
    // Without a start, each of these calls must fail with -1 rather than touch a service that
    // isn't there.
    QCOMPARE(jx_sdk_stop(), -1);
    QVERIFY(g_log.contains("call jx_sdk_init function failed?"));
    QCOMPARE(jx_sdk_cleanup(), -1);
    const int32_t values[2] = {3, 1};
    QCOMPARE(jx_sdk_config(values), -1);
    QCOMPARE(jx_connect_service("127.0.0.1", 8801), -1);
}

void CloudKitApiTest::versionText()
{
    St_sdk_version_t version{};
    // Needs no start: the version is answered by an uninitialised kit too.
    QCOMPARE(jx_sdk_query(JX_QUERY_VERSION, &version, nullptr), 0);
    QCOMPARE(version.type, 2);
    QCOMPARE(QByteArray(version.text), QByteArray("1.3.10.windows X64 2024-07-22 11:00:01 9470a420"));
    // The length counts the characters without the closing zero: 14 for the version and platform
    // word, then 3, 10, 8 and 8, and four blanks make 47.
    QCOMPARE(version.length, 47);
    // A missing result pointer is refused and logged, not written through.
    QCOMPARE(jx_sdk_query(JX_QUERY_VERSION, nullptr, nullptr), -1);
    QVERIFY(g_log.contains("invalid pointer!"));
}

void CloudKitApiTest::commonModeChoosesTheService_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("service");
    QTest::addColumn<int>("mode");
    QTest::newRow("nrp") << QByteArray("nrp0001") << 0 << QByteArray("ntrip") << 1;
    QTest::newRow("sdn") << QByteArray("sdn0001") << 0 << QByteArray("private") << 2;
    QTest::newRow("sdp") << QByteArray("sdp0001") << 0 << QByteArray("private") << 2;
    QTest::newRow("other") << QByteArray("abc0001") << 2 << QByteArray() << 0;
    // Shorter than the three letters compared, so it must match nothing, although it is the start
    // of a valid prefix. The next row shows that case matters.
    QTest::newRow("two letters") << QByteArray("nr") << 2 << QByteArray() << 0;
    QTest::newRow("upper case") << QByteArray("NRP0001") << 2 << QByteArray() << 0;
}

void CloudKitApiTest::commonModeChoosesTheService()
{
    QFETCH(QByteArray, user);
    QFETCH(int, result);
    QFETCH(QByteArray, service);
    QFETCH(int, mode);
    QCOMPARE(initCommon(user), result);
    QVERIFY(g_log.contains("start common mode.."));
    // With no service chosen, ops is null and the checks further down would read through it, so
    // refused rows end here.
    if (result != 0) {
        QVERIFY(!pstJxSDKContext->ops);
        QVERIFY(g_log.contains("This Lib can't support this config,please connect your FAE to help"));
        return;
    }
    QCOMPARE(QByteArray(pstJxSDKContext->ops->name), service);
    QCOMPARE(pstJxSDKContext->mode, mode);
    const St_config_t &config = pstJxSDKContext->config;
    QCOMPARE(QByteArray(config.user), user);
    QCOMPARE(QByteArray(config.pwd), QByteArray("secret"));
    QCOMPARE(QByteArray(config.device_id), QByteArray("dev-1"));
    QCOMPARE(QByteArray(config.mountpoint), QByteArray("RTCM33AUTO"));
    QCOMPARE(config.freq, 1);
    QCOMPARE(config.authtype, 1005);
    // Neither this nor coordsys is an argument of the start: 3 and 1 are the values it fills in by
    // itself.
    QCOMPARE(config.blocktime, 3);
    QCOMPARE(config.coordsys, 1);
    if (mode == 1) {
        // serviceState is one block of memory that each service lays out in its own way, so the
        // mode decides which type may be read from it.
        const auto *state = reinterpret_cast<const St_ntrip_t *>(pstJxSDKContext->serviceState);
        // Compares addresses: the service works on the context's own config, so a later change
        // there is seen by both.
        QCOMPARE(state->config, &pstJxSDKContext->config);
        // No connection is opened by the start; -1 marks the socket as unused.
        QCOMPARE(state->socket, -1);
    } else {
        const auto *state = reinterpret_cast<const St_private_t *>(pstJxSDKContext->serviceState);
        QCOMPARE(state->login, pstJxSDKContext->config.user);
        QCOMPARE(state->pw, pstJxSDKContext->config.pwd);
        QCOMPARE(state->mountpoint, pstJxSDKContext->config.mountpoint);
        QCOMPARE(state->socket, -1);
        QCOMPARE(state->period, 1);
        QCOMPARE(state->hmacContentLength, 0);
    }
}

void CloudKitApiTest::overLongTexts_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("pwd");
    QTest::addColumn<QByteArray>("mountpoint");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("message");
    // Texts of 63 and 64 bytes sit on both sides of the limit.
    const QByteArray c63(63, 'm');
    const QByteArray c64(64, 'm');
    QTest::newRow("mountpoint of 63") << QByteArray("nrp1") << QByteArray("p") << c63 << 0 << QByteArray();
    QTest::newRow("mountpoint of 64") << QByteArray("nrp1") << QByteArray("p") << c64 << -1
                                      << QByteArray("The length of parameter mountpoint exceeds the limit, with a "
                                                    "maximum of 63 bytes");
    // Where the excess lies decides the result: a long mountpoint gives -1, while a long password
    // or user ends like an unknown user, with 2.
    QTest::newRow("password of 64: no service chosen")
        << QByteArray("nrp1") << QByteArray(64, 'p') << QByteArray("MP") << 2
        << QByteArray("The length of parameter pwd exceeds the limit, with a maximum of 63 bytes");
    // Three letters and 61 more make 64 bytes. The prefix is a valid one, so the refusal comes
    // from the length.
    QTest::newRow("user of 64") << "nrp" + QByteArray(61, 'u') << QByteArray("p") << QByteArray("MP") << 2
                                << QByteArray("The length of parameter user exceeds the limit");
}

void CloudKitApiTest::overLongTexts()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, pwd);
    QFETCH(QByteArray, mountpoint);
    QFETCH(int, result);
    QFETCH(QByteArray, message);
    QCOMPARE(initCommon(user, pwd, mountpoint), result);
    // A text at the limit must be stored whole, not cut by a byte.
    if (result == 0)
        QCOMPARE(QByteArray(pstJxSDKContext->config.mountpoint), mountpoint);
    else
        QVERIFY(g_log.contains(message));
}

void CloudKitApiTest::cloudChipWithoutDevice()
{
    // User, password and device are null, which this mode accepts; the failure with 2 comes from
    // the missing device.
    QCOMPARE(jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33AUTO", 0, JX_AUTHTYPE_CLOUDCHIP), 2);
    QVERIFY(g_log.contains("start nrvicc mode.."));
    QVERIFY(g_log.contains("no device is registered, please register it at first, or connect FAE for support"));
    // Although the start failed, its worker thread is running, so a caller has to stop the kit
    // even after a result of 2.
    QCOMPARE(jx_task_count(), 1u);
    QVERIFY(pstJxSDKContext->workerThread);
    QVERIFY(!pstJxSDKContext->deviceThread);
    QVERIFY(!pstJxSDKContext->mqttThread);
    QVERIFY(!pstJxSDKContext->rtcmThread);
    QVERIFY(!pstJxSDKContext->ops);
    // No table is active, yet the stop ends the worker.
    QCOMPARE(jx_sdk_stop(), -1);
    QCOMPARE(jx_task_count(), 0u);
    QVERIFY(!pstJxSDKContext->workerThread);
}

void CloudKitApiTest::queriesNeedCloudChipMode()
{
    QCOMPARE(initCommon("nrp0001"), 0);
    // Cleared here so that the type still being 0 after two failed queries proves that nothing was
    // written.
    St_sdk_query_reply_t reply{};
    QCOMPARE(jx_sdk_query(JX_QUERY_FIRMWARE_VERSION, &reply, nullptr), -1);
    QVERIFY(g_log.contains("There is no query service"));
    QCOMPARE(jx_sdk_query(JX_QUERY_FIRMWARE_UPGRADE, &reply, nullptr), -1);
    QCOMPARE(reply.type, 0); // written only on success
    St_sdk_version_t version{};
    QCOMPARE(jx_sdk_query(JX_QUERY_VERSION, &version, nullptr), 0); // in every mode
}

void CloudKitApiTest::configAndConnect()
{
    QCOMPARE(initCommon("sdp0001"), 0);
    // The first value becomes the block time, the second the coordinate system.
    const int32_t values[2] = {0, 2};
    QCOMPARE(jx_sdk_config(values), 0);
    // This points at the live config, not at a copy: the change that connecting makes to the block
    // time is read through it below.
    St_config_t *config = pstJxSDKContext->ops->get_config(pstJxSDKContext->serviceState);
    QCOMPARE(config->blocktime, 0);
    QCOMPARE(config->coordsys, 2);
    QCOMPARE(jx_sdk_config(nullptr), -1);
    const quint16 port = closedPort();
    QCOMPARE(jx_connect_service("127.0.0.1", port), 6002); // nobody listens there
    QCOMPARE(config->blocktime, 3); // a block time below 1 becomes 3
    // Address and port are kept although the connection failed.
    QCOMPARE(QByteArray(pstJxSDKContext->address), QByteArray("127.0.0.1"));
    QCOMPARE(pstJxSDKContext->port, int32_t(port));
    // One byte over the limit of 63. The call must fail before it stores anything, so the earlier
    // address is still there.
    const QByteArray longAddress(64, 'h');
    QCOMPARE(jx_connect_service(longAddress.constData(), port), -1);
    QCOMPARE(QByteArray(pstJxSDKContext->address), QByteArray("127.0.0.1"));
}

void CloudKitApiTest::contextAfterInit()
{
    QCOMPARE(initCommon("nrp0001"), 0);
    QVERIFY(pstJxSDKContext->pool);
    // This and the bucket counts below pin the sizes that the start sets up.
    QCOMPARE(pstJxSDKContext->pool->blockCount, 288);
    QCOMPARE(QByteArray(jx_transport_lookup("ssl", 3)->name), QByteArray("ssl"));
    // Just the given number of characters is compared, so the three fit both http and https, and
    // the entry that comes first in the table wins.
    QCOMPARE(QByteArray(jx_transport_lookup("htt", 3)->name), QByteArray("http")); // the first that fits
    QCOMPARE(QByteArray(jx_transport_lookup("https", 5)->name), QByteArray("https"));
    QVERIFY(!jx_transport_lookup("ftp", 3));
    QCOMPARE(pstJxSDKContext->funCallBack.buckets, 6);
    QCOMPARE(pstJxSDKContext->debugRegistry.buckets, 10);
    QCOMPARE(pstJxSDKContext->cloudReplies.buckets, 32);
    QCOMPARE(pstJxSDKContext->receiverReplies.buckets, 6);
    QCOMPARE(pstJxSDKContext->redirected, 0);
}

void CloudKitApiTest::noKitThreadAfterStop()
{
    QCOMPARE(initCommon("sdn0001"), 0);
    QCOMPARE(jx_task_count(), 1u); // "Worker_Thread"
    // Starting again without a stop is allowed and must keep the existing worker.
    QCOMPARE(initCommon("sdn0001"), 0);
    QCOMPARE(jx_task_count(), 1u); // not a second one
    jx_sdk_stop();
    QCOMPARE(jx_task_count(), 0u);
    // The handle is cleared as well as the thread ended, which lets the next start create a new
    // worker.
    QVERIFY(!pstJxSDKContext->workerThread);
    QVERIFY(pstJxSDKContext->ops); // the table stays active until the clean-up
    QCOMPARE(initCommon("sdn0001"), 0); // and the kit starts again
    QCOMPARE(jx_task_count(), 1u);
}

void CloudKitApiTest::cleanupForgetsTheService()
{
    QCOMPARE(initCommon("nrp0001"), 0);
    // The order matters: stop ends the worker but keeps the service table, and the clean-up then
    // drops the table and wipes the config.
    jx_sdk_stop();
    jx_sdk_cleanup();
    QVERIFY(!pstJxSDKContext->ops);
    QCOMPARE(pstJxSDKContext->config.user[0], '\0');
    QCOMPARE(jx_sdk_cleanup(), -1);
    // An unknown prefix must be refused on its own account; a table left over from the first start
    // could otherwise hide that.
    QCOMPARE(initCommon("xyz"), 2); // nothing left over from before
}

void CloudKitApiTest::settingsAreChecked_data()
{
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("certificate");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("defaults") << QByteArray() << 8802 << QByteArray() << QByteArray() << 0;
    QTest::newRow("7-character challenge") << QByteArray("Tsx7Chl") << 8802 << QByteArray() << QByteArray() << 0;
    QTest::newRow("6-character challenge") << QByteArray("Tsx7Ch") << 8802 << QByteArray() << QByteArray() << -1;
    // Seven characters like the accepted one, as is the next row, so it is the comma or the blank
    // that is refused and not the length.
    QTest::newRow("challenge with a comma") << QByteArray("Tsx,Chl") << 8802 << QByteArray() << QByteArray() << -1;
    QTest::newRow("challenge with a blank") << QByteArray("Tsx Chl") << 8802 << QByteArray() << QByteArray() << -1;
    // Ports 0 and 65536 lie just outside the valid range of 1 to 65535.
    QTest::newRow("port 0") << QByteArray() << 0 << QByteArray() << QByteArray() << -1;
    QTest::newRow("port 65536") << QByteArray() << 65536 << QByteArray() << QByteArray() << -1;
    QTest::newRow("certificate and key") << QByteArray() << 8802 << QByteArray("c.pem") << QByteArray("k.pem") << 0;
    // Certificate and key are accepted together or not at all; one without the other is an error.
    // They are names alone here, as the test creates no such files.
    QTest::newRow("certificate without key") << QByteArray() << 8802 << QByteArray("c.pem") << QByteArray() << -1;
    QTest::newRow("key without certificate") << QByteArray() << 8802 << QByteArray() << QByteArray("k.pem") << -1;
}

void CloudKitApiTest::settingsAreChecked()
{
    QFETCH(QByteArray, challenge);
    QFETCH(int, port);
    QFETCH(QByteArray, certificate);
    QFETCH(QByteArray, key);
    QFETCH(int, result);
    St_jx_settings_t defaults;
    jx_settings_defaults(&defaults);
    QCOMPARE(defaults.brokerPort, 8802);
    QCOMPARE(defaults.brokerHost[0], '\0'); // nothing compiled in
    QCOMPARE(defaults.caBundleFile[0], '\0');
    QCOMPARE(defaults.mqttChallenge[0], '\0');
    St_jx_settings_t settings = defaults;
    // qstrncpy closes the text with a zero even when it has to cut it, so the kit gets terminated
    // strings in each row.
    qstrncpy(settings.mqttChallenge, challenge.constData(), sizeof settings.mqttChallenge);
    settings.brokerPort = port;
    qstrncpy(settings.clientCertFile, certificate.constData(), sizeof settings.clientCertFile);
    qstrncpy(settings.clientKeyFile, key.constData(), sizeof settings.clientKeyFile);
    // Serves as a marker: it shows up in the current settings if the set was accepted. When
    // another field is refused, the host must still be empty, which proves that a bad set is not
    // taken over in part.
    qstrncpy(settings.brokerHost, "broker.test", sizeof settings.brokerHost);
    QCOMPARE(jx_sdk_settings(&settings), result);
    QCOMPARE(QByteArray(jx_settings_current().brokerHost), result == 0 ? QByteArray("broker.test") : QByteArray());
    // Puts the defaults back, which the next row needs for its check for an empty host.
    QCOMPARE(jx_sdk_settings(&defaults), 0);
    QCOMPARE(jx_sdk_settings(nullptr), -1);
}

// Creates a core application without a GUI, so the test runs on machines with no display.
QTEST_GUILESS_MAIN(CloudKitApiTest)
#include "tst_api.moc"
