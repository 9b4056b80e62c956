#pragma once
// The render cycle of the drawn views (satellite windows, attitude, trajectory, interference): a
// paint renders the picture into the window's cached image at most once per interval and otherwise
// copies it; an operation that must show at once sets the last-render time back. The clock can be
// replaced, so nothing here needs real time to pass.

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <functional>

class RenderCycle
{
public:
    static constexpr int IntervalMs = 500; // at most one render per interval

    using Clock = std::function<QDateTime()>;

    RenderCycle();

    // A null clock keeps the current one.
    void setClock(Clock clock);
    QDateTime now() const;

    // Sets the last-render time back by `backMs`, so the next paint renders.
    void force(QDateTime &lastRender, int backMs = 1000) const;
    // Whether a paint must render instead of copying the cached image: the interval has passed, or
    // there is no cached image of the frame's size yet (a new window, a layout reset, a resize).
    bool due(const QDateTime &lastRender, const QImage &cached, const QSize &frame) const;
    // How long until a paint renders: 0 when due() says so now, otherwise what is left of the
    // interval (the whole interval when the clock went back).
    int msUntilDue(const QDateTime &lastRender, const QImage &cached, const QSize &frame) const;
    // A fresh image of the frame's size, filled white, to render into.
    static QImage blankImage(const QSize &frame);

private:
    Clock m_clock;
};
