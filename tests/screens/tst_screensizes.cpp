// The windows a user trips over on a small screen (1366 x 768) and on a large one (1920 x 1080), run
// under xvfb-run at each size, in Chinese and in English: the main window fills the screen as a
// maximised window does, and
//   - a receiver (recsim streaming a shared capture recorded with LF line ends) lays out the default
//     views: every one inside the work area and clear of the others, titles and control rows whole,
//     the tracking chart's header inside the chart, the map's failure said in the map window, the
//     position overlay's satellites in use those of one epoch;
//   - the replay window opens in front, inside the work area, its close button reachable; the
//     question before closing a running replay is the suite's own box, inside the screen;
//   - the RTCM monitor and the other windows open inside the work area, each at a place of its own
//     and on top when opened;
//   - the map's failure question (English: the Google page) opens inside the screen;
//   - the receiver configuration window shows the command editor, its buttons and the status line
//     without scrolling, whatever item is chosen (a panel taller than the window scrolls by itself);
//   - the output window says, whole, that the receiver's record misses bytes (recorded to a file that
//     stalls while the bytes pile up);
//   - the RTCM monitor says, whole, that its record misses bytes (its router overflowed while a
//     correction source flooded it);
//   - the tracking chart's statistics line keeps clear of the legend (BDS, the widest legend);
//   - the GSV page shows its column headers whole and its notes in the interface's font;
//   - the toolkit's file dialog (the replay window's) speaks the program's language.
// Pictures: build/tests/screens/<width>x<height>_*_<CN|EN>.png.
#include "applog.h"
#include "connectfixture.h"
#include "frame/tamberly.h"
#include "freqjamview.h"
#include "loopbackports.h"
#include "maptestkit.h"
#include "maptrackview.h"
#include "menuwidget.h"
#include "msgtransferstation.h"
#include "outputsavethread.h"
#include "messageview.h"
#include "outputthread.h"
#include "outputview.h"
#include "playbackview.h"
#include "recsim/loadstream.h"
#include "recsim/simulator.h"
#include "rtcmmonitorview.h"
#include "serialdevice.h"
#include "sattrackview.h"
#include "stalledfile.h"
#include "subwindowtable.h"
#include "toolrtcminput.h"
#include "trackchart.h"
#include "webenginetestmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace connecttest;

namespace {

// Recorded with LF line ends: recsim sends them with CR LF, as a receiver does.
const char kCapture[] = TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-quectel-l76k-nmea.log";
// A recording as the program writes it (a receiver's CR LF lines).
const char kRecording[] = TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-nmea-rtk.log";

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The widget is what a click in its middle reaches: shown, on the screen and not covered.
bool reachable(QWidget *w)
{
    if (!w || !w->isVisible())
        return false;
    const QPoint centre = onScreen(w).center();
    if (!QGuiApplication::primaryScreen()->geometry().contains(centre))
        return false;
    for (QWidget *hit = QApplication::widgetAt(centre); hit; hit = hit->parentWidget()) {
        if (hit == w)
            return true;
    }
    return false;
}

QPushButton *closeButton(QWidget *window)
{
    // The title bar's own button, not one of the window's content.
    auto *bar = window->findChild<QWidget *>(QStringLiteral("TitleWidget"));
    return bar ? bar->findChild<QPushButton *>(QStringLiteral("CloseButton")) : nullptr;
}

QString where(const QWidget *w)
{
    const QRect r = onScreen(w);
    return QStringLiteral("%1 at (%2, %3) %4 x %5")
        .arg(w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

struct SeenBox
{
    QString text;
    QRect frame;          // on the screen
    bool buttonsReachable = false;
    QSize acceptSize, rejectSize;
    QImage picture;       // the main window with the box
};

// Streams the capture in a loop over loopback TCP: the receiver's port, 0 when it cannot.
quint16 streamCaptureOverTcp(recsim::Simulator &receiver, int linesPerSecond)
{
    const quint16 port = receiver.startTcp();
    recsim::StreamOptions options;
    options.linesPerSecond = linesPerSecond;
    options.loop = true;
    return port != 0 && receiver.streamFile(QString::fromLatin1(kCapture), options) ? port : 0;
}

} // namespace

class ScreenSizesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();

    void defaultLayoutWithAReceiver();
    void replayWindowOpensInFront();
    void otherWindowsInsideTheWorkArea();
    void configurationKeepsItsEditorInSight();
    void mapFailureBoxInsideTheScreen();
    void outputWindowShowsARecordGap();
    void rtcmMonitorShowsARecordGap();
    void trackingStatusClearOfTheLegend();
    void gsvPageShowsItsTextsWhole();
    void fileDialogSpeaksTheLanguage();

private:
    // A receiver streaming the capture over loopback TCP, connected to slot 0.
    bool connectStreamingReceiver(recsim::Simulator &receiver);
    QString language() const;
    void savePicture(const QString &name, const QImage &picture = QImage());
    QWidget *area() const { return m_window->findChild<QWidget *>(QStringLiteral("MdiArea")); }
    // The window lies inside the work area (and so inside the screen) and its close button is
    // reachable.
    void checkPlaced(QWidget *window);
    void checkTitlesWhole();

    QTemporaryDir m_dir;
    QString m_language; // "CN" or "EN"
    QString m_screen;   // "1366x768"
    ClosedLoopbackPort m_closedPort;
    std::unique_ptr<MessageBoxDriver> m_boxes;
    QList<SeenBox> m_seenBoxes;
    // Boxes opened where nobody sees them (inside a hidden window): closed, and the test fails.
    QTimer m_watchdog;
    QStringList m_unseenBoxes;
    std::unique_ptr<MainWindow> m_window;
};

QString ScreenSizesTest::language() const
{
    return m_language;
}

void ScreenSizesTest::initTestCase_data()
{
    QTest::addColumn<QByteArray>("configLanguage");
    QTest::newRow("CN") << QByteArray("CH");
    QTest::newRow("EN") << QByteArray("EN");
}

void ScreenSizesTest::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under xvfb-run on the xcb platform");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    m_screen = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    if (qEnvironmentVariableIsSet("TESSAROX_TEST_SCREEN"))
        QCOMPARE(m_screen, qEnvironmentVariable("TESSAROX_TEST_SCREEN"));
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(maptest::installMapPages(m_dir.path()));
    QVERIFY(m_closedPort.port() != 0);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *box = qobject_cast<MessageWidget *>(widget);
            if (box && !box->isHidden() && !box->isVisible()) {
                m_unseenBoxes << box->findChild<QLabel *>(QStringLiteral("InfoLabel"))->text();
                box->onRejectBtn();
            }
        }
    });
    m_watchdog.start(200);
    // Offline: both map scripts fail to load.
    const QByteArray closed = "http://127.0.0.1:" + QByteArray::number(m_closedPort.port());
    qputenv("TESSAROX_GOOGLE_MAP_SCRIPT", closed + "/maps/api/js");
    qputenv("TESSAROX_BAIDU_MAP_SCRIPT", closed + "/api");
}

