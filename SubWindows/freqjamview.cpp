/*
 * Shows the interference state of three bands as lights, bars and strength histories. A router
 * calls the demander function in its own thread; the bytes go into the inbox, and a signal brings
 * decoding to the GUI thread, where the splitter yields status lines. Each valid line feeds the
 * charts and lights directly, while the bars are redrawn at most about once per render cycle
 * through m_barTimer. The atomics m_shown and m_decodeScheduled are the state shared between the
 * threads besides the locked inbox. Bytes are accepted only while the window is shown.
 */
#include "freqjamview.h"

#include "linechart.h"
#include "msgtransferstation.h"
#include "satviewpaint.h"
#include "satviewresources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char *const kFrequencies[FreqJamBands::Count] = {"1575.42MHz", "1227.60MHz", "1176.45MHz"};
// A light shows no state until the first status line, then its band's status colour.
const char kLightStyle[] = "background-color: %1;border-radius:15px;";
const char kNoStateColour[] = "rgb(205, 205, 205)";
const char kViewStyle[] =
    "QLabel#TitleLabel{color: #333333; font: bold 18px;}"
    "QLabel#IntensityLabel{color: #333333; font: bold 16px;}"
    "QLabel#Freq1Label, QLabel#Freq2Label, QLabel#Freq5Label{color: #333333; font: 15px;}"
    "QLabel#LegendLabel{color: #666666; font: 14px;}"
    "QWidget#ChartStrip{background: white;}";

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The window's form, built in code, top to bottom: the header strip with the indicator lights, the
// bar frame, the three strength histories.
struct FreqjamView::Form
{
    QWidget *centralWidget = nullptr;
    QLabel *TitleLabel = nullptr;
    QLabel *freqLabels[FreqJamBands::Count] = {};
    QPushButton *lights[FreqJamBands::Count] = {};
    QLabel *LegendLabel = nullptr;
    QLabel *IntensityLabel = nullptr;
    QFrame *BarFrame = nullptr;
    LineChart *charts[FreqJamBands::Count] = {};

    // Creates and names the widgets but sets no text, which onRetranslateUI supplies. The label
    // and strip names are the ones kViewStyle selects by.
    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("FreqjamView"));
        window->setMinimumSize(1050, 700);
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralwidget"));
        auto *column = new QVBoxLayout(centralWidget);
        column->setContentsMargins(20, 10, 20, 10);

        auto *header = new QHBoxLayout;
        TitleLabel = new QLabel(centralWidget);
        TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
        header->addWidget(TitleLabel);
        header->addSpacing(40);
        const char *const freqNames[] = {"Freq1Label", "Freq2Label", "Freq5Label"};
        const char *const lightNames[] = {"L1Light", "L2Light", "L5Light"};
        for (int band = 0; band < FreqJamBands::Count; ++band) {
            auto *pair = new QVBoxLayout;
            freqLabels[band] = new QLabel(centralWidget);
            freqLabels[band]->setObjectName(QLatin1String(freqNames[band]));
            freqLabels[band]->setAlignment(Qt::AlignCenter);
            lights[band] = new QPushButton(centralWidget);
            lights[band]->setObjectName(QLatin1String(lightNames[band]));
            lights[band]->setFixedSize(30, 30);
            pair->addWidget(freqLabels[band], 0, Qt::AlignHCenter);
            pair->addWidget(lights[band], 0, Qt::AlignHCenter);
            header->addLayout(pair);
            header->addSpacing(30);
        }
        header->addStretch(1);
        LegendLabel = new QLabel(centralWidget);
        LegendLabel->setObjectName(QStringLiteral("LegendLabel"));
        header->addWidget(LegendLabel);
        column->addLayout(header);
        column->addWidget(separator(centralWidget));

        auto *bars = new QHBoxLayout;
        IntensityLabel = new QLabel(centralWidget);
        IntensityLabel->setObjectName(QStringLiteral("IntensityLabel"));
        bars->addWidget(IntensityLabel);
        BarFrame = new QFrame(centralWidget);
        BarFrame->setObjectName(QStringLiteral("BarFrame"));
        // drawBandBars works with fixed pixel offsets that suit this size: a width of 465 gives a
        // = 232, so the bars start at 31, 215 and 398, and a height of 250 puts the base line at
        // 200.
        BarFrame->setFixedSize(465, 250);
        bars->addWidget(BarFrame);
        bars->addStretch(1);
        column->addLayout(bars);
        column->addWidget(separator(centralWidget));

        auto *strip = new QWidget(centralWidget);
        strip->setObjectName(QStringLiteral("ChartStrip"));
        strip->setAttribute(Qt::WA_StyledBackground, true);
        auto *chartRow = new QHBoxLayout(strip);
        // By reference, so that each new chart is stored in the array.
        for (LineChart *&chart : charts) {
            chart = new LineChart(strip);
            chart->setMinimumSize(200, 200);
            chartRow->addWidget(chart);
        }
        column->addWidget(strip, 1);
        window->setCentralWidget(centralWidget);
    }
};

