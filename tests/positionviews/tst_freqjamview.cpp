// The interference window fed the way the main receiver feeds it: a simulated receiver on loopback
// TCP, a device and a real router whose thread calls the window's consumer. Bars (height and
// colour), one chart point per line, lines that must change nothing, a line split over two
// chunks, hidden-window lines, the 1000-value history and the bounds of both byte buffers.
#include "../support/sharedcaptures.h"
#include "checksums.h"
#include "commonhelpers.h"
#include "decodercontext.h"
#include "logparsers.h"
#include "freqjamstatus.h"
#include "freqjamview.h"
#include "linechart.h"
#include "msgtransferstation.h"
#include "recsim/positionlogs.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "sattestkit.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <atomic>
#include <thread>
#include <memory>

using namespace sattest;
using namespace QtCharts;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kOrange(255, 170, 0);
const QColor kRed(255, 0, 0);

QByteArray statusLine(int l1, int s1, int l2, int s2, int l5, int s5)
{
    return recsim::freqJamStatusLog(recsim::FreqJamBands{{{l1, s1}, {l2, s2}, {l5, s5}}});
}

// The status log's header as the generator writes it, for lines built by hand.
const QByteArray kHeader = "FREQJAMSTATUSA,COM1,0,55.0,FINESTEERING,0,0.000,00000000,0,18";

// A status line whose text between "#" and "*" is `covered`, with the standard (zlib) CRC-32.
QByteArray withStandardCrc(const QByteArray &covered)
{
    const quint32 crc = standardCrc32(covered.constData(), covered.size());
    return '#' + covered + '*' + QByteArray::number(crc, 16).rightJustified(8, '0') + "\r\n";
}

// A simulated receiver whose bytes reach the window through a real router, and a second consumer
// on the same router that counts what the router handed on (it is called after the window's).
struct RoutedFeed
{
    recsim::Simulator sim{115200, QStringLiteral("TX980")};
    RoutedLink link{RoutedLink::Kind::Tcp, 0};
    std::unique_ptr<FreqjamView> view;
    ManualClock clock;
    std::shared_ptr<std::atomic<qint64>> handedOn = std::make_shared<std::atomic<qint64>>(0);

    bool open()
    {
        view = std::make_unique<FreqjamView>();
        view->setClock(clock.function());
        view->resize(1050, 700);
        view->show();
        const quint16 port = sim.startTcp();
        if (port == 0)
            return false;
        if (link.router()->AddDemanderFunc(view->demanderFunc(), QLatin1String(FreqjamView::ConsumerName)) < 0)
            return false;
        auto counter = handedOn;
        link.router()->AddDemanderFunc([counter](QByteArray bytes, int) { *counter += bytes.size(); },
                                       QStringLiteral("Probe"));
        tag_RECInfoA_t params;
        params.ipAddress = QStringLiteral("127.0.0.1");
        params.tcpPort = port;
        link.open(params);
        return sim.waitForClients(1, 5000) && link.waitForRouting(5000);
    }
    // Sends the bytes and waits until the router handed them on and the window took them.
    bool send(const QByteArray &bytes)
    {
        const qint64 target = *handedOn + bytes.size();
        sim.send(bytes);
        return QTest::qWaitFor([&] { return *handedOn >= target && view->pendingBytes() == 0; }, 10000);
    }
    int points(int band) const { return view->chart(band)->values().size(); }
    QImage bars()
    {
        clock.advanceMs(600);
        view->repaint();
        return view->barImage();
    }
};

// Bar of a band in a 465 x 250 frame: left edge and base line.
constexpr int kA = (465 / 4) * 2;
const int kBarLeft[] = {kA - 201, kA - 17, kA + 166};
constexpr int kBase = 250 - 50;

bool barShows(const QImage &image, int band, int height, const QColor &colour)
{
    const int x = kBarLeft[band] + 15;
    return near(image.pixel(x, kBase - height + 2), colour, 8) && near(image.pixel(x, kBase - 2), colour, 8)
           && near(image.pixel(x, kBase - height - 3), Qt::white, 8);
}

// A playback window as the interference window sees it: replayed bytes with receiver index 4.
class ReplayPlayer : public QObject
{
    Q_OBJECT
signals:
    void sendReplayData(QByteArray data);
    void sendReplayData(QByteArray data, int index);
};

} // namespace

class FreqjamViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void barsAndChartsThroughTheRouter();
    void barGeometry_data();
    void barGeometry();
    void lightsFollowTheBands_data();
    void lightsFollowTheBands();
    void linesThatChangeNothing_data();
    void linesThatChangeNothing();
    void lineSplitOverTwoChunks();
    void hiddenWindowLinesNeverShow();
    void hiddenWindowCostsTheGuiThreadNothing();
    void thousandAndFirstValueDropsTheFirst();
    void replacedSeriesDrawsAsRebuilt();
    void overfullPendingBytesCleared();
    void burstFromAnotherThreadLosesNoLine();
    void endlessBytesWithoutLineEndStayBounded();
    void replayFeedConnectedOnce();
    void generatedLogsMatchTheCapture();

private:
    std::unique_ptr<RoutedFeed> m_feed;
    int m_sentinel = 0;
    // A good line with values no other line uses; returns its L1 strength.
    int sendSentinel();
};

void FreqjamViewTest::initTestCase()
{
    m_feed = std::make_unique<RoutedFeed>();
    QVERIFY(m_feed->open());
}

void FreqjamViewTest::cleanupTestCase()
{
    m_feed.reset();
}

int FreqjamViewTest::sendSentinel()
{
    const int strength = 1000 + ++m_sentinel;
    const int before = m_feed->points(0);
    if (!m_feed->send(statusLine(strength, 0, 1, 0, 2, 0)))
        return -1;
    if (!QTest::qWaitFor([&] { return m_feed->points(0) == before + 1; }, 5000))
        return -1;
    return strength;
}

void FreqjamViewTest::barsAndChartsThroughTheRouter()
{
    RoutedFeed &feed = *m_feed;
    const int before = feed.points(0);
    QVERIFY(feed.send(statusLine(100, 0, 50, 1, 250, 2)));
    QCOMPARE(feed.view->bands().strength[0], 100);
    QCOMPARE(feed.view->bands().status[2], 2);
    for (int band = 0; band < 3; ++band)
        QCOMPARE(feed.points(band), before + 1);
    QImage image = feed.bars();
    QCOMPARE(image.size(), QSize(465, 250));
    QVERIFY(barShows(image, 0, 60, kGreen));
    QVERIFY(barShows(image, 1, 30, kOrange));
    QVERIFY(barShows(image, 2, 150, kRed));

    // Status 3 is drawn green; one point per line and band.
    QVERIFY(feed.send(statusLine(100, 3, 0, 0, 300, 0)));
    image = feed.bars();
    QVERIFY(barShows(image, 0, 60, kGreen));
    QVERIFY(barShows(image, 2, 180, kGreen));
    QCOMPARE(feed.view->chart(0)->values().mid(before), (QList<int>{100, 100}));
    QCOMPARE(feed.view->chart(1)->values().mid(before), (QList<int>{50, 0}));
    QCOMPARE(feed.view->chart(2)->values().mid(before), (QList<int>{250, 300}));

    // The picture stands at the bar frame in the window.
    const QImage window = feed.view->grab().toImage();
    const QPoint origin = feed.view->barOrigin();
    QCOMPARE(origin, feed.view->barFrame()->mapTo(feed.view.get(), QPoint(0, 0)));
    QVERIFY(near(window.pixel(origin + QPoint(kBarLeft[2] + 15, kBase - 100)), kGreen, 8));
}

void FreqjamViewTest::barGeometry_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("strength");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("none") << 0 << 50 << kGreen;
    QTest::newRow("interference") << 1 << 100 << kOrange;
    QTest::newRow("strong") << 2 << 250 << kRed;
    QTest::newRow("unknown 3") << 3 << 150 << kGreen;
    QTest::newRow("unknown -1") << -1 << 10 << kGreen;
}

