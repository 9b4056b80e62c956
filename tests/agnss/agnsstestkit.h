#pragma once
// Fixtures of the AGNSS engine tests: a configuration in a temporary program directory, a virtual
// clock (waits advance it at once), and a receiver link that plays the simulated receiver model in
// the engine's own thread on that clock, so a whole series runs deterministically in milliseconds.

#include "../support/sharedcaptures.h"
#include "agnssclock.h"
#include "agnssconfig.h"
#include "receiverlink.h"
#include "recsim/families/agnss.h"
#include "serialdealthread.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <memory>

namespace AgnssTest {

// 2024-03-05 06:07:00 UTC (14:07:00 in the CST-8 zone of the result tests).
constexpr qint64 kStartMs = 1709618820000LL;

inline std::unique_ptr<AgnssConfig> makeConfig(const QString &programDir, const QByteArray &ini = QByteArray())
{
    if (!ini.isNull()) {
        QFile file(QDir(programDir).filePath(QStringLiteral("AgnssConfig.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write(ini);
    }
    return std::make_unique<AgnssConfig>(programDir);
}

class VirtualClock : public AgnssClock
{
public:
    explicit VirtualClock(qint64 startMs = kStartMs) : m_now(startMs) {}
    qint64 nowMs() override { return m_now; }
    void wait(int ms, const Idle & = Idle()) override
    {
        m_now += qMax(0, ms);
        if (onWait)
            onWait(m_now);
    }
    // Called in the engine's thread after every wait (set before the series starts).
    std::function<void(qint64)> onWait;

private:
    std::atomic<qint64> m_now;
};

class ScriptedReceiverLink : public ReceiverLink
{
public:
    ScriptedReceiverLink(std::shared_ptr<AgnssClock> clock, const recsim::families::AgnssReceiverOptions &options)
        : m_clock(std::move(clock)), m_model(options)
    {}
    bool probe(const QString &, int) override { return probeOk; }
    bool open(const QString &, int) override
    {
        m_open = probeOk;
        return m_open;
    }
    void close() override { m_open = false; }
    bool isOpen() override { return m_open && (vanishAtMs < 0 || m_clock->nowMs() < vanishAtMs); }
    bool write(const QByteArray &bytes) override
    {
        if (!isOpen())
            return false;
        m_model.receive(bytes, m_clock->nowMs());
        return true;
    }
    void flush() override {}
    QByteArray read() override { return isOpen() ? m_model.output(m_clock->nowMs()) : QByteArray(); }
    void waitForBytes(qint64) override {} // virtual time: the model produces what is due at read()

    recsim::families::AgnssReceiverModel &model() { return m_model; }
    bool probeOk = true;
    qint64 vanishAtMs = -1; // the port disappears at this moment

private:
    std::shared_ptr<AgnssClock> m_clock;
    recsim::families::AgnssReceiverModel m_model;
    bool m_open = false;
};

// Texts the engine reports, with the engine clock's time when each was reported.
struct Reports
{
    QMutex mutex;
    QStringList texts;
    QList<qint64> times;

    void attach(SerialDealThread &engine, std::shared_ptr<AgnssClock> clock)
    {
        QObject::connect(
            &engine, &SerialDealThread::ReciveError, &engine,
            [this, clock](const QString &text) {
                QMutexLocker locker(&mutex);
                texts << text;
                times << clock->nowMs();
            },
            Qt::DirectConnection);
    }
    QStringList all()
    {
        QMutexLocker locker(&mutex);
        return texts;
    }
};

// One engine on virtual time with a scripted receiver.
struct VirtualBench
{
    std::shared_ptr<VirtualClock> clock;
    std::shared_ptr<ScriptedReceiverLink> link;
    std::unique_ptr<SerialDealThread> engine;
    Reports reports;

    VirtualBench(AgnssConfig *config, const recsim::families::AgnssReceiverOptions &options = {},
                 qint64 startMs = kStartMs)
        : clock(std::make_shared<VirtualClock>(startMs))
    {
        link = std::make_shared<ScriptedReceiverLink>(clock, options);
        engine = std::make_unique<SerialDealThread>(nullptr, config);
        engine->setClock(clock);
        engine->setLink(link);
        reports.attach(*engine, clock);
    }

    // Runs one series to its end (bounded in real time).
    bool run(int realTimeoutMs = 60000)
    {
        if (!engine->openPort(QStringLiteral("ttyVIRTUAL"), 115200))
            return false;
        engine->start();
        return engine->wait(realTimeoutMs);
    }

    // Command lines the receiver got, as (virtual time, line).
    QList<recsim::families::AgnssReceiverModel::TimedBytes> commands() { return link->model().commands(); }
    QList<qint64> timesOf(const QByteArray &prefix)
    {
        QList<qint64> times;
        const auto all = commands();
        for (const auto &c : all) {
            if (c.bytes.startsWith(prefix))
                times << c.at;
        }
        return times;
    }
};

// Assistance data: the ephemeris frames of a shared capture.
inline QByteArray captureBytes(const QString &name)
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ephemeris frames of every system in the reference station's capture, as the store keeps them.
inline QByteArray ephemerisFrames()
{
    return filterRtcm(captureBytes(QStringLiteral("gpsd-rtcm3.2.log")), 1, 31);
}

} // namespace AgnssTest
