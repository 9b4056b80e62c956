/*
 * Shows a position and attitude record as a dial and, when the window is maximized, a panel of
 * values beside it. onGetPosResult copies each accepted record into m_shown and, if the window is
 * visible, asks for a repaint; paintEvent then lets m_cycle decide whether render must redraw
 * m_image or the cached picture will do. The value labels are refreshed in render too, so numbers
 * and dial come from the same m_shown. The table kRows drives the panel: its order decides the
 * layout, the captions and which field each label shows.
 */
#include "attitudeview.h"

#include "commonhelpers.h"
#include "positiontexts.h"
#include "posresultinfo.h"
#include "satviewpaint.h"
#include "satviewresources.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

namespace {

// The rows of the values panel, in panel order. A row that starts a group carries the group's
// title ("" for an untitled group); the last two rows hold texts instead of numbers.
using Shown = AttitudeView::Shown;
// A null group continues the current group, while "" starts one with a gap and no title. A null
// value marks a row that the number loop in writeValues skips.
struct ValueRow
{
    const char *group;
    const char *caption;
    const char *name;    // the value label's object name
    const char *initial; // its text before the first rendering
    double Shown::*value;
    const char *unit;
};

// The two text rows must stay last, because writeValues finds them as kRowCount - 2 and kRowCount
// - 1. QT_TRANSLATE_NOOP only marks a caption for translation; tr() looks it up in
// onRetranslateUI, so the context given here has to remain the class name.
const ValueRow kRows[] = {
    {"", QT_TRANSLATE_NOOP("AttitudeView", "纬度："), "LatLabel", "0.0000°", &Shown::lat, "°"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "经度："), "LonLabel", "0.0000°", &Shown::lon, "°"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "高程："), "HgtLabel", "0.0000m", &Shown::height, "m"},
    {"", QT_TRANSLATE_NOOP("AttitudeView", "X轴速度变化："), "AccXLabel", "0.0000m/s^2", &Shown::accX, "m/s^2"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "Y轴速度变化："), "AccYLabel", "0.0000m/s^2", &Shown::accY, "m/s^2"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "Z轴速度变化："), "AccZLabel", "0.0000m/s^2", &Shown::accZ, "m/s^2"},
    {"", QT_TRANSLATE_NOOP("AttitudeView", "横滚角："), "RollLabel", "0.0000°", &Shown::roll, "°"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "俯仰角："), "PitchLabel", "0.0000°", &Shown::pitch, "°"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "航向角："), "AzimuthLabel", "0.0000°", &Shown::heading, "°"},
    {"", QT_TRANSLATE_NOOP("AttitudeView", "X轴角度变化："), "GryoXLabel", "0.0000°/s", &Shown::gyroX, "°/s"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "Y轴角度变化："), "GryoYLabel", "0.0000°/s", &Shown::gyroY, "°/s"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "Z轴角度变化："), "GryoZLabel", "0.0000°/s", &Shown::gyroZ, "°/s"},
    {QT_TRANSLATE_NOOP("AttitudeView", "速度"), QT_TRANSLATE_NOOP("AttitudeView", "北向速度："), "VelnLabel",
     "0.0000m/s", &Shown::velN, "m/s"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "东向速度："), "VeleLabel", "0.0000m/s", &Shown::velE, "m/s"},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "天向速度："), "VeluLabel", "0.0000m/s", &Shown::velUp, "m/s"},
    {QT_TRANSLATE_NOOP("AttitudeView", "状态"), QT_TRANSLATE_NOOP("AttitudeView", "定位类型："), "PosTypeLabel", "",
     nullptr, ""},
    {nullptr, QT_TRANSLATE_NOOP("AttitudeView", "惯导类型："), "InsTypeLabel", "DETERMINING_ORIENTATION", nullptr, ""},
};
constexpr int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));

bool isUnset(double value)
{
    return value == kUnsetDouble || !std::isfinite(value);
}

// Fixed notation with four decimals directly followed by the unit; "-" when unset.
QString valueText(double value, const char *unit)
{
    if (isUnset(value))
        return QStringLiteral("-");
    return QString::number(value, 'f', 4) + QString::fromUtf8(unit);
}

} // namespace

