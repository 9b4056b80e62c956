// The replay window on its own: what leaves per tick, the end of a replay, speeds, single steps,
// the slider, long epochs, removed and oversized files, closing. Ticks are driven by calling the
// timer's slot, never by waiting for the timer.
#include "messageboxdriver.h"
#include "playbackview.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// With CR LF the three sentences are 72, 71 and 70 bytes long, so an epoch of RMC, GSV and GGA
// takes 213 bytes. The offsets computed in the tests rest on these lengths, taken with size() so
// that the text can change.
const QByteArray kGga = "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n";
const QByteArray kRmc = "$GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A*43\r\n";
const QByteArray kGsv = "$GPGSV,3,1,12,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75\r\n";

// n epochs of "RMC GSV GGA" and a tail that belongs to no epoch.
QByteArray epochsFile(int n, const QByteArray &tail = kRmc + kGsv)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += kRmc + kGsv + kGga;
    // The default tail is 71 + 70 = 141 bytes with no GGA after it, so it adds nothing to
    // epochCount() and is not sent. All epochs made here have the same bytes: a sent block shows
    // where an epoch was cut, while position() and the label show which epoch it was.
    return out + tail;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The QFile is closed when the function returns, which flushes the bytes to disk before a view
    // opens the path. Truncating matters because every loaded() call writes to the same path, and
    // a shorter record must not keep the end of a longer one.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Argument 0 of sendReplayData is the payload. Passing an earlier spy.count() as `from` joins what
// was sent since then, which is how one tick's pieces are told from those of earlier ticks.
QByteArray joined(const QSignalSpy &spy, int from = 0)
{
    QByteArray out;
    for (int i = from; i < spy.count(); ++i)
        out += spy.at(i).at(0).toByteArray();
    return out;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, initTestCase() first, and calls a
// slot ending in _data to fill the rows of the test it is named after. The tests share the path in
// m_file but no view: each one builds its own, mostly through loaded(), so none depends on the
// state another leaves behind.
class PlaybackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneEpochPerTickUpToTheLastTagLine();
    void positionsRunToTheLastEpoch_data();
    void positionsRunToTheLastEpoch();
    void fastForwardCyclesTheSpeeds();
    void pressesWhilePausedStepOneEpochEach();
    void sliderSendsExactlyItsEpochOnceTheFileIsOpen();
    void sliderBeforeTheFirstReadSendsEveryEpochUpToIt();
    void sliderAtTheLastEpochEndsTheReplay();
    void playAfterTheEndStartsAgain();
    void longEpochLeavesWholeInPieces();
    void eachBlockIsReadOnce();
    void removedFileSendsNothingButMovesOn();
    void fileOfTwoGiBIsRefused();
    void controlsWithoutIndex();
    void fileRefusedWhilePlaying();
    void closing_data();
    void closing();

private:
    // A window with `bytes` loaded and indexed.
    std::unique_ptr<PlaybackView> loaded(const QByteArray &bytes, int blockSize = DecodeFileThread::DefaultBlockSize);
    // Set in initTestCase() to a path inside m_dir. The file chooser installed by loaded() reads
    // it at the moment of the click.
    QString m_file;
    // Removed with its contents when the test object is destroyed, including the settings
    // directory placed in it.
    QTemporaryDir m_dir;
};

void PlaybackTest::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test functions, so they can rely on a
    // usable directory.
    QVERIFY(m_dir.isValid());
    // Moves user settings into the temporary directory, so that a run neither reads nor changes
    // the user's own. QSettings objects that already exist keep their path, so this has to come
    // before the first view is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    m_file = m_dir.filePath(QStringLiteral("record.log"));
}

std::unique_ptr<PlaybackView> PlaybackTest::loaded(const QByteArray &bytes, int blockSize)
{
    // QVERIFY cannot be used here, because on failure it returns without a value. Failures come
    // back as nullptr instead, and the callers check the pointer.
    if (!writeFile(m_file, bytes))
        return nullptr;
    auto view = std::make_unique<PlaybackView>(nullptr, blockSize);
    view->setFileChooser([this](QWidget *, const QString &) { return m_file; });
    view->findChild<QPushButton *>(QStringLiteral("LoadFileBtn"))->click();
    // qWaitFor runs the event loop, which the load timer needs. A refused file leaves that timer
    // off too, so a non-null view says that loading is over, not that epochs were found; tests
    // that care also check epochCount() or the tip.
    if (!QTest::qWaitFor([&] { return !view->loadTimerActive(); }, 30000))
        return nullptr;
    return view;
}

