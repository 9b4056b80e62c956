/*
 * Draws the signal strengths of the shown receiver's satellites as bar charts into a cached image,
 * which paintEvent() copies to the window. Records go into the snapshot store, and repaints are
 * requested for the moment the next render is due; render() then rebuilds the image from the table
 * the store picks. The normal layout shows the one constellation whose button is checked, the
 * maximised layout one band for each entry of m_selection. render() follows the window state into
 * and out of the maximised layout and sets the buttons to match, so clicks and hovering depend on
 * the layout last rendered.
 */
#include "sattrackview.h"

#include "satviewpaint.h"
#include "satviewresources.h"

#include <QFrame>
#include <QGridLayout>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QSpacerItem>
#include <QToolTip>
#include <cmath>

namespace {

// Indexed by constellation number, like the image stems and the button texts, so the order must
// stay that of the Sys constants.
const char *const kButtonNames[kSatSystemCount] = {"BDSButton", "GPSButton", "GLOButton", "GALButton",
                                                   "QZSSButton", "SBASButton", "NAVICButton"};
const char *const kImageStems[kSatSystemCount] = {"BDS", "GPS", "GLO", "GAL", "QZSS", "SBAS", "NAVIC"};

const char kViewStyle[] =
    "QPushButton{border: 1px solid #c9d3df; border-radius: 3px; background: #f7f9fc; color: #333333;"
    " padding: 2px 7px 2px 3px;}"
    "QPushButton:hover{border-color: #3461b6;}"
    "QPushButton:checked{color: white; background-color: #3461b6; border-color: #3461b6;}";

// Sizes are in pixels, not points, because the chart places its texts at fixed pixel offsets.
QFont chartFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The position indexes the constellation's signal definitions and must be below their count;
// nothing checks it here.
QColor signalColour(int system, int position)
{
    return QColor(QLatin1String(TrackChart::signalsOf(system).defs[position].colour));
}

} // namespace

// The window's form, built in code: gridLayout_2 holds the button row (gridLayout) and, stretching,
// the drawing frame.
struct SatTrackView::Form
{
    QWidget *centralWidget = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QPushButton *buttons[kSatSystemCount] = {};
    QLabel *label = nullptr;
    QFrame *frame = nullptr;

    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("SatTrackView"));
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralWidget"));
        gridLayout_2 = new QGridLayout(centralWidget);
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        // The buttons fill the 40 pixels between the title area (50) and the image (90).
        gridLayout_2->setContentsMargins(0, 4, 0, 0);
        gridLayout_2->setVerticalSpacing(3);
        // Created without a parent: addLayout() below hands it to gridLayout_2.
        gridLayout = new QGridLayout;
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setHorizontalSpacing(6);
        for (int k = 0; k < kSatSystemCount; ++k) {
            buttons[k] = new QPushButton(centralWidget);
            buttons[k]->setObjectName(QLatin1String(kButtonNames[k]));
            buttons[k]->setCheckable(true);
            buttons[k]->setIconSize(QSize(25, 25));
            buttons[k]->setFixedHeight(33);
            buttons[k]->setIcon(QIcon(QStringLiteral(":/imagesSub/%1_track.png").arg(QLatin1String(kImageStems[k]))));
            buttons[k]->setCursor(Qt::PointingHandCursor);
            gridLayout->addWidget(buttons[k], 0, k);
        }
        // Columns 0 to 6 hold the buttons, 7 this gap and 8 the label; the empty column 9
        // stretches and keeps them all to the left.
        gridLayout->addItem(new QSpacerItem(16, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 7);
        label = new QLabel(centralWidget);
        label->setObjectName(QStringLiteral("label"));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(14);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: #333333;"));
        gridLayout->addWidget(label, 0, 8);
        gridLayout->setColumnStretch(9, 1);
        gridLayout_2->addLayout(gridLayout, 0, 0);
        frame = new QFrame(centralWidget);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::NoFrame);
        gridLayout_2->addWidget(frame, 1, 0);
        gridLayout_2->setRowStretch(1, 1);
        window->setCentralWidget(centralWidget);
    }
};

