// The whole main program under load: the real main window with receivers on pseudo-terminals at
// 921,600 baud, each streaming its mixed output (recorded NMEA, the receivers' ASCII logs, RTCM 3
// frames) at the full line rate, every receiver recorded, the chosen windows open. Prints one line
// per figure. Targets: CPU at most 10 % of one core with every window open, RSS growth at most 5 MB,
// no byte lost, longest GUI stall at most 50 ms.
//
// The CPU figure is process time (user + sys) over wall time, without the simulated receivers'
// threads (they run in this process but are not the program); on a shared machine it is the
// figure to compare, as wall-clock throughput is not.
//
// Usage: bench_whole_program [--seconds N] [--windows all|none|output,message,...] [--receivers N]
//                            [--idle-seconds N] [--threads] [--events] [--rendering software|opengl]
//                            [--page NAME] [--report-every S] [--stall-log] [--trim]
// --page shows that page of the message view (its tree name, e.g. GGA or GSV; opens the message
// view). Long runs (5 minutes or more, or with --report-every) print RSS, CPU and the longest GUI
// stall of every interval, for soaks, with the C library's heap in use and free and RSS's anonymous
// and shared-memory parts; --trim hands the heap's free memory back before each report and prints
// RSS after that as well. --stall-log prints every GUI stall above 50 ms with its end on the
// monotonic clock, to find it in a profile.
// With two windows or more, the main window fills the screen and the windows are arranged so that
// none covers another (a covered window never paints): the other windows in rows along the bottom
// of the sub-window area at their smallest sizes, the main views and the position overlay above them
// as the default layout places them. On a screen too small for that (1920 x 1080 with every window)
// the rows overlap, each keeping its top in view; 3840 x 2160 holds every window uncovered. The run
// prints where each window stands, how much of it no other window covers, and its paints.
//
// Run under xvfb-run -a -s "-screen 0 1920x1080x24" (the main window holds the map's web page);
// the map pages load the map API stand-in. The web engine renders in helper processes of its own:
// their CPU is printed apart and in the total.

#include "decoderobject.h"
#include "loadrig.h"
#include "frame/tamberly.h"
#include "layoutreset.h"
#include "mainwindow.h"
#include "messageview.h"
#include "recsim/simulator.h"
#include "webenginetestmain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QMdiArea>
#include <QMetaEnum>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <connectfixture.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>
#include <malloc.h>
#include <unistd.h>

