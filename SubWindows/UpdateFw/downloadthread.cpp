/*
 * Runs one receiver's firmware upgrade on its own thread: the family and product name select a
 * flow, and the flows share the helpers here for reading replies, changing the link rate, sending
 * images and cutting packages down. Bytes from the receiver enter one receive buffer through a
 * callback, and the waiting helpers poll that buffer against a replaceable clock. Commands,
 * messages and progress leave as signals. Parameters have to be set before the thread starts,
 * since the run takes its initial rate from them. A stop is a flag that the waiting loops test, so
 * it takes effect at their next check.
 */
#include "downloadthread.h"

#include "applog.h"
#include "xmodem1ksend.h"

#include <QDir>
#include <QTemporaryFile>
#include <cstring>

namespace {
// Receiver families (eRecType values) that choose a flow.
constexpr int FamilyNone = 0;
constexpr int FamilyUnknown = 8;
// Both ends of each range are included: 4, 5 and 6 take the loader flow, while 1, 2 and 3 take the
// package flow for one product name and the generic flow otherwise.
constexpr int FamilySecondLineFirst = 4;
constexpr int FamilySecondLineLast = 6;
constexpr int FamilyFirstLineFirst = 1;
constexpr int FamilyFirstLineLast = 3;

// Puts the link back to its configured rate however a flow ends (serial links only): a flow that
// returns early, on any path, never leaves the receiver's link at the update's working rate.
class RateRestorer
{
public:
    explicit RateRestorer(DownLoadThread &worker) : m_worker(worker) {}
    // Costs nothing when the flow has already gone back to the configured rate, because
    // restoreRate returns early if the two rates are equal.
    ~RateRestorer() { m_worker.restoreRate(); }
    RateRestorer(const RateRestorer &) = delete;
    RateRestorer &operator=(const RateRestorer &) = delete;

private:
    DownLoadThread &m_worker;
};
} // namespace

DownLoadThread::DownLoadThread(QObject *parent)
    : QThread(parent), m_clock(std::make_shared<SystemUpdateClock>())
{
    // The worker's translations (":/translations/updatefw_*.qm") travel with its static library.
    Q_INIT_RESOURCE(TxUpdateFw_translations);
    // The callback holds a bare pointer to this worker, so whoever is given it must drop it before
    // the worker is destroyed.
    m_demander = [this](QByteArray data, int index) { onUpdataBuffer(data, index); };
}

// Qt aborts the program if a QThread object is destroyed while its thread runs, so the stop flag
// is set and the run waited for first. Only after that are the files closed and the partial
// package removed, as the flow could still be using them.
DownLoadThread::~DownLoadThread()
{
    if (isRunning()) {
        m_stop = true;
        wait();
    }
    m_firmwareFile.close();
    m_loaderFile.close();
    removePartialPackage();
}

void DownLoadThread::setParameters(int index, MsgTransferStation *router, QString loaderFile, QString firmwareFile,
                                   int family, QString productName, bool softReset, int baud, bool tcp)
{
    // QFile must not be renamed while it is open, so both files are closed before they get their
    // new names.
    m_loaderFile.close();
    m_firmwareFile.close();
    m_loaderFile.setFileName(loaderFile);
    m_firmwareFile.setFileName(firmwareFile);
    m_index = index;
    m_router = router;
    m_family = family;
    m_productName = productName;
    m_softReset = softReset;
    m_baud = baud;
    m_tcp = tcp;
    m_workingRate = baud;
    TXLOG_INFO << "Upgrade worker index= " << index << " family= " << family << " product= " << productName
               << " softReset= " << softReset << " baud= " << baud << " tcp= " << tcp << " firmware= " << firmwareFile
               << " loader= " << loaderFile;
}

void DownLoadThread::setClock(std::shared_ptr<UpdateClock> clock)
{
    // A null clock is ignored and the current one kept, so the timing code can use m_clock without
    // checking it.
    if (clock)
        m_clock = std::move(clock);
}

void DownLoadThread::setFlowOverride(std::function<void(DownLoadThread &)> flow)
{
    // Replaces just the choice of flow: run still restores the rate, cleans up and emits done
    // around it.
    m_flowOverride = std::move(flow);
}

void DownLoadThread::onUpdataBuffer(QByteArray data, int)
{
    if (!data.isEmpty())
        m_received.append(data);
}

