#include "windowplacement.h"

#include "qcustomwindow.h"

#include <QWidget>
#include <QWindow>

#include <limits>
#include <tuple>

namespace WindowPlacement {

namespace {

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect overlap = a.intersected(b);
    return overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
}

} // namespace

qint64 coveredArea(const QRect &r, const QList<QRect> &shown)
{
    qint64 covered = 0;
    for (const QRect &s : shown) {
        const QRect titleBar(s.topLeft(), QSize(s.width(), qMin(s.height(), TitleBarHeight)));
        covered += overlapArea(r, s) + TitleBarWeight * overlapArea(r, titleBar);
    }
    return covered;
}

namespace {

// Places to try along one axis: the wished one, along the area's edges, and beside every shown
// window (with and without the gap), each pulled inside the area.
QList<int> candidates(int wished, int length, int areaStart, int areaEnd, const QList<QPair<int, int>> &spans)
{
    QList<int> starts{wished, areaStart + Gap, areaEnd - Gap - length};
    for (const auto &span : spans)
        starts << span.second + Gap << span.second << span.first - Gap - length << span.first - length;
    for (int &start : starts)
        start = qMax(areaStart, qMin(start, areaEnd - length));
    return starts;
}

// The window's minimum size, lowered where it exceeds the area (a form made for larger screens):
// the window stays inside the area even where its content then has less room than it asks for.
// The window keeps the lowered minimum.
QSize fittingMinimum(QWidget *window, const QSize &area)
{
    window->ensurePolished(); // minimum sizes of style sheets are applied by the polish
    const QSize minimum = window->minimumSize();
    const QSize fitting = minimum.boundedTo(area);
    if (fitting != minimum)
        window->setMinimumSize(fitting);
    return fitting;
}

} // namespace

QRect fitted(const QRect &wished, const QSize &minimum, const QRect &area)
{
    const QSize size = wished.size().boundedTo(area.size()).expandedTo(minimum);
    const int x = qMax(area.left(), qMin(wished.x(), area.x() + area.width() - size.width()));
    const int y = qMax(area.top(), qMin(wished.y(), area.y() + area.height() - size.height()));
    return QRect(QPoint(x, y), size);
}

QRect clearOf(const QRect &wished, const QSize &minimum, const QRect &area, const QList<QRect> &shown)
{
    const QRect start = fitted(wished, minimum, area);
    if (coveredArea(start, shown) == 0)
        return start;

    QList<QPair<int, int>> columns, rows; // [start, end) of every shown window along each axis
    for (const QRect &s : shown) {
        columns.append({s.x(), s.x() + s.width()});
        rows.append({s.y(), s.y() + s.height()});
    }
    const QList<int> xs = candidates(start.x(), start.width(), area.x(), area.x() + area.width(), columns);
    const QList<int> ys = candidates(start.y(), start.height(), area.y(), area.y() + area.height(), rows);

    // Best: covers the least, then keeps the gap to the shown windows, then lies nearest.
    QRect best = start;
    qint64 bestCovered = std::numeric_limits<qint64>::max();
    bool bestTight = true;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    const QMargins gap(Gap - 1, Gap - 1, Gap - 1, Gap - 1);
    for (int x : xs) {
        for (int y : ys) {
            const QRect r(QPoint(x, y), start.size());
            const qint64 covered = coveredArea(r, shown);
            const bool tight = covered > 0 || coveredArea(r.marginsAdded(gap), shown) > 0;
            const qint64 dx = x - start.x(), dy = y - start.y();
            const qint64 distance = dx * dx + dy * dy;
            if (std::make_tuple(covered, tight, distance) < std::make_tuple(bestCovered, bestTight, bestDistance)) {
                best = r;
                bestCovered = covered;
                bestTight = tight;
                bestDistance = distance;
            }
        }
    }
    return best;
}

QRect place(QWidget *window, const QRect &wished, QWidget *area, bool clearOfOthers)
{
    QWidget *parent = window->parentWidget();
    if (!parent || !area)
        return window->geometry();
    const QPoint offset = area == parent ? QPoint(0, 0) : area->mapTo(parent, QPoint(0, 0));
    const QRect areaRect(offset, area->size());
    QList<QRect> shown;
    if (clearOfOthers) {
        for (QObject *child : area->children()) {
            auto *other = qobject_cast<QCustomWindow *>(child);
            if (!other || other == window || !other->isVisible())
                continue;
            const QRect g = other->geometry().translated(offset);
            if (!g.contains(areaRect))
                shown.append(g);
        }
    }
    const QRect geometry = clearOf(wished, fittingMinimum(window, areaRect.size()), areaRect, shown);
    window->setGeometry(geometry);
    return geometry;
}

QRect placeTopLevel(QWidget *window, const QRect &workArea)
{
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    const QMargins frameMargins(client.left() - frame.left(), client.top() - frame.top(),
                                frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect area = workArea.marginsRemoved(frameMargins);
    QRect wished = client;
    if (!window->windowHandle())
        wished.moveCenter(area.center());
    const QRect geometry = fitted(wished, fittingMinimum(window, area.size()), area);
    window->setGeometry(geometry);
    return geometry;
}

} // namespace WindowPlacement
