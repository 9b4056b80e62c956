#pragma once
// The time-to-first-fix test engine: a thread that runs one series of tests on the receiver of one
// serial port. Each single-shot test resets the receiver, waits for its start-up banner, writes the
// assistance data (and on request an aiding time and position), waits for the first fix (and on
// request an RTK fix), asks for the assistance status, and records every moment in the result store
// and the result files. The periodic modes reset once per test and then resend the assistance data,
// or the aiding time and position, at a fixed period.
//
// The engine's thread owns the receiver link for the whole series: it opens the port when the series
// starts, reads and writes it between ticks and closes it at the end. Time comes from an AgnssClock,
// so a series can run on virtual or accelerated time.

#include "agnssconfig.h"

#include <QByteArray>
#include <QMutex>
#include <QReadWriteLock>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class AgnssClock;
class ReceiverLink;

class SerialDealThread : public QThread
{
    Q_OBJECT

public:
    enum TestState {
        WaitForData = -1,
        Reset = 0,
        WaitForBanner = 1,
        Send = 2,
        Acknowledge = 3,
        WaitForFix = 4,
        WaitForRtkFix = 5,
        StatusQuery = 6,
        WaitForStatus = 7,
        TestDone = 8,
        PeriodicSending = 9,
    };

    // Reads its limits and modes from config (the program's instance when null); system clock,
    // serial port.
    explicit SerialDealThread(QObject *parent = nullptr, AgnssConfig *config = nullptr);
    ~SerialDealThread() override;

    // Seams, set while the engine is stopped.
    void setClock(std::shared_ptr<AgnssClock> clock);
    void setLink(std::shared_ptr<ReceiverLink> link);

    // Keeps the port for the next series and answers at once whether it can be opened.
    bool openPort(const QString &portName, int baud);
    void setSendData(bool on) { m_sendData = on; }
    // Ends the series at the engine's next tick, without the completion text and without files for
    // the running test. The engine closes the port itself.
    void stopTest() { m_runFlag = 0; }

    int testState() const { return m_state; }
    // The directory of the last series' result files (empty until its first file).
    QString seriesDirectory() const;

    // Receiver bytes (engine thread): collected for the scanners and the result files.
    void RecvData(const QByteArray &bytes);

    // Result writers, called at the end of each test; false when a file could not be written.
    bool saveDataLog(const QString &stamp, int n);
    bool saveDataLogAll(const QString &stamp);
    bool saveResultLog(const QString &stamp);

signals:
    void ReciveError(const QString &text);

protected:
    void run() override;

private:
    void runSeries();
    void singleShotTick(bool *atOnce);
    void periodicTick(bool *atOnce);
    void waitForDataTick(bool *atOnce);
    void sendStep(bool periodic);
    void acknowledgeTick(int nextState);
    void finishTest();

    void ReadyToSendReStart();
    int CheckReStartErrorData();
    bool GetAGNSSDateVaild(bool restart);
    bool sendAidTimePos();
    bool CheckCommandAID(int which);
    bool checkGgaFix(int stage);
    void CheckAGNSSData();

    void store();
    void report(const QString &text);
    void log(const QString &text) const;
    void pause(int ms);
    void pump();
    bool writeToReceiver(const QByteArray &bytes);
    QByteArray aidTimeText();
    void takeRawIntoParseBuffer();
    bool timedOut();
    qint64 now();
    QString timeText(const QString &label);
    QString ensureSeriesDirectory(QString *error);
    void saveFailed(const QString &writer, const QString &path, const QString &error);
    // The series directory, made when needed; empty, with the failure reported for the writer,
    // when it cannot be made.
    QString seriesDirectoryFor(const QString &writer);
    // Writes a whole result file anew; a failure is reported for the writer.
    bool replaceResultFile(const QString &writer, const QString &path, const QByteArray &bytes);

    AgnssConfig *m_config;
    std::shared_ptr<AgnssClock> m_clock;
    std::shared_ptr<ReceiverLink> m_link;

    QString m_portName;
    int m_baud = 115200;
    std::atomic<bool> m_sendData{true};
    std::atomic<int> m_state{WaitForData};
    std::atomic<int> m_runFlag{0};
    int m_bannerKind = 1;
    TtffResult m_record;

    QMutex m_inputMutex;
    QByteArray m_rawInput;
    QByteArray m_parseBuffer;
    mutable QReadWriteLock m_logLock;
    QByteArray m_perTestOutput;
    QByteArray m_wholeOutput;
    QByteArray m_sendDataBytes;
    QString m_sendTimeText;
    QString m_bannerTimeText;
    double m_fixLatitude = 0;
    double m_fixLongitude = 0;
    double m_fixHeight = 0;

    int m_testMaxNumber = 0;
    int m_testTimeOut = 0;
    int m_resetCount = 0;
    int m_startTime = 0;
    int m_waitTime = 0;
    int m_rxSendWait = 0;
    int m_testMode = 1;
    qint64 m_sendTimeMs = 0;
    qint64 m_sendCycleMs = 0;
    int m_timeTries = 0;
    int m_posTries = 0;
    int m_periodicCount = 0;

    // Per series.
    QString m_stamp;
    int m_total = 0;
    int m_remaining = 0;
    int m_resetBudget = 0;
    qint64 m_startMoment = 0; // whole seconds
    int m_sendsPerTest = 0;
    bool m_saveFailed = false;
    mutable QMutex m_seriesDirMutex;
    QString m_seriesDir;
    std::unique_ptr<ResultSnapshot> m_snapshot;
};