void DownLoadThread::onStopUpdateThread()
{
    // Sets the flag and returns at once; the caller has to wait for done or for the thread's end
    // before relying on the worker being idle.
    m_stop = true;
}

// ---------------------------------------------------------------- receive helpers

int DownLoadThread::receivedSize()
{
    return m_received.size();
}

void DownLoadThread::clearReceived()
{
    m_received.clear();
}

QByteArray DownLoadThread::takeReceived()
{
    return m_received.takeAll();
}

// Empties the whole buffer but hands back at most its first WindowSize bytes; what lies beyond is
// discarded. It suits searches for a mark, not transfers in which each byte counts.
QByteArray DownLoadThread::takeWindow()
{
    QByteArray bytes = m_received.takeAll();
    if (bytes.size() > WindowSize)
        bytes.truncate(WindowSize);
    return bytes;
}

void DownLoadThread::clearPending()
{
    m_pending.clear();
    m_pendingPos = 0;
}

// Gives bytes that readByte had fetched but not delivered back to the shared buffer, so the next
// helper sees them. With 10 bytes fetched and 4 read, the last 6 go back. The unread part is
// copied out before clearPending empties its source.
void DownLoadThread::returnPending()
{
    const QByteArray unread = m_pending.mid(m_pendingPos);
    clearPending();
    if (!m_received.putBack(unread))
        TXLOG_WARNING << "Upgrade index= " << m_index << " " << unread.size() << " received bytes dropped";
}

// Delivers bytes one at a time from a private chunk and refills it from the shared buffer when
// used up. The byte is returned sign-extended, so 0x43 gives 67 but 0xFF gives -1: callers must
// compare with ReadStopped and ReadTimedOut, not test for a negative value.
int DownLoadThread::readByte(int timeoutMs)
{
    if (m_pendingPos >= m_pending.size()) {
        clearPending();
        const qint64 deadline = m_clock->nowMs() + qMax(0, timeoutMs);
        for (;;) {
            if (m_stop)
                return ReadStopped;
            // The buffer is taken before the deadline is tested, so a timeout of 0 still picks up
            // bytes that are already there.
            m_pending = m_received.takeAll();
            if (!m_pending.isEmpty())
                break;
            const qint64 left = deadline - m_clock->nowMs();
            if (left <= 0)
                return ReadTimedOut;
            sleep(static_cast<int>(qMin<qint64>(10, left)));
        }
    }
    // Tested even when fetched bytes remain, so a stop needn't wait for the chunk to be used up.
    if (m_stop)
        return ReadStopped;
    return static_cast<signed char>(m_pending.at(m_pendingPos++));
}

// Sends the optional text and looks for the prompt, once more than tries says. The counter belongs
// to the caller and drops by one per cycle: starting at 3, success in the first cycle leaves 2,
// and four failed cycles leave -1. A null or empty send text means just listening.
DownLoadThread::PromptWait DownLoadThread::waitForPrompt(int &tries, const char *prompt, const char *send)
{
    PromptWait result;
    if (m_stop)
        return result;
    const QByteArray wanted(prompt);
    const QByteArray toSend(send ? send : "");
    // Fixed before the loop, because tries itself shrinks inside it.
    const int cycles = tries + 1;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        --tries;
        if (!toSend.isEmpty())
            sendToReceiver(toSend);
        sleep(10);
        if (receivedSize() < wanted.size())
            sleep(1000);
        const QByteArray window = takeWindow();
        result.text += window;
        if (window.contains(wanted)) {
            result.found = true;
            break;
        }
        sleep(1000);
        if (result.text.contains(wanted)) { // split across two windows
            result.found = true;
            break;
        }
        // One byte less than the prompt is kept: for a 5-byte prompt the last 4, enough to
        // complete one split across windows but too short to match again alone.
        result.text = result.text.right(qMax(0, wanted.size() - 1));
        if (m_stop)
            break;
    }
    return result;
}