void ScreenSizesTest::init()
{
    QFETCH_GLOBAL(QByteArray, configLanguage);
    m_language = configLanguage == "EN" ? QStringLiteral("EN") : QStringLiteral("CN");
    QFile config(m_dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write("[DefaultLanguage]\nLanguage=" + configLanguage + "\n[ZVK]\nVX8=TX980\n");
    config.close();

    // Every question is answered "Cancel"; what it looked like is kept.
    m_seenBoxes.clear();
    m_unseenBoxes.clear();
    m_boxes = std::make_unique<MessageBoxDriver>(false);
    m_boxes->setInspector([this](MessageWidget *box) {
        SeenBox seen;
        seen.text = box->findChild<QLabel *>(QStringLiteral("InfoLabel"))->text();
        seen.frame = onScreen(box);
        auto *accept = box->findChild<QPushButton *>(QStringLiteral("AcceptBtn"));
        auto *reject = box->findChild<QPushButton *>(QStringLiteral("RejectBtn"));
        seen.buttonsReachable = reachable(accept) && reachable(reject);
        seen.acceptSize = accept->size();
        seen.rejectSize = reject->size();
        if (m_window)
            seen.picture = m_window->grab().toImage();
        m_seenBoxes.append(seen);
    });
    MapTrackView::resetMapFailureState();

    // As a maximised window on this screen.
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    m_window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(waitUntil([&] { return area()->height() > 500; }, 5000));
}

void ScreenSizesTest::cleanup()
{
    m_window.reset();
    m_boxes.reset();
    QVERIFY2(m_unseenBoxes.isEmpty(),
             qPrintable(QStringLiteral("a message box opened where nobody sees it: ") + m_unseenBoxes.join(" | ")));
    m_unseenBoxes.clear();
}

void ScreenSizesTest::savePicture(const QString &name, const QImage &picture)
{
    const QString dir = QStringLiteral(TESSAROX_BINARY_DIR "/tests/screens");
    QVERIFY(QDir().mkpath(dir));
    const QString path = QStringLiteral("%1/%2_%3_%4.png").arg(dir, m_screen, name, language());
    QVERIFY((picture.isNull() ? m_window->grab().toImage() : picture).save(path));
    qInfo("picture: %s", qPrintable(path));
}

void ScreenSizesTest::checkPlaced(QWidget *window)
{
    QVERIFY(window);
    QVERIFY2(window->isVisible(), qPrintable(window->objectName() + QStringLiteral(" is not shown")));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(onScreen(window)), qPrintable(where(window) + QStringLiteral(" leaves the screen")));
    QVERIFY2(onScreen(area()).contains(onScreen(window)),
             qPrintable(where(window) + QStringLiteral(" leaves the work area ") + where(area())));
    QVERIFY2(reachable(closeButton(window)),
             qPrintable(where(window) + QStringLiteral(": its close button is covered or off the screen")));
}

