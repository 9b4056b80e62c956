/*
 * Two panels write a CONFIG command from their radio buttons, the second with a timeout typed
 * beside one of them. Their slots always compose from the current state of the controls, so it
 * does not matter which control changed. Replies to a query are accepted with an upper-case or a
 * lower-case key, and parseReply then selects the matching button. In the timeout panel the value
 * 0 stands for off in both directions.
 */
#include "cfgcarrierdgpswidgets.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

cfgCarrierPhaseWidget::cfgCarrierPhaseWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明： CONFIG RTCMPHASERATE"));
    form.label(QStringLiteral("label"), tr("设置与RTCM编码的载波相位变化的数值符号相同或相反"), 0, 0, 2);
    m_same = form.radio(QStringLiteral("radio_Yes"), tr("相同*"), 1, 0);
    m_opposite = form.radio(QStringLiteral("radio_No"), tr("相反"), 1, 1);
    form.finish(2);
    for (QRadioButton *button : {m_same, m_opposite})
        connect(button, &QRadioButton::clicked, this, &cfgCarrierPhaseWidget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgCarrierPhaseWidget::~cfgCarrierPhaseWidget() = default;

void cfgCarrierPhaseWidget::onSetCfg()
{
    // POSITIVE is the default: it is written unless the opposite button is checked, even when
    // neither is.
    writeCommand(QStringLiteral("CONFIG RTCMPHASERATE ")
                 + (m_opposite->isChecked() ? QStringLiteral("NEGATIVE \r\n") : QStringLiteral("POSITIVE \r\n")));
}

void cfgCarrierPhaseWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,RTCMPHASERATE,"), QStringLiteral("$CONFIG,rtcmphaserate,"));
    else
        checkEchoReply(QStringLiteral("$command,CONFIG RTCMPHASERATE"));
}

bool cfgCarrierPhaseWidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // Exactly six fields are required, with the sign word in the fifth.
    if (fields.size() != 6)
        return false;
    if (fields.at(4).contains(QLatin1String("POSITIVE")))
        m_same->setChecked(true);
    else if (fields.at(4).contains(QLatin1String("NEGATIVE")))
        m_opposite->setChecked(true);
    else
        return false;
    return true;
}

cfgDgpstimewidget::cfgDgpstimewidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG DGPS TIMEOUT"));
    // The button has no text because the timeout field beside it serves as its caption.
    m_on = form.radio(QStringLiteral("rdio_Dgps_on"), QString(), 0, 0);
    m_timeout = form.edit(QStringLiteral("lineEdit"), QString(), 0, 1);
    form.label(QStringLiteral("label"), tr("取值范围0-1800s，默认值为300s"), 0, 2);
    m_off = form.radio(QStringLiteral("rdio_Dgps_off"), tr("关闭伪距差分定位功能"), 1, 0, 3);
    form.finish(2);

    setValueRule(m_timeout, CfgValueRule::integer(0, 1800), tr("差分龄期"));
    // The panel starts in the off state; this runs before the connections below, so it writes no
    // command.
    m_on->setChecked(false);
    m_off->setChecked(true);
    for (QRadioButton *button : {m_on, m_off})
        connect(button, &QRadioButton::clicked, this, &cfgDgpstimewidget::onSetConfig);
    // Typing while off is selected also runs the slot, which then still writes a timeout of 0.
    connect(m_timeout, &QLineEdit::textChanged, this, &cfgDgpstimewidget::onSetConfig);
    setComposer([this] { onSetConfig(); });
    // Nothing is composed yet: the editor receives a command only from a choice or a good read.
    m_timeout->setPlaceholderText(QStringLiteral("300s"));
}

cfgDgpstimewidget::~cfgDgpstimewidget() = default;

void cfgDgpstimewidget::onSetConfig()
{
    // With 300 typed the command is "CONFIG DGPS TIMEOUT 300". m_timeout is passed along only
    // here, since the off command does not use its text.
    if (m_on->isChecked())
        writeCommand(QStringLiteral("CONFIG DGPS TIMEOUT ") + m_timeout->text() + QStringLiteral("\r\n"), {m_timeout});
    else if (m_off->isChecked())
        writeCommand(QStringLiteral("CONFIG DGPS TIMEOUT 0\r\n"));
    else
        writeCommand(QString());
}

void cfgDgpstimewidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,DGPS,"), QStringLiteral("$CONFIG,dgps,"));
    else
        checkEchoReply(QStringLiteral("$command,CONFIG DGPS"));
}

bool cfgDgpstimewidget::parseReply(QString line)
{
    const QStringList fields = CfgReply::splitFields(line);
    // The prefix names only DGPS, so the fifth field must confirm that the line is about the
    // timeout.
    if (fields.size() != 7 || !fields.at(4).contains(QLatin1String("TIMEOUT"), Qt::CaseInsensitive))
        return false;
    // toInt() also gives 0 for text that is not a number, which then selects off.
    if (fields.at(5).toInt() != 0) {
        // Must come before setText: its textChanged runs onSetConfig, which would otherwise find
        // off selected and write 0 instead of the value read.
        m_on->setChecked(true);
        m_timeout->setText(fields.at(5));
    } else {
        // The timeout field keeps its text, so the earlier value is still there when the user
        // switches on again.
        m_off->setChecked(true);
    }
    return true;
}
