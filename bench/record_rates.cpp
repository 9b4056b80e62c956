// Recording a fast receiver: a simulated receiver on loopback TCP streams its mixed output (NMEA,
// ASCII logs, RTCM 3 frames) at a fixed rate, routed as the main window routes a receiver slot, shown
// in the output window and recorded from its save button. One line per rate: bytes sent, bytes that
// reached the router's consumers, bytes in the record file, whether the record is byte-exact, and
// the gaps the program reported (log lines of the consumer and of the recorder, the window's status).
//
// Usage: bench_record_rates [--seconds N] [--rates MB/s,MB/s,...] [--flood MB] [--hidden]
//   --rates   rates in MB/s (10^6 bytes), default 1,3,10; each runs --seconds (default 40)
//   --flood   also sends that many MB at once, as fast as loopback carries them
//   --hidden  keeps the output window hidden (by default it is shown, as to a user watching)
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "applog.h"
#include "outputthread.h"
#include "outputview.h"
#include "recsim/loadstream.h"
#include "recsim/simulator.h"
#include "routedlink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>

namespace {

constexpr double kMega = 1e6;

struct Args
{
    int seconds = 40;
    QList<double> rates{1, 3, 10};
    double floodMb = 0;
    bool hidden = false;
};

bool parseArgs(const QStringList &args, Args *out)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const QString value = i + 1 < args.size() ? args.at(i + 1) : QString();
        bool ok = true;
        if (arg == QLatin1String("--seconds")) {
            out->seconds = value.toInt(&ok);
            ++i;
        } else if (arg == QLatin1String("--rates")) {
            out->rates.clear();
            for (const QString &rate : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                out->rates << rate.toDouble(&ok);
                if (!ok || out->rates.last() <= 0)
                    return false;
            }
            ++i;
        } else if (arg == QLatin1String("--flood")) {
            out->floodMb = value.toDouble(&ok);
            ++i;
        } else if (arg == QLatin1String("--hidden")) {
            out->hidden = true;
        } else {
            return false;
        }
        if (!ok)
            return false;
    }
    return out->seconds > 0;
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        waitMs(20);
    }
    return true;
}

// Gap reports in the application log.
class GapLog
{
public:
    GapLog()
    {
        AppLog::setObserver([this](AppLog::Level level, const QString &line) {
            QMutexLocker lock(&m_mutex);
            if (line.contains(QLatin1String("inbound buffer overflow")))
                ++m_router;
            else if (line.contains(QLatin1String("Array out of bounds")))
                ++m_consumer;
            else if (line.contains(QLatin1String("buffer overflow")))
                ++m_recorder;
            else if (level == AppLog::Level::Warning && line.contains(QLatin1String("has a gap")))
                ++m_gapWarnings;
        });
    }
    ~GapLog() { AppLog::setObserver(nullptr); }
    QString summary() const
    {
        QMutexLocker lock(&m_mutex);
        return QStringLiteral("log: router overflow %1, consumer overflow %2, recorder overflow %3, gap warnings %4")
            .arg(m_router)
            .arg(m_consumer)
            .arg(m_recorder)
            .arg(m_gapWarnings);
    }

private:
    mutable QMutex m_mutex;
    int m_router = 0;
    int m_consumer = 0;
    int m_recorder = 0;
    int m_gapWarnings = 0;
};

// How much of the record matches the stream sent over and over; -1 when all of it.
qint64 firstDifference(const QString &path, const QByteArray &stream, qint64 expected)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 at = 0;
    while (at < expected) {
        const QByteArray chunk = file.read(4 * 1024 * 1024);
        if (chunk.isEmpty())
            return at;
        for (int i = 0; i < chunk.size(); ++i, ++at) {
            if (at >= expected || chunk.at(i) != stream.at(int(at % stream.size())))
                return at;
        }
    }
    return file.atEnd() ? -1 : at;
}

struct Run
{
    QString name;
    qint64 sent = 0;
    qint64 routed = 0;
    qint64 recorded = 0;
    qint64 firstDifference = -1;
    qint64 reported = 0; // bytes the window says the record misses
    QString status;
    QString log;
    double seconds = 0;
};

