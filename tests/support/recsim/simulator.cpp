/*
 * Runs a fake receiver in a thread of its own and offers it to tests as a pty, a TCP port or both.
 * Simulator is the face for the test's thread: it hands work to SimCore through inCore and shares
 * options, records and counters with it under one mutex. Bytes that arrive are recorded, cut into
 * lines and matched against the test's rules and then the families' rules; the replies go into a
 * timed queue that ends in emitOutput, where a recorded stream and direct sends join them. On the
 * pty, a rate mismatch garbles ordinary output.
 */
#include "recsim/simulator.h"

#include "ptypair.h"
#include "recsim/loadstream.h"
#include "recsim/sentences.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QVariantMap>
#include <cerrno>
#include <deque>
#include <unistd.h>

namespace recsim {

namespace {
constexpr int kNoClientRate = 50;          // the pty's rate while no program has set one
constexpr int kMaxPending = 8 * 1024 * 1024; // bytes waiting for the pty at most
// The longest run without a line end that processPending keeps; beyond it the bytes are dropped,
// so endless input cannot grow the buffer.
constexpr int kMaxLine = 64 * 1024;
} // namespace

// The simulated receiver's engine; lives in the simulator's thread.
class SimCore : public QObject, public Context
{
public:
    explicit SimCore(Simulator *owner) : m_owner(owner) {}

    // Runs through inCore and not in the constructor, because a QTimer must be started from the
    // thread it lives in. The schedule timer fires once and is armed again for the next due item;
    // the other two repeat while a stream or a pty is active.
    void init()
    {
        m_clock.start();
        m_scheduleTimer = new QTimer(this);
        m_scheduleTimer->setSingleShot(true);
        m_scheduleTimer->setTimerType(Qt::PreciseTimer);
        connect(m_scheduleTimer, &QTimer::timeout, this, [this]() { pumpSchedule(); });
        m_streamTimer = new QTimer(this);
        m_streamTimer->setInterval(10);
        m_streamTimer->setTimerType(Qt::PreciseTimer);
        connect(m_streamTimer, &QTimer::timeout, this, [this]() { streamTick(); });
        m_rateTimer = new QTimer(this);
        m_rateTimer->setInterval(20);
        connect(m_rateTimer, &QTimer::timeout, this, [this]() { checkLinkRate(); });
    }

    // Used by stop() and by the destructor. The timers stay, so openPty and listenTcp work again
    // afterwards. Queued replies are dropped and their `then` callbacks do not run.
    void shutdown()
    {
        stopStream();
        closePty();
        closeTcp();
        m_schedule.clear();
    }

    // ---------------------------------------------------------------- pty
    QString openPty()
    {
        // Opening again replaces the earlier pty, together with the output still waiting for it.
        closePty();
        if (!m_pty.open(kNoClientRate))
            return QString();
        m_readNotifier = new QSocketNotifier(m_pty.masterFd(), QSocketNotifier::Read, this);
        connect(m_readNotifier, &QSocketNotifier::activated, this, [this]() { onPtyReadable(); });
        m_writeNotifier = new QSocketNotifier(m_pty.masterFd(), QSocketNotifier::Write, this);
        // A pty with room in its buffer is writable, so an enabled write notifier would fire
        // without pause; flushPty turns it on just while bytes wait.
        m_writeNotifier->setEnabled(false);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, [this]() { flushPty(); });
        m_lastLinkRate = kNoClientRate;
        m_rateTimer->start();
        return m_pty.slavePath();
    }

    void closePty()
    {
        // The notifiers go before the descriptor is closed: a QSocketNotifier must not watch a
        // closed one, whose number the system may hand out again.
        delete m_readNotifier;
        m_readNotifier = nullptr;
        delete m_writeNotifier;
        m_writeNotifier = nullptr;
        m_ptyOut.clear();
        m_pty.close();
        if (m_rateTimer)
            m_rateTimer->stop();
    }

    int linkRate() const { return m_pty.isOpen() ? m_pty.slaveRate() : 0; }

    // The rate is polled, by m_rateTimer and before each batch of input is judged. Comparing with
    // the last rate makes this act once per change: a step from 115200 to kNoClientRate discards
    // the waiting output then, and not again at the next poll.
    void checkLinkRate()
    {
        const int now = linkRate();
        if (now != m_lastLinkRate) {
            if (now == kNoClientRate && m_pty.isOpen()) {
                // The program has closed the port: what waits for it is stale.
                m_ptyOut.clear();
                m_pty.flush();
            }
            m_lastLinkRate = now;
        }
    }