// The label is looked up by object name and used at once, so renaming it in the window's form
// means renaming it here. The same holds for endTag() and button().
static QString tips(const PlaybackView &view)
{
    return view.findChild<QLabel *>(QStringLiteral("TipsInfoLabel"))->text();
}

static QString endTag(const PlaybackView &view)
{
    return view.findChild<QLabel *>(QStringLiteral("EndTagLabel"))->text();
}

static QPushButton *button(const PlaybackView &view, const char *name)
{
    return view.findChild<QPushButton *>(QLatin1String(name));
}

void PlaybackTest::oneEpochPerTickUpToTheLastTagLine()
{
    const QByteArray file = epochsFile(6);
    auto view = loaded(file);
    QVERIFY(view);
    QCOMPARE(tips(*view), QStringLiteral("加载文件完成！"));
    // QCOMPARE compares two values of one type, hence the casts to qint64 here and to int for the
    // state values.
    QCOMPARE(view->epochCount(), qint64(6));
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    button(*view, "PlayOrPauseBtn")->click();
    QCOMPARE(view->state(), int(PlaybackView::Playing));
    QCOMPARE(view->replayInterval(), 1000);
    // 71 + 70 + 72 = 213 bytes, so tick 2 has to send the 213 bytes that start at offset 213.
    const int epochSize = kRmc.size() + kGsv.size() + kGga.size();
    for (int tick = 1; tick <= 6; ++tick) {
        // The test does not go back to the event loop after the click on play, so the real 1000 ms
        // timer adds no ticks between these direct calls.
        view->onReplayTimerOut();
        QCOMPARE(sent.count(), tick);
        QCOMPARE(sent.last().at(0).toByteArray(), file.mid((tick - 1) * epochSize, epochSize));
        // Argument 1 is the receiver index. The main window's playback decoder has the same index,
        // 4.
        QCOMPARE(sent.last().at(1).toInt(), 4);
        QCOMPARE(view->position(), qint64(tick));
    }
    QCOMPARE(joined(sent), file.left(6 * epochSize));
    // The sixth tick sent the last epoch but did not end the replay. The seventh finds nothing
    // left, sends nothing, not even the tail, and ends it.
    view->onReplayTimerOut();
    QCOMPARE(sent.count(), 6);
    QCOMPARE(tips(*view), QStringLiteral("回放结束！"));
    QCOMPARE(view->state(), int(PlaybackView::NoReplay));
    QVERIFY(!view->replayTimerActive());
}

void PlaybackTest::positionsRunToTheLastEpoch_data()
{
    QTest::addColumn<int>("epochs");
    QTest::addColumn<QStringList>("labels");
    // With a single epoch the slider's minimum and maximum are both 1, the smallest range it can
    // have.
    QTest::newRow("one tag line") << 1 << QStringList{QStringLiteral("1/1")};
    QTest::newRow("three tag lines") << 3
                                     << QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")};
}

void PlaybackTest::positionsRunToTheLastEpoch()
{
    QFETCH(int, epochs);
    QFETCH(QStringList, labels);
    auto view = loaded(epochsFile(epochs, QByteArray()));
    QVERIFY(view);
    // Before the first tick the label says 0 while the slider already stands at its minimum of 1;
    // they agree from the first tick on.
    QCOMPARE(endTag(*view), QStringLiteral("0/%1").arg(epochs));
    auto *slider = view->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), epochs);
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    button(*view, "PlayOrPauseBtn")->click();
    QStringList shown;
    for (int tick = 0; tick < epochs; ++tick) {
        view->onReplayTimerOut();
        shown << endTag(*view);
        QCOMPARE(slider->value(), tick + 1);
    }
    QCOMPARE(shown, labels);
    QCOMPARE(sent.count(), epochs);
    // The final epoch stays on show for a full interval: the end is announced by the following
    // tick, not by the one that sends the epoch.
    QVERIFY(tips(*view) != QStringLiteral("回放结束！"));
    view->onReplayTimerOut();
    QCOMPARE(tips(*view), QStringLiteral("回放结束！"));
    QCOMPARE(sent.count(), epochs);
}