// Polls once a second for the final report: 1 for the success text, 0 for the failure text, -1 on
// timeout, -2 when stopped. Silence and speech are counted separately, so with 30 seconds and a
// first byte at the 21st poll it gives up at the 50th. Both texts must be representable in
// Latin-1.
int DownLoadThread::pollUpgradeState(int seconds, const QString &okText, const QString &failText)
{
    // What waits came after the transfer's end (the transfer took everything before): the report
    // may be there already.
    const QByteArray ok = okText.toLatin1();
    const QByteArray fail = failText.toLatin1();
    QByteArray collected;
    int counted = 0;
    int silent = 0;
    for (;;) {
        if (m_stop)
            return -2;
        sleep(1000);
        collected += takeReceived();
        if (collected.isEmpty()) {
            // The limit runs from the receiver's first byte; a receiver that never speaks again
            // is given up after as long.
            if (++silent >= seconds)
                return -1;
            continue;
        }
        // Success is tested first, so it wins if both texts are in the buffer.
        if (collected.contains(ok))
            return 1;
        if (collected.contains(fail))
            return 0;
        if (++counted >= seconds)
            return -1;
        // Only the tail can still complete a text that arrived split.
        const int keep = qMax(ok.size(), fail.size());
        if (collected.size() > keep)
            collected = collected.right(keep);
    }
}

// Only the two listed rates match exactly; any other, slower or faster, gets 8.
int DownLoadThread::breakInRepeats(int baud)
{
    if (baud == 115200)
        return 2;
    if (baud == 921600)
        return 16;
    return 8;
}

// ---------------------------------------------------------------- output and rate

void DownLoadThread::sendToReceiver(const QByteArray &bytes)
{
    emit sendCmdRequestnew(bytes);
}

void DownLoadThread::showMessage(const QString &text)
{
    emit sendMessage(m_index, text);
}

void DownLoadThread::showProgress(int percent)
{
    emit sendProcessBar(m_index, percent);
}

// Records the requested rate before signalling it, and also when there is no router, since
// restoreRate decides by comparing this record with the configured rate. A TCP link has no rate to
// switch.
void DownLoadThread::switchRate(int rate)
{
    if (m_tcp)
        return;
    TXLOG_INFO << "Upgrade index= " << m_index << " switch link rate " << m_workingRate << " -> " << rate;
    m_workingRate = rate;
    if (m_router)
        emit m_router->OnChangeBaudRate(rate);
}

// May be called repeatedly: after the first call the rates are equal and later ones do nothing.
// That lets the break-in, the closing report and the scope guard in run each call it.
void DownLoadThread::restoreRate()
{
    if (m_tcp || m_workingRate == m_baud)
        return;
    switchRate(m_baud);
}

// ---------------------------------------------------------------- shared flow parts

DownLoadThread::BreakIn DownLoadThread::runBreakIn(const BreakInRule &rule)
{
    // Drops older bytes, so that a leftover reply can't be taken for an answer to the pattern.
    clearReceived();
    const qint64 start = m_clock->nowMs();
    for (;;) {
        if (m_stop)
            return BreakIn::Stopped;
        const qint64 elapsed = m_clock->nowMs() - start;
        if (elapsed > BreakInLimitMs) {
            showMessage(tr("   检测升级标识超时，请重试"));
            restoreRate();
            return BreakIn::TimedOut;
        }
        sendToReceiver(rule.pattern);
        if (receivedSize() == 0) {
            sleep(rule.idleMs);
            continue;
        }
        const QByteArray window = takeWindow();
        if (rule.detect && rule.detect(window))
            return BreakIn::Found;
        // Reached only when bytes arrived that the detector didn't accept. A silent receiver never
        // gets here and runs into the overall time limit instead.
        if (m_softReset && rule.softResetFailed && rule.softResetFailed(m_clock->nowMs() - start)) {
            showMessage(tr("   软复位失败，请重试"));
            if (rule.restoreRateOnSoftResetFailure)
                restoreRate();
            return BreakIn::SoftResetFailed;
        }
        sleep(1);
    }
}

// Sets the starting point for the duration in closingReport, so it has to be called earlier in the
// same flow.
void DownLoadThread::startUpdateTime()
{
    m_updateStartMs = m_clock->nowMs();
}

void DownLoadThread::closingReport(bool restoreRateHere)
{
    if (restoreRateHere)
        restoreRate();
    // A stopped update has said so; it did not finish, so it reports neither an end nor a time,
    // and its progress stays where the stop found it.
    if (m_outcome != Outcome::Stopped) {
        showMessage(QStringLiteral("\n") + tr("升级结束"));
        // Milliseconds to seconds with two decimals: 83456 ms is shown as 83.46s.
        const double seconds = static_cast<double>(m_clock->nowMs() - m_updateStartMs) / 1000.0;
        showMessage(tr("升级用时：") + QString::number(seconds, 'f', 2) + QStringLiteral("s"));
        showProgress(100);
    }
    m_loaderFile.close();
    m_firmwareFile.close();
    m_image = QByteArray();
}

