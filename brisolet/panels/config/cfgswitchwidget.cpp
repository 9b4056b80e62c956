/*
 * Drives a two-button panel in both directions. A click composes a CONFIG line from the button
 * state and hands it to the base class, while received bytes are checked either as the answer to a
 * poll or as the echo of a written command. The key given at construction ties both directions
 * together, since it appears in the command and in the reply prefixes.
 */
#include "cfgswitchwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"

#include <QDebug>
#include <QRadioButton>

CfgSwitchWidget::CfgSwitchWidget(QWidget *parent, QTextBrowser *textbrower, const QString &key,
                                 const CfgSwitchTexts &texts)
    : CfgBaseWidget1(parent, textbrower), m_key(key)
{
    CfgPanelForm form(this, texts.format);
    form.label(QStringLiteral("label"), texts.description, 0, 0, 2);
    m_radioYes = form.radio(QStringLiteral("radio_Yes"), texts.enable, 1, 0);
    m_radioNo = form.radio(QStringLiteral("radio_No"), texts.disable, 1, 1);
    form.finish(2);

    // Only a click recomposes; checking a button from a reply does not.
    for (QAbstractButton *button : form.buttons())
        connect(button, &QAbstractButton::clicked, this, &CfgSwitchWidget::onSetCfg);
}

QString CfgSwitchWidget::composeCommand() const
{
    // Only the "No" button is read, so a panel with neither button checked composes ENABLE.
    return QStringLiteral("CONFIG %1 %2 \r\n")
        .arg(m_key, m_radioNo->isChecked() ? QStringLiteral("DISABLE") : QStringLiteral("ENABLE"));
}

void CfgSwitchWidget::onSetCfg()
{
    writeCommand(composeCommand());
}

void CfgSwitchWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // A poll reply is looked for under the key as given and in lower case.
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,") + m_key, QStringLiteral("$CONFIG,") + m_key.toLower());
    else
        checkEchoReply(QStringLiteral("$command,CONFIG ") + m_key);
}

bool CfgSwitchWidget::parseReply(QString line)
{
    // Upper-casing first lets a lower-case reply match the words below.
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // The state word is taken from index 4 of exactly six fields; any other count or word returns
    // false and leaves the buttons alone.
    if (fields.size() != 6)
        return false;
    if (fields.at(4).contains(QLatin1String("ENABLE"))) {
        m_radioYes->setChecked(true);
        return true;
    }
    if (fields.at(4).contains(QLatin1String("DISABLE"))) {
        m_radioNo->setChecked(true);
        return true;
    }
    return false;
}