void FreqjamViewTest::barGeometry()
{
    QFETCH(int, status);
    QFETCH(int, strength);
    QFETCH(QColor, colour);
    QCOMPARE(FreqJam::statusColour(status), colour);
    QCOMPARE(FreqJam::barHeight(strength), strength * 3 / 5);
    QCOMPARE(FreqJam::barHeight(-49), -29);
    for (int band = 0; band < 3; ++band) {
        FreqJamBands bands;
        bands.strength[band] = strength;
        bands.status[band] = status;
        QImage image(465, 250, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        FreqJam::drawBandBars(painter, image.size(), bands);
        painter.end();
        QVERIFY2(barShows(image, band, FreqJam::barHeight(strength), colour), qPrintable(QString::number(band)));
        // 250 reaches the top grid line (y 50).
        if (strength == 250)
            QCOMPARE(kBase - FreqJam::barHeight(strength), 50);
    }
}

void FreqjamViewTest::lightsFollowTheBands_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QList<QColor>>("lights"); // L1, L2, L5; an invalid colour: no state shown

    const QList<QColor> noState{QColor(), QColor(), QColor()};
    QTest::newRow("no status line yet") << QByteArrayList() << noState;
    QTest::newRow("only lines that change nothing")
        << QByteArrayList{"#FREQJAMSTATUSA,broken*00000000\r\n", withStandardCrc(kHeader + ";100,2,50,1,250,2")}
        << noState;
    QTest::newRow("none, interference, strong") << QByteArrayList{statusLine(100, 0, 50, 1, 250, 2)}
                                                << QList<QColor>{kGreen, kOrange, kRed};
    QTest::newRow("the latest line decides")
        << QByteArrayList{statusLine(100, 0, 50, 1, 250, 2), statusLine(10, 2, 10, 3, 10, 0)}
        << QList<QColor>{kRed, kGreen, kGreen};
}

void FreqjamViewTest::lightsFollowTheBands()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(QList<QColor>, lights);
    RoutedFeed feed;
    QVERIFY(feed.open());
    // Each sent line has been handed on and parsed when send returns.
    for (const QByteArray &line : lines)
        QVERIFY(feed.send(line));
    const char *const names[] = {"L1Light", "L2Light", "L5Light"};
    for (int band = 0; band < 3; ++band) {
        auto *light = feed.view->findChild<QPushButton *>(QLatin1String(names[band]));
        QVERIFY(light);
        const QColor shown = light->grab().toImage().pixelColor(light->width() / 2, light->height() / 2);
        const QString what = QStringLiteral("%1 shows %2").arg(QLatin1String(names[band]), shown.name());
        if (lights.at(band).isValid()) {
            QVERIFY2(near(shown.rgb(), lights.at(band), 8), qPrintable(what));
        } else {
            for (const QColor &state : {kGreen, kOrange, kRed})
                QVERIFY2(!near(shown.rgb(), state, 60), qPrintable(what));
        }
    }
}

void FreqjamViewTest::linesThatChangeNothing_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("parserRejects"); // else only the line cutter passes it over
    const QByteArray good = statusLine(100, 1, 50, 1, 250, 2);
    QByteArray badCrc = good;
    badCrc[badCrc.size() - 3] = badCrc.at(badCrc.size() - 3) == '0' ? '1' : '0';
    QTest::newRow("19 fields") << recsim::asciiLog(kHeader, "0,100,1,50,1,250,2,0") << true;
    QTest::newRow("21 fields") << recsim::asciiLog(kHeader, "0,100,1,50,1,250,2,0,0,0") << true;
    QTest::newRow("bad CRC") << badCrc << true;
    QTest::newRow("zlib CRC-32") << withStandardCrc(kHeader + ";0,100,1,50,1,250,2,0,0") << true;
    QTest::newRow("field 13 not a number") << recsim::asciiLog(kHeader, "0,100,1,abc,1,250,2,0,0") << true;
    QTest::newRow("field 16 decimal point") << recsim::asciiLog(kHeader, "0,100,1,50,1,250,2.0,0,0") << true;
    QTest::newRow("another log") << recsim::asciiLog("FREQJAMSTATA,COM1,0,55.0,FINESTEERING,0,0.000,00000000,0,18",
                                                    "0,100,1,50,1,250,2,0,0") << false;
}

void FreqjamViewTest::linesThatChangeNothing()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, parserRejects);
    RoutedFeed &feed = *m_feed;
    const int first = sendSentinel();
    QVERIFY(first > 0);
    const int before = feed.points(0);
    QVERIFY(feed.send(line));
    const int next = sendSentinel();
    QVERIFY(next > 0);
    QCOMPARE(feed.points(0), before + 1);
    QCOMPARE(feed.view->bands().strength[0], next);
    QCOMPARE(feed.view->bands().status[0], 0);
    QCOMPARE(feed.view->chart(2)->values().last(), 2);
    if (!parserRejects)
        return;
    // Parsed alone, the line leaves the band record as it was.
    FreqJamBands bands;
    bands.strength[1] = 9;
    QVERIFY(!FreqJam::parseStatusLine(QString::fromLatin1(line.trimmed()), &bands));
    QCOMPARE(bands.strength[1], 9);
    QCOMPARE(bands.strength[0], 0);
}

