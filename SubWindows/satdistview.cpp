/*
 * Shows a sky plot: a compass grid with an icon and number for each satellite, under a row of
 * antenna and constellation controls. Results go into m_store, and the slots merely request a
 * repaint. paintEvent asks the store whether a new picture is due, renders it into m_image if so,
 * and paints m_image either way. The grid is cached in m_background and redrawn only when the
 * frame changes size. Box states are read at render time, so they are not kept anywhere else.
 */
#include "satdistview.h"

#include "satviewpaint.h"
#include "elidingcombobox.h"
#include "satviewresources.h"
#include "skyplot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtMath>
#include <cmath>

namespace {

// Indexed by constellation number, like kImageStems, the boxes, m_icons and the texts in
// onRetranslateUI. A new constellation needs an entry at the same position in each.
const char *const kBoxNames[kSatSystemCount] = {"BDScheckBox", "GPScheckBox", "GLOcheckBox", "GALcheckBox",
                                                "QZSScheckBox", "SBAScheckBox", "NAVICcheckBox"};
// Indicator pictures: ":/imagesSub/<stem>_Check.png" and "..._Uncheck.png".
const char *const kImageStems[kSatSystemCount] = {"BDS", "GPS", "GLO", "GAL", "QZSS", "SBAS", "NAVIC"};
// The antenna box shrinks to this in a narrow window; its name is cut rather than the boxes covered.
constexpr int kAntennaBoxMinWidth = 60;

const char kViewStyle[] =
    "QComboBox#AntComboBox{border: 1px solid #c9d3df; border-radius: 3px; padding: 1px 2px;"
    " background: white; color: #333333;}"
    "QComboBox#AntComboBox QAbstractItemView{border: 1px solid #c9d3df; background: white; outline: 0px;}"
    "QComboBox#AntComboBox QAbstractItemView::item{min-height: 24px; padding-left: 6px; color: #333333;}"
    "QComboBox#AntComboBox QAbstractItemView::item:selected{background: #3461b6; color: white;}"
    "QCheckBox{color: #333333; spacing: 3px;}"
    "QPushButton#LastButton, QPushButton#NextButton{border: none; background: transparent;}";

QFont plotFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // Pixels rather than points, so the hand-set text offsets of the plot do not depend on the
    // screen's DPI.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

// The window's form, built in code: row 0 the controls, row 1 (stretching) the drawing frame.
struct SatDistView::Form
{
    QWidget *centralWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QComboBox *AntComboBox = nullptr;
    QPushButton *LastButton = nullptr;
    QCheckBox *boxes[kSatSystemCount] = {};
    QPushButton *NextButton = nullptr;
    QFrame *frame = nullptr;

    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("SatDistView"));
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralWidget"));
        gridLayout = new QGridLayout(centralWidget);
        // The controls fill the 20 pixels between the title area (50) and the image (70).
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setVerticalSpacing(0);
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        // In a narrow window the antenna's name gives way (cut at its end, whole in the tool tip)
        // rather than cover the constellation boxes.
        auto *antennas = new ElidingComboBox(centralWidget);
        antennas->setElideMode(Qt::ElideRight);
        AntComboBox = antennas;
        AntComboBox->setObjectName(QStringLiteral("AntComboBox"));
        // Two placeholders: onRetranslateUI sets the texts by index, which needs the entries to
        // exist.
        AntComboBox->addItems({QString(), QString()});
        AntComboBox->setFixedHeight(20);
        AntComboBox->setMinimumWidth(kAntennaBoxMinWidth);
        AntComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        row->addWidget(AntComboBox);
        LastButton = new QPushButton(centralWidget);
        LastButton->setObjectName(QStringLiteral("LastButton"));
        LastButton->setFixedSize(18, 18);
        LastButton->setIconSize(QSize(14, 14));
        row->addWidget(LastButton);
        for (int k = 0; k < kSatSystemCount; ++k) {
            boxes[k] = new QCheckBox(centralWidget);
            boxes[k]->setObjectName(QLatin1String(kBoxNames[k]));
            boxes[k]->setFixedHeight(20);
            const QString stem = QLatin1String(kImageStems[k]);
            boxes[k]->setStyleSheet(QStringLiteral("QCheckBox::indicator{width: 16px; height: 16px;}"
                                                   "QCheckBox::indicator:checked{image: url(:/imagesSub/%1_Check.png);}"
                                                   "QCheckBox::indicator:unchecked{image: url(:/imagesSub/%1_Uncheck.png);}")
                                        .arg(stem));
            row->addWidget(boxes[k]);
        }
        // Takes up the spare width, which pushes NextButton to the right edge.
        row->addStretch(1);
        NextButton = new QPushButton(centralWidget);
        NextButton->setObjectName(QStringLiteral("NextButton"));
        NextButton->setFixedSize(18, 18);
        NextButton->setIconSize(QSize(14, 14));
        row->addWidget(NextButton);
        gridLayout->addLayout(row, 0, 0);
        frame = new QFrame(centralWidget);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::NoFrame);
        gridLayout->addWidget(frame, 1, 0);
        // The frame gets all remaining height; its size is the size of the rendered picture.
        gridLayout->setRowStretch(1, 1);
        window->setCentralWidget(centralWidget);
    }
};

