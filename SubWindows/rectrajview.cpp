/*
 * Draws the recent track of one receiver, or of the replay, as dots over a grid with range
 * circles. Accepted position records go into m_store; rendering projects them around the store's
 * centre at the current scale into m_image, and paintEvent shows that picture until a new one is
 * due. Buttons, the show-time box and new records change the state and then call redrawSoon,
 * without drawing themselves. Within a render the grid comes first, because it sets the radius
 * from which the track gets its pixel step.
 */
#include "rectrajview.h"

#include "posresultinfo.h"
#include "satviewpaint.h"
#include "satviewresources.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <cmath>

using namespace TrajectoryPlot;

namespace {

// The # selectors match the object names given in Form::setupUi, so renaming a widget there
// silently drops its style.
const char kViewStyle[] =
    "QPushButton#ZoomInBtn{border: none; border-image: url(:/imagesSub/zoomIn.png);}"
    "QPushButton#ZoomOutBtn{border: none; border-image: url(:/imagesSub/zoomOut.png);}"
    "QPushButton#CenterInBtn{border: none; border-image: url(:/imagesSub/center.png);}"
    "QPushButton#ClearAllBtn{border: none; border-image: url(:/imagesSub/clearAll.png);}"
    "QPushButton#DragViewBtn{border: none; border-image: url(:/imagesSub/drag.png);}"
    "QComboBox#ShowTimeCombo{border: 1px solid #c9d3df; border-radius: 3px; padding: 1px 10px; background: white;"
    " color: #333333; font-size: 16px;}"
    "QComboBox#ShowTimeCombo::drop-down{border: none; width: 30px;}"
    "QComboBox#ShowTimeCombo::down-arrow{image: url(:/imagesStatus/down_arrow.png);}"
    "QComboBox#ShowTimeCombo QAbstractItemView{border: 1px solid #c9d3df; background: white; outline: 0px;}"
    "QComboBox#ShowTimeCombo QAbstractItemView::item{min-height: 28px; color: #333333;}"
    "QComboBox#ShowTimeCombo QAbstractItemView::item:selected{background: #3461b6; color: white;}";

// Minutes of history shown by the entries of the show-time box.
const int kShowMinutes[] = {30, 60, 120};

QFont scaleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

} // namespace

// The window's form, built in code: row 0 the buttons and the show-time box, row 1 (stretching)
// the plot frame.
struct RecTrajView::Form
{
    QWidget *centralWidget = nullptr;
    QPushButton *ZoomInBtn = nullptr;
    QPushButton *ZoomOutBtn = nullptr;
    QPushButton *CenterInBtn = nullptr;
    QPushButton *ClearAllBtn = nullptr;
    QPushButton *DragViewBtn = nullptr;
    QComboBox *ShowTimeCombo = nullptr;
    QFrame *frame = nullptr;

    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("RecTrajView"));
        window->resize(800, 600);
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralwidget"));
        auto *grid = new QGridLayout(centralWidget);
        grid->setContentsMargins(58, 20, 58, 63);
        grid->setVerticalSpacing(20);
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        // The name passed in becomes the object name, which the style sheet uses to find the
        // button's picture.
        auto button = [this, row](const char *name) {
            auto *b = new QPushButton(centralWidget);
            b->setObjectName(QLatin1String(name));
            b->setFixedSize(38, 38);
            b->setCursor(Qt::PointingHandCursor);
            row->addWidget(b);
            return b;
        };
        ZoomInBtn = button("ZoomInBtn");
        ZoomOutBtn = button("ZoomOutBtn");
        CenterInBtn = button("CenterInBtn");
        ClearAllBtn = button("ClearAllBtn");
        DragViewBtn = button("DragViewBtn");
        row->addStretch(1);
        ShowTimeCombo = new QComboBox(centralWidget);
        ShowTimeCombo->setObjectName(QStringLiteral("ShowTimeCombo"));
        ShowTimeCombo->setFixedSize(220, 50);
        // Empty placeholders: onRetranslateUI fills in the texts by index. Their number and order
        // must match kShowMinutes.
        ShowTimeCombo->addItems({QString(), QString(), QString()});
        // A plain list view, so the window's style sheet reaches the entries.
        ShowTimeCombo->setView(new QListView(ShowTimeCombo));
        row->addWidget(ShowTimeCombo);
        grid->addLayout(row, 0, 0);
        frame = new QFrame(centralWidget);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::NoFrame);
        grid->addWidget(frame, 1, 0);
        grid->setRowStretch(1, 1);
        window->setCentralWidget(centralWidget);
    }
};

