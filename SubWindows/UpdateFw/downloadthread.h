#pragma once
// The worker that updates the firmware of one receiver. It never opens a port: it talks to the
// receiver only through the receiver's router, which (in update mode) hands every received byte
// to the worker's consumer "UpdateFW" alone and lets only the worker's bytes out (see
// updatehookup.h). Rate changes go through the router's OnChangeBaudRate, emitted from the worker's
// own thread; the device has reopened its port at the new rate when the emit returns.
//
// One run of the thread is one update: run() picks the flow of the receiver's family, the flow
// talks to the boot loader, and done(index) follows whatever the outcome. Each flow is a member
// function in a source file of its own (genericflow.cpp, ...), built from the receive helpers, the
// break-in loop and the closing report below.
//
// Threads: the object lives in the GUI thread (onStopUpdateThread runs there), run() and the flows
// in the worker's thread, onUpdataBuffer in the router's thread.

#include "consumerbuffer.h"
#include "firmwarepackage.h"
#include "msgtransferstation.h"
#include "updateclock.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class QTemporaryFile;

class DownLoadThread : public QThread
{
    Q_OBJECT

public:
    // Results of readByte besides the byte values -128..127.
    static constexpr int ReadTimedOut = 0x100;
    static constexpr int ReadStopped = 0x101;
    // A flow reads at most this many received bytes at a time; the rest of that read is dropped.
    static constexpr int WindowSize = 8192;
    // Images are read whole into memory, at most this much.
    static constexpr int ImageBufferSize = 20 * 1024 * 1024;
    // What each flow reads of an image at most; an image that fills the read is taken as too large.
    static constexpr int GenericImageLimit = 10 * 1024 * 1024;
    static constexpr int PackageImageLimit = 20 * 1024 * 1024;
    static constexpr int LoaderImageLimit = 1024 * 1024; // the loader and the firmware of the loader flow

    enum class Flow { None, Generic, Package, Loader };
    // The flow a receiver gets: families 0 and 8 none, 4 to 6 the loader flow, 1 to 3 named exactly
    // "QD7A5" the package flow, every other the generic flow.
    static Flow flowFor(int family, const QString &productName);
    // The size from which the receiver's flow refuses a firmware image (0: no flow).
    static qint64 imageLimit(int family, const QString &productName);

    // How the last run ended (for the tool and the tests; the dialog follows the messages).
    enum class Outcome { None, Succeeded, Failed, Stopped, Refused };

    explicit DownLoadThread(QObject *parent = nullptr);
    ~DownLoadThread() override;

    // Called before every start. family is an eRecType value; baud is the link's configured rate.
    void setParameters(int index, MsgTransferStation *router, QString loaderFile, QString firmwareFile, int family,
                       QString productName, bool softReset, int baud, bool tcp);
    // The clock of every wait and limit (default: wall time). Set while the thread is stopped.
    void setClock(std::shared_ptr<UpdateClock> clock);
    UpdateClock &clock() const { return *m_clock; }
    // Replaces the choice of flow by the given body (tools and tests: a transfer alone, a helper
    // under test). Set while the thread is stopped; an empty function restores the choice.
    void setFlowOverride(std::function<void(DownLoadThread &)> flow);

    // The consumer to register with the router under "UpdateFW".
    DemanderFunc demanderFunc() const { return m_demander; }
    // Body of the consumer (router thread): appends a non-empty chunk to the receive buffer.
    void onUpdataBuffer(QByteArray data, int index);

    int index() const { return m_index; }
    int family() const { return m_family; }
    QString productName() const { return m_productName; }
    bool softReset() const { return m_softReset; }
    int baud() const { return m_baud; }
    bool isTcp() const { return m_tcp; }
    int workingRate() const { return m_workingRate; }
    Outcome outcome() const { return m_outcome; }
    bool stopRequested() const { return m_stop.load(); }

    // --- receive helpers (worker thread) ---
    int receivedSize();
    void clearReceived();
    // Everything received, emptied.
    QByteArray takeReceived();
    // At most WindowSize bytes from the start of the receive buffer; the whole buffer is emptied.
    QByteArray takeWindow();
    // The next received byte as a signed 8-bit value (bytes 0x80..0xFF come out negative), or
    // ReadTimedOut when nothing arrived within timeoutMs, or ReadStopped as soon as a stop is asked.
    int readByte(int timeoutMs);
    // Discards the bytes readByte has taken from the receive buffer but not yet returned.
    void clearPending();
    // The read queue's unread bytes go back in front of the receive buffer, for the reads that follow.
    void returnPending();

    struct PromptWait
    {
        bool found = false;
        QByteArray text; // what was collected (the last window, or the tail kept for a split prompt)
    };
    // Up to tries + 1 cycles (tries goes down by one per cycle): send `send` (when not empty), wait,
    // look for `prompt` in the window and across windows. Not found when stopped.
    PromptWait waitForPrompt(int &tries, const char *prompt, const char *send);
    // After a transfer: 1 okText seen, 0 failText seen, -1 `seconds` without either once the
    // receiver has started to speak, -2 stopped. What is already received counts.
    int pollUpgradeState(int seconds, const QString &okText, const QString &failText);
    // Copies of the break-in pattern per cycle at a working rate.
    static int breakInRepeats(int baud);

    // --- output (worker thread) ---
    void sendToReceiver(const QByteArray &bytes);
    void showMessage(const QString &text);
    void showProgress(int percent);

