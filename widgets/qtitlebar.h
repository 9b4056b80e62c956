#pragma once
// Title bar of a frameless window: icon, title and the minimise, maximise and close buttons.
// Turns clicks and a double click into requests to its window and drags the window.

#include "qcustomattrs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QCustomWindow;

// The title of a title bar: drawn in the font its style sheet gives, made smaller (down to
// SmallestPixelSize) when the bar is too narrow for it, and cut with an ellipsis only below that.
class QTitleLabel : public QLabel
{
public:
    static constexpr int SmallestPixelSize = 12;

    using QLabel::QLabel;

    // The font and the text as drawn at the label's current width.
    QFont shownFont() const;
    QString shownText() const;
    // The label gives way to the buttons: it shrinks its text rather than push them out.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class QTitleBar : public QWidget
{
    Q_OBJECT
    // QCustomWindow leaves widgets with this marker out of its tool-bar style rules.
    Q_CLASSINFO("custom_obj_type", "QTitleBar")
    Q_PROPERTY(QCustomAttrs::WindowButtons windowButtons READ windowButtons WRITE setWindowButtons)

public:
    // Throws std::invalid_argument when window is null.
    explicit QTitleBar(QCustomWindow *window);
    ~QTitleBar() override;

    QCustomAttrs::WindowButtons windowButtons() const { return m_windowButtons; }
    // Shows the buttons whose bits are set (1 minimise, 2 maximise, 4 close), hides the others.
    void setWindowButtons(QCustomAttrs::WindowButtons buttons);
    void setWindowButtons(int buttons) { setWindowButtons(QCustomAttrs::WindowButtons(buttons)); }
    // Enables or disables the buttons whose bits are set; the others stay as they are.
    void setButtonsEnabled(int buttons, bool enabled);

public slots:
    void onSetWinIcon(QIcon icon);
    void onRetranslateUI();

signals:
    void requestClose();
    void requestMaximize();
    void requestMinimize();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class QCustomWindow;

    QLabel m_iconLabel;
    QTitleLabel m_titleLabel;
    QPushButton m_minButton;
    QPushButton m_maxButton;
    QPushButton m_closeButton;
    bool m_bCanDrag = false;
    bool m_bDblClickMax = false;
    QPoint m_dragOffset;
    QSize m_buttonSize{35, 35};
    QCustomWindow *m_window;
    QCustomAttrs::WindowButtons m_windowButtons;
    QHBoxLayout m_layout;
    QString m_baseStyleSheet;
};
