// The attitude, trajectory and interference windows in the real main window, fed by simulated
// receivers on loopback TCP that stream recorded captures with INS and interference logs mixed in:
// the interference window opened before any connection gets the first receiver's lines, only the
// main receiver feeds it and choosing another moves the feed, and the trajectory and attitude
// windows follow the main receiver and start afresh on a change; the position overlay empties when
// the main receiver changes or its link ends.
#include "../support/sharedcaptures.h"
#include "attitudeview.h"
#include "connectfixture.h"
#include "freqjamview.h"
#include "linechart.h"
#include "locateview.h"
#include "menuwidget.h"
#include "rectrajview.h"
#include "recsim/positionlogs.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "subwindowtable.h"
#include "webenginetestmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace connecttest;

namespace {

QByteArray capture(const char *name)
{
    QFile file(sharedCapture(QStringLiteral("nmea/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return recsim::receiverOutputOf(file.readAll());
}

// A capture with the logs mixed in; every interference line of receiver `tag` says L1 100 + tag.
QByteArray streamOf(const char *name, int tag)
{
    recsim::PositionLogOptions options;
    options.freqJamScript = [tag](int) {
        return recsim::FreqJamBands{{{100 + tag, tag % 3}, {50, 0}, {20, 0}}};
    };
    return recsim::withPositionLogs(capture(name), options);
}

// Latitudes of the captures (degrees).
constexpr double kRtkLat = 41.5749;
constexpr double kL76kLat = 47.6620;

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

std::unique_ptr<recsim::Simulator> streamingReceiver(const QByteArray &stream, quint16 *port)
{
    auto receiver = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TX980"));
    *port = receiver->startTcp();
    recsim::StreamOptions options;
    options.linesPerSecond = 80;
    options.loop = true;
    receiver->stream(stream, options);
    return receiver;
}

QList<int> routersWithFeed(MainWindow &window)
{
    QList<int> fed;
    for (int slot = 0; slot < MainWindow::SlotCount; ++slot) {
        MsgTransferStation *router = window.recInfo(slot).station;
        if (router && router->demanderNames().contains(QLatin1String(FreqjamView::ConsumerName)))
            fed.append(slot);
    }
    return fed;
}

} // namespace

class PositionViewsE2ETest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openedFromBarAndMenu();
    void interferenceWindowOpenedFirstGetsTheFirstReceiver();
    void mainReceiverFeedsAndChangesMoveIt();
    void overlayEmptiesWithTheMainReceiver();

private:
    QTemporaryDir m_dir;
};

void PositionViewsE2ETest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(writeConfig(m_dir.path()));
}

void PositionViewsE2ETest::openedFromBarAndMenu()
{
    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    window.resize(1600, 1000);
    QVERIFY(!window.subWindow(SubWindowTable::Trajectory) && !window.subWindow(SubWindowTable::Attitude));
    MenuWidget *bar = window.menuWidget();
    bar->RecTraButton->click();
    bar->PostureButton->click();
    auto *trajectory = qobject_cast<RecTrajView *>(window.subWindow(SubWindowTable::Trajectory));
    auto *attitude = qobject_cast<AttitudeView *>(window.subWindow(SubWindowTable::Attitude));
    QVERIFY(trajectory && attitude);
    QVERIFY(trajectory->isVisible() && attitude->isVisible());
    QCOMPARE(trajectory->windowTitle(), QStringLiteral("Discrete Trajectory"));
    QCOMPARE(attitude->windowTitle(), QStringLiteral("Attitude"));
    const QSize area = window.findChild<QWidget *>(QStringLiteral("MdiArea"))->size();
    QCOMPARE(trajectory->geometry(), SubWindowTable::placement(SubWindowTable::Trajectory, area, QSize()));

    // Closed by the title bar: the window hides and reports its id, the button dims.
    QSignalSpy closed(attitude, &AttitudeView::windowHided);
    attitude->onCloseWindow();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), AttitudeView::WindowId);
    QVERIFY(!bar->PostureButton->isChecked());
    bar->RecTraButton->click();
    QVERIFY(!trajectory->isVisible());

    // The main receiver's announcement reaches both; the clearing step clears both.
    emit window.sendMainRecIndex(2);
    QCOMPARE(trajectory->currentIndex(), 2);
    QCOMPARE(attitude->currentIndex(), 2);
    trajectory->findChild<QPushButton *>(QStringLiteral("ZoomOutBtn"))->click();
    window.initSubWindows();
    QCOMPARE(trajectory->scale(), 5.0);

    // The interference window from the tools menu, once, titled in the installed language.
    window.showFreqjam();
    FreqjamView *freqjam = window.freqjamView();
    QVERIFY(freqjam && freqjam->isVisible());
    QCOMPARE(freqjam->windowTitle(), QStringLiteral("CWOUT"));
    // At (40, 10), 1050 x 700, where the view area has room; as tall as the area where it has not.
    const QRect areaRect = window.findChild<QWidget *>(QStringLiteral("MdiArea"))->rect();
    const QRect wished(40, 10, 1050, 700);
    QVERIFY(areaRect.contains(freqjam->geometry()));
    if (areaRect.contains(wished))
        QCOMPARE(freqjam->geometry(), wished);
    else
        QCOMPARE(freqjam->geometry(), QRect(40, 0, 1050, areaRect.height()));
    freqjam->onCloseWindow();
    window.showFreqjam();
    QCOMPARE(window.freqjamView(), freqjam);
    QVERIFY(freqjam->isVisible());
}

