/*
 * Draws one measure's values against the test number, using one line series and two axes that live
 * as long as the chart view. setData() takes all three out of the chart, chooses the ranges, fills
 * the line and puts them back. The line's hover signal moves a single floating bubble, and its
 * click signal passes that bubble to the kept list and starts a new one. Resizing fits the chart
 * to the view first, then places the texts and the kept bubbles by the new size.
 */
#include "view.h"

#include "callout.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QResizeEvent>
#include <QtCharts/QChart>
#include <algorithm>
#include <cmath>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

namespace {
struct ChartRange
{
    double minimum;
    double maximum;
    // Counts the marks at both ends, so {2, 7, 11} puts them 0.5 apart and {-5, 60, 14} puts them
    // 5 apart.
    int ticks;
};
// Y ranges of the four measures: power-on time, first fix from reset, first fix from the banner,
// RTK fix time. They hold the usual values of a receiver; values outside them get an axis of their own.
const ChartRange kRanges[] = {{2, 7, 11}, {7, 16, 10}, {2, 11, 10}, {-5, 60, 14}};
// Must stay in ascending order: setData() takes the first entry that is not below the number of
// points.
const int kXRanges[] = {10, 50, 100, 200, 500, 1000, 2000, 3000, 5000, 10000};

void styleAxis(QValueAxis *axis, const QString &title, const QString &format)
{
    axis->setTitleText(title);
    QFont font(QStringLiteral("SimHei"));
    axis->setTitleFont(font);
    axis->setTitleBrush(QBrush(Qt::red, Qt::SolidPattern));
    axis->setLabelsColor(Qt::blue);
    axis->setLabelsAngle(45);
    axis->setLabelsEditable(true);
    axis->setLabelFormat(format);
}
// The Y axis around values that leave the measure's usual range: from the lowest to the highest,
// with a margin (half a second around a flat line), on ticks 1, 2 or 5 times a power of ten apart,
// labelled with exactly the decimals of that step. The values have 3 decimals (Result.log), so the
// step is never finer than 1 ms: a nearly flat line widens the axis rather than repeat a label.
void fitAxis(QValueAxis *axis, double lowest, double highest)
{
    constexpr double kFinestStep = 0.001;
    constexpr int kIntervals = 8; // about as many as the usual ranges have
    const double margin = highest > lowest ? (highest - lowest) * 0.1 : 0.5;
    const double low = lowest - margin;
    const double high = highest + margin;
    // Values from 3 to 11 get a margin of 0.8, so the span 2.2 to 11.8 wants a step of 1.2; the
    // step becomes 2 and the axis runs from 2 to 12 with 6 ticks.
    const double wanted = qMax(kFinestStep, (high - low) / kIntervals);
    // The small addition keeps a wanted step that is an exact power of ten from falling to the
    // power below through rounding in log10.
    const double power = std::pow(10.0, std::floor(std::log10(wanted) + 1e-9));
    // Stands when even 5 times the power is too fine: a wanted step of 7 gives 10.
    double step = 10 * power;
    for (double multiple : {1.0, 2.0, 5.0}) {
        if (multiple * power >= wanted * (1 - 1e-9)) {
            step = multiple * power;
            break;
        }
    }
    // The start is rounded down and the interval count up, so both ends lie on whole steps and the
    // values stay inside.
    const double first = std::floor(low / step + 1e-9) * step;
    const int intervals = qMax(1, int(std::ceil((high - first) / step - 1e-9)));
    axis->setRange(first, first + intervals * step);
    axis->setTickCount(intervals + 1);
    // A step of 0.5 gets one decimal, 0.02 gets two and 0.001 gets three; whole steps still show
    // one.
    const int decimals = qBound(1, int(std::ceil(-std::log10(step) - 1e-9)), 3);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}
} // namespace

View::View(QWidget *parent)
    : QGraphicsView(new QGraphicsScene, parent),
      m_chart(new QChart),
      m_series(new QLineSeries),
      m_axisX(new QValueAxis),
      m_axisY(new QValueAxis)
{
    // A graphics view does not own its scene, so the scene is made a child of the view to be
    // deleted with it.
    scene()->setParent(this);
    setDragMode(QGraphicsView::NoDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);

    m_chart->setMinimumSize(640, 480);
    m_chart->setTitle(QString());
    m_chart->legend()->hide();
    m_chart->setAcceptHoverEvents(true);

    m_axisX->setRange(0, 1000);
    m_axisX->setTickCount(11);
    styleAxis(m_axisX, tr("测试次数"), QStringLiteral("%d"));
    m_axisX->setLineVisible(true);
    m_axisX->setLinePenColor(Qt::blue);
    m_axisY->setRange(-10, 60);
    m_axisY->setTickCount(8);
    styleAxis(m_axisY, tr("时间"), QStringLiteral("%.1f"));

    QPen pen(Qt::blue);
    pen.setWidth(1);
    m_series->setPen(pen);
    // Axes and series have to be in the chart before attachAxis() can link them.
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    m_chart->addSeries(m_series);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    scene()->addItem(m_chart);

    m_title = new QGraphicsSimpleTextItem(m_chart);
    m_title->setText(tr("开机时间图"));
    m_average = new QGraphicsSimpleTextItem(m_chart);
    m_average->setText(tr("平均时间："));
    placeTexts();

    connect(m_series, &QLineSeries::clicked, this, &View::keepCallout);
    connect(m_series, &QLineSeries::hovered, this, &View::tooltip);
}