void ScreenSizesTest::checkTitlesWhole()
{
    for (QObject *child : area()->children()) {
        auto *window = qobject_cast<QWidget *>(child);
        if (!window || !window->isVisible())
            continue;
        for (QLabel *label : window->findChildren<QLabel *>(QStringLiteral("TitleLabel"))) {
            auto *title = dynamic_cast<QTitleLabel *>(label);
            if (title && title->isVisible())
                QVERIFY2(title->shownText() == title->text(),
                         qPrintable(window->objectName() + QStringLiteral(": title shown as ") + title->shownText()));
        }
    }
}

void ScreenSizesTest::defaultLayoutWithAReceiver()
{
    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const quint16 port = streamCaptureOverTcp(receiver, 200);
    QVERIFY2(port != 0, "the receiver did not start streaming the capture");
    int records = 0;
    // Counted in an object of this function: records queued from the decoder's thread after it
    // returns are dropped with it, never counted into a variable gone.
    QObject counting;
    connect(m_window->decoder(0), &DecoderObject::sendPosResultInfo, &counting,
            [&records](int index, QVariant) { records += index == 0; });
    // The overlay's satellites in use: one epoch of the capture lists 14 or 15 in its GSA sentences,
    // however many epochs a position record spans at this rate.
    QStringList satsShown;
    connect(qobject_cast<MapTrackView *>(m_window->subWindow(SubWindowTable::MapTrack)), &MapTrackView::locateInformation,
            &counting, [&satsShown](double, double, QString, QString, QString, QString, QString, QString, uint sats) {
                satsShown << QString::number(sats);
            });

    connectTcpFromDialog(*m_window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
    QVERIFY2(waitUntil([&] { return slotShowsOpen(*m_window, 0); }, 30000), "the receiver did not connect");
    QVERIFY2(waitUntil([&] { return records >= 2; }, 20000), "no position record came from the LF-ended capture");
    auto *sky = m_window->subWindow(SubWindowTable::SatDistribution);
    auto *chart = qobject_cast<SatTrackView *>(m_window->subWindow(SubWindowTable::SatTracking));
    auto *map = qobject_cast<MapTrackView *>(m_window->subWindow(SubWindowTable::MapTrack));
    QWidget *output = m_window->subWindow(SubWindowTable::Output);
    QVERIFY(sky && chart && map && output);
    chart->findChild<QPushButton *>(QStringLiteral("GPSButton"))->click();
    auto *failure = map->findChild<QLabel *>(QStringLiteral("MapFailureLabel"));
    QVERIFY(failure);
    QVERIFY2(waitUntil([&] { return failure->isVisible(); }, 15000), "the map's failure is not said in the map window");
    const int seen = records;
    QVERIFY(waitUntil([&] { return records > seen; }, 5000));
    waitUntil([] { return false; }, 700);
    savePicture(QStringLiteral("default"));
    QVERIFY2(!satsShown.isEmpty(), "the overlay got no position");
    for (const QString &sats : satsShown)
        QVERIFY2(sats == QLatin1String("14") || sats == QLatin1String("15"),
                 qPrintable(QStringLiteral("satellites in use shown: ") + satsShown.join(' ')));

    const QList<QWidget *> views{sky, output, chart, map};
    for (QWidget *view : views)
        checkPlaced(view);
    for (int i = 0; i < views.size(); ++i) {
        for (int j = i + 1; j < views.size(); ++j)
            QVERIFY2(!views[i]->geometry().intersects(views[j]->geometry()),
                     qPrintable(where(views[i]) + QStringLiteral(" overlaps ") + where(views[j])));
    }
    checkTitlesWhole();

    // The sky plot's controls sit side by side, none squeezed below its minimum (the antenna box
    // has a small one: its name gives way).
    QList<QWidget *> row{sky->findChild<QComboBox *>(QStringLiteral("AntComboBox"))};
    for (QCheckBox *box : sky->findChildren<QCheckBox *>()) {
        if (box->isVisible())
            row << box;
    }
    QVERIFY(row.size() >= 5);
    for (int i = 0; i < row.size(); ++i) {
        const int minimum = row[i]->minimumWidth() > 0 ? row[i]->minimumWidth() : row[i]->minimumSizeHint().width();
        QVERIFY2(row[i]->width() >= minimum, qPrintable(where(row[i]) + QStringLiteral(" squeezed")));
        for (int j = i + 1; j < row.size(); ++j)
            QVERIFY2(!row[i]->geometry().intersects(row[j]->geometry()),
                     qPrintable(where(row[i]) + QStringLiteral(" covers ") + where(row[j])));
    }

    // The tracking chart's header (GPS) starts inside the chart.
    const TrackChart::Header header = chart->lastHeader();
    QVERIFY2(header.name >= TrackChart::HeaderLeft, qPrintable(QStringLiteral("the header starts at %1").arg(header.name)));

    // The map window says why it shows no map, and what it needs.
    QVERIFY(onScreen(map).contains(onScreen(failure)));
    QVERIFY(failure->text().contains(QLatin1String("README")));
}

void ScreenSizesTest::replayWindowOpensInFront()
{
    m_window->onResetLayoutBtn();
    MenuWidget *bar = m_window->menuWidget();
    bar->ReplayButton->click();
    PlaybackView *replay = m_window->playbackView();
    QVERIFY(replay);
    QCoreApplication::processEvents();
    checkPlaced(replay);
    QList<QWidget *> shown;
    for (QObject *child : area()->children()) {
        if (auto *w = qobject_cast<QCustomWindow *>(child); w && w->isVisible())
            shown << w;
    }
    QCOMPARE(coveringWindow(replay, shown, area()), nullptr);
    savePicture(QStringLiteral("replay"));

    // A running replay: closing it asks first, in the suite's box, inside the screen.
    QTemporaryDir files;
    const QString recording = files.filePath(QStringLiteral("rover.log"));
    QVERIFY(QFile::copy(QString::fromLatin1(kRecording), recording));
    replay->loadFile(recording);
    QVERIFY2(waitUntil([&] { return replay->epochCount() > 2; }, 15000), "the recording was not indexed");
    replay->onPlayOrPauseBtn();
    QVERIFY(replay->isPlaying());
    bar->ReplayButton->click();
    QCOMPARE(m_seenBoxes.size(), 1);
    const SeenBox box = m_seenBoxes.first();
    QCOMPARE(box.text, QCoreApplication::translate("MainWindow", "是否要关闭数据回放？"));
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(box.frame), "the box leaves the screen");
    QVERIFY2(box.buttonsReachable, "a button of the box is covered or off the screen");
    QCOMPARE(box.acceptSize, QSize(160, 50));
    QCOMPARE(box.rejectSize, QSize(160, 50));
    savePicture(QStringLiteral("replay_close_box"), box.picture);
    QVERIFY2(replay->isVisible() && replay->isPlaying(), "Cancel must leave the replay running");
    replay->stopPlayback();
}

