#pragma once
// The bubble that names a chart point: its test number and value, with a pointer to the point.

#include <QFont>
#include <QGraphicsItem>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace QtCharts {
class QChart;
}

class Callout : public QGraphicsItem
{
public:
    explicit Callout(QtCharts::QChart *chart);
    ~Callout() override;

    void setText(const QString &text);
    QString text() const { return m_text; }
    // The point in chart values the bubble points at.
    void setAnchor(QPointF point);
    QPointF anchor() const { return m_anchor; }
    // Places the bubble beside its anchor's position on the chart.
    void updateGeometry();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The bubble's outline with its pointer, in item coordinates.
    QPainterPath outline() const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QString m_text;
    QRectF m_textRect;
    QRectF m_rect;
    QPointF m_anchor;
    QFont m_font;
    QtCharts::QChart *m_chart;
};