    // --- link rate (worker thread) ---
    // Switches the link to rate (serial links only; a TCP link keeps its rate).
    void switchRate(int rate);
    // Back to the configured rate when the working rate differs (serial links only).
    void restoreRate();

    // --- shared flow parts ---
    struct BreakInRule
    {
        QByteArray pattern;  // sent each cycle
        int idleMs = 5;      // sleep when nothing arrived
        // Looks at one window (and whatever the rule keeps); true when the boot loader answered.
        std::function<bool(const QByteArray &window)> detect;
        // With a soft reset: true when the reset has failed (elapsed ms since the loop's start).
        std::function<bool(qint64 elapsedMs)> softResetFailed;
        bool restoreRateOnSoftResetFailure = true;
    };
    enum class BreakIn { Found, Stopped, TimedOut, SoftResetFailed };
    // The break-in loop: sends the pattern until the rule detects the boot loader, the stop flag is
    // set, or a limit passes. On the two failures it shows the message and restores the rate as the
    // rule says; the caller then ends the flow.
    BreakIn runBreakIn(const BreakInRule &rule);
    static constexpr int BreakInLimitMs = 30000;
    static constexpr int SoftResetLimitMs = 8000;

    // Starts the update time (closing report's "升级用时").
    void startUpdateTime();
    // The closing report: rate restored when restoreRateHere, "升级结束", the time taken, progress
    // 100, files closed. After a stop (outcome Stopped) only the rate and the files.
    void closingReport(bool restoreRateHere);
    // Probes the receiver at the current rate with "$PDTINFO" for about probeMs; true once it
    // answers readably.
    bool confirmReceiverAnswers(int probeMs = 6000);

    // Waits (polling every pollMs) for the next bytes to arrive and returns the first of them as
    // 0..255, dropping the rest; -1 when stopped or when the clock reaches deadlineMs.
    int nextArrivingByte(int pollMs, qint64 deadlineMs);

    // Reads the opened file into the image buffer, at most maxBytes; the byte count.
    int readImage(QFile &file, int maxBytes);
    // Reads the opened file into the image buffer and sends it by XMODEM-1K with the progress
    // moving from progressFrom to progressTo. A file of maxBytes or more is not sent. On a failure
    // the message is shown (tooLarge, the stop message, or sendFailed) and the outcome that ends
    // the flow is returned; None when the image went through.
    Outcome sendImage(QFile &file, int maxBytes, const QString &tooLarge, int progressFrom, int progressTo,
                      const QString &sendFailed);
    QByteArray &image() { return m_image; }
    QFile &firmwareFile() { return m_firmwareFile; }
    QFile &loaderFile() { return m_loaderFile; }
    void setOutcome(Outcome outcome) { m_outcome = outcome; }

    // --- package slicing of the package flow (see firmwarepackage.h) ---
    // Reads the firmware file (at most ImageBufferSize) and walks its sections: the count, or -1
    // (with a message when the file cannot be opened).
    int parsePackage(FirmwarePackage::Package *package);
    int matchReceiverVersions(const QByteArray &bootText, const FirmwarePackage::Package &sections,
                              FirmwarePackage::Flags &flags);
    // Writes the partial package of the flagged sections into a temporary file of this worker's
    // own (never beside the package): 0 written, 1 nothing to write, -1 the file cannot be made.
    int writePartialPackage(const FirmwarePackage::Package &package, const FirmwarePackage::Flags &flags);
    // 0 when a partial package was written (partialPackagePath() names it); any other value means
    // the whole package is sent: -4 no sections, -5 no usable version list, 2 not all eleven
    // sections, 1 nothing to send, -1 no temporary file.
    int slicePackage(const QByteArray &bootText);
    QString partialPackagePath() const { return m_partialPath; }
    FirmwarePackage::Flags sectionFlags() const { return m_sectionFlags; }
    // Deletes the partial package, if any.
    void removePartialPackage();

    // --- flows ---
    void runGenericFlow();
    void runPackageFlow();
    void runLoaderFlow();

public slots:
    void onStopUpdateThread();

signals:
    void sendCmdRequestnew(QByteArray bytes);
    void sendMessage(int index, QString text);
    void sendProcessBar(int index, int percent);
    void done(int index);

protected:
    void run() override;

private:
    void sleep(int ms) { m_clock->sleepMs(ms); }

    DemanderFunc m_demander;
    QByteArray m_pending; // worker thread only: what readByte has taken and not yet returned
    int m_pendingPos = 0;
    std::atomic<bool> m_stop{false};
    int m_index = -1;
    MsgTransferStation *m_router = nullptr;
    QFile m_loaderFile;
    QFile m_firmwareFile;
    int m_family = 0;
    QString m_productName;
    bool m_softReset = false;
    int m_baud = 115200;
    bool m_tcp = false;
    int m_workingRate = 115200;
    // Bounded like every consumer's buffer: a receiver streaming into a slow flow cannot exhaust memory.
    ConsumerBuffer m_received;

    QByteArray m_image;
    FirmwarePackage::Flags m_sectionFlags{};
    QString m_partialPath; // empty when no partial package exists
    std::unique_ptr<QTemporaryFile> m_partialFile;
    qint64 m_updateStartMs = 0;
    Outcome m_outcome = Outcome::None;
    std::shared_ptr<UpdateClock> m_clock;
    std::function<void(DownLoadThread &)> m_flowOverride;
};
