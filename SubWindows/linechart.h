#pragma once
// A strength history: the last 1000 values of one band as a line with points, on fixed axes
// (x 0 to 1000, y 0 to 300) that never change their range.

#include "rendercycle.h"

#include <QDateTime>
#include <QGraphicsView>
#include <QList>
#include <QtCharts/QChartGlobal>

QT_CHARTS_BEGIN_NAMESPACE
class QChart;
class QLineSeries;
class QValueAxis;
QT_CHARTS_END_NAMESPACE

class QTimer;

class LineChart : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int MaxValues = 1000;

    explicit LineChart(QWidget *parent = nullptr);
    ~LineChart() override;

    // Adds a value; the 1001st drops the oldest. The line then runs through (i, value i) for
    // i = 1 to the number of values: at once when the line was last redrawn half a second ago or
    // more, else at the end of that half second (a redraw of a thousand points costs milliseconds,
    // and values may come twenty times a second).
    void appendValue(int value);
    // Redraws the line through the values now.
    void refreshSeries();
    bool refreshPending() const;
    void setClock(RenderCycle::Clock clock);
    // The X axis's title (the band's frequency).
    void setAxisTitle(const QString &title);

    const QList<int> &values() const { return m_values; }
    QtCharts::QChart *chart() const { return m_chart; }
    QtCharts::QLineSeries *series() const { return m_series; }
    QtCharts::QValueAxis *axisX() const { return m_axisX; }
    QtCharts::QValueAxis *axisY() const { return m_axisY; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QGraphicsScene *m_scene = nullptr;
    QtCharts::QChart *m_chart = nullptr;
    QtCharts::QLineSeries *m_series = nullptr;
    QtCharts::QValueAxis *m_axisX = nullptr;
    QtCharts::QValueAxis *m_axisY = nullptr;
    QList<int> m_values;
    RenderCycle m_cycle;
    QDateTime m_lastRefresh;
    QTimer *m_refreshTimer = nullptr;
};