// Sends the probe about once a second and checks for a reply every 10 ms; a limit of 2500 ms gives
// about three probes. False means either no answer or a stop, so a caller that needs the
// difference must check the stop flag.
bool DownLoadThread::confirmReceiverAnswers(int probeMs)
{
    static const QByteArray probe = MsgTransferStation::baudProbe;
    const qint64 deadline = m_clock->nowMs() + probeMs;
    QByteArray collected;
    clearReceived();
    while (m_clock->nowMs() < deadline) {
        if (m_stop)
            return false;
        sendToReceiver(probe);
        const qint64 cycleEnd = qMin(deadline, m_clock->nowMs() + 1000);
        while (m_clock->nowMs() < cycleEnd) {
            if (m_stop)
                return false;
            sleep(10);
            collected += takeReceived();
            // The same proof of a readable link as the router's rate check.
            if (collected.size() >= 5 && MsgTransferStation::containsReplySign(collected))
                return true;
            // Limits memory on a chattering link while keeping a tail, so a reply sign that
            // straddles two reads can still be found.
            if (collected.size() > WindowSize)
                collected = collected.right(64);
        }
    }
    return false;
}

// Returns the first byte of whatever arrived and discards the rest of that chunk. The value is
// unsigned, so 0xFF gives 255 and can't be confused with -1, which stands for both stop and
// timeout. The deadline is a clock reading, not a duration.
int DownLoadThread::nextArrivingByte(int pollMs, qint64 deadlineMs)
{
    for (;;) {
        if (m_stop)
            return -1;
        const QByteArray bytes = takeReceived();
        if (!bytes.isEmpty())
            return static_cast<quint8>(bytes.at(0));
        if (m_clock->nowMs() >= deadlineMs)
            return -1;
        sleep(pollMs);
    }
}

// Reads from the file's current position, so the file must be open and positioned by the caller.
// The bytes stay in m_image, which must remain unchanged while they are being sent.
int DownLoadThread::readImage(QFile &file, int maxBytes)
{
    m_image = file.read(qMin(maxBytes, ImageBufferSize));
    return m_image.size();
}

DownLoadThread::Outcome DownLoadThread::sendImage(QFile &file, int maxBytes, const QString &tooLarge,
                                                  int progressFrom, int progressTo, const QString &sendFailed)
{
    const int length = readImage(file, maxBytes);
    // The read stops at maxBytes, so a full read means the file is at least that large. The limit
    // itself is refused: with 1000, a file of 999 bytes passes and one of 1000 doesn't.
    if (length >= maxBytes) {
        showMessage(tooLarge);
        return Outcome::Failed;
    }
    const int sent = xmodem1kSend(m_image.constData(), length, this, progressFrom, progressTo, productName());
    // The sender's code for a stop is also negative, so it must be tested before the general
    // failure below. Outcome::None at the end means the image went out and the flow may go on.
    if (sent == -6) {
        showMessage(tr("ERR：用户结束升级"));
        return Outcome::Stopped;
    }
    if (sent < 0) {
        showMessage(sendFailed);
        return Outcome::Failed;
    }
    return Outcome::None;
}

// ---------------------------------------------------------------- package slicing

int DownLoadThread::parsePackage(FirmwarePackage::Package *package)
{
    // Opens the package through a separate file object, leaving the state and read position of
    // m_firmwareFile alone.
    QFile file(m_firmwareFile.fileName());
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(tr("不能打开固件文件！"));
        return -1;
    }
    const qint64 size = file.size();
    const QByteArray bytes = file.read(ImageBufferSize);
    if (bytes.size() < size) // a short read, or a package beyond the buffer
        return -1;
    return FirmwarePackage::parse(bytes, package);
}

int DownLoadThread::matchReceiverVersions(const QByteArray &bootText, const FirmwarePackage::Package &sections,
                                          FirmwarePackage::Flags &flags)
{
    return FirmwarePackage::matchReceiverVersions(bootText, sections, flags);
}

