// recsim: plays a receiver on a pseudo-terminal or a loopback TCP port.
//
//   recsim --pty [--link PATH] [--rate 115200] [--product TX980] [--family NAME]...
//   recsim --tcp PORT [...]
//   options: --stream FILE [--lines-per-second N | --bytes-per-second N] [--loop] [--fix-checksums]
//            --silent, --set KEY=VALUE (family options, e.g. pdtinfo=short), --verbose, --duration S
//            --trigger EVENT (a family's event once the links are up, e.g. xmodem.receive)
//
// Prints the pty's slave path (or "127.0.0.1:PORT") on its standard output, one line per link,
// then runs until interrupted.

#include "recsim/simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Runs a simulated receiver from the command line until a signal or a set duration ends it. main()
// checks the options first, then opens the links and prints their names, then starts the stream
// and the events, and last enters the event loop. Signals reach that loop through this socket
// pair: onSignal() writes to the second end, and a notifier on the first quits the application.
// Stopping the simulator and removing the symbolic link thus happen in ordinary code after exec()
// returns.
int g_signalPipe[2] = {-1, -1};

// Calls nothing but write(), because a signal handler may use only async-signal-safe functions;
// printing, allocating or calling Qt from here could deadlock. The byte's value carries no
// meaning, its arrival does.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated GNSS receiver on a pseudo-terminal or a loopback TCP port."));
    parser.addHelpOption();
    const QCommandLineOption ptyOption(QStringLiteral("pty"), QStringLiteral("Play the receiver on a pseudo-terminal; prints its path."));
    const QCommandLineOption linkOption(QStringLiteral("link"), QStringLiteral("Also make a symbolic link to the pty at <path> (a stable port name)."), QStringLiteral("path"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"), QStringLiteral("Play the receiver on 127.0.0.1:<port> (0: any free port)."), QStringLiteral("port"));
    const QCommandLineOption rateOption(QStringLiteral("rate"), QStringLiteral("The receiver's serial rate (default 115200)."), QStringLiteral("bps"), QStringLiteral("115200"));
    const QCommandLineOption productOption(QStringLiteral("product"), QStringLiteral("Product name in the probe replies (default TX980)."), QStringLiteral("name"), QStringLiteral("TX980"));
    const QCommandLineOption familyOption(QStringLiteral("family"), QStringLiteral("Reply family to add (repeatable)."), QStringLiteral("name"));
    const QCommandLineOption streamOption(
        QStringLiteral("stream"), QStringLiteral("File to stream (text lines go out with CR LF, as a receiver sends them)."),
        QStringLiteral("file"));
    const QCommandLineOption lpsOption(QStringLiteral("lines-per-second"), QStringLiteral("Stream whole lines at this rate."), QStringLiteral("n"));
    const QCommandLineOption bpsOption(QStringLiteral("bytes-per-second"), QStringLiteral("Stream bytes at this rate."), QStringLiteral("n"));
    const QCommandLineOption loopOption(QStringLiteral("loop"), QStringLiteral("Stream the file again and again."));
    const QCommandLineOption fixOption(QStringLiteral("fix-checksums"), QStringLiteral("Set the checksum of every $ and # line of the stream."));
    const QCommandLineOption silentOption(QStringLiteral("silent"), QStringLiteral("Answer nothing, stream nothing."));
    const QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("Family option key=value (repeatable)."), QStringLiteral("key=value"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Print the commands received on standard error."));
    const QCommandLineOption durationOption(QStringLiteral("duration"), QStringLiteral("Stop after <s> seconds."), QStringLiteral("s"));
    const QCommandLineOption triggerOption(QStringLiteral("trigger"), QStringLiteral("Run a family's event once the links are up (repeatable), e.g. xmodem.receive."), QStringLiteral("event"));
    const QCommandLineOption familiesOption(QStringLiteral("list-families"), QStringLiteral("List the reply families and exit."));
    parser.addOptions({ptyOption, linkOption, tcpOption, rateOption, productOption, familyOption, streamOption, lpsOption,
                       bpsOption, loopOption, fixOption, silentOption, setOption, verboseOption, durationOption, familiesOption,
                       triggerOption});
    // process() ends the program itself for --help and for options it does not know, so the code
    // below sees only options declared above.
    parser.process(app);

    // Handled before the check for a link, so that --list-families works on its own.
    if (parser.isSet(familiesOption)) {
        for (const QString &name : recsim::familyNames())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    // Both links may be asked for at once; the one simulator then serves both.
    if (!parser.isSet(ptyOption) && !parser.isSet(tcpOption)) {
        std::fprintf(stderr, "recsim: give --pty and/or --tcp PORT (see --help)\n");
        return 2;
    }

    recsim::Options options;
    options.rate = parser.value(rateOption).toInt();
    options.product = parser.value(productOption);
    options.families = parser.values(familyOption);
    options.silent = parser.isSet(silentOption);
    for (const QString &kv : parser.values(setOption)) {
        // Splits at the first '=': "pdtinfo=short" has it at index 7 and gives the key "pdtinfo"
        // and the value "short", while "a=b=c" gives "a" and "b=c". Text without '=' (index -1) or
        // with an empty key (index 0) is dropped without a message.
        const int eq = kv.indexOf(QLatin1Char('='));
        if (eq > 0)
            options.options.insert(kv.left(eq), kv.mid(eq + 1));
    }
    // Checked before anything is opened, so a mistyped family leaves no link behind.
    for (const QString &family : options.families) {
        if (!recsim::familyNames().contains(family)) {
            std::fprintf(stderr, "recsim: unknown family %s\n", qPrintable(family));
            return 2;
        }
    }

    recsim::Simulator sim(options);
    QString linkPath;
    if (parser.isSet(ptyOption)) {
        const QString path = sim.startPty();
        if (path.isEmpty()) {
            std::fprintf(stderr, "recsim: cannot open a pseudo-terminal\n");
            return 1;
        }
        if (parser.isSet(linkOption)) {
            linkPath = parser.value(linkOption);
            // QFile::link() does not replace an existing name, so a link left from an earlier run
            // would make it fail. A failure here is only reported, since the pty can still be
            // reached by its own path.
            QFile::remove(linkPath);
            if (!QFile::link(path, linkPath))
                std::fprintf(stderr, "recsim: cannot link %s\n", qPrintable(linkPath));
        }
        std::printf("%s\n", qPrintable(path));
    }
    if (parser.isSet(tcpOption)) {
        // Port 0 asks for any free port, so the number printed must be the one returned, not the
        // one given. A returned 0 means that listening failed.
        const quint16 port = sim.startTcp(static_cast<quint16>(parser.value(tcpOption).toUInt()));
        if (port == 0) {
            std::fprintf(stderr, "recsim: cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(tcpOption)));
            return 1;
        }
        std::printf("127.0.0.1:%u\n", port);
    }
    // Standard output is fully buffered when it goes to a pipe; without the flush a script waiting
    // for the port name would see nothing while the simulator runs. Messages go to standard error,
    // which keeps standard output to the link lines.
    std::fflush(stdout);
    std::fprintf(stderr, "recsim: product %s, rate %d%s\n", qPrintable(options.product), options.rate,
                 options.silent ? ", silent" : "");

    if (parser.isSet(streamOption)) {
        recsim::StreamOptions so;
        // An option that was not given converts to 0 here, so streamFile() sees 0 for a rate the
        // user left out.
        so.linesPerSecond = parser.value(lpsOption).toDouble();
        so.bytesPerSecond = parser.value(bpsOption).toInt();
        so.loop = parser.isSet(loopOption);
        so.fixChecksums = parser.isSet(fixOption);
        if (!sim.streamFile(parser.value(streamOption), so)) {
            std::fprintf(stderr, "recsim: cannot read %s\n", qPrintable(parser.value(streamOption)));
            return 1;
        }
    }

    // An event that no family knows is reported and skipped; the run goes on with the rest.
    for (const QString &event : parser.values(triggerOption)) {
        if (!sim.trigger(event))
            std::fprintf(stderr, "recsim: no family knows the event %s\n", qPrintable(event));
    }

    if (parser.isSet(verboseOption)) {
        QObject::connect(&sim, &recsim::Simulator::commandReceived, &app,
                         [](const QByteArray &line) { std::fprintf(stderr, "recsim: < %s\n", line.constData()); });
        QObject::connect(&sim, &recsim::Simulator::clientConnected, &app, []() { std::fprintf(stderr, "recsim: client connected\n"); });
        QObject::connect(&sim, &recsim::Simulator::clientDisconnected, &app,
                         []() { std::fprintf(stderr, "recsim: client disconnected\n"); });
    }

    // The handlers go in only once the pair exists, since they write to it. Without a pair the
    // signals keep their default action and end the process at once, skipping the cleanup after
    // exec().
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        // The byte is left unread, which is enough because the first activation already ends the
        // loop.
        QObject::connect(notifier, &QSocketNotifier::activated, &app, []() { QCoreApplication::quit(); });
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGHUP, onSignal);
    }
    // Fractions of a second count: 2.5 becomes 2500 ms.
    if (parser.isSet(durationOption))
        QTimer::singleShot(static_cast<int>(parser.value(durationOption).toDouble() * 1000), &app, []() { QCoreApplication::quit(); });

    // A signal and the duration timer both just quit the loop, so either way control comes back
    // here and the cleanup below runs.
    const int rc = app.exec();
    sim.stop();
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    return rc;
}
