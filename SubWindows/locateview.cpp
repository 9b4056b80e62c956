/*
 * Shows nine rows of caption and value in a frameless panel that the left mouse button drags
 * about. locateInformation writes one position into the value labels, unless the panel is holding
 * after the end of a link. onMainLinkEnded sets that hold and onGetCurRecIndex lifts it; both work
 * with the last announced index, which also tells whether a replay is shown.
 */
#include "locateview.h"

#include "posresultinfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <limits>

namespace {

// The row number is the only tie between a caption and its value: both name lists, the texts in
// onRetranslateUI and the assignments in locateInformation must keep the same order. Row 5, for
// example, is the 3D accuracy in all four.
constexpr int kRows = 9;
// The receiver index of a replay.
constexpr int kReplayIndex = 4;

// The selectors match the class name and the object name given in setupUi; renaming either one
// silently drops its part of the style.
const char kPanelStyle[] = "LocateView{border: none; border-radius: 10px; background-color: rgba(52,97,182,0.5);}"
                           "QLabel{color: white; background: transparent;}"
                           "#centralwidget{background: transparent;}";

const char *const kCaptionNames[kRows] = {"label_lon", "label_lat", "label_height", "label_v", "label_type",
                                          "label_3dacc", "label_2dacc", "label_utc", "label_type_3"};
const char *const kValueNames[kRows] = {"label_lon_2", "label_lat_2", "label_height_2", "label_v_2", "label_type_2",
                                        "label_3dacc_2", "label_2dacc_2", "label_utc_2", "label_sat_count"};

// The unset marker is compared exactly, so it must arrive unchanged to show as a dash. Other
// values get ten decimals: 116.5 becomes "116.5000000000".
QString coordinate(double value)
{
    return value == kUnsetDouble ? QStringLiteral("-") : QString::number(value, 'f', 10);
}

} // namespace

struct LocateView::Form
{
    QWidget *centralwidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *captions[kRows] = {};
    QLabel *values[kRows] = {};

    void setupUi(QMainWindow *window)
    {
        window->setObjectName(QStringLiteral("LocateView"));
        centralwidget = new QWidget(window);
        centralwidget->setObjectName(QStringLiteral("centralwidget"));
        gridLayout = new QGridLayout(centralwidget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        QFont font(QStringLiteral("Consolas"));
        font.setBold(true);
        font.setWeight(75);
        for (int row = 0; row < kRows; ++row) {
            captions[row] = new QLabel(centralwidget);
            captions[row]->setObjectName(QLatin1String(kCaptionNames[row]));
            values[row] = new QLabel(centralwidget);
            values[row]->setObjectName(QLatin1String(kValueNames[row]));
            captions[row]->setFont(font);
            values[row]->setFont(font);
            gridLayout->addWidget(captions[row], row, 0);
            gridLayout->addWidget(values[row], row, 1);
        }
        window->setCentralWidget(centralwidget);
    }
};

LocateView::LocateView(QWidget *parent)
    : QCustomWindow(parent)
    , ui(std::make_unique<Form>())
{
    ui->setupUi(this);
    // No title bar: the panel is all values.
    m_titleWidget->hide();
    m_titleBar->hide();
    for (QToolBar *border : {m_leftBorder, m_rightBorder, m_bottomBorder})
        border->hide();
    setFixedSize(310, 350);
    QFont font(QStringLiteral("Arial Black"));
    font.setWeight(QFont::Normal);
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QLatin1String(kPanelStyle));
    onRetranslateUI();
}

// Defined here because the unique_ptr can delete Form only where its full definition is known.
LocateView::~LocateView() = default;

QLabel *LocateView::valueLabel(int row) const
{
    return row >= 0 && row < kRows ? ui->values[row] : nullptr;
}

void LocateView::onCloseWindow()
{
    hide();
}

void LocateView::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("MainWindow"));
    const QString captions[kRows] = {tr("经度(°):"),  tr("纬度(°):"),          tr("高度:"),
                                     tr("速度:"),     tr("定位类型:"),          QStringLiteral("3D ACC:"),
                                     QStringLiteral("2D ACC:"), QStringLiteral("UTC:"), tr("可用卫星数:")};
    for (int row = 0; row < kRows; ++row)
        ui->captions[row]->setText(captions[row]);
    // A language change also empties the values, since their texts came ready-made from the
    // caller; they return with the next position.
    clearValues();
}

void LocateView::clearValues()
{
    for (QLabel *value : ui->values)
        value->clear();
}

void LocateView::onGetCurRecIndex(int index)
{
    // The hold is lifted before the index is compared, because the same receiver may connect
    // again. Link 1 ends and index 1 is announced again: the early return skips the clearing, yet
    // positions are shown again.
    m_holding = false;
    if (index == m_shownIndex)
        return;
    m_shownIndex = index;
    clearValues();
}

void LocateView::onMainLinkEnded()
{
    // A replay has no link. The replay button disconnects the receivers and announces the replay
    // at once, while their links' ends are reported later: the former main receiver's end must not
    // stop the replay's positions.
    if (m_shownIndex == kReplayIndex)
        return;
    m_holding = true;
    clearValues();
}

void LocateView::locateInformation(double lon, double lat, QString hgt, QString vel, QString type, QString utc,
                                   QString acc3D, QString acc2D, uint sats)
{
    if (m_holding)
        return;
    ui->values[0]->setText(coordinate(lon));
    ui->values[1]->setText(coordinate(lat));
    ui->values[2]->setText(hgt);
    ui->values[3]->setText(vel);
    ui->values[4]->setText(type);
    ui->values[5]->setText(acc3D);
    ui->values[6]->setText(acc2D);
    ui->values[7]->setText(utc);
    // The largest uint stands for an unknown count and shows as a dash, while a count of 0 is
    // shown as "0".
    ui->values[8]->setText(sats == std::numeric_limits<uint>::max() ? QStringLiteral("-") : QString::number(sats));
}

void LocateView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The panel only moves: a press near its edge starts no resize of the base window.
        m_resizeEdges = 0;
        m_dragging = true;
        // Keeps the pointer's distance from the frame's corner, so the panel does not jump to the
        // pointer. Pressed at (130, 250) with the panel at (100, 200), the offset is (30, 50); a
        // move to (180, 260) puts the corner at (150, 210).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    event->accept();
}

void LocateView::mouseMoveEvent(QMouseEvent *event)
{
    // The button state is checked as well, so a drag whose release never reached the panel does
    // not go on with no button held.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    event->accept();
}

void LocateView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    event->accept();
}
