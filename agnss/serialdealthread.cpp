/*
 * Tests a GNSS receiver over a serial link with a state machine that runs on a thread of its own.
 * The series loop runs one tick for the current state, then pauses; the pause also reads the link
 * and hands the bytes to RecvData(). That method fills the log buffers and moves on to sending
 * when it sees the start-up banner, while the line scanners advance the later states. The moments
 * of a test gather in m_record, which store() passes to the config object. openPort() must come
 * before the thread starts, because the series opens the port kept there. The log buffers are
 * shared under m_logLock and the raw input under m_inputMutex.
 */
#include "serialdealthread.h"

#include "agnssclock.h"
#include "agnsstexts.h"
#include "receiverlink.h"
#include "resultfiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>
#include <exception>

Q_LOGGING_CATEGORY(lcAgnssEngine, "tessarox.agnss.engine", QtInfoMsg)

namespace {
const QString kLogTag = QStringLiteral("serialDealThread");
const QString kSendTimeLabel = QStringLiteral("发送ANGSS数据时间");
const QString kBannerTimeLabel = QStringLiteral("接收devicename时间");

const QString kPortDisabled = QStringLiteral("the module's port is disabled.");
const QString kNoAgnssData = QStringLiteral("AGNSS data unavailable,please check if your input is correct.");
const QString kNoStartupFlag = QStringLiteral("Startup flag not found");
const QString kGarbled = QStringLiteral("Data output is garbled,please check the baud.");
const QString kNoFix = QStringLiteral("GGA validity flag not found.please check the antenna and serial port output");
const QString kNoRtkFix = QStringLiteral("GGA RTK fix validity flag not found.");
const QString kNoStatus = QStringLiteral("AGNSS validity flag not found");
const QString kComplete = QStringLiteral("The test is complete and saved successfully.");
const QString kSaveFailed = QStringLiteral("The test is complete, but some result files could not be saved.");
const QString kBadPeriod = QStringLiteral("Periodic test settings are invalid,please check SendTime and SendCycle.");

constexpr int kTickMs = 50;
// The banner moment is taken when its bytes are read, so a shorter wait than the usual tick gives
// a finer start-up time.
constexpr int kBannerTickMs = 10;
constexpr int kAidRepeatMs = 200;
constexpr int kNoDataSeconds = 10;
constexpr int kMinAssistanceBytes = 30; // shorter hand-ins are not assistance data
constexpr int kBannerTail = 32;
} // namespace

SerialDealThread::SerialDealThread(QObject *parent, AgnssConfig *config)
    : QThread(parent),
      m_config(config ? config : AgnssConfig::instance()),
      m_clock(std::make_shared<SystemClock>()),
      m_link(std::make_shared<SerialReceiverLink>()),
      m_snapshot(new ResultSnapshot)
{
    // These limits and the test mode are read once per engine object. Of them only m_waitTime is
    // read again when a series starts, so changes to the others need a new object.
    m_config->readLimits(&m_testMaxNumber, &m_testTimeOut, &m_resetCount, &m_startTime, &m_waitTime, &m_rxSendWait);
    int sendTime = 0, sendCycle = 0;
    m_config->readModes(&m_testMode, &sendTime, &sendCycle);
    // Seconds become milliseconds in 64 bits: 3000000 s would give 3000000000 ms, which does not
    // fit a 32-bit int.
    m_sendTimeMs = qint64(sendTime) * 1000;
    m_sendCycleMs = qint64(sendCycle) * 1000;
}

SerialDealThread::~SerialDealThread()
{
    // The series ends at its next tick (one wait slice and at most one bounded write).
    m_runFlag = 0;
    // The thread uses the members until run() returns, and destroying a QThread that still runs
    // aborts the program.
    wait();
}

void SerialDealThread::setClock(std::shared_ptr<AgnssClock> clock)
{
    // The engine thread uses the clock without a lock, so it can be exchanged only between series.
    // A null pointer leaves the current clock in place.
    if (!isRunning() && clock)
        m_clock = std::move(clock);
}

void SerialDealThread::setLink(std::shared_ptr<ReceiverLink> link)
{
    if (!isRunning() && link)
        m_link = std::move(link);
}

// With a series active the call returns false at once. With a stopped one it waits up to two
// seconds for the thread to leave, and only then changes the port fields that the thread reads.
bool SerialDealThread::openPort(const QString &portName, int baud)
{
    // A stopped series leaves within a tick; a running one keeps its port.
    if (isRunning() && (m_runFlag || !wait(2000)))
        return false;
    m_portName = portName;
    m_baud = baud;
    return m_link->probe(portName, baud);
}