void PlaybackTest::fastForwardCyclesTheSpeeds()
{
    auto view = loaded(epochsFile(5));
    QVERIFY(view);
    QPushButton *play = button(*view, "PlayOrPauseBtn");
    QPushButton *forward = button(*view, "FastForwardBtn");
    play->click();
    QList<int> intervals;
    // The presses divide the 1000 ms interval by 2, 3 and 4, and the fourth returns to 1000. The
    // play button is checked at normal speed and the fast forward button at the others, so exactly
    // one of the two is checked after each press.
    for (int press = 0; press < 4; ++press) {
        forward->click();
        intervals << view->replayInterval();
        QVERIFY(view->replayTimerActive());
        QCOMPARE(forward->isChecked(), press < 3);
        QCOMPARE(play->isChecked(), press == 3);
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    QCOMPARE(intervals, (QList<int>{500, 333, 250, 1000}));
    QCOMPARE(view->state(), int(PlaybackView::Playing));
    QVERIFY(view->isPlaying());
    QCOMPARE(tips(*view), QStringLiteral("正常回放中..."));
    forward->click();
    QCOMPARE(view->replayInterval(), 500);
    // isPlaying() stands for normal speed: it was true at 1000 ms and is false again at 500 ms.
    QVERIFY(!view->isPlaying());
}

void PlaybackTest::pressesWhilePausedStepOneEpochEach()
{
    auto view = loaded(epochsFile(5));
    QVERIFY(view);
    QPushButton *play = button(*view, "PlayOrPauseBtn");
    play->click();
    // The second press pauses before any tick has run, so the replay stands at position 0 and the
    // first step below sends epoch 1.
    play->click();
    QCOMPARE(view->state(), int(PlaybackView::Paused));
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    for (int press = 1; press <= 3; ++press) {
        // While paused, fast forward sends the next epoch directly instead of choosing a speed,
        // and it leaves the timer stopped.
        button(*view, "FastForwardBtn")->click();
        QCOMPARE(sent.count(), press);
        QCOMPARE(view->position(), qint64(press));
        QCOMPARE(view->state(), int(PlaybackView::Paused));
        QVERIFY(!view->replayTimerActive());
    }
    QCOMPARE(endTag(*view), QStringLiteral("3/5"));
}

void PlaybackTest::sliderSendsExactlyItsEpochOnceTheFileIsOpen()
{
    const QByteArray file = epochsFile(8);
    auto view = loaded(file);
    QVERIFY(view);
    const int epochSize = kRmc.size() + kGsv.size() + kGga.size();
    button(*view, "PlayOrPauseBtn")->click();
    // This first tick opens the file, which decides how the slider behaves: with the file open a
    // release sends one epoch, otherwise it sends all epochs up to the chosen one.
    view->onReplayTimerOut();
    QVERIFY(view->replayFileOpen());
    auto *slider = view->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    // The values go back, repeat and go forward. For the second 2, setValue() changes nothing and
    // so emits no valueChanged, yet the release must still send epoch 2 again.
    for (int v : {6, 2, 2, 7}) {
        const int before = sent.count();
        // setValue() alone does not count as dragging, so the pressed and released slots are
        // called by hand around it.
        view->onPlaySliderPressed();
        slider->setValue(v);
        view->onReplayTimerOut(); // ignored while the slider is held
        view->onPlaySliderReleased();
        QCOMPARE(sent.count(), before + 1);
        QCOMPARE(sent.last().at(0).toByteArray(), file.mid((v - 1) * epochSize, epochSize));
        QCOMPARE(view->position(), qint64(v));
        QCOMPARE(endTag(*view), QStringLiteral("%1/8").arg(v));
        QCOMPARE(view->state(), int(PlaybackView::Playing));
    }
    // The timer goes on from there.
    view->onReplayTimerOut();
    QCOMPARE(sent.last().at(0).toByteArray(), file.mid(7 * epochSize, epochSize));
}

void PlaybackTest::sliderBeforeTheFirstReadSendsEveryEpochUpToIt()
{
    const QByteArray file = epochsFile(8);
    auto view = loaded(file);
    QVERIFY(view);
    QPushButton *play = button(*view, "PlayOrPauseBtn");
    play->click();
    play->click();
    // Play and pause alone do not open the file; that is the precondition of this test.
    QVERIFY(!view->replayFileOpen());
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    auto *slider = view->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    view->onPlaySliderPressed();
    slider->setValue(5);
    view->onPlaySliderReleased();
    const int epochSize = kRmc.size() + kGsv.size() + kGga.size();
    QCOMPARE(sent.count(), 5);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(sent.at(k).at(0).toByteArray(), file.mid(k * epochSize, epochSize));
    QCOMPARE(view->state(), int(PlaybackView::Paused));
}

void PlaybackTest::sliderAtTheLastEpochEndsTheReplay()
{
    const QByteArray file = epochsFile(4);
    auto view = loaded(file);
    QVERIFY(view);
    button(*view, "PlayOrPauseBtn")->click();
    view->onReplayTimerOut();
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    auto *slider = view->findChild<QSlider *>(QStringLiteral("horizontalSlider"));
    view->onPlaySliderPressed();
    slider->setValue(4);
    // Releasing at the last epoch sends it and ends the replay in the same call, without the extra
    // tick that a replay driven by the timer needs.
    view->onPlaySliderReleased();
    const int epochSize = kRmc.size() + kGsv.size() + kGga.size();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.last().at(0).toByteArray(), file.mid(3 * epochSize, epochSize));
    QCOMPARE(tips(*view), QStringLiteral("回放结束！"));
    QCOMPARE(view->state(), int(PlaybackView::NoReplay));
    QVERIFY(!view->replayFileOpen());
    QVERIFY(!view->replayTimerActive());
    QVERIFY(!button(*view, "PlayOrPauseBtn")->isChecked());
}