SatDistView::SatDistView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
    , m_store(SatSnapshotStore::SwitchRule{5, true})
{
    // Comes before anything below loads a ":/imagesSub" picture.
    initSatViewResources();
    ui->setupUi(this);
    setStyleSheet(styleSheet() + QLatin1String(kViewStyle));
    for (int k = 0; k < kSatSystemCount; ++k)
        m_icons[k] = QPixmap(QStringLiteral(":/imagesSub/%1.png").arg(QLatin1String(kImageStems[k])));

    // A plain list view, so the window's style sheet reaches the entries.
    ui->AntComboBox->setView(new QListView(ui->AntComboBox));
    ui->AntComboBox->setCurrentIndex(0);

    for (QCheckBox *box : ui->boxes)
        m_boxes.append(box);
    ui->LastButton->setIcon(QIcon(QStringLiteral(":/imagesSub/last.png")));
    ui->NextButton->setIcon(QIcon(QStringLiteral(":/imagesSub/next.png")));
    connect(ui->NextButton, &QPushButton::clicked, this, &SatDistView::NextOtherSys);
    connect(ui->LastButton, &QPushButton::clicked, this, &SatDistView::LastOtherSys);

    // Not maximised yet: the first four constellations' boxes.
    ui->NextButton->show();
    ui->LastButton->hide();
    for (int k = 0; k < kSatSystemCount; ++k)
        m_boxes[k]->setVisible(k < 4);

    // BDS, GPS, GLO and GAL start checked.
    for (int k = 0; k < 4; ++k) {
        // Clicked before the signal is connected, so the initial ticks do not call
        // onChooseSysSatShow.
        m_boxes[k]->click();
        connect(m_boxes[k], &QCheckBox::stateChanged, this, &SatDistView::onChooseSysSatShow);
    }
    connect(ui->AntComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { onAntennaChosen(); });

    // Needs m_boxes filled and the two antenna entries present, so it cannot move further up.
    onRetranslateUI();
    initPaintTimer();
    // Baseline for onAntennaChosen, which reports an antenna only when it differs from this one.
    m_lastAnt = ui->AntComboBox->currentIndex();
}

// Defined here because deleting the form through its unique_ptr needs the complete Form type.
SatDistView::~SatDistView() = default;

QFrame *SatDistView::drawingFrame() const
{
    return ui->frame;
}

void SatDistView::setClock(SatSnapshotStore::Clock clock)
{
    m_store.setClock(std::move(clock));
    // The old start time came from the previous clock and cannot be compared with times of the new
    // one.
    m_paintStartTime = m_store.now();
}

QDateTime SatDistView::paintClock() const
{
    return m_store.now();
}

void SatDistView::initPosInfo()
{
    // When another antenna was selected, this runs onAntennaChosen through the combo box's signal;
    // otherwise nothing happens.
    ui->AntComboBox->setCurrentIndex(0);
}

