/*
 * Builds a page with a single centred notice and overrides the buffer slot with an empty body, so
 * data arriving there changes nothing on the page.
 */
#include "cfgunavailablewidget.h"

#include <QLabel>
#include <QVBoxLayout>

CfgUnavailableWidget::CfgUnavailableWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower)
{
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(unavailableText(), this);
    m_label->setObjectName(QStringLiteral("label_unavailable"));
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
}

QString CfgUnavailableWidget::unavailableText()
{
    return tr("该配置项暂不可用");
}

void CfgUnavailableWidget::onUpdateBuffer(QByteArray data)
{
    Q_UNUSED(data)
}
