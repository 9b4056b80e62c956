// fwupdate: updates one receiver's firmware without the main window: one update worker on a serial
// port or a TCP link, wired to the link's router as the update dialog wires it. Prints the worker's
// messages and the result.
//
//   fwupdate --port PATH [--baud 115200] | --tcp HOST:PORT
//            [--family 1] [--product NAME] [--reset soft|board] [--loader FILE] --image FILE
//   fwupdate --port PATH [--baud 115200] | --tcp HOST:PORT  --xmodem [--family N] [--product NAME] --image FILE
//   fwupdate --make-image FILE [--family 1] [--product NAME]
//
// Before the link is opened, every image passes the update window's own file check for the family
// and product (see preflight.h): a refused one ends the program at once with the check's reason,
// and nothing is sent. --loader is the boot loader of families 4 to 6, which need it and no other
// update takes. --xmodem sends the image alone to a boot loader that is already waiting for an
// XMODEM-1K transfer. --make-image writes an image that the update window's file check takes for
// the receivers of that family and product name (see imagemaker.h), to try an update with the
// simulated boot loaders. The last line printed is "result: " and succeeded, failed, stopped or
// refused. Exit status: 0 success, 1 failure, stop or refusal, 2 usage. Interrupting (Ctrl+C,
// SIGTERM) stops the update the way the dialog's stop button does; when the worker has not ended
// shortly after, the program ends without it.

#include "devicebase.h"
#include "downloadthread.h"
#include "firmwarecheck.h"
#include "imagemaker.h"
#include "msgtransferstation.h"
#include "preflight.h"
#include "serialdevice.h"
#include "stopsignals.h"
#include "tcpclientdevice.h"
#include "updatehookup.h"
#include "xmodem1ksend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// How long a stopped worker has to end by itself. The flows look at the stop flag at least every
// two seconds, except in their few longer settling waits.
constexpr int StopGraceMs = 2000;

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
    const QCommandLineOption xmodemOption(QStringLiteral("xmodem"), QStringLiteral("Only send the image by XMODEM-1K to a waiting boot loader (checked as the image of --family and --product when one is given)."));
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

    const bool xmodemOnly = parser.isSet(xmodemOption);
    const QString productName = parser.value(productOption);
    const bool loaderFlow = DownLoadThread::flowFor(family, productName) == DownLoadThread::Flow::Loader;
    if (parser.isSet(loaderOption) && (xmodemOnly || !loaderFlow))
        return usage("--loader is sent only by the update of families 4 to 6");
    if (!xmodemOnly && loaderFlow && !parser.isSet(loaderOption))
        return usage("families 4 to 6 need --loader");

    // From here on a stop request ends the program; before the worker runs, at once.
    StopSignals stopSignals;

    Preflight::Request request;
    request.xmodemOnly = xmodemOnly;
    request.familyGiven = parser.isSet(familyOption) || parser.isSet(productOption);
    request.family = family;
    request.productName = productName;
    request.image = parser.value(imageOption);
    request.loader = parser.value(loaderOption);
    const Preflight::Verdict verdict = Preflight::check(request);
    if (!verdict.passed) {
        std::fprintf(stderr, "fwupdate: %s\n", qPrintable(verdict.refusal));
        std::printf("result: refused\n");
        return 1;
    }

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
    if (xmodemOnly) {
        // The image was read by the check: the transfer opens nothing.
        const QByteArray image = verdict.transferImage;
        worker.setFlowOverride([&transferResult, image](DownLoadThread &w) {
            transferResult = xmodem1kSend(image.constData(), image.size(), &w, 0, 100, w.productName());
            w.setOutcome(transferResult >= 0 ? DownLoadThread::Outcome::Succeeded
                                             : transferResult == -6 ? DownLoadThread::Outcome::Stopped
                                                                    : DownLoadThread::Outcome::Failed);
        });
    }

    bool started = false; // the worker was started
    bool stopping = false;
    bool ended = false;   // the result is printed
    auto finish = [&ended](const char *outcome, int exitCode) {
        if (ended)
            return;
        ended = true;
        std::printf("result: %s\n", outcome);
        std::fflush(stdout);
        QCoreApplication::exit(exitCode);
    };

    QObject::connect(&worker, &DownLoadThread::sendMessage, &app, [](int, const QString &text) {
        std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    QObject::connect(&worker, &DownLoadThread::done, &app, [&](int) {
        UpdateHookup::detach(&worker, &router);
        if (xmodemOnly && transferResult >= 0)
            std::printf("acknowledged: %d bytes\n", transferResult);
        const bool succeeded = worker.outcome() == DownLoadThread::Outcome::Succeeded;
        finish(outcomeText(worker.outcome()), succeeded ? 0 : 1);
    });

    QObject::connect(device.get(), &Devicebase::errorOccurred, &app, [&](int, int) {
        std::fprintf(stderr, "fwupdate: the link cannot be opened\n");
        finish("failed", 1);
    });
    QObject::connect(device.get(), &Devicebase::successOccurred, &app, [&](int, int) { router.start(); });
    // The router empties its buffers when its thread starts and then reports its (unarmed) rate
    // check: from then on nothing sent is lost.
    QObject::connect(&router, &MsgTransferStation::Baudraterecognition, &app, [&](int, bool) {
        if (started || stopping || ended)
            return;
        if (!UpdateHookup::attach(&worker, &router)) {
            std::fprintf(stderr, "fwupdate: the router refused the worker\n");
            finish("failed", 1);
            return;
        }
        worker.setParameters(0, &router, request.loader, request.image, family, productName,
                             reset == QLatin1String("soft"), baud, tcp);
        started = true;
        worker.start();
    });

    QObject::connect(&stopSignals, &StopSignals::stopRequested, &app, [&]() {
        if (ended || stopping)
            return;
        stopping = true;
        std::fprintf(stderr, "fwupdate: stopping\n");
        if (!started) {
            finish("stopped", 1);
            return;
        }
        worker.onStopUpdateThread();
        QTimer::singleShot(StopGraceMs, &app, [&ended]() {
            if (ended)
                return;
            // The worker is in a wait that does not look at the stop flag, or blocked in a call
            // that never returns: end without it; the port and the files close with the process.
            std::printf("result: stopped\n");
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(1);
        });
    });

    device->setParametersContext(link);
    device->start();
    const int rc = app.exec();

    worker.onStopUpdateThread();
    if (!worker.wait(StopGraceMs)) {
        std::fflush(stdout);
        std::_Exit(rc != 0 ? rc : 1);
    }
    router.stop();
    device->quit();
    device->wait(5000);
    return rc;
}
