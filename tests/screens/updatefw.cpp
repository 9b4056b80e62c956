// Takes a picture of the firmware update window with two simulated receivers updating at once
// (their transfers half done) and a third one connected but not chosen, for a person to look at.
// Usage: screens_updatefw <output png>   (run on a display, e.g. under xvfb-run; in English when
// TESSAROX_SHOT_LANGUAGE is "EN", else in Chinese)

#include "downloadthread.h"
#include "mainwindow.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "updateclocks.h"
#include "updatefwdialog.h"
#include "updaterig.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cstdio>
#include <memory>

namespace {
// One simulated receiver with the link opened to it and the record that describes it to the
// dialog. Members are destroyed in reverse order, so the link goes before the simulator it talks
// to. The record holds what the link's device() and router() returned, so the slot has to outlive
// the dialog that is given the record.
struct Slot
{
    std::unique_ptr<recsim::Simulator> sim;
    std::unique_ptr<RoutedLink> link;
    RecInfo record;
};

// Gives null when the simulator has no port or the link is not routed in time; whatever was built
// by then is destroyed with the slot.
std::unique_ptr<Slot> connect(int index, const QString &name, int rate)
{
    auto slot = std::make_unique<Slot>();
    recsim::Options options;
    options.rate = rate;
    options.product = QStringLiteral("AX8-A");
    options.families = QStringList{QStringLiteral("boot-generic")};
    options.options.insert(QStringLiteral("xmodem.startIntervalMs"), QStringLiteral("20"));
    options.options.insert(QStringLiteral("xmodem.pacing"), QStringLiteral("1")); // a transfer that takes a while
    slot->sim = std::make_unique<recsim::Simulator>(options);
    const QString path = slot->sim->startPty();
    if (path.isEmpty())
        return nullptr;
    slot->link = std::make_unique<RoutedLink>(RoutedLink::Kind::Serial, index);
    tag_RECInfoA_t params;
    params.portName = path;
    params.baudRate = rate;
    slot->link->open(params);
    // Waits up to 5 seconds. The record below is filled only after this, so its device and station
    // come from a link that has finished routing.
    if (!slot->link->waitForRouting(5000))
        return nullptr;
    RecInfo &rec = slot->record;
    rec.portName = path;
    rec.baudRate = rate;
    rec.device = slot->link->device();
    rec.station = slot->link->router();
    rec.name = name;
    rec.connectType = SerialLink;
    rec.isOpen = true;
    rec.recType = 1;
    rec.productName = QStringLiteral("AX8-A");
    return slot;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output png>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Creates the folder of the picture first, since saving into a missing folder would fail.
    QDir().mkpath(QFileInfo(out).absolutePath());
    QTemporaryDir dir;
    const QString firmwarePath = dir.filePath(QStringLiteral("AX8_V2.1.0.pkg"));
    {
        // One block image of the first product line.
        QByteArray image(60000, '\x5A');
        const unsigned char header[] = {0xA3, 0xA2, 0xA1, 0xA0};
        image.replace(0, 4, reinterpret_cast<const char *>(header), 4);
        // The length counts what follows the 32 byte header: 60000 - 32 = 59968, or 0xEA40.
        const quint32 length = static_cast<quint32>(image.size() - 32);
        for (int i = 4; i < 32; ++i)
            image[i] = 0;
        // Writes the length with its low byte first, so bytes 12 to 15 become 40 EA 00 00. This
        // has to follow the zeroing of bytes 4 to 31, which would wipe it.
        for (int i = 0; i < 4; ++i)
            image[12 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        QFile file(firmwarePath);
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
            return 1;
    }

    auto rover = connect(0, QStringLiteral("Rover"), 115200);
    auto spare = connect(1, QStringLiteral("Spare"), 115200);
    auto base = connect(2, QStringLiteral("Base"), 460800);
    if (!rover || !spare || !base) {
        std::fprintf(stderr, "the simulated receivers did not start\n");
        return 1;
    }

    // Stays 1 until the picture has been saved. The dialog lives in the block below, so it is gone
    // before the three slots and the firmware's folder are.
    int result = 1;
    {
        UpdateFwDialog dialog(nullptr);
        dialog.setLanguage(qgetenv("TESSAROX_SHOT_LANGUAGE") == "EN" ? QStringLiteral("EN") : QStringLiteral("CN"));
        for (int i = 0; i < UpdateFwDialog::SlotCount; ++i)
            dialog.worker(i)->setClock(std::make_shared<ScaledUpdateClock>(5));
        // The fourth record stays as constructed, although the dialog is told of four.
        RecInfo records[4];
        records[0] = rover->record;
        records[1] = spare->record;
        records[2] = base->record;
        dialog.setRecInfo(records, 4, QStringList());
        // Answers the file question with the prepared path, so the click on the choose button
        // below does not wait for a person. It has to be set before that click.
        dialog.setFilePrompt([&](QWidget *, const QString &, const QString &, const QString &) { return firmwarePath; });
        dialog.findChild<QPushButton *>(QStringLiteral("ChooseFwBtn"))->click();
        dialog.findChild<QCheckBox *>(QStringLiteral("Rec1Check"))->click();
        dialog.findChild<QCheckBox *>(QStringLiteral("Rec3Check"))->click();
        dialog.findChild<QRadioButton *>(QStringLiteral("SoftResetRadio"))->click();
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("StartUpdateBtn"))->click();

        auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
        // Runs until the bar shows at least 40, for at most 60 seconds; the result tells whether
        // it got there.
        const bool halfway = spinUntil([&] { return bar->value() >= 40; }, 60000);
        // The condition is never true, so this wait takes its full 200 ms.
        spinUntil([] { return false; }, 200); // let the last lines paint
        if (halfway && dialog.grab().save(out)) {
            std::printf("screenshot: %s\n", qPrintable(out));
            result = 0;
        } else {
            std::fprintf(stderr, "the update did not get half way\n");
        }
        dialog.findChild<QPushButton *>(QStringLiteral("StartUpdateBtn"))->click(); // stop
        // Gives the stopped update up to 30 seconds to end before the dialog is destroyed.
        spinUntil([&] { return !dialog.isUpdating(); }, 30000);
    }
    return result;
}