FreqjamView::FreqjamView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
{
    initSatViewResources();
    ui->setupUi(this);
    setStyleSheet(styleSheet() + QLatin1String(kViewStyle));
    // The function captures this view's address, so routers must have dropped it before the view
    // is destroyed.
    m_demander = [this](QByteArray data, int index) { onUpdataBuffer(data, index); };
    // The default connection type matters: emitted from another thread the signal is queued to the
    // GUI thread, emitted in the GUI thread it decodes at once.
    connect(this, &FreqjamView::decodeData, this, &FreqjamView::onDecodeBuffer);
    m_decodeTimer = new QTimer(this);
    m_decodeTimer->setSingleShot(true);
    m_decodeTimer->setInterval(DecodeIntervalMs);
    connect(m_decodeTimer, &QTimer::timeout, this, &FreqjamView::onDecodeInterval);
    m_barTimer = new QTimer(this);
    m_barTimer->setSingleShot(true);
    connect(m_barTimer, &QTimer::timeout, this, &FreqjamView::showNewBars);
    for (int band = 0; band < FreqJamBands::Count; ++band) {
        ui->charts[band]->setAxisTitle(QLatin1String(kFrequencies[band]));
        ui->lights[band]->setStyleSheet(QString::fromLatin1(kLightStyle).arg(QLatin1String(kNoStateColour)));
    }
    onRetranslateUI();
    initPaintTimer();
}

FreqjamView::~FreqjamView() = default;

LineChart *FreqjamView::chart(int band) const
{
    return band >= 0 && band < FreqJamBands::Count ? ui->charts[band] : nullptr;
}

QFrame *FreqjamView::barFrame() const
{
    return ui->BarFrame;
}

// In window coordinates, as both the update rectangle and the painting of the picture need it.
QPoint FreqjamView::barOrigin() const
{
    return ui->BarFrame->mapTo(this, QPoint(0, 0));
}

// The charts get copies before the clock is moved into m_cycle. The start time is then read from
// the new clock, so elapsed times never mix two clocks.
void FreqjamView::setClock(RenderCycle::Clock clock)
{
    for (LineChart *chart : ui->charts)
        chart->setClock(clock);
    m_cycle.setClock(std::move(clock));
    m_paintStartTime = m_cycle.now();
}

QDateTime FreqjamView::paintClock() const
{
    return m_cycle.now();
}

// Runs in the caller's thread, so it touches only the atomics and the locked inbox, no widget. The
// flag merges signals: of five chunks arriving within one interval only the first emits
// decodeData.
void FreqjamView::onUpdataBuffer(QByteArray data, int index)
{
    Q_UNUSED(index)
    if (!m_shown.load())
        return;
    // The bytes go in before the flag is tested; the other way round, onDecodeInterval could find
    // an empty inbox and clear the flag while this chunk waits without a signal.
    m_inbox.append(data);
    if (!m_decodeScheduled.exchange(true))
        emit decodeData();
}

void FreqjamView::onDecodeBuffer()
{
    const QByteArray bytes = m_inbox.takeAll();
    // Started even when the window is hidden, because only the timer's end clears
    // m_decodeScheduled; without it no later chunk would signal again.
    m_decodeTimer->start();
    if (!isVisible()) {
        // Bytes are turned away while hidden, so a half line kept from before would be joined to
        // unrelated bytes afterwards.
        m_lines.clear();
        return;
    }
    m_lines.feed(bytes, [this](const QString &line) { parseFreqJamStatus(line); });
}

// While bytes keep coming, each interval decodes one batch and the flag stays set. The first
// interval with an empty inbox clears it, so the next chunk signals at once.
void FreqjamView::onDecodeInterval()
{
    if (m_inbox.size() > 0) {
        onDecodeBuffer();
        return;
    }
    m_decodeScheduled = false;
    // Bytes added between the look and the reset found the flag still set and did not signal.
    if (m_inbox.size() > 0 && !m_decodeScheduled.exchange(true))
        onDecodeBuffer();
}

