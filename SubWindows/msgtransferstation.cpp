/*
 * Moves bytes between a receiver's device and its users, on a thread that first finds out how to
 * talk to the receiver. Device chunks enter a locked inbound buffer from outside, and the loop in
 * run() takes them in batches and calls the registered consumers in order; outbound chunks take
 * the opposite way and leave through the OnWriteRead signal. Before routing, the same inbound
 * buffer serves the baud-rate and type checks, which clear it, send a probe and read the reply
 * from it. Three mutexes split the shared state: one for the consumer table and update mode, one
 * for the recognition settings, one for sleeping and waking. The table mutex stays locked while
 * consumers run, so calls that need it wait for the current batch.
 */
#include "msgtransferstation.h"

#include "applog.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QRegularExpression>
#include <cstring>

const QByteArray MsgTransferStation::baudProbe = QByteArrayLiteral("$PDTINFO\r\n");
const QByteArray MsgTransferStation::typeProbe = QByteArrayLiteral("\r\nversion\r\n$pdtinfo\r\nversiona\r\n");

namespace {
QString threadIdText()
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
}

// The debug trace of collected bytes stays short.
QByteArray traceBytes(const QByteArray &bytes)
{
    return bytes.size() > 256 ? bytes.left(256) + "..." : bytes;
}
} // namespace

MsgTransferStation::MsgTransferStation(int curIndex)
    : m_curIndex(curIndex)
{
    init();
}

MsgTransferStation::MsgTransferStation()
    : m_curIndex(-1)
{
    qDebug() << "MainThread" << threadIdText();
    init();
}

void MsgTransferStation::init()
{
    // The object is its own receiver: an emission from another thread is queued to the thread the
    // object lives in, and the slot's bool result does not reach the emitter.
    connect(this, &MsgTransferStation::onToReceiveBufferSIGNAL, this, &MsgTransferStation::onToReceiveBuffer);
}

MsgTransferStation::~MsgTransferStation()
{
    // A QThread must not be destroyed while it runs, so when the bounded stop gives up, an
    // unbounded wait follows.
    if (!stop(5000))
        wait(); // every block of the router thread is bounded: it ends
}

