/*
 * Lays out two pages of timing limits and registers their controls with TimingFieldsWidget, which
 * handles the command from there. In each constructor the controls are created first and then
 * registered in the order in which the command carries its fields, so moving an add call would
 * move a value to another field.
 */
#include "cfgthresholdwidgets.h"

#include "timingform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace timingform;

cfgTimth_t::cfgTimth_t(QWidget *parent, QTextBrowser *textbrower) : TimingFieldsWidget(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGTIMTH"));
    form.frame()->setMinimumWidth(600);
    nameLabel(form, QStringLiteral("label_5"), tr("TIMTP中Quality标识2门限："), 0);
    m_timTP = form.edit(QStringLiteral("lineEdit_timTP"), QString(), 0, 1);
    rangeText(form, QStringLiteral("label_7"), m_timTP, tr("取值范围50~200，单位为ns"), tr("取值范围50~200，单位为ns"), 0);
    nameLabel(form, QStringLiteral("label_6"), tr("非目标系统授时下的时间转换空窗等待时间："), 1);
    m_nanTa = form.edit(QStringLiteral("lineEdit_NanTa"), QString(), 1, 1);
    rangeText(form, QStringLiteral("label_8"), m_nanTa, tr("取值范围0~45，单位为s"), tr("取值范围0~45，单位为s"), 1);
    form.finish(2);

    setCommandName(QStringLiteral("$CFGTIMTH"));
    // The part count is the number of registered fields plus two, here 4 + 2; a further field has
    // to raise it.
    setReplyParts(6, false);
    // The limits appear twice, in the range text beside the edit and in this rule, and must be
    // changed together.
    addEdit(m_timTP, tr("TIMTP中Quality标识2门限："), CfgValueRule::integer(50, 200));
    addEdit(m_nanTa, tr("非目标系统授时下的时间转换空窗等待时间："), CfgValueRule::integer(0, 45));
    // Not shown: "0" until the receiver reports its own values.
    addKeptField(QStringLiteral("0"));
    // The two kept fields come last because they are the third and fourth values of the line.
    addKeptField(QStringLiteral("0"));
}

cfgPmf_t::cfgPmf_t(QWidget *parent, QTextBrowser *textbrower) : TimingFieldsWidget(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGPMF\n"));
    form.frame()->setMinimumWidth(600);
    constexpr int labelWidth = 230;
    nameLabel(form, QStringLiteral("label_5"), tr("卫星截止角："), 0, labelWidth);
    m_maskAngle = form.edit(QStringLiteral("lineEdit_maskangle"), QStringLiteral("15"), 0, 1);
    nameLabel(form, QStringLiteral("label_6"), tr("最少卫星个数："), 1, labelWidth);
    m_minSatNum = form.combo(QStringLiteral("cboBox_minsatnum"), 1, 1);
    m_minSatNum->setMinimumWidth(150);
    // One list serves as both the entries and the codes, so the number shown and the number
    // written cannot drift apart: index 3 shows and writes "4".
    QStringList counts;
    for (int n = 1; n <= 10; ++n)
        counts << QString::number(n);
    m_minSatNum->addItems(counts);
    m_minSatNum->setCurrentIndex(0);
    nameLabel(form, QStringLiteral("label_7"), tr("可用卫星的最低C/N0低："), 2, labelWidth);
    m_cn0th = form.edit(QStringLiteral("lineEdit_cn0th"), QStringLiteral("15"), 2, 1);
    form.finish(3);
    auto *spare = new QLabel(this);
    spare->setObjectName(QStringLiteral("label_state"));
    spare->setMinimumHeight(25);
    layout()->addWidget(spare);

    setCommandName(QStringLiteral("$CFGPMF"));
    setReplyParts(5, true);
    // Registered without a CfgValueRule, unlike the edits of cfgTimth_t, so this page states no
    // limits for the angle or the C/N0 value.
    addEdit(m_maskAngle, tr("卫星截止角："));
    // The command carries the count itself (index + 1); a count outside 1 to 10 fails the read.
    addChoice(m_minSatNum, counts);
    addEdit(m_cn0th, tr("可用卫星的最低C/N0低："));
}
