#pragma once
// The simulated receiver (tests and demos). It plays one receiver on a pseudo-terminal or on a
// loopback TCP port, in a thread of its own (so a test's GUI-thread waits never starve it):
//  - it answers only when the link runs at its own rate (pty: the speed the program set on the
//    slave, read through tcgetattr on the master; TCP links have no rate and always match); at a
//    wrong rate it understands nothing and its output arrives as noise (bytes 0x80-0xFF);
//  - it answers the commands of its reply families (recsim/family.h; "base" answers the probes
//    "$PDTINFO", "version" and "versiona") and the rules a test adds;
//  - it streams a scripted or recorded file at a chosen rate;
//  - it records every byte it receives, so tests can assert exact command bytes;
//  - it can be silent, drop its TCP clients and close its pty (a vanished port).
//
//   recsim::Simulator sim({921600, "UM980"});
//   const QString port = sim.startPty();           // give this path to the program
//   ...
//   QVERIFY(sim.waitForReceived("$PDTINFO\r\n", 2000));
//
// Every public function is thread-safe. Handlers of rules run in the simulator's thread.

#include "recsim/family.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QThread;

namespace recsim {

class SimCore;

struct Options
{
    int rate = 115200;                          // the receiver's own serial rate
    QString product = QStringLiteral("TX980");  // product name in the probe replies
    QStringList families;                       // reply families besides "base" (always active)
    bool silent = false;                        // answers nothing, streams nothing
    bool noiseWhenMismatched = true;            // output at a wrong link rate arrives as noise
    QMap<QString, QString> options;             // free-form options read by the families
};

// One chunk as it was read from the link, with the link rate at that moment (0 for TCP).
struct ReceivedChunk
{
    int linkRate = 0;
    bool understood = false; // the link rate matched the receiver's rate
    QByteArray bytes;
};

class Simulator : public QObject
{
    Q_OBJECT

public:
    explicit Simulator(const Options &options = Options(), QObject *parent = nullptr);
    Simulator(int rate, const QString &product, QObject *parent = nullptr);
    ~Simulator() override;

    // --- links ---
    // Opens a pseudo-terminal; returns the slave's path (what the program opens), empty on failure.
    QString startPty();
    // Listens on 127.0.0.1 (port 0: any free port); returns the port, 0 on failure.
    quint16 startTcp(quint16 port = 0);
    // Closes every link.
    void stop();
    QString ptyPath() const;
    quint16 tcpPort() const;
    // The pty's current link rate as the program set it (0: TCP or no pty; 50: nobody has set one).
    int linkRate() const;
    int clientCount() const;
    // TCP: closes every client connection (abort: reset instead of an orderly close).
    void dropClients(bool abort = false);
    // Closes the pty: its path vanishes, as when a USB receiver is unplugged.
    void closePty();

    // --- behaviour ---
    void setRate(int rate);
    int rate() const;
    void setProduct(const QString &product);
    QString product() const;
    void setSilent(bool silent);
    bool isSilent() const;
    void setOption(const QString &key, const QString &value);
    QString option(const QString &key, const QString &fallback = QString()) const;
    void addFamily(const QString &name);
    // Runs the named event of the active families (in the simulator's thread); false when none has it.
    bool trigger(const QString &event);
    // A state value kept by the families (Context::value), e.g. "xmodem/image".
    QVariant value(const QString &key) const;
    // A test's own rule; rules added later win over earlier ones and over the families.
    void addRule(const Rule &rule);
    void addRule(const Matcher &match, const Handler &reply);
    void clearRules();

    // --- output ---
    // Bytes as the receiver sends them (honours rate and silence).
    void send(const QByteArray &bytes);
    // Bytes onto the link whatever the rate (not when silent).
    void sendRaw(const QByteArray &bytes);
    void stream(const QByteArray &data, const StreamOptions &options = StreamOptions());
    // A recorded file, each text line ending with CR LF as a receiver sends it (withReceiverLineEnds).
    bool streamFile(const QString &path, const StreamOptions &options = StreamOptions());
    void stopStream();
    bool isStreaming() const;
    qint64 bytesSent() const;

    // --- what it received ---
    QByteArray received() const;           // every byte, as received
    QByteArray receivedUnderstood() const; // the bytes received while the link rate matched
    QList<ReceivedChunk> receivedChunks() const;
    QList<QByteArray> commands() const;    // command lines it understood, without line ends
    void clearReceived();
    // Waits (processing the caller's events) until the received bytes contain `pattern`.
    bool waitForReceived(const QByteArray &pattern, int timeoutMs);
    // Waits until `count` command lines (in total) have been understood.
    bool waitForCommands(int count, int timeoutMs);
    // Waits until the pty's link rate is `rate`.
    bool waitForLinkRate(int rate, int timeoutMs);
    bool waitForClients(int count, int timeoutMs);

signals:
    // Emitted in the simulator's thread (queued to receivers elsewhere).
    void bytesReceived(QByteArray bytes, int linkRate);
    void commandReceived(QByteArray line);
    void clientConnected();
    void clientDisconnected();
    void streamFinished();

private:
    friend class SimCore;
    template<typename F>
    void inCore(F f);
    template<typename Pred>
    bool waitUntil(Pred pred, int timeoutMs);

    mutable QMutex m_mutex;
    Options m_options;
    QList<Rule> m_rules;
    QList<ReceivedChunk> m_chunks;
    QByteArray m_received;
    QByteArray m_understood;
    QList<QByteArray> m_commands;
    qint64 m_bytesSent = 0;
    bool m_streaming = false;
    int m_clientCount = 0;
    QString m_ptyPath;
    quint16 m_tcpPort = 0;

    QThread *m_thread = nullptr;
    SimCore *m_core = nullptr;
};

} // namespace recsim
