/*
 * Gives a main window without a system frame its own title bar, edge resizing, maximising and a
 * strip to stand for it when minimised. Mouse events over direct children come in through
 * eventFilter(), which event() installs on each added widget; a press sets the dragged edges,
 * moves resize the window or choose the cursor, and the release clears the state. Maximising with
 * a parent means filling that parent, so m_normalRect must hold the earlier geometry before it
 * happens. The title timer, the drag and the button slots share that rectangle and the
 * m_bMaximized flag.
 */
#include "qcustomwindow.h"

#include <QChildEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <mutex>

// Resources of a static library are not registered by themselves.
static void initWidgetResourcesOnce()
{
    // Q_INIT_RESOURCE must be expanded outside any namespace; inside one it would declare a
    // function that does not exist there, and linking would fail.
    Q_INIT_RESOURCE(widgets);
    Q_INIT_RESOURCE(TxWidgets_translations);
}

void initWidgetResources()
{
    // Each window's constructor calls this; call_once lets the first call register and makes a
    // concurrent one wait until that is done.
    static std::once_flag once;
    std::call_once(once, initWidgetResourcesOnce);
}

// Sets the arrow again once the pointer is inside the border zone. For a width of 300 that is x
// from 4 to 296; 297 and up count as the right edge in applyBorderRule() too.
void resetWindowCursor(QWidget *w, QMouseEvent *e)
{
    const QPoint p = e->pos();
    if (w->cursor().shape() != Qt::ArrowCursor && p.x() >= 4 && p.x() <= w->width() - 4 && p.y() >= 4
        && p.y() <= w->height() - 4)
        w->setCursor(Qt::ArrowCursor);
}

namespace {

const char kWindowStyle[] =
    "QCustomWindow{background : white; border-left : 1px solid gray; border-right : 1px solid gray;"
    " border-bottom : 1px solid gray;}"
    "#TitleWidget{border-bottom : 1px solid #e5e5e5; background-color: white;}";

const char kToolBarRules[] =
    "QToolBar{margin : 1px; padding: 0px 6px 0px 6px; border: 1px transparent solid;}"
    "QToolBar:top:first, QToolBar:bottom:first, QToolBar:left:first{margin : 0px 0px 0px 6px;}"
    "QToolBar:top:only-one, QToolBar:bottom:only-one{margin : 0px 6px 0px 6px;}"
    "QToolBar:top:last, QToolBar:bottom:last, QToolBar:right:last{margin : 0px 6px 0px 0px;}";

const char kBorderStyle[] = "QToolBar{margin : 1px; border : 0px; background : transparent;}";

// Depth in pixels of the zone along each edge that starts a resize. It must stay below the 6
// pixels of the border bars and title margins, so that the pointer is over a widget watched by
// eventFilter() when it is in the zone.
const int kEdgeZone = 4;

} // namespace