void SatDistView::onCloseWindow()
{
    // The window is hidden, not destroyed, so its store and selections survive until it is shown
    // again.
    hide();
    emit windowHided(WindowId);
}

void SatDistView::onRetranslateUI()
{
    ui->AntComboBox->setItemText(0, tr("主天线"));
    ui->AntComboBox->setItemText(1, tr("从天线"));
    const char *const texts[kSatSystemCount] = {QT_TR_NOOP("BDS"), QT_TR_NOOP("GPS"), QT_TR_NOOP("GLO"),
                                                QT_TR_NOOP("GAL"), QT_TR_NOOP("QZSS"), QT_TR_NOOP("SBAS"),
                                                QT_TR_NOOP("NAVIC")};
    for (int k = 0; k < kSatSystemCount; ++k)
        m_boxes[k]->setText(tr(texts[k]));
    // The loop above has just written the short names, so a maximised window needs its long ones
    // put back.
    if (m_bMaximized) {
        m_boxes[SysGLONASS]->setText(QStringLiteral("GLONASS"));
        m_boxes[SysGalileo]->setText(QStringLiteral("GALILEO"));
    }
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}

void SatDistView::onAntennaChosen()
{
    // Makes the next paint render anew; otherwise the old antenna's picture could stay until the
    // next regular render.
    m_store.forceRender(m_paintStartTime);
    const int antenna = ui->AntComboBox->currentIndex();
    if (antenna != m_lastAnt) {
        emit sendCurAnt(antenna);
        m_lastAnt = antenna;
    }
    onChooseSysSatShow();
}

void SatDistView::onChooseSysSatShow()
{
    // A hidden window needs no request; drawSatellites reads the boxes when it next renders.
    if (isVisible())
        repaintPicture();
}

void SatDistView::onGetCurRecIndex(int index)
{
    if (m_store.setCurrentIndex(index))
        repaintPicture();
}

void SatDistView::onGetPosResult(int index, QVariant posResult)
{
    // Stored before the visibility test, so a hidden window still collects results and has them
    // when it is shown. A result the store turns down ends here.
    if (!m_store.store(index, posResult))
        return;
    if (m_store.concernsShown(index) && isVisible()) {
        if (!m_paintTimer->isActive())
            m_paintTimer->start();
        repaintPicture();
    }
}

void SatDistView::repaintPicture()
{
    // Only the picture's rectangle is requested, not the controls above it.
    m_pictureRepaint.request(QRect(QPoint(ImageLeft, ImageTop), ui->frame->size()));
}

int SatDistView::msUntilPictureDue() const
{
    return m_store.msUntilRenderDue(m_paintStartTime, m_image, ui->frame->size());
}

void SatDistView::NextOtherSys()
{
    // All boxes are shown at once in a maximised window, so there is no page to turn.
    if (m_bMaximized)
        return;
    // Which of the two buttons is hidden is the only record of the current page; layOutBoxes reads
    // it back.
    ui->NextButton->hide();
    ui->LastButton->show();
    for (int k = 0; k < kSatSystemCount; ++k)
        m_boxes[k]->setVisible(k >= 4);
}

void SatDistView::LastOtherSys()
{
    if (m_bMaximized)
        return;
    ui->NextButton->show();
    ui->LastButton->hide();
    for (int k = 0; k < kSatSystemCount; ++k)
        m_boxes[k]->setVisible(k < 4);
}

void SatDistView::layOutBoxes()
{
    if (m_bMaximized) {
        m_boxes[SysGLONASS]->setText(QStringLiteral("GLONASS"));
        m_boxes[SysGalileo]->setText(QStringLiteral("GALILEO"));
        for (QCheckBox *box : qAsConst(m_boxes))
            box->show();
        // The paging buttons are left alone, so the page chosen earlier returns when the window is
        // restored.
        return;
    }
    m_boxes[SysGLONASS]->setText(tr("GLO"));
    m_boxes[SysGalileo]->setText(tr("GAL"));
    // isHidden tells the button's own state, while isVisible would also be false whenever the
    // window itself is hidden.
    const bool firstPage = !ui->NextButton->isHidden();
    // On the first page boxes 0 to 3 match; on the second, box 5 gives false == false and is
    // shown.
    for (int k = 0; k < kSatSystemCount; ++k)
        m_boxes[k]->setVisible(firstPage == (k < 4));
}