QString SerialDealThread::seriesDirectory() const
{
    // The engine thread sets the directory during a series while other threads may ask for it,
    // hence the lock around the copy.
    QMutexLocker locker(&m_seriesDirMutex);
    return m_seriesDir;
}

// ------------------------------------------------------------------ helpers

qint64 SerialDealThread::now()
{
    return m_clock->nowMs();
}

QString SerialDealThread::timeText(const QString &label)
{
    // Local time down to the millisecond without separators: 7 May 2024, 08:09:10.123 gives
    // "label=20240507080910123".
    return QStringLiteral("%1=%2").arg(label, m_clock->localNow().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
}

void SerialDealThread::log(const QString &text) const
{
    m_config->writeTtffLog(kLogTag, text);
}

void SerialDealThread::report(const QString &text)
{
    // Emitted on the engine thread. A receiver object living in another thread gets the text
    // through its event loop with Qt's default connection type.
    emit ReciveError(text);
}

void SerialDealThread::store()
{
    // The index counts finished tests, so it starts at zero: with 5 tests it is 0 during the first
    // and 4 during the last. It must therefore be called before m_remaining is decreased for the
    // test.
    m_config->storeResult(m_total - m_remaining, m_record);
}

void SerialDealThread::pump()
{
    const QByteArray bytes = m_link->read();
    if (!bytes.isEmpty())
        RecvData(bytes);
}

void SerialDealThread::pause(int ms)
{
    // In slices, so that a stop is seen soon during the long pauses between tests.
    int left = ms;
    // The loop body runs at least once, so even pause(0) reads the link. pause(120) waits 50, 50
    // and 20 ms and reads after each slice. Since reading can find the banner, m_state may differ
    // after any pause.
    do {
        const int step = qMin(left, kTickMs);
        if (step > 0)
            m_clock->wait(step, [this](qint64 realUs) { m_link->waitForBytes(realUs); });
        left -= step;
        pump();
    } while (left > 0 && m_runFlag);
}

bool SerialDealThread::writeToReceiver(const QByteArray &bytes)
{
    // Nothing to send counts as success. This covers an aiding text that could not be built as
    // well as assistance data that have not been received yet.
    if (bytes.isEmpty())
        return true;
    return m_link->write(bytes);
}

QByteArray SerialDealThread::aidTimeText()
{
    // The leap seconds are passed on for this banner kind only; other kinds get -1 in their place.
    const int leap = m_bannerKind == AgnssTexts::DeviceName ? m_config->leapSeconds() : -1;
    try {
        return GetAidTimeToReciver(*m_config, m_clock->utcNow(), leap).toLatin1();
    } catch (...) {
        // A failure in building the text ends here with an empty array, which writeToReceiver()
        // skips, so the series goes on.
        log(QStringLiteral("GetAidTimeToReciver"));
        return QByteArray();
    }
}

void SerialDealThread::takeRawIntoParseBuffer()
{
    // Only the raw input needs the lock. The parse buffer belongs to the engine thread, and
    // scanning it afterwards does not hold up the lock.
    QMutexLocker locker(&m_inputMutex);
    m_parseBuffer += m_rawInput;
    m_rawInput.clear();
}

bool SerialDealThread::timedOut()
{
    // The time runs from the reset, not from the entry into the current state, so the waits for
    // the first fix, the RTK fix and the status share one limit. With a limit of 60 the test times
    // out once more than 60000 ms have passed.
    return m_record.resetTime > 0
        && now() - m_record.resetTime > qint64(m_testTimeOut) * 1000;
}

// ------------------------------------------------------------------ receiver bytes

void SerialDealThread::RecvData(const QByteArray &bytes)
{
    {
        QWriteLocker locker(&m_logLock);
        m_wholeOutput += bytes;
        // Output that arrives before the first reset belongs to no test and goes to the whole log
        // only.
        if (m_state != WaitForData)
            m_perTestOutput += bytes;
    }
    if (m_state == WaitForBanner) {
        QMutexLocker locker(&m_inputMutex);
        m_rawInput += bytes;
        const int kind = AgnssTexts::bannerKind(m_rawInput);
        if (kind != AgnssTexts::NoBanner) {
            m_bannerTimeText = timeText(kBannerTimeLabel);
            m_bannerKind = kind;
            m_state = Send;
            // Only a record that has no banner moment yet takes one, so the first sighting stands.
            if (m_record.bannerTime == -1)
                m_record.bannerTime = now();
        }
        // Enough to find a banner word split between two reads.
        m_rawInput = m_rawInput.right(kBannerTail);
    }
    // The state is read again because the block above may have changed it to Send. That state is
    // not in the list below, so the chunk that held the banner is not added to the raw input a
    // second time.
    const int state = m_state;
    // Acknowledge is in the list although the acknowledgement is looked up in the per-test log:
    // position lines that arrive during that wait are kept for the fix search that follows.
    if (state == Acknowledge || state == WaitForFix || state == WaitForRtkFix || state == WaitForStatus
        || state == PeriodicSending) {
        QMutexLocker locker(&m_inputMutex);
        m_rawInput += bytes;
    }
}

// ------------------------------------------------------------------ run

void SerialDealThread::run()
{
    // An exception that left run() would end the whole program. It is logged instead, and the link
    // is closed on this path too.
    try {
        runSeries();
    } catch (const std::exception &e) {
        log(QStringLiteral("run: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        log(QStringLiteral("run"));
    }
    m_link->close();
}

void SerialDealThread::runSeries()
{
    log(QStringLiteral("开始测试"));
    {
        // Output and assistance data of an earlier series must not reach the files or the receiver
        // in this one.
        QWriteLocker locker(&m_logLock);
        m_perTestOutput.clear();
        m_wholeOutput.clear();
        m_sendDataBytes.clear();
        m_sendTimeText.clear();
        m_bannerTimeText.clear();
    }
    {
        QMutexLocker locker(&m_inputMutex);
        m_rawInput.clear();
    }
    m_parseBuffer.clear();
    m_timeTries = 0;
    m_posTries = 0;
    m_periodicCount = 0;
    m_runFlag = 1;
    m_record.clear();
    m_state = WaitForData;
    // Read anew here, so a changed pause between tests takes effect with the next series.
    m_waitTime = m_config->waitTime();
    m_saveFailed = false;
    {
        QMutexLocker locker(&m_seriesDirMutex);
        // An empty name makes the first writer of this series choose a new directory.
        m_seriesDir.clear();
    }

    m_stamp = m_clock->localNow().toString(QStringLiteral("yyyyMMddhhmmss"));
    m_total = m_config->testCount();
    m_remaining = m_total;
    m_resetBudget = m_resetCount;
    // The assistance data come from outside at their own pace: their wait keeps the wall clock's time.
    m_startMoment = m_clock->peerMs() / 1000;
    log(QStringLiteral("测试次数%1，测试模式%2").arg(m_total).arg(m_testMode));

    // Leaving here is enough on failure, since run() closes the link after every return.
    if (!m_link->open(m_portName, m_baud)) {
        report(kPortDisabled);
        m_runFlag = 0;
        return;
    }

    const bool periodic = m_testMode == 2 || m_testMode == 3;
    m_sendsPerTest = 0;
    if (periodic) {
        m_config->setProgress(0);
        // A period of 0 or a duration shorter than one period leaves nothing to count progress by.
        if (m_sendCycleMs <= 0 || m_sendTimeMs < m_sendCycleMs) {
            log(kBadPeriod);
            report(kBadPeriod);
            m_runFlag = 0;
            return;
        }
        // Whole periods only: 60 s with a period of 25 s gives 2. The check above makes the result
        // at least 1, which the progress division in periodicTick() relies on.
        m_sendsPerTest = int(m_sendTimeMs / m_sendCycleMs);
    }

    while (m_remaining > 0) {
        if (!m_runFlag)
            return;
        // A link that closed during the series ends it. The pause still collects bytes that can be
        // read, and the next pass returns at the flag check without the completion text.
        if (!m_link->isOpen()) {
            pause(100);
            report(kPortDisabled);
            m_runFlag = 0;
            continue;
        }
        bool atOnce = false;
        // Kept from before the tick, so that the pause length follows the state just handled and
        // not the one the tick moved to.
        const int state = m_state;
        if (periodic)
            periodicTick(&atOnce);
        else
            singleShotTick(&atOnce);
        if (!atOnce)
            pause(state == WaitForBanner ? kBannerTickMs : kTickMs);
    }

    // A stop during the pause after the last test also ends the loop, so the flag is checked
    // again. A series of zero tests reports nothing.
    if (m_runFlag && m_total > 0) {
        if (m_saveFailed) {
            log(QStringLiteral("测试完成，保存失败"));
            report(kSaveFailed);
        } else {
            log(QStringLiteral("测试完成，保存成功"));
            report(kComplete);
        }
    }
}

// ------------------------------------------------------------------ single-shot tests

void SerialDealThread::waitForDataTick(bool *atOnce)
{
    // With sending switched off there is nothing to wait for, and the reset follows without a
    // pause.
    if (!m_sendData) {
        m_state = Reset;
        *atOnce = true;
        return;
    }
    // Both times are cut to whole seconds, so the wait ends between 10 and 11 s after the start. A
    // hand-in that is too short still counts as an answer for this tick but leaves the state as it
    // is, so the next tick asks again.
    if (!GetAGNSSDateVaild(true) && m_clock->peerMs() / 1000 - m_startMoment > kNoDataSeconds) {
        report(kNoAgnssData);
        m_runFlag = 0;
        *atOnce = true;
    }
}

void SerialDealThread::singleShotTick(bool *atOnce)
{
    switch (m_state) {
    case WaitForData:
        waitForDataTick(atOnce);
        break;
    case Reset:
        ReadyToSendReStart();
        store();
        break;
    case WaitForBanner:
        // Only -1 ends the series. With 0 the check has already reported and put the state back to
        // waiting for data.
        if (CheckReStartErrorData() == -1)
            m_runFlag = 0;
        break;
    case Send:
        sendStep(false);
        break;
    case Acknowledge:
        acknowledgeTick(WaitForFix);
        break;
    case WaitForFix:
    case WaitForRtkFix: {
        // checkGgaFix() may change the state. Comparing with this copy afterwards applies the
        // timeout only if the fix was not found in this very tick.
        const int stage = m_state;
        checkGgaFix(stage);
        store();
        if (m_state == stage && timedOut()) {
            m_state = TestDone;
            report(stage == WaitForFix ? kNoFix : kNoRtkFix);
            *atOnce = true;
        }
        break;
    }
    case StatusQuery:
        // The fix alone makes the test valid, so a missing status reply later does not take this
        // back.
        m_record.valid = 1;
        store();
        {
            // Both buffers are emptied before the query goes out, so that the status scan does not
            // work through older lines.
            QMutexLocker locker(&m_inputMutex);
            m_rawInput.clear();
        }
        m_parseBuffer.clear();
        if (m_link->isOpen()) {
            writeToReceiver(AgnssTexts::statusQuery(m_bannerKind));
            m_link->flush();
        }
        m_state = WaitForStatus;
        break;
    case WaitForStatus:
        // Without assistance data the status reply is not waited for and the test ends here.
        if (!m_sendData) {
            m_state = TestDone;
            *atOnce = true;
            break;
        }
        CheckAGNSSData();
        store();
        if (m_state == WaitForStatus && timedOut()) {
            m_state = TestDone;
            store();
            report(kNoStatus);
            *atOnce = true;
        }
        break;
    case TestDone:
        // Counted down before finishTest(), which derives the directory number from it: after the
        // first of 5 tests 4 remain and the number is 1. The record was stored in the earlier
        // states, so it can be cleared here.
        --m_remaining;
        {
            QMutexLocker locker(&m_inputMutex);
            m_rawInput.clear();
        }
        m_parseBuffer.clear();
        m_timeTries = 0;
        m_posTries = 0;
        m_record.clear();
        m_state = Reset;
        finishTest();
        break;
    default:
        m_state = Reset;
        break;
    }
}

void SerialDealThread::sendStep(bool periodic)
{
    // Reaching this step means the banner was seen, so the next test starts with the full number
    // of reset attempts.
    m_resetBudget = m_resetCount;
    // Takes newer assistance data if there are any; otherwise the bytes of the last hand-in are
    // sent again. The argument false keeps the state from going back to Reset.
    if (m_sendData)
        GetAGNSSDateVaild(false);
    if (!periodic && m_rxSendWait > 0)
        pause(m_rxSendWait);
    if (!periodic) {
        QWriteLocker locker(&m_logLock);
        m_sendTimeText = timeText(kSendTimeLabel);
    }
    writeToReceiver(m_sendDataBytes);
    if (periodic) {
        store();
        pause(2);
    }
    const bool aiding = sendAidTimePos();
    // Only this banner kind waits for acknowledgements. For the others the aiding is sent once and
    // the test moves straight on.
    if (aiding && m_bannerKind == AgnssTexts::DeviceName) {
        m_record.aidSendTime = now();
        m_state = Acknowledge;
    } else {
        m_state = periodic ? PeriodicSending : WaitForFix;
    }
    m_link->flush();
    // The first period is counted from the end of this send.
    if (periodic)
        m_record.lastSendTime = now();
}

// Checks for the acknowledgements at most every 200 ms and repeats what is still missing. Each
// count starts at 2: the first miss lowers it to 1 and repeats, the second lowers it to 0 and
// repeats once more. When both counts are zero, through an acknowledgement or used up, the test
// goes on in nextState.
void SerialDealThread::acknowledgeTick(int nextState)
{
    if (now() - m_record.aidSendTime <= kAidRepeatMs)
        return;
    m_record.aidSendTime = now();
    if (m_timeTries > 0 && !CheckCommandAID(0)) {
        writeToReceiver(aidTimeText());
        m_link->flush();
    }
    if (m_posTries > 0 && !CheckCommandAID(1)) {
        TruePosition position;
        m_config->truePosition(&position);
        const QString text = GetAidPosToReciver(position);
        // A text of 10 characters or fewer is taken as no position and is not sent, but its count
        // still runs down.
        if (text.size() > 10)
            writeToReceiver(text.toLatin1());
        m_link->flush();
    }
    if (m_timeTries == 0 && m_posTries == 0)
        m_state = nextState;
}

void SerialDealThread::finishTest()
{
    // The link is read during this pause, so output arriving now still gets into this test's
    // files.
    pause(m_waitTime);
    if (!m_runFlag)
        return; // stopped: no files for this test
    const int n = m_total - m_remaining;
    saveDataLog(m_stamp, n);
    saveDataLogAll(m_stamp);
    saveResultLog(m_stamp);
    // Locked only after the writers have returned: they take the same lock themselves, and a
    // QReadWriteLock is not recursive by default.
    QWriteLocker locker(&m_logLock);
    m_sendTimeText.clear();
    m_bannerTimeText.clear();
}

// ------------------------------------------------------------------ periodic tests

void SerialDealThread::periodicTick(bool *atOnce)
{
    switch (m_state) {
    case WaitForData:
        waitForDataTick(atOnce);
        break;
    case Reset:
        m_config->setProgress(0);
        ReadyToSendReStart();
        store();
        break;
    case WaitForBanner:
        if (CheckReStartErrorData() == -1)
            m_runFlag = 0;
        break;
    case Send:
        sendStep(true);
        break;
    case Acknowledge:
        acknowledgeTick(PeriodicSending);
        break;
    case PeriodicSending:
        // Scanning and sending share one period. The first fix is looked for first, then the RTK
        // fix if it is wanted.
        if (now() - m_record.lastSendTime > m_sendCycleMs) {
            if (m_record.firstFixTime == -1) {
                if (checkGgaFix(PeriodicSending)) {
                    m_record.valid = 1;
                    store();
                }
            } else if (m_config->rtkCheck() && m_record.rtkFixTime == -1) {
                if (checkGgaFix(PeriodicSending))
                    store();
            } else {
                // With nothing left to look for, the input is dropped so that it does not grow for
                // the rest of the test.
                QMutexLocker locker(&m_inputMutex);
                m_rawInput.clear();
            }
            ++m_periodicCount;
            // With 2 sends per test the first gives 50 and the second 100. Further sends can occur
            // before the time is up, hence the cap.
            m_config->setProgress(qMin(100, m_periodicCount * 100 / m_sendsPerTest));
            GetAGNSSDateVaild(false);
            // Mode 3 repeats the aiding time and position, mode 2 the assistance data.
            if (m_testMode == 3) {
                writeToReceiver(aidTimeText());
                pause(1);
                TruePosition position;
                m_config->truePosition(&position);
                const QString text = GetAidPosToReciver(position);
                if (text.size() > 10)
                    writeToReceiver(text.toLatin1());
            } else {
                writeToReceiver(m_sendDataBytes);
            }
            m_link->flush();
            m_record.lastSendTime = now();
        }
        // The duration counts from the reset, so start-up and acknowledgement use up part of it.
        // Fewer sends than planned may fit, and the progress is therefore set to 100 by hand.
        if (now() - m_record.resetTime > m_sendTimeMs) {
            m_config->setProgress(100);
            m_state = TestDone;
        }
        break;
    case TestDone:
        m_periodicCount = 0;
        {
            QMutexLocker locker(&m_inputMutex);
            m_rawInput.clear();
        }
        m_parseBuffer.clear();
        m_timeTries = 0;
        m_posTries = 0;
        // Must stay ahead of clearing the record and counting down, or the result would be empty
        // or land under the next test's number.
        store();
        m_record.clear();
        --m_remaining;
        finishTest();
        m_state = Reset;
        break;
    default:
        m_state = Reset;
        break;
    }
}

// ------------------------------------------------------------------ steps

void SerialDealThread::ReadyToSendReStart()
{
    try {
        {
            QWriteLocker locker(&m_logLock);
            // Start-up checks and acknowledgement searches read this log, so output from before
            // the reset must not be in it.
            m_perTestOutput.clear();
        }
        m_record.clear();
        const QList<QByteArray> pair = AgnssTexts::resetCommands(m_config->resetType());
        // Taken before the first command is written; start-up wait, timeout and periodic duration
        // are all measured from here.
        m_record.resetTime = now();
        writeToReceiver(pair.at(0));
        pause(2);
        writeToReceiver(pair.at(1));
        // Set after both commands, so a banner read during the pause between them is not searched
        // for. If an exception comes first, the state stays Reset and the next tick tries again.
        m_state = WaitForBanner;
    } catch (...) {
        log(QStringLiteral("ReadyToSendReStart"));
    }
}

// Judges a receiver that has shown no banner within the start time. It returns 1 to carry on,
// either still waiting or with another reset, 0 when the attempts are used up, and -1 when the
// series has to end.
int SerialDealThread::CheckReStartErrorData()
{
    try {
        if (now() - m_record.resetTime <= qint64(m_startTime) * 1000)
            return 1;
        QByteArray output;
        {
            QReadLocker locker(&m_logLock);
            output = m_perTestOutput;
        }
        qCDebug(lcAgnssEngine) << output;
        // A line end together with a message start character shows that the baud rate fits and
        // only the banner is missing, which is worth another reset. With a count of 2 a test gets
        // up to three resets.
        if (output.contains("\r\n") && (output.contains('$') || output.contains('#'))) {
            if (m_resetBudget > 0) {
                --m_resetBudget;
                m_state = Reset;
                return 1;
            }
            m_state = WaitForData;
            report(kNoStartupFlag);
            return 0;
        }
        m_state = WaitForData;
        report(kGarbled);
        return -1;
    } catch (...) {
        log(QStringLiteral("CheckReStartErrorData"));
        return -1;
    }
}

// Returns whether something was handed in, not whether it was usable. Data of 30 bytes or fewer
// are ignored and the previous bytes stay; 31 bytes are accepted. With restart set, accepted data
// also start the test.
bool SerialDealThread::GetAGNSSDateVaild(bool restart)
{
    try {
        int flag = 0;
        const QByteArray data = m_config->takeAgnssData(&flag);
        if (!flag)
            return false;
        if (data.size() > kMinAssistanceBytes) {
            QWriteLocker locker(&m_logLock);
            m_sendDataBytes = data;
            if (restart)
                m_state = Reset;
        }
        return true;
    } catch (...) {
        log(QStringLiteral("GetAGNSSDateVaild"));
        return false;
    }
}

bool SerialDealThread::sendAidTimePos()
{
    bool sendTime = false, sendPos = false;
    m_config->sendTimePos(&sendTime, &sendPos);
    if (sendTime) {
        m_timeTries = 2;
        writeToReceiver(aidTimeText());
        pause(5);
    }
    if (sendPos) {
        m_posTries = 2;
        TruePosition position;
        m_config->truePosition(&position);
        QString text;
        try {
            text = GetAidPosToReciver(position);
        } catch (...) {
            log(QStringLiteral("GetAidPosToReciver"));
        }
        if (text.size() > 10) {
            writeToReceiver(text.toLatin1());
            pause(5);
        }
    }
    // Tells what was requested, not what was written: a position that was too short to send still
    // leads to the acknowledgement wait.
    return sendTime || sendPos;
}

bool SerialDealThread::CheckCommandAID(int which)
{
    try {
        bool found = false;
        {
            QReadLocker locker(&m_logLock);
            // Searching the whole log of the test, not just the latest bytes, also finds an
            // acknowledgement split between two reads.
            found = m_perTestOutput.contains(AgnssTexts::aidAcknowledgement(which));
        }
        int &tries = which == 0 ? m_timeTries : m_posTries;
        if (found) {
            tries = 0;
            return true;
        }
        --tries;
        return false;
    } catch (...) {
        log(QStringLiteral("CheckCommandAID"));
        return false;
    }
}

// Goes through the complete lines and leaves an unfinished one for the next call. The single-shot
// stages show success through m_state and get false; true is returned only in the periodic stage,
// when a fix moment was recorded.
bool SerialDealThread::checkGgaFix(int stage)
{
    takeRawIntoParseBuffer();
    for (;;) {
        const int end = m_parseBuffer.indexOf("\r\n");
        if (end < 0)
            break;
        const QByteArray line = m_parseBuffer.left(end);
        if (AgnssTexts::isGgaLine(line)) {
            GgaFix fix;
            // Stays 0 when decoding throws, so the line passes as one without a fix.
            int quality = 0;
            try {
                quality = decodeGGA(line, &fix);
            } catch (...) {
                log(QStringLiteral("decodeGGA"));
            }
            if (quality > 0) {
                m_fixLatitude = fix.latitude;
                m_fixLongitude = fix.longitude;
                m_fixHeight = fix.height;
            }
            // A GGA line carries the time of day but no date, so the date comes from the clock's
            // UTC time before week and second are worked out.
            const auto setGpsTime = [&]() {
                const QDateTime at = fixDateTime(m_clock->utcNow(), fix.hour, fix.minute, fix.second, fix.millisecond);
                int week = -1, msOfWeek = -1;
                utcToGpsTime(at.date().year(), at.date().month(), at.date().day(), fix.hour, fix.minute, fix.second,
                             fix.millisecond, m_config->leapSeconds(), &week, &msOfWeek);
                m_record.gpsWeek = week;
                m_record.gpsSecond = msOfWeek / 1000;
            };
            // Qualities 1 to 3 count as the first fix in this stage, and 4 is left to the RTK
            // stage.
            if (stage == WaitForFix && quality > 0 && quality < 4) {
                m_state = m_config->rtkCheck() ? WaitForRtkFix : StatusQuery;
                m_record.firstFixTime = now();
                setGpsTime();
                TruePosition truth;
                m_config->truePosition(&truth);
                // Without a known position there is nothing to measure against.
                m_record.distance = truth.valid ? positionDistance(m_fixLatitude, m_fixLongitude, m_fixHeight,
                                                                   truth.latitude, truth.longitude, truth.height)
                                                : -1.0;
                // The remaining lines are dropped, so the next stage judges only input that is
                // taken over after this moment.
                m_parseBuffer.clear();
                return false;
            }
            if (stage == WaitForRtkFix && quality == 4) {
                m_record.rtkFixTime = now();
                m_state = StatusQuery;
            } else if (stage == PeriodicSending && m_record.rtkFixTime == -1 && quality == 4) {
                m_record.rtkFixTime = now();
                m_parseBuffer.clear();
                // Returning at once limits a call to one recorded moment, and the caller stores it
                // before the next search.
                return true;
            } else if (stage == PeriodicSending && quality == 1 && m_record.firstFixTime == -1) {
                m_record.firstFixTime = now();
                setGpsTime();
                m_parseBuffer.clear();
                return true;
            }
        }
        // Removes the line together with its two end characters.
        m_parseBuffer.remove(0, end + 2);
    }
    return false;
}

void SerialDealThread::CheckAGNSSData()
{
    try {
        takeRawIntoParseBuffer();
        for (;;) {
            const int end = m_parseBuffer.indexOf("\r\n");
            if (end < 0)
                break;
            const QByteArray line = m_parseBuffer.left(end);
            if (AgnssTexts::isStatusReply(line, m_bannerKind)) {
                qCDebug(lcAgnssEngine) << "AgnssStatus" << line;
                // The rest of the buffer can stay, because the TestDone step empties it.
                m_state = TestDone;
                break;
            }
            m_parseBuffer.remove(0, end + 2);
        }
    } catch (...) {
        log(QStringLiteral("CheckAGNSSData"));
    }
}

// ------------------------------------------------------------------ result files

QString SerialDealThread::ensureSeriesDirectory(QString *error)
{
    // Held for the whole search, so the name becomes visible only once the directory exists.
    // seriesDirectory() takes the same non-recursive mutex and must not be called from here.
    QMutexLocker locker(&m_seriesDirMutex);
    if (!m_seriesDir.isEmpty()) {
        // Made again when someone removed it during the series.
        if (!QDir().mkpath(m_seriesDir)) {
            *error = QStringLiteral("cannot make the directory");
            return QString();
        }
        return m_seriesDir;
    }
    const QDir base(m_config->resultDir());
    // Only the stamp names the series directory; a series started in the same second as an earlier
    // one gets its own directory instead of overwriting that one's files.
    for (int k = 1; k < 1000; ++k) {
        // The first try is the bare stamp, for example 20240507080910, followed by
        // 20240507080910_2 and so on up to _999.
        const QString name = k == 1 ? m_stamp : QStringLiteral("%1_%2").arg(m_stamp).arg(k);
        if (base.exists(name))
            continue;
        if (!base.mkdir(name)) {
            *error = QStringLiteral("cannot make the directory");
            return QString();
        }
        // Set only after success, so after a failure the next writer tries again.
        m_seriesDir = base.filePath(name);
        return m_seriesDir;
    }
    *error = QStringLiteral("no free directory name");
    return QString();
}

void SerialDealThread::saveFailed(const QString &writer, const QString &path, const QString &error)
{
    // A failed file does not stop the series; the flag only selects the text reported at its end.
    m_saveFailed = true;
    log(QStringLiteral("%1: cannot write %2: %3").arg(writer, path, error));
}

QString SerialDealThread::seriesDirectoryFor(const QString &writer)
{
    QString error;
    const QString seriesDir = ensureSeriesDirectory(&error);
    if (seriesDir.isEmpty())
        saveFailed(writer, QStringLiteral("%1/%2").arg(m_config->resultDir(), m_stamp), error);
    return seriesDir;
}

bool SerialDealThread::replaceResultFile(const QString &writer, const QString &path, const QByteArray &bytes)
{
    QString error;
    if (!AgnssResultFiles::writeFile(path, bytes, QIODevice::WriteOnly | QIODevice::Truncate, &error)) {
        saveFailed(writer, path, error);
        return false;
    }
    return true;
}

bool SerialDealThread::saveDataLog(const QString &stamp, int n)
{
    Q_UNUSED(stamp) // the series directory was named by it when the series' first file was written
    try {
        const QString seriesDir = seriesDirectoryFor(QStringLiteral("saveDataLog"));
        if (seriesDir.isEmpty())
            return false;
        const QString testDir = QDir(seriesDir).filePath(QString::number(n));
        if (!QDir().mkpath(testDir)) {
            saveFailed(QStringLiteral("saveDataLog"), QStringLiteral("%1/%2").arg(m_config->resultDir(), m_stamp),
                       QStringLiteral("cannot make the directory"));
            return false;
        }
        QByteArray moduleData, sendData;
        {
            // The texts are built under the lock and written after it is released, so slow disk
            // access does not block RecvData().
            QReadLocker locker(&m_logLock);
            moduleData = AgnssResultFiles::moduleDataText(m_perTestOutput, m_sendTimeText, m_bannerTimeText);
            sendData = m_sendDataBytes;
        }
        // The second file is written only if the first one succeeded.
        return replaceResultFile(QStringLiteral("saveDataLog"), QDir(testDir).filePath(QStringLiteral("ModuleData.txt")),
                                 moduleData)
            && replaceResultFile(QStringLiteral("saveDataLog"), QDir(testDir).filePath(QStringLiteral("RTCMData.log")),
                                 sendData);
    } catch (...) {
        log(QStringLiteral("saveDataLog"));
        m_saveFailed = true;
        return false;
    }
}

bool SerialDealThread::saveDataLogAll(const QString &stamp)
{
    Q_UNUSED(stamp)
    try {
        const QString seriesDir = seriesDirectoryFor(QStringLiteral("saveDataLogAll"));
        if (seriesDir.isEmpty())
            return false;
        const QString path = QDir(seriesDir).filePath(QStringLiteral("ModuleAllData.txt"));
        QFile file(path);
        if (!file.open(QIODevice::Append)) {
            // The whole output stays and goes out with the next save.
            saveFailed(QStringLiteral("saveDataLogAll"), path, file.errorString());
            return false;
        }
        QByteArray bytes;
        {
            QWriteLocker locker(&m_logLock);
            // The swap empties the buffer, so each save appends just the output since the last
            // one. It comes after opening the file, because the bytes must stay in memory when
            // that fails.
            bytes.swap(m_wholeOutput);
        }
        // QFile buffers its writes, so a full disk may show only at the flush; the byte count
        // alone would not be enough.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            saveFailed(QStringLiteral("saveDataLogAll"), path, file.errorString());
            return false;
        }
        return true;
    } catch (...) {
        log(QStringLiteral("saveDataLogAll"));
        m_saveFailed = true;
        return false;
    }
}

bool SerialDealThread::saveResultLog(const QString &stamp)
{
    Q_UNUSED(stamp)
    try {
        // The results are copied out of the config object first and formatted from the copy. The
        // file is written anew after each finished test, so it is up to date even if the series is
        // stopped later.
        m_config->copyResults(m_snapshot.get());
        const QByteArray text = AgnssResultFiles::resultLogText(*m_snapshot, m_config->rtkCheck());
        const QString seriesDir = seriesDirectoryFor(QStringLiteral("saveResultLog"));
        if (seriesDir.isEmpty())
            return false;
        return replaceResultFile(QStringLiteral("saveResultLog"), QDir(seriesDir).filePath(QStringLiteral("Result.log")),
                                 text);
    } catch (...) {
        log(QStringLiteral("saveResultLog"));
        m_saveFailed = true;
        return false;
    }
}
