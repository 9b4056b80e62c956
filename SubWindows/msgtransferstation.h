#pragma once
// The receiver router. It collects the bytes a receiver's device reads
// (inbound) and hands them to a table of named consumers (demanders): a chunk after a quiet spell at
// once, a steady stream in batches at most BatchGapMs apart; it collects
// the bytes others want sent to the receiver (outbound) and passes them to the device; before it
// routes, it recognises the receiver's baud rate and product name when armed to.
//
// The router object lives in the thread that made it (the GUI thread); its thread body (recognition
// and routing loop) runs in its own thread. Its inbound slot takes the device's chunks straight in the
// device thread (a direct connection into a locked buffer), so receiver bytes never wait for the GUI
// thread.
//
// Stopping: call stop(). It requests interruption, makes the loop leave and waits, bounded. A
// router in the middle of its baud-rate check leaves within one 100 ms sleep: its rate changes go to
// the device thread (Devicebase::setReInitFlag), never to the GUI thread, so no wait can deadlock.
// A routing loop hands on what it holds as it leaves (a batch inside its gap included), so a stop
// loses none of the stream's tail; what the device reads after that waits for dispatchPending().

#include "consumerbuffer.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>

// A consumer: called in the router thread with each batch of inbound bytes and the router's
// receiver index. It must return quickly and must not change the router's consumer table.
using DemanderFunc = std::function<void(QByteArray, int)>;

// The consumer table: entries 0 .. DemanderfuncLength-1 are in use, in registration order.
struct DemanderFuncTable
{
    static constexpr int Slots = 10;
    DemanderFunc funcs[Slots];
    QByteArray names[Slots]; // UTF-8 bytes of the names
    int DemanderfuncLength = 0;
};

class MsgTransferStation : public QThread
{
    Q_OBJECT

public:
    // Size of the inbound and of the outbound buffer; a count never exceeds BufferSize - 1.
    static constexpr int BufferSize = ConsumerBuffer::Capacity;
    // At most this many consumers per router.
    static constexpr int MaxDemanders = 9;
    // Longest sleep of an idle routing loop between two looks at its interruption flag (stop()
    // wakes it at once; a silent receiver costs a wake-up every so often, not fifty a second).
    static constexpr int IdleWaitMs = 500;
    // Under a steady stream the loop hands inbound bytes on at most once per this many ms, so a
    // link that reads many small chunks costs the consumers one batch, not one wake-up per chunk.
    // A chunk after a quiet spell goes on at once; outbound bytes never wait; nor does anything in
    // update mode (the firmware transfer answers block by block).
    static constexpr int BatchGapMs = 20;

    // Router of a receiver slot (0 to 3).
    explicit MsgTransferStation(int curIndex);
    // Router without receiver index (-1): the RTCM monitor's own router.
    MsgTransferStation();
    // Stops the thread (see stop()) and frees both buffers.
    ~MsgTransferStation() override;

    // --- consumer table (any thread except from inside a consumer of this router) ---
    // Position of the new entry, or -1 when the name is already registered (the first callable
    // stays) or nine consumers are registered.
    int AddDemanderFunc(DemanderFunc func, QString funcName);
    // True when an entry was removed; the others keep their order.
    bool RemoveDemanderFunc(QString funcName);
    void ClearDemanderFunc();
    // False for an empty name.
    bool IsDemanderExist(QString funcName);
    // The registered names in registration order.
    QStringList demanderNames();

    // --- recognition settings ---
    // Baud-rate check armed with the link's configured rate (0: automatic). Serial links only.
    void SetBandRateCheckSelf(int baudRate, bool check);
    // Receiver-type check armed; defaultType is reported when the receiver does not answer.
    void SetReceiveTypeCheck(QString defaultType, bool check);

    // Update mode (firmware update): only the consumer "UpdateFW" receives bytes, and only the
    // update worker's road (onUpdateToReceiveBuffer) sends: a panel, the output window or a
    // correction tool writing into a receiver in the middle of a transfer would corrupt it.
    void SetUpdateFlag(bool flag);
    bool updateFlag();

    // Discards the pending bytes of both directions.
    void onClearBuffer();

    // The one stop operation (main window, shutdown, tools): requests interruption, asks the loop
    // to exit and waits for the thread at most timeoutMs, in short slices. True when the thread is
    // not running afterwards. Safe to call when it is not running. Never needs the GUI thread.
    bool stop(int timeoutMs = 5000);

    // This router's batching gap in ms (BatchGapMs unless set; any thread, taken at the next batch).
    // Tests widen it so that a batch is surely held when they stop the router or pause a stream.
    void setBatchGapMs(int ms) { m_batchGapMs.store(qMax(0, ms)); }
    int batchGapMs() const { return m_batchGapMs.load(); }