// One recorded stream: rate in bytes per second (0: everything at once), for `seconds` or until
// `total` bytes are sent.
Run recordStream(const QString &name, const QByteArray &stream, int bytesPerSecond, int seconds, bool hidden,
                 const QString &dir)
{
    Run run;
    run.name = name;
    GapLog gaps;
    recsim::Simulator receiver(115200, QStringLiteral("TX980"));
    const quint16 port = receiver.startTcp();
    if (port == 0)
        return run;

    OutputView view(nullptr);
    view.resize(800, 533);
    if (!hidden)
        view.show();
    view.onGetCurRecIndex(0);
    RoutedLink link(RoutedLink::Kind::Tcp, 0);
    MsgTransferStation *router = link.router();
    std::atomic<qint64> routed{0};
    view.attachRouter(router); // as the main window wires a receiver's router
    router->AddDemanderFunc([&routed](QByteArray bytes, int) { routed += bytes.size(); }, QStringLiteral("Counter"));
    tag_RECInfoA_t params;
    params.ipAddress = QStringLiteral("127.0.0.1");
    params.tcpPort = port;
    link.open(params);
    if (!receiver.waitForClients(1, 10000) || !link.waitForRouting(10000)) {
        std::fprintf(stderr, "%s: the receiver did not connect\n", qPrintable(name));
        return run;
    }

    const QString path = QStringLiteral("%1/%2.log").arg(dir, name);
    view.setFileNamePrompt([path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    view.button("SaveButton")->click();
    if (!view.isSaving(0)) {
        std::fprintf(stderr, "%s: the recording did not start\n", qPrintable(name));
        return run;
    }

    recsim::StreamOptions options;
    options.bytesPerSecond = bytesPerSecond;
    options.loop = bytesPerSecond > 0;
    const qint64 before = receiver.bytesSent();
    QElapsedTimer clock;
    clock.start();
    receiver.stream(stream, options);
    if (bytesPerSecond > 0) {
        waitMs(seconds * 1000);
        receiver.stopStream();
    } else {
        waitUntil([&] { return !receiver.isStreaming(); }, seconds * 1000);
    }
    run.sent = receiver.bytesSent() - before;
    // Everything sent reaches the router's consumers, or stops coming for half a second.
    qint64 seen = -1;
    QElapsedTimer unchanged;
    waitUntil(
        [&] {
            const qint64 now = routed.load();
            if (now != seen || !unchanged.isValid())
                unchanged.start();
            seen = now;
            return now >= run.sent || unchanged.elapsed() >= 500;
        },
        30000);
    run.seconds = clock.elapsed() / 1000.0;
    run.routed = routed.load();
    // The record takes what it will get: its size stops changing.
    qint64 size = -1;
    waitUntil(
        [&] {
            const qint64 now = QFileInfo(path).size();
            const bool settled = now == size;
            size = now;
            return settled;
        },
        30000);
    waitMs(1200);
    view.button("SaveButton")->click();
    waitUntil([&] { return !view.isSaving(0); }, 10000);
    waitMs(200);

    run.recorded = QFileInfo(path).size();
    run.reported = view.recordGap(0);
    // Late batches of a flood still count.
    run.routed = routed.load();
    run.firstDifference = firstDifference(path, stream, run.sent);
    for (QLabel *label : view.findChildren<QLabel *>()) {
        if (label->objectName() == QLatin1String("RecordGapLabel") && !label->text().isEmpty())
            run.status = label->text();
    }
    run.log = gaps.summary();
    QFile::remove(path);
    return run;
}

void print(const Run &run)
{
    // What the record misses of what was sent is what the window reports, wherever it was lost (in
    // the router, the consumer or the recorder).
    std::printf("%-10s sent %10.1f MB  reached consumers %10.1f MB  recorded %10.1f MB  missing %8.1f MB  "
                "reported missing %8.1f MB (%s)  %s  %s  status: %s  (%.1f s)\n",
                qPrintable(run.name), run.sent / kMega, run.routed / kMega, run.recorded / kMega,
                (run.sent - run.recorded) / kMega, run.reported / kMega,
                run.recorded + run.reported == run.sent ? "all of the loss" : "NOT all of the loss",
                run.firstDifference < 0 ? "byte-exact"
                                        : qPrintable(QStringLiteral("differs from byte %1").arg(run.firstDifference)),
                qPrintable(run.log), run.status.isEmpty() ? "none" : qPrintable(run.status), run.seconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Args args;
    if (!parseArgs(app.arguments(), &args)) {
        std::fprintf(stderr, "usage: %s [--seconds N] [--rates MB/s,...] [--flood MB] [--hidden]\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    // A receiver's mixed output, sent over and over.
    const QByteArray stream = recsim::loadStream(0, 16 * 1000 * 1000, QStringLiteral(TESSAROX_SHARED_DATA_DIR));
    if (stream.isEmpty()) {
        std::fprintf(stderr, "cannot read the captures under %s\n", TESSAROX_SHARED_DATA_DIR);
        return 1;
    }
    std::printf("receiver on loopback TCP, recorded from the output window (%s), %d s per rate\n",
                args.hidden ? "hidden" : "shown", args.seconds);
    for (double rate : args.rates) {
        print(recordStream(QStringLiteral("%1MB/s").arg(rate).replace(QLatin1Char('/'), QLatin1Char('_')), stream,
                           int(rate * kMega), args.seconds, args.hidden, dir.path()));
    }
    if (args.floodMb > 0) {
        const QByteArray flood = stream.left(int(args.floodMb * kMega));
        print(recordStream(QStringLiteral("flood"), flood, 0, 60, args.hidden, dir.path()));
    }
    return 0;
}
