#pragma once
// A firmware update worker hooked to a receiver link the way the update dialog hooks it: the
// worker's consumer "UpdateFW" on the link's router, its bytes on the router's update road, the
// router in update mode, all undone when the worker reports done (UpdateHookup). Besides, the rig
// keeps an ordinary consumer on the router (what the receiver says outside the update) and records
// the worker's messages, progress values and every chunk the worker sent.
//
//   UpdateRig rig(RoutedLink::Kind::Serial);
//   rig.openSerial(sim.startPty(), 115200);
//   rig.worker().setClock(std::make_shared<ScaledUpdateClock>(10));
//   rig.start({imagePath, QString(), 1, "TX980", true});
//   QVERIFY(rig.waitDone(20000));

#include "downloadthread.h"
#include "routedlink.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

// Runs the caller's event loop until pred() holds or timeoutMs passed; pred() at the end.
bool spinUntil(const std::function<bool()> &pred, int timeoutMs);

class UpdateRig
{
public:
    struct Params
    {
        QString firmwareFile;
        QString loaderFile;
        int family = 1; // eRecType
        QString productName = QStringLiteral("TX980");
        bool softReset = false;
    };

    explicit UpdateRig(RoutedLink::Kind kind, int index = 0);
    ~UpdateRig();
    UpdateRig(const UpdateRig &) = delete;
    UpdateRig &operator=(const UpdateRig &) = delete;

    // Opens the link and waits (bounded) until the router routes with its buffers emptied.
    bool openSerial(const QString &port, int baud, int timeoutMs = 5000);
    bool openTcp(quint16 port, int timeoutMs = 5000);

    DownLoadThread &worker() { return *m_worker; }
    MsgTransferStation *router() const { return m_link.router(); }
    Devicebase *device() const { return m_link.device(); }

    // As the dialog starts one worker: hook-up, the link's configured rate from the device,
    // parameters, thread start. False when the router refused the hook-up.
    bool start(const Params &params);
    // Waits (processing events) until the worker reported done and was let go.
    bool waitDone(int timeoutMs);
    bool attached() const { return m_attached; }
    int doneCount() const;

    QStringList messages() const;
    bool hasMessage(const QString &text) const;
    bool waitForMessage(const QString &text, int timeoutMs) const;
    QList<int> progress() const;
    QList<QByteArray> sends() const;

    // What the receiver sent while the router was not in update mode.
    QByteArray consumed() const;
    void clearConsumed();
    // Sends "$PDTINFO\r\n" by the router's ordinary road (again every 500 ms); true once a
    // "$PDTINFO," reply line is seen.
    bool probeAnswers(int timeoutMs);

private:
    RoutedLink m_link;
    std::unique_ptr<DownLoadThread> m_worker;
    std::unique_ptr<QObject> m_context; // the dialog's side: receives done in the GUI thread
    bool m_attached = false;
    mutable QMutex m_mutex;
    int m_done = 0;
    int m_expectedDone = 1;
    QStringList m_messages;
    QList<int> m_progress;
    QList<QByteArray> m_sends;
    QByteArray m_consumed;
};
