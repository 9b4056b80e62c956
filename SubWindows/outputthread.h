#pragma once
// Raw-data output consumer: collects the byte streams of the four receiver channels (0-3) and of a
// replay (4), hands each receiver channel's new bytes to the recorders and the shown receiver's bytes,
// rendered as display text, to the output window every 500 ms. A channel that fills up faster goes to
// the recorders at once, so a fast receiver's record keeps every byte while the window still gets one
// batch per cycle; so does every channel when a recording that stops asks for it (handOffNow). With
// no bytes coming it sleeps until some arrive or it is stopped.
//
// A channel that would overflow drops what waits in it; the bytes a receiver channel lost on the way
// to the recorders are reported by bytesDropped, before the bytes that follow them.

#include "batchwake.h"
#include "consumerbuffer.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

// Rendering of receiver bytes as display text. Plain functions without state of their own.

// Appends bytes to carry, renders whatever complete lines or frames it now holds and returns the
// text; unfinished bytes stay in carry for the next call.
QString toOutputText(const QByteArray &bytes, QByteArray &carry);
// Removes the first complete binary or RTCM 3 frame (and what precedes it) from buffer into frame.
bool cutFrame(QByteArray &buffer, QByteArray &frame);
// Hex dump of at most 60 bytes, "..." when longer, always ending in CR LF.
void toHexText(const char *bytes, QString &out, int length);
// toOutputText limited to the characters one display batch may carry: the whole lines that fit,
// followed by a line saying how many lines of the batch are not shown.
QString toDisplayText(const QByteArray &bytes, QByteArray &carry);
// That line, with its CR LF.
QString skippedLinesText(int lines);

class OutputThread : public QThread
{
    Q_OBJECT
public:
    using Demander = std::function<void(QByteArray, int)>;

    static constexpr int ChannelCount = 5;       // receivers 0-3 and replay 4
    static constexpr int ReplayChannel = 4;
    static constexpr int BufferSize = ConsumerBuffer::Capacity;  // per channel
    static constexpr int MaxDisplayChars = 20000;
    static constexpr int CycleMs = 500;
    // A channel holding this much goes to the recorders without waiting for the cycle.
    static constexpr int HandOffBytes = 256 * 1024;
    // Longest wait of handOffNow() for the consumer's pass.
    static constexpr int HandOffWaitMs = 2000;

    explicit OutputThread(QObject *parent = nullptr);
    // Stops the loop after a last pass that hands the recorders every receiver byte still waiting:
    // stop the routers that feed it first, and the recorders after it.
    ~OutputThread() override;

    // The consumer the main window registers as "OutputThread" with every receiver's router.
    const Demander &demanderFunc() const { return m_demanderFunc; }

    // The channel rendered for the output window: -1 none, 0-3 a receiver, 4 the replay.
    // Safe to call from any thread; a change drops the text carried over from the previous channel.
    void setCurIndex(int index) { m_curIndex.store(index); }
    int curIndex() const { return m_curIndex.load(); }

    // The window's cycle (CycleMs); any time, taken at the loop's next sleep. Tests hold it to see
    // what moves without it.
    void setCycleMs(int ms) { m_cycleMs.store(ms); }

    // Hands every receiver channel's waiting bytes to the recorders now instead of at the cycle: one
    // pass of the consumer's own loop, so in order with its other batches. Returns once that pass is
    // done; false when the thread does not run or did not get to it within timeoutMs. Any thread but
    // the consumer's own: a recording that stops asks for it, so its file gets every byte up to then.
    bool handOffNow(int timeoutMs = HandOffWaitMs);

public slots:
    // Appends bytes to a channel; called from the routers' threads and from the GUI thread (replay).
    void onUpdataBuffer(QByteArray data, int index);
    // Bytes of receiver channel `index` lost before they reached this consumer (a router's
    // overflow); said by bytesDropped with the channel's own losses. Any thread.
    void addDropped(int index, qint64 bytes);

signals:
    void sendDatatoSave(QByteArray data, int index);
    void sendDatatoUI(QString text, int index);
    // Bytes of receiver channel `index` that overflowed before they reached the recorders.
    void bytesDropped(int index, qint64 bytes);

protected:
    void run() override;

private:
    bool hasPendingBytes() const;
    // The hand-off requests a pass serves: those made before it takes the bytes.
    quint64 handOffAsked();
    void handedOff(quint64 asked);
    void closeHandOffs();
    // Keeps the shown channel's bytes for the next display batch, bounded as a channel is.
    void keepForDisplay(const QByteArray &bytes);

    Demander m_demanderFunc;
    std::atomic<int> m_curIndex{-1};
    std::atomic<int> m_cycleMs{CycleMs};
    QMutex m_handOffMutex;
    QWaitCondition m_handedOff;
    quint64 m_handOffAsked = 0;  // guarded by m_handOffMutex: requests so far
    quint64 m_handOffServed = 0; // guarded by m_handOffMutex: requests a finished pass has served
    bool m_handOffOpen = false;  // guarded by m_handOffMutex: the loop runs and serves requests
    // Only touched by run():
    QByteArray m_carry;        // text carried over to the next display batch
    int m_carryIndex = -1;     // channel m_carry belongs to
    QByteArray m_display;      // the shown channel's bytes since the last display batch
    ConsumerBuffer m_buffers[ChannelCount];
    std::atomic<qint64> m_dropped[ChannelCount] = {};
    BatchWake m_wake{HandOffBytes};
};
