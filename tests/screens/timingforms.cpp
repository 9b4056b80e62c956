// Takes pictures of the configuration window serving a simulated timing receiver on a pty: each
// chosen row of the timing tree after its query was answered, for a person to look at.
// Usage: screens_timingforms <CN|EN> <row>:<png> ...   (run on a display, e.g. under xvfb-run)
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
    auto *status = view.findChild<QLabel *>(QStringLiteral("StatusLabel"));
    if (!item || !status)
        return false;
    tree->setCurrentItem(item);
    emit tree->itemClicked(item, 0);
    return waitUntil([status] { return !status->text().isEmpty(); }, 10000);
}

bool shoot(ConfigurationView &view, const QString &path)
{
    waitUntil([] { return false; }, 300);   // let the window settle
    if (!view.grab().save(path))
        return false;
    std::printf("screenshot: %s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <CN|EN> <row>:<png> ...\n", argv[0]);
        return 2;
    }
    recsim::Options options;
    options.families = QStringList{QStringLiteral("timing")};
    ConfigurationRig rig(options);
    if (!rig.start(QString::fromLatin1(argv[1])))
        return 1;
    ConfigurationView &view = rig.view;

    view.setWindowTitle(QStringLiteral("接收机设置"));   // as the main window names it
    view.onUpdateCfgList(7);
    view.resize(1280, 860);
    view.show();
    view.loadCfgList();
    int result = 0;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const int colon = arg.indexOf(QLatin1Char(':'));
        const int row = arg.left(colon).toInt();
        if (colon < 0 || !showRow(view, row) || !shoot(view, arg.mid(colon + 1))) {
            std::fprintf(stderr, "row %d: no picture\n", row);
            result = 1;
        }
    }
    return result;
}