void ScreenSizesTest::otherWindowsInsideTheWorkArea()
{
    m_window->showRTCMmonitor();
    auto *monitor = m_window->findChild<RTCMmonitorView *>();
    QVERIFY(monitor);
    checkPlaced(monitor);
    savePicture(QStringLiteral("rtcm"));

    // Each opens inside the area, on top, at a place of its own.
    MenuWidget *bar = m_window->menuWidget();
    QList<QWidget *> opened{monitor};
    const QList<QPair<QPushButton *, int>> buttons{{bar->MessageButton, SubWindowTable::Message},
                                                   {bar->RecTraButton, SubWindowTable::Trajectory},
                                                   {bar->PostureButton, SubWindowTable::Attitude},
                                                   {bar->ConfigButton, SubWindowTable::PlatformSettings}};
    for (const auto &button : buttons) {
        button.first->click();
        QWidget *window = m_window->subWindow(button.second);
        QCoreApplication::processEvents();
        checkPlaced(window);
        for (QWidget *other : qAsConst(opened))
            QVERIFY2(window->pos() != other->pos(), qPrintable(where(window) + QStringLiteral(" on ") + where(other)));
        opened << window;
    }
    m_window->showFreqjam();
    QCoreApplication::processEvents();
    checkPlaced(m_window->freqjamView());
    checkTitlesWhole();
    savePicture(QStringLiteral("windows"));
}

