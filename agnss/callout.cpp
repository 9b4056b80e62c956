/*
 * Draws a text bubble on a chart with a pointer to one data point. setText sizes the bubble in
 * item coordinates, setAnchor stores the point in chart values, and updateGeometry then places the
 * item beside it. The outline and the bounding rectangle map the anchor afresh on each call, so
 * the pointer still aims at the point after the bubble is dragged.
 */
#include "callout.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtCharts/QChart>
#include <cmath>

using QtCharts::QChart;

Callout::Callout(QChart *chart) : QGraphicsItem(chart), m_chart(chart) {}

Callout::~Callout() = default;

void Callout::setText(const QString &text)
{
    m_text = text;
    const QFontMetricsF metrics(m_font);
    m_textRect = metrics.boundingRect(QRectF(0, 0, 150, 150), Qt::AlignLeft, m_text);
    m_textRect.translate(5, 5);
    // Has to come before m_rect changes, because boundingRect depends on it. The text is shifted
    // by 5 and the margin is 5, so the bubble starts at (0, 0), which outline relies on.
    prepareGeometryChange();
    m_rect = m_textRect.adjusted(-5, -5, 5, 5);
}

void Callout::setAnchor(QPointF point)
{
    m_anchor = point;
}

void Callout::updateGeometry()
{
    prepareGeometryChange();
    setPos(m_chart->mapToPosition(m_anchor) + QPointF(10, -50));
}

QRectF Callout::boundingRect() const
{
    // The pointer's tip can lie outside m_rect, so the rectangle is widened to take in the anchor.
    const QPointF anchor = mapFromParent(m_chart->mapToPosition(m_anchor));
    QRectF rect;
    rect.setLeft(qMin(m_rect.left(), anchor.x()));
    rect.setRight(qMax(m_rect.right(), anchor.x()));
    rect.setTop(qMin(m_rect.top(), anchor.y()));
    rect.setBottom(qMax(m_rect.bottom(), anchor.y()));
    return rect;
}

QPainterPath Callout::outline() const
{
    QPainterPath path;
    path.addRoundedRect(m_rect, 5, 5);
    const QPointF a = mapFromParent(m_chart->mapToPosition(m_anchor));
    const QRectF &r = m_rect;
    if (r.contains(a))
        return path;

    const int above = a.y() <= r.top();
    const int aboveCenter = a.y() > r.top() && a.y() <= r.center().y();
    const int belowCenter = a.y() > r.center().y() && a.y() <= r.bottom();
    const int below = a.y() > r.bottom();
    const int onLeft = a.x() <= r.left();
    const int leftOfCenter = a.x() > r.left() && a.x() <= r.center().x();
    const int rightOfCenter = a.x() > r.center().x() && a.x() <= r.right();
    const int onRight = a.x() > r.right();

    // The pointer leaves from the side (or corner) of the bubble nearest the anchor.
    const qreal x = (onRight + rightOfCenter) * r.width();
    const qreal y = (below + belowCenter) * r.height();
    const int corner = (above || below) && (onLeft || onRight);
    const int vertical = std::fabs(a.x() - x) > std::fabs(a.y() - y);

    // The pointer's base is 10 wide and starts 10 from a corner. For a 70 by 24 bubble just placed
    // by updateGeometry the anchor is at (-10, 50): x is 0, y is 24 and vertical is 0, so the base
    // runs from (10, 24) to (20, 24).
    const qreal x1 = x + leftOfCenter * 10 - rightOfCenter * 20 + corner * (1 - vertical) * (onLeft * 10 - onRight * 20);
    const qreal y1 = y + aboveCenter * 10 - belowCenter * 20 + corner * vertical * (above * 10 - below * 20);
    const qreal x2 = x + leftOfCenter * 20 - rightOfCenter * 10 + corner * (1 - vertical) * (onLeft * 20 - onRight * 10);
    const qreal y2 = y + aboveCenter * 20 - belowCenter * 10 + corner * vertical * (above * 20 - below * 10);

    path.moveTo(x1, y1);
    path.lineTo(a);
    path.lineTo(x2, y2);
    return path.simplified();
}

void Callout::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setBrush(QColor(255, 255, 255));
    painter->drawPath(outline());
    painter->setFont(m_font);
    painter->drawText(m_textRect, m_text);
}

void Callout::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // If the press were not accepted, the item would get no move events and could not be dragged.
    event->setAccepted(true);
}

void Callout::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        setPos(mapToParent(event->pos() - event->buttonDownPos(Qt::LeftButton)));
        event->setAccepted(true);
    } else {
        event->setAccepted(false);
    }
}
