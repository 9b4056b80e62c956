#pragma once
// Shared wiring for the link tests: a device and its router connected as the main window connects
// them, the application log captured, and thread-safe event recorders.

#include "applog.h"
#include "commonhelpers.h"
#include "msgtransferstation.h"
#include "serialdevice.h"
#include "tcpclientdevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <QVariantList>
#include <memory>

// Collects application log lines from every thread.
class LogCapture
{
public:
    LogCapture()
    {
        AppLog::setObserver([this](AppLog::Level level, const QString &line) {
            QMutexLocker locker(&m_mutex);
            m_lines << line;
            m_levels << level;
        });
    }
    ~LogCapture() { AppLog::setObserver(nullptr); }
    QStringList lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    bool contains(const QString &text) const
    {
        const QStringList all = lines();
        for (const QString &line : all) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    // The level of the first line holding text; -1 when there is none.
    int levelOf(const QString &text) const
    {
        QMutexLocker locker(&m_mutex);
        for (int i = 0; i < m_lines.size(); ++i) {
            if (m_lines.at(i).contains(text))
                return int(m_levels.at(i));
        }
        return -1;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
        m_levels.clear();
    }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    QList<AppLog::Level> m_levels;
};

// Thread-safe list of values (signal arguments recorded from any thread).
template<typename T>
class Recorder
{
public:
    void add(const T &value)
    {
        QMutexLocker locker(&m_mutex);
        m_values << value;
    }
    QList<T> values() const
    {
        QMutexLocker locker(&m_mutex);
        return m_values;
    }
    int count() const
    {
        QMutexLocker locker(&m_mutex);
        return m_values.size();
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_values.clear();
    }

private:
    mutable QMutex m_mutex;
    QList<T> m_values;
};

// Spins the caller's event loop until pred() or the time-out.
template<typename Pred>
inline bool waitFor(Pred pred, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// One receiver slot: device + router wired as in the main window.
struct LinkUnderTest
{
    std::unique_ptr<Devicebase> device;
    std::unique_ptr<MsgTransferStation> station;
    Recorder<bool> baudResults;
    Recorder<QString> typeResults;
    Recorder<int> rateChanges;  // ReInitFlag, in the router thread
    Recorder<QString> events;   // "success:<state>", "error:<state>", "exit"
    Recorder<QByteArray> consumed; // bytes routed to the consumer "OutputThread"

    LinkUnderTest(int index, bool serial)
    {
        if (serial)
            device = std::make_unique<SerialDevice>(index, nullptr);
        else
            device = std::make_unique<TcpClientDevice>(index, nullptr);
        station = std::make_unique<MsgTransferStation>(index);
        Devicebase *d = device.get();
        MsgTransferStation *s = station.get();
        QObject::connect(d, SIGNAL(bytesRead(QByteArray)), s, SLOT(onUpdataBuffer(QByteArray)));
        QObject::connect(s, &MsgTransferStation::OnWriteRead, d, &Devicebase::writeBytes, Qt::DirectConnection);
        if (serial)
            QObject::connect(s, &MsgTransferStation::OnChangeBaudRate, d, &Devicebase::setReInitFlag, Qt::DirectConnection);
        QObject::connect(d, &Devicebase::successOccurred, s, [this, s](int, int state) {
            events.add(QStringLiteral("success:%1").arg(state));
            startThread(s);
        });
        QObject::connect(d, &Devicebase::errorOccurred, s,
                         [this](int, int state) { events.add(QStringLiteral("error:%1").arg(state)); });
        QObject::connect(d, &Devicebase::threadExitFinish, s, [this](int) { events.add(QStringLiteral("exit")); });
        QObject::connect(d, &Devicebase::ReInitFlag, s, [this](int rate) { rateChanges.add(rate); }, Qt::DirectConnection);
        QObject::connect(s, &MsgTransferStation::Baudraterecognition, s, [this](int, bool ok) { baudResults.add(ok); });
        QObject::connect(s, &MsgTransferStation::ReceiveTypeRecognition, s,
                         [this](int, const QString &name) { typeResults.add(name); });
        s->AddDemanderFunc([this](QByteArray bytes, int) { consumed.add(bytes); }, QStringLiteral("OutputThread"));
    }

    ~LinkUnderTest() { stop(); }

    void openSerial(const QString &port, int baud)
    {
        tag_RECInfoA_t p;
        p.portName = port;
        p.baudRate = baud;
        device->setParametersContext(p);
        device->start();
    }

    void openTcp(const QString &host, quint16 port)
    {
        tag_RECInfoA_t p;
        p.ipAddress = host;
        p.tcpPort = port;
        device->setParametersContext(p);
        device->start();
    }

    // As the main window stops a slot's link: router first (it hands on what it holds as it leaves),
    // then the device; what the device read meanwhile follows.
    bool stop(int timeoutMs = 5000)
    {
        const bool routerStopped = !station || station->stop(timeoutMs);
        const bool deviceStopped = !device || quitThread(device.get(), timeoutMs, false);
        if (station && routerStopped && station->reachedRouting())
            station->dispatchPending();
        return routerStopped && deviceStopped;
    }

    QByteArray consumedBytes() const
    {
        QByteArray all;
        const QList<QByteArray> parts = consumed.values();
        for (const QByteArray &part : parts)
            all += part;
        return all;
    }
};
