#pragma once
// The interference-detection window: the strength and status that the main receiver (or a replay)
// reports in "#FREQJAMSTATUS" for L1, L2 and L5, as coloured bars and lights and a strength history
// per band. The lights show no state until the first status line.
// Bytes arrive from any thread through onUpdataBuffer (its consumer callable is registered as
// "FreqJamView" on the main receiver's router); they are cut into lines and parsed in the GUI thread,
// and only while the window is shown: what arrives while it is hidden is thrown away.

#include "freqjamstatus.h"
#include "qcustomwindow.h"
#include "rendercycle.h"

#include <QByteArray>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

class LineChart;
class MsgTransferStation;
class QFrame;
class QTimer;

class FreqjamView : public QCustomWindow
{
    Q_OBJECT

public:
    // The consumer name on the routers.
    static constexpr const char *ConsumerName = "FreqJamView";
    // After taking bytes the GUI thread waits this long before it takes more, so a receiver's
    // millisecond batches do not wake it a thousand times a second.
    static constexpr int DecodeIntervalMs = 20;

    explicit FreqjamView(QWidget *parent = nullptr);
    ~FreqjamView() override;

    // Bound to this window's onUpdataBuffer; the main window registers copies with the routers.
    std::function<void(QByteArray, int)> demanderFunc() const { return m_demander; }

    void setClock(RenderCycle::Clock clock);
    const FreqJamBands &bands() const { return m_bands; }
    LineChart *chart(int band) const;
    QFrame *barFrame() const;
    // Where the bar image stands in the window.
    QPoint barOrigin() const;
    const QImage &barImage() const { return m_image; }
    int pendingBytes() const { return m_inbox.size(); }
    int workingBytes() const { return m_lines.size(); }

signals:
    void decodeData();

public slots:
    void onDecodeBuffer();
    void onCloseWindow() override;
    void onRetranslateUI() override;
    // Any thread; the receiver index is not used (live and replayed bytes share one stream). The
    // bytes are parsed in the GUI thread at once when it is idle, else within DecodeIntervalMs.
    void onUpdataBuffer(QByteArray data, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    QDateTime paintClock() const override;

private:
    struct Form;

    void parseFreqJamStatus(const QString &line);
    // The band's light in its status colour (the bar's).
    void showLight(int band);
    void onDecodeInterval();
    // Renders the bars at the next paint.
    void showNewBars();

    std::unique_ptr<Form> ui;
    std::function<void(QByteArray, int)> m_demander;
    RenderCycle m_cycle;
    FreqJamBands m_bands;
    FreqJam::Inbox m_inbox;       // shared with the feeding threads
    // Set while the window is shown: a hidden window would throw the bytes away anyway, so the
    // feeding threads keep them (and the GUI thread's wake-ups) to themselves.
    std::atomic<bool> m_shown{false};
    FreqJam::LineSplitter m_lines; // GUI thread only
    // Set from the first bytes after an idle spell until the GUI thread finds nothing new: while
    // set, feeding threads add bytes without signalling.
    std::atomic_bool m_decodeScheduled{false};
    QTimer *m_decodeTimer = nullptr;
    QTimer *m_barTimer = nullptr; // runs while new bars wait for the next render cycle
};

// Moves the window's consumer to the main receiver's router: removed from every other router and
// registered on the main one (a router refuses a second registration). Nothing is registered
// without a main receiver (mainIndex outside the list) or without a window.
void routeFreqJamFeed(const FreqjamView *view, const QVector<MsgTransferStation *> &routers, int mainIndex);

// The replayed bytes of a playback window (its signal sendReplayData(QByteArray,int)) to the
// interference window. Either may be made first; the connection is made once however often this runs.
template<class Player>
void connectReplayFeed(Player *player, FreqjamView *view)
{
    if (player && view)
        QObject::connect(player, qOverload<QByteArray, int>(&Player::sendReplayData), view,
                         &FreqjamView::onUpdataBuffer, Qt::UniqueConnection);
}