namespace {

struct ThreadTimes
{
    QString name;
    qint64 ticks = 0;  // user + sys, in clock ticks
    qint64 wakes = 0;  // times the thread was switched in (voluntary and forced context switches)
};

// A thread's context switches so far, from its status file.
qint64 contextSwitches(const QString &tid)
{
    QFile file(QStringLiteral("/proc/self/task/%1/status").arg(tid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 switches = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return switches;
}

// Every thread of this process by id, with its name and CPU ticks so far.
QMap<int, ThreadTimes> threadTimes()
{
    QMap<int, ThreadTimes> threads;
    const QStringList tids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &tid : tids) {
        QFile file(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        const int open = stat.indexOf('(');
        const int close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        // Fields after the name: state is field 3, utime 14 and stime 15.
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        ThreadTimes times;
        times.name = QString::fromLocal8Bit(stat.mid(open + 1, close - open - 1));
        times.ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
        times.wakes = contextSwitches(tid);
        threads.insert(tid.toInt(), times);
    }
    return threads;
}

// CPU ticks per thread name between two looks (threads born in between count from zero).
QMap<QString, qint64> ticksByName(const QMap<int, ThreadTimes> &before, const QMap<int, ThreadTimes> &after)
{
    QMap<QString, qint64> byName;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        byName[it->name] += it->ticks - before.value(it.key()).ticks;
    return byName;
}

// Wake-ups per thread name between two looks.
QMap<QString, qint64> wakesByName(const QMap<int, ThreadTimes> &before, const QMap<int, ThreadTimes> &after)
{
    QMap<QString, qint64> byName;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        byName[it->name] += it->wakes - before.value(it.key()).wakes;
    return byName;
}

qint64 sumTicks(const QMap<QString, qint64> &byName, bool simulators)
{
    qint64 sum = 0;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if ((it.key() == QLatin1String("recsim")) == simulators)
            sum += it.value();
    }
    return sum;
}

// CPU ticks of the processes this one started (the web engine's helpers), children of children too.
qint64 helperTicks()
{
    QMap<int, int> parentOf;
    QMap<int, qint64> ticksOf;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        const int id = pid.toInt(&numeric);
        if (!numeric)
            continue;
        QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        const int close = stat.lastIndexOf(')');
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (close < 0 || fields.size() < 13)
            continue;
        parentOf.insert(id, fields.at(1).toInt());
        ticksOf.insert(id, fields.at(11).toLongLong() + fields.at(12).toLongLong());
    }
    const int self = int(getpid());
    qint64 sum = 0;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        int up = it.value();
        for (int depth = 0; depth < 8 && up > 1 && up != self; ++depth)
            up = parentOf.value(up, 0);
        if (up == self)
            sum += ticksOf.value(it.key());
    }
    return sum;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The C library's heap: bytes in use by the program and bytes it holds free (arena and mmapped
// blocks). RSS that grows while "in use" stays flat is the allocator's, not data the program keeps.
// RSS beside the heap: its anonymous part (the heap, thread stacks, other mappings) and its shared
// memory (window surfaces shared with the display server); anonymous RSS that grows while the heap
// does not is memory the C library's allocator does not hand out.
struct HeapFigures
{
    double inUseMb = 0;
    double freeMb = 0;
    double anonMb = 0;
    double shmemMb = 0;
};

HeapFigures heapFigures()
{
    const struct mallinfo2 info = mallinfo2();
    HeapFigures figures;
    figures.inUseMb = double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    figures.freeMb = double(info.fordblks) / (1024.0 * 1024.0);
    figures.anonMb = double(statusKb("RssAnon")) / 1024.0;
    figures.shmemMb = double(statusKb("RssShmem")) / 1024.0;
    return figures;
}

// Counts the GUI thread's events by receiver class and event type (--events).
class EventCounter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (counting && event->type() == QEvent::Paint) {
            // Paints by the sub-window they happen in.
            QObject *owner = watched;
            while (owner && !owner->inherits("QCustomWindow"))
                owner = owner->parent();
            ++counts[QStringLiteral("paints in %1").arg(QLatin1String(owner ? owner->metaObject()->className() : "main window"))];
        }
        if (counting) {
            // A timer by the object that owns it.
            QString name = QLatin1String(watched->metaObject()->className());
            if (watched->inherits("QTimer") && watched->parent())
                name += QStringLiteral(" of ") + QLatin1String(watched->parent()->metaObject()->className());
            ++counts[QStringLiteral("%1 %2").arg(name, QLatin1String(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type())))];
        }
        return false;
    }
    bool counting = false;
    QMap<QString, qint64> counts;
};

struct Args
{
    int seconds = 60;
    int idleSeconds = 5;
    int receivers = 4;
    QStringList windows{QStringLiteral("all")};
    bool threads = false;
    bool events = false;
    bool stallLog = false;
    QString page;        // the message view's page to show (a tree name such as GSV), none by default
    int reportSeconds = 0; // RSS, CPU and stall every so many seconds (0: every minute in runs of 5 minutes or more)
    bool trim = false;     // give the heap's free memory back before each report, and print RSS after that too
};

