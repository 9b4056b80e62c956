/*
 * Draws a window's title bar and turns mouse input on it into window moves and requests. Button
 * clicks, and a left double click while maximising is allowed, only emit request signals, so the
 * bar never changes the window's maximised state itself. Dragging is the exception: a press
 * records an offset and later moves reposition the window directly. The title label works out its
 * font and text afresh on each paint, so it follows the bar's width without cached state.
 */
#include "qtitlebar.h"

#include "qcustomwindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <stdexcept>

namespace {

// Runs while the base class is being initialised, so a null window throws before any member of the
// bar is built.
QWidget *checkedWindow(QCustomWindow *window)
{
    if (!window)
        throw std::invalid_argument("Parent must be a QCustomWindow object (cannot be null).");
    return window;
}

const char kTitleBarStyle[] =
    "QPushButton#MinButton,#MaxButton,#CloseButton{min-width:50; max-width:50; border:0; border-radius:0;"
    " background: transparent; background-repeat:no-repeat; background-position:center center;}"
    "QPushButton#MinButton{background-image: url(:/imagesBase/min_gray.png);}"
    "QPushButton#MinButton:hover{background-image: url(:/imagesBase/min_hover.png);}"
    "QPushButton#MaxButton{background-image: url(:/imagesBase/max_gray.png);}"
    "QPushButton#MaxButton:hover{background-image: url(:/imagesBase/max_hover.png);}"
    "QPushButton#CloseButton{background-image: url(:/imagesBase/close_gray.png);}"
    "QPushButton#CloseButton:hover{background-image: url(:/imagesBase/close_hover.png);}"
    "#TitleLabel{color:#333333; font-family:SimHei; font-size:20px;}";

} // namespace

// Steps down one pixel at a time and stops at the first size that fits, or at 12. Text 120 wide at
// 20 px in a 100-pixel label ends near 16 px. A font already at 12 or below is returned unchanged.
QFont QTitleLabel::shownFont() const
{
    QFont shown = font();
    const qreal room = contentsRect().width();
    // QFontInfo gives a real pixel size even when the font was set in points, where
    // QFont::pixelSize() is -1.
    for (int pixels = QFontInfo(shown).pixelSize();
         pixels > SmallestPixelSize && QFontMetricsF(shown).horizontalAdvance(text()) > room;)
        shown.setPixelSize(--pixels);
    return shown;
}

QString QTitleLabel::shownText() const
{
    return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize QTitleLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

// Replaces QLabel's own painting, which would use the unshrunk font; only plain text is drawn.
void QTitleLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shownFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), shownText());
}

QTitleBar::QTitleBar(QCustomWindow *window)
    : QWidget(checkedWindow(window))
    , m_iconLabel(this)
    , m_titleLabel(QStringLiteral("QCustomWindow"), this)
    , m_minButton(this)
    , m_maxButton(this)
    , m_closeButton(this)
    , m_window(window)
    , m_windowButtons(QCustomAttrs::Minimize | QCustomAttrs::Maximize | QCustomAttrs::Close)
    , m_layout(this)
    , m_baseStyleSheet(QString::fromLatin1(kTitleBarStyle))
{
    m_iconLabel.setObjectName(QStringLiteral("IconLabel"));
    m_titleLabel.setObjectName(QStringLiteral("TitleLabel"));
    m_minButton.setObjectName(QStringLiteral("MinButton"));
    m_maxButton.setObjectName(QStringLiteral("MaxButton"));
    m_closeButton.setObjectName(QStringLiteral("CloseButton"));

    for (QPushButton *button : {&m_minButton, &m_maxButton, &m_closeButton})
        button->setFixedSize(m_buttonSize);

    m_layout.addWidget(&m_iconLabel);
    // The stretch of 1 gives the title all spare width and keeps the buttons at the right end.
    m_layout.addWidget(&m_titleLabel, 1);
    m_layout.addWidget(&m_minButton);
    m_layout.addWidget(&m_maxButton);
    m_layout.addWidget(&m_closeButton);
    m_layout.setContentsMargins(20, 0, 0, 4);
    m_layout.setSpacing(3);

    setStyleSheet(m_baseStyleSheet);

    m_minButton.setToolTip(tr("最小化"));
    m_maxButton.setToolTip(tr("最大化"));
    m_closeButton.setToolTip(tr("关闭"));

    connect(&m_closeButton, &QPushButton::clicked, this, &QTitleBar::requestClose);
    connect(&m_maxButton, &QPushButton::clicked, this, &QTitleBar::requestMaximize);
    connect(&m_minButton, &QPushButton::clicked, this, &QTitleBar::requestMinimize);
    connect(this, &QWidget::windowTitleChanged, &m_titleLabel, &QLabel::setText);
}

