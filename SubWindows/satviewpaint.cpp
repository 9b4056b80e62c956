#include "satviewpaint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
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

PictureRepaint::PictureRepaint(QWidget *window)
    : m_window(window)
{
    m_due.setSingleShot(true);
    QObject::connect(&m_due, &QTimer::timeout, m_window, [this] { m_window->update(m_area); });
}

void PictureRepaint::request(const QRect &area, int msUntilDue)
{
    m_area = area;
    if (msUntilDue <= 0) {
        m_due.stop();
        m_window->update(m_area);
    } else if (!m_due.isActive()) {
        m_window->update(m_area);
        m_due.start(msUntilDue);
    }
}