bool parseArgs(const QStringList &args, Args *out)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (arg == QLatin1String("--seconds") && next.toInt() > 0) {
            out->seconds = next.toInt();
            ++i;
        } else if (arg == QLatin1String("--idle-seconds") && next.toInt() >= 0) {
            out->idleSeconds = next.toInt();
            ++i;
        } else if (arg == QLatin1String("--receivers") && next.toInt() >= 1 && next.toInt() <= 4) {
            out->receivers = next.toInt();
            ++i;
        } else if (arg == QLatin1String("--windows") && !next.isEmpty()) {
            out->windows = next == QLatin1String("none") ? QStringList() : next.split(QLatin1Char(','));
            ++i;
        } else if (arg == QLatin1String("--rendering")
                   && (next == QLatin1String("software") || next == QLatin1String("opengl"))) {
            ++i; // taken before the application object exists
        } else if (arg == QLatin1String("--page") && !next.isEmpty()) {
            out->page = next;
            ++i;
        } else if (arg == QLatin1String("--report-every") && next.toInt() > 0) {
            out->reportSeconds = next.toInt();
            ++i;
        } else if (arg == QLatin1String("--trim")) {
            out->trim = true;
        } else if (arg == QLatin1String("--threads")) {
            out->threads = true;
        } else if (arg == QLatin1String("--stall-log")) {
            out->stallLog = true;
        } else if (arg == QLatin1String("--events")) {
            out->events = true;
        } else {
            return false;
        }
    }
    return true;
}

// Runs the event loop for ms milliseconds, idle as the program's own loop is between events.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(qMax(0, ms), &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's debug chatter would cost terminal time the program does not spend in use.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Share of one core of the program's threads (simulators left out) over wallMs, and of the simulators.
void printCpu(const char *label, const QMap<QString, qint64> &byName, qint64 wallMs)
{
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    std::printf("%s: %.1f %% of one core (user+sys over wall, %.1f s; simulated receivers apart: %.1f %%)\n", label,
                100.0 * double(sumTicks(byName, false)) * tick / double(wallMs), double(wallMs) / 1000.0,
                100.0 * double(sumTicks(byName, true)) * tick / double(wallMs));
}

// The GUI thread's events per second, most frequent first (paints by window all).
void printEvents(const QMap<QString, qint64> &counts, qint64 wallMs)
{
    QList<QPair<qint64, QString>> sorted;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (int i = 0; i < sorted.size(); ++i) {
        if (i >= 25 && !sorted.at(i).second.startsWith(QLatin1String("paints in")))
            continue;
        std::printf("  events/s %8.1f  %s\n", double(sorted.at(i).first) * 1000.0 / double(wallMs),
                    qPrintable(sorted.at(i).second));
    }
}

// Wake-ups per second of the program's threads (simulators left out) over wallMs, and by thread.
void printWakes(const char *label, const QMap<QString, qint64> &byName, qint64 wallMs, bool byThread)
{
    std::printf("%s: %.1f per second (simulated receivers apart: %.1f)\n", label,
                double(sumTicks(byName, false)) * 1000.0 / double(wallMs),
                double(sumTicks(byName, true)) * 1000.0 / double(wallMs));
    if (!byThread)
        return;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (it.value() > 0)
            std::printf("  thread %-16s %7.1f /s\n", qPrintable(it.key()), double(it.value()) * 1000.0 / double(wallMs));
    }
}

// Paints of each open window, its controls and pages included, while counting.
class WindowPaints : public QObject
{
public:
    explicit WindowPaints(const QMap<QObject *, QString> &windows) : m_windows(windows) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!counting || event->type() != QEvent::Paint)
            return false;
        for (QObject *up = watched; up; up = up->parent()) {
            const auto it = m_windows.constFind(up);
            if (it != m_windows.cend()) {
                ++counts[*it];
                break;
            }
        }
        return false;
    }
    bool counting = false;
    QMap<QString, qint64> counts;

private:
    QMap<QObject *, QString> m_windows;
};

// The main views and their overlay, placed by the default layout.
const QStringList kMainViews{QStringLiteral("satdist"), QStringLiteral("output"), QStringLiteral("sattrack"),
                             QStringLiteral("map"), QStringLiteral("locate")};

// The share of a window that no window above it covers, inside its parent (Qt paints a window only
// where nothing opaque lies over it).
double unobscuredShare(const QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    if (!parent)
        return 1.0;
    QRegion shown = QRegion(window->geometry()) & QRegion(parent->rect());
    const QObjectList &siblings = parent->children();
    for (int i = int(siblings.indexOf(const_cast<QWidget *>(window))) + 1; i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
        if (above && above->isVisible() && !above->isWindow())
            shown -= above->geometry();
    }
    qint64 area = 0;
    for (const QRect &rect : shown)
        area += qint64(rect.width()) * rect.height();
    const qint64 whole = qint64(window->width()) * window->height();
    return whole > 0 ? double(area) / double(whole) : 0.0;
}