// The selection is ordered from oldest to newest and needs an entry for each maximised band. The
// switch rule asks for no azimuth, since a bar needs no position in the sky: a log constellation
// younger than 3 s is enough.
SatTrackView::SatTrackView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
    , m_selection({SysBDS, SysGPS, SysGLONASS, SysGalileo})
    , m_store(SatSnapshotStore::SwitchRule{3, false})
{
    // Runs before setupUi(), which already loads icons from the resource path.
    initSatViewResources();
    ui->setupUi(this);
    setStyleSheet(styleSheet() + QLatin1String(kViewStyle));
    // Makes Qt send the HoverMove events that event() relies on.
    setAttribute(Qt::WA_Hover, true);
    for (int k = 0; k < kSatSystemCount; ++k)
        m_icons[k] = QPixmap(QStringLiteral(":/imagesSub/%1_track.png").arg(QLatin1String(kImageStems[k])));

    ui->label->setText(tr("总卫星个数：0"));
    for (int k = 0; k < kSatSystemCount; ++k) {
        m_buttons.append(ui->buttons[k]);
        // Uses clicked, not toggled: setChecked() calls from the code do not emit it, so setting
        // the buttons never re-enters onCheckSysBtn().
        connect(ui->buttons[k], &QPushButton::clicked, this, [this, k](bool) { onCheckSysBtn(k); });
    }
    onRetranslateUI();
    // A real click, after the connections are made, so that the start state goes through
    // onCheckSysBtn() like a user's choice.
    ui->buttons[SysBDS]->click();
    initPaintTimer();
}

SatTrackView::~SatTrackView() = default;

// The last-render time is moved to the new clock as well; a time from the old one would make the
// elapsed interval meaningless.
void SatTrackView::setClock(SatSnapshotStore::Clock clock)
{
    m_store.setClock(std::move(clock));
    m_paintStartTime = m_store.now();
}

QDateTime SatTrackView::paintClock() const
{
    return m_store.now();
}

// If the window is still maximised, the next render turns the maximised layout on again.
void SatTrackView::initPosInfo()
{
    m_maxLayout = false;
}

void SatTrackView::onCloseWindow()
{
    hide();
    emit windowHided(WindowId);
}

void SatTrackView::onRetranslateUI()
{
    const char *const texts[kSatSystemCount] = {QT_TR_NOOP("BDS"), QT_TR_NOOP("GPS"), QT_TR_NOOP("GLO"),
                                                QT_TR_NOOP("GAL"), QT_TR_NOOP("QZSS"), QT_TR_NOOP("SBAS"),
                                                QT_TR_NOOP("NAVIC")};
    for (int k = 0; k < kSatSystemCount; ++k)
        m_buttons[k]->setText(tr(texts[k]));
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}

void SatTrackView::checkOnly(int system)
{
    for (int k = 0; k < kSatSystemCount; ++k)
        m_buttons[k]->setChecked(k == system);
}

void SatTrackView::setButtonsToSelection()
{
    for (int k = 0; k < kSatSystemCount; ++k)
        m_buttons[k]->setChecked(m_selection.contains(k));
}

// Returns -1 when no button is checked; render() then draws bare axes and the hover lookup finds
// no name.
int SatTrackView::firstChecked() const
{
    for (int k = 0; k < kSatSystemCount; ++k) {
        if (m_buttons[k]->isChecked())
            return k;
    }
    return -1;
}