QCustomWindow::QCustomWindow(QWidget *parent)
    : QMainWindow(parent)
{
    initWidgetResources();
    setMinimumSize(300, 200);

    m_leftBorder = makeBorder(Qt::LeftToolBarArea, Qt::Vertical);
    m_rightBorder = makeBorder(Qt::RightToolBarArea, Qt::Vertical);
    m_bottomBorder = makeBorder(Qt::BottomToolBarArea, Qt::Horizontal);

    m_titleBar = new QTitleBar(this);
    connect(m_titleBar, &QTitleBar::requestMinimize, this, &QCustomWindow::onMinButton);
    connect(m_titleBar, &QTitleBar::requestMaximize, this, &QCustomWindow::onMaxButton);
    connect(m_titleBar, &QTitleBar::requestClose, this, &QCustomWindow::onCloseButton);
    connect(this, &QWidget::windowTitleChanged, m_titleBar, &QWidget::setWindowTitle);
    connect(this, &QWidget::windowIconChanged, m_titleBar, &QTitleBar::onSetWinIcon);

    // Spans the top of the window around the title bar. The layout margins of 6 keep the title bar
    // off the left, top and right edge zones, so presses there land on this widget.
    m_titleWidget = new QWidget(this);
    m_titleWidget->setMouseTracking(true);
    m_titleWidget->installEventFilter(this);
    auto *titleLayout = new QHBoxLayout(m_titleWidget);
    titleLayout->addWidget(m_titleBar);
    titleLayout->setContentsMargins(6, 6, 6, 0);
    titleLayout->setSpacing(0);
    m_titleWidget->setFixedHeight(50);
    setMenuWidget(m_titleWidget);
    // Both the style sheet's #TitleWidget rule and the checks in eventFilter() depend on this
    // name.
    m_titleWidget->setObjectName(QStringLiteral("TitleWidget"));
    setStyleSheet(QString::fromLatin1(kWindowStyle));
    m_titleWidget->setStyleSheet(QString::fromLatin1(kWindowStyle));

    // QMainWindow makes itself a window even with a parent. These flags replace that type, so with
    // a parent this becomes a child placed in the parent's coordinates, which the move, drag and
    // maximise code relies on. Without a parent it is a frameless top-level window.
    setWindowFlags(Qt::FramelessWindowHint);
    setMouseTracking(true);
    fillBackground();

    m_titleTimer = new QTimer(this);
    connect(m_titleTimer, &QTimer::timeout, this, &QCustomWindow::onTitleTimerOut);

    minWidget = new MinWidget(parent);
    minWidget->hide();
    connect(minWidget->restoreButton(), &QPushButton::clicked, this, &QCustomWindow::onRestoreWin);
    connect(minWidget->maximizeButton(), &QPushButton::clicked, this, &QCustomWindow::onStripMaxButton);
    connect(minWidget->closeButton(), &QPushButton::clicked, this, &QCustomWindow::onCloseButton);

    // onCloseWindow() is virtual, so an override such as MessageWidget's runs when the title bar
    // or the strip asks to close.
    connect(this, &QCustomWindow::closeWindow, this, &QCustomWindow::onCloseWindow);
}

QCustomWindow::~QCustomWindow()
{
    // The strip lives in the parent; without this it would outlive the window (or leak when
    // there is no parent). QPointer: whoever deleted it first already did the job.
    delete minWidget;
}

QToolBar *QCustomWindow::makeBorder(Qt::ToolBarArea area, Qt::Orientation orientation)
{
    auto *bar = new QToolBar(QStringLiteral("___border___"), this);
    // Replaces the whole sheet, including any tool bar rules event() appended when the bar became
    // a child; their margins and padding would not suit a thin border.
    bar->setStyleSheet(QString::fromLatin1(kBorderStyle));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(area);
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    bar->setOrientation(orientation);
    if (orientation == Qt::Vertical)
        bar->setFixedWidth(6);
    else
        bar->setFixedHeight(6);
    addToolBar(area, bar);
    return bar;
}

QDateTime QCustomWindow::paintClock() const
{
    return QDateTime::currentDateTime();
}

void QCustomWindow::initPaintTimer()
{
    // Each call restarts the measured time, but the timer and its connection are made once, so
    // repeated calls do not add more ticks.
    m_paintStartTime = paintClock();
    if (!m_paintTimer) {
        m_paintTimer = new QTimer(this);
        m_paintTimer->setInterval(1000);
        connect(m_paintTimer, &QTimer::timeout, this, &QCustomWindow::painttimeout);
    }
}

void QCustomWindow::painttimeout()
{
    // Ticks come once a second and the limit is strict: at 3000 ms nothing happens, at 4000 ms a
    // visible window is repainted once and the timer stops.
    if (m_paintStartTime.msecsTo(paintClock()) > 3000) {
        if (isVisible())
            update();
        m_paintTimer->stop();
    }
}

void QCustomWindow::storeNormalGeometry()
{
    m_normalRect = frameGeometry();
}