// With no window manager the windows opened last cover the others, and a covered window never
// paints: a figure for "every window" would count only the top ones. The main window fills the
// screen. The windows other than the main views go to the bottom of its sub-window area at their
// smallest size, in rows side by side; the main views and the overlay take the area above, where
// the default layout puts them. When the rows need more height than the area leaves (a small
// screen), they overlap each other by the same step, each row keeping its top in view.
void arrangeWindows(const LoadRig &rig, const QStringList &open)
{
    MainWindow *main = rig.window();
    if (QScreen *screen = main->screen())
        main->setGeometry(screen->availableGeometry());
    QCoreApplication::processEvents();
    auto *area = main->findChild<QMdiArea *>(QStringLiteral("MdiArea"));
    if (!area)
        return;
    const QSize size = area->size();
    constexpr int kMargin = 10;
    // The map's own minimum height with its title bar, and room for the other main views.
    constexpr int kMainViewsMinHeight = 480;

    // Rows of the other windows at their smallest sizes.
    struct Row
    {
        QList<QWidget *> windows;
        int width = kMargin;
        int height = 0;
    };
    QList<Row> rows;
    for (const QString &name : open) {
        if (kMainViews.contains(name))
            continue;
        QWidget *window = rig.windowNamed(name);
        const QSize smallest = window->minimumSize().expandedTo(window->minimumSizeHint());
        if (rows.isEmpty() || rows.last().width + smallest.width() + kMargin > size.width())
            rows.append(Row());
        Row &row = rows.last();
        window->resize(smallest);
        row.windows.append(window);
        row.width += smallest.width() + kMargin;
        row.height = qMax(row.height, smallest.height());
    }
    int rowsHeight = 0;
    for (const Row &row : qAsConst(rows))
        rowsHeight += row.height + kMargin;
    const bool anyMainView = std::any_of(open.cbegin(), open.cend(), [](const QString &n) { return kMainViews.contains(n); });
    const int mainHeight = !anyMainView ? 0 : qMax(kMainViewsMinHeight, size.height() - rowsHeight);
    // Rows from the bottom up; squeezed to a common step when they do not fit.
    const int room = size.height() - mainHeight;
    int bottom = size.height();
    for (int r = int(rows.size()) - 1; r >= 0; --r) {
        const Row &row = rows.at(r);
        const int step = rowsHeight <= room ? row.height + kMargin : room / int(rows.size());
        const int top = rowsHeight <= room ? bottom - step : mainHeight + r * step;
        int left = kMargin;
        for (QWidget *window : row.windows) {
            window->move(left, top);
            left += window->width() + kMargin;
        }
        bottom = top;
    }
    // Lower rows over upper ones: squeezed rows then each keep their top (title bar, first lines).
    for (const Row &row : qAsConst(rows)) {
        for (QWidget *window : row.windows)
            window->raise();
    }

    const ResetLayout layout = resetLayoutGeometry(QSize(size.width(), mainHeight));
    const QMap<QString, QRect> mainRects{{QStringLiteral("satdist"), layout.satDistribution},
                                         {QStringLiteral("output"), layout.output},
                                         {QStringLiteral("sattrack"), layout.satTracking},
                                         {QStringLiteral("map"), layout.map}};
    // The default layout's order: the overlay last, over the map.
    for (const QString &name : kMainViews) {
        QWidget *window = open.contains(name) ? rig.windowNamed(name) : nullptr;
        if (!window)
            continue;
        if (mainRects.contains(name))
            window->setGeometry(mainRects.value(name));
        else
            window->move(layout.locate);
        window->raise();
    }
    QCoreApplication::processEvents();
}