void SatTrackView::onCheckSysBtn(int system)
{
    if (system < 0 || system >= kSatSystemCount)
        return;
    if (!m_maxLayout) {
        // Also undoes the toggle of a click on the button already checked, so one constellation
        // stays selected.
        checkOnly(system);
        m_store.forceRender(m_paintStartTime);
        repaintPicture();
        return;
    }
    // A constellation already shown stays where it is; the button's own toggle is undone by the
    // next render.
    if (m_selection.contains(system))
        return;
    // The oldest choice makes room for the new one, so the length stays the same: BDS, GPS,
    // GLONASS, Galileo with a click on QZSS becomes GPS, GLONASS, Galileo, QZSS, and the remaining
    // three each move to the band before.
    m_selection.removeFirst();
    m_selection.append(system);
    setButtonsToSelection();
    m_store.forceRender(m_paintStartTime);
}

void SatTrackView::onGetCurRecIndex(int index)
{
    if (m_store.setCurrentIndex(index))
        repaintPicture();
}

void SatTrackView::onGetPosResult(int index, QVariant posResult)
{
    // Stored before the visibility test, so a hidden window has current data when it is shown
    // again.
    if (!m_store.store(index, posResult))
        return;
    if (m_store.concernsShown(index) && isVisible()) {
        if (!m_paintTimer->isActive())
            m_paintTimer->start();
        repaintPicture();
    }
}

// The area is the image's place in window coordinates; it must match the point where paintEvent()
// draws it.
void SatTrackView::repaintPicture()
{
    m_pictureRepaint.request(QRect(QPoint(ImageLeft, ImageTop), ui->frame->size()));
}

int SatTrackView::msUntilPictureDue() const
{
    return m_store.msUntilRenderDue(m_paintStartTime, m_image, ui->frame->size());
}

// Hover names and tooltips exist in the normal layout only, where a single constellation explains
// the colours. The base class still gets each event afterwards.
bool SatTrackView::event(QEvent *event)
{
    if (m_maxLayout)
        return QCustomWindow::event(event);
    if (event->type() == QEvent::HoverMove && m_chartHeight > 0) {
        const auto *hover = static_cast<QHoverEvent *>(event);
        // resetWindowCursor() takes a mouse event, so the hover position is wrapped in a move
        // without buttons.
        QMouseEvent move(QEvent::MouseMove, hover->posF(), Qt::NoButton, Qt::NoButton, hover->modifiers());
        resetWindowCursor(this, &move);
        lookUpHover(hover->pos());
    } else if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (help->pos().x() > 50 && help->pos().y() > 100) {
            if (m_hoverName.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), m_hoverName, this);
        }
    }
    return QCustomWindow::event(event);
}

// Finds the signal by the colour of the drawn pixel, not by bar geometry, so the lookup always
// agrees with the cached image on screen.
void SatTrackView::lookUpHover(const QPoint &pos)
{
    // The pixel under the pointer: the image stands at (ImageLeft, ImageTop).
    const QPoint pixel = pos - QPoint(ImageLeft, ImageTop);
    // A null image has an empty rectangle, so this also covers the time before the first render.
    if (!m_image.rect().contains(pixel)) {
        m_hoverName.clear();
        return;
    }
    const int system = firstChecked();
    m_hoverName = system < 0 ? QString() : TrackChart::signalAtColour(system, m_image.pixel(pixel));
}

void SatTrackView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_bNeedRepaint) {
        m_store.forceRender(m_paintStartTime);
        m_bNeedRepaint = false;
    }
    // Most repaints in quick succession just copy the cached image; the time is taken after
    // rendering, so the interval starts when the picture is finished.
    if (m_store.renderDue(m_paintStartTime, m_image, ui->frame->size())) {
        render();
        m_paintStartTime = m_store.now();
    }
    paintWithPicture(this, m_image, QPoint(ImageLeft, ImageTop));
}

