// A replay in the real main window: a recorded capture replayed through the replay window reaches
// the output window, and every result of the playback decoder (index 4) is a position that
// decodelog gives for the same file, in order. Live monitoring and replay exclude each other in
// both directions, against a simulated receiver on loopback TCP.
//
//   test_playback_e2e [capture]   (default: the shared gpsd-nmea-rtk.log)
#include "connectfixture.h"
#include "freqjamview.h"
#include "linechart.h"
#include "locateview.h"
#include "menuwidget.h"
#include "outputview.h"
#include "playbackview.h"
#include "posresultinfo.h"
#include "queuedspy.h"
#include "recsim/positionlogs.h"
#include "recsim/sentences.h"
#include "recsim/simulator.h"
#include "subwindowtable.h"

#include "webenginetestmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

using namespace connecttest;

namespace {

QString g_capture = QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-nmea-rtk.log");

struct Position
{
    QString utc;
    double lat = 0;
    double lon = 0;
    double height = 0;
};

QString utcText(int h, int m, int s, int ms)
{
    return QString::asprintf("%02d:%02d:%02d.%03d", h, m, s, ms);
}

// decodelog's epochs of a file (a separate program over the decoder's parsers).
QList<Position> decodelogPositions(const QString &file)
{
    QProcess decodelog;
    decodelog.start(QStringLiteral(TESSAROX_BINARY_DIR "/bin/decodelog"), {file});
    QList<Position> out;
    if (!decodelog.waitForFinished(60000) || decodelog.exitCode() != 0)
        return out;
    for (const QByteArray &line : decodelog.readAllStandardOutput().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value(QStringLiteral("utc")).isString() && o.value(QStringLiteral("lat")).isDouble())
            out.append({o.value(QStringLiteral("utc")).toString(), o.value(QStringLiteral("lat")).toDouble(),
                        o.value(QStringLiteral("lon")).toDouble(), o.value(QStringLiteral("height")).toDouble()});
    }
    return out;
}

QString tips(PlaybackView *view)
{
    return view->findChild<QLabel *>(QStringLiteral("TipsInfoLabel"))->text();
}

QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

class PlaybackE2ETest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replayReachesOutputAndDecoder();
    void replayReachesTheInterferenceWindow_data();
    void replayReachesTheInterferenceWindow();
    void connectingAReceiverClosesTheReplay();
    void overlayFollowsTheReplayAfterLiveMonitoring();

private:
    // Loads the record as a user does (the file chooser answered) and starts playing it.
    void loadAndPlay(PlaybackView *view);

    QTemporaryDir m_dir;
    QString m_record;
};

void PlaybackE2ETest::loadAndPlay(PlaybackView *view)
{
    view->setFileChooser([this](QWidget *, const QString &) { return m_record; });
    view->findChild<QPushButton *>(QStringLiteral("LoadFileBtn"))->click();
    QVERIFY(QTest::qWaitFor([&] { return !view->loadTimerActive(); }, 30000));
    QVERIFY(view->epochCount() > 2);
    view->findChild<QPushButton *>(QStringLiteral("PlayOrPauseBtn"))->click();
    QVERIFY(view->isPlaying());
}