void FreqjamViewTest::lineSplitOverTwoChunks()
{
    RoutedFeed &feed = *m_feed;
    QVERIFY(sendSentinel() > 0);
    const int before = feed.points(0);
    const QByteArray line = statusLine(77, 1, 66, 1, 55, 1);
    const int cut = line.size() / 2;
    QVERIFY(feed.send(line.left(cut)));
    QCOMPARE(feed.view->workingBytes(), cut);
    QCOMPARE(feed.points(0), before);
    QVERIFY(feed.send(line.mid(cut)));
    QTRY_COMPARE(feed.points(0), before + 1);
    QCOMPARE(feed.view->bands().strength[0], 77);
    QCOMPARE(feed.view->workingBytes(), 0);
    // Parsed once: the next line adds one more point, not two.
    QVERIFY(sendSentinel() > 0);
    QCOMPARE(feed.points(0), before + 2);
}

void FreqjamViewTest::hiddenWindowLinesNeverShow()
{
    RoutedFeed &feed = *m_feed;
    QVERIFY(sendSentinel() > 0);
    const int before = feed.points(0);
    feed.view->hide();
    QVERIFY(feed.send(statusLine(201, 2, 202, 2, 203, 2) + statusLine(204, 2, 205, 2, 206, 2)
                      + statusLine(207, 2, 208, 2, 209, 2).left(40)));
    QCOMPARE(feed.view->workingBytes(), 0);
    feed.view->show();
    const int shown = sendSentinel();
    QVERIFY(shown > 0);
    QCOMPARE(feed.points(0), before + 1);
    QCOMPARE(feed.view->bands().strength[0], shown);
    for (int value : {201, 204, 207})
        QVERIFY(!feed.view->chart(0)->values().contains(value));
}