bool MsgTransferStation::stop(int timeoutMs)
{
    if (!isRunning())
        return true;
    // The request must come before wakeLoop(): waitForWork() tests the flag under the wake mutex,
    // so the loop either sees the request or is already asleep and gets the wake.
    requestInterruption();
    quit();
    wakeLoop();
    QDeadlineTimer deadline(timeoutMs);
    // The deadline is looked at after each 10 ms slice, so even a timeout of 0 waits one slice.
    while (!wait(10)) {
        if (deadline.hasExpired()) {
            TXLOG_ERROR << "curIndex= " << m_curIndex << " MsgTransferStation did not stop within " << timeoutMs << " ms";
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- buffers

void MsgTransferStation::onUpdataBuffer(QByteArray ba)
{
    int lost = 0;
    if (m_inBuffer.append(ba, &lost) != ConsumerBuffer::Appended::Whole)
        m_inDropped += lost;
    // The chunk is already in the buffer when this lock is taken. waitForWork() checks the buffer
    // under the same mutex, so a chunk cannot slip in unnoticed between its check and its sleep.
    QMutexLocker locker(&m_wakeMutex);
    if (m_inboundWakes)
        m_wake.wakeAll();
}

void MsgTransferStation::wakeLoop()
{
    QMutexLocker locker(&m_wakeMutex);
    m_wake.wakeAll();
}

void MsgTransferStation::waitForWork(int holdInboundMs)
{
    // Held from the checks up to the wait, which releases it while asleep; without it a wake sent
    // between check and sleep would be lost.
    QMutexLocker locker(&m_wakeMutex);
    if (m_outBuffer.size() > 0 || isInterruptionRequested())
        return;
    if (holdInboundMs > 0) {
        // The chunks of the next batch gather meanwhile without waking the loop.
        m_inboundWakes = false;
        // An early wake by outbound bytes does no harm: run() computes the remaining hold anew on
        // its next turn.
        m_wake.wait(&m_wakeMutex, static_cast<unsigned long>(holdInboundMs));
        m_inboundWakes = true;
        return;
    }
    // A chunk may have arrived after the loop last looked; sleeping now would delay it by up to
    // IdleWaitMs.
    if (m_inBuffer.size() > 0)
        return;
    // Woken by the next chunk or by stop(); the bound keeps a bare interruption request answered.
    m_wake.wait(&m_wakeMutex, IdleWaitMs);
}

bool MsgTransferStation::onToReceiveBuffer(QByteArray ba)
{
    // updateFlag() locks the table mutex, which a dispatch holds while consumers run. A consumer
    // must therefore not call this directly, or it would block on its own thread's lock; the
    // signal road queues the call instead.
    if (updateFlag()) {
        TXLOG_WARNING << "onToReceiveBuffer curIndex= " << m_curIndex
                      << " firmware update running, outbound chunk refused: size= " << ba.size();
        return false;
    }
    return appendOutbound(ba);
}

bool MsgTransferStation::onUpdateToReceiveBuffer(QByteArray ba)
{
    return appendOutbound(ba);
}

bool MsgTransferStation::appendOutbound(const QByteArray &ba)
{
    if (m_outBuffer.tryAppend(ba)) {
        // Wake after the append, so that the woken loop finds the bytes; this also cuts short a
        // batching hold.
        wakeLoop();
        return true;
    }
    TXLOG_ERROR << "onToReceiveBuffer curIndex= " << m_curIndex << " outbound buffer full, chunk refused: size= "
                << ba.size() << " pending= " << m_outBuffer.size() << " limit= " << (BufferSize - 1);
    return false;
}

// Start of a run, each baud trial and the type check call this, so outbound chunks queued before
// those moments are discarded as well.
void MsgTransferStation::onClearBuffer()
{
    TXLOG_INFO << "curIndex= " << m_curIndex << " onClearBuffer.";
    m_outBuffer.clear();
    m_inBuffer.clear();
    m_inDropped = 0; // lost bytes that were to be discarded anyway are no gap in the stream
}

// Recognition and dispatch share this road: bytes that a probe takes here are gone from the buffer
// and do not reach the consumers.
QByteArray MsgTransferStation::takeInbound()
{
    return m_inBuffer.takeAll();
}

// ---------------------------------------------------------------- consumer table

bool MsgTransferStation::IsDemanderExist(QString funcName)
{
    if (funcName.isEmpty())
        return false;
    const QByteArray name = funcName.toUtf8();
    QMutexLocker locker(&m_tableMutex);
    for (int i = 0; i < m_Demanderfunc.DemanderfuncLength; ++i) {
        if (m_Demanderfunc.names[i] == name)
            return true;
    }
    return false;
}

int MsgTransferStation::AddDemanderFunc(DemanderFunc func, QString funcName)
{
    // This check locks and releases the table mutex itself. It cannot move under the lock below,
    // since the mutex is not recursive, which is why the name is searched again there.
    if (IsDemanderExist(funcName)) {
        TXLOG_INFO << "AddDemanderFunc curIndex= " << m_curIndex << " funcName=[ " << funcName << " ] already exists.";
        return -1;
    }
    TXLOG_INFO << "AddDemanderFunc curIndex= " << m_curIndex << " funcName=[ " << funcName << " ]";
    const QByteArray name = funcName.toUtf8();
    int count = 0;
    {
        QMutexLocker locker(&m_tableMutex);
        count = m_Demanderfunc.DemanderfuncLength;
        // One slot stays free: with 10 slots, a count of 8 gives 9 < 10 and is accepted, a count
        // of 9 gives 10 < 10 and is refused.
        if (count + 1 < DemanderFuncTable::Slots) {
            for (int i = 0; i < count; ++i) {
                if (m_Demanderfunc.names[i] == name) { // registered meanwhile by another thread
                    m_Demanderfunc.funcs[i] = std::move(func);
                    return i;
                }
            }
            m_Demanderfunc.funcs[count] = std::move(func);
            m_Demanderfunc.names[count] = name;
            m_Demanderfunc.DemanderfuncLength = count + 1;
            return count;
        }
    }
    TXLOG_ERROR << "AddDemanderFunc m_Demanderfunc.DemanderfuncLength=" << count;
    return -1;
}

// Removal needs the table mutex and so waits for a running batch: after a true return the removed
// callable is neither running nor called again, and what it uses may go.
bool MsgTransferStation::RemoveDemanderFunc(QString funcName)
{
    TXLOG_INFO << "RemoveDemanderFunc curIndex= " << m_curIndex << " funcName=[" << funcName << "]";
    if (funcName.isEmpty()) {
        TXLOG_WARNING << "RemoveDemanderFunc funcName is Empty.";
        return false;
    }
    if (!IsDemanderExist(funcName)) {
        // Routine: a change of the main receiver removes consumers the old one may never have had.
        TXLOG_INFO << "RemoveDemanderFunc funcName is not exist.";
        return false;
    }
    const QByteArray name = funcName.toUtf8();
    {
        QMutexLocker locker(&m_tableMutex);
        const int count = m_Demanderfunc.DemanderfuncLength;
        for (int i = 0; i < count; ++i) {
            if (m_Demanderfunc.names[i] != name)
                continue;
            // Closes the hole while keeping the order: removing B from A, B, C moves C to position
            // 1 and leaves position 2 to be emptied.
            for (int j = i; j + 1 < count; ++j) {
                m_Demanderfunc.funcs[j] = std::move(m_Demanderfunc.funcs[j + 1]);
                m_Demanderfunc.names[j] = m_Demanderfunc.names[j + 1];
            }
            // Releases whatever the callable captured. When the last entry is removed the loop
            // above does nothing, and this line alone drops it.
            m_Demanderfunc.funcs[count - 1] = nullptr;
            m_Demanderfunc.names[count - 1].clear();
            m_Demanderfunc.DemanderfuncLength = count - 1;
            return true;
        }
    }
    TXLOG_INFO << "RemoveDemanderFunc funcName is not exist.";
    return false;
}

void MsgTransferStation::ClearDemanderFunc()
{
    TXLOG_WARNING << "m_curIndex= " << m_curIndex << " ClearDemanderFunc.";
    QMutexLocker locker(&m_tableMutex);
    for (int i = 0; i < m_Demanderfunc.DemanderfuncLength; ++i) {
        m_Demanderfunc.funcs[i] = nullptr;
        m_Demanderfunc.names[i].clear();
    }
    m_Demanderfunc.DemanderfuncLength = 0;
}

QStringList MsgTransferStation::demanderNames()
{
    QStringList names;
    QMutexLocker locker(&m_tableMutex);
    for (int i = 0; i < m_Demanderfunc.DemanderfuncLength; ++i)
        names << QString::fromUtf8(m_Demanderfunc.names[i]);
    return names;
}

void MsgTransferStation::SetUpdateFlag(bool flag)
{
    TXLOG_INFO << "Set up MsgTransferStation upgrade mode, flag= " << flag;
    // The mode changes between batches, not within one: once this returns with true set, ordinary
    // consumers get no further batch until it is cleared.
    QMutexLocker locker(&m_tableMutex);
    m_updateFlag = flag;
}

bool MsgTransferStation::updateFlag()
{
    QMutexLocker locker(&m_tableMutex);
    return m_updateFlag;
}

void MsgTransferStation::DispatchToDemanders()
{
    // One dispatch at a time, from taking the bytes to the last consumer: batches reach the
    // consumers in the order they were taken, whichever thread hands them on.
    QMutexLocker locker(&m_tableMutex);
    dispatchLocked();
}

void MsgTransferStation::handOnHeld()
{
    QMutexLocker locker(&m_tableMutex);
    // m_updateFlag is read directly because updateFlag() would lock the mutex already held here.
    if (m_routing.load() && !m_updateFlag)
        dispatchLocked();
}

void MsgTransferStation::dispatchLocked()
{
    // Read before the bytes are taken: a loss counted meanwhile lies before them.
    const qint64 dropped = m_inDropped.exchange(0);
    // Announced even when no bytes are left to hand on. Slots connected directly run here with the
    // table mutex held, so the consumers' rule applies to them too: no call that locks the table.
    if (dropped > 0) {
        TXLOG_WARNING << "curIndex= " << m_curIndex << " inbound buffer overflow, dropped bytes= " << dropped;
        emit inboundDropped(m_curIndex, dropped);
    }
    const QByteArray batch = takeInbound();
    if (batch.isEmpty())
        return;
    static const QByteArray updateName = QByteArrayLiteral("UpdateFW");
    const int count = m_Demanderfunc.DemanderfuncLength;
    // The batch has already been taken, so in update mode bytes are discarded when no "UpdateFW"
    // consumer is registered.
    if (m_updateFlag) {
        for (int i = 0; i < count; ++i) {
            if (m_Demanderfunc.names[i] == updateName) {
                if (m_Demanderfunc.funcs[i])
                    m_Demanderfunc.funcs[i](batch, m_curIndex);
                break;
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Calling an empty std::function throws, so an entry registered without a callable is
        // skipped.
        if (m_Demanderfunc.funcs[i])
            m_Demanderfunc.funcs[i](batch, m_curIndex);
    }
}

// ---------------------------------------------------------------- recognition settings

void MsgTransferStation::SetBandRateCheckSelf(int baudRate, bool check)
{
    {
        // BaudRateCheckSelf() copies the rate once but reads the armed flag before each trial:
        // disarming ends a running check after its current trial, while a new rate counts from the
        // next run.
        QMutexLocker locker(&m_flagMutex);
        m_baudCheck = check;
        m_firstBaud = baudRate;
    }
    TXLOG_INFO << "SetBandRateCheckSelf Self-Check-Baud= " << check << " fisrtbaud= " << baudRate;
}

void MsgTransferStation::SetReceiveTypeCheck(QString defaultType, bool check)
{
    TXLOG_INFO << "SetReceiveTypeCheck Self-Check-RecType= " << check << " DefaultType= " << defaultType;
    // ReceiveTypeCheckSelf() copies the default type when it starts, so a change made during that
    // check does not affect its result.
    QMutexLocker locker(&m_flagMutex);
    m_typeCheck = check;
    m_defaultType = defaultType;
}

// ---------------------------------------------------------------- recognition

QList<int> MsgTransferStation::candidateRates(int firstBaud)
{
    QList<int> rates{115200, 460800, 921600, 230400, 9600, 19200, 38400, 57600};
    // Zero counts as 115200, so the trials then begin with 460800. For 9600 seven rates remain,
    // beginning with 115200; a rate that is not in the list removes nothing and leaves all eight.
    rates.removeOne(firstBaud != 0 ? firstBaud : 115200);
    return rates;
}

bool MsgTransferStation::containsReplySign(const QByteArray &bytes)
{
    static const char *const signs[] = {"PDTI", "#R", "#O", "$O", "$K", "$G", "$c", "res", "$FA"};
    const int length = bytes.size();
    const char *data = bytes.constData();
    // The longest sign has four bytes, so this bound keeps memcmp inside the data. Five bytes
    // allow only p = 0, fewer give false. In "$PDTINFO" the sign "PDTI" matches at p = 1.
    for (int p = 0; p + 4 < length; ++p) {
        for (const char *sign : signs) {
            const size_t n = std::strlen(sign);
            if (std::memcmp(data + p, sign, n) == 0)
                return true;
        }
    }
    return false;
}

// Works on the whole collection each time, so a reply that arrives in pieces is recognised once
// its line end is there. *name is written only when the result is true.
bool MsgTransferStation::parseProductName(const QByteArray &collected, QString *name)
{
    static const QRegularExpression pdtSplit(QStringLiteral("[,*]"));
    static const QRegularExpression versionSplit(QStringLiteral("[,;]"));

    // Every complete "$PDTINFO," line first: one with enough fields wins.
    for (int pos = collected.indexOf("$PDTINFO,"); pos >= 0; pos = collected.indexOf("$PDTINFO,", pos + 1)) {
        const int end = collected.indexOf("\r\n", pos);
        if (end < 0)
            break; // incomplete: nothing after it is complete either
        // "$PDTINFO,X1,a,b,c,d*7F" splits into exactly seven fields, the part after '*' being the
        // seventh, and yields "X1".
        const QStringList fields = QString::fromLatin1(collected.mid(pos, end - pos)).split(pdtSplit);
        if (fields.size() >= 7) {
            *name = fields.at(1);
            return true;
        }
    }
    // Then every complete "#VERSION" line (also "#VERSIONA").
    for (int pos = collected.indexOf("#VERSION"); pos >= 0; pos = collected.indexOf("#VERSION", pos + 1)) {
        const int end = collected.indexOf("\r\n", pos);
        if (end < 0)
            break;
        // Both separators count alike: in "#VERSIONA,1,2,3,4,5,6,7,8;9,"M1"" the quoted M1 is
        // field 10, the eleventh, and just enough.
        const QStringList fields = QString::fromLatin1(collected.mid(pos, end - pos)).split(versionSplit);
        if (fields.size() >= 11) {
            QString field = fields.at(10);
            // The size test keeps a lone quote character from passing as a quoted pair.
            if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
                field.remove(QLatin1Char('"'));
            *name = field;
            return true;
        }
    }
    return false;
}

bool MsgTransferStation::sleepInterruptible(int ms)
{
    // 250 ms becomes slices of 100, 100 and 50. The flag is read after each slice, so a request is
    // answered within about 100 ms; a length of 0 or less returns true without reading it.
    for (int left = ms; left > 0; left -= 100) {
        QThread::msleep(static_cast<unsigned long>(qMin(left, 100)));
        if (isInterruptionRequested())
            return false;
    }
    return true;
}

// False means interrupted, and run() then ends without routing. True means the check is over or
// was not armed, whether or not a rate matched; the result itself travels in the
// Baudraterecognition signal.
bool MsgTransferStation::BaudRateCheckSelf()
{
    int firstBaud = 0;
    {
        QMutexLocker locker(&m_flagMutex);
        if (!m_baudCheck)
            return true;
        firstBaud = m_firstBaud;
    }
    QList<int> candidates = candidateRates(firstBaud);
    bool firstTrial = true;
    auto armed = [this]() {
        QMutexLocker locker(&m_flagMutex);
        return m_baudCheck;
    };
    while (armed()) {
        // The first trial probes at the rate the link already has, which is why candidateRates()
        // leaves that rate out.
        if (!firstTrial) {
            if (isInterruptionRequested())
                return false;
            if (!candidates.isEmpty()) {
                const int rate = candidates.takeFirst();
                qDebug() << "OnChangeBaudRate()" << rate;
                emit OnChangeBaudRate(rate);
            } else {
                if (firstBaud != 0)
                    emit OnChangeBaudRate(firstBaud);
                qDebug() << "baudrate self-match failed";
                {
                    QMutexLocker locker(&m_flagMutex);
                    m_baudCheck = false;
                }
                emit Baudraterecognition(m_curIndex, false);
            }
        }
        firstTrial = false;

        QThread::msleep(8);
        // Drops what came in before this probe, so that a sign found below is not left over from
        // the previous rate.
        onClearBuffer();
        // Emitted directly, past the outbound buffer, because nothing drains that buffer until the
        // routing loop runs.
        emit OnWriteRead(baudProbe);
        if (!sleepInterruptible(400))
            return false;

        const QByteArray bytes = takeInbound();
        qDebug() << "ba" << traceBytes(bytes);
        if (bytes.size() >= 5 && containsReplySign(bytes)) {
            {
                QMutexLocker locker(&m_flagMutex);
                // Ends the loop through armed(), and lets run() go on to the type check, which is
                // skipped while this flag is set.
                m_baudCheck = false;
            }
            emit Baudraterecognition(m_curIndex, true);
        }
    }
    return true;
}

bool MsgTransferStation::ReceiveTypeCheckSelf()
{
    QString defaultType;
    {
        QMutexLocker locker(&m_flagMutex);
        // Without a settled baud rate the reply would be unreadable, so an armed baud check holds
        // this one back.
        if (!m_typeCheck || m_baudCheck)
            return true;
        defaultType = m_defaultType;
    }
    onClearBuffer();
    QByteArray collection;
    QElapsedTimer clock;
    clock.start();
    emit OnWriteRead(typeProbe);
    for (;;) {
        // Tested before each 100 ms sleep, so the reply gets about ten looks before the default
        // type is reported. A timeout also returns true, since routing should go on; only an
        // interruption returns false.
        if (clock.elapsed() >= 999) {
            qDebug() << "ba" << traceBytes(collection);
            {
                QMutexLocker locker(&m_flagMutex);
                m_typeCheck = false;
            }
            emit ReceiveTypeRecognition(m_curIndex, defaultType);
            return true;
        }
        QThread::msleep(100);
        if (isInterruptionRequested())
            return false;
        collection += takeInbound();
        QString name;
        if (parseProductName(collection, &name)) {
            {
                QMutexLocker locker(&m_flagMutex);
                m_typeCheck = false;
            }
            emit ReceiveTypeRecognition(m_curIndex, name);
            return true;
        }
    }
}

// ---------------------------------------------------------------- thread body

void MsgTransferStation::run()
{
    TXLOG_INFO << "curIndex= " << m_curIndex << " startup " << threadIdText();
    {
        // Under the table lock: an owner handing on held bytes meanwhile takes the last run's
        // leftovers (cleared next anyway) or nothing, never this run's probe replies.
        QMutexLocker locker(&m_tableMutex);
        m_routing = false;
    }
    onClearBuffer();

    bool baudCheck = false;
    bool typeCheck = false;
    {
        QMutexLocker locker(&m_flagMutex);
        baudCheck = m_baudCheck;
        typeCheck = m_typeCheck;
    }
    TXLOG_INFO << "Self-Check-RecType= " << typeCheck << " Self-Check-Baud= " << baudCheck;

    // The signal is sent even without a check, so false means either "not checked" or "no rate
    // matched".
    if (!baudCheck) {
        emit Baudraterecognition(m_curIndex, false);
    } else if (!BaudRateCheckSelf()) {
        TXLOG_INFO << "MsgTransferStation's curIndex= " << m_curIndex << " Baud Self-Check failed.";
        return;
    }

    {
        // Read again because the baud check disarms itself when it ends; the values copied before
        // it would wrongly skip the type check.
        QMutexLocker locker(&m_flagMutex);
        baudCheck = m_baudCheck;
        typeCheck = m_typeCheck;
    }
    if (typeCheck && !baudCheck && !ReceiveTypeCheckSelf()) {
        TXLOG_INFO << "curIndex= " << m_curIndex << " RecType Self-Check failed.";
        return;
    }

    m_routing = true;
    QElapsedTimer sinceDispatch;
    while (!isInterruptionRequested()) {
        const bool batching = !updateFlag();
        const int gapMs = m_batchGapMs.load();
        int holdInboundMs = 0;
        // With a gap of 20 ms, a batch handed on 5 ms ago gives a hold of 15; one 30 ms ago gives
        // 0 and the bytes go at once. Before the first batch the timer is invalid and nothing is
        // held.
        if (batching && sinceDispatch.isValid())
            holdInboundMs = int(qMax<qint64>(0, gapMs - sinceDispatch.elapsed()));
        if (m_inBuffer.size() > 0 && holdInboundMs == 0) {
            DispatchToDemanders();
            // Started after the consumers return, so their own running time does not shorten the
            // gap.
            sinceDispatch.start();
            holdInboundMs = batching ? gapMs : 0;
        }
        if (m_outBuffer.size() > 0) {
            // Takes everything queued, so several chunks can leave as one write, in the order they
            // were appended. This runs on every turn, whether or not inbound bytes are being held.
            const QByteArray out = m_outBuffer.takeAll();
            if (!out.isEmpty())
                emit OnWriteRead(out);
        }
        if (isInterruptionRequested())
            break;
        // Sleeps until bytes arrive in either direction instead of looking every millisecond:
        // four routers polling cost more than all the windows together.
        waitForWork(holdInboundMs);
    }
    // A batch held inside its gap, and what came with the stop, go on now: the next start clears
    // the buffer, and the consumers (recordings among them) are stopped after the router.
    DispatchToDemanders();
}