    void onPtyReadable()
    {
        QByteArray bytes;
        char buffer[65536];
        // Collects what the kernel holds into one chunk, until a read finds nothing. This relies
        // on a non-blocking master descriptor; a blocking one would hang the simulator's thread
        // here.
        for (;;) {
            const ssize_t n = ::read(m_pty.masterFd(), buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, static_cast<int>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                // EIO: no slave side open any more (cannot happen while we hold it); stop listening.
                if (m_readNotifier)
                    m_readNotifier->setEnabled(false);
            }
            break;
        }
        if (bytes.isEmpty())
            return;
        checkLinkRate();
        const int link = linkRate();
        // Auto-baud switches before the bytes are judged, so the batch that caused the switch is
        // already understood. With 115200 in m_autoBaud, a receiver at 9600 that gets bytes at
        // 115200 moves to 115200; a rate outside the list leaves it at 9600 and the bytes count as
        // garbled.
        if (link != rate() && m_autoBaud.contains(link))
            setRate(link);
        onReceived(bytes, link, link == rate());
    }

    void writePty(const QByteArray &bytes)
    {
        if (!m_pty.isOpen())
            return;
        // The new bytes are dropped whole, not cut to fit, and those already queued stay.
        if (m_ptyOut.size() + bytes.size() > kMaxPending)
            return; // nobody reads: a real receiver's bytes would be lost on the line too
        m_ptyOut += bytes;
        flushPty();
    }

    void flushPty()
    {
        // A partial write removes what the kernel took and tries again. A full buffer or another
        // error ends the loop; the rest stays queued for the write notifier.
        while (!m_ptyOut.isEmpty() && m_pty.isOpen()) {
            const ssize_t n = ::write(m_pty.masterFd(), m_ptyOut.constData(), static_cast<size_t>(m_ptyOut.size()));
            if (n > 0) {
                m_ptyOut.remove(0, static_cast<int>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        if (m_writeNotifier)
            m_writeNotifier->setEnabled(!m_ptyOut.isEmpty());
    }

    // ---------------------------------------------------------------- TCP
    quint16 listenTcp(quint16 port)
    {
        // A second call replaces the earlier server and drops its clients. Port 0 lets the system
        // choose one, so the caller must use the returned port; a return of 0 means that listening
        // failed.
        closeTcp();
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, port)) {
            delete m_server;
            m_server = nullptr;
            return 0;
        }
        connect(m_server, &QTcpServer::newConnection, this, [this]() { onNewConnection(); });
        return m_server->serverPort();
    }

    void onNewConnection()
    {
        // Several connections may be waiting by the time the signal is handled, so they are taken
        // until none is left.
        while (m_server && m_server->hasPendingConnections()) {
            QTcpSocket *socket = m_server->nextPendingConnection();
            m_clients << socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() {
                const QByteArray bytes = socket->readAll();
                // TCP has no line rate: the link is recorded as 0 and the bytes count as
                // understood whatever the receiver's rate is.
                if (!bytes.isEmpty())
                    onReceived(bytes, 0, true);
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
                if (m_clients.removeOne(socket)) {
                    setClientCount();
                    emit m_owner->clientDisconnected();
                }
                socket->deleteLater();
            });
            // The count is updated before the signal, so a slot that asks clientCount() sees the
            // new client.
            setClientCount();
            emit m_owner->clientConnected();
        }
    }

    void dropClients(bool abort)
    {
        // The list is emptied and each socket's signals are cut before it closes. Otherwise the
        // lambda for `disconnected` would run too; this way clientDisconnected comes once per
        // socket, from here.
        const QList<QTcpSocket *> clients = m_clients;
        m_clients.clear();
        for (QTcpSocket *socket : clients) {
            socket->disconnect(this);
            if (abort)
                socket->abort();
            else {
                // A gentle close still sends what the socket has queued. The wait gives it up to
                // 200 ms per client, and the simulator's thread does nothing else meanwhile.
                socket->disconnectFromHost();
                if (socket->state() != QAbstractSocket::UnconnectedState)
                    socket->waitForDisconnected(200);
            }
            socket->deleteLater();
            emit m_owner->clientDisconnected();
        }
        setClientCount();
    }

