#include "messagewidget.h"

#include "ui_messagewidget.h"

#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QScreen>

namespace {

// The part of the top-level window that its screen shows, in the window's own coordinates.
QRect shownArea(QWidget *host)
{
    QRect area = host->rect();
    if (const QScreen *screen = host->screen()) {
        const QRect available = screen->availableGeometry();
        area &= QRect(host->mapFromGlobal(available.topLeft()), available.size());
    }
    return area.isEmpty() ? host->rect() : area;
}

QPoint centredOn(const QRect &anchor, const QSize &size)
{
    return QPoint(anchor.x() + anchor.width() / 2 - size.width() / 2,
                  anchor.y() + anchor.height() / 2 - size.height() / 2);
}

// Where a box of `size` opens inside the top-level window `host` for the caller's window `caller`:
// centred on the caller's window when that is shown and the box fits on the screen there, else
// centred on the top-level window; never beyond what the screen shows of it.
QPoint openingPosition(QWidget *caller, QWidget *host, const QSize &size)
{
    const QRect area = shownArea(host);
    QRect box(centredOn(host->rect(), size), size);
    if (caller != host && caller->isVisible()) {
        const QRect onCaller(centredOn(QRect(caller->mapTo(host, QPoint(0, 0)), caller->size()), size), size);
        box = area.contains(onCaller) ? onCaller : QRect(centredOn(area, size), size);
    } else if (!area.contains(box)) {
        box.moveTopLeft(centredOn(area, size));
    }
    // A box larger than the shown area keeps its top left corner (title bar and close button) in it.
    box.moveLeft(qMax(area.left(), qMin(box.left(), area.right() + 1 - size.width())));
    box.moveTop(qMax(area.top(), qMin(box.top(), area.bottom() + 1 - size.height())));
    return box.topLeft();
}

} // namespace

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
    // A child of the caller's top-level window, not of the caller itself: a small sub-window would
    // clip the box, and a hidden one would hide it.
    QWidget *host = parent ? parent->window() : nullptr;
    setParent(host);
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
    if (host)
        move(openingPosition(parent, host, size()));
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

bool MessageWidget::confirm(QWidget *parent, const QString &title, const QString &text)
{
    // On the heap: the caller's window may go while the box waits, and takes the box with it.
    QPointer<MessageWidget> box = new MessageWidget(parent ? parent->window() : nullptr);
    const int answer = box->exec(parent, title, text, AcceptButton | RejectButton, AcceptButton);
    delete box;
    return answer == Accepted;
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