void PositionViewsE2ETest::interferenceWindowOpenedFirstGetsTheFirstReceiver()
{
    const QByteArray stream = streamOf("gpsd-nmea-rtk.log", 11);
    QVERIFY2(stream.contains("#FREQJAMSTATUSA") && stream.contains("#INSPVAA"), "capture missing");
    quint16 port = 0;
    auto receiver = streamingReceiver(stream, &port);
    QVERIFY(port != 0);

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    window.showFreqjam();
    FreqjamView *freqjam = window.freqjamView();
    QVERIFY(freqjam);
    QVERIFY(routersWithFeed(window).isEmpty());

    connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("first")}});
    QVERIFY(waitUntil([&] { return slotShowsOpen(window, 0); }, 30000));
    QCOMPARE(window.currentMainIndex(), 0);
    QCOMPARE(routersWithFeed(window), QList<int>{0});
    QVERIFY(waitUntil([&] { return freqjam->chart(0)->values().size() >= 2; }, 15000));
    QCOMPARE(freqjam->bands().strength[0], 111);
    QCOMPARE(freqjam->bands().status[0], 2);
}

void PositionViewsE2ETest::mainReceiverFeedsAndChangesMoveIt()
{
    const char *const captures[] = {"gpsd-nmea-rtk.log", "gpsd-quectel-l76k-nmea.log", "gpsd-ublox-zed-f9p-nmea.log",
                                    "gpsd-nmea-rtk.log"};
    std::unique_ptr<recsim::Simulator> receivers[4];
    QList<TcpRow> rows;
    for (int i = 0; i < 4; ++i) {
        const QByteArray stream = streamOf(captures[i], i);
        QVERIFY2(stream.contains("#FREQJAMSTATUSA"), captures[i]);
        quint16 port = 0;
        receivers[i] = streamingReceiver(stream, &port);
        QVERIFY(port != 0);
        rows.append({QStringLiteral("127.0.0.1"), port, QStringLiteral("rx%1").arg(i)});
    }

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    window.onRecTrajView();
    window.onAttitudeView();
    window.showFreqjam();
    auto *trajectory = qobject_cast<RecTrajView *>(window.subWindow(SubWindowTable::Trajectory));
    auto *attitude = qobject_cast<AttitudeView *>(window.subWindow(SubWindowTable::Attitude));
    FreqjamView *freqjam = window.freqjamView();
    QVERIFY(trajectory && attitude && freqjam);

    connectTcpFromDialog(window, rows);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(waitUntil([&] { return slotShowsOpen(window, i); }, 30000), qPrintable(QString::number(i)));
    window.statusBarWidget()->UpButton->click();

    // The last connected receiver is the main one, and it alone feeds the window.
    const int main = window.currentMainIndex();
    QCOMPARE(main, 3);
    QCOMPARE(routersWithFeed(window), QList<int>{3});
    QVERIFY(waitUntil([&] { return freqjam->bands().strength[0] == 103; }, 15000));

    // Choosing receiver 1 moves the feed: from then on only its lines arrive.
    window.statusBarWidget()->m_radioBtnList[1]->click();
    QCOMPARE(window.currentMainIndex(), 1);
    QCOMPARE(routersWithFeed(window), QList<int>{1});
    // Both position windows start afresh at once.
    QCOMPARE(trajectory->currentIndex(), 1);
    QCOMPARE(attitude->currentIndex(), 1);
    QCOMPARE(trajectory->store().count(), 0);
    QCOMPARE(attitude->shown().heading, 180.0);
    QCOMPARE(attitude->shown().lat, 0.0);

    QVERIFY(waitUntil([&] { return freqjam->bands().strength[0] == 101; }, 15000));
    const int seen = freqjam->chart(0)->values().size();
    QVERIFY(waitUntil([&] { return freqjam->chart(0)->values().size() >= seen + 4; }, 15000));
    for (int value : freqjam->chart(0)->values().mid(seen))
        QCOMPARE(value, 101);

    // Trajectory and attitude show receiver 1's position (the l76k capture).
    QVERIFY(waitUntil([&] { return trajectory->store().count() >= 2; }, 15000));
    QVERIFY(near(trajectory->store().centreLat() / 3600.0, kL76kLat, 0.01));
    QVERIFY(waitUntil([&] { return near(attitude->shown().lat, kL76kLat, 0.01); }, 15000));
    QCOMPARE(attitude->shown().insStatus, 3);

    // Back to receiver 0 (the rtk capture): reset, then its own positions.
    window.statusBarWidget()->m_radioBtnList[0]->click();
    QCOMPARE(routersWithFeed(window), QList<int>{0});
    QCOMPARE(trajectory->store().count(), 0);
    QCOMPARE(attitude->shown().lat, 0.0);
    QVERIFY(waitUntil([&] { return trajectory->store().count() >= 1; }, 15000));
    QVERIFY(near(trajectory->store().centreLat() / 3600.0, kRtkLat, 0.01));
    QVERIFY(waitUntil([&] { return near(attitude->shown().lat, kRtkLat, 0.01); }, 15000));
    QVERIFY(waitUntil([&] { return freqjam->bands().strength[0] == 100; }, 15000));
}

