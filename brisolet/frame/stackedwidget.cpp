/*
 * Takes both size hints from the current page rather than from the largest one, and reports zero
 * size without pages.
 */
#include "stackedwidget.h"

StackedWidget::StackedWidget(QWidget *parent)
    : QStackedWidget(nullptr)
{
    Q_UNUSED(parent)
}

QSize StackedWidget::sizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->sizeHint() : QSize(0, 0);
}

QSize StackedWidget::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->minimumSizeHint() : QSize(0, 0);
}
