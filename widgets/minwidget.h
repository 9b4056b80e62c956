#pragma once
// The strip a minimised frameless window leaves at the lower left of its parent.

#include <QWidget>

class QLabel;
class QPushButton;

class MinWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MinWidget(QWidget *parent);
    ~MinWidget() override;

    void onRetranslateUI();

    QPushButton *restoreButton() const { return m_restoreButton; }
    QPushButton *maximizeButton() const { return m_maxButton; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    QLabel *m_titleLabel;
    QPushButton *m_restoreButton;
    QPushButton *m_maxButton;
    QPushButton *m_closeButton;
    QWidget *m_titleWidget;
};
