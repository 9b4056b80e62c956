/*
 * Builds the time pulse form and registers its controls with the base class in command order,
 * leaving composing and reading to it. The one rule that cannot be fixed in advance is the width's
 * upper limit, which follows the chosen interval. The base calls beforeCompose ahead of each
 * composition to renew that limit, and the constructor calls it once so that the first limit is in
 * place.
 */
#include "cfgtpwidget.h"

#include "timingform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace timingform;

namespace {
constexpr int kLabelWidth = 220;
// These texts serve both as the list's items and as the values sent and matched, so a position
// means the same interval in both uses.
const QStringList kIntervals = {QStringLiteral("4000000"), QStringLiteral("2000000"), QStringLiteral("1000000"),
                                QStringLiteral("500000"),  QStringLiteral("200000"),  QStringLiteral("100000"),
                                QStringLiteral("50000"),   QStringLiteral("20000"),   QStringLiteral("10000")};
constexpr qint64 kDelayMin = -32768;
constexpr qint64 kDelayMax = 32767;
} // namespace

cfgTp_t::cfgTp_t(QWidget *parent, QTextBrowser *textbrower) : TimingFieldsWidget(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGTP"));
    form.frame()->setMinimumWidth(600);
    nameLabel(form, QStringLiteral("label_5"), tr("脉冲频度(interval)："), 0, kLabelWidth);
    m_interval = form.combo(QStringLiteral("cboBox_interval"), 0, 1);
    m_interval->setMinimumWidth(150);
    m_interval->setEditable(false);
    m_interval->addItems(kIntervals);
    // The first item is 4000000 µs, one pulse every 4 seconds, so the width's first limit is
    // 3999999.
    m_interval->setCurrentIndex(0);
    m_interval->setToolTip(tr("脉冲频度，单位为us"));

    nameLabel(form, QStringLiteral("label_6"), tr("脉冲宽度(width)："), 1, kLabelWidth);
    m_width = form.edit(QStringLiteral("lineEdit_width"), QStringLiteral("500000"), 1, 1);
    m_width->setToolTip(tr("脉冲宽度，单位为us，其最大值不应超过interval-1us"));

    // This row is as tall as its four stacked boxes, so the label is moved to the top to stand
    // beside the first one.
    nameLabel(form, QStringLiteral("label_7"), tr("脉冲相关配置："), 2, kLabelWidth)
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto *switchColumn = new QVBoxLayout;
    const QString switchTexts[4] = {tr("打开授时脉冲输出"), tr("下降沿与整秒对齐"), tr("总是输出授时脉冲"),
                                    tr("TIMTP 语句输出")};
    // The array index is the bit number, so the order of the texts fixes the meaning of the number
    // sent: the first and third boxes give 1 + 4 = 5.
    for (int bit = 0; bit < 4; ++bit) {
        m_switches[bit] = new QCheckBox(switchTexts[bit], form.frame());
        m_switches[bit]->setObjectName(QStringLiteral("checkBox_bit%1").arg(bit));
        switchColumn->addWidget(m_switches[bit]);
    }
    form.grid()->addLayout(switchColumn, 2, 1, 1, 2);

    nameLabel(form, QStringLiteral("label_8"), tr("PPS参考系统时间基准："), 3, kLabelWidth);
    m_ref = form.combo(QStringLiteral("cboBox_ref"), 3, 1);
    m_ref->setMinimumWidth(150);
    m_ref->addItems({QStringLiteral("GPS"), QStringLiteral("BDS"), QStringLiteral("GAL"), QStringLiteral("GLO"),
                     tr("接收机自主")});
    m_ref->setCurrentIndex(0);
    nameLabel(form, QStringLiteral("label_9"), tr("PPS对齐时间系统："), 4, kLabelWidth);
    m_timebase = form.combo(QStringLiteral("cboBox_timebase"), 4, 1);
    m_timebase->setMinimumWidth(150);
    m_timebase->addItems({QStringLiteral("GNSS"), QStringLiteral("UTC")});
    m_timebase->setCurrentIndex(0);

    nameLabel(form, QStringLiteral("label_10"), tr("天线延迟(antDelay)："), 5, kLabelWidth);
    m_antDelay = form.edit(QStringLiteral("lineEdit_antdelay"), QStringLiteral("0"), 5, 1);
    m_antDelay->setToolTip(tr("天线延迟，单位为ns，范围-32768~32767"));
    nameLabel(form, QStringLiteral("label_11"), tr("射频延迟(rfDelay)："), 6, kLabelWidth);
    m_rfDelay = form.edit(QStringLiteral("lineEdit_rfdelay"), QStringLiteral("0"), 6, 1);
    m_rfDelay->setToolTip(tr("射频单元延迟，单位为ns，范围-32768~32767"));
    nameLabel(form, QStringLiteral("label_12"), tr("用户延迟(userDelay)："), 7, kLabelWidth);
    m_userDelay = form.edit(QStringLiteral("lineEdit_userdelay"), QStringLiteral("0"), 7, 1);
    m_userDelay->setToolTip(tr("用户自设定延迟，单位为ns"));
    form.finish(8);

    setCommandName(QStringLiteral("$CFGTP"));
    // The key, eight fields and the checksum make ten parts; longer replies are accepted as well.
    setReplyParts(10, false);
    // An interval the list does not offer leaves the list's choice, as the list can show no other.
    addChoice(m_interval, kIntervals, UnknownValue::KeepsChoice);
    // Registered without a range, because the limit depends on the interval and is set by
    // beforeCompose.
    addEdit(m_width, tr("脉冲宽度(width)："));
    addSwitches({m_switches[0], m_switches[1], m_switches[2], m_switches[3]});
    addChoice(m_ref, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                      QStringLiteral("4")});
    addChoice(m_timebase, {QStringLiteral("0"), QStringLiteral("1")});
    addEdit(m_antDelay, tr("天线延迟(antDelay)："), CfgValueRule::integer(kDelayMin, kDelayMax));
    addEdit(m_rfDelay, tr("射频延迟(rfDelay)："), CfgValueRule::integer(kDelayMin, kDelayMax));
    // No range is given here, unlike for the two delays above, so the default rule applies.
    addEdit(m_userDelay, tr("用户延迟(userDelay)："));
    // Must come after the width is registered, since addEdit sets a rule of its own and would
    // replace this one.
    beforeCompose();
}

void cfgTp_t::beforeCompose()
{
    // An interval of 1000000 allows widths from 0 to 999999.
    const qint64 interval = m_interval->currentText().toLongLong();
    // Keeps the present rule while the interval is unchanged. The stored value starts at -1, which
    // no list item equals, so the first call does set a rule.
    if (interval == m_ruledInterval)
        return;
    m_ruledInterval = interval;
    // QLineEdit does not own its validator, so the old one would stay behind after each change of
    // interval. It is fetched before the new rule replaces it and deleted afterwards, so the edit
    // is not left pointing at a deleted object. This relies on setValueRule installing a new
    // validator and not reusing the old one.
    const QValidator *previous = m_width->validator();
    setValueRule(m_width, CfgValueRule::integer(0, interval - 1), tr("脉冲宽度(width)："));
    delete previous;
}
