// The satellite windows in the real main window, fed by simulated receivers on loopback TCP that
// stream recorded captures: each receiver's own satellites when it is the main receiver, none for
// receivers without satellite sentences, the picture emptying after the stream stops, and the
// slave antenna's satellites after the antenna choice.
#include "../support/sharedcaptures.h"
#include "connectfixture.h"
#include "layoutreset.h"
#include "menuwidget.h"
#include "sattestkit.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "satdistview.h"
#include "sattrackview.h"
#include "skyplot.h"
#include "subwindowtable.h"
#include "webenginetestmain.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace connecttest;
using namespace sattest;

namespace {

QByteArray capture(const char *name)
{
    QFile file(sharedCapture(QStringLiteral("nmea/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return recsim::receiverOutputOf(file.readAll());
}

const QByteArray kGga = recsim::nmeaSentence("GPGGA,023634.00,3111.8136,N,12124.5533,E,4,24,0.6,21.9,M,9.6,M,1.0,0000");

// The real clock moved by the test: the stream stops, and the test jumps ahead instead of waiting.
struct ShiftedClock
{
    std::shared_ptr<qint64> shiftMs = std::make_shared<qint64>(0);
    std::function<QDateTime()> function() const
    {
        auto shift = shiftMs;
        return [shift] { return QDateTime::currentDateTime().addMSecs(*shift); };
    }
};

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Looks at what the sky plot shows.
struct SkyProbe
{
    SatDistView *sky;

    QPoint windowPoint(double elevation, double azimuth) const
    {
        const QSize frame = sky->drawingFrame()->size();
        QPoint plot;
        SkyPlot::skyPoint(elevation, azimuth, SkyPlot::horizonRadius(SkyPlot::plotRadius(frame)), &plot);
        return QPoint(SatDistView::ImageLeft + frame.width() / 2, SatDistView::ImageTop + frame.height() / 2) + plot;
    }
    // A satellite's icon at its place (sampled above its PRN).
    bool shows(const QImage &picture, int system, double elevation, double azimuth) const
    {
        return colourAround(picture, windowPoint(elevation, azimuth) + QPoint(0, -8), iconColour(system));
    }
    bool showsAnySatellite(const QImage &picture) const
    {
        const QRect plot = QRect(QPoint(SatDistView::ImageLeft, SatDistView::ImageTop), sky->drawingFrame()->size())
                           & picture.rect();
        for (int y = plot.top(); y <= plot.bottom(); y += 2) {
            for (int x = plot.left(); x <= plot.right(); x += 2) {
                for (int k = 0; k < kSatSystemCount; ++k) {
                    if (near(picture.pixel(x, y), iconColour(k), 6))
                        return true;
                }
            }
        }
        return false;
    }
    QImage picture() const { return sky->grab().toImage(); }
};

struct Views
{
    SatDistView *sky = nullptr;
    SatTrackView *chart = nullptr;
    ShiftedClock clock;

    explicit Views(MainWindow &window)
    {
        sky = qobject_cast<SatDistView *>(window.subWindow(SubWindowTable::SatDistribution));
        chart = qobject_cast<SatTrackView *>(window.subWindow(SubWindowTable::SatTracking));
        if (!sky || !chart)
            return;
        sky->setClock(clock.function());
        chart->setClock(clock.function());
        window.onSatDisView();
        window.onSatTrackView();
        enlargePlot();
    }
    // A large plot keeps neighbouring satellites apart. (The first connection of the process lays
    // the views out anew: enlarge it again after that.)
    void enlargePlot() { sky->setGeometry(0, 0, 720, 760); }
    QString total() const { return chart->findChild<QLabel *>(QStringLiteral("label"))->text(); }
};

} // namespace

class SatViewsE2ETest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openedClosedAndPlacedLikeTheOtherViews();
    void fourReceiversShowTheirOwnSatellites();
    void slaveAntennaShowsTheSecondSet();

private:
    QTemporaryDir m_dir;
};

void SatViewsE2ETest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(writeConfig(m_dir.path()));
}

void SatViewsE2ETest::openedClosedAndPlacedLikeTheOtherViews()
{
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    window.resize(1600, 1000); // room for the placements above the windows' minimum size
    MenuWidget *bar = window.menuWidget();
    auto *sky = qobject_cast<SatDistView *>(window.subWindow(SubWindowTable::SatDistribution));
    auto *chart = qobject_cast<SatTrackView *>(window.subWindow(SubWindowTable::SatTracking));
    QVERIFY(sky && chart);
    QVERIFY(!sky->isVisible() && !chart->isVisible());

    // The button bar opens them with their titles; closing by the title bar dims the button.
    bar->SatDistriButton->click();
    bar->SatCN0Button->click();
    QVERIFY(sky->isVisible() && chart->isVisible());
    QCOMPARE(sky->windowTitle(), QStringLiteral("Constellation"));
    QCOMPARE(chart->windowTitle(), QStringLiteral("Tracking Status"));
    QCOMPARE(sky->findChild<QComboBox *>(QStringLiteral("AntComboBox"))->itemText(1), QStringLiteral("Slave Antenna"));
    bar->SatCN0Button->setChecked(true);
    QSignalSpy closed(chart, &SatTrackView::windowHided);
    chart->onCloseWindow();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), SatTrackView::WindowId);
    QVERIFY(!chart->isVisible());
    QVERIFY(!bar->SatCN0Button->isChecked());
    bar->SatDistriButton->click();
    QVERIFY(!sky->isVisible());

    // The layout reset opens and places both.
    window.findChild<QPushButton *>(QStringLiteral("ResetLayoutBtn"))->click();
    const ResetLayout expected = resetLayoutGeometry(window.findChild<QMdiArea *>(QStringLiteral("MdiArea"))->geometry().size());
    QVERIFY(sky->isVisible() && chart->isVisible());
    QCOMPARE(sky->geometry(), expected.satDistribution);
    QCOMPARE(chart->geometry(), expected.satTracking);

    // The main receiver's announcement reaches both.
    emit window.sendMainRecIndex(3);
    QCOMPARE(sky->store().currentIndex(), 3);
    QCOMPARE(chart->store().currentIndex(), 3);
}

