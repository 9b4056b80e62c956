/*
 * Maps numeric window ids to rows of one constant table and derives from a row the bar button, its
 * pictures, the title and the window icon; the first placement is computed from the id separately.
 * Row lookups share one range-checked accessor, so an id outside the table yields an empty or null
 * value, not a read past the array. The remaining functions read a frameless window's protected
 * state, drive it by clicking its maximise button, and test by screen position which of two
 * overlapping windows is on top.
 */
#include "subwindowtable.h"

#include "menuwidget.h"
#include "minwidget.h"
#include "qcustomwindow.h"

#include <QApplication>
#include <QPushButton>

namespace {

struct Entry
{
    const char *button;
    // Number part of the picture names, independent of the window id: id 5 has "17" and so uses
    // 17.svg and 17_2.svg.
    const char *nn;
    // Only marked for translation here; title() looks it up on each call, so it follows the
    // translator installed at that moment.
    const char *title;
    const char *icon;
};

// Index = window id - 1.
const Entry kTable[] = {
    {"OutputButton", "02", QT_TRANSLATE_NOOP("MainWindow", "原始数据交互"), ":/images/output.png"},
    {"SatDistriButton", "03", QT_TRANSLATE_NOOP("MainWindow", "卫星分布"), ":/images/satDistribution.png"},
    {"SatCN0Button", "04", QT_TRANSLATE_NOOP("MainWindow", "卫星跟踪"), ":/images/satTrack.png"},
    {"TrackButton", "05", QT_TRANSLATE_NOOP("MainWindow", "地图跟踪"), ":/images/map.png"},
    {"ConfigButton", "17", QT_TRANSLATE_NOOP("MainWindow", "平台设置"), ":/images/platform.png"},
    {"RecConfigButton", "09", QT_TRANSLATE_NOOP("MainWindow", "接收机设置"), ":/images/recConfig.png"},
    {"MessageButton", "06", QT_TRANSLATE_NOOP("MainWindow", "语句解析"), ":/images/message.png"},
    {"RecTraButton", "07", QT_TRANSLATE_NOOP("MainWindow", "离散轨迹跟踪"), ":/images/recTraj.png"},
    {"PostureButton", "08", QT_TRANSLATE_NOOP("MainWindow", "姿态"), ":/images/attitude.png"},
    {"ReplayButton", "11", QT_TRANSLATE_NOOP("MainWindow", "数据回放"), ":/images/playback.png"},
};

const Entry *entry(int id)
{
    return SubWindowTable::isWindowId(id) ? &kTable[id - 1] : nullptr;
}

// Opens the window kit's protected state to these looks, without a window of this type ever
// being made: a pointer to a protected member may be formed through a derived class.
struct Access : QCustomWindow
{
    // Naming the member through Access satisfies the protected check, while the resulting pointer
    // belongs to QCustomWindow and so applies to any such window without a cast.
    static MinWidget *strip(QCustomWindow *w) { return (w->*(&Access::minWidget)).data(); }
    static bool maximized(QCustomWindow *w) { return w->*(&Access::m_bMaximized); }
    static QTitleBar *titleBar(QCustomWindow *w) { return w->*(&Access::m_titleBar); }
};

} // namespace

