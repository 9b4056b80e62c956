/*
 * Builds the timing mode form and registers its six controls with the base class, which from then
 * on composes the command and reads replies into them. The order of the addChoice and addEdit
 * calls is the order of the values in the line, so it must follow the command and not the layout.
 * The mode list is filled before it is registered, so filling it composes nothing.
 */
#include "cfgtmwidget.h"

#include "timingform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace timingform;

cfgTm_t::cfgTm_t(QWidget *parent, QTextBrowser *textbrower) : TimingFieldsWidget(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGTM\n"));
    form.frame()->setMinimumWidth(600);
    nameLabel(form, QStringLiteral("label_5"), tr("授时模式："), 0);
    m_mode = form.combo(QStringLiteral("cboBox_timemode"), 0, 1);
    m_mode->setMinimumWidth(150);
    m_mode->setMaximumWidth(400);
    // The item order is part of the protocol, as the position picks the value sent: the third item
    // sends "2".
    m_mode->addItems({tr("单点实时定位授时"), tr("定点授时"), tr("自主优化定点位置授时"),
                      tr("自主优化定点位置授时（保存位置）")});
    m_mode->setCurrentIndex(0);

    nameLabel(form, QStringLiteral("label_6"), tr("自主优化时间(S)："), 1);
    m_duration = form.edit(QStringLiteral("lineEdit_duration"), QStringLiteral("10000"), 1, 1);
    rangeText(form, QStringLiteral("label_11"), m_duration, tr("取值范围0,30~10800,为0时为自动判定模式，单位秒"),
              tr("取值范围0，30~10800，为0时为自动判定模式，单位秒"), 1);
    nameLabel(form, QStringLiteral("label_7"), tr("收敛精度门限(cm)："), 2);
    m_accuracy = form.edit(QStringLiteral("lineEdit_accuracy"), QStringLiteral("200"), 2, 1);
    rangeText(form, QStringLiteral("label_12"), m_accuracy, tr("取值范围0,200~10000，单位厘米"),
              tr("取值范围0，200~10000，单位厘米"), 2);
    nameLabel(form, QStringLiteral("label_8"), tr("定点模式纬度："), 3);
    m_lat = form.edit(QStringLiteral("lineEdit_lat"), QStringLiteral("40"), 3, 1);
    rangeText(form, QStringLiteral("label_13"), m_lat, tr("取值范围-90~90，单位度"), tr("取值范围-90~90，单位度"), 3);
    nameLabel(form, QStringLiteral("label_9"), tr("定点模式经度："), 4);
    m_lon = form.edit(QStringLiteral("lineEdit_lon"), QStringLiteral("116"), 4, 1);
    rangeText(form, QStringLiteral("label_14"), m_lon, tr("取值范围-180~180，单位度"), tr("取值范围-180~180，单位度"),
              4);
    nameLabel(form, QStringLiteral("label_10"), tr("定点模式高程："), 5);
    m_hgt = form.edit(QStringLiteral("lineEdit_hgt"), QStringLiteral("100"), 5, 1);
    rangeText(form, QStringLiteral("label_15"), m_hgt, tr("取值范围-500~20000，单位米"),
              tr("取值范围-500~20000，单位米"), 5);
    form.finish(6);

    setCommandName(QStringLiteral("$CFGTM"));
    // Eight parts are the key, six fields and the checksum. The count is a minimum, so a longer
    // reply is accepted and the parts after the sixth field are not used.
    setReplyParts(8, false);
    // A reply whose mode is none of these four values fails the query, because the default for
    // unknown values applies.
    addChoice(m_mode, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The ranges the form states; a value outside them composes no line.
    addEdit(m_duration, tr("自主优化时间(S)："), CfgValueRule::integer(30, 10800).orExactly(0));
    // Zero is allowed in addition to the range, so 0 and 500 are accepted while 150 is not. The
    // duration above works the same way with 30 to 10800.
    addEdit(m_accuracy, tr("收敛精度门限(cm)："), CfgValueRule::integer(200, 10000).orExactly(0));
    addEdit(m_lat, tr("定点模式纬度："), CfgValueRule::decimal(-90, 90));
    addEdit(m_lon, tr("定点模式经度："), CfgValueRule::decimal(-180, 180));
    addEdit(m_hgt, tr("定点模式高程："), CfgValueRule::decimal(-500, 20000));
}