void PlaybackE2ETest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QVERIFY(writeConfig(m_dir.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    // The record file holds what the receiver sent: CR LF lines, the capture's comments left out.
    QFile capture(g_capture);
    QVERIFY2(capture.open(QIODevice::ReadOnly), qPrintable(g_capture));
    m_record = m_dir.filePath(QStringLiteral("record.log"));
    QFile record(m_record);
    QVERIFY(record.open(QIODevice::WriteOnly));
    QVERIFY(record.write(recsim::receiverOutputOf(capture.readAll())) > 0);
}

void PlaybackE2ETest::replayReachesOutputAndDecoder()
{
    const QList<Position> expected = decodelogPositions(m_record);
    QVERIFY2(expected.size() > 2, "decodelog gave no positions");

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    window.resize(1600, 1000);
    window.onOutputView();
    QVERIFY(!window.playbackView() && !window.playbackDecoder());
    window.menuWidget()->ReplayButton->click();
    PlaybackView *view = window.playbackView();
    DecoderObject *decoder = window.playbackDecoder();
    QVERIFY(view && decoder);
    QVERIFY(view->isVisible());
    QCOMPARE(answerer.answered(), 0);
    QCOMPARE(view->windowTitle(), translated("数据回放"));
    QCOMPARE(window.subWindow(SubWindowTable::Playback), view);
    QCOMPARE(decoder->receiverIndex(), 4);
    QCOMPARE(decoder->receiverFamily(), 8);
    QVERIFY(decoder->isRunning());
    QCOMPARE(window.outputView()->currentIndex(), 4);

    QueuedSpy results(decoder, &DecoderObject::sendPosResultInfo);
    loadAndPlay(view);
    if (QTest::currentTestFailed())
        return;
    // Ticks paced by the event loop rather than the 1 s timer: the replay takes about three seconds
    // whatever its length, so the decoder (one result a second at most) reports several times.
    const int pace = int(qMax<qint64>(30, 3000 / view->epochCount()));
    QElapsedTimer clock;
    clock.start();
    while (tips(view) != QStringLiteral("End of the replay.") && clock.elapsed() < 60000) {
        view->onReplayTimerOut();
        QTest::qWait(pace);
    }
    QCOMPARE(tips(view), QStringLiteral("End of the replay."));
    const Position &last = expected.last();
    // The last epoch's position is reported too.
    auto lastUtc = [&results] {
        if (results.isEmpty())
            return QString();
        const PosResultInfo r = results.last().at(1).value<PosResultInfo>();
        return utcText(r.hour, r.minute, r.second, r.millisecond);
    };
    QVERIFY2(QTest::qWaitFor([&] { return lastUtc() == last.utc; }, 10000), qPrintable(lastUtc()));
    QVERIFY2(results.size() >= 2, qPrintable(QString::number(results.size())));

    int after = -1;
    for (const QList<QVariant> &result : qAsConst(results)) {
        QCOMPARE(result.at(0).toInt(), 4);
        const PosResultInfo r = result.at(1).value<PosResultInfo>();
        const QString utc = utcText(r.hour, r.minute, r.second, r.millisecond);
        int found = -1;
        for (int i = after + 1; i < expected.size() && found < 0; ++i) {
            const Position &p = expected.at(i);
            if (p.utc == utc && std::fabs(p.lat - r.lat) < 1e-9 && std::fabs(p.lon - r.lon) < 1e-9
                && std::fabs(p.height - r.height) < 1e-3)
                found = i;
        }
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("no later decodelog epoch matches %1 %2 %3")
                                            .arg(utc)
                                            .arg(r.lat, 0, 'f', 9)
                                            .arg(r.lon, 0, 'f', 9)));
        after = found;
    }

    // The replayed text reaches the output window (replay channel 4).
    QTextBrowser *pane = window.outputView()->visiblePane();
    QVERIFY(QTest::qWaitFor([&] { return pane->toPlainText().contains(QStringLiteral("GGA,")); }, 10000));
}

void PlaybackE2ETest::replayReachesTheInterferenceWindow_data()
{
    QTest::addColumn<bool>("interferenceFirst");
    QTest::newRow("interference window made first") << true;
    QTest::newRow("replay window made first") << false;
}

