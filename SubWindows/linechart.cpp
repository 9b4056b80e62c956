/*
 * Draws a sliding window of integer values as a line whose redraws are rate-limited. appendValue
 * stores each value at once but redraws only when the last redraw is old enough; otherwise it
 * starts a single-shot timer. Either way refreshSeries rebuilds the line from the whole stored
 * list, so values that arrive during the wait are drawn with it.
 */
#include "linechart.h"

#include <QResizeEvent>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

LineChart::LineChart(QWidget *parent)
    : QGraphicsView(parent)
    , m_scene(new QGraphicsScene(this))
    , m_chart(new QChart)
    , m_series(new QLineSeries)
    , m_axisX(new QValueAxis)
    , m_axisY(new QValueAxis)
{
    setScene(m_scene);
    setBackgroundBrush(Qt::white);
    setDragMode(QGraphicsView::NoDrag);
    setViewportMargins(0, 0, 0, 0);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHint(QPainter::Antialiasing, true);

    // Eleven labels up to "1000" must fit a chart a third of the window wide, or they are elided.
    QFont labels(QStringLiteral("Arial"));
    labels.setPixelSize(10);
    m_axisX->setLabelsFont(labels);
    m_axisY->setLabelsFont(labels);

    m_axisX->setRange(0, MaxValues);
    // Eleven ticks over 0 to 1000 put a label at every 100; the seven on the Y axis put one at
    // every 50.
    m_axisX->setTickCount(11);
    m_axisX->setLabelFormat(QStringLiteral("%d"));
    m_axisX->setLabelsAngle(0);
    m_axisX->setLabelsColor(Qt::black);
    m_axisX->setLinePen(QPen(Qt::black, 1, Qt::SolidLine));
    m_axisX->setLineVisible(true);
    m_axisX->setTitleBrush(Qt::black);

    m_axisY->setRange(0, 300);
    m_axisY->setTickCount(7);
    m_axisY->setLabelFormat(QStringLiteral("%d"));
    m_axisY->setLabelsAngle(0);
    m_axisY->setLabelsColor(Qt::black);

    m_chart->setMinimumSize(205, 205);
    m_chart->setTitle(QString());
    m_chart->setMargins(QMargins(0, 0, 0, 0));
    m_chart->legend()->hide();
    m_chart->setAcceptHoverEvents(true);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);

    m_series->setPointsVisible(true);
    m_series->setPointLabelsColor(Qt::white);
    m_series->setPen(QPen(Qt::blue, 1));
    m_chart->addSeries(m_series);
    // A series can be attached only to axes of the chart it already belongs to, so addAxis and
    // addSeries come first.
    m_series->attachAxis(m_axisY);
    m_series->attachAxis(m_axisX);

    m_scene->addItem(m_chart);

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &QTimer::timeout, this, &LineChart::refreshSeries);
}

LineChart::~LineChart() = default;

void LineChart::setAxisTitle(const QString &title)
{
    m_axisX->setTitleText(title);
}

void LineChart::setClock(RenderCycle::Clock clock)
{
    m_cycle.setClock(std::move(clock));
}

void LineChart::appendValue(int value)
{
    if (m_values.size() >= MaxValues)
        m_values.removeFirst();
    m_values.append(value);
    if (m_refreshTimer->isActive())
        return;
    // Before the first redraw the age counts as a full interval, so the first value shows at once.
    // With an interval of 500 ms, a value 120 ms after a redraw starts the timer for 380 ms. A
    // negative age means the clock went back; waiting then would take longer than an interval.
    const qint64 since = m_lastRefresh.isValid() ? m_lastRefresh.msecsTo(m_cycle.now()) : RenderCycle::IntervalMs;
    if (since >= RenderCycle::IntervalMs || since < 0)
        refreshSeries();
    else
        m_refreshTimer->start(static_cast<int>(RenderCycle::IntervalMs - since));
}

bool LineChart::refreshPending() const
{
    return m_refreshTimer->isActive();
}

void LineChart::refreshSeries()
{
    // A direct call also settles a waiting redraw, so the timer does not cause a second one.
    m_refreshTimer->stop();
    m_lastRefresh = m_cycle.now();
    // One replacement instead of emptying the series and adding every point again: the same
    // points on the same axes, without a layout pass per point.
    QVector<QPointF> points;
    points.reserve(m_values.size());
    // x is the place in the list, so once the oldest value drops out every remaining point moves
    // one to the left.
    for (int i = 0; i < m_values.size(); ++i)
        points.append(QPointF(i + 1, m_values.at(i)));
    m_series->replace(points);
}

void LineChart::mouseMoveEvent(QMouseEvent *event)
{
    QGraphicsView::mouseMoveEvent(event);
}

void LineChart::resizeEvent(QResizeEvent *event)
{
    m_scene->setSceneRect(0, 0, event->size().width(), event->size().height());
    m_chart->resize(event->size());
    QGraphicsView::resizeEvent(event);
}