RecTrajView::RecTrajView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
{
    initSatViewResources();
    ui->setupUi(this);
    // Appended, because setStyleSheet replaces the whole sheet and would drop what the base class
    // had set.
    setStyleSheet(styleSheet() + QLatin1String(kViewStyle));
    ui->DragViewBtn->hide();
    connect(ui->ZoomInBtn, &QPushButton::clicked, this, &RecTrajView::onZoomInBtn);
    connect(ui->ZoomOutBtn, &QPushButton::clicked, this, &RecTrajView::onZoomOutBtn);
    connect(ui->CenterInBtn, &QPushButton::clicked, this, &RecTrajView::onCenterInBtn);
    connect(ui->ClearAllBtn, &QPushButton::clicked, this, &RecTrajView::onClearAllBtn);
    connect(ui->DragViewBtn, &QPushButton::clicked, this, &RecTrajView::onDragViewBtn);
    onRetranslateUI();
    // Deselecting first makes the later setCurrentIndex(1) a real change whichever entry is the
    // default, so onShowTimeCombo runs and sets m_showWindow to 60 * 60 = 3600 seconds.
    ui->ShowTimeCombo->setCurrentIndex(-1);
    connect(ui->ShowTimeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &RecTrajView::onShowTimeCombo);
    ui->ShowTimeCombo->setCurrentIndex(1);
    initPaintTimer();
}

// Defined here, where Form is complete, since unique_ptr needs the full type to delete it.
RecTrajView::~RecTrajView() = default;

QFrame *RecTrajView::plotFrame() const
{
    return ui->frame;
}

QPoint RecTrajView::plotOrigin() const
{
    // The frame's position is relative to the central widget, while paintEvent draws on the window
    // itself; the fixed offset is added on top.
    return ui->frame->pos() + QPoint(5, 50);
}

void RecTrajView::setClock(RenderCycle::Clock clock)
{
    m_cycle.setClock(std::move(clock));
    // Read again from the new clock, so that a start time from the old clock is not compared with
    // times from the new one.
    m_paintStartTime = m_cycle.now();
}

QDateTime RecTrajView::paintClock() const
{
    return m_cycle.now();
}

// Every state change that must show goes through here. Without the force, paintEvent could find no
// render due and show the old m_image again. update() only queues a paint event, so several
// changes in a row can share one render.
void RecTrajView::redrawSoon()
{
    m_cycle.force(m_paintStartTime);
    update();
}

// Also returns the scale to its start value, which onClearAllBtn leaves alone. The selected
// receiver and the show time stay.
void RecTrajView::initPosInfo()
{
    m_outerRadius = 0;
    m_scale = StartScale;
    m_store.clear();
    redrawSoon();
}

void RecTrajView::onCloseWindow()
{
    // The window is only hidden; records that arrive meanwhile are still stored, so the track is
    // there when it is shown again.
    hide();
    emit windowHided(WindowId);
}

void RecTrajView::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("MainWindow"));
    ui->ZoomInBtn->setToolTip(tr("放大"));
    ui->ZoomOutBtn->setToolTip(tr("缩小"));
    ui->CenterInBtn->setToolTip(tr("以当前点为中心"));
    ui->ClearAllBtn->setToolTip(tr("清除历史轨迹"));
    ui->DragViewBtn->setToolTip(tr("拖拽"));
    ui->ShowTimeCombo->setToolTip(tr("显示时长"));
    // Changing texts by index leaves the selection alone, so the chosen show time survives a
    // language change.
    ui->ShowTimeCombo->setItemText(0, tr("30min"));
    ui->ShowTimeCombo->setItemText(1, tr("1h"));
    ui->ShowTimeCombo->setItemText(2, tr("2h"));
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}

void RecTrajView::onZoomInBtn()
{
    // Points are kept as latitude and longitude and projected at each render, so a new scale needs
    // no change to the store.
    m_scale = zoomIn(m_scale);
    redrawSoon();
}

