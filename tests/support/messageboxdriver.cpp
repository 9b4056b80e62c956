/*
 * Scans the application's widgets on a repeating timer and accepts or rejects each visible message
 * box after noting its text.
 */
#include "messageboxdriver.h"

#include "messagewidget.h"

#include <QApplication>
#include <QLabel>

MessageBoxDriver::MessageBoxDriver(bool accept, int periodMs) : m_accept(accept)
{
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxDriver::answerShownBoxes);
    m_timer.start(periodMs);
}

void MessageBoxDriver::answerShownBoxes()
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        auto *box = qobject_cast<MessageWidget *>(widget);
        if (!box || !box->isVisible())
            continue;
        const auto *info = box->findChild<QLabel *>(QStringLiteral("InfoLabel"));
        // A box without the label still adds an empty string, so answered() counts it too.
        m_texts << (info ? info->text() : QString());
        if (m_inspector)
            m_inspector(box);
        if (m_accept)
            box->onAcceptBtn();
        else
            box->onRejectBtn();
    }
}
