/*
 * Drives a firmware update worker over a routed link and records what it emits. The worker's
 * messages, progress and sent bytes are stored under m_mutex, while its done report is queued to
 * the thread that built the rig and unhooks the worker there. The link has to be opened before
 * start, which reads the link's parameters back from the device. waitDone then runs an event loop,
 * without which the queued report would not be delivered.
 */
#include "updaterig.h"

#include "updatehookup.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QTimer>

bool spinUntil(const std::function<bool()> &pred, int timeoutMs)
{
    if (pred())
        return true;
    // An event loop, not sleeps between polls: a transfer's round trips pass through this thread.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
        if (pred())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    // Asked once more, so a condition that came true just as the time ran out still counts.
    return pred();
}

UpdateRig::UpdateRig(RoutedLink::Kind kind, int index)
    : m_link(kind, index), m_worker(std::make_unique<DownLoadThread>()), m_context(std::make_unique<QObject>())
{
    DownLoadThread *worker = m_worker.get();
    // Recorded in the worker's thread, in the order emitted.
    QObject::connect(worker, &DownLoadThread::sendMessage, m_context.get(), [this](int, const QString &text) {
        QMutexLocker locker(&m_mutex);
        m_messages << text;
    }, Qt::DirectConnection);
    QObject::connect(worker, &DownLoadThread::sendProcessBar, m_context.get(), [this](int, int percent) {
        QMutexLocker locker(&m_mutex);
        m_progress << percent;
    }, Qt::DirectConnection);
    QObject::connect(worker, &DownLoadThread::sendCmdRequestnew, m_context.get(), [this](const QByteArray &bytes) {
        QMutexLocker locker(&m_mutex);
        m_sends << bytes;
    }, Qt::DirectConnection);
    // The dialog's answer to done, in the GUI thread.
    QObject::connect(worker, &DownLoadThread::done, m_context.get(), [this](int) {
        // Detached before the count goes up, so a caller that sees the new count finds the router
        // already released.
        UpdateHookup::detach(m_worker.get(), m_link.router());
        m_attached = false;
        QMutexLocker locker(&m_mutex);
        ++m_done;
    }, Qt::QueuedConnection);
    m_link.router()->AddDemanderFunc([this](QByteArray bytes, int) {
        QMutexLocker locker(&m_mutex);
        m_consumed += bytes;
    }, QStringLiteral("OutputThread"));
}

UpdateRig::~UpdateRig()
{
    // The worker is stopped and waited for before the unhooking. If its done report was still
    // queued, dropping the context leaves m_attached true and the detach happens here instead.
    m_worker->onStopUpdateThread();
    m_worker->wait(10000);
    m_context.reset(); // drops a done report still queued
    if (m_attached)
        UpdateHookup::detach(m_worker.get(), m_link.router());
    m_link.router()->stop();
    m_link.router()->ClearDemanderFunc();
}

bool UpdateRig::openSerial(const QString &port, int baud, int timeoutMs)
{
    tag_RECInfoA_t params;
    params.portName = port;
    params.baudRate = baud;
    m_link.open(params);
    return m_link.waitForRouting(timeoutMs);
}

bool UpdateRig::openTcp(quint16 port, int timeoutMs)
{
    tag_RECInfoA_t params;
    params.ipAddress = QStringLiteral("127.0.0.1");
    params.tcpPort = port;
    m_link.open(params);
    return m_link.waitForRouting(timeoutMs);
}

bool UpdateRig::start(const Params &params)
{
    m_worker->onStopUpdateThread();
    if (!UpdateHookup::attach(m_worker.get(), m_link.router()))
        return false;
    m_attached = true;
    // Counts on from earlier runs: with one run reported, waitDone now waits for a count of 2.
    m_expectedDone = doneCount() + 1;
    const tag_RECInfoA_t link = m_link.device()->getParametersContext();
    // Only openTcp sets a port here, so a nonzero one marks a TCP link.
    const bool tcp = link.tcpPort != 0;
    m_worker->setParameters(m_link.router()->curIndex(), m_link.router(), params.loaderFile, params.firmwareFile,
                            params.family, params.productName, params.softReset, link.baudRate, tcp);
    m_worker->start();
    return true;
}

bool UpdateRig::waitDone(int timeoutMs)
{
    // The done report can be handled while the worker's thread is still winding down, so the end
    // of the thread is awaited too.
    return spinUntil([this] { return doneCount() >= m_expectedDone && !m_attached && !m_worker->isRunning(); },
                     timeoutMs);
}

int UpdateRig::doneCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_done;
}

QStringList UpdateRig::messages() const
{
    QMutexLocker locker(&m_mutex);
    return m_messages;
}

bool UpdateRig::hasMessage(const QString &text) const
{
    return messages().contains(text);
}

bool UpdateRig::waitForMessage(const QString &text, int timeoutMs) const
{
    return spinUntil([&] { return hasMessage(text); }, timeoutMs);
}

QList<int> UpdateRig::progress() const
{
    QMutexLocker locker(&m_mutex);
    return m_progress;
}

QList<QByteArray> UpdateRig::sends() const
{
    QMutexLocker locker(&m_mutex);
    return m_sends;
}

QByteArray UpdateRig::consumed() const
{
    QMutexLocker locker(&m_mutex);
    return m_consumed;
}

void UpdateRig::clearConsumed()
{
    QMutexLocker locker(&m_mutex);
    m_consumed.clear();
}

bool UpdateRig::probeAnswers(int timeoutMs)
{
    clearConsumed();
    QDeadlineTimer deadline(timeoutMs);
    // A timeout of 1200 ms gives waits of at most 500, 500 and about 200 ms, with one probe before
    // each. The buffer is cleared only at the start, so a late answer to an earlier probe counts
    // as well.
    while (!deadline.hasExpired()) {
        m_link.router()->onToReceiveBuffer(MsgTransferStation::baudProbe);
        const bool answered = spinUntil([this] {
            // Searches everything gathered so far, because a reply may arrive in pieces:
            // "$PDTINFO,TX" alone does not match until its CR LF has followed.
            const QByteArray bytes = consumed();
            const int at = bytes.indexOf("$PDTINFO,");
            return at >= 0 && bytes.indexOf("\r\n", at) > at;
        }, static_cast<int>(qMin<qint64>(500, qMax<qint64>(1, deadline.remainingTime()))));
        if (answered)
            return true;
    }
    return false;
}