void printPlacement(const LoadRig &rig, const QStringList &open)
{
    std::printf("window placement (unobscured share: only that part paints):\n");
    for (const QString &name : open) {
        const QWidget *window = rig.windowNamed(name);
        const QRect g = window->geometry();
        std::printf("  %-10s %4d,%-4d %4dx%-4d unobscured %3.0f %%\n", qPrintable(name), g.x(), g.y(), g.width(),
                    g.height(), 100.0 * unobscuredShare(window));
    }
}

// Paint events of each window and its controls once placed, before the load, and under load. A window
// whose picture does not change with the data (the settings, a configuration panel that was not
// asked anything) paints when it is placed and then rests.
void printPaints(const QMap<QString, qint64> &placed, const QMap<QString, qint64> &load, const QStringList &open,
                 qint64 wallMs)
{
    QStringList silent;
    std::printf("paint events per window, its controls included (placed: from its placing to the run; load: "
                "during the run):\n");
    std::printf("  %-10s %8s %8s %12s\n", "window", "placed", "load", "load per s");
    for (const QString &name : open) {
        const qint64 count = load.value(name);
        std::printf("  %-10s %8lld %8lld %12.1f\n", qPrintable(name), static_cast<long long>(placed.value(name)),
                    static_cast<long long>(count), double(count) * 1000.0 / double(wallMs));
        if (count == 0 && placed.value(name) == 0)
            silent << name;
    }
    std::printf("windows that never painted: %s\n", silent.isEmpty() ? "none" : qPrintable(silent.join(QLatin1Char(','))));
}

} // namespace

// Shows a page of the message view as a click on its tree item does.
bool showMessagePage(const LoadRig &rig, const QString &name)
{
    auto *view = qobject_cast<MessageView *>(rig.windowNamed(QStringLiteral("message")));
    QTreeWidget *tree = view && view->library() ? view->library()->getTreeWidget() : nullptr;
    if (!tree)
        return false;
    const QList<QTreeWidgetItem *> items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty() || !items.first()->parent())
        return false;
    tree->setCurrentItem(items.first());
    emit tree->itemClicked(items.first(), 0);
    return view->windowTitle().endsWith(name);
}

// The web views' rendering, chosen before the application object exists (--rendering opengl runs
// the toolkit's default for comparison).
WebRendering renderingOf(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--rendering") == 0 && qstrcmp(argv[i + 1], "opengl") == 0)
            return WebRendering::OpenGL;
    }
    return WebRendering::Software;
}