// Returns 0 when the file is written, 1 when no partial package could be built and -1 on a file
// error. In the case of 1 an earlier partial package is left in place.
int DownLoadThread::writePartialPackage(const FirmwarePackage::Package &package, const FirmwarePackage::Flags &flags)
{
    QByteArray bytes;
    if (FirmwarePackage::buildPartial(package, flags, &bytes) != 0)
        return 1;
    removePartialPackage();
    // One file per worker in the temporary folder: receivers updated at once never share it, and
    // nothing beside the user's package is touched.
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tessarox-partial-XXXXXX.pkg"));
    if (!file->open()) {
        TXLOG_ERROR << "Upgrade index= " << m_index << " cannot create a partial package: " << file->errorString();
        return -1;
    }
    // The flush is part of the check, because a buffered write can report its full length before
    // the data has reached the disk.
    const bool written = file->write(bytes) == bytes.size() && file->flush();
    file->close();
    if (!written) {
        TXLOG_ERROR << "Upgrade index= " << m_index << " cannot write the partial package " << file->fileName();
        return -1;
    }
    m_partialPath = file->fileName();
    // The temporary file is deleted with its object, so the worker must keep the object for as
    // long as the path is in use.
    m_partialFile = std::move(file);
    TXLOG_INFO << "Upgrade index= " << m_index << " partial package " << m_partialPath << " size= " << bytes.size();
    return 0;
}

// Returns -4 if the package can't be parsed or has no sections, -5 if the versions can't be
// matched, and 2 if the section count differs from SlotCount, in which case no partial file is
// written. Otherwise the result is that of writePartialPackage.
int DownLoadThread::slicePackage(const QByteArray &bootText)
{
    m_sectionFlags.fill(0);
    FirmwarePackage::Package package;
    const int count = parsePackage(&package);
    if (count <= 0)
        return -4;
    FirmwarePackage::Flags flags = m_sectionFlags;
    if (matchReceiverVersions(bootText, package, flags) < 0)
        return -5;
    // The flags are stored only after a successful match; on the earlier returns they stay all
    // zero.
    m_sectionFlags = flags;
    if (count != FirmwarePackage::SlotCount)
        return 2;
    return writePartialPackage(package, flags);
}

void DownLoadThread::removePartialPackage()
{
    if (m_partialFile) {
        m_partialFile->remove();
        m_partialFile.reset();
    }
    m_partialPath.clear();
}

// ---------------------------------------------------------------- choice of flow

DownLoadThread::Flow DownLoadThread::flowFor(int family, const QString &productName)
{
    if (family == FamilyNone || family == FamilyUnknown)
        return Flow::None;
    if (family >= FamilySecondLineFirst && family <= FamilySecondLineLast)
        return Flow::Loader;
    if (family >= FamilyFirstLineFirst && family <= FamilyFirstLineLast && productName == QLatin1String("QD7A5"))
        return Flow::Package;
    // Also catches families outside the named ranges, such as 7 or 9.
    return Flow::Generic;
}

// Uses the same choice as run, so the limit belongs to the flow that would be started; 0 means the
// family has none.
qint64 DownLoadThread::imageLimit(int family, const QString &productName)
{
    switch (flowFor(family, productName)) {
    case Flow::None:
        break;
    case Flow::Generic:
        return GenericImageLimit;
    case Flow::Package:
        return PackageImageLimit;
    case Flow::Loader:
        return LoaderImageLimit;
    }
    return 0;
}

void DownLoadThread::run()
{
    // Clears what a previous run left behind, so an old stop or outcome doesn't affect this one.
    m_stop = false;
    m_outcome = Outcome::None;
    clearPending();
    m_workingRate = m_baud;
    TXLOG_INFO << "Upgrade worker index= " << m_index << " started.";
    {
        // The inner scope ends before the cleanup, so the link rate is requested back before done
        // is emitted, also after an override or an early return.
        RateRestorer restorer(*this);
        if (m_flowOverride) {
            m_flowOverride(*this);
        } else {
            switch (flowFor(m_family, m_productName)) {
            case Flow::None:
                showMessage(tr("当前接收机的类型不支持固件升级！"));
                m_outcome = Outcome::Refused;
                break;
            case Flow::Loader:
                runLoaderFlow();
                break;
            case Flow::Package:
                runPackageFlow();
                break;
            case Flow::Generic:
                runGenericFlow();
                break;
            }
        }
    }
    m_firmwareFile.close();
    m_loaderFile.close();
    m_image = QByteArray();
    clearPending();
    removePartialPackage();
    TXLOG_INFO << "Upgrade worker index= " << m_index << " finished, outcome= " << static_cast<int>(m_outcome);
    // Emitted last, when the files are closed and the partial package is gone, so a receiver of
    // this signal can't rely on the partial path any more.
    emit done(m_index);
}