void SatViewsE2ETest::fourReceiversShowTheirOwnSatellites()
{
    // 0: four systems with signal ids; 1: GPS, BDS and GLONASS without; 2: positions only;
    // 3: positions and a satellite sentence that lists none.
    const QByteArray streams[] = {capture("gpsd-ublox-zed-f9p-nmea.log"), capture("gpsd-quectel-l76k-nmea.log"),
                                  capture("gpsd-nmea-rtk.log"), kGga + "$GPGSV,1,1,00*79\r\n"};
    const double rates[] = {80, 80, 20, 4};
    std::unique_ptr<recsim::Simulator> receivers[4];
    QList<TcpRow> rows;
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(!streams[i].isEmpty(), "capture missing");
        receivers[i] = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TX980"));
        const quint16 port = receivers[i]->startTcp();
        QVERIFY(port != 0);
        recsim::StreamOptions options;
        options.linesPerSecond = rates[i];
        options.loop = true;
        receivers[i]->stream(streams[i], options);
        rows.append({QStringLiteral("127.0.0.1"), port, QStringLiteral("rx%1").arg(i)});
    }

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    Views views(window);
    QVERIFY(views.sky && views.chart);
    QVERIFY(views.sky->isVisible() && views.chart->isVisible());
    connectTcpFromDialog(window, rows);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(waitUntil([&] { return slotShowsOpen(window, i); }, 30000), qPrintable(QString::number(i)));
    views.enlargePlot();
    window.statusBarWidget()->UpButton->click();
    const SkyProbe probe{views.sky};

    // Picked by hand from the captures (elevation, azimuth): steady through each capture.
    struct Pick
    {
        int system;
        double elevation, azimuth;
    };
    const Pick zedF9p[] = {{SysGPS, 6, 110}, {SysGPS, 0, 159.5}, {SysGalileo, 62, 34}};
    const Pick l76k[] = {{SysGPS, 17, 83}, {SysGPS, 57, 127}, {SysBDS, 38.5, 127}};
    auto showsAll = [&](const QImage &picture, const Pick (&picks)[3]) {
        for (const Pick &pick : picks) {
            if (!probe.shows(picture, pick.system, pick.elevation, pick.azimuth))
                return false;
        }
        return true;
    };

    // Receiver 0 as the main receiver.
    window.statusBarWidget()->m_radioBtnList[0]->click();
    QCOMPARE(views.sky->store().currentIndex(), 0);
    QVERIFY(waitUntil([&] { return showsAll(probe.picture(), zedF9p); }, 10000));
    QImage picture = probe.picture();
    QVERIFY(!probe.shows(picture, SysGPS, 17, 83));
    QVERIFY(waitUntil([&] { return views.total().startsWith(QStringLiteral("Total Satellite Count:"))
                                   && views.total().mid(22).toInt() >= 30; }, 10000));

    // Receiver 1: its own satellites, not receiver 0's.
    window.statusBarWidget()->m_radioBtnList[1]->click();
    QCOMPARE(views.sky->store().currentIndex(), 1);
    QVERIFY(waitUntil([&] { return showsAll(probe.picture(), l76k); }, 10000));
    picture = probe.picture();
    QVERIFY(!probe.shows(picture, SysGPS, 6, 110));

    // Receivers 2 and 3 report no satellites: an empty plot and a total of 0.
    for (int index : {2, 3}) {
        window.statusBarWidget()->m_radioBtnList[index]->click();
        QCOMPARE(views.sky->store().currentIndex(), index);
        QVERIFY2(waitUntil([&] { return !probe.showsAnySatellite(probe.picture()); }, 10000),
                 qPrintable(QString::number(index)));
        QVERIFY(waitUntil([&] { return views.total() == QStringLiteral("Total Satellite Count:0"); }, 10000));
        QCOMPARE(views.sky->store().nmeaTable(index).count[SysGPS], 0);
    }

    // Back to receiver 0, then its stream stops: still shown a second later, empty once the
    // paint timer repaints more than 3 s after the last data.
    window.statusBarWidget()->m_radioBtnList[0]->click();
    QVERIFY(waitUntil([&] { return showsAll(probe.picture(), zedF9p); }, 10000));
    receivers[0]->stopStream();
    *views.clock.shiftMs = 1000;
    QVERIFY(waitUntil([&] { return showsAll(probe.picture(), zedF9p); }, 1000));
    PaintCounter paints(views.sky);
    *views.clock.shiftMs = 5000;
    QVERIFY(waitUntil([&] { return paints.count > 0; }, 4000));
    QVERIFY(!probe.showsAnySatellite(probe.picture()));
}

