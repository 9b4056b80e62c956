/*
 * Builds a column of check boxes, one per configuration group, and turns the ticked ones into a
 * bit mask that goes out with either the clear or the save command. Every click recomposes the
 * line from the whole column in onSetCfg, so the boxes themselves are the only record of the
 * selection. The page starts in the clear form; a non-zero setVariant rewords it for saving, and a
 * later 0 does not turn it back. The reply check is built from the same command name, so it
 * follows the variant.
 */
#include "cfgclrwidget.h"

#include "timingform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QVBoxLayout>

using namespace timingform;

namespace {
const QString kClear = QStringLiteral("$CFGCLR");
const QString kSave = QStringLiteral("$CFGSAVE");
constexpr int kCustomerInfoBit = 11;
} // namespace

cfgClr_t::cfgClr_t(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower), m_command(kClear)
{
    CfgPanelForm form(this, tr("指令格式说明："));
    m_commandLabel = helpName(this, form, QStringLiteral("label_4"), kClear);
    QLabel *kinds = form.label(QStringLiteral("label_5"), tr("存储的配置种类："), 0, 0);
    kinds->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The bit is a position in the mask, not a row number: the list jumps from 7 to 11 and 14, so
    // each box is stored together with its bit.
    const struct { int bit; QString text; } groups[] = {
        {0, tr("清除CFGPRT配置")},
        {1, tr("清除CFGMSG和CFGNMEA配置")},
        {2, tr("清除CFGTMF、CFGPMF 配置")},
        {3, tr("清除CFGTP配置")},
        {4, tr("清除CFGSYS配置")},
        {5, tr("清除CFGTM配置")},
        {6, tr("清除CFGTIMTH配置")},
        {7, tr("清除CFGWNKROR、CFGLEAPSEC、CFGUTCSTD 配置")},
        {kCustomerInfoBit, tr("清除CFGCSTMINFO 配置")},
        {14, tr("清除CFGFREQMASK配置")},
    };
    auto *column = new QVBoxLayout;
    for (const auto &group : groups) {
        auto *box = new QCheckBox(group.text, form.frame());
        box->setObjectName(QStringLiteral("checkBox_bit%1").arg(group.bit));
        box->setMinimumHeight(24);
        column->addWidget(box);
        m_groups.append({group.bit, box});
        connect(box, &QCheckBox::clicked, this, &cfgClr_t::onSetCfg);
    }
    m_note = new QLabel(tr("*也可以使用$CFGCLR指令直接发送,清除所有配置。"), form.frame());
    m_note->setObjectName(QStringLiteral("label"));
    column->addWidget(m_note);
    form.grid()->addLayout(column, 0, 1);
    form.finish(1);
}

void cfgClr_t::setVariant(int value)
{
    CfgBaseWidget1::setVariant(value);
    if (value == 0)
        return;
    // The save item: the same groups but CFGCSTMINFO, named as the save command names them.
    const QMap<int, QString> names = {
        {0, QStringLiteral("CFGPRT")},   {1, QStringLiteral("CFGMSG、CFGNMEA")},
        {2, QStringLiteral("CFGPMF")},   {3, QStringLiteral("CFGTP")},
        {4, QStringLiteral("CFGGNSS")},  {5, QStringLiteral("CFGTM")},
        {6, QStringLiteral("CFGTIMTH")}, {7, QStringLiteral("CFGWNKROR、CFGLEAPSEC、CFGUTCSTD")},
        {14, QStringLiteral("CFGFREQMASk")},
    };
    for (const Group &group : qAsConst(m_groups)) {
        if (group.bit == kCustomerInfoBit) {
            // Unticked as well as hidden, because onSetCfg looks at isChecked and not at
            // visibility.
            group.box->setChecked(false);
            group.box->hide();
        } else {
            group.box->setText(tr("保存") + names.value(group.bit) + tr("配置"));
        }
    }
    m_command = kSave;
    m_commandLabel->setText(kSave);
    m_note->hide();
}

void cfgClr_t::onSetCfg()
{
    uint mask = 0;
    for (const Group &group : qAsConst(m_groups)) {
        if (group.box->isChecked())
            mask |= 1u << group.bit;
    }
    // Bits 0, 3 and 14 give 0x1 + 0x8 + 0x4000, sent as "$CFGCLR,h4009"; with nothing ticked the
    // line ends in "h0".
    m_composed = QStringLiteral("%1,h%2\r\n").arg(m_command).arg(mask, 0, 16);
    writeCommand(m_composed);
}

void cfgClr_t::onUpdateBuffer(QByteArray data)
{
    // The items have no query: only a set is answered.
    if (!cfgPending || !acceptBytes(data))
        return;
    checkCfgReply(QStringLiteral("$OK,") + m_command.mid(1));
}