void RecTrajView::onZoomOutBtn()
{
    m_scale = zoomOut(m_scale);
    redrawSoon();
}

void RecTrajView::onCenterInBtn()
{
    if (m_store.centreOnNewest())
        redrawSoon();
}

void RecTrajView::onClearAllBtn()
{
    m_store.clear();
    redrawSoon();
}

void RecTrajView::onDragViewBtn()
{
}

void RecTrajView::onShowTimeCombo(int index)
{
    // The box reports -1 when nothing is selected, which must not index the table.
    if (index < 0 || index >= int(sizeof(kShowMinutes) / sizeof(kShowMinutes[0])))
        return;
    m_showWindow = kShowMinutes[index] * 60;
    redrawSoon();
}

void RecTrajView::onGetCurRecIndex(int index)
{
    // Receiver slots 0 to 3, the replay 4, or none (-1).
    if (index < -1 || index > 4 || index == m_curIndex)
        return;
    // Clearing keeps the tracks of two receivers apart. The test above lets a repeated
    // announcement of the same index pass without losing the track.
    m_curIndex = index;
    m_store.clear();
    redrawSoon();
}

void RecTrajView::onGetPosResult(int index, QVariant posResult)
{
    // Replay records pass whatever is selected: with receiver 0 chosen, indexes 0 and 4 get
    // through and 2 is dropped.
    if (index != m_curIndex && index != 4)
        return;
    // Must come before the cast below, which reads the variant's raw memory without a check of its
    // own.
    if (posResult.userType() != qMetaTypeId<PosResultInfo>())
        return;
    // The record is large (two satellite tables): read it in place.
    const auto *record = static_cast<const PosResultInfo *>(posResult.constData());
    if (!m_store.add(*record))
        return;
    // A hidden window collects points but spends no time on rendering.
    if (isVisible())
        redrawSoon();
}

void RecTrajView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_bNeedRepaint) {
        // The flag is cleared at once, so one request costs one render.
        m_cycle.force(m_paintStartTime);
        m_bNeedRepaint = false;
    }
    const QSize frame = ui->frame->size();
    if (m_cycle.due(m_paintStartTime, m_image, frame)) {
        render(frame);
        // Taken after rendering, so the time spent drawing does not count towards the next
        // interval.
        m_paintStartTime = m_cycle.now();
    }
    paintWithPicture(this, m_image, plotOrigin());
}

void RecTrajView::render(const QSize &frame)
{
    QImage image = RenderCycle::blankImage(frame);
    // A null image cannot be painted on; it is stored as it is and nothing is drawn. The inner
    // block ends the painter before the assignment, so the image is shared and not copied in full.
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // Must run before drawTrack: it sets m_outerRadius, and the dots have to lie on top of the
        // circles.
        drawGrid(painter, frame);
        drawTrack(painter, frame);
    }
    m_image = image;
}