void SatViewsE2ETest::slaveAntennaShowsTheSecondSet()
{
    // Master antenna: GPS 2 and 4; slave antenna ("GSVH"): GPS 11 and 13 elsewhere.
    const QByteArray epoch = kGga + recsim::nmeaSentence("GPGSV,1,1,02,02,45,090,40,04,30,200,38")
                             + recsim::nmeaSentence("GPGSVH,1,1,02,11,60,300,41,13,20,010,35");
    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const quint16 port = receiver.startTcp();
    QVERIFY(port != 0);
    recsim::StreamOptions options;
    options.linesPerSecond = 9;
    options.loop = true;
    receiver.stream(epoch, options);

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    Views views(window);
    QVERIFY(views.sky);
    connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("dual")}});
    QVERIFY(waitUntil([&] { return slotShowsOpen(window, 0); }, 30000));
    views.enlargePlot();
    const SkyProbe probe{views.sky};
    auto masterShown = [&](const QImage &p) { return probe.shows(p, SysGPS, 45, 90) && probe.shows(p, SysGPS, 30, 200); };
    auto slaveShown = [&](const QImage &p) { return probe.shows(p, SysGPS, 60, 300) && probe.shows(p, SysGPS, 20, 10); };
    QVERIFY(waitUntil([&] { return masterShown(probe.picture()); }, 10000));
    QVERIFY(!slaveShown(probe.picture()));

    auto *antenna = views.sky->findChild<QComboBox *>(QStringLiteral("AntComboBox"));
    antenna->setCurrentIndex(antenna->findText(QStringLiteral("Slave Antenna")));
    QCOMPARE(antenna->currentIndex(), 1);
    QCOMPARE(window.decoder(0)->currentAntenna(), 1);
    QVERIFY(waitUntil([&] {
        const QImage p = probe.picture();
        return slaveShown(p) && !masterShown(p);
    }, 10000));

    // The clearing step of the next connection returns every decoder to the master antenna.
    window.initSubWindows();
    QCOMPARE(antenna->currentIndex(), 0);
    for (int slot = 0; slot < MainWindow::SlotCount; ++slot)
        QCOMPARE(window.decoder(slot)->currentAntenna(), 0);
}

TESSAROX_WEBENGINE_TEST_MAIN(SatViewsE2ETest)
#include "tst_satviews_e2e.moc"
