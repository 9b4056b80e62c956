#pragma once
// The whole main program under load, for the load test and the whole-program benchmark: simulated
// receivers on pseudo-terminals, each connected through its own status-bar slot, recorded through
// the output window's save button, with the chosen windows opened from the button bar and the tools
// menu, exactly as a user does it. The receivers stream once startStreams() is called.
//
//   LoadRig rig;                       // needs a QApplication; works in a scratch directory
//   rig.startReceivers(4, 921600, bytes, false);
//   rig.connectAll() && rig.recordAll() && rig.openWindows({"output", "message"});
//   rig.startStreams();

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <memory>
#include <vector>

class MainWindow;
class QWidget;
namespace recsim {
class Simulator;
}

class LoadRig
{
public:
    LoadRig();
    ~LoadRig();

    bool isValid() const { return m_dir.isValid(); }
    QString workDir() const { return m_dir.path(); }

    // Every window the rig can open, in the order "all" opens them.
    static QStringList windowNames();

    // Starts `count` receivers (at most 4) on ptys at `rate`, each with its stream of at least
    // `streamBytes` bytes (sent once, or over and over with `loop`), and makes the main window.
    bool startReceivers(int count, int rate, qint64 streamBytes, bool loop);
    MainWindow *window() const { return m_window.get(); }
    int receiverCount() const { return int(m_sims.size()); }
    recsim::Simulator *receiver(int slot) const { return m_sims.at(size_t(slot)).get(); }
    QByteArray stream(int slot) const { return m_streams.value(slot); }

    // Each slot through its status-bar row at the receivers' rate; true once all show open links.
    bool connectAll(int timeoutMs = 30000);
    // Starts a recording of every slot from the output window (the main receiver is switched to
    // each slot in turn, then back to slot 0).
    bool recordAll();
    QString recordFile(int slot) const;
    // Shows exactly the named windows (see windowNames(); "all" for every one), closing the others;
    // false with *error naming the first one that did not show or close.
    bool openWindows(const QStringList &names, QString *error = nullptr);
    QWidget *windowNamed(const QString &name) const;

    // Starts every receiver's stream; bytesSent() counts from here.
    void startStreams();
    void stopStreams();
    qint64 bytesSent(int slot) const;
    qint64 recordedBytes(int slot) const;
    // Waits (running the event loop) until every record file holds what its receiver sent.
    bool waitForRecords(int timeoutMs);

    // Deletes the main window (the whole program's shutdown); returns how long it took.
    qint64 closeWindow();

private:
    bool connectSlot(int slot);
    // Opens or closes a window from the button bar or the tools menu.
    void toggleWindow(const QString &name);

    QTemporaryDir m_dir;
    int m_rate = 921600;
    std::vector<std::unique_ptr<recsim::Simulator>> m_sims;
    QVector<QByteArray> m_streams;
    QVector<qint64> m_sentAtStart;
    bool m_loop = false;
    std::unique_ptr<MainWindow> m_window;
};