    int curIndex() const { return m_curIndex; }
    // Pending byte counts (for tests and status).
    int inboundPending() const { return m_inBuffer.size(); }
    int outboundPending() const { return m_outBuffer.size(); }

    // One dispatch of the pending inbound bytes to the consumers, as the loop does it whenever
    // bytes are waiting. For the owner after a stop (what the device read after the loop's last
    // turn), benchmarks and tests; any thread, but not beside a running loop.
    void dispatchPending() { DispatchToDemanders(); }
    // Hands the consumers what the inbound buffer holds now instead of at the end of the batching
    // gap, in order with the loop's batches (one the loop is handing on goes first). Nothing while
    // the thread recognises the receiver (those bytes are probe replies) or in update mode (nothing
    // is held then). For an owner that needs what the device has read so far, such as a recording
    // that stops; any thread, never from inside a consumer of this router.
    void handOnHeld();
    // True once the thread has begun routing (after recognition) in its last run; it stays so after
    // a stop, so the owner can hand the consumers what the device read after the last turn. Bytes
    // of an unfinished recognition are probe replies and are never routed.
    bool reachedRouting() const { return m_routing.load(); }

    // --- recognition helpers, exposed for tests ---
    // The candidate rates of one run, in trial order, without the current rate.
    static QList<int> candidateRates(int firstBaud);
    // One of the reply signs, with at least four more bytes after its first byte.
    static bool containsReplySign(const QByteArray &bytes);
    // Product name from the collected reply bytes: a complete "$PDTINFO," line with 7 or more
    // fields (field 1) wins; else a complete "#VERSION" line with 11 or more fields (field 10,
    // quotes removed when it is quoted). A line with too few fields is skipped, so it never hides
    // a valid line after it. False when no complete valid line is there yet.
    static bool parseProductName(const QByteArray &collected, QString *name);

    static const QByteArray baudProbe; // "$PDTINFO\r\n"
    static const QByteArray typeProbe; // "\r\nversion\r\n$pdtinfo\r\nversiona\r\n"

public slots:
    // Inbound append (any thread; the main window calls it in the device thread). A chunk of BufferSize
    // bytes or more is dropped; a chunk that would bring the pending bytes to BufferSize or more
    // first discards them. Either loss is logged and said by inboundDropped.
    void onUpdataBuffer(QByteArray ba);
    // Outbound append (GUI thread, or from any thread through onToReceiveBufferSIGNAL). Outbound
    // bytes never vanish silently: a chunk that does not fit is refused and logged, and what is
    // already queued stays. True when the chunk was queued.
    // Refused (and logged) while in update mode.
    bool onToReceiveBuffer(QByteArray ba);
    // Outbound append of the firmware update worker: the one road open in update mode too.
    bool onUpdateToReceiveBuffer(QByteArray ba);

signals:
    void OnWriteRead(QByteArray ba);
    void onToReceiveBufferSIGNAL(QByteArray ba);
    void OnChangeBaudRate(int nBaudrate);
    void Baudraterecognition(int index, bool recognised);
    void ReceiveTypeRecognition(int index, QString productName);
    // Inbound bytes that overflowed the buffer while routing, said in the thread that dispatches,
    // just before the batch that follows them: consumers that keep a record count them as its gap.
    void inboundDropped(int index, qint64 bytes);

protected:
    void run() override;

private:
    void init();
    bool appendOutbound(const QByteArray &ba);
    bool BaudRateCheckSelf();
    bool ReceiveTypeCheckSelf();
    void DispatchToDemanders();
    // DispatchToDemanders with m_tableMutex held.
    void dispatchLocked();
    QByteArray takeInbound();
    // Sleeps ms milliseconds in slices; false when interruption was requested meanwhile.
    bool sleepInterruptible(int ms);
    // The routing loop sleeps until a buffer has bytes (or IdleWaitMs); appends wake it. With
    // holdInboundMs > 0 it sleeps that long whatever arrives inbound; outbound bytes still wake it.
    void waitForWork(int holdInboundMs);
    void wakeLoop();

    QMutex m_tableMutex;
    QMutex m_flagMutex;
    QMutex m_wakeMutex;
    QWaitCondition m_wake;
    bool m_inboundWakes = true; // guarded by m_wakeMutex: an inbound chunk wakes the loop
    ConsumerBuffer m_inBuffer;
    ConsumerBuffer m_outBuffer;
    bool m_updateFlag = false;
    DemanderFuncTable m_Demanderfunc;
    const int m_curIndex;
    bool m_baudCheck = false;
    int m_firstBaud = 0;
    bool m_typeCheck = false;
    std::atomic<bool> m_routing{false};
    std::atomic<qint64> m_inDropped{0}; // inbound bytes lost to an overflow, not yet said
    std::atomic<int> m_batchGapMs{BatchGapMs};
    QString m_defaultType;
};
