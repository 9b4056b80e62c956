/*
 * Builds three pages: the UTC standard, the leap seconds and the week rollover. Each constructor
 * makes its controls and then registers them with TimingFieldsWidget in the field order of its
 * command; combos are given a list of codes that match their entries by position. The pages differ
 * mainly in their fields, except that the rollover page serves two commands and swaps the name in
 * setVariant.
 */
#include "cfgtimescalewidgets.h"

#include "timingform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace timingform;

namespace {
const QString kGpsWeeks = QStringLiteral("$CFGWNKROR");
const QString kIrnssWeeks = QStringLiteral("$CFGIRNSSWNKROR");
} // namespace

cfgUtcSTDwidget_t::cfgUtcSTDwidget_t(QWidget *parent, QTextBrowser *textbrower)
    : TimingFieldsWidget(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGUTCSTD\n"));
    form.frame()->setMinimumWidth(600);
    nameLabel(form, QStringLiteral("label_5"), tr("UTC标准选择"), 0);
    m_standard = form.combo(QStringLiteral("cboBox_UTCSELECT"), 0, 1);
    m_standard->setMinimumWidth(150);
    m_standard->addItems({QStringLiteral("USNO(GPS)"), QStringLiteral("NTSC(BDS)"), QStringLiteral("TBD(GAL)"),
                          QStringLiteral("SU(GLO)"), tr("自动")});
    m_standard->setCurrentIndex(0);
    form.finish(1);

    setCommandName(QStringLiteral("$CFGUTCSTD"));
    setReplyParts(3, true);
    // The codes are spelled out because the index is not enough: the automatic entry has index 4
    // but writes "255". Entries and codes must keep the same order and length.
    addChoice(m_standard, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("255")});
}

cfgLeapsec_t::cfgLeapsec_t(QWidget *parent, QTextBrowser *textbrower) : TimingFieldsWidget(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGLEAPSEC\n"));
    form.frame()->setMinimumWidth(600);
    constexpr int labelWidth = 170;
    nameLabel(form, QStringLiteral("label_5"), tr("闰秒模式："), 0, labelWidth);
    m_mode = form.combo(QStringLiteral("cboBox_leapmode"), 0, 1);
    m_mode->setMinimumWidth(150);
    m_mode->addItems({tr("Firmware 默认闰秒"), tr("User 配置闰秒模式"), tr("自动推算模式")});
    m_mode->setCurrentIndex(0);
    nameLabel(form, QStringLiteral("label_6"), tr("电文解析UTC："), 1, labelWidth);
    m_navBit = form.combo(QStringLiteral("cboBox_navbit"), 1, 1);
    m_navBit->setMinimumWidth(150);
    m_navBit->addItems({tr("不使能"), tr("使能")});
    m_navBit->setCurrentIndex(0);

    const QString range = tr("取值范围0~255");
    nameLabel(form, QStringLiteral("label_7"), tr("用户设置GPS闰秒："), 2, labelWidth);
    m_gps = form.edit(QStringLiteral("lineEdit_gpsLeapsec"), QStringLiteral("18"), 2, 1);
    nameLabel(form, QStringLiteral("label_8"), tr("用户设置BDS闰秒："), 3, labelWidth);
    m_bds = form.edit(QStringLiteral("lineEdit_bdsLeapsec"), QStringLiteral("4"), 3, 1);
    nameLabel(form, QStringLiteral("label_9"), tr("用户设置GAL闰秒："), 4, labelWidth);
    m_gal = form.edit(QStringLiteral("lineEdit_galLeapsec"), QStringLiteral("8"), 4, 1);
    // The tooltip repeats the 0 to 255 limits given to addEdit below; a new range has to be set in
    // both places.
    for (QLineEdit *edit : {m_gps, m_bds, m_gal}) {
        edit->setMaximumWidth(250);
        edit->setToolTip(range);
    }
    form.finish(5);

    setCommandName(QStringLiteral("$CFGLEAPSEC"));
    // Five fields plus two, the same reckoning as on the other pages.
    setReplyParts(7, false);
    // Mode and message switch go first, then the GPS, BDS and GAL seconds, as in the command line.
    addChoice(m_mode, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    addChoice(m_navBit, {QStringLiteral("0"), QStringLiteral("1")});
    addEdit(m_gps, tr("用户设置GPS闰秒："), CfgValueRule::integer(0, 255));
    addEdit(m_bds, tr("用户设置BDS闰秒："), CfgValueRule::integer(0, 255));
    addEdit(m_gal, tr("用户设置GAL闰秒："), CfgValueRule::integer(0, 255));
}

cfgWnkror_t::cfgWnkror_t(QWidget *parent, QTextBrowser *textbrower) : TimingFieldsWidget(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明："));
    // The name has a label of its own, kept in a member, because setVariant changes it after the
    // form is built.
    m_commandLabel = helpName(this, form, QStringLiteral("label_4"), kGpsWeeks);
    form.frame()->setMinimumWidth(600);
    constexpr int labelWidth = 220;
    nameLabel(form, QStringLiteral("label_5"), tr("使能千周翻转模式："), 0, labelWidth);
    m_enable = form.combo(QStringLiteral("cboBox_enable"), 0, 1);
    m_enable->setMinimumWidth(150);
    // The command carries the index: 0 turns the rollover mode on.
    m_enable->addItems({tr("可以"), tr("不可以")});
    m_enable->setCurrentIndex(0);
    nameLabel(form, QStringLiteral("label_6"), tr("千周内起始周："), 1, labelWidth);
    m_baseWeek = form.edit(QStringLiteral("lineEdit_basewnk"), QStringLiteral("4"), 1, 1);
    m_baseWeek->setToolTip(tr("取值范围0~1023"));
    nameLabel(form, QStringLiteral("label_7"), tr("累计翻转次数："), 2, labelWidth);
    m_rollovers = form.edit(QStringLiteral("lineEdit_rollnum"), QStringLiteral("18"), 2, 1);
    m_rollovers->setToolTip(tr("从1980开始计算的GPS周翻转次数"));
    form.finish(3);

    setCommandName(kGpsWeeks);
    setReplyParts(5, false);
    addChoice(m_enable, {QStringLiteral("0"), QStringLiteral("1")});
    // The GPS week number is broadcast in ten bits and starts again after 1023, so the start week
    // lies within 0 to 1023.
    addEdit(m_baseWeek, tr("千周内起始周："), CfgValueRule::integer(0, 1023));
    // No rule is given for the rollover count; its tooltip explains the value but names no range.
    addEdit(m_rollovers, tr("累计翻转次数："));
}

// Only the name differs between the two systems: the rows, codes and part count set in the
// constructor serve both. The label and the command name are set together so that the page shows
// what it composes, and both are in place before the base class gets the value. A later 0 switches
// back to the GPS name.
void cfgWnkror_t::setVariant(int value)
{
    const QString name = value == 0 ? kGpsWeeks : kIrnssWeeks;
    m_commandLabel->setText(name);
    setCommandName(name);
    TimingFieldsWidget::setVariant(value);
}
