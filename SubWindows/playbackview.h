#pragma once
// The replay window (window id 10): loads a recorded raw-data file, has it indexed by epoch in a
// thread of its own and hands the file out one epoch per timer tick, at normal speed or two, three
// or four times as fast, as receiver index 4. It can be paused, stepped, positioned by the slider
// and restarted; the owner wires the replayed bytes to the decoder and the data windows.

#include "decodefilethread.h"
#include "qcustomwindow.h"

#include <QByteArray>
#include <QFile>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class MessageWidget;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

class PlaybackView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int WindowId = 10;
    static constexpr int ReplayIndex = 4;
    // The playback decoder takes chunks of at most this size: longer epochs leave in pieces.
    static constexpr int MaxPieceSize = 102400;
    static constexpr int LoadTimerMs = 300;
    // Replay-timer intervals: normal speed, then 2x, 3x and 4x.
    static constexpr int SpeedIntervalsMs[4] = {1000, 500, 333, 250};

    // Replay state.
    enum State { NoReplay = -1, Paused = 0, Playing = 1, FastForward = 2 };

    // Asks for the file to replay: (parent, start directory) -> chosen path, empty when none.
    using FileChooser = std::function<QString(QWidget *, const QString &)>;

    explicit PlaybackView(QWidget *parent = nullptr, int blockSize = DecodeFileThread::DefaultBlockSize);
    ~PlaybackView() override;

    // Ends any replay and puts the window back to its idle state; harmless when nothing runs.
    void stopPlayback();
    // True only while playing at normal speed.
    bool isPlaying() const { return m_state == Playing; }

    // Loads a file as if it had been chosen in the file dialog.
    void loadFile(const QString &path);
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    int state() const { return m_state; }
    qint64 position() const { return m_position; }
    qint64 epochCount() const { return m_epochCount; }
    QVector<EpochPos> epochIndex() const { return m_index; }
    int replayInterval() const;
    bool replayTimerActive() const;
    bool loadTimerActive() const;
    DecodeFileThread *indexer() const { return m_indexer; }
    int blockReads() const { return m_blockReads; }
    bool replayFileOpen() const { return m_replayFile.isOpen(); }

signals:
    void windowHided(int id);
    void grayWidgetState(int on);
    void sendReplayData(QByteArray data, int index = ReplayIndex);
    void InitSubWindows();

public slots:
    void onMinButton();
    void onMaxButton();
    void onLoadReplayFileBtn();
    void onPlayOrPauseBtn();
    void onFastForwardBtn();
    void onReplayButton();
    void onPlaySliderPressed();
    void onPlaySliderReleased();
    void onLoadTimerOut();
    void onReplayTimerOut();
    void onWorkThreadDone();
    void onCloseWindow() override;
    void onRetranslateUI() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Form;

    bool hasIndex() const { return m_index.size() >= 3; }
    void startIndexing();
    // Sends epochs P + 1 ... v (or v ... P - 1 when v < P); the caller sets P.
    void sendEpochs(qint64 v);
    void readEpoch(qint64 k);
    // Makes the block that holds file position pos the held block; false when it cannot be read.
    bool holdBlockOf(qint64 pos);
    void endReplay();
    void setPlayImage(bool pause);
    void showPosition();
    int askOverGray(const QString &title, const QString &text, bool withCancel);
    QPoint dockedPosition() const;

    std::unique_ptr<Form> ui;
    bool m_minimising = false;
    QString m_savedStyleSheet;
    MessageWidget *m_messageWidget = nullptr;
    QTimer *m_loadTimer = nullptr;
    QTimer *m_replayTimer = nullptr;
    int m_dotCount = 0;
    int m_state = NoReplay;
    int m_heldBlock = 0;
    bool m_sliderHeld = false;
    int m_fastForwardStep = 1;
    std::vector<char> m_blockBuffer;
    int m_heldLength = 0;
    QString m_filePath;
    qint64 m_fileSize = 0;
    QFile m_replayFile;
    QVector<EpochPos> m_index;
    DecodeFileThread *m_indexer = nullptr;
    qint64 m_position = 0;
    qint64 m_epochCount = 0;
    // A file chosen while the indexer ran: the run is stopped and this file indexed once it ended.
    bool m_restartIndexing = false;
    // The index of the running (or last started) run is wanted: cleared when another file is chosen.
    bool m_indexWanted = false;
    int m_blockReads = 0;
    FileChooser m_fileChooser;
};

// The replayed bytes to a window that takes them without an index (the raw-data output window, the
// message window). Either may be made first; the connection is made once however often this runs.
template<class Window>
void connectReplayBytes(PlaybackView *player, Window *window)
{
    if (player && window)
        QObject::connect(player, &PlaybackView::sendReplayData, window, qOverload<QByteArray>(&Window::onUpdateBuffer),
                         Qt::UniqueConnection);
}

// The playback window's translations ("EN" English, otherwise Chinese), installed once per owner.
void installPlaybackTranslator(QObject *owner, const QString &language);
