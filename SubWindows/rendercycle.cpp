#include "rendercycle.h"

RenderCycle::RenderCycle()
    : m_clock([] { return QDateTime::currentDateTime(); })
{
}

void RenderCycle::setClock(Clock clock)
{
    if (clock)
        m_clock = std::move(clock);
}

QDateTime RenderCycle::now() const
{
    return m_clock();
}

void RenderCycle::force(QDateTime &lastRender, int backMs) const
{
    lastRender = now().addMSecs(-backMs);
}

bool RenderCycle::due(const QDateTime &lastRender, const QImage &cached, const QSize &frame) const
{
    // A window laid out anew (layout reset, resize inside the work area) sets no repaint flag: an
    // image of another size would show the old picture cut or with a gap until the next render.
    if (!frame.isEmpty() && cached.size() != frame)
        return true;
    return !lastRender.isValid() || lastRender.msecsTo(now()) >= IntervalMs;
}

int RenderCycle::msUntilDue(const QDateTime &lastRender, const QImage &cached, const QSize &frame) const
{
    if (due(lastRender, cached, frame))
        return 0;
    const qint64 since = lastRender.msecsTo(now());
    return since < 0 ? IntervalMs : int(IntervalMs - since);
}

QImage RenderCycle::blankImage(const QSize &frame)
{
    QImage image(frame, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}
