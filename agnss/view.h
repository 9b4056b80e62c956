#pragma once
// The result chart: one line over the test number, its title and average under it, a bubble that
// follows the hovered point and bubbles kept by clicking the line.

#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QPointF>

class Callout;
class QGraphicsSimpleTextItem;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
}

class View : public QGraphicsView
{
    Q_OBJECT

public:
    explicit View(QWidget *parent = nullptr);
    ~View() override;

    // Replaces the chart's line (points ordered by test number), its axes' ranges for the chart
    // index, its title and its average text.
    void setData(const QMap<int, float> &points, int chartIndex, const QString &title, const QString &average);

    QtCharts::QChart *chart() const { return m_chart; }
    QtCharts::QLineSeries *series() const { return m_series; }
    QtCharts::QValueAxis *axisX() const { return m_axisX; }
    QtCharts::QValueAxis *axisY() const { return m_axisY; }
    QString titleText() const;
    QString averageText() const;
    Callout *currentCallout() const { return m_tooltip; }
    QList<Callout *> keptCallouts() const { return m_callouts; }

public slots:
    void keepCallout();
    void tooltip(QPointF point, bool state);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void placeTexts();

    QtCharts::QChart *m_chart;
    QtCharts::QLineSeries *m_series;
    QtCharts::QValueAxis *m_axisX;
    QtCharts::QValueAxis *m_axisY;
    QGraphicsSimpleTextItem *m_title;
    QGraphicsSimpleTextItem *m_average;
    Callout *m_tooltip = nullptr;
    QList<Callout *> m_callouts;
};
