/*
 * Builds one command line from two list boxes and selects in them the groups that a listing line
 * names. The boxes also limit what can be read: a line with a group they do not hold is refused.
 * Selecting an entry in parseReply raises the same signal as a user's choice, so a read that
 * changes a box also recomposes the command.
 */
#include "cfgsignalgroupwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"

#include <QComboBox>
#include <QLabel>

cfgSignalGroupWidget::cfgSignalGroupWidget(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    CfgPanelForm form(this, tr("指令格式说明： CONFIG SIGNALGROUP [Master Antenna] [Slave Antenna]"));
    QLabel *intro = form.label(QStringLiteral("label"),
                               tr("VX8系列模组 均支持多种不同系统与频点的组合方式，可根据需求进行调整；"), 0, 0, 3);
    intro->setWordWrap(true);
    form.label(QStringLiteral("label_2"), QStringLiteral("SIGNALGROUP"), 1, 0);
    m_master = form.combo(QStringLiteral("comboBox_master"), 1, 1);
    m_master->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                        QStringLiteral("8")});
    // Entry 0 stands for no slave group; onSetCfg sends the groups from entry 1 on.
    m_slave = form.combo(QStringLiteral("comboBox_slave"), 1, 2);
    m_slave->addItems({QString(), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("6")});
    QLabel *note = form.label(
        QStringLiteral("label_4"),
        tr("注：该指令配置后，模组会进行重启，该指令会自动保存。配置该功能前，务必确保其它配置已经保存，否则该功能的配置使得模组重启，会导致其它配置指令未被模组保存。"),
        2, 0, 3);
    note->setWordWrap(true);
    form.finish(3);

    // Connected after the boxes are filled: adding the first items moves the index from -1 to 0
    // and would compose at once.
    connect(m_master, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgSignalGroupWidget::onSetCfg);
    connect(m_slave, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgSignalGroupWidget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgSignalGroupWidget::~cfgSignalGroupWidget() = default;

void cfgSignalGroupWidget::onSetCfg()
{
    m_command = QStringLiteral("CONFIG SIGNALGROUP ") + m_master->currentText();
    // Master 3 and slave 5 give "CONFIG SIGNALGROUP 3 5"; with slave entry 0 the line ends after
    // the 3.
    if (m_slave->currentIndex() > 0)
        m_command += QLatin1Char(' ') + m_slave->currentText();
    m_command += QStringLiteral("\r\n");
    writeCommand(m_command);
}

void cfgSignalGroupWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,SIGNALGROUP,"), QStringLiteral("$CONFIG,signalgroup,"));
    else
        checkEchoLines();
}

bool cfgSignalGroupWidget::parseReply(QString line)
{
    const QStringList fields = CfgReply::splitFields(line.toUpper());
    // Field 4 is the master and the last field the checksum: six fields carry the master alone,
    // seven add the slave as field 5.
    if (fields.size() != 6 && fields.size() != 7)
        return false;
    // A group the boxes do not offer is no reading of the receiver's setting.
    const int master = m_master->findText(fields.at(4));
    const bool hasSlave = fields.size() == 7;
    const int slave = hasSlave ? m_slave->findText(fields.at(5)) : -1;
    // Both groups are checked before either box moves, so a refused line changes nothing.
    if (master < 0 || (hasSlave && slave < 0))
        return false;
    m_master->setCurrentIndex(master);
    if (hasSlave)
        m_slave->setCurrentIndex(slave);
    return true;
}
