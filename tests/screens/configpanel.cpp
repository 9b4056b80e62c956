// Takes a picture of the configuration window with one CONFIG panel after its query, for a
// person to look at. The receiver answers "config" with the simulated receiver's listing, "mask"
// with a mask state and "mode" with its working mode. Steps after the query act as a user on the
// window: "click:NAME" clicks a button, "text:NAME=VALUE" puts a text into an edit, "scroll:bottom"
// shows the lower part of a panel taller than its room.
// Usage: screens_config <output png> <CN|EN> <item row> [step...]   (run on a display, e.g. under
// xvfb-run; the window fits the screen)
#include "brisolet.h"
#include "configurationview.h"
#include "recsim/families/configfamily.h"
#include "recsim/sentences.h"
#include "subwindowtable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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
        {"CONFIG INS DISABLE", "CONFIG INS RESET"},
        {"CONFIG RTK TIMEOUT 300", "CONFIG RTK TIMEOUT 120"},
        {"CONFIG IMUTOANT OFFSET 0.000 0.000 0.000 0.000 0.000 0.000",
         "CONFIG IMUTOANT OFFSET -0.512 -0.250 1.130 0.002 0.002 0.003"},
        {"CONFIG ICOM2 DISABLE", "CONFIG ICOM2 UDP 192.168.1.20 5000"},
        {"CONFIG SBAS DISABLE", "CONFIG SBAS ENABLE EGNOS"},
        {"CONFIG PPS ENABLE GPS POSITIVE 500000 1000 0 0", "CONFIG PPS ENABLE2 BDS NEGATIVE 1000 1000 20 -15"},
    };
    // Lines a fresh receiver does not list, after the first line of their key.
    const QMap<QByteArray, QList<QByteArray>> added = {
        {"INS", {"CONFIG INS ANGLE 0 0 9000", "CONFIG INS TIMEOUT 200", "CONFIG INS ATTITUDE 1.5 0 0 0.5 0.5 0.5"}},
        {"RTK", {"CONFIG RTK RELIABILITY 4 1", "CONFIG RTK MMPL 1"}},
    };
    QByteArray out;
    QByteArray previousKey;
    const auto defaults = recsim::families::configDefaults();
    for (const auto &setting : defaults) {
        out += recsim::nmeaSentence("CONFIG," + setting.first + ',' + changed.value(setting.second, setting.second));
        if (setting.first != previousKey) {
            for (const QByteArray &line : added.value(setting.first))
                out += recsim::nmeaSentence("CONFIG," + setting.first + ',' + line);
        }
        previousKey = setting.first;
    }
    return out;
}

QByteArray maskReply()
{
    QByteArray out;
    for (const char *what : {"GPSL2C", "GPSL2P", "10 GPS", "BDS", "GLOL3", "GALE6C", "QZSSL5", "IRNSS"})
        out += recsim::nmeaSentence(QByteArray("CONFIG,MASK,MASK ") + what);
    return out + recsim::commandResponse("mask");
}

QByteArray modeReply()
{
    return recsim::asciiLog("MODE,COM1,0,55.0,FINESTEERING,2200,1000.000,0,0,18",
                            "MODE BASE 12 31.2304 121.4737 12.5,HEADING2 FIXLENGTH");
}

// One user step on the window; false when its control is not there.
bool applyStep(QWidget *window, const QString &step)
{
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    const QString rest = step.section(QLatin1Char(':'), 1);
    if (verb == QLatin1String("scroll")) {
        // "scroll:bottom": the lower part of a panel taller than the room the window gives it.
        const QList<QScrollArea *> areas = window->findChildren<QScrollArea *>();
        for (QScrollArea *area : areas) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        }
        return rest == QLatin1String("bottom") && !areas.isEmpty();
    }
    if (verb == QLatin1String("click")) {
        auto *button = window->findChild<QAbstractButton *>(rest);
        if (button)
            button->click();
        return button;
    }
    auto *edit = window->findChild<QLineEdit *>(rest.section(QLatin1Char('='), 0, 0));
    if (verb != QLatin1String("text") || !edit)
        return false;
    edit->setText(rest.section(QLatin1Char('='), 1));
    return true;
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
        const QByteArray reply = bytes == "config\r\n" ? listing()
            : bytes == "mask\r\n"                       ? maskReply()
            : bytes == "mode\r\n"                       ? modeReply()
                                                        : QByteArray();
        if (!reply.isEmpty())
            QTimer::singleShot(10, &view, [&view, reply] { view.library()->onUpdateBuffer(reply); });
    });
    view.onUpdateCfgList(1);
    view.loadCfgList();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    view.setGeometry(0, 0, qMin(1280, screen.width()), qMin(860, screen.height()));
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
    for (int i = 4; i < argc; ++i) {
        if (!applyStep(&view, QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "step %s: no such control\n", argv[i]);
            return 1;
        }
    }
    waitUntil([] { return false; }, 300);   // let the window paint
    if (!view.grab().save(out))
        return 1;
    std::printf("screenshot: %s (%s)\n", qPrintable(out), qPrintable(status->text()));
    return 0;
}
