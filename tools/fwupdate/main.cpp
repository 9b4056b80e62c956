// fwupdate: updates one receiver's firmware without the main window: one update worker on a serial
// port or a TCP link, wired to the link's router as the update dialog wires it. Prints the worker's
// messages and the result.
//
//   fwupdate --port PATH [--baud 115200] | --tcp HOST:PORT
//            [--family 1] [--product NAME] [--reset soft|board] [--loader FILE] --image FILE
//   fwupdate --port PATH [--baud 115200] | --tcp HOST:PORT  --xmodem --image FILE
//   fwupdate --make-image FILE [--family 1] [--product NAME]
//
// --xmodem sends the image alone to a boot loader that is already waiting for an XMODEM-1K
// transfer. --make-image writes an image that the update window's file check takes for the
// receivers of that family and product name (see imagemaker.h), to try an update with the
// simulated boot loaders. Exit status: 0 success, 1 failure or stop, 2 usage. Interrupting (Ctrl+C)
// stops the update the way the dialog's stop button does.

#include "devicebase.h"
#include "downloadthread.h"
#include "firmwarecheck.h"
#include "imagemaker.h"
#include "msgtransferstation.h"
#include "serialdevice.h"
#include "tcpclientdevice.h"
#include "updatehookup.h"
#include "xmodem1ksend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

int usage(const char *why)
{
    std::fprintf(stderr, "fwupdate: %s (see --help)\n", why);
    return 2;
}

const char *outcomeText(DownLoadThread::Outcome outcome)
{
    switch (outcome) {
    case DownLoadThread::Outcome::Succeeded:
        return "succeeded";
    case DownLoadThread::Outcome::Stopped:
        return "stopped";
    case DownLoadThread::Outcome::Refused:
        return "refused";
    case DownLoadThread::Outcome::Failed:
    case DownLoadThread::Outcome::None:
        break;
    }
    return "failed";
}

