// Takes pictures of the configuration window serving a simulated $CFG receiver of family 5 on a
// pty: the generic form of the time pulse row, the message rate panel, the port panel, the
// integrated navigation panel and the leap-second forecast, each after its query was answered,
// for a person to look at.
// Usage: screens_cfgforms <generic png> <messages png> <port png> <ins png> <forecast png>
//        (run on a display, e.g. under xvfb-run)
#include "brisolet.h"
#include "configurationrig.h"

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Chooses a tree row as a click does and waits for the reply to its query.
bool showRow(ConfigurationView &view, int row)
{
    QTreeWidget *tree = view.library()->getTreeWidget();
    QTreeWidgetItem *item = tree->topLevelItem(row);
    if (!item)
        return false;
    tree->setCurrentItem(item);
    emit tree->itemClicked(item, 0);
    auto *status = view.findChild<QLabel *>(QStringLiteral("StatusLabel"));
    return status && waitUntil([status] { return status->text() == QStringLiteral("查询成功"); }, 10000);
}

bool shoot(ConfigurationView &view, const char *path)
{
    waitUntil([] { return false; }, 300);   // let the window settle
    if (!view.grab().save(QString::fromLocal8Bit(path)))
        return false;
    std::printf("screenshot: %s\n", path);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <generic png> <messages png> <port png> <ins png> <forecast png>\n", argv[0]);
        return 2;
    }
    recsim::Options options;
    options.families = QStringList{QStringLiteral("cfg")};
    options.options.insert(QStringLiteral("cfg.type"), QStringLiteral("5"));
    ConfigurationRig rig(options);
    if (!rig.start(QStringLiteral("CN")))
        return 1;
    ConfigurationView &view = rig.view;

    view.setWindowTitle(QStringLiteral("接收机设置"));   // as the main window names it
    view.onUpdateCfgList(5);
    view.resize(1280, 860);
    view.show();
    view.loadCfgList();
    int result = 0;
    const struct { int row; const char *path; } pictures[] = {{19, argv[1]}, {6, argv[2]}, {4, argv[3]},
                                                                      {10, argv[4]}, {8, argv[5]}};
    for (const auto &picture : pictures) {
        if (!showRow(view, picture.row) || !shoot(view, picture.path)) {
            std::fprintf(stderr, "row %d: no picture\n", picture.row);
            result = 1;
        }
    }
    return result;
}