// Going to the maximised layout checks the buttons of the selection, and each further maximised
// render sets them again. Coming back checks BDS, whatever was shown before.
void SatTrackView::render()
{
    if (m_bMaximized) {
        m_maxLayout = true;
        setButtonsToSelection();
    } else if (m_maxLayout) {
        m_maxLayout = false;
        checkOnly(SysBDS);
    }
    const QSize frame = ui->frame->size();
    m_chartHeight = frame.height();
    // Bands start 40 pixels from the left, so a frame 1000 wide gives 920 and the grid ends at
    // 960, leaving 40 pixels on the right.
    m_limitX = frame.width() - 80;
    QImage image = SatSnapshotStore::blankImage(frame);
    // A frame without area gives a null image, which cannot be painted on.
    if (image.isNull()) {
        m_image = image;
        return;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    const int bands = m_maxLayout ? BandCount : 1;
    const int shownAlone = firstChecked();
    auto bandOf = [this](int j) {
        return m_maxLayout ? TrackChart::maximisedBand(m_chartHeight, j) : TrackChart::normalBand(m_chartHeight);
    };
    auto systemOf = [&](int j) { return m_maxLayout ? m_selection.at(j) : shownAlone; };
    for (int j = 0; j < bands; ++j)
        drawAxes(painter, bandOf(j), systemOf(j), m_maxLayout);

    if (const SatInfoTable *table = m_store.drawnTable()) {
        int total = 0;
        for (int k = 0; k < kSatSystemCount; ++k) {
            // The total covers all constellations, shown or not. At an age of exactly 3 s a
            // constellation is still drawn but no longer counted.
            if (m_store.countable(*table, k))
                total += table->count[k];
        }
        ui->label->setText(tr("总卫星个数:") + QString::number(total));
        for (int j = 0; j < bands; ++j) {
            if (systemOf(j) >= 0)
                drawConstellation(painter, bandOf(j), systemOf(j), *table, m_maxLayout);
        }
    }
    // Painting must end before the image is handed over to the cache.
    painter.end();
    m_image = image;
}

// The origin moves to the band's baseline, with y growing downwards, so values go to negative y.
// One step of t pixels stands for 10 units: with t = 50 the line for 30 lies at -150. save() and
// restore() keep the shift from adding up over the bands.
void SatTrackView::drawAxes(QPainter &painter, const TrackChart::Band &band, int system, bool maximised) const
{
    const int t = band.t;
    painter.save();
    painter.translate(40, band.y0);
    if (maximised && system >= 0) {
        // With t = 30 the icon is 20 pixels square with its top at -225, well above the top grid
        // line at -180; the name starts at x = 28.
        const int e = t / 2 - 8 * t;
        const int f = (2 * t) / 3;
        painter.drawPixmap(QRect(0, e, f, f), m_icons[system]);
        painter.setPen(QColor(QStringLiteral("#333333")));
        painter.setFont(chartFont(QStringLiteral("Lucida Console"), 10, true));
        painter.drawText(QPoint(f + 8, e + 10), TrackChart::chartName(system));
    }
    const QColor grid(QStringLiteral("#e5e5e5"));
    painter.setPen(grid);
    painter.drawLine(0, 10, 0, -7 * t);
    painter.setFont(chartFont(QStringLiteral("Arial"), 14, true));
    for (int k = 0; k <= 6; ++k) {
        painter.setPen(grid);
        painter.drawLine(-10, -k * t, m_limitX, -k * t);
        painter.setPen(QColor(QStringLiteral("#999999")));
        painter.drawText(QPoint(-30, -k * t + 5), QString::number(10 * k));
    }
    painter.restore();
}

void SatTrackView::drawConstellation(QPainter &painter, const TrackChart::Band &band, int system,
                                     const SatInfoTable &table, bool maximised) const
{
    const TrackChart::SystemSignals &sigs = TrackChart::signalsOf(system);
    const int t = band.t;
    const int n = sigs.count;
    const int legendY = -7 * t - (3 * t) / 8;
    painter.save();
    painter.translate(40, band.y0);
    QFont font = chartFont(QStringLiteral("Arial"), 12, true);
    painter.setFont(font);

    // Runs backwards because the legend is placed from the right edge: with three signals and a
    // limit of 920 the boxes stand at 880, 820 and 760, so they read in definition order from left
    // to right.
    for (int p = n - 1; p >= 0; --p) {
        const int m = n - 1 - p;
        const QColor colour = signalColour(system, p);
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawRect(m_limitX - 40 - 60 * m, legendY - 4, 10, 10);
        painter.setPen(QColor(102, 102, 102));
        painter.drawText(QPoint(m_limitX - 20 - 60 * m, legendY + 5), QLatin1String(sigs.defs[p].name));
    }
    // A stale constellation keeps its axes and legend but gets no bars or statistics.
    if (!m_store.drawable(table, system)) {
        painter.restore();
        return;
    }

    TrackChart::BarSize size;
    const SatInfo *sats = table.sat[system];
    const int count = table.count[system];
    // The normal layout keeps the default bar size; the maximised one fits the bars to the width.
    if (maximised)
        size = TrackChart::fitBars(sats, count, m_limitX);
    const TrackChart::BandLayout layout =
            TrackChart::layoutBand(system, sats, count, t, m_limitX, size.w, size.s, band.y0);

    for (const TrackChart::Group &group : layout.groups) {
        for (const TrackChart::Bar &bar : group.bars) {
            const QColor colour = signalColour(system, bar.colour);
            painter.setPen(colour);
            if (bar.outlined)
                painter.setBrush(Qt::NoBrush);
            else
                painter.setBrush(colour);
            // Starts at minus the height, so the bar's foot rests on the baseline at 0.
            painter.drawRect(bar.x, -bar.height, size.w, bar.height);
            font.setBold(false);
            painter.setFont(font);
            painter.setPen(QColor(153, 153, 153));
            // The value is cut, not rounded: 45.9 reads 45. Its box ends 2 pixels above the bar.
            painter.drawText(QRect(bar.x, -bar.height - 22, 20, 20), Qt::AlignCenter,
                             QString::number(std::trunc(bar.cn0), 'f', 0));
        }
        const QColor badge = signalColour(system, 0);
        painter.setPen(badge);
        painter.setBrush(badge);
        // The badge covers y from 2 to 22 below the baseline, the same square the PRN is centred
        // in.
        painter.drawEllipse(QPoint(group.badgeX, 12), 10, 10);
        painter.setPen(QColor(QStringLiteral("white")));
        painter.drawText(QRect(group.badgeX - 10, 2, 20, 20), Qt::AlignCenter,
                         QString::number(static_cast<uint>(group.prn)));
    }

    const TrackChart::Stats stats = TrackChart::signalStats(layout.values, layout.sum);
    // The statistics keep the weight the bars left (normal once a bar was drawn).
    font.setFamily(QStringLiteral("font:Arial;font-weight:Regular"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#666666")));
    painter.setBrush(Qt::NoBrush);
    // Equals legendY + 5, the baseline of the legend names, so header row 0 lines up with the
    // legend.
    const int legendRowY = 5 - 7 * t - (3 * t) / 8;
    const QString texts[3] = {TrackChart::chartName(system) + tr("收星数: ") + QString::number(table.count[system]),
                              tr("平均值：") + TrackChart::statText(stats, stats.average),
                              tr("Top4平均值：") + TrackChart::statText(stats, stats.top4)};
    const QFontMetrics metrics(font);
    // Measured with the font set just above; a later font change would make the header positions
    // wrong.
    const int widths[3] = {metrics.horizontalAdvance(texts[0]), metrics.horizontalAdvance(texts[1]),
                           metrics.horizontalAdvance(texts[2])};
    m_lastHeader = TrackChart::headerLayout(system, m_limitX, widths);
    // Each header row further down adds one line spacing.
    const int y = legendRowY + m_lastHeader.row * metrics.lineSpacing();
    painter.drawText(QPoint(m_lastHeader.name, y), texts[0]);
    painter.drawText(QPoint(m_lastHeader.average, y), texts[1]);
    painter.drawText(QPoint(m_lastHeader.top4, y), texts[2]);
    painter.restore();
}
