// cloudkit: drives the cloud kit without the main program, for checks from outside. The kit logs
// in to a correction service with the parameters given here, reads the receiver's output from a
// TCP port or a pty, and everything it writes for the receiver is passed on to the receiver and
// saved to a file. The result of each kit call is printed on its own line ("jx_sdk_init ret = 0").
//
//   cloudkit --host H --port P [--user U] [--password-file F] [--device-id D] [--mountpoint M]
//            [--freq N] [--authtype N] [--block-time S] [--coordsys N] [--settings INI]
//            [--receiver-tcp HOST:PORT | --receiver-pty PATH] [--output FILE] [--log FILE]
//            [--duration-ms N]
//
// It runs until --duration-ms has passed after the connect (default: until SIGINT or SIGTERM),
// then stops and cleans the kit up. Exit code 0 when init and connect succeeded, 1 otherwise,
// 2 for a usage error.

#include "cloudkitsettings.h"
#include "jx_sdk.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// Written by the signal handler and polled by the wait loop in main.
std::atomic<bool> g_stop{false};

// Only sets the flag: stopping the kit and closing files are not things a signal handler may do,
// so main does them after its loop.
void onSignal(int)
{
    g_stop = true;
}

// The receiver link and the output file, shared by the kit's threads.
struct Receiver
{
    // -1 means no receiver. Main sets it before the callbacks are registered and closes it after
    // the kit's cleanup.
    int fd = -1;
    // Held for writes to the receiver and to both files, so output from different threads does not
    // mix. Reading does not take it and can go on during a write.
    std::mutex lock;
    FILE *output = nullptr;
    FILE *log = nullptr;
};
Receiver g_receiver;

// Registered as the kit's status callback; it answers 0 whatever the state of the receiver link.
int32_t status()
{
    return 0;
}

// The descriptor is non-blocking, so a read with nothing waiting fails at once. That, an end of
// stream and an error all come back as 0, meaning no bytes this time.
int32_t readReceiver(void *, char *buffer, int32_t capacity)
{
    // Also keeps a negative capacity from turning into a huge size_t below.
    if (g_receiver.fd < 0 || capacity <= 0)
        return 0;
    const ssize_t count = ::read(g_receiver.fd, buffer, size_t(capacity));
    return count > 0 ? int32_t(count) : 0;
}

// Saves the data to the output file first and then sends it, so the file is filled even when no
// receiver is given. The return value is the full length in every case; a failed link is not
// reported to the kit.
int32_t writeReceiver(void *, const char *data, int32_t length)
{
    std::lock_guard<std::mutex> locker(g_receiver.lock);
    if (g_receiver.output) {
        fwrite(data, 1, size_t(length), g_receiver.output);
        // Flushed after each block so that the file can be followed while the program runs.
        fflush(g_receiver.output);
    }
    int32_t written = 0;
    // A non-blocking write may take only part of the data. If 60 of 100 bytes go out, the next
    // turn starts at data + 60 with 40 left.
    while (g_receiver.fd >= 0 && written < length) {
        const ssize_t count = ::write(g_receiver.fd, data + written, size_t(length - written));
        if (count > 0) {
            written += int32_t(count);
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The send buffer is full: waits up to 100 ms for room and then tries the same bytes
            // again. Any other failure ends the loop.
            pollfd pfd{g_receiver.fd, POLLOUT, 0};
            ::poll(&pfd, 1, 100);
        } else {
            break;
        }
    }
    return length;
}

// Works with the given length and does not need a terminating zero. The lock keeps one message and
// its line end together when several threads log.
void logSink(void *, int32_t, const void *text, int32_t length)
{
    std::lock_guard<std::mutex> locker(g_receiver.lock);
    if (!g_receiver.log)
        return;
    fwrite(text, 1, size_t(length), g_receiver.log);
    // Adds a line end only where the message lacks one. The length is tested first because an
    // empty text has no last character to look at.
    if (length > 0 && static_cast<const char *>(text)[length - 1] != '\n')
        fputc('\n', g_receiver.log);
    fflush(g_receiver.log);
}

int openTcp(const QString &hostPort)
{
    // The last colon separates the two parts: "localhost:5000" splits at index 9 into "localhost"
    // and "5000". A missing colon or an empty host is refused.
    const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return -1;
    const QByteArray host = hostPort.left(colon).toUtf8();
    const QByteArray port = hostPort.mid(colon + 1).toUtf8();
    addrinfo hints{};
    // Restricts the lookup to IPv4, which has to agree with the AF_INET socket made below. Only
    // the first address found is tried.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 || !found)
        return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Connects while the socket is still blocking, so success or failure is known here; O_NONBLOCK
    // is set only afterwards.
    const bool connected = fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) == 0;
    // Must come after the connect, which reads the address out of this list.
    freeaddrinfo(found);
    if (!connected) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    // Turns off the collecting of small writes, so short messages leave without delay.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // The caller owns the descriptor; main closes it at the end.
    return fd;
}