void PositionViewsE2ETest::overlayEmptiesWithTheMainReceiver()
{
    const char *const captures[] = {"gpsd-nmea-rtk.log", "gpsd-quectel-l76k-nmea.log"};
    std::unique_ptr<recsim::Simulator> receivers[2];
    QList<TcpRow> rows;
    for (int i = 0; i < 2; ++i) {
        quint16 port = 0;
        receivers[i] = streamingReceiver(capture(captures[i]), &port);
        QVERIFY(port != 0);
        rows.append({QStringLiteral("127.0.0.1"), port, QStringLiteral("rx%1").arg(i)});
    }

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    auto *overlay = window.findChild<LocateView *>(QStringLiteral("LocateView"));
    QVERIFY(overlay);
    auto latitude = [overlay] { return overlay->valueLabel(1)->text(); };
    auto empty = [overlay] {
        for (int row = 0; row < 9; ++row) {
            if (!overlay->valueLabel(row)->text().isEmpty())
                return false;
        }
        return true;
    };

    connectTcpFromDialog(window, rows);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(waitUntil([&] { return slotShowsOpen(window, i); }, 30000), qPrintable(QString::number(i)));
    QCOMPARE(window.currentMainIndex(), 1);
    QVERIFY2(waitUntil([&] { return near(latitude().toDouble(), kL76kLat, 0.01); }, 15000), qPrintable(latitude()));

    // Another main receiver: the overlay empties at once, then shows the new one's positions.
    window.statusBarWidget()->UpButton->click();
    window.statusBarWidget()->m_radioBtnList[0]->click();
    QCOMPARE(window.currentMainIndex(), 0);
    QVERIFY2(empty(), qPrintable(latitude()));
    QVERIFY2(waitUntil([&] { return near(latitude().toDouble(), kRtkLat, 0.01); }, 15000), qPrintable(latitude()));

    // The main receiver's link ends (the peer goes): the overlay empties and stays empty, while
    // the other receiver goes on streaming.
    receivers[0].reset();
    QVERIFY2(waitUntil([&] { return !window.recInfo(0).isOpen; }, 15000), "the link did not end");
    QVERIFY2(empty(), qPrintable(latitude()));
    waitUntil([] { return false; }, 1500); // longer than the decoders' one report a second
    QVERIFY2(empty(), qPrintable(latitude()));

    // Choosing the receiver still connected shows its positions again.
    window.statusBarWidget()->m_radioBtnList[1]->click();
    QVERIFY2(waitUntil([&] { return near(latitude().toDouble(), kL76kLat, 0.01); }, 15000), qPrintable(latitude()));
}

TESSAROX_WEBENGINE_TEST_MAIN(PositionViewsE2ETest)
#include "tst_positionviews_e2e.moc"
