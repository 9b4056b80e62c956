#pragma once
// The RTCM tools' test bench: up to four receiver slots as the main window keeps them (RecInfo
// records of RoutedLinks on ptys to simulated receivers), with optional decoders, a settings store
// and a password key of the test's own.

#include "decoderobject.h"
#include "msgtransferstation.h"
#include "ptypair.h"
#include "recinfo.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "secretstore.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <thread>
#include <unistd.h>

class RtcmRig
{
public:
    RtcmRig()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        SecretStore::setKeyFilePath(m_dir.filePath(QStringLiteral("secret.key")));
    }
    ~RtcmRig()
    {
        for (int slot = 0; slot < 4; ++slot)
            closeSlot(slot);
        SecretStore::setKeyFilePath(QString());
    }

    // An open serial receiver in slot: a simulated receiver on a pty behind a device and router.
    recsim::Simulator *openSerial(int slot, int rate = 115200)
    {
        recsim::Options options;
        options.rate = rate;
        return openSerial(slot, options);
    }
    recsim::Simulator *openSerial(int slot, const recsim::Options &options)
    {
        const int rate = options.rate;
        auto &s = m_slots[slot];
        s.sim = std::make_unique<recsim::Simulator>(options);
        const QString path = s.sim->startPty();
        s.link = std::make_unique<RoutedLink>(RoutedLink::Kind::Serial, slot);
        tag_RECInfoA_t params;
        params.portName = path;
        params.baudRate = rate;
        s.link->open(params);
        if (!s.link->waitForRouting(5000))
            return nullptr;
        RecInfo &rec = records[slot];
        rec.portName = path;
        rec.baudRate = rate;
        rec.device = s.link->device();
        rec.station = s.link->router();
        rec.connectType = SerialLink;
        rec.isOpen = true;
        rec.name = QStringLiteral("Receiver%1").arg(slot + 1);
        s.sim->clearReceived();
        return s.sim.get();
    }

    // A decoder on the slot's router, running, as the main window starts it.
    DecoderObject *startDecoder(int slot)
    {
        auto &s = m_slots[slot];
        s.decoder = std::make_unique<DecoderObject>();
        s.decoder->setRecPara(slot, RecTypeVX8);
        records[slot].station->AddDemanderFunc(s.decoder->m_demander, QStringLiteral("DecoderObject"));
        s.decoder->start();
        decoders[slot] = s.decoder.get();
        return s.decoder.get();
    }

    void closeSlot(int slot)
    {
        auto &s = m_slots[slot];
        if (s.decoder) {
            records[slot].station->RemoveDemanderFunc(QStringLiteral("DecoderObject"));
            s.decoder->m_runFlag = 0;
            s.decoder->quit();
            s.decoder->wait(5000);
        }
        s.link.reset();
        s.decoder.reset();
        s.sim.reset();
        records[slot] = RecInfo();
        decoders[slot] = nullptr;
    }

    // The first open slot whose router no longer answers within timeoutMs, or -1. A router whose
    // consumer table stays locked (a consumer that waits on its own router while it dispatches)
    // would hold every later step, its removal at the end of a test included, for ever; it is
    // asked from a helper thread so the test can say so instead.
    int stuckRouter(int timeoutMs = 3000) const
    {
        for (int slot = 0; slot < 4; ++slot) {
            MsgTransferStation *router = records[slot].station;
            if (!router)
                continue;
            auto answered = std::make_shared<std::promise<void>>();
            std::future<void> done = answered->get_future();
            std::thread([router, answered] {
                router->IsDemanderExist(QStringLiteral("probe"));
                answered->set_value();
            }).detach();
            if (done.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
                return slot;
        }
        return -1;
    }

    recsim::Simulator *sim(int slot) const { return m_slots[slot].sim.get(); }
    QString settingsDir() const { return m_dir.path(); }

    RecInfo records[4];
    DecoderObject *decoders[4] = {nullptr, nullptr, nullptr, nullptr};
    int mainIndex = -1;

private:
    struct Slot
    {
        std::unique_ptr<recsim::Simulator> sim;
        std::unique_ptr<RoutedLink> link;
        std::unique_ptr<DecoderObject> decoder;
    };
    QTemporaryDir m_dir;
    Slot m_slots[4];
};

// Waits for condition in real time and fails the test with message (a text, made only then) when it
// does not come: QTRY's macros wait three times their time-out before they fail.
#define RTCM_WAIT_FOR(condition, timeoutMs, message)                                       \
    do {                                                                                   \
        if (!QTest::qWaitFor([&]() { return bool(condition); }, timeoutMs))                \
            QFAIL(qPrintable(QString(message)));                                           \
    } while (false)

// Reads what has arrived on a pty's master side (the far end of a write-only port).
inline QByteArray drainPty(const PtyPair &pty)
{
    QByteArray out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pty.masterFd(), buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, int(n));
    }
    return out;
}

// Writes all bytes to a pty's master side, waiting while the line is full.
inline bool writePty(const PtyPair &pty, const QByteArray &bytes, int timeoutMs = 10000)
{
    int done = 0;
    QElapsedTimer clock;
    clock.start();
    while (done < bytes.size()) {
        const ssize_t n = ::write(pty.masterFd(), bytes.constData() + done, size_t(qMin(1024, bytes.size() - done)));
        if (n > 0)
            done += int(n);
        else if (clock.elapsed() > timeoutMs)
            return false;
        else
            QTest::qWait(2);
    }
    return true;
}

// Every settings file below a folder, as one text (to look for clear passwords).
inline QByteArray settingsText(const QString &dir)
{
    QByteArray all;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}