void PlaybackTest::playAfterTheEndStartsAgain()
{
    auto view = loaded(epochsFile(2));
    QVERIFY(view);
    QSignalSpy cleared(view.get(), &PlaybackView::InitSubWindows);
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    QPushButton *play = button(*view, "PlayOrPauseBtn");
    play->click();
    // Two ticks send the two epochs and the third ends the replay.
    for (int tick = 0; tick < 3; ++tick)
        view->onReplayTimerOut();
    QCOMPARE(tips(*view), QStringLiteral("回放结束！"));
    QCOMPARE(cleared.count(), 0);
    play->click();
    // Starting again after an end asks the other windows to clear themselves, which the first
    // start did not do.
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(view->state(), int(PlaybackView::Playing));
    view->onReplayTimerOut();
    QCOMPARE(sent.count(), 3);
    QCOMPARE(sent.last().at(0), sent.first().at(0));
    QCOMPARE(view->position(), qint64(1));

    // The replay button starts again from epoch 1 at any time.
    button(*view, "ReplayBtn")->click();
    QCOMPARE(cleared.count(), 2);
    QCOMPARE(view->state(), int(PlaybackView::Playing));
    // The replay button rewinds to position 0 without sending; the next tick sends epoch 1.
    QCOMPARE(view->position(), qint64(0));
    view->onReplayTimerOut();
    QCOMPARE(sent.last().at(0), sent.first().at(0));
}