bool QCustomWindow::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(e)->child();
        if (child->isWidgetType()) {
            auto *w = static_cast<QWidget *>(child);
            // Without tracking, a child reports moves only while a button is held, and the resize
            // cursor would not follow a hovering pointer.
            w->setMouseTracking(true);
            w->installEventFilter(this);
            // Once per child: a child added again must not grow its style sheet.
            const QString rules = QString::fromLatin1(kToolBarRules);
            if (w->metaObject()->indexOfClassInfo("custom_obj_type") < 0 && !w->styleSheet().contains(rules))
                w->setStyleSheet(w->styleSheet() + rules);
        }
        break;
    }
    case QEvent::ChildRemoved: {
        QObject *child = static_cast<QChildEvent *>(e)->child();
        if (child->isWidgetType())
            child->removeEventFilter(this);
        break;
    }
    case QEvent::HoverMove: {
        const QPoint p = static_cast<QHoverEvent *>(e)->pos();
        if (cursor().shape() != Qt::ArrowCursor && p.x() > 3 && p.x() <= width() - 4 && p.y() > 3
            && p.y() <= height() - 4)
            setCursor(Qt::ArrowCursor);
        break;
    }
    default:
        break;
    }
    const bool handled = QMainWindow::event(e);
    // A style sheet's polish turns the fill off again.
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::Polish)
        fillBackground();
    return handled;
}

void QCustomWindow::fillBackground()
{
    // The window covers its whole rectangle in white: filled, it counts as opaque, so a change in a
    // window beneath it no longer repaints it, nor the other way round.
    if (!autoFillBackground())
        setAutoFillBackground(true);
}

bool QCustomWindow::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseMove:
        applyBorderRule(static_cast<QMouseEvent *>(e)->globalPos());
        break;
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() == Qt::LeftButton) {
            // Edges are decided in window coordinates, whichever child saw the press.
            beginEdgeDrag(mapFromGlobal(me->globalPos()), me->globalPos());
            if (watched->objectName() == QLatin1String("TitleWidget")) {
                // A press on the title starts a 300 ms wait, after which onTitleTimerOut() stores
                // the geometry. A double click within that time cancels it.
                m_titleTimer->stop();
                m_titleTimer->start(300);
            }
        }
        break;
    }
    case QEvent::HoverLeave:
        setCursor(Qt::ArrowCursor);
        break;
    case QEvent::MouseButtonDblClick:
        if (watched->objectName() == QLatin1String("TitleWidget")) {
            m_titleTimer->stop();
            // Tells the next release that this was a double click, so a window above the top edge
            // is not taken for one dragged there.
            m_bTitleDblClicked = true;
        }
        break;
    default:
        break;
    }
    // The filter only watches; returning true would keep clicks and moves from the children.
    return false;
}

QPoint QCustomWindow::globalTopLeft() const
{
    return parentWidget() ? parentWidget()->mapToGlobal(pos()) : pos();
}

// Notes which edges were pressed and how far the pointer's global position is from each edge's
// position in the parent. With the left edge at x 100 and a press at global x 502 the offset is
// 402; a move to 482 then gives a new left of 80. A corner sets two edges, a press in the interior
// none, which leaves applyBorderRule() to the cursor alone.
void QCustomWindow::beginEdgeDrag(const QPoint &p, const QPoint &globalPos)
{
    int edges = 0;
    QPoint offset = globalPos;
    // A window filling its parent has no edges to drag.
    if (!(m_bMaximized && pos() == QPoint(0, 0))) {
        if (p.x() <= 3) {
            edges |= LeftEdge;
            offset.rx() -= x();
        }
        if (p.y() < kEdgeZone) {
            edges |= TopEdge;
            offset.ry() -= y();
        }
        if (p.x() > width() - kEdgeZone) {
            edges |= RightEdge;
            // QRect counts the right edge as the last pixel inside, x + width - 1; the same holds
            // for the bottom below. Leaving out the -1 would shift the size by one pixel as soon
            // as a drag starts.
            offset.rx() = offset.x() - (x() + width() - 1);
        }
        if (p.y() > height() - kEdgeZone) {
            edges |= BottomEdge;
            offset.ry() = offset.y() - (y() + height() - 1);
        }
    }
    m_resizeEdges = edges;
    m_pressOffset = offset;
}