// A rejected line leaves m_bands and the display as they were. Every accepted line adds a point to
// the charts, even when the bars wait for their cycle.
void FreqjamView::parseFreqJamStatus(const QString &line)
{
    if (!FreqJam::parseStatusLine(line, &m_bands))
        return;
    for (int band = 0; band < FreqJamBands::Count; ++band) {
        ui->charts[band]->appendValue(m_bands.strength[band]);
        showLight(band);
    }
    // A status line after a quiet spell shows at once; many lines a second render the bars once per
    // render cycle with the latest values (each render repaints every window the bars overlap).
    if (m_barTimer->isActive())
        return;
    // A negative span means the clock was set back. The bars are then shown at once, as the
    // remaining time worked out from it would be longer than a whole cycle.
    const qint64 since = m_paintStartTime.msecsTo(m_cycle.now());
    if (since >= RenderCycle::IntervalMs || since < 0)
        showNewBars();
    else
        m_barTimer->start(int(RenderCycle::IntervalMs - since));
}

void FreqjamView::showLight(int band)
{
    // The colour is written as hex, such as #ffaa00 for status 1, so equal states give equal
    // strings and the comparison below holds.
    const QString style = QString::fromLatin1(kLightStyle).arg(FreqJam::statusColour(m_bands.status[band]).name());
    // Many lines a second mostly repeat the status: the style is set only when it changes.
    QPushButton *light = ui->lights[band];
    if (light->styleSheet() != style)
        light->setStyleSheet(style);
}

void FreqjamView::showNewBars()
{
    // Forced before the update is requested, so that the coming paintEvent draws the new values
    // instead of reusing m_image.
    m_cycle.force(m_paintStartTime, 10000);
    // Only the bars changed; the charts repaint themselves.
    update(QRect(barOrigin(), ui->BarFrame->size()));
}

// Keeps m_shown as an atomic copy of the visibility, since other threads may not ask the widget
// itself.
void FreqjamView::showEvent(QShowEvent *event)
{
    m_shown = true;
    QCustomWindow::showEvent(event);
}

void FreqjamView::hideEvent(QHideEvent *event)
{
    m_shown = false;
    QCustomWindow::hideEvent(event);
}

// Hiding leads to hideEvent, which stops the intake of bytes; the view and its charts live on.
void FreqjamView::onCloseWindow()
{
    hide();
}

// Also called at the end of construction to set the first texts. The frequencies are the same in
// every language.
void FreqjamView::onRetranslateUI()
{
    setWindowTitle(tr("干扰检测"));
    ui->TitleLabel->setText(tr("干扰指示"));
    for (int band = 0; band < FreqJamBands::Count; ++band) {
        ui->freqLabels[band]->setText(QLatin1String(kFrequencies[band]));
        ui->lights[band]->setText(QString());
    }
    ui->LegendLabel->setText(tr("干扰指示说明：绿色-无干扰\n             橙色-有干扰\n               红色-有强干扰"));
    ui->IntensityLabel->setText(tr("干扰强度"));
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}

// Draws the bars into m_image only when the render cycle is due; other repaints, such as those
// after an overlap, reuse the stored picture.
void FreqjamView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_bNeedRepaint) {
        m_cycle.force(m_paintStartTime);
        m_bNeedRepaint = false;
    }
    const QSize frame = ui->BarFrame->size();
    if (m_cycle.due(m_paintStartTime, m_image, frame)) {
        QImage image = RenderCycle::blankImage(frame);
        // No painter may be opened on a null image. The inner block also ends the painter before
        // the image is copied into m_image.
        if (!image.isNull()) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            FreqJam::drawBandBars(painter, frame, m_bands);
        }
        m_image = image;
        // Taken after rendering; parseFreqJamStatus measures its wait for the next bars from here.
        m_paintStartTime = m_cycle.now();
    }
    paintWithPicture(this, m_image, barOrigin());
}

// Moves the feed to the main receiver's router. The others are cleared first, because bytes of two
// receivers in one inbox would mix within lines. With a mainIndex of -1 the name is removed from
// every router present and added to none.
void routeFreqJamFeed(const FreqjamView *view, const QVector<MsgTransferStation *> &routers, int mainIndex)
{
    const QString name = QLatin1String(FreqjamView::ConsumerName);
    for (int i = 0; i < routers.size(); ++i) {
        if (routers.at(i) && i != mainIndex)
            routers.at(i)->RemoveDemanderFunc(name);
    }
    if (view && mainIndex >= 0 && mainIndex < routers.size() && routers.at(mainIndex))
        routers.at(mainIndex)->AddDemanderFunc(view->demanderFunc(), name);
}