void PlaybackTest::longEpochLeavesWholeInPieces()
{
    // Epoch 3 spans four blocks: 5 MiB between two tag lines. (The second block, which chooses
    // the tag, holds a tag line too.)
    QByteArray gap;
    while (gap.size() < 3 * 1024 * 1024)
        gap += kRmc;
    QByteArray middle;
    while (middle.size() < 5 * 1024 * 1024)
        middle += kGsv;
    // The four epochs are a lone GGA, the gap with its GGA, the middle with its GGA, and RMC with
    // GGA. The file ends on a tag line, so the joined sends must equal the whole file.
    const QByteArray file = kGga + gap + kGga + middle + kGga + kRmc + kGga;
    auto view = loaded(file);
    QVERIFY(view);
    QCOMPARE(view->epochCount(), qint64(4));
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    button(*view, "PlayOrPauseBtn")->click();
    view->onReplayTimerOut();
    QCOMPARE(sent.count(), 1);
    view->onReplayTimerOut();
    // Epoch 2 may itself leave in several pieces, so the count is taken here to separate the
    // pieces of epoch 3 from it.
    const int before = sent.count();
    QCOMPARE(joined(sent), kGga + gap + kGga);
    view->onReplayTimerOut();
    const int pieces = sent.count() - before;
    // Adding MaxPieceSize - 1 before dividing rounds up, so a last, shorter piece counts as one.
    QCOMPARE(pieces, (middle.size() + kGga.size() + PlaybackView::MaxPieceSize - 1) / PlaybackView::MaxPieceSize);
    for (int i = before; i < sent.count(); ++i) {
        QVERIFY(sent.at(i).at(0).toByteArray().size() <= PlaybackView::MaxPieceSize);
        QCOMPARE(sent.at(i).at(1).toInt(), 4);
    }
    QCOMPARE(joined(sent, before), middle + kGga);
    // However many pieces an epoch takes, the position moves by one.
    QCOMPARE(view->position(), qint64(3));
    view->onReplayTimerOut();
    QCOMPARE(sent.last().at(0).toByteArray(), kRmc + kGga);
    QCOMPARE(joined(sent), file);
}

void PlaybackTest::eachBlockIsReadOnce()
{
    // Small blocks: epochs cross borders, and each block is read once at normal speed. (The
    // second block, which chooses the tag, holds the first epoch's "GGA".)
    const QByteArray file = epochsFile(20, QByteArray());
    const int blockSize = 128;
    auto view = loaded(file, blockSize);
    QVERIFY(view);
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    button(*view, "PlayOrPauseBtn")->click();
    for (int tick = 0; tick < 20; ++tick)
        view->onReplayTimerOut();
    QCOMPARE(sent.count(), 20);
    QCOMPARE(joined(sent), file);
    // Rounded up: 20 epochs of 213 bytes make 4260 bytes, and (4260 + 127) / 128 gives 34 blocks.
    // A block read again for an epoch that crosses its border would raise the count.
    QCOMPARE(view->blockReads(), (file.size() + blockSize - 1) / blockSize);
}

void PlaybackTest::removedFileSendsNothingButMovesOn()
{
    auto view = loaded(epochsFile(3));
    QVERIFY(view);
    // The file goes after indexing but before the first tick, which is when the replay opens it.
    // The epochs come from the index, so the position can still advance.
    QVERIFY(QFile::remove(m_file));
    QSignalSpy sent(view.get(), &PlaybackView::sendReplayData);
    button(*view, "PlayOrPauseBtn")->click();
    for (int tick = 1; tick <= 3; ++tick) {
        view->onReplayTimerOut();
        QCOMPARE(tips(*view), QStringLiteral("回放的文件不能打开！"));
        QCOMPARE(view->position(), qint64(tick));
    }
    QCOMPARE(sent.count(), 0);
    view->onReplayTimerOut();
    QCOMPARE(tips(*view), QStringLiteral("回放结束！"));
}

