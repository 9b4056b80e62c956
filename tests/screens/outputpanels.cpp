// Takes a picture of the configuration window serving a simulated CONFIG receiver on a pty with
// one of the output panels: the message output panel after its log list was read back, on its
// second page with two more logs chosen in binary form for COM2, or the RTCM output panel with a
// few observation messages chosen. For a person to look at.
// Usage: screens_output <png> <CN|EN> <messages|rtcm>   (run on a display, e.g. under xvfb-run)
#include "brisolet.h"
#include "configurationrig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include <cstdio>

namespace {

void click(QWidget *panel, const char *name)
{
    if (auto *button = panel->findChild<QAbstractButton *>(QLatin1String(name)))
        button->click();
}

void choose(QWidget *panel, const char *name, int index)
{
    if (auto *combo = panel->findChild<QComboBox *>(QLatin1String(name)))
        combo->setCurrentIndex(index);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <png> <CN|EN> <messages|rtcm>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString language = QString::fromLatin1(argv[2]);
    const bool messages = QByteArray(argv[3]) == "messages";

    recsim::Options options;
    options.families = QStringList{QStringLiteral("config")};
    ConfigurationRig rig(options);
    if (!rig.start(language))
        return 1;
    ConfigurationView &view = rig.view;
    // A receiver that outputs a few more logs than a fresh one.
    const QByteArray earlier = "GPRMC 0.2\r\nGPGSV 1\r\nNRVHEADINGA ONCHANGED\r\nRTKSTATUSB com2 1\r\n";
    rig.link.router()->onToReceiveBuffer(earlier);
    if (!rig.sim.waitForReceived(earlier, 10000))
        return 1;

    view.setWindowTitle(QStringLiteral("接收机设置"));
    view.onUpdateCfgList(1);
    view.resize(1280, 860);
    view.show();
    view.loadCfgList();
    auto *status = view.findChild<QLabel *>(QStringLiteral("StatusLabel"));
    if (!status || !waitUntil([status] { return !status->text().isEmpty(); }, 10000))
        return 1;

    QTreeWidget *tree = view.library()->getTreeWidget();
    QTreeWidgetItem *item = tree->topLevelItem(messages ? 1 : 16);
    tree->setCurrentItem(item);
    emit tree->itemClicked(item, 0);
    QWidget *panel = nullptr;
    if (messages) {
        if (!waitUntil([status] { return !status->text().isEmpty(); }, 10000)) {
            std::fprintf(stderr, "the log list was not read\n");
            return 1;
        }
        panel = view.findChild<QWidget *>(QStringLiteral("frame_page2"))->parentWidget();
        click(panel, "pushButton_down");
        click(panel, "radio_BIN");
        choose(panel, "comboBox_com", 2);
        click(panel, "checkBox_PVTSLN");
        click(panel, "checkBox_KSXT");
        choose(panel, "comboBox_KSXT", 3);
    } else {
        panel = view.findChild<QWidget *>(QStringLiteral("frame_2"))->parentWidget();
        choose(panel, "comboBox_com", 1);
        click(panel, "checkBox_1004");
        click(panel, "checkBox_1012");
        click(panel, "checkBox_1074");
        choose(panel, "comboBox_1074", 2);
    }
    waitUntil([] { return false; }, 300);   // let the window paint
    if (!view.grab().save(out))
        return 1;
    std::printf("screenshot: %s (%s)\n", qPrintable(out), qPrintable(status->text()));
    return 0;
}