// The window's form, built in code: the dial frame and, beside it, the values frame.
struct AttitudeView::Form
{
    QWidget *centralWidget = nullptr;
    QFrame *frame = nullptr;
    QFrame *InfoFrame = nullptr;
    QLabel *captions[kRowCount] = {};
    QLabel *values[kRowCount] = {};
    // groupTitles[g] and groupTexts[g] belong together; setupUi appends to both in one step and
    // onRetranslateUI relies on it.
    QList<QLabel *> groupTitles;   // titled groups, in order
    QList<const char *> groupTexts;

    // Creates the labels without captions or values; onRetranslateUI fills them in and must run
    // afterwards. The parents passed to the widgets own them, so Form's raw pointers delete
    // nothing.
    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("AttitudeView"));
        window->resize(1350, 713);
        centralWidget = new QWidget(window);
        centralWidget->setObjectName(QStringLiteral("centralwidget"));
        auto *grid = new QGridLayout(centralWidget);
        grid->setContentsMargins(50, 20, 50, 20);
        auto *row = new QHBoxLayout;
        row->setSpacing(130);
        frame = new QFrame(centralWidget);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setMinimumSize(400, 400);
        frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(frame, 1);

        InfoFrame = new QFrame(centralWidget);
        InfoFrame->setObjectName(QStringLiteral("InfoFrame"));
        InfoFrame->setFrameShape(QFrame::StyledPanel);
        auto *panel = new QGridLayout(InfoFrame);
        panel->setHorizontalSpacing(12);
        panel->setVerticalSpacing(8);
        // Grid row, running ahead of i because gaps and titles take rows too: the first gap is row
        // 0, its values are rows 1 to 3, the next gap is row 4.
        int line = 0;
        for (int i = 0; i < kRowCount; ++i) {
            const ValueRow &r = kRows[i];
            if (r.group) {
                // A group starts: a gap, and its title when it has one.
                panel->setRowMinimumHeight(line++, 10);
                if (*r.group) {
                    auto *title = new QLabel(InfoFrame);
                    title->setStyleSheet(QStringLiteral("font-weight: bold; color: #333333;"));
                    panel->addWidget(title, line++, 0, 1, 2);
                    groupTitles.append(title);
                    groupTexts.append(r.group);
                }
            }
            captions[i] = new QLabel(InfoFrame);
            values[i] = new QLabel(InfoFrame);
            values[i]->setObjectName(QLatin1String(r.name));
            values[i]->setMinimumWidth(190);
            panel->addWidget(captions[i], line, 0);
            panel->addWidget(values[i], line, 1);
            ++line;
        }
        // This empty row after the last value takes the spare height, so the value rows keep
        // together at the top.
        panel->setRowStretch(line, 1);
        row->addWidget(InfoFrame);
        InfoFrame->hide();

        grid->addLayout(row, 0, 0);
        window->setCentralWidget(centralWidget);
    }
};

AttitudeView::AttitudeView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
{
    initSatViewResources();
    ui->setupUi(this);
    onRetranslateUI();
    initPaintTimer();
}

// Defaulted here, where Form is complete, since unique_ptr needs the full type to delete it.
AttitudeView::~AttitudeView() = default;

QFrame *AttitudeView::dialFrame() const
{
    return ui->frame;
}

void AttitudeView::setClock(RenderCycle::Clock clock)
{
    m_cycle.setClock(std::move(clock));
    // The old paint time came from the previous clock; without this, due() would be handed a time
    // from a different clock.
    m_paintStartTime = m_cycle.now();
}

QDateTime AttitudeView::paintClock() const
{
    return m_cycle.now();
}

QString AttitudeView::fixTypeText(int posTypeIndex, int ggaQuality)
{
    // Index 0 does not count as a type, so it falls through to the GGA quality just like an index
    // out of range; when neither fits, the text is "None".
    if (posTypeIndex >= 1 && posTypeIndex < kPosTypeNameCount)
        return QLatin1String(posTypeNames[posTypeIndex]);
    if (ggaQuality >= 0 && ggaQuality < kGgaQualityNameCount)
        return QLatin1String(ggaQualityNames[ggaQuality]);
    return QStringLiteral("None");
}

void AttitudeView::initPosInfo()
{
    m_shown = Shown();
}

void AttitudeView::onCloseWindow()
{
    hide();
    emit windowHided(WindowId);
}