    void closeTcp()
    {
        // Sockets from nextPendingConnection are children of the server and would be deleted with
        // it, leaving dangling pointers in m_clients, so they are let go first.
        dropClients(true);
        delete m_server;
        m_server = nullptr;
    }

    void setClientCount()
    {
        // m_clients belongs to the simulator's thread; other threads read this copy of its size
        // under the mutex.
        QMutexLocker locker(&m_owner->m_mutex);
        m_owner->m_clientCount = m_clients.size();
    }

    // ---------------------------------------------------------------- input
    void onReceived(const QByteArray &bytes, int link, bool understood)
    {
        {
            // Recording comes before any interpretation, so received() and the chunks show garbled
            // bytes as well, while m_understood leaves them out. The lock ends before the signal
            // because a directly connected slot may call accessors that take it.
            QMutexLocker locker(&m_owner->m_mutex);
            m_owner->m_received += bytes;
            if (understood)
                m_owner->m_understood += bytes;
            m_owner->m_chunks << ReceivedChunk{link, understood, bytes};
        }
        emit m_owner->bytesReceived(bytes, link);
        if (!understood) {
            m_pending.clear(); // garbled at a wrong rate
            m_skipLf = false;
            return;
        }
        // A command may arrive in pieces and waits here for its line end. The pty and the TCP
        // clients share this buffer and the mode, as they share one receiver.
        m_pending += bytes;
        processPending();
    }

    // The first handler for the mode wins, in family order. The pointer aims into m_activeFamilies
    // and is valid until refreshFamilies rebuilds that list.
    const RawHandler *rawHandlerFor(const QString &mode)
    {
        for (const Family &family : m_activeFamilies) {
            for (const RawHandler &handler : family.raw) {
                if (handler.mode == mode)
                    return &handler;
            }
        }
        return nullptr;
    }

    void processPending()
    {
        refreshFamilies();
        // Completes a CR LF split over two reads. After "LOG\r" the line is handled at once and
        // the flag set; if the next bytes are "\nVERSION\r\n", the leading LF is removed here, so
        // a raw handler does not see it as data either.
        if (m_skipLf && !m_pending.isEmpty()) {
            if (m_pending.at(0) == '\n')
                m_pending.remove(0, 1);
            m_skipLf = false;
        }
        for (;;) {
            // A mode with a raw handler gets the bytes uncut; a mode without one still takes
            // lines, matched by the rules of that mode. The mode is looked up on each pass because
            // a handler or a reply can change it, and the remaining bytes then follow the new
            // mode.
            if (!m_mode.isEmpty()) {
                if (const RawHandler *handler = rawHandlerFor(m_mode)) {
                    const RawHandler copy = *handler; // the handler may change the families' state
                    const int used = copy.handle(m_pending, *this);
                    // Zero or less means that the handler needs more input: the bytes stay and are
                    // offered again, together with the next arrival.
                    if (used <= 0)
                        return;
                    // The handler may have emptied m_pending through discardInput, so the count it
                    // returns is capped at what is left.
                    m_pending.remove(0, qMin(used, m_pending.size()));
                    if (m_pending.isEmpty())
                        return;
                    continue;
                }
            }
            int end = -1;
            for (int i = 0; i < m_pending.size(); ++i) {
                if (m_pending.at(i) == '\r' || m_pending.at(i) == '\n') {
                    end = i;
                    break;
                }
            }
            if (end < 0) {
                if (m_pending.size() > kMaxLine)
                    m_pending.clear();
                return;
            }
            const QByteArray line = m_pending.left(end);
            // CR LF (or LF CR) ends one line, not two: take the pair together.
            int used = end + 1;
            if (used < m_pending.size() && m_pending.at(used) != m_pending.at(end)
                && (m_pending.at(used) == '\r' || m_pending.at(used) == '\n'))
                ++used;
            else if (used == m_pending.size() && m_pending.at(end) == '\r')
                m_skipLf = true;
            // The line is removed before it is handled, since a reply can call discardInput or
            // change the mode; m_pending must then hold just what follows the line.
            m_pending.remove(0, used);
            // Trimming is for the test alone: blank lines are skipped, but a command is recorded
            // and matched with its outer spaces.
            if (!line.trimmed().isEmpty())
                handleLine(line);
        }
    }

