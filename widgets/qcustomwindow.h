#pragma once
// Base of every frameless sub-window and dialog: its own title bar, drag by the bar, resize by the
// border, maximise inside the parent, minimise to a strip at the parent's lower left, and close.
// A window without a parent is a top-level window and uses the system's maximise and minimise.

#include "minwidget.h"
#include "qtitlebar.h"

#include <QDateTime>
#include <QImage>
#include <QMainWindow>
#include <QPointer>

class QMouseEvent;
class QTimer;
class QToolBar;

// Registers the kit's images and translations (:/imagesBase, :/imagesOther, :/translations/widgets_*.qm).
// Windows call it themselves; a program calls it before loading the kit's translator.
void initWidgetResources();

// Gives w the arrow cursor when the event lies at least 4 pixels inside every edge.
void resetWindowCursor(QWidget *w, QMouseEvent *e);

class QCustomWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit QCustomWindow(QWidget *parent = nullptr);
    ~QCustomWindow() override;

    // Starts the delayed repaint: painttimeout() updates the window once, 3 s after this call.
    // The subclass starts m_paintTimer itself.
    void initPaintTimer();
    // Remembers the current geometry as the one a maximised window returns to.
    void storeNormalGeometry();

    // The minimise strip, for the owner that lines the strips up along its bottom edge.
    MinWidget *minimizeStrip() const { return minWidget; }
    // For an owner's event filter that hands the window's mouse presses and releases to the
    // window's own handlers before the event goes on.
    void forwardMousePress(QMouseEvent *e) { mousePressEvent(e); }
    void forwardMouseRelease(QMouseEvent *e) { mouseReleaseEvent(e); }

signals:
    void closeWindow();

public slots:
    void onMaxButton();
    void onMinButton();
    void onCloseButton();
    void onRestoreWin();
    void onTitleTimerOut();
    void painttimeout();
    virtual void onCloseWindow() = 0;
    virtual void onRetranslateUI() = 0;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    // The clock of the last-render time and of the paint timer's 3 s rule. A view whose tests drive
    // its own clock returns that clock here.
    virtual QDateTime paintClock() const;

    QTitleBar *m_titleBar = nullptr;
    QWidget *m_titleWidget = nullptr;
    // Child of the window's parent, not of the window; deleted with the window.
    QPointer<MinWidget> minWidget;
    QRect m_normalRect;
    QToolBar *m_leftBorder = nullptr;
    QToolBar *m_rightBorder = nullptr;
    QToolBar *m_bottomBorder = nullptr;
    QPoint m_pressOffset;
    QTimer *m_titleTimer = nullptr;
    bool m_bNeedRepaint = false;
    bool m_bMaximized = false;
    bool m_bMaxByDrag = false;
    bool m_bTitleDblClicked = false;
    bool m_bNormalStored = false;
    int m_resizeEdges = 0; // 1 top, 2 left, 4 right, 8 bottom
    QImage m_image;
    QTimer *m_paintTimer = nullptr;
    QDateTime m_paintStartTime;

private:
    void fillBackground();
    friend class QTitleBar;

    enum Edge { TopEdge = 1, LeftEdge = 2, RightEdge = 4, BottomEdge = 8 };

    QToolBar *makeBorder(Qt::ToolBarArea area, Qt::Orientation orientation);
    // Records which edges a press at pos (window coordinates) grabs.
    void beginEdgeDrag(const QPoint &pos, const QPoint &globalPos);
    void applyBorderRule(const QPoint &globalPos);
    void setMaxButtonLook(bool maximized);
    void onStripMaxButton();
    QPoint globalTopLeft() const;
};