void SatDistView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_bNeedRepaint)
        m_store.forceRender(m_paintStartTime);
    // The forced render above must come before this test, or a pending layout change could wait
    // for the next regular render. When no render is due, the last picture is simply painted
    // again.
    if (m_store.renderDue(m_paintStartTime, m_image, ui->frame->size())) {
        if (m_bNeedRepaint) {
            layOutBoxes();
            m_bNeedRepaint = false;
        }
        render();
        // Read after rendering, so the time spent drawing does not count towards the wait for the
        // next picture.
        m_paintStartTime = m_store.now();
    }
    paintWithPicture(this, m_image, QPoint(ImageLeft, ImageTop));
}

void SatDistView::render()
{
    const QSize frame = ui->frame->size();
    // Set first, because drawBackground and drawSatellites both take their scale from it.
    m_radius = SkyPlot::plotRadius(frame);
    // The grid depends on the frame's size alone: drawn once per size, copied by every render.
    if (m_background.size() != frame) {
        m_background = SatSnapshotStore::blankImage(frame);
        if (!m_background.isNull()) {
            QPainter painter(&m_background);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            // Moves the origin to the plot's centre. Y still grows downwards, so north is negative
            // y in all the drawing code.
            painter.translate(frame.width() / 2, frame.height() / 2);
            drawBackground(painter);
        }
    }
    // A separate copy keeps the satellites out of the cached grid. If the background is null the
    // copy is null too, and drawing is skipped.
    QImage image = m_background.copy();
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.translate(frame.width() / 2, frame.height() / 2);
        drawSatellites(painter);
    }
    m_image = image;
}