    void handleLine(const QByteArray &line)
    {
        bool silent = false;
        QList<Rule> rules;
        {
            // The rules are copied under the lock and run without it, because their functions may
            // call Context methods such as rate() that take the mutex. The command is recorded
            // before the silent check, so commands() shows it even when the receiver does not
            // answer.
            QMutexLocker locker(&m_owner->m_mutex);
            m_owner->m_commands << line;
            silent = m_owner->m_options.silent;
            rules = m_owner->m_rules;
        }
        emit m_owner->commandReceived(line);
        if (silent)
            return;
        // The test's rules (latest first), then the families in order.
        for (int i = rules.size() - 1; i >= 0; --i) {
            const Rule &rule = rules.at(i);
            // The first match ends the search even when the rule has no reply. A test can thus
            // mute a command that a family would answer.
            if (rule.mode == m_mode && rule.match && rule.match(line)) {
                if (rule.reply)
                    schedule(rule.reply(line, *this));
                return;
            }
        }
        // The loop walks its own copy, as a reply that triggers an event can make runEvent rebuild
        // m_activeFamilies.
        const QList<Family> families = m_activeFamilies;
        for (const Family &family : families) {
            for (const Rule &rule : family.rules) {
                if (rule.mode == m_mode && rule.match && rule.match(line)) {
                    if (rule.reply)
                        schedule(rule.reply(line, *this));
                    return;
                }
            }
        }
    }

    void refreshFamilies()
    {
        QStringList names;
        {
            QMutexLocker locker(&m_owner->m_mutex);
            names = m_owner->m_options.families;
        }
        // "base" goes to the front wherever the options list it, or if they do not: {"a", "base"}
        // becomes {"base", "a"}. Its rules are therefore tried before those of the other families.
        names.removeAll(QStringLiteral("base"));
        names.prepend(QStringLiteral("base"));
        // Rebuilds just when the names have changed. A family added in the meantime takes effect
        // with the next input or event.
        if (names == m_activeNames)
            return;
        m_activeNames = names;
        m_activeFamilies.clear();
        for (const QString &name : names) {
            Family family;
            // A name that findFamily does not know is skipped without a message.
            if (findFamily(name, &family))
                m_activeFamilies << family;
        }
    }

    // ---------------------------------------------------------------- output
    // Receiver output: arrives intact only at the receiver's own rate.
    void emitOutput(const QByteArray &bytes)
    {
        bool silent = false;
        bool noise = true;
        int own = 0;
        {
            QMutexLocker locker(&m_owner->m_mutex);
            silent = m_owner->m_options.silent;
            noise = m_owner->m_options.noiseWhenMismatched;
            own = m_owner->m_options.rate;
        }
        if (silent || bytes.isEmpty())
            return;
        // TCP clients get the bytes intact; the rate comparison below concerns the pty alone.
        for (QTcpSocket *socket : qAsConst(m_clients))
            socket->write(bytes);
        if (m_pty.isOpen()) {
            const int link = linkRate();
            if (link == own) {
                writePty(bytes);
            } else if (noise && link != kNoClientRate && link > 0 && own > 0) {
                // The noise has about as many bytes as the program's rate would see in the same
                // time: 100 bytes sent at 115200 and read at 9600 give 100 * 9600 / 115200 = 8.
                // The bounds keep at least one byte and at most four times the original.
                const int n = qBound(1, static_cast<int>(qint64(bytes.size()) * link / own), bytes.size() * 4);
                QByteArray garbage(n, '\0');
                // The top bit is set in each noise byte, so none can pass for "$", "#", CR or LF.
                // The pattern depends on the input alone and repeats from run to run; "A" (65) at
                // index 0 gives 455 & 0x7F = 71, with the top bit 0xC7.
                for (int i = 0; i < n; ++i)
                    garbage[i] = static_cast<char>(0x80 | ((static_cast<unsigned char>(bytes.at(i % bytes.size())) * 7 + i) & 0x7F));
                writePty(garbage);
            }
        }
        // Counts the receiver's own bytes once, however many clients there are and even if the pty
        // got noise or nothing.
        QMutexLocker locker(&m_owner->m_mutex);
        m_owner->m_bytesSent += bytes.size();
    }

    void emitRaw(const QByteArray &bytes)
    {
        {
            // Silence holds here too, but the rates are not compared: the pty gets these bytes
            // unchanged at any rate.
            QMutexLocker locker(&m_owner->m_mutex);
            if (m_owner->m_options.silent)
                return;
            m_owner->m_bytesSent += bytes.size();
        }
        for (QTcpSocket *socket : qAsConst(m_clients))
            socket->write(bytes);
        writePty(bytes);
    }