void AttitudeView::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("MainWindow"));
    // Also puts the values back to their initial texts; the next writeValues brings the numbers
    // back.
    for (int i = 0; i < kRowCount; ++i) {
        ui->captions[i]->setText(tr(kRows[i].caption));
        ui->values[i]->setText(QString::fromUtf8(kRows[i].initial));
    }
    for (int g = 0; g < ui->groupTitles.size(); ++g)
        ui->groupTitles[g]->setText(tr(ui->groupTexts[g]));
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}

void AttitudeView::onGetCurRecIndex(int index)
{
    // Receiver slots 0 to 3, the replay 4, or none (-1).
    if (index < -1 || index > 4 || index == m_curIndex)
        return;
    m_curIndex = index;
    // Clears the previous receiver's values, so that they are not shown under the new one.
    // Selecting the current index again has already returned above and keeps them.
    m_shown = Shown();
    m_cycle.force(m_paintStartTime);
    update();
}

void AttitudeView::onGetPosResult(int index, QVariant var)
{
    // Slot 4, the replay, gets through whatever index is selected.
    if (index != m_curIndex && index != 4)
        return;
    // Another type in the variant gives a record with every field unset.
    const PosResultInfo record = var.value<PosResultInfo>();
    m_shown.lon = record.lon;
    m_shown.lat = record.lat;
    m_shown.height = record.height;
    m_shown.velE = record.velE;
    m_shown.velN = record.velN;
    m_shown.velUp = record.velUp;
    m_shown.roll = record.roll;
    m_shown.pitch = record.pitch;
    m_shown.heading = record.heading;
    m_shown.accX = record.accX;
    m_shown.accY = record.accY;
    m_shown.accZ = record.accZ;
    m_shown.gyroX = record.gyroX;
    m_shown.gyroY = record.gyroY;
    m_shown.gyroZ = record.gyroZ;
    m_shown.ggaQuality = record.ggaQuality;
    m_shown.posTypeIndex = record.posTypeIndex;
    m_shown.insStatus = record.insStatus;
    // While the window is hidden the record is kept in m_shown, but no repaint is requested.
    if (isVisible()) {
        m_cycle.force(m_paintStartTime);
        update();
    }
}

void AttitudeView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const bool showValues = m_bMaximized;
    // Equal means the panel is in the wrong state. Changing it only then matters inside a paint
    // event, because showing or hiding it changes the layout and leads to another paint.
    if (ui->InfoFrame->isHidden() == showValues)
        ui->InfoFrame->setVisible(showValues);
    if (m_bNeedRepaint) {
        m_cycle.force(m_paintStartTime);
        m_bNeedRepaint = false;
    }
    const QSize frame = ui->frame->size();
    if (frame.isEmpty())
        return;
    if (m_cycle.due(m_paintStartTime, m_image, frame)) {
        render(frame);
        m_paintStartTime = m_cycle.now();
    }
    // The frame's position is relative to the central widget; with the frame at (50, 20) the
    // position passed on is (55, 70).
    paintWithPicture(this, m_image, ui->frame->pos() + QPoint(5, 50));
}

void AttitudeView::render(const QSize &frame)
{
    QImage image = RenderCycle::blankImage(frame);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        AttitudeDial::draw(painter, frame, AttitudeDial::dialAngles(m_shown.roll, m_shown.pitch, m_shown.heading));
    }
    m_image = image;
    // The labels follow the same size limit as the tape and the ladder: q reaches 2 at a smaller
    // frame side of 130 pixels.
    const int q = AttitudeDial::pixelsPerTenDegrees(AttitudeDial::halfSide(frame));
    if (!ui->InfoFrame->isHidden() && q >= AttitudeDial::MinPixelsPerTenDegrees)
        writeValues();
}

void AttitudeView::writeValues()
{
    for (int i = 0; i < kRowCount; ++i) {
        const ValueRow &row = kRows[i];
        // The dot binds tighter than .*, so this reads the member of m_shown that row.value points
        // to.
        if (row.value)
            ui->values[i]->setText(valueText(m_shown.*row.value, row.unit));
    }
    ui->values[kRowCount - 2]->setText(fixTypeText(m_shown.posTypeIndex, m_shown.ggaQuality));
    ui->values[kRowCount - 1]->setText(insStatusName(m_shown.insStatus));
}