View::~View() = default;

QString View::titleText() const
{
    return m_title->text();
}

QString View::averageText() const
{
    return m_average->text();
}

void View::setData(const QMap<int, float> &points, int chartIndex, const QString &title, const QString &average)
{
    m_series->clear();
    // Removing hands ownership back without deleting, so the same three objects can be added again
    // below.
    m_chart->removeSeries(m_series);
    m_chart->removeAxis(m_axisX);
    m_chart->removeAxis(m_axisY);

    for (int range : kXRanges) {
        // 73 points give an axis to 100, and so do exactly 100.
        if (range >= points.size()) {
            m_axisX->setRange(0, range);
            break;
        }
    }
    // With an unknown index or no points the Y axis keeps its last range; the empty check also
    // protects the dereferences of minmax_element's results below.
    if (chartIndex >= 0 && chartIndex < int(sizeof kRanges / sizeof kRanges[0]) && !points.isEmpty()) {
        const ChartRange &usual = kRanges[chartIndex];
        const auto [lowest, highest] = std::minmax_element(points.cbegin(), points.cend());
        if (double(*lowest) < usual.minimum || double(*highest) > usual.maximum) {
            fitAxis(m_axisY, double(*lowest), double(*highest));
        } else {
            // Tick count and label format are set again as well, because an earlier call may have
            // left those of fitAxis() on the axis.
            m_axisY->setRange(usual.minimum, usual.maximum);
            m_axisY->setTickCount(usual.ticks);
            m_axisY->setLabelFormat(QStringLiteral("%.1f"));
        }
    }

    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    QList<QPointF> line;
    line.reserve(points.size());
    for (auto it = points.cbegin(); it != points.cend(); ++it)
        line.append(QPointF(it.key(), double(it.value())));
    // Replacing the whole list signals one change instead of one for every point.
    m_series->replace(line);
    m_chart->addSeries(m_series);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    m_title->setText(title);
    m_average->setText(average);
}

void View::keepCallout()
{
    // Before the first hover there is no bubble to keep. The click's position is not used: the
    // kept bubble stays at the point last hovered.
    if (m_tooltip)
        m_callouts.append(m_tooltip);
    m_tooltip = new Callout(m_chart);
}

void View::tooltip(QPointF point, bool state)
{
    if (!m_tooltip)
        m_tooltip = new Callout(m_chart);
    if (!state) {
        m_tooltip->hide();
        return;
    }
    m_tooltip->setText(QStringLiteral("X: %1 \nY: %2 ").arg(point.x(), 0, 'f', 0).arg(point.y(), 0, 'f', 1));
    m_tooltip->setAnchor(point);
    m_tooltip->setZValue(11);
    m_tooltip->updateGeometry();
    m_tooltip->show();
}

void View::placeTexts()
{
    // The texts are children of the chart, so positions count from its corner: at 640 by 480 the
    // title goes to (120, 460) and the average to (370, 460).
    const QSizeF size = m_chart->size();
    m_title->setPos(size.width() / 2 - 200, size.height() - 20);
    m_average->setPos(size.width() / 2 + 50, size.height() - 20);
}

void View::resizeEvent(QResizeEvent *event)
{
    if (scene()) {
        scene()->setSceneRect(QRectF(QPointF(0, 0), event->size()));
        // Has to come before placeTexts(), which reads the chart's size; that size never goes
        // below the minimum of 640 by 480, even in a smaller view.
        m_chart->resize(event->size());
        placeTexts();
        for (Callout *callout : qAsConst(m_callouts)) {
            if (callout)
                callout->updateGeometry();
        }
    }
    QGraphicsView::resizeEvent(event);
}

void View::mouseMoveEvent(QMouseEvent *event)
{
    // The base class passes the move on to the scene, which is how the line comes to report
    // hovering.
    QGraphicsView::mouseMoveEvent(event);
}