void SatDistView::drawBackground(QPainter &painter) const
{
    const int R = m_radius;
    const int horizon = SkyPlot::horizonRadius(R);
    const QColor rim(QStringLiteral("#e9f4fd"));

    QPen pen(rim, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPoint(0, 0), horizon, horizon);

    painter.setBrush(rim);
    // Dots every 6 degrees inside one quadrant, mirrored into the other three; the axes themselves
    // get none. Centres are pulled 2 pixels towards both axes. Example: horizon 100 at 30 degrees
    // gives e = 50 and f = 87, so the first dot is centred at (48, -85).
    for (int degrees = 6; degrees <= 84; degrees += 6) {
        const double a = qDegreesToRadians(static_cast<double>(degrees));
        const int e = SkyPlot::roundAway(horizon * std::sin(a));
        const int f = SkyPlot::roundAway(horizon * std::cos(a));
        for (const QPoint &c : {QPoint(e - 2, 2 - f), QPoint(e - 2, f - 2), QPoint(2 - e, f - 2), QPoint(2 - e, 2 - f)})
            painter.drawEllipse(c, 2, 2);
    }

    struct Disc
    {
        int radius;
        const char *a;
        const char *b;
    };
    // Largest first, since each disc covers the middle of the one before. With R = 200 the radii
    // are 150, 100 and 50.
    const Disc discs[] = {{3 * R / 4, "#e8f3fd", "#e9f4fd"}, {2 * R / 4, "#cee6fa", "#d6e9fb"},
                          {R / 4, "#b6d9f8", "#c4e0f9"}};
    for (const Disc &disc : discs) {
        const QRect box(-disc.radius, -disc.radius, 2 * disc.radius, 2 * disc.radius);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const QColor colour(QLatin1String(quarter % 2 == 0 ? disc.a : disc.b));
            painter.setPen(colour);
            painter.setBrush(colour);
            // drawPie counts in sixteenths of a degree, anticlockwise from three o'clock. Opposite
            // quarters share a colour.
            painter.drawPie(box, quarter * 90 * 16, 90 * 16);
        }
    }

    painter.setPen(QPen(QColor(QStringLiteral("#c4e0f9")), 2));
    // The cross runs from the edge of the inner disc outwards and leaves the centre open: with R =
    // 200, from 50 to 175.
    const int outer = 7 * R / 8;
    const int inner = R / 4;
    painter.drawLine(-outer, 0, -inner, 0);
    painter.drawLine(outer, 0, inner, 0);
    painter.drawLine(0, -outer, 0, -inner);
    painter.drawLine(0, outer, 0, inner);

    painter.setPen(QColor(QStringLiteral("#333333")));
    painter.setFont(plotFont(14, true));
    // The point is the left end of the text's baseline, hence the different offsets that place
    // each letter just beyond its line.
    painter.drawText(QPoint(-5, -outer - 2), QStringLiteral("N"));
    painter.drawText(QPoint(-5, outer + 15), QStringLiteral("S"));
    painter.drawText(QPoint(-outer - 16, 5), QStringLiteral("W"));
    painter.drawText(QPoint(outer + 2, 5), QStringLiteral("E"));

    painter.setPen(QColor(QStringLiteral("#999999")));
    painter.setFont(plotFont(12, true));
    // t and u are the short and long legs of the 30 degree bearing. With horizon 100 they are 50
    // and 87, so "30" is written at (53, -90) and "60", with the legs swapped, at (89, -52).
    // Bearings run clockwise from north.
    const int t = SkyPlot::roundAway(horizon * 0.5);
    const int u = SkyPlot::roundAway(horizon * std::cos(qDegreesToRadians(30.0)));
    painter.drawText(QPoint(t + 3, -u - 3), QStringLiteral("30"));
    painter.drawText(QPoint(u + 2, -t - 2), QStringLiteral("60"));
    painter.drawText(QPoint(u + 5, t + 5), QStringLiteral("120"));
    painter.drawText(QPoint(t + 6, u + 6), QStringLiteral("150"));
    painter.drawText(QPoint(-t - 15, u + 15), QStringLiteral("210"));
    painter.drawText(QPoint(-u - 18, t + 18), QStringLiteral("240"));
    painter.drawText(QPoint(-u - 15, -t - 15), QStringLiteral("300"));
    painter.drawText(QPoint(-t - 10, -u - 10), QStringLiteral("330"));

    // Elevation rings follow the 3R/4 disc, not the horizon.
    const int w = 3 * R / 4;
    const double diagonal = qDegreesToRadians(45.0);
    for (int el : {15, 35, 55, 75}) {
        // Elevation 90 is the centre and 0 the disc's edge. With w = 150, elevation 15 gives 150 -
        // 25 = 125 and elevation 75 gives 25; the labels lie on the north-east diagonal, the first
        // at (88, -88).
        const int r = w - (w * el) / 90;
        painter.drawText(QPoint(static_cast<int>(r * std::sin(diagonal)), static_cast<int>(-r * std::cos(diagonal))),
                         QString::number(el));
    }
}

void SatDistView::drawSatellites(QPainter &painter) const
{
    const SatInfoTable *table = m_store.drawnTable();
    // Without a table the picture is the bare grid.
    if (!table)
        return;
    std::array<bool, kSatSystemCount> shown{};
    // A constellation needs both its tick and the store's consent. Ticked boxes on the page not
    // being shown count as well.
    for (int k = 0; k < kSatSystemCount; ++k)
        shown[static_cast<size_t>(k)] = m_boxes[k]->isChecked() && m_store.drawable(*table, k);
    const int half = SkyPlot::IconSize / 2;
    const QFont outline = plotFont(15, true);
    const QFont face = plotFont(13, true);
    for (const SkyPlot::Mark &mark : SkyPlot::marks(*table, shown, SkyPlot::horizonRadius(m_radius))) {
        // Centres the icon on the mark; the number is centred in the same box.
        const QRect box(mark.centre.x() - half, mark.centre.y() - half, SkyPlot::IconSize, SkyPlot::IconSize);
        painter.drawPixmap(box, m_icons[mark.system]);
        const QString prn = QString::number(static_cast<uint>(mark.prn));
        // The number is drawn twice, larger in black and then smaller in white on top, which gives
        // it a dark edge that stands out on the icon. The order matters: reversed, the black would
        // cover the white.
        painter.setFont(outline);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, prn);
        painter.setFont(face);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, prn);
    }
}