int openPty(const QString &path)
{
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK is what
    // readReceiver and writeReceiver count on.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    termios mode{};
    // A path that is no terminal fails here and is used as it is.
    if (tcgetattr(fd, &mode) == 0) {
        // Raw mode switches off echo, line buffering and the translation of line ends, which would
        // alter binary receiver data.
        cfmakeraw(&mode);
        cfsetispeed(&mode, B115200);
        cfsetospeed(&mode, B115200);
        tcsetattr(fd, TCSANOW, &mode);
    }
    return fd;
}

// Takes the whole content and strips only the line ends at its tail: "abc\r\n" becomes "abc". An
// empty file gives an empty password and still counts as read; false means the file could not be
// opened.
bool readPassword(const QString &file, QByteArray *password)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    *password = source.readAll();
    while (password->endsWith('\n') || password->endsWith('\r'))
        password->chop(1);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Needed by the command line parser; the Qt event loop is never started, and main waits in its
    // own loop.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Drives the cloud kit headless."));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Service host."), QStringLiteral("host"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Service port."), QStringLiteral("port"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("User (common mode)."), QStringLiteral("user"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("File whose first line is the password."),
                                          QStringLiteral("file"));
    const QCommandLineOption deviceId(QStringLiteral("device-id"), QStringLiteral("Device id."), QStringLiteral("id"));
    const QCommandLineOption mountpoint(QStringLiteral("mountpoint"), QStringLiteral("Mount point."),
                                        QStringLiteral("name"), QStringLiteral("RTCM33AUTO"));
    const QCommandLineOption freq(QStringLiteral("freq"), QStringLiteral("Frequency value."), QStringLiteral("n"),
                                  QStringLiteral("0"));
    const QCommandLineOption authType(QStringLiteral("authtype"), QStringLiteral("Authentication type (2000: cloud chip)."),
                                      QStringLiteral("n"), QStringLiteral("2000"));
    const QCommandLineOption blockTime(QStringLiteral("block-time"), QStringLiteral("Block time in seconds."),
                                       QStringLiteral("s"), QStringLiteral("3"));
    const QCommandLineOption coordsys(QStringLiteral("coordsys"), QStringLiteral("Coordinate system."),
                                      QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption settingsFile(QStringLiteral("settings"), QStringLiteral("INI file with a [CloudKit] group."),
                                          QStringLiteral("file"));
    const QCommandLineOption receiverTcp(QStringLiteral("receiver-tcp"), QStringLiteral("Receiver on HOST:PORT."),
                                         QStringLiteral("host:port"));
    const QCommandLineOption receiverPty(QStringLiteral("receiver-pty"), QStringLiteral("Receiver on a pty."),
                                         QStringLiteral("path"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("File for what the kit writes to the receiver."),
                                    QStringLiteral("file"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("File for the kit's log lines."),
                                 QStringLiteral("file"));
    const QCommandLineOption duration(QStringLiteral("duration-ms"), QStringLiteral("Run time after the connect."),
                                      QStringLiteral("ms"), QStringLiteral("0"));
    parser.addOptions({host, port, user, passwordFile, deviceId, mountpoint, freq, authType, blockTime, coordsys,
                       settingsFile, receiverTcp, receiverPty, output, log, duration});
    // Ends the program by itself for --help and for unknown options, so the code below sees only
    // arguments that could be parsed.
    parser.process(app);

    // Accepts decimal integers only. An option without a value reads as an empty string and fails,
    // which is how a missing --port is caught; the other numbers have defaults.
    auto number = [&](const QCommandLineOption &option, int *value) {
        bool ok = false;
        *value = parser.value(option).toInt(&ok, 10);
        return ok;
    };
    int portValue = 0, freqValue = 0, authValue = 0, blockValue = 0, coordValue = 0, durationValue = 0;
    if (!parser.isSet(host) || !number(port, &portValue) || !number(freq, &freqValue) || !number(authType, &authValue)
        || !number(blockTime, &blockValue) || !number(coordsys, &coordValue) || !number(duration, &durationValue)
        || (parser.isSet(receiverTcp) && parser.isSet(receiverPty))) {
        fprintf(stderr, "cloudkit: --host and a numeric --port are needed, numbers must be numbers, and at most one "
                        "receiver is given\n");
        return 2;
    }
    QByteArray password;
    if (parser.isSet(passwordFile) && !readPassword(parser.value(passwordFile), &password)) {
        fprintf(stderr, "cloudkit: cannot read the password file\n");
        return 2;
    }
    if (parser.isSet(receiverTcp))
        g_receiver.fd = openTcp(parser.value(receiverTcp));
    else if (parser.isSet(receiverPty))
        g_receiver.fd = openPty(parser.value(receiverPty));
    // Tells a receiver that was asked for and failed from none at all: without either option the
    // descriptor stays -1 and the run goes on.
    if ((parser.isSet(receiverTcp) || parser.isSet(receiverPty)) && g_receiver.fd < 0) {
        fprintf(stderr, "cloudkit: cannot open the receiver\n");
        return 2;
    }
    if (parser.isSet(output) && !(g_receiver.output = fopen(parser.value(output).toLocal8Bit().constData(), "wb"))) {
        fprintf(stderr, "cloudkit: cannot write the output file\n");
        return 2;
    }
    // Unlike the output file, a log that cannot be opened is no error: the pointer stays null and
    // logSink skips the text.
    if (parser.isSet(log))
        g_receiver.log = fopen(parser.value(log).toLocal8Bit().constData(), "w");
    if (parser.isSet(settingsFile)) {
        St_jx_settings_t settings;
        QString error;
        // The settings go to the kit only after they were read successfully. An empty error text
        // therefore means the kit refused them, and the message below says so.
        if (!cloudkitsettings::read(parser.value(settingsFile), &settings, &error) || jx_sdk_settings(&settings) != 0) {
            fprintf(stderr, "cloudkit: settings not usable: %s\n",
                    error.isEmpty() ? "refused by the kit" : qPrintable(error));
            return 2;
        }
    }
    // Installed before init and connect, so a signal during those calls is remembered and ends the
    // wait at its first check.
    signal(SIGINT, onSignal);
    signal(SIGTERM, onSignal);

    // Comes before registration and init, so that log lines from those calls can reach the file.
    register_debug_callback(nullptr, 0, logSink);
    St_device_info_t info{};
    printf("register_device ret = %d\n", register_device(&info, nullptr, status, readReceiver, writeReceiver, nullptr,
                                                         nullptr, nullptr));
    // Standard output is buffered when it goes to a pipe; flushing after each result lets another
    // program see it at once.
    fflush(stdout);
    // Kept in named variables to the end of main, so the pointers handed to the kit stay valid
    // until after its cleanup.
    const QByteArray userText = parser.value(user).toUtf8();
    const QByteArray deviceText = parser.value(deviceId).toUtf8();
    const QByteArray mountText = parser.value(mountpoint).toUtf8();
    const QByteArray hostText = parser.value(host).toUtf8();
    const int initialised = jx_sdk_init(userText.constData(), password.constData(), deviceText.constData(),
                                        mountText.constData(), freqValue, authValue);
    // Overwrites this copy once init has returned, as nothing further down needs it.
    password.fill('\0');
    printf("jx_sdk_init ret = %d\n", initialised);
    fflush(stdout);
    // Stays -1 when init fails, since no connect is then tried.
    int connected = -1;
    if (initialised == 0) {
        // The order matters: block time first, coordinate system second. The kit gets them between
        // init and connect.
        const int32_t config[2] = {blockValue, coordValue};
        jx_sdk_config(config);
        connected = jx_connect_service(hostText.constData(), portValue);
        printf("jx_connect_service ret = %d\n", connected);
        fflush(stdout);
        // Starts counting after the connect, so a slow login does not shorten the run. The steady
        // clock is not moved by changes of the system time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(durationValue);
        // A failed connect skips the wait, and a duration of 0 or less waits for a signal. The
        // flag and the time are looked at about every 20 ms, so a duration of 50 ends after
        // roughly 60.
        while (connected == 0 && !g_stop && (durationValue <= 0 || std::chrono::steady_clock::now() < until))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Stop and cleanup run even after a failed init or connect. Their results are printed but do
    // not change the exit code.
    printf("jx_sdk_stop ret = %d\n", jx_sdk_stop());
    printf("jx_sdk_cleanup ret = %d\n", jx_sdk_cleanup());
    fflush(stdout);
    {
        // Under the lock no callback is in the middle of a write, and with the pointers cleared a
        // later one skips the files.
        std::lock_guard<std::mutex> locker(g_receiver.lock);
        if (g_receiver.output)
            fclose(g_receiver.output);
        if (g_receiver.log)
            fclose(g_receiver.log);
        g_receiver.output = g_receiver.log = nullptr;
    }
    if (g_receiver.fd >= 0)
        ::close(g_receiver.fd);
    return initialised == 0 && connected == 0 ? 0 : 1;
}
