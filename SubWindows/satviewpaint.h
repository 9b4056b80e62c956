#pragma once
// One paint of a satellite window: the window's style background around the cached picture, then
// the picture copied in (it is opaque). Painting the background under the picture as well would
// double the work of every paint of a maximised window.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>

class QTimer;
class QWidget;

void paintWithPicture(QWidget *window, const QImage &picture, const QPoint &at);

// When a satellite window repaints for new data. Only the picture's area: the title bar and the
// controls around it do not change with the data. And not once per record: the picture is
// rendered at most once per render interval, so the first record that comes inside the interval
// repaints at once (the window still answers new data with a paint at once) and asks for one more
// paint when the interval ends, when the render is due; further records before then ask for
// nothing. A stream of records costs at most two paints of the picture per interval.
class PictureRepaint
{
public:
    // How long until the window's render is due (0: now), on the window's own clock.
    using UntilDue = std::function<int()>;

    // The timer that waits for the end of the interval is a child of the window under this name.
    static constexpr const char *TimerName = "pictureRepaintTimer";

    PictureRepaint(QWidget *window, UntilDue untilDue);
    ~PictureRepaint();
    PictureRepaint(const PictureRepaint &) = delete;
    PictureRepaint &operator=(const PictureRepaint &) = delete;

    // New data for the picture standing at `area`.
    void request(const QRect &area);

private:
    void onIntervalEnd();

    QWidget *m_window;
    UntilDue m_untilDue;
    QRect m_area;
    QTimer *m_due;
};