    // ---------------------------------------------------------------- schedule
    struct Pending
    {
        // Milliseconds on m_clock, the time base shared with the stream.
        qint64 due;
        QByteArray bytes;
        std::function<void(Context &)> then;
    };

    void schedule(const Replies &replies) override
    {
        // New replies start after the last one queued, so a later command's answer cannot overtake
        // an earlier one. At 1000 ms with a tail of 1200, a reply with a delay of 50 is due at
        // 1250.
        qint64 base = qMax(m_clock.elapsed(), m_scheduleTail);
        for (const Reply &reply : replies) {
            base += qMax(0, reply.delayMs);
            if (reply.chunkSize > 0 && reply.bytes.size() > reply.chunkSize) {
                // Ten bytes in chunks of 4 with a gap of 5 ms, first due at 1020, become 4, 4 and
                // 2 bytes due at 1020, 1025 and 1030. `then` goes with the last chunk, so it runs
                // when the whole reply is out.
                for (int pos = 0; pos < reply.bytes.size(); pos += reply.chunkSize) {
                    if (pos > 0)
                        base += qMax(0, reply.chunkGapMs);
                    const bool last = pos + reply.chunkSize >= reply.bytes.size();
                    m_schedule.push_back(Pending{base, reply.bytes.mid(pos, reply.chunkSize),
                                                 last ? reply.then : std::function<void(Context &)>()});
                }
            } else {
                m_schedule.push_back(Pending{base, reply.bytes, reply.then});
            }
        }
        m_scheduleTail = base;
        pumpSchedule();
    }

    void pumpSchedule()
    {
        // Due times never decrease along the queue, so looking at the front is enough. The item is
        // taken out before its callback runs, because the callback may call schedule(), which
        // enters this function again.
        while (!m_schedule.empty() && m_schedule.front().due <= m_clock.elapsed()) {
            Pending item = std::move(m_schedule.front());
            m_schedule.pop_front();
            emitOutput(item.bytes);
            if (item.then)
                item.then(*this);
        }
        if (!m_schedule.empty())
            m_scheduleTimer->start(static_cast<int>(qMax<qint64>(0, m_schedule.front().due - m_clock.elapsed())));
    }

    // ---------------------------------------------------------------- stream
    void startStream(const QByteArray &data, const StreamOptions &options) override
    {
        m_streamData = options.fixChecksums ? fixChecksums(data) : data;
        m_streamOptions = options;
        m_streamLineEnds.clear();
        // Offsets just behind each LF, needed for pacing by lines alone. A tail without LF counts
        // as a line of its own; without that entry the stream would never reach its end.
        if (options.linesPerSecond > 0) {
            for (int i = 0; i < m_streamData.size(); ++i) {
                if (m_streamData.at(i) == '\n')
                    m_streamLineEnds << i + 1;
            }
            if (m_streamLineEnds.isEmpty() || m_streamLineEnds.last() != m_streamData.size())
                m_streamLineEnds << m_streamData.size();
        }
        m_streamPos = 0;
        m_streamLines = 0;
        m_streamStart = m_clock.elapsed();
        setStreaming(!m_streamData.isEmpty());
        if (m_streamData.isEmpty())
            return;
        // The first tick sends at once: one line, one byte, or everything when no pace is set. In
        // that last case an unlooped stream is over within this call, hence the check before the
        // timer starts.
        streamTick();
        if (m_streamTimer && isStreamingNow())
            m_streamTimer->start();
    }

    void stopStream() override
    {
        if (m_streamTimer)
            m_streamTimer->stop();
        // Empty data is the core's sign that no stream runs. streamFinished is not emitted here;
        // it marks a stream that reached its own end.
        m_streamData.clear();
        setStreaming(false);
    }

    bool isStreamingNow() const { return !m_streamData.isEmpty(); }

    void setStreaming(bool on)
    {
        QMutexLocker locker(&m_owner->m_mutex);
        m_owner->m_streaming = on;
    }

