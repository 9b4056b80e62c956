#pragma once
// The suite's message box: a frameless child of the caller's top-level window, centred on the
// caller's window (or on the top-level window when it does not fit there) and always inside the
// screen, run in a local event loop until it closes. One instance is reused for every question of
// its owner.

#include "qcustomwindow.h"

#include <QPointer>

class QEventLoop;

namespace Ui {
class MessageWidget;
}

class MessageWidget : public QCustomWindow
{
    Q_OBJECT

public:
    // Button bits of exec(), the same values as the toolkit's standard OK and Cancel buttons.
    enum Button { AcceptButton = 0x400, RejectButton = 0x400000 };
    // Answers of exec(). Only Accepted is consent: a box closed any other way is not.
    enum Answer { Closed = -1, Rejected = 0, Accepted = 1 };

    explicit MessageWidget(QWidget *parent = nullptr);
    ~MessageWidget() override;

    // Shows the box over parent (see above), with the buttons whose bits are set, and
    // waits for the answer: 1 accept, 0 reject or the title bar's close button, -1 closed otherwise.
    int exec(QWidget *parent, const QString &title, const QString &text, int buttons, int defaultButton);
    // Asks once, with the accept and reject buttons (accept the default), in a box made for the
    // question and gone after it: true only for accept.
    static bool confirm(QWidget *parent, const QString &title, const QString &text);

public slots:
    void onAcceptBtn();
    void onRejectBtn();
    void onCloseWindow() override;
    void onRetranslateUI() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    Ui::MessageWidget *ui;
    int m_result = Closed;
    QPointer<QEventLoop> m_eventLoop;
};
