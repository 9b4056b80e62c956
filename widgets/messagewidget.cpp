#include "messagewidget.h"

#include "ui_messagewidget.h"

#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>

MessageWidget::MessageWidget(QWidget *parent)
    : QCustomWindow(parent)
    , ui(new Ui::MessageWidget)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(QStringLiteral(":/imagesOther/warning.png")));
    m_titleBar->setWindowButtons(QCustomAttrs::Close);
    connect(ui->AcceptBtn, &QPushButton::clicked, this, &MessageWidget::onAcceptBtn);
    connect(ui->RejectBtn, &QPushButton::clicked, this, &MessageWidget::onRejectBtn);
}

MessageWidget::~MessageWidget()
{
    // A caller still waiting in exec() gets its loop back; exec() sees the box is gone.
    if (m_eventLoop)
        m_eventLoop->exit(0);
    delete ui;
}

int MessageWidget::exec(QWidget *parent, const QString &title, const QString &text, int buttons,
                        int defaultButton)
{
    m_result = Closed;
    setParent(parent);
    setWindowTitle(title);
    ui->InfoLabel->setText(text);
    ui->AcceptBtn->setVisible(buttons & AcceptButton);
    ui->RejectBtn->setVisible(buttons & RejectButton);

    QPushButton *focus = defaultButton == RejectButton ? ui->RejectBtn : ui->AcceptBtn;
    QPushButton *other = focus == ui->AcceptBtn ? ui->RejectBtn : ui->AcceptBtn;
    other->setDefault(false);
    focus->setFocus(Qt::OtherFocusReason);
    focus->setDefault(true);

    show();
    raise();
    if (parent)
        move(parent->width() / 2 - width() / 2, parent->height() / 2 - height() / 2);
    // setFocus on a hidden widget does not stick; give it again now the box is shown.
    focus->setFocus(Qt::OtherFocusReason);

    // The loop belongs to this call, not to the box: deleting the box while it waits must not
    // delete the loop under the caller's feet.
    QPointer<MessageWidget> self(this);
    QEventLoop loop;
    QPointer<QEventLoop> previous = m_eventLoop;
    m_eventLoop = &loop;
    loop.exec();
    if (!self)
        return Closed;
    m_eventLoop = previous;

    qDebug() << "exec end" << m_result << m_result;
    return m_result;
}

void MessageWidget::onAcceptBtn()
{
    qDebug() << "into accept" << ui->frame->height() << height() << ui->PictureLabel->height();
    m_result = Accepted;
    close();
}

void MessageWidget::onRejectBtn()
{
    m_result = Rejected;
    close();
}

void MessageWidget::onCloseWindow()
{
    m_result = Rejected;
    close();
}

void MessageWidget::closeEvent(QCloseEvent *e)
{
    if (m_eventLoop)
        m_eventLoop->exit(0);
    e->accept();
}

void MessageWidget::onRetranslateUI()
{
    ui->retranslateUi(this);
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}
