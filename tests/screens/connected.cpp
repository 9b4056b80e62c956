// Takes a picture of the main window with two simulated receivers connected (slot 0 on a pty at
// 460800 with automatic rate, slot 1 on loopback TCP), for a person to look at.
// Usage: screens_connected <output png>   (run on a display, e.g. under xvfb-run)
#include "connectfixture.h"
#include "outputview.h"
#include "recsim/simulator.h"
#include "webenginesetup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace connecttest;

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output png>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !writeConfig(dir.path()))
        return 1;

    recsim::Simulator rover(460800, QStringLiteral("AX8-A01"));
    const QString pty = rover.startPty();
    recsim::Simulator base(115200, QStringLiteral("KD900-R"));
    const quint16 port = base.startTcp();
    if (pty.isEmpty() || port == 0)
        return 1;
    qputenv("TESSAROX_EXTRA_PORTS", pty.toUtf8());
    // Some output to show in the raw-data window.
    recsim::StreamOptions options;
    options.linesPerSecond = 10;
    options.loop = true;
    options.fixChecksums = true;
    rover.stream("$GPGGA,023634.00,3111.8136,N,12124.5533,E,4,24,0.6,21.9,M,9.6,M,1.0,0000*00\r\n"
                 "$GPRMC,023634.00,A,3111.8136,N,12124.5533,E,0.01,0.0,171226,,,D*00\r\n",
                 options);

    MessageBoxAnswerer answerer;
    int result = 1;
    {
        MainWindow window;
        window.show();
        if (connectSerialFromStatusBar(window, pty, QStringLiteral("AUTO"))
            && waitUntil([&] { return slotShowsOpen(window, 0); }, 20000)) {
            window.statusBarWidget()->UpButton->click(); // show every slot
            connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, QStringLiteral("base")}});
            if (waitUntil([&] { return slotShowsOpen(window, 1); }, 20000)) {
                window.onRecCmdRequest("log gpgga ontime 1\r\n", -1);
                OutputView *view = window.outputView();
                view->setGeometry(0, 0, 900, view->parentWidget()->height());
                view->show();
                window.statusBarWidget()->m_radioBtnList[0]->click(); // the rover becomes main
                waitUntil([] { return false; }, 2500); // let raw data arrive
                if (window.grab().save(out)) {
                    std::printf("screenshot: %s\n", qPrintable(out));
                    result = 0;
                }
            }
        }
        if (result != 0)
            std::fprintf(stderr, "the receivers did not connect\n");
    }
    return result;
}