// The child widgets are members, destroyed before the QWidget base; each leaves its parent's child
// list then, so the base doesn't delete it again.
QTitleBar::~QTitleBar() = default;

void QTitleBar::setWindowButtons(QCustomAttrs::WindowButtons buttons)
{
    // Kept as well as applied, because the double-click handler checks the Maximize flag.
    m_windowButtons = buttons;
    m_minButton.setVisible(buttons.testFlag(QCustomAttrs::Minimize));
    m_maxButton.setVisible(buttons.testFlag(QCustomAttrs::Maximize));
    m_closeButton.setVisible(buttons.testFlag(QCustomAttrs::Close));
}

// Bits combine: 5 (1 + 4) changes minimise and close and leaves maximise alone.
void QTitleBar::setButtonsEnabled(int buttons, bool enabled)
{
    if (buttons & QCustomAttrs::Minimize)
        m_minButton.setEnabled(enabled);
    if (buttons & QCustomAttrs::Maximize)
        m_maxButton.setEnabled(enabled);
    if (buttons & QCustomAttrs::Close)
        m_closeButton.setEnabled(enabled);
}

void QTitleBar::onSetWinIcon(QIcon icon)
{
    m_iconLabel.setPixmap(icon.pixmap(32, 32).scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation));
}

// The minimise tooltip must be set first, since its translation decides the title font below.
void QTitleBar::onRetranslateUI()
{
    m_minButton.setToolTip(tr("最小化"));
    m_closeButton.setToolTip(tr("关闭"));
    m_maxButton.setToolTip(m_bDblClickMax ? tr("向下还原") : tr("最大化"));

    // English titles in Arial, Chinese in SimHei. The font rule replaces the previous one so the
    // sheet stays the same size however often the language changes.
    const QString fontRule = m_minButton.toolTip() == QLatin1String("Minimize")
                                 ? QStringLiteral("#TitleLabel{font-family:Arial;}")
                                 : QStringLiteral("#TitleLabel{font-family:SimHei;}");
    setStyleSheet(m_baseStyleSheet + fontRule);
}

void QTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bCanDrag = event->pos().y() > 5 && event->pos().x() < m_window->width() - 90;
        // For a child window the offset includes the parent's screen origin. Parent at (100,100),
        // window at (50,40), press at (160,150): offset (110,110); moving to (170,155) puts the
        // window at (60,45) in its parent.
        m_dragOffset = event->globalPos() - m_window->geometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void QTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_windowButtons.testFlag(QCustomAttrs::Maximize) && m_maxButton.isEnabled()
        && (event->buttons() & Qt::LeftButton)) {
        // Must be read before the signal, as a directly connected slot may change the maximised
        // state.
        m_bDblClickMax = !m_window->m_bMaximized;
        emit requestMaximize();
    }
    // The default handling runs our press handler and leaves the event ignored, so the window's
    // filter on the title widget sees the double click too.
    QWidget::mouseDoubleClickEvent(event);
}

void QTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_window->m_bMaximized) {
        if (!m_bDblClickMax && m_bCanDrag && (event->buttons() & Qt::LeftButton))
            m_window->move(event->globalPos() - m_dragOffset);
        // After a double click that maximised, the flag outlives the maximised state, so the first
        // move after restoring is swallowed and clears it; dragging works from the next move.
        m_bDblClickMax = false;
    }
    QWidget::mouseMoveEvent(event);
}

void QTitleBar::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass has to draw this primitive itself for style sheet backgrounds and borders
    // to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
