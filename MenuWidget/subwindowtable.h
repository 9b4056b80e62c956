#pragma once
// The main window's table of sub-windows as the button bar sees it: window ids, the bar's button of
// each, its lit and dim pictures, the translated title and the first placement inside the view area;
// and the few looks into a frameless window (minimise strip, maximised state, maximise button) and
// into the view area (is a window covered by another) that opening and closing them need.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class MenuWidget;
class MinWidget;
class QCustomWindow;
class QPushButton;
class QWidget;

namespace SubWindowTable {

enum WindowId {
    Output = 1,
    SatDistribution = 2,
    SatTracking = 3,
    MapTrack = 4,
    PlatformSettings = 5,
    Configuration = 6,
    Message = 7,
    Trajectory = 8,
    Attitude = 9,
    Playback = 10,
};

// True for the ids of the table (1 to 10).
bool isWindowId(int id);
// The bar's button of the window, e.g. "OutputButton"; empty for an id outside the table.
QString buttonName(int id);
QPushButton *button(const MenuWidget *bar, int id);
// ":/imagesMenu/NN.svg" and ":/imagesMenu/NN_2.svg".
QString litIcon(int id);
QString dimIcon(int id);
// The window's title in the installed language (context "MainWindow").
QString title(int id);
// The window icon, e.g. ":/images/output.png".
QString windowIcon(int id);
// Place and size at the first showing in a view area of the given size; ownSize is the window's
// current size (the playback window keeps it).
QRect placement(int id, const QSize &area, const QSize &ownSize);

// Lit: the lit picture and the bar's style sheet plus "#<button>{color: rgba(255,255,255,255)}";
// dim: the dim picture and the rule with alpha 153. The bar's sheet is read anew each time.
void setButtonLook(const MenuWidget *bar, QPushButton *button, const QString &icon, bool lit);
void setButtonState(const MenuWidget *bar, int id, bool lit);

} // namespace SubWindowTable

// Looks into a frameless sub-window.
namespace CustomWindowLook {
MinWidget *strip(QCustomWindow *window);
// True when the window is minimised to its strip (the strip is shown).
bool isMinimised(QCustomWindow *window);
bool isMaximized(QCustomWindow *window);
QPushButton *maxButton(QCustomWindow *window);
// Restores the first maximised window of the list and, unless maximiseOpened is false, maximises
// `opened` to fill the view area (the maximised state passes to the window being opened).
void handOverMaximised(const QList<QWidget *> &windows, QCustomWindow *opened, bool maximiseOpened);
} // namespace CustomWindowLook

// The window of `others` that covers `window` where their frames overlap, or null when `window` is
// on top everywhere. Both live in the view area `area` (a window's ancestors are examined up to,
// not including, the first one named "MdiArea").
QWidget *coveringWindow(QWidget *window, const QList<QWidget *> &others, QWidget *area);