void QCustomWindow::applyBorderRule(const QPoint &globalPos)
{
    m_bNeedRepaint = true;

    if (m_resizeEdges != 0) {
        const QRect r = geometry();
        int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
        if (m_resizeEdges & TopEdge)
            top = globalPos.y() - m_pressOffset.y();
        if (m_resizeEdges & BottomEdge)
            bottom = globalPos.y() - m_pressOffset.y();
        if (m_resizeEdges & LeftEdge)
            left = globalPos.x() - m_pressOffset.x();
        if (m_resizeEdges & RightEdge)
            right = globalPos.x() - m_pressOffset.x();
        // At the minimum size the dragged edge stops; the opposite edge stays where it is
        // (setGeometry alone would keep the size but push the window along).
        const int minW = qMax(minimumWidth(), 1), minH = qMax(minimumHeight(), 1);
        // With a minimum of 300 and a right edge at 399, dragging the left edge to 200 would leave
        // 200 pixels, so left becomes 399 - 300 + 1 = 100.
        if (right - left + 1 < minW) {
            if (m_resizeEdges & LeftEdge)
                left = right - minW + 1;
            else
                right = left + minW - 1;
        }
        if (bottom - top + 1 < minH) {
            if (m_resizeEdges & TopEdge)
                top = bottom - minH + 1;
            else
                bottom = top + minH - 1;
        }
        setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
        return;
    }

    // Positions come in global coordinates because the move may have been seen by any watched
    // child, each with an origin of its own.
    const QPoint p = globalPos - globalTopLeft();
    if (pos() == QPoint(0, 0) && m_bMaximized) {
        unsetCursor();
        return;
    }
    const bool left = p.x() < kEdgeZone;
    const bool right = p.x() > width() - kEdgeZone;
    const bool top = p.y() < kEdgeZone;
    const bool bottom = p.y() > height() - kEdgeZone;
    if ((left && top) || (right && bottom))
        setCursor(Qt::SizeFDiagCursor);
    else if ((left && bottom) || (right && top))
        setCursor(Qt::SizeBDiagCursor);
    else if (left || right)
        setCursor(Qt::SizeHorCursor);
    else if (top || bottom)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void QCustomWindow::mousePressEvent(QMouseEvent *e)
{
    qDebug() << "into press, sub";
    if (e->button() == Qt::LeftButton)
        beginEdgeDrag(e->pos(), e->globalPos());
    QMainWindow::mousePressEvent(e);
}

void QCustomWindow::mouseReleaseEvent(QMouseEvent *e)
{
    if (QWidget *parent = parentWidget()) {
        // Keep the window reachable inside its parent.
        QRect frame = frameGeometry();
        // With less than 50 pixels left above the parent's bottom, the window moves up until its
        // bottom meets the parent's: in a parent 600 high, a window 400 high dropped at y 560 goes
        // to 200.
        if (frame.top() + 50 > parent->height())
            move(frame.x(), parent->height() - frame.height());
        frame = frameGeometry();
        // Sideways, a right end before 200 puts the window at x 0. Too far right leaves 200 pixels
        // in view: in a parent 1000 wide, x 850 leaves 150, below the limit of 180, and becomes
        // 800.
        if (frame.x() + frame.width() < 200)
            move(0, frame.y());
        else if (parent->width() - frame.x() < 180)
            move(parent->width() - 200, frame.y());
    }

    const QRect frame = frameGeometry();
    // Dropping the window above the top edge maximises it. m_bMaxByDrag blocks a second round
    // until the window is restored, since onMaxButton() toggles and would undo the first. A window
    // whose maximise button is hidden just comes back to y 10.
    if (frame.top() < 0 && !m_bMaxByDrag && !m_bTitleDblClicked) {
        if (m_bNormalStored)
            m_normalRect.setTop(10);
        if (!m_titleBar->m_maxButton.isHidden()) {
            onMaxButton();
            setCursor(Qt::ArrowCursor);
            m_bMaxByDrag = true;
        } else {
            move(frame.x(), 10);
        }
    }

    m_bNormalStored = false;
    m_bTitleDblClicked = false;
    m_resizeEdges = 0;
    unsetCursor();
    QMainWindow::mouseReleaseEvent(e);
}

void QCustomWindow::paintEvent(QPaintEvent *e)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QMainWindow::paintEvent(e);
}

