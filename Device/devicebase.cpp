/*
 * Runs one receiver link in a thread of its own and leaves opening, reading, writing and closing
 * to a subclass. The object belongs to the thread that created it, while run() makes its timer and
 * context objects in the device thread; other threads reach that thread by posting to those
 * contexts. Incoming data goes from relayReadyRead through onReadyRead to bytesRead, outgoing data
 * from writeBytes through a shared buffer to onWriteTimer. Parameters, write buffer and context
 * pointers each have their own mutex.
 */
#include "devicebase.h"

#include "applog.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTimer>
#include <memory>

Devicebase::Devicebase(int index, QObject *parent)
    : QThread(parent), m_index(index)
{
    qRegisterMetaType<tag_RECInfoA_t>("tag_RECInfoA_t");
    connect(this, &QThread::finished, this, &Devicebase::threadExitFinishSignal);
}

Devicebase::Devicebase(QObject *parent)
    : QThread(parent), m_index(-1)
{
    qRegisterMetaType<tag_RECInfoA_t>("tag_RECInfoA_t");
}

Devicebase::~Devicebase() = default;

void Devicebase::stopThreadForDestruction()
{
    if (isRunning()) {
        quit();
        wait();
    }
}

QString Devicebase::threadIdText()
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
}

void Devicebase::setParametersContext(tag_RECInfoA_t params)
{
    {
        QMutexLocker locker(&m_paramMutex);
        m_params = params;
    }
    if (params.tcpPort != 0)
        TXLOG_INFO << "Set receiver(TCP) parameters Ip= " << params.ipAddress << " Port= " << params.tcpPort;
    else
        TXLOG_INFO << "Set receiver(Serial) parameters SerialNum= " << params.portName << " Baud= " << params.baudRate;
}

tag_RECInfoA_t Devicebase::getParametersContext()
{
    QMutexLocker locker(&m_paramMutex);
    return m_params;
}

void Devicebase::setOnlyWriteFlag(bool flag)
{
    m_onlyWrite = flag;
    TXLOG_INFO << "Set to send Only WriteFlag= " << flag;
}

void Devicebase::setDeviceExistFlag(bool flag)
{
    m_deviceExist = flag;
}

namespace {
// Releases the waiter of a rate change whether the request ran or was discarded with its context.
struct ReinitDone
{
    explicit ReinitDone(std::shared_ptr<QSemaphore> s) : semaphore(std::move(s)) {}
    ~ReinitDone() { semaphore->release(); }
    std::shared_ptr<QSemaphore> semaphore;
};
} // namespace

// Stores the rate before anything is posted, because onReInit reads it from m_params. If 9600 and
// then 115200 are stored before the first request runs, both requests apply 115200.
void Devicebase::setReInitFlag(int baudRate)
{
    {
        QMutexLocker locker(&m_paramMutex);
        m_params.baudRate = baudRate;
    }
    emit ReInitFlag(baudRate);
    TXLOG_INFO << "Set switching baud rate,BaudRate= " << baudRate;

    if (m_onlyWrite)
        return;
    // In the device thread a posted request could not run while this call waits for it, so the
    // change is made directly.
    if (QThread::currentThread() == this) {
        onReInit();
        return;
    }
    auto semaphore = std::make_shared<QSemaphore>(0);
    {
        // Held until the request is posted, so run() cannot delete the context between the check
        // and the call.
        QMutexLocker locker(&m_linkContextMutex);
        if (!m_linkContext)
            return; // not running: the stored rate is used when the link opens
        // The queued call holds this object, whose destructor releases the semaphore. The
        // semaphore is shared because the request may finish after the waiter has timed out and
        // returned.
        auto done = std::make_shared<ReinitDone>(semaphore);
        QMetaObject::invokeMethod(
            m_linkContext, [this, done]() { onReInit(); }, Qt::QueuedConnection);
    }
    QDeadlineTimer deadline(reinitWaitLimitMs);
    while (!semaphore->tryAcquire(1, 10)) {
        if (deadline.hasExpired()) {
            TXLOG_WARNING << "Set switching baud rate timed out,BaudRate= " << baudRate;
            return;
        }
    }
}