// Writes the image for the family and product; it must pass the file check as the update window
// runs it.
int makeImage(const QString &path, int family, const QString &productName)
{
    const QByteArray image = ImageMaker::make(family, productName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(image) != image.size() || !file.flush()) {
        std::fprintf(stderr, "fwupdate: cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    const int code = checkFirmwareFile(path, family, productName);
    std::printf("%s: %d bytes, file check %s (%d)\n", qPrintable(path), int(image.size()),
                code == FirmwareCheck::Good ? "passed" : "failed", code);
    return code == FirmwareCheck::Good ? 0 : 1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fwupdate"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Updates one receiver's firmware over its serial or TCP link."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Serial port of the receiver."), QStringLiteral("path"));
    const QCommandLineOption baudOption(QStringLiteral("baud"), QStringLiteral("The link's configured rate (default 115200)."), QStringLiteral("bps"), QStringLiteral("115200"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"), QStringLiteral("TCP link of the receiver."), QStringLiteral("host:port"));
    const QCommandLineOption familyOption(QStringLiteral("family"), QStringLiteral("Receiver family 1-8 (default 1)."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption productOption(QStringLiteral("product"), QStringLiteral("Product name the receiver reports."), QStringLiteral("name"), QString());
    const QCommandLineOption resetOption(QStringLiteral("reset"), QStringLiteral("soft (commanded) or board (by hand; default)."), QStringLiteral("kind"), QStringLiteral("board"));
    const QCommandLineOption loaderOption(QStringLiteral("loader"), QStringLiteral("Boot-loader image (second product line)."), QStringLiteral("file"));
    const QCommandLineOption imageOption(QStringLiteral("image"), QStringLiteral("Firmware image or package."), QStringLiteral("file"));
    const QCommandLineOption xmodemOption(QStringLiteral("xmodem"), QStringLiteral("Only send the image by XMODEM-1K to a waiting boot loader."));
    const QCommandLineOption makeImageOption(QStringLiteral("make-image"), QStringLiteral("Write an image that the file check takes for --family and --product, and end."), QStringLiteral("file"));
    parser.addOptions({portOption, baudOption, tcpOption, familyOption, productOption, resetOption, loaderOption,
                       imageOption, xmodemOption, makeImageOption});
    parser.process(app);

    if (parser.isSet(makeImageOption)) {
        bool familyOk = false;
        const int family = parser.value(familyOption).toInt(&familyOk);
        if (!familyOk)
            return usage("a number is not one");
        if (parser.isSet(portOption) || parser.isSet(tcpOption) || parser.isSet(imageOption))
            return usage("--make-image takes no link and no --image");
        return makeImage(parser.value(makeImageOption), family, parser.value(productOption));
    }

    if (parser.isSet(portOption) == parser.isSet(tcpOption))
        return usage("give either --port or --tcp");
    if (!parser.isSet(imageOption))
        return usage("give --image");
    const QString reset = parser.value(resetOption);
    if (reset != QLatin1String("soft") && reset != QLatin1String("board"))
        return usage("--reset is soft or board");
    bool numbers = true;
    bool ok = false;
    const int baud = parser.value(baudOption).toInt(&ok);
    numbers = numbers && ok && baud > 0;
    const int family = parser.value(familyOption).toInt(&ok);
    numbers = numbers && ok;

    tag_RECInfoA_t link;
    const bool tcp = parser.isSet(tcpOption);
    if (tcp) {
        const QString hostPort = parser.value(tcpOption);
        const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
        link.ipAddress = hostPort.left(colon);
        link.tcpPort = colon > 0 ? hostPort.mid(colon + 1).toInt(&ok) : 0;
        numbers = numbers && ok && link.tcpPort > 0 && link.tcpPort < 65536;
    } else {
        link.portName = parser.value(portOption);
        link.baudRate = baud;
    }
    if (!numbers)
        return usage("a number is not one");

    // The receiver slot as the main window wires it.
    std::unique_ptr<Devicebase> device;
    if (tcp)
        device = std::make_unique<TcpClientDevice>(0, nullptr);
    else
        device = std::make_unique<SerialDevice>(0, nullptr);
    MsgTransferStation router(0);
    QObject::connect(device.get(), &Devicebase::bytesRead, &router, &MsgTransferStation::onUpdataBuffer);
    QObject::connect(&router, &MsgTransferStation::OnWriteRead, device.get(), &Devicebase::writeBytes, Qt::DirectConnection);
    if (!tcp)
        QObject::connect(&router, &MsgTransferStation::OnChangeBaudRate, device.get(), &Devicebase::setReInitFlag,
                         Qt::DirectConnection);

    DownLoadThread worker;
    int transferResult = 0;
    const bool xmodemOnly = parser.isSet(xmodemOption);
    if (xmodemOnly) {
        worker.setFlowOverride([&transferResult](DownLoadThread &w) {
            if (!w.firmwareFile().open(QIODevice::ReadOnly)) {
                w.showMessage(QStringLiteral("cannot open the image"));
                transferResult = -1;
                return;
            }
            const int length = w.readImage(w.firmwareFile(), DownLoadThread::ImageBufferSize);
            transferResult = xmodem1kSend(w.image().constData(), length, &w, 0, 100, w.productName());
            w.setOutcome(transferResult >= 0 ? DownLoadThread::Outcome::Succeeded
                                             : transferResult == -6 ? DownLoadThread::Outcome::Stopped
                                                                    : DownLoadThread::Outcome::Failed);
        });
    }
    QObject::connect(&worker, &DownLoadThread::sendMessage, &app, [](int, const QString &text) {
        std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    QObject::connect(&worker, &DownLoadThread::done, &app, [&](int) {
        UpdateHookup::detach(&worker, &router);
        if (xmodemOnly)
            std::printf("result: %d\n", transferResult);
        else
            std::printf("result: %s\n", outcomeText(worker.outcome()));
        std::fflush(stdout);
        QCoreApplication::exit(worker.outcome() == DownLoadThread::Outcome::Succeeded ? 0 : 1);
    });

    QObject::connect(device.get(), &Devicebase::errorOccurred, &app, [](int, int) {
        std::fprintf(stderr, "fwupdate: the link cannot be opened\n");
        QCoreApplication::exit(1);
    });
    QObject::connect(device.get(), &Devicebase::successOccurred, &app, [&](int, int) { router.start(); });
    // The router empties its buffers when its thread starts and then reports its (unarmed) rate
    // check: from then on nothing sent is lost.
    QObject::connect(&router, &MsgTransferStation::Baudraterecognition, &app, [&](int, bool) {
        if (worker.isRunning() || worker.outcome() != DownLoadThread::Outcome::None)
            return;
        if (!UpdateHookup::attach(&worker, &router)) {
            std::fprintf(stderr, "fwupdate: the router refused the worker\n");
            QCoreApplication::exit(1);
            return;
        }
        worker.setParameters(0, &router, parser.value(loaderOption), parser.value(imageOption), family,
                             parser.value(productOption), reset == QLatin1String("soft"), baud, tcp);
        worker.start();
    });

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [&worker]() {
            std::fprintf(stderr, "fwupdate: stopping\n");
            worker.onStopUpdateThread();
        });
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }

    device->setParametersContext(link);
    device->start();
    const int rc = app.exec();

    worker.onStopUpdateThread();
    worker.wait();
    router.stop();
    device->quit();
    device->wait(5000);
    return rc;
}