void RecTrajView::drawGrid(QPainter &painter, const QSize &frame)
{
    const Grid grid = gridOf(frame);
    // Integer division gives 0 as soon as one side is under two pixels.
    if (qMin(frame.width(), frame.height()) / 2 == 0)
        return;
    painter.save();
    // The origin moves to the frame's centre, which falls on a half pixel for odd sizes: a width
    // of 801 gives 400.5. drawTrack allows for the same fraction.
    painter.translate(frame.width() / 2.0, frame.height() / 2.0);
    const int W = grid.halfWidth;
    const int H = grid.halfHeight;
    painter.setPen(QPen(QColor(36, 36, 36, 90), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(-W, 0, W, 0);
    painter.drawLine(0, -H, 0, H);

    const int b = grid.step;
    // Stored before the return for a zero step, so drawTrack does not go on with the radius of an
    // earlier frame size.
    m_outerRadius = grid.outerRadius();
    // With a zero step the loops below would never advance and W / b would divide by zero.
    if (b == 0) {
        painter.restore();
        return;
    }
    painter.setPen(QPen(QColor(QStringLiteral("#e9e9e9")), 1));
    // Lines are drawn in mirrored pairs from one step outwards, as the axes already cover 0. With
    // b = 50 and H = 180 they lie at 50, 100 and 150 on both sides.
    for (int y = b; y < H; y += b) {
        painter.drawLine(-W, -y, W, -y);
        painter.drawLine(-W, y, W, y);
    }
    for (int x = b; x < W; x += b) {
        painter.drawLine(-x, -H, -x, H);
        painter.drawLine(x, -H, x, H);
    }

    struct Circle
    {
        int radius;
        int penAlpha;
        int penWidth;
        Qt::PenStyle style;
        int fillAlpha; // 0: no fill
    };
    // Listed from the largest to the smallest, so the translucent fills add up towards the centre.
    // The dashed circles lie halfway between and are rounded down: b = 45 gives radii 135, 112,
    // 90, 67 and 45.
    const Circle circles[] = {{3 * b, 45, 2, Qt::SolidLine, 25},
                              {5 * b / 2, 45, 1, Qt::DashLine, 0},
                              {2 * b, 60, 2, Qt::SolidLine, 30},
                              {3 * b / 2, 60, 1, Qt::DashLine, 0},
                              {b, 80, 2, Qt::SolidLine, 40}};
    for (const Circle &c : circles) {
        painter.setPen(QPen(QColor(41, 143, 234, c.penAlpha), c.penWidth, c.style));
        if (c.fillAlpha > 0)
            painter.setBrush(QColor(52, 159, 255, c.fillAlpha));
        else
            painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPoint(0, 0), c.radius, c.radius);
    }

    // Scale bar: one grid step at the bottom right.
    painter.setPen(QPen(QColor(QStringLiteral("#3461B6")), 2));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(scaleFont());
    // Whole steps that fit in the half width, so the bar ends on a grid position. With W = 360 and
    // b = 50, m is 7 and the bar runs from 300 to 350, with its label starting at 312.
    const int m = W / b;
    painter.drawLine(b * (m - 1), H - 5, b * m, H - 5);
    painter.drawLine(b * (m - 1), H - 5, b * (m - 1), H - 15);
    painter.drawLine(b * m, H - 5, b * m, H - 15);
    painter.drawText(QPoint(b * (m - 1) + b / 4, H - 20), scaleLabel(m_scale));
    painter.restore();
}

void RecTrajView::drawTrack(QPainter &painter, const QSize &frame) const
{
    // Gets back the grid step drawGrid used, so the dots and the circles share one scale.
    const int b = m_outerRadius / 3;
    // A frame too small for a grid step has nowhere to put a point.
    if (m_store.isEmpty() || b == 0)
        return;
    // The frame's centre split into whole pixels and the rest: every dot is the same picture.
    const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
    // A frame of 801 by 600 has its centre at (400.5, 300): whole becomes (400, 300) and the
    // fraction (0.5, 0) is drawn into the dot images.
    const QPoint whole(static_cast<int>(std::floor(centre.x())), static_cast<int>(std::floor(centre.y())));
    const QPointF fraction = centre - whole;
    const int radius = m_bMaximized ? 5 : 3;
    const QPoint corner(dotImageMargin(radius), dotImageMargin(radius));
    // Both dots are made once per render and then only copied, which keeps long tracks cheap.
    const QImage older = dotImage(QColor(QStringLiteral("#0074f6")), radius, fraction);
    const QImage latest = dotImage(QColor(QStringLiteral("#ff007e")), radius, fraction);

    const QVector<Point> &points = m_store.points();
    // Age is measured back from the newest record and not from the current time, so a replay or a
    // stalled receiver keeps its track. The empty check above must come first, as constLast needs
    // an element.
    const QTime newest = points.constLast().time;
    int outOfView = 0;
    for (int i = 0; i < points.size(); ++i) {
        const Point &point = points.at(i);
        // The limit itself still counts: at 3600 seconds a point aged 3600 is drawn and one aged
        // 3601 is skipped. Skipped points stay in the store, so a longer show time can bring them
        // back.
        if (secondsBetween(point.time, newest) > m_showWindow)
            continue;
        QPoint at;
        if (!project(point.lat, point.lon, m_store.centreLat(), m_store.centreLon(), m_scale, frame, b, &at)) {
            ++outOfView;
            continue;
        }
        // The last stored point is drawn last and so lies on top. If it is out of view, no dot has
        // the highlight colour.
        painter.drawImage(whole + at - corner, i == points.size() - 1 ? latest : older);
    }
    // Logged once per render, not once per point.
    if (outOfView > 0)
        qDebug() << "out of view" << outOfView;
}
