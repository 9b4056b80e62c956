/*
 * Builds the form into the scroll area and lends out its page stack, keeping ownership.
 */
#include "messscrollarea.h"
#include "ui_messscrollarea.h"

MessScrollArea::MessScrollArea(QWidget *parent)
    : QScrollArea(parent), ui(new Ui::MessScrollArea)
{
    ui->setupUi(this);
}

MessScrollArea::~MessScrollArea()
{
    delete ui;
}

QStackedWidget *MessScrollArea::stackedWidget() const
{
    return ui->stackedWidget;
}
