/*
 * Builds a round button of fixed size and paints the disc behind it. The form class creates the
 * button and its layout, the widget draws two translucent rings and a gradient disc, and clicks
 * are left to whoever connects to LockButton.
 */
#include "lockwidget.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>

void initShellResources()
{
    // This macro cannot be used inside a namespace, which is why the function stands at global
    // scope.
    Q_INIT_RESOURCE(shell);
}

namespace Ui {

void LockWidget::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("LockWidget"));
    form->resize(200, 200);
    form->setMinimumSize(200, 200);
    form->setMaximumSize(200, 200);
    form->setStyleSheet(QStringLiteral(
        "#LockWidget{background-color: white;}"
        "QPushButton#LockButton{min-width: 200px;max-width: 200px;min-height: 200px;max-height: 200px;"
        "border-radius: 100px;image: url(:/imagesSub/lock.png);}"));
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    LockButton = new QPushButton(form);
    LockButton->setObjectName(QStringLiteral("LockButton"));
    LockButton->setMinimumSize(200, 200);
    LockButton->setMaximumSize(200, 200);
    gridLayout->addWidget(LockButton, 0, 0);
    // Comes last because it writes to LockButton, which must exist by then.
    retranslateUi(form);
}

void LockWidget::retranslateUi(QWidget *form)
{
    form->setWindowTitle(tr("Form"));
    LockButton->setText(QString());
}

} // namespace Ui

LockWidget::LockWidget(QWidget *parent)
    : QWidget(parent)
{
    initShellResources();
    setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(200, 200);
}

LockWidget::~LockWidget() = default;

void LockWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring(52, 97, 182);
    ring.setAlpha(70);
    painter.setPen(ring);
    painter.setBrush(ring);
    painter.drawEllipse(QPointF(100, 100), 100, 100);
    // Overlaps the first disc, so coverage grows from 70/255, about 27 percent, to about 47
    // percent; a lighter rim 10 pixels wide remains outside.
    painter.drawEllipse(QPointF(100, 100), 90, 90);
    // Runs from right to left between the edges of the inner disc: 100 + 80 = 180 and 100 - 80 =
    // 20.
    QLinearGradient gradient(QPointF(180, 100), QPointF(20, 100));
    gradient.setColorAt(0, QColor(QStringLiteral("#389fff")));
    gradient.setColorAt(1, QColor(QStringLiteral("#2854a8")));
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(100, 100), 80, 80);
}

void LockWidget::closeEvent(QCloseEvent *event)
{
    // An ignored close event leaves the widget on screen; hide() sends no close event and still
    // works.
    event->ignore();
}