void ScreenSizesTest::configurationKeepsItsEditorInSight()
{
    recsim::Options options;
    options.families = QStringList{QStringLiteral("config"), QStringLiteral("mask"), QStringLiteral("mode")};
    recsim::Simulator receiver(options);
    const quint16 port = receiver.startTcp();
    QVERIFY(port != 0);
    connectTcpFromDialog(*m_window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
    QVERIFY2(waitUntil([&] { return slotShowsOpen(*m_window, 0); }, 30000), "the receiver did not connect");
    QCOMPARE(int(m_window->recInfo(0).recType), 1);

    m_window->menuWidget()->RecConfigButton->click();
    QWidget *window = m_window->subWindow(SubWindowTable::Configuration);
    QVERIFY(window);
    QCoreApplication::processEvents();
    checkPlaced(window);
    auto *pageArea = window->findChild<QScrollArea *>(QStringLiteral("CfgScrollArea"));
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("CfgTreeWidget"));
    auto *status = window->findChild<QLabel *>(QStringLiteral("StatusLabel"));
    QVERIFY(pageArea && tree && status);
    QVERIFY(tree->topLevelItemCount() > 10);
    const QList<QWidget *> host{window->findChild<QTextBrowser *>(QStringLiteral("textBrowser")),
                                window->findChild<QPushButton *>(QStringLiteral("SendButton")),
                                window->findChild<QPushButton *>(QStringLiteral("checkButton")),
                                window->findChild<QPushButton *>(QStringLiteral("saveButton")), status};
    QVERIFY(!host.contains(nullptr));

    // Every item: the editor, Send, Query, Save and the status line lie in the shown part of the
    // page area and can be clicked.
    QTreeWidgetItem *tallest = nullptr;
    int tallestHeight = 0;
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = tree->topLevelItem(row);
        tree->setCurrentItem(item);
        emit tree->itemClicked(item, 0);
        QCoreApplication::processEvents();
        const QRect shown(pageArea->viewport()->mapToGlobal(QPoint(0, 0)), pageArea->viewport()->size());
        for (QWidget *w : host) {
            const QString what = item->text(0) + QStringLiteral(": ") + w->objectName() + QStringLiteral(" at ")
                                 + where(w) + QStringLiteral(", page area shows ") + where(pageArea->viewport());
            QVERIFY2(shown.contains(onScreen(w)), qPrintable(what));
            QVERIFY2(reachable(w), qPrintable(what + QStringLiteral(" is covered")));
        }
        auto *page = window->findChild<QWidget *>(QStringLiteral("CFGParentWidget1"));
        auto *panel = page ? page->findChild<QWidget *>(QStringLiteral("stackedWidget")) : nullptr;
        QVERIFY(panel);
        if (panel->minimumSizeHint().height() > tallestHeight) {
            tallestHeight = panel->minimumSizeHint().height();
            tallest = item;
        }
    }

    // The tallest panel after its query, as a user sees it.
    QVERIFY(tallest);
    tree->setCurrentItem(tallest);
    emit tree->itemClicked(tallest, 0);
    QVERIFY2(waitUntil([&] { return !status->text().isEmpty(); }, 10000),
             qPrintable(tallest->text(0) + QStringLiteral(": no outcome of the query")));
    savePicture(QStringLiteral("config"));
}

void ScreenSizesTest::mapFailureBoxInsideTheScreen()
{
    if (language() == QLatin1String("CN"))
        QSKIP("The Chinese map is the Baidu page, which offers no switch.");
    QVERIFY2(waitUntil([&] { return !m_seenBoxes.isEmpty(); }, 15000), "the failing Google map asked nothing");
    const SeenBox box = m_seenBoxes.first();
    QCOMPARE(box.text, QStringLiteral("Google Maps failed to load. Do you need to switch to Baidu Maps?"));
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(box.frame), "the box leaves the screen");
    QVERIFY2(box.buttonsReachable, "a button of the box is covered or off the screen");
    savePicture(QStringLiteral("map_box"), box.picture);

    // Over the map window of the default layout: centred on it where it is wide enough, else on the
    // main window; whole either way.
    m_window->onResetLayoutBtn();
    auto *map = m_window->subWindow(SubWindowTable::MapTrack);
    MapTrackView::resetMapFailureState();
    static_cast<MapTrackView *>(map)->askSwitchToBaidu(1);
    QCOMPARE(m_seenBoxes.size(), 2);
    const SeenBox overMap = m_seenBoxes.last();
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(overMap.frame),
             "the box over the map window leaves the screen");
    QVERIFY2(overMap.buttonsReachable, "a button of the box over the map window is covered");
    const QRect anchor = onScreen(map).width() >= overMap.frame.width() ? onScreen(map) : onScreen(m_window.get());
    QVERIFY2(qAbs(overMap.frame.center().x() - anchor.center().x()) <= 1, "the box is not centred");
    savePicture(QStringLiteral("map_box_layout"), overMap.picture);
}