void PlaybackTest::fileOfTwoGiBIsRefused()
{
    const QString big = m_dir.filePath(QStringLiteral("big.log"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file holds a tag line, so the epoch count of 0 below comes from the refusal and not
        // from a lack of epochs.
        QVERIFY(file.write(kGga) == kGga.size());
        QVERIFY(file.resize(DecodeFileThread::FileSizeLimit)); // sparse
    }
    PlaybackView view;
    view.loadFile(big);
    QVERIFY(!view.indexer()->isRunning());
    QVERIFY(!view.loadTimerActive());
    QCOMPARE(tips(view), QStringLiteral("加载的文件不能打开！"));
    // Delivers whatever is still queued, so that a late result of an index run would show up in
    // epochCount().
    QCoreApplication::processEvents();
    QCOMPARE(view.epochCount(), qint64(0));
    button(view, "PlayOrPauseBtn")->click();
    QCOMPARE(tips(view), QStringLiteral("请先加载回放数据！"));
    QVERIFY(QFile::remove(big));
}

void PlaybackTest::controlsWithoutIndex()
{
    PlaybackView view;
    for (const char *name : {"PlayOrPauseBtn", "FastForwardBtn", "ReplayBtn"}) {
        button(view, name)->click();
        QCOMPARE(tips(view), QStringLiteral("请先加载回放数据！"));
        // A click that is turned down must not leave the button looking pressed.
        QVERIFY(!button(view, name)->isChecked());
        QCOMPARE(view.state(), int(PlaybackView::NoReplay));
    }
    // No file chosen in the dialog.
    view.setFileChooser([](QWidget *, const QString &) { return QString(); });
    button(view, "LoadFileBtn")->click();
    QCOMPARE(tips(view), QStringLiteral("文件名不能为空！"));

    // Loaded but not started: fast forward asks for a start first.
    auto loadedView = loaded(epochsFile(2));
    QVERIFY(loadedView);
    button(*loadedView, "FastForwardBtn")->click();
    QCOMPARE(tips(*loadedView), QStringLiteral("请先开始回放！"));
    QVERIFY(!button(*loadedView, "FastForwardBtn")->isChecked());
}

void PlaybackTest::fileRefusedWhilePlaying()
{
    auto view = loaded(epochsFile(3));
    QVERIFY(view);
    view->show();
    button(*view, "PlayOrPauseBtn")->click();
    // The driver must exist before the click, because it answers the message box that the click
    // brings up.
    MessageBoxDriver answerer;
    QSignalSpy gray(view.get(), &PlaybackView::grayWidgetState);
    int chosen = 0;
    view->setFileChooser([&chosen](QWidget *, const QString &) {
        ++chosen;
        return QString();
    });
    button(*view, "LoadFileBtn")->click();
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("回放过程中不能打开文件")});
    // The refusal comes before the file chooser is asked, so the playing replay is not disturbed.
    QCOMPARE(chosen, 0);
    QCOMPARE(gray.count(), 2);
    QCOMPARE(view->state(), int(PlaybackView::Playing));
}

void PlaybackTest::closing_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("hidden");
    // No question is asked in this row, so its `accept` value has no effect.
    QTest::newRow("no file: no question") << false << true << 0 << true;
    QTest::newRow("replay loaded, OK") << true << true << 1 << true;
    QTest::newRow("replay loaded, Cancel") << true << false << 1 << false;
}

void PlaybackTest::closing()
{
    QFETCH(bool, withFile);
    QFETCH(bool, accept);
    QFETCH(int, questions);
    QFETCH(bool, hidden);
    auto view = withFile ? loaded(epochsFile(3)) : std::make_unique<PlaybackView>();
    QVERIFY(view);
    view->show();
    if (withFile) {
        button(*view, "PlayOrPauseBtn")->click();
        // One tick puts the replay at position 1, which the Cancel row expects to find unchanged.
        view->onReplayTimerOut();
    }
    MessageBoxDriver answerer(accept);
    QSignalSpy closed(view.get(), &PlaybackView::windowHided);
    QSignalSpy cleared(view.get(), &PlaybackView::InitSubWindows);
    view->onCloseWindow();
    QCOMPARE(answerer.answered(), questions);
    QCOMPARE(view->isHidden(), hidden);
    QCOMPARE(closed.count(), hidden ? 1 : 0);
    if (hidden) {
        QCOMPARE(closed.at(0).at(0).toInt(), PlaybackView::WindowId);
        // The other windows are told to clear once on every close that goes through, even when no
        // file was loaded.
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(view->state(), int(PlaybackView::NoReplay));
        QCOMPARE(endTag(*view), QStringLiteral("00"));
        QVERIFY(view->epochIndex().isEmpty());
    } else {
        QCOMPARE(view->state(), int(PlaybackView::Playing));
        QCOMPARE(view->position(), qint64(1));
    }
}

// Widgets need a QApplication, which QTEST_MAIN creates before running the tests. The moc include
// that follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PlaybackTest)
#include "tst_playback.moc"
