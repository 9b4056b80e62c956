// The AGNSS program with its test clock running ten times faster (TESSAROX_AGNSS_CLOCK_SCALE=10, as
// the README sets it up) against a real caster (str2str) and the simulated receiver running just as
// fast: the series succeeds, while the times of day the program writes (the aiding time, the series
// directory) stay real, and so does the wait for the caster's data, which keeps the caster's pace.

#include "agnssclock.h"
#include "agnssconfig.h"
#include "agnssmainwindow.h"
#include "agnsstestkit.h"
#include "casters/str2strcaster.h"
#include "mainwindowform.h"
#include "recsim/simulator.h"
#include "rtcmframe.h"
#include "secretstore.h"
#include "serialdealthread.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString kMount = QStringLiteral("EPH");
const QString kComplete = QStringLiteral("The test is complete and saved successfully.");

// The real UTC time at which each line reached the simulated receiver (its bytes are queued here
// from the simulator's thread).
class ArrivalTimes : public QObject
{
public:
    explicit ArrivalTimes(recsim::Simulator &receiver)
    {
        connect(&receiver, &recsim::Simulator::bytesReceived, this, [this](const QByteArray &bytes, int) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            m_pending += bytes;
            for (int end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
                lines.append({m_pending.left(end + 1), now});
                m_pending.remove(0, end + 1);
            }
        });
    }
    QList<QPair<QByteArray, qint64>> lines;

private:
    QByteArray m_pending;
};

// "$AIDTIME,Y,M,D,h,m,s,ms[,leap]" as a UTC moment in milliseconds, -1 when it is no such line.
qint64 aidTimeMs(const QByteArray &line)
{
    const QList<QByteArray> f = line.trimmed().split(',');
    if (f.size() < 8 || f.at(0) != "$AIDTIME")
        return -1;
    const QDateTime at(QDate(f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt()),
                       QTime(f.at(4).toInt(), f.at(5).toInt(), f.at(6).toInt(), f.at(7).toInt()), Qt::UTC);
    return at.isValid() ? at.toMSecsSinceEpoch() : -1;
}

// The window on a clock ten times faster, a str2str caster relaying what the test sends, and the
// simulated receiver running just as fast on a pseudo-terminal, set up for a series from the caster.
struct FastBench
{
    Str2StrCaster caster{QString(), QString(), kMount};
    recsim::Simulator receiver{115200, QStringLiteral("TXAG100")};
    QTemporaryDir program;
    std::unique_ptr<AgnssConfig> config;
    std::unique_ptr<MainWindow> window;
    QString port;

    // The caster first, so that it listens before the series starts.
    bool setUp()
    {
        if (!caster.start())
            return false;
        receiver.addFamily(QStringLiteral("agnss"));
        receiver.setOption(QStringLiteral("agnss.scale"), QStringLiteral("10"));
        port = receiver.startPty();
        if (port.isEmpty())
            return false;
        qputenv("TESSAROX_EXTRA_PORTS", port.toLocal8Bit());
        QFile ini(program.filePath(QStringLiteral("AgnssConfig.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[AGNSS]\nStartTime=20\nTestTimeOut=120\n");
        ini.close();
        config = std::make_unique<AgnssConfig>(program.path());
        config->setResultDir(program.filePath(QStringLiteral("results")));
        char name[] = "TessaroxAGNSS";
        char english[] = "EN";
        char *argv[] = {name, english, nullptr};
        window = std::make_unique<MainWindow>(2, argv, nullptr, config.get());
        qputenv("TESSAROX_AGNSS_CLOCK_SCALE", "10");
        window->setEngineClock(::clockFromEnvironment());
        qunsetenv("TESSAROX_AGNSS_CLOCK_SCALE");
        window->show();
        return true;
    }

    // Fills the form for a series of count tests from the caster (the port must be listed by then).
    bool fillForm(int count)
    {
        Ui::MainWindow *ui = window->form();
        if (ui->COM_comboBox->findText(port) < 0)
            return false;
        ui->COM_comboBox->setCurrentText(port);
        ui->radioButton_Ntrip->click();
        ui->Ntrip_Client_Host_Edit->setText(QStringLiteral("127.0.0.1"));
        ui->Ntrip_Client_port_Edit->setText(QString::number(caster.casterPort()));
        ui->Ntrip_Client_MP_Edit->setText(kMount);
        ui->TestCount->setText(QString::number(count));
        ui->checkBox_SendTime->setChecked(true);
        return true;
    }
};

} // namespace

class AgnssClockScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clockFromEnvironment_data();
    void clockFromEnvironment();
    void casterSeriesOnFastClock();
    void casterDataLaterThanScaledWait();

private:
    QTemporaryDir m_home;
};

void AgnssClockScaleTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
    SecretStore::setKeyFilePath(m_home.filePath(QStringLiteral("keys/secret.key")));
    QVERIFY(!AgnssTest::ephemerisFrames().isEmpty());
    if (!Str2StrCaster::available())
        QFAIL("str2str (rtklib) is needed as the caster");
}

void AgnssClockScaleTest::clockFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("realMsOf2000"); // -1: no clock
    QTest::newRow("10") << QByteArray("10") << 200;
    QTest::newRow("2.5") << QByteArray("2.5") << 800;
    QTest::newRow("unset") << QByteArray() << -1;
    QTest::newRow("0") << QByteArray("0") << -1;
    QTest::newRow("negative") << QByteArray("-4") << -1;
    QTest::newRow("not a number") << QByteArray("fast") << -1;
    QTest::newRow("infinite") << QByteArray("inf") << -1;
}

void AgnssClockScaleTest::clockFromEnvironment()
{
    QFETCH(QByteArray, value);
    QFETCH(int, realMsOf2000);
    if (value.isNull())
        qunsetenv("TESSAROX_AGNSS_CLOCK_SCALE");
    else
        qputenv("TESSAROX_AGNSS_CLOCK_SCALE", value);
    const std::shared_ptr<AgnssClock> clock = ::clockFromEnvironment();
    qunsetenv("TESSAROX_AGNSS_CLOCK_SCALE");
    QCOMPARE(clock != nullptr, realMsOf2000 >= 0);
    if (!clock)
        return;
    QCOMPARE(clock->realMs(2000), realMsOf2000);
    // Faster waits, real times of day.
    QTest::qWait(300);
    const qint64 wall = QDateTime::currentMSecsSinceEpoch();
    QVERIFY2(qAbs(clock->wallMs() - wall) < 100, qPrintable(QString::number(clock->wallMs() - wall)));
    QVERIFY2(qAbs(clock->utcNow().toMSecsSinceEpoch() - wall) < 100, "the aiding time runs ahead");
    QVERIFY(clock->nowMs() > wall + 100); // the test clock ran ahead by (factor - 1) * 300 ms
}