void PlaybackE2ETest::replayReachesTheInterferenceWindow()
{
    QFETCH(bool, interferenceFirst);
    // A record with interference lines: one a second of the capture, L1 strength 123.
    QFile capture(g_capture);
    QVERIFY(capture.open(QIODevice::ReadOnly));
    recsim::PositionLogOptions options;
    options.insPva = false;
    options.freqJamScript = [](int) { return recsim::FreqJamBands{{{123, 1}, {45, 0}, {20, 0}}}; };
    const QByteArray bytes = recsim::withPositionLogs(recsim::receiverOutputOf(capture.readAll()), options);
    QVERIFY(bytes.contains("#FREQJAMSTATUSA"));
    const QString record = m_dir.filePath(QStringLiteral("interference.log"));
    QFile file(record);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(bytes) == bytes.size());
    file.close();

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    if (interferenceFirst)
        window.showFreqjam();
    window.onPlaybackView();
    if (!interferenceFirst)
        window.showFreqjam();
    window.showFreqjam(); // again: still one connection
    PlaybackView *view = window.playbackView();
    FreqjamView *freqjam = window.freqjamView();
    QVERIFY(view && freqjam);
    view->loadFile(record);
    QVERIFY(QTest::qWaitFor([&] { return !view->loadTimerActive(); }, 30000));
    view->findChild<QPushButton *>(QStringLiteral("PlayOrPauseBtn"))->click();
    const int ticks = int(qMin<qint64>(40, view->epochCount()));
    for (int k = 0; k < ticks; ++k)
        view->onReplayTimerOut();
    const int lines = bytes.left(int(view->epochIndex().at(ticks + 1).filePosition(DecodeFileThread::DefaultBlockSize)))
                          .count("#FREQJAMSTATUSA");
    QVERIFY(lines > 0);
    QVERIFY(QTest::qWaitFor([&] { return freqjam->chart(0)->values().size() >= lines; }, 10000));
    // Every replayed line counted once.
    QCOMPARE(freqjam->chart(0)->values().size(), lines);
    QCOMPARE(freqjam->bands().strength[0], 123);
}

void PlaybackE2ETest::connectingAReceiverClosesTheReplay()
{
    QFile capture(g_capture);
    QVERIFY(capture.open(QIODevice::ReadOnly));
    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const quint16 port = receiver.startTcp();
    QVERIFY(port != 0);
    recsim::StreamOptions options;
    options.linesPerSecond = 40;
    options.loop = true;
    receiver.stream(recsim::receiverOutputOf(capture.readAll()), options);

    MainWindow window;
    window.show();
    window.resize(1600, 1000);
    MenuWidget *bar = window.menuWidget();
    bar->ReplayButton->click();
    PlaybackView *view = window.playbackView();
    QVERIFY(view && view->isVisible());
    view->loadFile(m_record);
    QVERIFY(QTest::qWaitFor([&] { return !view->loadTimerActive(); }, 30000));
    view->findChild<QPushButton *>(QStringLiteral("PlayOrPauseBtn"))->click();
    view->onReplayTimerOut();
    const QList<TcpRow> rows{{QStringLiteral("127.0.0.1"), port, QStringLiteral("live")}};

    // Cancel keeps the replay and connects nothing.
    {
        MessageBoxAnswerer refuser(false);
        connectTcpFromDialog(window, rows);
        QCOMPARE(refuser.texts(), QStringList{translated("是否要关闭数据回放？")});
    }
    QVERIFY(view->isVisible());
    QVERIFY(view->isPlaying());
    QCOMPARE(window.connectedCount(), 0);

    // OK stops the replay, hides its window and connects.
    {
        MessageBoxAnswerer answerer;
        connectTcpFromDialog(window, rows);
        QCOMPARE(answerer.texts(), QStringList{translated("是否要关闭数据回放？")});
    }
    QVERIFY(!view->isVisible());
    QCOMPARE(view->state(), int(PlaybackView::NoReplay));
    QVERIFY(view->epochIndex().isEmpty());
    QVERIFY(!bar->ReplayButton->isChecked());
    QVERIFY(waitUntil([&] { return slotShowsOpen(window, 0); }, 30000));
    QCOMPARE(window.currentMainIndex(), 0);

    // The replay button with a receiver connected asks to stop live monitoring, then disconnects.
    {
        MessageBoxAnswerer answerer;
        bar->ReplayButton->click();
        QCOMPARE(answerer.texts(), QStringList{translated("是否停止实时监控？")});
    }
    QVERIFY(waitUntil([&] { return slotShowsClosed(window, 0); }, 30000));
    QVERIFY(view->isVisible());
    QCOMPARE(window.outputView()->currentIndex(), 4);
}

