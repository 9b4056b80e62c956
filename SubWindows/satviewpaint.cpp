#include "satviewpaint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>

void paintWithPicture(QWidget *window, const QImage &picture, const QPoint &at)
{
    QPainter painter(window);
    const QRect pictureRect(at, picture.size());
    painter.setClipRegion(QRegion(window->rect()) - QRegion(pictureRect));
    QStyleOption option;
    option.initFrom(window);
    window->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, window);
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, picture);
}

PictureRepaint::PictureRepaint(QWidget *window, UntilDue untilDue)
    : m_window(window)
    , m_untilDue(std::move(untilDue))
    , m_due(new QTimer(window))
{
    m_due->setObjectName(QLatin1String(TimerName));
    m_due->setSingleShot(true);
    // A coarse timer may end up to 5 % early, when the render is not due yet: the paint would copy
    // the old picture and the last record of a burst would wait for the next one.
    m_due->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_due, &QTimer::timeout, m_window, [this] { onIntervalEnd(); });
}

PictureRepaint::~PictureRepaint()
{
    delete m_due;
}

void PictureRepaint::request(const QRect &area)
{
    m_area = area;
    const int msUntilDue = m_untilDue();
    if (msUntilDue <= 0) {
        m_due->stop();
        m_window->update(m_area);
    } else if (!m_due->isActive()) {
        m_window->update(m_area);
        m_due->start(msUntilDue);
    }
}

void PictureRepaint::onIntervalEnd()
{
    // Whatever woke the timer early, the paint must find the render due: wait for the rest.
    const int msUntilDue = m_untilDue();
    if (msUntilDue > 0)
        m_due->start(msUntilDue);
    else
        m_window->update(m_area);
}