namespace SubWindowTable {

bool isWindowId(int id)
{
    // Relies on the enum running without gaps in the order of kTable; a new window needs its enum
    // value, its table row and this bound changed together.
    return id >= Output && id <= Playback;
}

QString buttonName(int id)
{
    const Entry *e = entry(id);
    return e ? QString::fromLatin1(e->button) : QString();
}

QPushButton *button(const MenuWidget *bar, int id)
{
    const QString name = buttonName(id);
    return bar && !name.isEmpty() ? bar->findChild<QPushButton *>(name) : nullptr;
}

QString litIcon(int id)
{
    const Entry *e = entry(id);
    return e ? QStringLiteral(":/imagesMenu/%1.svg").arg(QLatin1String(e->nn)) : QString();
}

QString dimIcon(int id)
{
    const Entry *e = entry(id);
    return e ? QStringLiteral(":/imagesMenu/%1_2.svg").arg(QLatin1String(e->nn)) : QString();
}

QString title(int id)
{
    const Entry *e = entry(id);
    return e ? QCoreApplication::translate("MainWindow", e->title) : QString();
}

QString windowIcon(int id)
{
    const Entry *e = entry(id);
    return e ? QString::fromLatin1(e->icon) : QString();
}

QRect placement(int id, const QSize &area, const QSize &ownSize)
{
    const int w = area.width();
    const int h = area.height();
    // In a 1000 x 800 area the first four windows tile with gaps of 10: SatDistribution spans x 10
    // to 280, Output 290 to 620, SatTracking lies below both from y 405, and MapTrack fills 630 to
    // 990 at full height.
    switch (id) {
    case Output:
        return QRect(w / 4 + 40, 10, 7 * w / 20 - 20, h / 2 - 15);
    case SatDistribution:
        return QRect(10, 10, w / 4 + 20, h / 2 - 15);
    case SatTracking:
        return QRect(10, h / 2 + 5, 3 * w / 5 + 10, h / 2 - 15);
    case MapTrack:
        return QRect(3 * w / 5 + 30, 10, 2 * w / 5 - 40, h - 20);
    case PlatformSettings:
        return QRect(w / 4, h / 4 - 50, 2 * w / 5, 3 * h / 5);
    case Configuration:
        return QRect(w / 4, 10, 5 * w / 9, 8 * h / 9);
    case Message:
    case Trajectory:
        return QRect(w / 4 + 40, 20, w / 2, 2 * h / 3);
    case Attitude:
        // Below an area width of 1500 a third of it is under 500, so the fixed 500 x 480 applies;
        // from 1500 on the size follows the area.
        return w / 3 < 500 ? QRect(w / 4 + 40, 20, 500, 480) : QRect(w / 4 + 40, 20, w / 3, 2 * h / 3);
    case Playback:
        return QRect(QPoint(w / 4, h / 2 - ownSize.height() / 2), ownSize);
    default:
        return QRect();
    }
}

void setButtonLook(const MenuWidget *bar, QPushButton *button, const QString &icon, bool lit)
{
    if (!bar || !button)
        return;
    button->setIcon(QIcon(icon));
    // Replaces the button's own sheet rather than adding to it, so repeated switching does not
    // pile up colour rules.
    button->setStyleSheet(bar->styleSheet()
                          + QStringLiteral("#%1{color: rgba(255,255,255,%2)}")
                                .arg(button->objectName(), lit ? QStringLiteral("255") : QStringLiteral("153")));
}

void setButtonState(const MenuWidget *bar, int id, bool lit)
{
    setButtonLook(bar, button(bar, id), lit ? litIcon(id) : dimIcon(id), lit);
}

} // namespace SubWindowTable

namespace CustomWindowLook {

MinWidget *strip(QCustomWindow *window)
{
    return window ? Access::strip(window) : nullptr;
}

bool isMinimised(QCustomWindow *window)
{
    MinWidget *s = strip(window);
    // isHidden() tests the strip's own state, not its ancestors', so a minimised window still
    // counts as such while the main window is hidden.
    return s && !s->isHidden();
}

bool isMaximized(QCustomWindow *window)
{
    return window && Access::maximized(window);
}

QPushButton *maxButton(QCustomWindow *window)
{
    QTitleBar *bar = window ? Access::titleBar(window) : nullptr;
    return bar ? bar->findChild<QPushButton *>(QStringLiteral("MaxButton")) : nullptr;
}

void handOverMaximised(const QList<QWidget *> &windows, QCustomWindow *opened, bool maximiseOpened)
{
    for (QWidget *widget : windows) {
        auto *window = qobject_cast<QCustomWindow *>(widget);
        if (!window || !isMaximized(window))
            continue;
        // Clicking the button lets the window's own handler do the restoring, so its state and its
        // look change together.
        if (QPushButton *button = maxButton(window))
            button->click();
        if (maximiseOpened) {
            if (QPushButton *button = maxButton(opened))
                button->click();
        }
        return;
    }
}

} // namespace CustomWindowLook

QWidget *coveringWindow(QWidget *window, const QList<QWidget *> &others, QWidget *area)
{
    for (QWidget *other : others) {
        if (!other || other == window || !other->isVisible())
            continue;
        // Both geometries are compared directly and later mapped through the area, so the windows
        // must share the area's coordinates.
        const QRect overlap = window->geometry().intersected(other->geometry());
        if (overlap.isEmpty())
            continue;
        // Only the centre of the overlap is probed: frames (0,0,100,100) and (50,50,100,100)
        // overlap in (50,50,50,50), giving the point (74,74).
        const QPoint global = area->mapToGlobal(overlap.center());
        // Climbs from the innermost widget at that point; whichever window name is met first is on
        // top there. If a third window covers the point, neither matches and the next candidate is
        // tried.
        for (QWidget *w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
            if (w->objectName() == QLatin1String("MdiArea"))
                break;
            if (w->objectName() == window->objectName())
                break; // on top here
            if (w->objectName() == other->objectName())
                return other;
        }
    }
    return nullptr;
}
