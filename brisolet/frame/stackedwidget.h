#pragma once
// Page stack whose size hints follow the current page, so the surrounding layout fits the page shown.
// Also compiled into the main program for the page stack it hands to the configuration library.

#include <QStackedWidget>

class StackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    // The parent is given by the layout that takes the stack.
    explicit StackedWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