void FreqjamViewTest::hiddenWindowCostsTheGuiThreadNothing()
{
    // The router keeps feeding a hidden window: it neither keeps the bytes nor calls the GUI
    // thread for them. Shown, it reads the next line.
    FreqjamView view;
    QSignalSpy decodes(&view, &FreqjamView::decodeData);
    view.onUpdataBuffer(statusLine(31, 0, 32, 0, 33, 0), 0);
    QCOMPARE(view.pendingBytes(), 0);
    QCOMPARE(decodes.count(), 0);
    view.show();
    view.onUpdataBuffer(statusLine(41, 0, 42, 0, 43, 0), 0);
    QCOMPARE(decodes.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(view.chart(0)->values(), (QList<int>{41}), 5000);
    view.hide();
    view.onUpdataBuffer(statusLine(51, 0, 52, 0, 53, 0), 0);
    QCOMPARE(view.pendingBytes(), 0);
}

void FreqjamViewTest::thousandAndFirstValueDropsTheFirst()
{
    LineChart chart;
    ManualClock clock;
    chart.setClock(clock.function());
    for (int i = 0; i < 1001; ++i)
        chart.appendValue(i);
    QCOMPARE(chart.values().size(), 1000);
    QCOMPARE(chart.values().first(), 1);
    QCOMPARE(chart.values().last(), 1000);
    // The first value was drawn at once; the rest wait for the end of the half second.
    QVERIFY(chart.refreshPending());
    QCOMPARE(chart.series()->count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!chart.refreshPending(), 5000);
    QCOMPARE(chart.series()->count(), 1000);
    QCOMPARE(chart.series()->at(0), QPointF(1, 1));
    QCOMPARE(chart.series()->at(999), QPointF(1000, 1000));
    // Half a second after the last redraw a value is drawn at once.
    clock.advanceMs(RenderCycle::IntervalMs);
    chart.appendValue(5000);
    QVERIFY(!chart.refreshPending());
    QCOMPARE(chart.series()->at(999), QPointF(1000, 5000));
    // The axes never follow the values.
    QCOMPARE(chart.axisY()->max(), 300.0);
    QCOMPARE(chart.axisX()->max(), 1000.0);
    QCOMPARE(chart.axisX()->tickCount(), 11);
    QCOMPARE(chart.axisY()->tickCount(), 7);
}

void FreqjamViewTest::replacedSeriesDrawsAsRebuilt()
{
    // One chart the window's way (the series' points replaced at once), one rebuilt point by point
    // with the series taken out of the chart and put back: the same picture.
    QWidget strip;
    strip.resize(700, 320);
    LineChart replaced(&strip);
    LineChart rebuilt(&strip);
    replaced.setGeometry(0, 0, 340, 300);
    rebuilt.setGeometry(350, 0, 340, 300);
    replaced.setAxisTitle(QStringLiteral("1575.42MHz"));
    rebuilt.setAxisTitle(QStringLiteral("1575.42MHz"));
    strip.show();
    QList<int> values;
    for (int i = 0; i < 60; ++i) {
        const int value = (i * 37) % 280;
        replaced.appendValue(value);
        values.append(value);
        QLineSeries *series = rebuilt.series();
        series->clear();
        rebuilt.chart()->removeSeries(series);
        for (int k = 0; k < values.size(); ++k)
            series->append(k + 1, values.at(k));
        rebuilt.chart()->addSeries(series);
        series->attachAxis(rebuilt.axisY());
        series->attachAxis(rebuilt.axisX());
    }
    replaced.refreshSeries();
    QCoreApplication::processEvents();
    const QImage a = replaced.grab().toImage();
    const QImage b = rebuilt.grab().toImage();
    QCOMPARE(a.size(), b.size());
    QVERIFY(a == b);
    // And the line is there: blue pixels inside the plot.
    bool blue = false;
    for (int y = 0; y < a.height() && !blue; ++y) {
        for (int x = 0; x < a.width() && !blue; ++x)
            blue = near(a.pixel(x, y), Qt::blue, 30);
    }
    QVERIFY(blue);
}

void FreqjamViewTest::overfullPendingBytesCleared()
{
    FreqJam::Inbox inbox;
    QVERIFY(inbox.append(QByteArray(FreqJam::MaxBufferedBytes - 1, 'x')));
    QVERIFY(inbox.append("y"));
    QCOMPARE(inbox.size(), FreqJam::MaxBufferedBytes);
    QVERIFY(!inbox.append("z"));
    QCOMPARE(inbox.size(), 0);
    QVERIFY(inbox.append("after"));
    QCOMPARE(inbox.takeAll(), QByteArray("after"));

    // Fed from another thread while the GUI thread is busy: a good line, then a chunk that lifts
    // the pending bytes over the limit. Both are gone.
    FreqjamView view;
    view.show();
    std::thread feeder([&view] {
        view.onUpdataBuffer(statusLine(11, 0, 12, 0, 13, 0), 0);
        view.onUpdataBuffer(QByteArray(FreqJam::MaxBufferedBytes, 'x'), 0);
    });
    feeder.join();
    QCOMPARE(view.pendingBytes(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(view.chart(0)->values().size(), 0);
    // What comes next is read as before (within the window's decode interval).
    view.onUpdataBuffer("\r\n" + statusLine(21, 0, 22, 0, 23, 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(view.chart(0)->values(), (QList<int>{21}), 5000);
}

void FreqjamViewTest::burstFromAnotherThreadLosesNoLine()
{
    // Lines in pieces of 7 bytes from another thread while the GUI thread keeps taking them: the
    // feeding thread signals only when no take is pending, and none of the 300 lines is lost.
    FreqjamView view;
    view.show();
    QByteArray lines;
    for (int i = 0; i < 300; ++i)
        lines += statusLine(i, 0, 0, 0, 0, 0);
    std::atomic_bool done{false};
    std::thread feeder([&] {
        for (int at = 0; at < lines.size(); at += 7)
            view.onUpdataBuffer(lines.mid(at, 7), 0);
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done && view.chart(0)->values().size() == 300, 10000);
    feeder.join();
    QCOMPARE(view.chart(0)->values().first(), 0);
    QCOMPARE(view.chart(0)->values().last(), 299);
}

void FreqjamViewTest::endlessBytesWithoutLineEndStayBounded()
{
    RoutedFeed &feed = *m_feed;
    QVERIFY(sendSentinel() > 0);
    const int before = feed.points(0);
    // 3 MiB without CR LF, 64 KiB at a time, each one through router and window before the next.
    const QByteArray piece(64 * 1024, 'x');
    int largest = 0;
    for (int i = 0; i < 48; ++i) {
        QVERIFY(feed.send(piece));
        largest = qMax(largest, feed.view->workingBytes());
    }
    QVERIFY2(largest <= FreqJam::MaxBufferedBytes, qPrintable(QString::number(largest)));
    QVERIFY(feed.view->workingBytes() < 2 * 1024 * 1024);
    // The next line end ends the junk; the line after it is read.
    QVERIFY(feed.send("\r\n" + statusLine(88, 1, 0, 0, 0, 0)));
    QTRY_COMPARE(feed.points(0), before + 1);
    QCOMPARE(feed.view->bands().strength[0], 88);
}

void FreqjamViewTest::replayFeedConnectedOnce()
{
    FreqjamView view;
    view.show();
    ReplayPlayer player;
    // Made in either order, connected from both places: the replayed bytes arrive once.
    connectReplayFeed(&player, &view);
    connectReplayFeed(&player, &view);
    connectReplayFeed<ReplayPlayer>(nullptr, &view);
    emit player.sendReplayData(statusLine(31, 1, 32, 1, 33, 1), 4);
    QTRY_COMPARE_WITH_TIMEOUT(view.chart(0)->values(), (QList<int>{31}), 5000);
    emit player.sendReplayData(statusLine(41, 1, 42, 1, 43, 1), 4);
    QTRY_COMPARE_WITH_TIMEOUT(view.chart(0)->values(), (QList<int>{31, 41}), 5000);
}

void FreqjamViewTest::generatedLogsMatchTheCapture()
{
    QFile file(sharedCapture(QStringLiteral("nmea/gpsd-nmea-rtk.log")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray capture = recsim::receiverOutputOf(file.readAll());
    const QByteArray mixed = recsim::withPositionLogs(capture);
    QByteArrayList ggaSeconds;
    int ins = 0, jam = 0;
    for (const QByteArray &raw : mixed.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        QVERIFY2(verifyChecksum(QString::fromLatin1(line)), line.constData());
        if (line.mid(3, 4) == "GGA,") {
            const QByteArray second = line.split(',').at(1).left(6);
            if (ggaSeconds.isEmpty() || ggaSeconds.last() != second)
                ggaSeconds.append(second);
        } else if (line.startsWith("#INSPVAA,")) {
            // Read as the decoder reads it: the capture's own time and place.
            DecoderContext ctx;
            parseINSPVA(ctx, line);
            const PosResultInfo &record = ctx.records[0];
            const QByteArray expected = ggaSeconds.last();
            QCOMPARE(record.hour, expected.left(2).toInt());
            QCOMPARE(record.minute, expected.mid(2, 2).toInt());
            QCOMPARE(record.second, expected.mid(4, 2).toInt());
            QVERIFY(qAbs(record.lat - 41.5749) < 0.001 && qAbs(record.lon + 93.7506) < 0.001);
            QCOMPARE(record.insStatus, 3);
            QCOMPARE(record.heading, std::fmod(12.0 * ins, 360.0));
            ++ins;
        } else if (line.startsWith("#FREQJAMSTATUSA,")) {
            FreqJamBands bands;
            QVERIFY(FreqJam::parseStatusLine(QString::fromLatin1(line), &bands));
            const recsim::FreqJamBands script = recsim::scriptedFreqJam(jam);
            for (int band = 0; band < 3; ++band) {
                QCOMPARE(bands.strength[band], script[static_cast<size_t>(band)].strength);
                QCOMPARE(bands.status[band], script[static_cast<size_t>(band)].status);
            }
            // Unread fields are 0.
            const QList<QByteArray> fields = line.split('*').first().split(',');
            QCOMPARE(fields.at(fields.size() - 1), QByteArray("0"));
            QCOMPARE(fields.at(fields.size() - 2), QByteArray("0"));
            ++jam;
        }
    }
    // One of each per second of the capture.
    QCOMPARE(ins, ggaSeconds.size());
    QCOMPARE(jam, ggaSeconds.size());
    QVERIFY(ins >= 12);
}

QTEST_MAIN(FreqjamViewTest)
#include "tst_freqjamview.moc"