void Devicebase::onReInit()
{
    qDebug() << "emit ReInitFlag";
    int rate;
    {
        QMutexLocker locker(&m_paramMutex);
        rate = m_params.baudRate;
    }
    reinit(rate);
}

void Devicebase::writeBytes(QByteArray bytes)
{
    if (bytes.isEmpty() || !isRunning())
        return;
    bool wasEmpty = false;
    {
        QMutexLocker locker(&m_writeMutex);
        // Only bytes that meet an empty buffer wake the timer; later ones ride along. Three calls
        // of 10 bytes within one interval cause one wake-up and one write of 30.
        wasEmpty = m_writeBuffer.isEmpty();
        m_writeBuffer.append(bytes);
    }
    // The write timer sleeps while nothing waits: the first bytes start it in the device thread,
    // so they go out within one timer interval as before.
    if (wasEmpty) {
        QMutexLocker locker(&m_linkContextMutex);
        if (m_writeContext) {
            QMetaObject::invokeMethod(
                m_writeContext,
                [this]() {
                    if (m_writeTimer && !m_writeTimer->isActive())
                        m_writeTimer->start();
                },
                Qt::QueuedConnection);
        }
    }
}

void Devicebase::relayReadyRead()
{
    emit readyRead(SAKDeviceProtectedSignal());
}

void Devicebase::threadExitFinishSignal()
{
    emit threadExitFinish(m_index);
}

void Devicebase::onReadyRead()
{
    QByteArray bytes = read();
    emit bytesRead(bytes);
}

void Devicebase::onWriteTimer()
{
    QByteArray pending;
    {
        QMutexLocker locker(&m_writeMutex);
        // Swapping empties the shared buffer at once, so the lock is not held during write() and
        // callers can go on queuing.
        pending.swap(m_writeBuffer);
    }
    if (!pending.isEmpty())
        write(pending);
    bool waiting = false;
    {
        QMutexLocker locker(&m_writeMutex);
        waiting = !m_writeBuffer.isEmpty();
    }
    if (m_writeTimer && waiting)
        m_writeTimer->start();
}

void Devicebase::run()
{
    TXLOG_INFO << threadIdText() << " Devicebase startup";
    m_deviceExist = true;

    auto *timer = new QTimer;
    timer->setInterval(10);
    timer->setSingleShot(true);
    m_writeTimer = timer;

    {
        QMutexLocker locker(&m_writeMutex);
        m_writeBuffer.clear();
    }

    // The rate-change context: requests posted to it run in this thread's event loop.
    QObject *context = nullptr;
    auto *writeContext = new QObject;
    {
        QMutexLocker locker(&m_linkContextMutex);
        m_writeContext = writeContext;
        if (!m_onlyWrite) {
            context = new QObject;
            m_linkContext = context;
        }
    }

    if (initialize()) {
        QMetaObject::Connection readConnection;
        // Direct, because this object lives in another thread and an automatic connection would
        // run read() there instead of in the device thread.
        if (!m_onlyWrite)
            readConnection = connect(this, &Devicebase::readyRead, this, &Devicebase::onReadyRead, Qt::DirectConnection);
        QMetaObject::Connection timerConnection =
            connect(timer, &QTimer::timeout, this, &Devicebase::onWriteTimer, Qt::DirectConnection);
        // Started once without a check, which sends whatever was queued while initialize() was
        // opening the link.
        timer->start();

        exec();

        if (readConnection)
            disconnect(readConnection);
        disconnect(timerConnection);
        timer->stop();
    }

    {
        QMutexLocker locker(&m_linkContextMutex);
        // The pointers are cleared under the lock before the objects go, so no other thread can
        // post to a deleted context.
        m_linkContext = nullptr;
        m_writeContext = nullptr;
    }
    delete context; // discards (and so releases) any rate change still queued to it
    delete writeContext;
    m_writeTimer = nullptr;
    delete timer;

    // Runs after a failed initialize() too, so it must cope with a link that is only partly set
    // up.
    uninitialize();
    TXLOG_INFO << threadIdText() << " Devicebase end-of-run";
}
