#pragma once
// The message window's scrolling page area; its plain page stack becomes the message-view
// library's page stack.

#include <QScrollArea>

class QStackedWidget;

namespace Ui {
class MessScrollArea;
}

class MessScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit MessScrollArea(QWidget *parent = nullptr);
    ~MessScrollArea() override;

    QStackedWidget *stackedWidget() const;

private:
    Ui::MessScrollArea *ui;
};