    void streamTick()
    {
        if (m_streamData.isEmpty())
            return;
        // The target comes from the total time since the start and not from counting ticks, so a
        // late tick catches up and the pace does not drift.
        const qint64 elapsed = m_clock.elapsed() - m_streamStart;
        int target = m_streamData.size();
        if (m_streamOptions.linesPerSecond > 0) {
            // At 10 lines a second, 250 ms give 2 + 1 = 3 lines; the added one makes the first
            // line go out at time zero.
            const int lines = qMin(static_cast<int>(elapsed * m_streamOptions.linesPerSecond / 1000.0) + 1,
                                   static_cast<int>(m_streamLineEnds.size()));
            target = lines > 0 ? m_streamLineEnds.at(lines - 1) : 0;
            m_streamLines = lines;
        } else if (m_streamOptions.bytesPerSecond > 0) {
            // At 1000 bytes a second, 10 ms give 10 + 1 = 11 bytes. Lines may be cut anywhere in
            // this pacing.
            target = static_cast<int>(qMin<qint64>(m_streamData.size(), elapsed * m_streamOptions.bytesPerSecond / 1000 + 1));
        }
        if (target > m_streamPos) {
            emitOutput(m_streamData.mid(m_streamPos, target - m_streamPos));
            m_streamPos = target;
        }
        if (m_streamPos >= m_streamData.size()) {
            // A looped stream restarts its clock with its position, and its next bytes go out with
            // the following tick. Otherwise the state is cleared before the signal, so a directly
            // connected slot finds the stream ended and may start another.
            if (m_streamOptions.loop) {
                m_streamPos = 0;
                m_streamLines = 0;
                m_streamStart = m_clock.elapsed();
            } else {
                if (m_streamTimer)
                    m_streamTimer->stop();
                m_streamData.clear();
                setStreaming(false);
                emit m_owner->streamFinished();
            }
        }
    }

    // ---------------------------------------------------------------- Context
    QString product() const override
    {
        QMutexLocker locker(&m_owner->m_mutex);
        return m_owner->m_options.product;
    }
    QString option(const QString &key, const QString &fallback) const override
    {
        QMutexLocker locker(&m_owner->m_mutex);
        return m_owner->m_options.options.value(key, fallback);
    }
    int rate() const override
    {
        QMutexLocker locker(&m_owner->m_mutex);
        return m_owner->m_options.rate;
    }
    void setRate(int rate) override
    {
        QMutexLocker locker(&m_owner->m_mutex);
        m_owner->m_options.rate = rate;
    }
    QString mode() const override { return m_mode; }
    void setMode(const QString &mode) override { m_mode = mode; }
    QVariant value(const QString &key, const QVariant &fallback) const override { return m_values.value(key, fallback); }
    void setValue(const QString &key, const QVariant &value) override { m_values.insert(key, value); }
    void send(const QByteArray &bytes) override { emitOutput(bytes); }
    void after(int ms, std::function<void(Context &)> fn) override
    {
        // Runs in the simulator's thread, apart from the reply queue, so it does not wait for
        // queued replies. Negative delays count as 0.
        QTimer::singleShot(qMax(0, ms), this, [this, fn]() { fn(*this); });
    }
    QByteArray received() const override
    {
        QMutexLocker locker(&m_owner->m_mutex);
        return m_owner->m_received;
    }
    void setAutoBaud(const QList<int> &rates) override { m_autoBaud = rates; }
    void discardInput() override
    {
        m_pending.clear();
        m_skipLf = false;
    }

    bool runEvent(const QString &name)
    {
        refreshFamilies();
        bool found = false;
        // Unlike a command, an event goes to each family that has a handler for it, not just to
        // the first. The copy keeps the loop valid if a handler changes the active families.
        const QList<Family> families = m_activeFamilies;
        for (const Family &family : families) {
            for (const EventHandler &event : family.events) {
                if (event.name == name && event.handle) {
                    event.handle(*this);
                    found = true;
                }
            }
        }
        return found;
    }

private:
    Simulator *m_owner;
    QElapsedTimer m_clock;
    PtyPair m_pty;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_ptyOut;
    int m_lastLinkRate = 0;
    QTimer *m_rateTimer = nullptr;
    QTcpServer *m_server = nullptr;
    QList<QTcpSocket *> m_clients;
    QByteArray m_pending;
    bool m_skipLf = false; // the last line ended with CR at the end of the bytes
    QString m_mode;
    QVariantMap m_values;
    QList<int> m_autoBaud;
    QStringList m_activeNames;
    QList<Family> m_activeFamilies;
    std::deque<Pending> m_schedule;
    // Due time of the last item queued; the next reply starts no earlier.
    qint64 m_scheduleTail = 0;
    QTimer *m_scheduleTimer = nullptr;
    QByteArray m_streamData;
    StreamOptions m_streamOptions;
    QList<int> m_streamLineEnds;
    int m_streamPos = 0;
    int m_streamLines = 0;
    qint64 m_streamStart = 0;
    QTimer *m_streamTimer = nullptr;
};