void QCustomWindow::onTitleTimerOut()
{
    m_titleTimer->stop();
    // While maximised, the current rectangle is the full parent, and storing it would lose the
    // size to restore. A rectangle already stored in this press is kept too.
    if (m_bNormalStored || m_bMaximized)
        return;
    m_bNormalStored = true;
    m_normalRect = QRect(x(), y(), width(), height());
}

void QCustomWindow::setMaxButtonLook(bool maximized)
{
    // The button's sheet holds exactly the rules of the current state: toggling replaces them.
    QPushButton &button = m_titleBar->m_maxButton;
    if (maximized) {
        button.setStyleSheet(QStringLiteral("#MaxButton{background-image: url(:/imagesBase/normal_gray.png);}"
                                            "#MaxButton:hover{background-image: url(:/imagesBase/normal_hover.png);}"));
        button.setToolTip(tr("向下还原"));
    } else {
        button.setStyleSheet(QStringLiteral("#MaxButton{background-image: url(:/imagesBase/max_gray.png);}"
                                            "#MaxButton:hover{background-image: url(:/imagesBase/max_hover.png);}"));
        button.setToolTip(tr("最大化"));
    }
}

void QCustomWindow::onMaxButton()
{
    QWidget *parent = parentWidget();
    // A visible strip forces the maximising branch even when m_bMaximized is already set;
    // onStripMaxButton() relies on this.
    if (!m_bMaximized || (minWidget && !minWidget->isHidden())) {
        // Without a stored normal geometry a later restore would have nowhere to go.
        if (m_normalRect.isNull())
            m_normalRect = geometry();
        if (parent) {
            move(0, 0);
            resize(parent->width(), parent->height());
        } else {
            showMaximized();
        }
        m_bMaximized = true;
        setMaxButtonLook(true);
    } else {
        if (parent) {
            if (!m_normalRect.isNull())
                setGeometry(m_normalRect);
            m_bMaxByDrag = false;
        } else {
            showNormal();
            // A top-level window maximised by a drag was above the screen's top when it was
            // dropped, so it goes back to the stored corner.
            if (m_bMaxByDrag) {
                m_bMaxByDrag = false;
                move(m_normalRect.topLeft());
            }
        }
        m_bMaximized = false;
        setMaxButtonLook(false);
    }
    m_bNeedRepaint = true;
    raise();
}

void QCustomWindow::onStripMaxButton()
{
    // Must come before hiding the strip: onMaxButton() sees it still shown and maximises. In the
    // other order, a window minimised while maximised would be restored to normal size instead.
    onMaxButton();
    minWidget->hide();
    show();
}

void QCustomWindow::onMinButton()
{
    QWidget *parent = parentWidget();
    if (!parent) {
        showMinimized();
        return;
    }
    hide();
    // The window may have been moved to another parent since it was made.
    if (minWidget->parentWidget() != parent)
        minWidget->setParent(parent);
    // Near the parent's lower left corner: a parent 600 high puts the strip at y 555. The show()
    // has to come after setParent(), which hides a widget.
    minWidget->move(-10, parent->geometry().height() - 45);
    minWidget->show();
    if (QWidget *grandParent = parent->parentWidget())
        grandParent->update();
    m_bNeedRepaint = true;
}

void QCustomWindow::onRestoreWin()
{
    minWidget->hide();
    // Flips the flag so that the toggle in onMaxButton() flips it back and applies the state from
    // before minimising. A normal window goes false, true, then the restoring branch makes it
    // false; a maximised one fills the parent again, at its present size. The strip must be hidden
    // first, or onMaxButton() would maximise in both cases.
    m_bMaximized = !m_bMaximized;
    onMaxButton();
    show();
}

void QCustomWindow::onCloseButton()
{
    // The strip belongs to the parent and would stay on view after the window closes.
    minWidget->hide();
    if (parentWidget())
        emit closeWindow();
    else
        close();
    qDebug() << "into this, close sub window";
}
