// Takes pictures of the message window of a family 4 receiver (the decoder-driven page) with a real
// NMEA capture and test frames fed in: GGA, GSA (with its system choice), GSV and a per-system TGD
// table, for a person to look at.
// Usage: screens_decoder <output directory>   (run on a display, e.g. under xvfb-run)

#include "../support/sharedcaptures.h"
#include "decodersamples.h"
#include "frame/tamberly.h"
#include "messageview.h"
#include "pages/basicwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

QByteArray capture()
{
    QFile file(sharedCapture(QStringLiteral("nmea/gpsd-ublox-zed-f9p-nmea.log")));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray out;
    int lines = 0;
    while (!file.atEnd() && lines < 200) {
        const QByteArray line = file.readLine();
        if (!line.startsWith('#')) {
            out += line;
            ++lines;
        }
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !decodersamples::installMessageFiles(dir.path()))
        return 1;
    QByteArray stream = capture();
    if (stream.isEmpty()) // without the shared captures, one epoch of the same receiver
        stream = "$GNGGA,003956.00,4552.65403,S,17030.00668,E,1,12,0.64,14.2,M,1.8,M,,*56\r\n"
                 "$GNGSA,A,3,13,12,22,19,08,21,,,,,,,1.05,0.64,0.83,4*0B\r\n"
                 "$GPGSV,3,1,12,05,06,110,19,10,24,284,34,13,37,124,29,15,63,083,11,1*60\r\n"
                 "$GPGSV,3,2,12,16,11,248,10,20,52,273,34,21,79,231,30,24,07,045,,1*64\r\n"
                 "$GPGSV,3,3,12,26,04,276,,27,15,218,31,29,24,004,13,30,00,159,,1*69\r\n"
                 "$GNZDA,003956.00,12,04,2019,00,00*7C\r\n";
    for (const decodersamples::Sample &s : decodersamples::samples())
        stream += decodersamples::frame(s.id, s.text);

    // A clock that moves 4 s per feed, so the list of messages present is fetched at once.
    quint32 now = 1000;
    BasicWidget::setClock([&now] { return now; });

    MessageView view;
    view.initModule(QStringLiteral("EN"));
    view.setGeometry(40, 40, 1000, 720);
    view.show();
    Tamberly *module = view.library();
    module->addItemToTree(4);
    QTreeWidget *tree = module->getTreeWidget();
    const auto feed = [&] {
        module->onUpdateBuffer(stream);
        now += 4;
        module->onUpdateBuffer(stream);
        QApplication::processEvents();
    };
    feed();

    const auto shoot = [&](const QString &name, const QString &file, const QString &system = QString()) {
        const auto items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        if (items.isEmpty())
            return false;
        tree->setCurrentItem(items.first());
        emit tree->itemClicked(items.first(), 0);
        if (!system.isEmpty())
            module->decoderPage()->systemBox()->setCurrentText(system);
        feed();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        const QString path = outDir + QLatin1Char('/') + file;
        if (!view.grab().save(path))
            return false;
        std::printf("screenshot: %s\n", qPrintable(path));
        return true;
    };
    const bool ok = shoot(QStringLiteral("GGA"), QStringLiteral("decoder_gga.png"))
                    && shoot(QStringLiteral("GSA"), QStringLiteral("decoder_gsa.png"), QStringLiteral("BDS"))
                    && shoot(QStringLiteral("GSV"), QStringLiteral("decoder_gsv.png"))
                    && shoot(QStringLiteral("TGD(BDS) Information"), QStringLiteral("decoder_tgd.png"));
    BasicWidget::setClock({});
    return ok ? 0 : 1;
}
