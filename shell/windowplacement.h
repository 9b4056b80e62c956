#pragma once
// Where the main window opens a sub-window: at the place it wishes, pulled inside the free work
// area (the view area between the button bar, the title bar and the status bar), and moved clear of
// the windows already shown there when the area has room for it. Also where a program opens a
// top-level window: inside the work area of the screen.

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace WindowPlacement {

// Gap kept to the area's edges and to other windows when a window is moved clear of them.
constexpr int Gap = 10;
// A window's title bar (the kit's title widget), which a window placed over others leaves free
// where it can: covering it counts TitleBarWeight times more than covering the rest.
constexpr int TitleBarHeight = 50;
constexpr int TitleBarWeight = 4;

// How much of the shown windows the rectangle covers, their title bars weighted.
qint64 coveredArea(const QRect &r, const QList<QRect> &shown);

// `wished` made to fit into `area`: no larger than the area (but not smaller than `minimum`) and
// moved inside it; a window larger than the area keeps its top left corner (its title bar) in it.
QRect fitted(const QRect &wished, const QSize &minimum, const QRect &area);

// `wished` fitted into `area` and, when it overlaps any of the `shown` rectangles, moved to the free
// place of the area nearest to it; when the area has no free place, to the place that covers the
// least of the shown windows (coveredArea). All rectangles in the area's coordinates.
QRect clearOf(const QRect &wished, const QSize &minimum, const QRect &area, const QList<QRect> &shown);

// Gives `window` its place for an opening: `wished` (in the coordinates of the window's parent)
// fitted into the rectangle of `area` (the parent itself or a widget inside it) and, when
// `clearOfOthers`, moved clear of the other windows shown in `area`. A window that fills the whole
// area (a maximised one) is not in the way. A minimum size larger than the area is lowered to the
// area's size. Returns the geometry given.
QRect place(QWidget *window, const QRect &wished, QWidget *area, bool clearOfOthers);

// Gives the top-level `window` its place for an opening inside `workArea` (a screen's available
// geometry), its frame included where the window system has told it: its own size where that fits,
// else as large as the area allows; a window opened for the first time is centred there, one opened
// before keeps its place as far as it fits. Returns the geometry given (without the frame).
QRect placeTopLevel(QWidget *window, const QRect &workArea);

} // namespace WindowPlacement