int main(int argc, char *argv[])
{
    const WebRendering rendering = renderingOf(argc, argv);
    prepareWebEngine(rendering);
    pointMapsAtStandIn();
    QApplication app(argc, argv);
    qInstallMessageHandler(quietDebug);
    Args args;
    if (!parseArgs(app.arguments(), &args)) {
        std::fprintf(stderr,
                     "usage: %s [--seconds N] [--windows all|none|name,...] [--receivers 1-4] [--idle-seconds N] "
                     "[--threads] [--events] [--rendering software|opengl] [--page NAME] [--report-every S] [--stall-log] "
                     "[--trim]\n"
                     "windows: %s\npages: the message view's tree names (GGA, GSV, Bestpos, ...)\n",
                     argv[0], qPrintable(LoadRig::windowNames().join(QLatin1Char(','))));
        return 2;
    }
    constexpr int kRate = 921600;
    constexpr int kBytesPerSecond = kRate / 10;

    LoadRig rig;
    // About 20 s of stream per receiver, sent over and over.
    if (!rig.isValid() || !rig.startReceivers(args.receivers, kRate, qint64(kBytesPerSecond) * 20, true)) {
        std::fprintf(stderr, "cannot start the simulated receivers\n");
        return 1;
    }
    std::printf("windows: %s; receivers: %d at %d baud; run: %d s; web views drawn by %s\n",
                qPrintable(args.windows.isEmpty() ? QStringLiteral("none") : args.windows.join(QLatin1Char(','))),
                args.receivers, kRate, args.seconds, rendering == WebRendering::OpenGL ? "OpenGL" : "software");

    if (args.idleSeconds > 0) {
        spin(1000);
        const auto before = threadTimes();
        QElapsedTimer idle;
        idle.start();
        spin(args.idleSeconds * 1000);
        const auto after = threadTimes();
        printCpu("cpu idle before connecting", ticksByName(before, after), idle.elapsed());
        printWakes("wake-ups idle before connecting", wakesByName(before, after), idle.elapsed(), args.threads);
    }

    if (!rig.connectAll()) {
        std::fprintf(stderr, "the receivers did not connect\n");
        return 1;
    }
    if (!rig.recordAll()) {
        std::fprintf(stderr, "the recordings did not start\n");
        return 1;
    }
    QString failed;
    if (!args.page.isEmpty() && !args.windows.contains(QLatin1String("all")) && !args.windows.contains(QLatin1String("message")))
        args.windows << QStringLiteral("message");
    if (!rig.openWindows(args.windows, &failed)) {
        std::fprintf(stderr, "window %s did not open\n", qPrintable(failed));
        return 1;
    }
    if (!args.page.isEmpty() && !showMessagePage(rig, args.page)) {
        std::fprintf(stderr, "the message view has no page %s\n", qPrintable(args.page));
        return 1;
    }
    const QStringList open = args.windows.contains(QLatin1String("all")) ? LoadRig::windowNames() : args.windows;
    QMap<QObject *, QString> openWindows;
    for (const QString &name : open)
        openWindows.insert(rig.windowNamed(name), name);
    WindowPaints paints(openWindows);
    app.installEventFilter(&paints);
    paints.counting = true;
    if (open.size() > 1)
        arrangeWindows(rig, open);
    printPlacement(rig, open);
    // The windows' one-time work (polish, layout, language of the library pages) settles first.
    spin(2000);
    paints.counting = false;
    const QMap<QString, qint64> placedPaints = paints.counts;
    paints.counts.clear();
    EventCounter events;
    if (args.events)
        app.installEventFilter(&events);
    if (args.idleSeconds > 0) {
        const auto before = threadTimes();
        QElapsedTimer idle;
        idle.start();
        events.counting = args.events;
        spin(args.idleSeconds * 1000);
        events.counting = false;
        const auto after = threadTimes();
        printCpu("cpu connected, receivers silent", ticksByName(before, after), idle.elapsed());
        printWakes("wake-ups connected, receivers silent", wakesByName(before, after), idle.elapsed(), args.threads);
        if (args.events) {
            printEvents(events.counts, idle.elapsed());
            events.counts.clear();
        }
    }

    // Decoder records per receiver and the gaps between ticks of a 10 ms timer.
    QVector<int> emissions(args.receivers, 0);
    for (int slot = 0; slot < args.receivers; ++slot) {
        QObject::connect(rig.window()->decoder(slot), &DecoderObject::sendPosResultInfo, &app,
                         [&emissions, slot](int index, QVariant) {
                             if (index == slot)
                                 ++emissions[slot];
                         });
    }
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    qint64 intervalStall = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
        const qint64 gap = sinceTick.restart();
        longestStall = qMax(longestStall, gap);
        intervalStall = qMax(intervalStall, gap);
        // Each long gap with its end on the monotonic clock (perf record -k CLOCK_MONOTONIC
        // samples compare with it).
        if (args.stallLog && gap > 50) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("stall %lld ms ending at %lld.%06ld\n", static_cast<long long>(gap), static_cast<long long>(now.tv_sec),
                        now.tv_nsec / 1000);
        }
    });

    events.counting = args.events;
    paints.counting = true;
    const int rssMark = qMin(20, qMax(1, args.seconds / 3));
    qint64 rssAtMark = -1;
    const auto before = threadTimes();
    const qint64 helpersBefore = helperTicks();
    QElapsedTimer run;
    run.start();
    rig.startStreams();
    sinceTick.start();
    ticker.start(10);
    spin(rssMark * 1000);
    rssAtMark = statusKb("VmRSS");
    const int reportSeconds = args.reportSeconds > 0 ? args.reportSeconds : (args.seconds >= 300 ? 60 : 0);
    if (reportSeconds > 0) {
        std::printf("%6s %9s %8s %9s %10s %10s %10s %10s%s\n", "t [s]", "rss [MB]", "cpu [%]", "stall [ms]", "heap [MB]",
                    "free [MB]", "anon [MB]", "shm [MB]", args.trim ? "  trimmed rss [MB]" : "");
        auto intervalStart = threadTimes();
        qint64 intervalWall = run.elapsed();
        intervalStall = 0;
        while (run.elapsed() + 500 < qint64(args.seconds) * 1000) {
            spin(int(qMin<qint64>(qint64(reportSeconds) * 1000, qint64(args.seconds) * 1000 - run.elapsed())));
            const auto now = threadTimes();
            const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
            const qint64 wallNow = run.elapsed();
            const double rssMb = double(statusKb("VmRSS")) / 1024.0;
            const HeapFigures heap = heapFigures();
            std::printf("%6.0f %9.1f %8.1f %9lld %10.1f %10.1f %10.1f %10.1f", double(wallNow) / 1000.0, rssMb,
                        100.0 * double(sumTicks(ticksByName(intervalStart, now), false)) * tick / double(wallNow - intervalWall),
                        static_cast<long long>(intervalStall), heap.inUseMb, heap.freeMb, heap.anonMb, heap.shmemMb);
            if (args.trim) {
                malloc_trim(0);
                std::printf(" %17.1f", double(statusKb("VmRSS")) / 1024.0);
            }
            std::printf("\n");
            std::fflush(stdout);
            intervalStart = now;
            intervalWall = wallNow;
            intervalStall = 0;
        }
    } else {
        spin(args.seconds * 1000 - int(run.elapsed()));
    }
    const auto after = threadTimes();
    const qint64 helpersAfter = helperTicks();
    const qint64 wall = run.elapsed();
    ticker.stop();
    paints.counting = false;
    const qint64 rssAtEnd = statusKb("VmRSS");
    rig.stopStreams();
    const bool caughtUp = rig.waitForRecords(5000);

    const auto byName = ticksByName(before, after);
    printCpu("cpu under load", byName, wall);
    {
        const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
        const double helpers = 100.0 * double(helpersAfter - helpersBefore) * tick / double(wall);
        std::printf("cpu of the web engine's helper processes: %.1f %% of one core (with the program: %.1f %%)\n",
                    helpers, helpers + 100.0 * double(sumTicks(byName, false)) * tick / double(wall));
    }
    std::printf("peak rss: %.1f MB\n", double(statusKb("VmHWM")) / 1024.0);
    std::printf("rss growth %d s to end: %+.1f MB (%.1f -> %.1f MB)\n", rssMark,
                double(rssAtEnd - rssAtMark) / 1024.0, double(rssAtMark) / 1024.0, double(rssAtEnd) / 1024.0);
    for (int slot = 0; slot < args.receivers; ++slot) {
        std::printf("receiver %d: sent %lld bytes, recorded %lld bytes, lost %lld\n", slot + 1,
                    static_cast<long long>(rig.bytesSent(slot)), static_cast<long long>(rig.recordedBytes(slot)),
                    static_cast<long long>(rig.bytesSent(slot) - rig.recordedBytes(slot)));
    }
    if (!caughtUp)
        std::printf("records did not catch up within 5 s of the end\n");
    for (int slot = 0; slot < args.receivers; ++slot)
        std::printf("receiver %d: decoder records %.2f per second\n", slot + 1,
                    double(emissions.at(slot)) * 1000.0 / double(wall));
    std::printf("longest gui stall: %lld ms\n", static_cast<long long>(longestStall));
    printPaints(placedPaints, paints.counts, open, wall);
    if (args.threads) {
        const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            if (it.value() > 0)
                std::printf("  thread %-16s %5.1f %%\n", qPrintable(it.key()), 100.0 * double(it.value()) * tick / double(wall));
        }
    }
    if (args.events) {
        events.counting = false;
        printEvents(events.counts, wall);
    }
    std::fflush(stdout);
    const qint64 shutdown = rig.closeWindow();
    std::printf("shutdown: %lld ms\n", static_cast<long long>(shutdown));
    return 0;
}