void ScreenSizesTest::outputWindowShowsARecordGap()
{
    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const quint16 port = streamCaptureOverTcp(receiver, 50);
    QVERIFY2(port != 0, "the receiver did not start streaming the capture");
    connectTcpFromDialog(*m_window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
    QVERIFY2(waitUntil([&] { return slotShowsOpen(*m_window, 0); }, 30000), "the receiver did not connect");
    auto *output = qobject_cast<OutputView *>(m_window->subWindow(SubWindowTable::Output));
    QVERIFY(output);
    QVERIFY2(waitUntil([&] { return output->isVisible(); }, 5000), "the output window is not shown");

    // Recorded to a file that stalls while the receiver's bytes pile up, as its router hands them on.
    QStringList warnings;
    struct ObserverReset {
        ~ObserverReset() { AppLog::setObserver(nullptr); }
    } observerReset;
    AppLog::setObserver([&warnings](AppLog::Level level, const QString &line) {
        if (level == AppLog::Level::Warning && line.contains(QLatin1String("has a gap")))
            warnings << line; // in the GUI thread, where the window logs it
    });
    const QString name = QStringLiteral("rover_%1.log").arg(language());
    const QString path = m_dir.filePath(name);
    StalledFile file(path);
    QVERIFY(file.isValid());
    output->setFileNamePrompt([&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    output->button("SaveButton")->click();
    QVERIFY(output->isSaving(0));
    QFile capture(QString::fromLatin1(kCapture));
    QVERIFY(capture.open(QIODevice::ReadOnly));
    const QByteArray lines = recsim::withReceiverLineEnds(capture.readAll());
    QVERIFY(lines.size() > 64 * 1024);
    // More than the pipe, the recorder's write under way and its buffer can hold together.
    for (int piece = 0; piece < 128; ++piece)
        output->getOutputThread()->onUpdataBuffer(lines.left(64 * 1024), 0);
    QVERIFY2(waitUntil([&] { return output->recordGap(0) > 0; }, 10000), "no gap reported");
    // The log names the receiver as the status bar does.
    QVERIFY2(!warnings.isEmpty() && warnings.last().contains(QLatin1String("\"rover\"")) && warnings.last().contains(path),
             qPrintable(warnings.join(QLatin1Char('\n'))));

    auto *status = output->findChild<QLabel *>(QStringLiteral("RecordGapLabel"));
    QVERIFY(status);
    QVERIFY2(status->isVisible(), "the output window does not say that the record misses bytes");
    QVERIFY(status->text().contains(name));
    // Whole: every line of the text has room.
    QVERIFY2(status->height() >= status->heightForWidth(status->width()),
             qPrintable(where(status) + QStringLiteral(" cuts its text: ") + status->text()));
    QVERIFY2(onScreen(output).contains(onScreen(status)), qPrintable(where(status) + QStringLiteral(" leaves the window")));
    QVERIFY2(reachable(status), qPrintable(where(status) + QStringLiteral(" is covered")));
    checkPlaced(output);
    waitUntil([] { return false; }, 700);
    savePicture(QStringLiteral("output_gap"));

    // The file catches up, then the recording stops; the record keeps saying what it misses.
    waitUntil([&] {
        file.drain();
        return false;
    }, 1500);
    output->button("SaveButton")->click();
    QVERIFY(waitUntil([&] { return !output->isSaving(0); }, 5000));
    QVERIFY(status->isVisible());
}

// The monitor records its input tool's own serial port, on which a simulated receiver floods
// corrections while the monitor's router holds a batch: the router discards what it holds, and the
// monitor says under its text view how much the record misses.
void ScreenSizesTest::rtcmMonitorShowsARecordGap()
{
    QFile capture(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/rtcm3/rtklib-GMSD7_20121014.rtcm3"));
    QVERIFY2(capture.open(QIODevice::ReadOnly), qPrintable(capture.fileName() + QStringLiteral(" not found")));
    const QByteArray corrections = capture.readAll();
    QVERIFY(corrections.size() > 100000);
    recsim::Simulator source(115200, QStringLiteral("TX980"));
    const QString port = source.startPty();
    QVERIFY2(!port.isEmpty(), "the correction source did not start");

    m_window->showRTCMmonitor();
    auto *monitor = m_window->findChild<RTCMmonitorView *>();
    QVERIFY(monitor);
    monitor->onPortAddedOrRemoved({port});
    monitor->ShowInputConfig(true);
    ToolRtcmInput *input = monitor->inputTool();
    input->typeCombo()->setCurrentIndex(ToolRtcmInput::SerialInput);
    input->portCombo()->setCurrentText(port);
    input->baudCombo()->setCurrentText(QStringLiteral("115200"));
    monitor->ControlRTCMState();
    QVERIFY(monitor->isRunning());
    QVERIFY(input->serialDevice());
    std::atomic<qint64> delivered{0};
    // Counted in an object of this function: the count goes with it.
    QObject counting;
    connect(input->serialDevice(), &Devicebase::bytesRead, &counting,
            [&delivered](const QByteArray &bytes) { delivered += bytes.size(); }, Qt::DirectConnection);
    QVERIFY2(source.waitForLinkRate(115200, 5000), "the input tool did not open the source's port");

    const QString name = QStringLiteral("rtcm_%1.log").arg(language());
    const QString path = m_dir.filePath(name);
    monitor->setFileNamePrompt([path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    monitor->button("SaveButton")->click();
    QVERIFY2(waitUntil([&] { return monitor->recorder() && monitor->recorder()->isRunning(); }, 5000),
             "the recorder did not start");
    MsgTransferStation *router = monitor->ownRouter();
    QVERIFY(router);
    router->setBatchGapMs(600000);

    // More than the router holds, all of it while the router holds its batch.
    const QByteArray flood = corrections.repeated(MsgTransferStation::BufferSize / corrections.size() + 2);
    source.send(flood);
    QVERIFY2(waitUntil([&] { return delivered == flood.size(); }, 60000),
             qPrintable(QStringLiteral("%1 of %2 bytes delivered").arg(qint64(delivered)).arg(flood.size())));
    // What the link read is queued through this thread to the router: it goes in now. The held
    // batch goes on as the router stops.
    QCoreApplication::sendPostedEvents(input, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(router, QEvent::MetaCall);
    QVERIFY(router->stop());
    QVERIFY2(waitUntil([&] { return monitor->recordGap() > 0 && QFileInfo(path).size() + monitor->recordGap() == flood.size(); },
                       20000),
             qPrintable(QStringLiteral("%1 bytes recorded, %2 reported missing, %3 sent")
                            .arg(QFileInfo(path).size()).arg(monitor->recordGap()).arg(flood.size())));
    monitor->showFreshTimeOut(); // the table and the text as the next refresh shows them

    QLabel *status = monitor->recordGapLabel();
    QVERIFY(status);
    QVERIFY2(status->isVisible(), "the monitor does not say that the record misses bytes");
    QVERIFY(status->text().contains(name));
    // Whole: every line of the text has room.
    QVERIFY2(status->height() >= status->heightForWidth(status->width()),
             qPrintable(where(status) + QStringLiteral(" cuts its text: ") + status->text()));
    QVERIFY2(onScreen(monitor).contains(onScreen(status)), qPrintable(where(status) + QStringLiteral(" leaves the window")));
    QVERIFY2(reachable(status), qPrintable(where(status) + QStringLiteral(" is covered")));
    checkPlaced(monitor);
    checkTitlesWhole();
    savePicture(QStringLiteral("rtcm_gap"));
    savePicture(QStringLiteral("rtcm_gap_window"), monitor->grab().toImage());

    monitor->button("SaveButton")->click();
    QVERIFY(waitUntil([&] { return !monitor->recorder()->isRunning(); }, 5000));
    monitor->ControlRTCMState();
}

bool ScreenSizesTest::connectStreamingReceiver(recsim::Simulator &receiver)
{
    const quint16 port = streamCaptureOverTcp(receiver, 200);
    if (port == 0)
        return false;
    connectTcpFromDialog(*m_window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("rover")}});
    return waitUntil([&] { return slotShowsOpen(*m_window, 0); }, 30000);
}

void ScreenSizesTest::trackingStatusClearOfTheLegend()
{
    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    int records = 0;
    QObject counting;
    connect(m_window->decoder(0), &DecoderObject::sendPosResultInfo, &counting,
            [&records](int index, QVariant) { records += index == 0; });
    QVERIFY2(connectStreamingReceiver(receiver), "the receiver did not connect");
    auto *chart = qobject_cast<SatTrackView *>(m_window->subWindow(SubWindowTable::SatTracking));
    QVERIFY(chart);
    QVERIFY2(waitUntil([&] { return chart->isVisible(); }, 5000), "the tracking window is not shown");
    // BDS: the widest legend (six signals); the capture has BDS satellites.
    chart->findChild<QPushButton *>(QStringLiteral("BDSButton"))->click();
    const int seen = records;
    QVERIFY2(waitUntil([&] { return records >= seen + 2 && chart->lastHeader().system == 0; }, 20000),
             "no BDS statistics line was drawn");
    waitUntil([] { return false; }, 700);
    savePicture(QStringLiteral("tracking"));

    const TrackChart::Header header = chart->lastHeader();
    const QFrame *frame = chart->findChild<QFrame *>(QStringLiteral("frame"));
    QVERIFY(frame);
    const int limitX = frame->width() - 80;
    const int legend = TrackChart::legendLeft(0, limitX);
    const QString line = QStringLiteral("texts at %1 (%2 px), %3 (%4 px), %5 (%6 px) on row %7, legend from %8")
                             .arg(header.name).arg(header.widths[0]).arg(header.average).arg(header.widths[1])
                             .arg(header.top4).arg(header.widths[2]).arg(header.row).arg(legend);
    QVERIFY(header.widths[0] > 0 && header.widths[1] > 0 && header.widths[2] > 0);
    // Inside the picture, one text after the other.
    QVERIFY2(header.name >= TrackChart::HeaderLeft, qPrintable(line));
    QVERIFY2(header.name + header.widths[0] < header.average, qPrintable(line));
    QVERIFY2(header.average + header.widths[1] < header.top4, qPrintable(line));
    QVERIFY2(header.top4 + header.widths[2] <= limitX + 40, qPrintable(line));
    // On the legend's row they end before it; otherwise they stand under it.
    if (header.row == 0)
        QVERIFY2(header.top4 + header.widths[2] < legend, qPrintable(line));
    QVERIFY2(header.row == 0 || header.row == 1, qPrintable(line));
}

void ScreenSizesTest::gsvPageShowsItsTextsWhole()
{
    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    QVERIFY2(connectStreamingReceiver(receiver), "the receiver did not connect");
    m_window->menuWidget()->MessageButton->click();
    MessageView *view = m_window->messageView();
    QVERIFY(view);
    QVERIFY2(waitUntil([&] { return view->isVisible(); }, 5000), "the message window is not shown");
    QTreeWidget *tree = view->library()->getTreeWidget();
    const QList<QTreeWidgetItem *> items = tree->findItems(QStringLiteral("GSV"), Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!items.isEmpty(), "the message tree has no GSV page");
    tree->setCurrentItem(items.first());
    emit tree->itemClicked(items.first(), 0);
    auto *page = view->findChild<QWidget *>(QStringLiteral("GSVTable"));
    QVERIFY(page);
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    auto *note = page->findChild<QLabel *>(QStringLiteral("label"));
    auto *caption = page->findChild<QLabel *>(QStringLiteral("label_2"));
    QVERIFY(table && note && caption);
    QVERIFY2(waitUntil([&] { return page->isVisible() && table->item(0, 0) && !table->item(0, 0)->text().isEmpty(); },
                       20000),
             "the GSV page shows no satellite");
    waitUntil([] { return false; }, 700);
    savePicture(QStringLiteral("gsv"));

    // Every header whole: the section holds its text in the face it is drawn in (the pages' style
    // sheet's SimHei 14 px, bold) with the header's margins. A narrow page scrolls to the last.
    QHeaderView *header = table->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < table->columnCount(); ++c) {
        QTableWidgetItem *item = table->horizontalHeaderItem(c);
        QVERIFY(item);
        QFont drawn = item->font();
        drawn.setFamily(QStringLiteral("SimHei"));
        drawn.setPixelSize(14);
        const int needed = QFontMetrics(drawn).horizontalAdvance(item->text()) + 2 * margin;
        QVERIFY2(header->sectionSize(c) >= needed,
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, its column has %3")
                                .arg(item->text()).arg(needed).arg(header->sectionSize(c))));
    }
    // The notes in the interface's font, not a serif one, and whole.
    const QString uiFamily = QFontInfo(QApplication::font()).family();
    for (QLabel *label : {note, caption}) {
        QVERIFY2(QFontInfo(label->font()).family() == uiFamily,
                 qPrintable(label->objectName() + QStringLiteral(" is in ") + QFontInfo(label->font()).family()
                            + QStringLiteral(", the interface in ") + uiFamily));
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(label->objectName() + QStringLiteral(" cuts its text: ") + label->text()));
    }
    QVERIFY2(caption->width() >= caption->minimumSizeHint().width(), qPrintable(where(caption)));
}

void ScreenSizesTest::fileDialogSpeaksTheLanguage()
{
    const bool chinese = language() == QLatin1String("CN");
    m_window->menuWidget()->ReplayButton->click();
    PlaybackView *replay = m_window->playbackView();
    QVERIFY(replay);
    QVERIFY2(waitUntil([&] { return replay->isVisible(); }, 5000), "the replay window is not shown");
    auto *load = replay->findChild<QPushButton *>(QStringLiteral("LoadFileBtn"));
    QVERIFY(load);

    // The dialog runs its own loop: it is read, pictured and cancelled from inside it.
    struct Seen
    {
        bool found = false;
        QString lookIn;
        QStringList buttons;
        QRect frame;
        QImage screen;
    } seen;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        QTimer::singleShot(700, dialog, [&seen, dialog] {
            seen.found = true;
            if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lookInLabel")))
                seen.lookIn = label->text();
            if (auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))) {
                for (QAbstractButton *button : box->buttons())
                    seen.buttons << button->text();
            }
            seen.frame = dialog->frameGeometry();
            seen.screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            dialog->reject();
        });
    });
    // Whatever opens instead is closed, so the test cannot hang in it.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    poll.start();
    safety.start(20000);
    load->click();
    poll.stop();
    safety.stop();
    QVERIFY2(seen.found, "the replay window opened no file dialog of the toolkit's");
    savePicture(QStringLiteral("file_dialog"), seen.screen);
    const QString buttons = seen.buttons.join(QLatin1Char('|'));
    QCOMPARE(seen.lookIn, chinese ? QStringLiteral("查找范围：") : QStringLiteral("Look in:"));
    QVERIFY2(seen.buttons.contains(chinese ? QStringLiteral("取消") : QStringLiteral("Cancel")), qPrintable(buttons));
    QVERIFY2(seen.buttons.contains(chinese ? QStringLiteral("打开") : QStringLiteral("Open")), qPrintable(buttons));
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(seen.frame), "the file dialog leaves the screen");
}

TESSAROX_WEBENGINE_TEST_MAIN(ScreenSizesTest)
#include "tst_screensizes.moc"
