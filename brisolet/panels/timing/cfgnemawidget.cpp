/*
 * Offers the NMEA version as a single combo and leaves composing and reading to
 * TimingFieldsWidget, which is told the command name and the code of each entry.
 */
#include "cfgnemawidget.h"

#include "panels/config/cfgpanelform.h"

#include <QComboBox>
#include <QLabel>

cfgNemawidget_t::cfgNemawidget_t(QWidget *parent, QTextBrowser *textbrower) : TimingFieldsWidget(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGNMEA\n"));
    form.frame()->setMinimumWidth(600);
    form.label(QStringLiteral("label_5"), tr("NMEA协议版本："), 0, 0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version = form.combo(QStringLiteral("cboBox_UTCSELECT"), 0, 1);
    m_version->addItems({QStringLiteral("4.1"), QStringLiteral("4.11")});
    m_version->setCurrentIndex(0);
    form.finish(1);

    setCommandName(QStringLiteral("$CFGNMEA"));
    setReplyParts(3, false);
    setLowerCaseReply(true);
    // Codes pair with the entries by position; "h52" has to stay last, as unknown codes choose the
    // last entry.
    addChoice(m_version, {QStringLiteral("h51"), QStringLiteral("h52")}, UnknownValue::ChoosesLast);
}