// ==================================================================== Simulator

Simulator::Simulator(const Options &options, QObject *parent)
    : QObject(parent), m_options(options)
{
    qRegisterMetaType<QByteArray>("QByteArray");
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("recsim"));
    m_core = new SimCore(this);
    m_core->moveToThread(m_thread);
    m_thread->start();
    // Blocks until the timers exist, so the other methods can be used as soon as the constructor
    // returns.
    inCore([this]() { m_core->init(); });
}

Simulator::Simulator(int rate, const QString &product, QObject *parent)
    : Simulator(
          [&]() {
              Options o;
              o.rate = rate;
              o.product = product;
              return o;
          }(),
          parent)
{}

Simulator::~Simulator()
{
    // The notifiers, sockets and timers must be dealt with in the thread they live in, while its
    // event loop still runs.
    inCore([this]() { m_core->shutdown(); });
    // Deleted in its own thread as the thread finishes (deferred deletions run then).
    m_core->deleteLater();
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

template<typename F>
void Simulator::inCore(F f)
{
    // A blocking queued call to one's own thread would deadlock, so a call that already comes from
    // the simulator's thread, such as from a rule, runs directly. From other threads the caller
    // waits, which lets the lambdas capture locals by reference.
    if (QThread::currentThread() == m_thread)
        f();
    else
        QMetaObject::invokeMethod(m_core, f, Qt::BlockingQueuedConnection);
}

template<typename Pred>
bool Simulator::waitUntil(Pred pred, int timeoutMs)
{
    // The condition is tested before the deadline, so a timeout of 0 still tests it once.
    // Processing events between tests lets a program that lives in the caller's thread go on
    // working, and delivers the simulator's queued signals.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (pred())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

QString Simulator::startPty()
{
    QString path;
    inCore([&]() { path = m_core->openPty(); });
    // The mutex is taken after inCore has returned. Holding it across the call would deadlock as
    // soon as the core's thread needed it.
    QMutexLocker locker(&m_mutex);
    m_ptyPath = path;
    return path;
}

quint16 Simulator::startTcp(quint16 port)
{
    quint16 actual = 0;
    inCore([&]() { actual = m_core->listenTcp(port); });
    QMutexLocker locker(&m_mutex);
    m_tcpPort = actual;
    return actual;
}

void Simulator::stop()
{
    inCore([this]() { m_core->shutdown(); });
    QMutexLocker locker(&m_mutex);
    m_ptyPath.clear();
    m_tcpPort = 0;
}

QString Simulator::ptyPath() const
{
    QMutexLocker locker(&m_mutex);
    return m_ptyPath;
}

quint16 Simulator::tcpPort() const
{
    QMutexLocker locker(&m_mutex);
    return m_tcpPort;
}

int Simulator::linkRate() const
{
    int rate = 0;
    // inCore is not const, hence the cast; the pty belongs to the simulator's thread and is asked
    // there.
    const_cast<Simulator *>(this)->inCore([&]() { rate = m_core->linkRate(); });
    return rate;
}

int Simulator::clientCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_clientCount;
}

void Simulator::dropClients(bool abort)
{
    inCore([&]() { m_core->dropClients(abort); });
}

void Simulator::closePty()
{
    inCore([this]() { m_core->closePty(); });
    QMutexLocker locker(&m_mutex);
    m_ptyPath.clear();
}

void Simulator::setRate(int rate)
{
    // The core reads the rate afresh for each output and each pty input, so the change takes
    // effect from the next one without a call into its thread.
    QMutexLocker locker(&m_mutex);
    m_options.rate = rate;
}

int Simulator::rate() const
{
    QMutexLocker locker(&m_mutex);
    return m_options.rate;
}

void Simulator::setProduct(const QString &product)
{
    QMutexLocker locker(&m_mutex);
    m_options.product = product;
}

QString Simulator::product() const
{
    QMutexLocker locker(&m_mutex);
    return m_options.product;
}

void Simulator::setSilent(bool silent)
{
    QMutexLocker locker(&m_mutex);
    m_options.silent = silent;
}

bool Simulator::isSilent() const
{
    QMutexLocker locker(&m_mutex);
    return m_options.silent;
}

void Simulator::setOption(const QString &key, const QString &value)
{
    QMutexLocker locker(&m_mutex);
    m_options.options.insert(key, value);
}

QString Simulator::option(const QString &key, const QString &fallback) const
{
    QMutexLocker locker(&m_mutex);
    return m_options.options.value(key, fallback);
}

void Simulator::addFamily(const QString &name)
{
    QMutexLocker locker(&m_mutex);
    if (!m_options.families.contains(name))
        m_options.families << name;
}

bool Simulator::trigger(const QString &event)
{
    bool found = false;
    inCore([&]() { found = m_core->runEvent(event); });
    return found;
}

QVariant Simulator::value(const QString &key) const
{
    QVariant v;
    // Stored values have no mutex and are touched in the simulator's thread alone, so the read
    // goes there.
    const_cast<Simulator *>(this)->inCore([&]() { v = m_core->value(key, QVariant()); });
    return v;
}

void Simulator::addRule(const Rule &rule)
{
    QMutexLocker locker(&m_mutex);
    // handleLine searches from the end of this list, so a rule added later overrides an earlier
    // one for the same command.
    m_rules << rule;
}

void Simulator::addRule(const Matcher &match, const Handler &reply)
{
    addRule(Rule{QStringLiteral("test"), match, reply, QString()});
}

void Simulator::clearRules()
{
    QMutexLocker locker(&m_mutex);
    m_rules.clear();
}

void Simulator::send(const QByteArray &bytes)
{
    // Goes out at once and does not pass through the reply queue, so it can overtake replies that
    // are still waiting.
    inCore([&]() { m_core->emitOutput(bytes); });
}

void Simulator::sendRaw(const QByteArray &bytes)
{
    inCore([&]() { m_core->emitRaw(bytes); });
}

void Simulator::stream(const QByteArray &data, const StreamOptions &options)
{
    inCore([&]() { m_core->startStream(data, options); });
}

bool Simulator::streamFile(const QString &path, const StreamOptions &options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Receivers end their lines with CR LF whatever the recording did (the program splits there).
    stream(withReceiverLineEnds(file.readAll()), options);
    return true;
}

void Simulator::stopStream()
{
    inCore([this]() { m_core->stopStream(); });
}

bool Simulator::isStreaming() const
{
    QMutexLocker locker(&m_mutex);
    return m_streaming;
}

qint64 Simulator::bytesSent() const
{
    QMutexLocker locker(&m_mutex);
    return m_bytesSent;
}

QByteArray Simulator::received() const
{
    QMutexLocker locker(&m_mutex);
    return m_received;
}

QByteArray Simulator::receivedUnderstood() const
{
    QMutexLocker locker(&m_mutex);
    return m_understood;
}

QList<ReceivedChunk> Simulator::receivedChunks() const
{
    QMutexLocker locker(&m_mutex);
    return m_chunks;
}

QList<QByteArray> Simulator::commands() const
{
    QMutexLocker locker(&m_mutex);
    return m_commands;
}

void Simulator::clearReceived()
{
    // One lock for the four records, so a reader does not find some cleared and others not. The
    // count of bytes sent goes on.
    QMutexLocker locker(&m_mutex);
    m_received.clear();
    m_understood.clear();
    m_chunks.clear();
    m_commands.clear();
}

bool Simulator::waitForReceived(const QByteArray &pattern, int timeoutMs)
{
    // Searches the whole record since the last clearReceived(), so a pattern split over two chunks
    // is found, and an old match satisfies the wait at once. Garbled bytes are searched too.
    return waitUntil([&]() { return received().contains(pattern); }, timeoutMs);
}

bool Simulator::waitForCommands(int count, int timeoutMs)
{
    // Counts from the last clearReceived(), with commands that got no answer included.
    return waitUntil([&]() { return commands().size() >= count; }, timeoutMs);
}

bool Simulator::waitForLinkRate(int rate, int timeoutMs)
{
    // Each poll asks the simulator's thread for the rate the program has set now, not for the
    // receiver's own.
    return waitUntil([&]() { return linkRate() == rate; }, timeoutMs);
}

bool Simulator::waitForClients(int count, int timeoutMs)
{
    return waitUntil([&]() { return clientCount() >= count; }, timeoutMs);
}

} // namespace recsim