// As a new user tries it: receivers connected and streaming, the overlay, sky plot and signal chart
// open; the replay button stops live monitoring, a recorded file plays at normal speed, and the
// overlay shows the replay's positions, as the map does.
void PlaybackE2ETest::overlayFollowsTheReplayAfterLiveMonitoring()
{
    // Live receivers stream another capture than the replayed record, so the two are told apart
    // by their latitude.
    const QString liveCapture = QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/gpsd-quectel-l76k-nmea.log");
    QFile live(liveCapture);
    QVERIFY2(live.open(QIODevice::ReadOnly), qPrintable(liveCapture));
    const QByteArray liveStream = recsim::receiverOutputOf(live.readAll());
    QVERIFY(liveStream.contains("GGA,"));
    constexpr double kLiveLat = 47.6620;
    const QList<Position> replayed = decodelogPositions(m_record);
    QVERIFY2(!replayed.isEmpty(), "decodelog gave no positions of the record");
    const double replayLat = replayed.first().lat;
    QVERIFY(std::fabs(replayLat - kLiveLat) > 1);

    std::unique_ptr<recsim::Simulator> receivers[2];
    QList<TcpRow> rows;
    for (int i = 0; i < 2; ++i) {
        receivers[i] = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TX980"));
        const quint16 port = receivers[i]->startTcp();
        QVERIFY(port != 0);
        recsim::StreamOptions options;
        options.linesPerSecond = 40;
        options.loop = true;
        receivers[i]->stream(liveStream, options);
        rows.append({QStringLiteral("127.0.0.1"), port, QStringLiteral("live%1").arg(i)});
    }

    MessageBoxAnswerer answerer;
    MainWindow window;
    window.show();
    window.resize(1600, 1000);
    MenuWidget *bar = window.menuWidget();
    auto *overlay = window.findChild<LocateView *>(QStringLiteral("LocateView"));
    QVERIFY(overlay);
    bar->LocateButton->click();
    bar->SatDistriButton->click();
    bar->TrackButton->click();
    QVERIFY(overlay->isVisible());
    auto latitude = [overlay] { return overlay->valueLabel(1)->text(); };
    auto showsLatitude = [&](double lat) { return std::fabs(latitude().toDouble() - lat) < 0.01; };

    connectTcpFromDialog(window, rows);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(waitUntil([&] { return slotShowsOpen(window, i); }, 30000), qPrintable(QString::number(i)));
    QVERIFY2(waitUntil([&] { return showsLatitude(kLiveLat); }, 15000), qPrintable(latitude()));

    // The replay button stops live monitoring (OK to the question), then the record plays at 1x.
    const int asked = answerer.texts().size();
    bar->ReplayButton->click();
    QCOMPARE(answerer.texts().mid(asked), QStringList{translated("是否停止实时监控？")});
    for (int i = 0; i < 2; ++i)
        QVERIFY2(waitUntil([&] { return slotShowsClosed(window, i); }, 30000), qPrintable(QString::number(i)));
    PlaybackView *view = window.playbackView();
    QVERIFY(view && view->isVisible());
    loadAndPlay(view);
    if (QTest::currentTestFailed())
        return;

    // The map turns the replay's positions into the overlay's texts.
    QVERIFY2(waitUntil([&] { return showsLatitude(replayLat); }, 30000),
             qPrintable(QStringLiteral("overlay latitude '%1' while replaying").arg(latitude())));
    QVERIFY(view->isPlaying());
}

int main(int argc, char *argv[])
{
    prepareWebEngine();
    pointMapsAtStandIn();
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    // An optional capture path after the test's own options.
    if (args.size() > 1 && !args.last().startsWith(QLatin1Char('-')) && QFileInfo::exists(args.last())) {
        g_capture = QFileInfo(args.takeLast()).absoluteFilePath();
    }
    PlaybackE2ETest test;
    return QTest::qExec(&test, args);
}

#include "tst_playback_e2e.moc"