void AgnssClockScaleTest::casterSeriesOnFastClock()
{
    FastBench bench;
    QVERIFY(bench.setUp());
    // The caster relays a fresh set of ephemerides every 100 ms.
    const QByteArray frames = AgnssTest::ephemerisFrames();
    QTimer feed;
    connect(&feed, &QTimer::timeout, this, [&] { bench.caster.send(frames); });
    feed.start(100);
    recsim::Simulator &receiver = bench.receiver;
    ArrivalTimes arrivals(receiver);
    MainWindow &window = *bench.window;
    Ui::MainWindow *ui = window.form();
    QTRY_VERIFY_WITH_TIMEOUT(bench.fillForm(2), 10000);

    const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
    ui->Begin->click();
    QCOMPARE(window.testState(), 1);
    // Two aided cold starts of 8 s each, on a clock ten times faster: a few real seconds.
    QTRY_COMPARE_WITH_TIMEOUT(window.testState(), 0, 60000);
    const qint64 endedAt = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(ui->label_serial_error->text(), kComplete);
    QCOMPARE(ui->label_error->text(), QStringLiteral("Connect Caster OK"));

    // Both tests found their fix, in the receiver's own (scaled) time: about 8 s after the reset.
    QFile result(window.engine()->seriesDirectory() + QStringLiteral("/Result.log"));
    QVERIFY(result.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = result.readAll().split('\n');
    QCOMPARE(lines.size(), 2 + 4);
    for (int row = 1; row <= 2; ++row) {
        const double ttff = lines.at(row).simplified().split(' ').value(2).toDouble();
        QVERIFY2(ttff > 7.5 && ttff < 60, lines.at(row).constData());
    }
    QVERIFY(receiver.received().contains(frames.left(67)));

    // The aiding time is the real UTC time at which it reached the receiver.
    int aidTimes = 0;
    for (const auto &arrival : qAsConst(arrivals.lines)) {
        const int at = arrival.first.indexOf("$AIDTIME,");
        if (at < 0)
            continue;
        const QByteArray line = arrival.first.mid(at).trimmed();
        const qint64 sent = aidTimeMs(line);
        QVERIFY2(sent > 0, line.constData());
        ++aidTimes;
        QVERIFY2(qAbs(sent - arrival.second) <= 1000,
                 qPrintable(QStringLiteral("%1 is %2 ms off the real time")
                                .arg(QString::fromLatin1(line))
                                .arg(sent - arrival.second)));
    }
    QVERIFY(aidTimes >= 2);

    // The series directory is named by the real local time of the series' start.
    const QDateTime stamp = QDateTime::fromString(QFileInfo(window.engine()->seriesDirectory()).fileName(),
                                                  QStringLiteral("yyyyMMddhhmmss"));
    QVERIFY(stamp.isValid());
    QVERIFY2(stamp.toMSecsSinceEpoch() >= startedAt - 1000 && stamp.toMSecsSinceEpoch() <= endedAt,
             qPrintable(stamp.toString(Qt::ISODate)));
}

void AgnssClockScaleTest::casterDataLaterThanScaledWait()
{
    // The caster is up, but its first frame comes 2.5 s after the start (25 s of the engine's clock,
    // whose wait for data is 10 s: 1 s of real time), then one frame every 400 ms, as a caster relaying
    // ephemerides at their own pace. The wait for them keeps real time (10 s), and each 2 s hand-over
    // window holds several frames (a window of 200 ms would hold one, too few to hand over).
    FastBench bench;
    QVERIFY(bench.setUp());
    const QByteArray frames = AgnssTest::ephemerisFrames();
    QList<QByteArray> single;
    RtcmFrame::scan(reinterpret_cast<const unsigned char *>(frames.constData()), frames.size(), true,
                    [&](const unsigned char *frame, int length) {
                        single.append(QByteArray(reinterpret_cast<const char *>(frame), length + RtcmFrame::Overhead));
                    });
    QVERIFY(single.size() > 10);
    QElapsedTimer sinceStart;
    qint64 firstSentAfterMs = -1;
    int next = 0;
    QTimer feed;
    connect(&feed, &QTimer::timeout, this, [&] {
        if (firstSentAfterMs < 0)
            firstSentAfterMs = sinceStart.elapsed();
        bench.caster.send(single.at(next++ % single.size()));
    });
    QTRY_VERIFY_WITH_TIMEOUT(bench.fillForm(1), 10000);
    Ui::MainWindow *ui = bench.window->form();

    sinceStart.start();
    ui->Begin->click();
    QTimer::singleShot(2500, &feed, [&feed] { feed.start(400); });
    QCOMPARE(bench.window->testState(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(bench.window->testState(), 0, 60000);
    QCOMPARE(ui->label_serial_error->text(), kComplete);
    QCOMPARE(ui->label_error->text(), QStringLiteral("Connect Caster OK"));
    // The data came after the scaled wait would have ended.
    QVERIFY2(firstSentAfterMs > 1000, qPrintable(QString::number(firstSentAfterMs)));
    // The receiver got frames of the caster's stream.
    QVERIFY(bench.receiver.received().contains(single.at(0)));
}

QTEST_MAIN(AgnssClockScaleTest)
#include "tst_agnss_clockscale.moc"
