#include "cfgoptionlinewidget.h"

#include <QLineEdit>

CfgOptionLineWidget::CfgOptionLineWidget(QWidget *parent, QTextBrowser *editor, const QString &key, bool lowerCaseKey)
    : CfgBaseWidget1(parent, editor), m_key(key), m_lowerCaseKey(lowerCaseKey)
{
    // A good read composes once; building the panel composes nothing.
    setComposer([this] { compose(); });
}

void CfgOptionLineWidget::onSetConfig()
{
    userChanged();
    compose();
}

void CfgOptionLineWidget::compose()
{
    QList<QLineEdit *> used;
    m_command = composeLine(&used);
    writeCommand(m_command, used);
}

void CfgOptionLineWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending) {
        // The comma ends the key: "$CONFIG,MMP," is not "$CONFIG,MMPL,".
        const QString key = QStringLiteral("$CONFIG,") + m_key + QLatin1Char(',');
        checkPollReply(key, m_lowerCaseKey ? QStringLiteral("$CONFIG,") + m_key.toLower() + QLatin1Char(',') : QString());
    } else {
        checkEchoLines();
    }
}
