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
