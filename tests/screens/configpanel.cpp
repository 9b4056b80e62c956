// Takes a picture of the configuration window with one CONFIG panel after its query, for a
// person to look at. The receiver's answer is the simulated receiver's listing.
// Usage: screens_config <output png> <CN|EN> <item row>   (run on a display, e.g. under xvfb-run)
#include "brisolet.h"
#include "configurationview.h"
#include "recsim/families/configfamily.h"
#include "recsim/sentences.h"
#include "subwindowtable.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

// The listing of a receiver with a few settings changed from the defaults.
QByteArray listing()
{
    const QMap<QByteArray, QByteArray> changed = {
        {"CONFIG HEADING FIXLENGTH", "CONFIG HEADING VARIABLELENGTH"},
        {"CONFIG HEADING OFFSET 0.0 0.0", "CONFIG HEADING OFFSET 1.5 -0.8"},
        {"CONFIG HEADING LENGTH 0.0 0.0", "CONFIG HEADING LENGTH 1.20 0.05"},
        {"CONFIG EVENT DISABLE", "CONFIG EVENT ENABLE NEGATIVE 10"},
        {"CONFIG BASEANTENNAMODEL ADVNULLANTENNA a0001 0 NO", "CONFIG BASEANTENNAMODEL \"CHOKE RING 2\" a0001 3 USER"},
    };
    QByteArray out;
    const auto defaults = recsim::families::configDefaults();
    for (const auto &setting : defaults)
        out += recsim::nmeaSentence("CONFIG," + setting.first + ',' + changed.value(setting.second, setting.second));
    return out;
}

bool waitUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <output png> <CN|EN> <item row>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString language = QString::fromLatin1(argv[2]);
    const int row = QString::fromLatin1(argv[3]).toInt();

    ConfigurationView view;
    view.initModule(language);
    view.setWindowTitle(SubWindowTable::title(SubWindowTable::Configuration));
    // The receiver answers every query with its listing, a moment later.
    QObject::connect(&view, &ConfigurationView::sendCmdRequestnew, &view, [&view](const QByteArray &bytes) {
        if (bytes == "config\r\n")
            QTimer::singleShot(10, &view, [&view] { view.library()->onUpdateBuffer(listing()); });
    });
    view.onUpdateCfgList(1);
    view.loadCfgList();
    view.setGeometry(0, 0, 1280, 860);
    view.show();

    QTreeWidget *tree = view.library()->getTreeWidget();
    QTreeWidgetItem *item = tree->topLevelItem(row);
    auto *status = view.findChild<QLabel *>(QStringLiteral("StatusLabel"));
    if (!item || !status)
        return 1;
    waitUntil([status] { return !status->text().isEmpty(); }, 5000);
    tree->setCurrentItem(item);
    emit tree->itemClicked(item, 0);
    if (!waitUntil([status] { return !status->text().isEmpty(); }, 5000)) {
        std::fprintf(stderr, "the query was not answered\n");
        return 1;
    }
    waitUntil([] { return false; }, 300);   // let the window paint
    if (!view.grab().save(out))
        return 1;
    std::printf("screenshot: %s (%s)\n", qPrintable(out), qPrintable(status->text()));
    return 0;
}
