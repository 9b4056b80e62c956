/*
 * Builds two configuration panels, turns their controls into command text and turns the receiver's
 * replies back into control states. A click or a changed value runs the panel's compose slot,
 * which rebuilds the whole command from the current controls and hands it to writeCommand.
 * Incoming bytes pass acceptBytes first, then go to the poll check while pollPending is set and to
 * the echo check otherwise. parseReply takes one line; a text or rate it changes fires the same
 * signals, so the command is composed again.
 */
#include "cfgportwidgets.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace {
// The position of a key here is also the index into m_rates that parseReply uses, so the order
// must stay COM1, COM2, COM3.
const QStringList kComKeys = {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")};
} // namespace

CfgComWidget::CfgComWidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明： Config SerialPort Baud"));
    const QString labels[3] = {tr("COM1 波特率"), tr("COM2波特率"), tr("COM3波特率")};
    for (int i = 0; i < 3; ++i) {
        m_checks[i] = form.check(QStringLiteral("checkBoxCom%1").arg(i + 1), labels[i], i, 0);
        m_rates[i] = form.combo(QStringLiteral("Baud%1ComboBox").arg(i + 1), i, 1);
        m_rates[i]->addItems(baudRates());
        m_rates[i]->setCurrentText(QStringLiteral("460800"));
    }
    form.finish(3);
    // Connected in a second loop because addItems and setCurrentText change the index: connected
    // earlier, they would run onSetComCfg while later entries of m_checks are still null.
    for (int i = 0; i < 3; ++i) {
        connect(m_rates[i], QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CfgComWidget::onSetComCfg);
        connect(m_checks[i], &QCheckBox::clicked, this, &CfgComWidget::onSetComCfg);
    }
    // Nothing is composed yet: the editor keeps what it holds until a choice or a good read.
    setComposer([this] { onSetComCfg(); });
}

CfgComWidget::~CfgComWidget() = default;

const QStringList &CfgComWidget::baudRates()
{
    static const QStringList rates = {QStringLiteral("9600"),   QStringLiteral("19200"),  QStringLiteral("38400"),
                                      QStringLiteral("57600"),  QStringLiteral("115200"), QStringLiteral("230400"),
                                      QStringLiteral("460800"), QStringLiteral("921600")};
    return rates;
}

// Rebuilds the text from nothing on each call. With COM1 and COM3 checked at 460800 it holds
// "Config com1 460800" and "Config com3 460800", each ended by CR LF; with no box checked it is
// empty.
void CfgComWidget::onSetComCfg()
{
    QString text;
    for (int i = 0; i < 3; ++i) {
        if (m_checks[i]->isChecked())
            text += QStringLiteral("Config com%1 %2\r\n").arg(i + 1).arg(m_rates[i]->currentText());
    }
    writeCommand(text);
}

void CfgComWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollBlock(kComKeys, QString(), 3);
    else
        checkEchoLines();
}

// For "$CONFIG,COM2,CONFIG COM2 115200*hh" the first split gives four fields, and the third of
// them splits into CONFIG, COM2 and 115200, so port is 1. The key is matched with its case. Only
// the rate changes; the port's check box stays as the user left it.
bool CfgComWidget::parseReply(QString line)
{
    // Used as it came: "$CONFIG,COMn,CONFIG COMn <rate>*hh".
    const QStringList fields = line.split(QRegularExpression(QStringLiteral("[,*]")), Qt::KeepEmptyParts);
    if (fields.size() != 4)
        return false;
    const QStringList parts = fields.at(2).split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return false;
    const int port = kComKeys.indexOf(parts.at(1));
    if (port < 0)
        return false;
    // A rate that is not offered leaves the choice as it was.
    const int index = m_rates[port]->findText(parts.at(2));
    if (index >= 0)
        m_rates[port]->setCurrentIndex(index);
    return true;
}

cfgEth1widget::cfgEth1widget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG ETH1"));
    m_dhcp = form.radio(QStringLiteral("rdio_DHCP"), tr("自动获取IP"), 0, 0, 2);
    m_manual = form.radio(QStringLiteral("rdio_ETH1"), tr("手动设置IP"), 1, 0, 2);
    const struct
    {
        const char *edit;
        const char *label;
        QString text;
    } fields[] = {
        {"lineEdit_IP", "label_IP", tr("IP地址：")},
        {"lineEdit_gateway", "label_gateway", tr("网关：")},
        {"lineEdit_netmask", "label_netmask", tr("子网掩码：")},
        {"lineEdit_dns_server", "label_dns_server", tr("DNS服务器：")},
    };
    // Filled in the order of the table above, which the assignments to m_ip, m_gateway, m_netmask
    // and m_dns below depend on.
    QLineEdit *edits[4] = {};
    for (int i = 0; i < 4; ++i) {
        QLabel *label = form.label(QLatin1String(fields[i].label), fields[i].text, i + 2, 0);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edits[i] = form.edit(QLatin1String(fields[i].edit), QString(), i + 2, 1);
    }
    form.finish(6);
    m_ip = edits[0];
    m_gateway = edits[1];
    m_netmask = edits[2];
    m_dns = edits[3];

    m_dhcp->setChecked(true);
    for (QRadioButton *button : {m_dhcp, m_manual})
        connect(button, &QRadioButton::clicked, this, &cfgEth1widget::onSetCfg);
    for (QLineEdit *edit : edits)
        connect(edit, &QLineEdit::textChanged, this, &cfgEth1widget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgEth1widget::~cfgEth1widget() = default;

void cfgEth1widget::onSetCfg()
{
    if (m_dhcp->isChecked()) {
        writeCommand(QStringLiteral("CONFIG ETH1 DHCP\r\n"));
    } else if (m_manual->isChecked()) {
        // The four-argument arg() fills its places in one pass, so a "%1" typed into a field is
        // not replaced in turn.
        writeCommand(QStringLiteral("CONFIG ETH1 %1 %2 %3 %4\r\n")
                         .arg(m_ip->text(), m_gateway->text(), m_netmask->text(), m_dns->text()));
    } else {
        writeCommand(QString());
    }
}

void cfgEth1widget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,ETH1,"), QStringLiteral("$CONFIG,eth1,"));
    else
        checkEchoReply(QStringLiteral("$command,CONFIG ETH1"));
}

bool cfgEth1widget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // "$CONFIG,ETH1,CONFIG ETH1 DHCP*hh": the address comes from a DHCP server.
    if (fields.size() == 6 && fields.at(4) == QLatin1String("DHCP")) {
        m_dhcp->setChecked(true);
        return true;
    }
    // A typed-in address gives nine fields: four up to the second ETH1, then IP, gateway, netmask
    // and DNS at 4 to 7, and the checksum at 8.
    if (fields.size() != 9)
        return false;
    // Chosen before the texts are set, because each changed text runs onSetCfg, which would
    // otherwise still compose the DHCP command.
    m_manual->setChecked(true);
    m_ip->setText(fields.at(4));
    m_gateway->setText(fields.at(5));
    m_netmask->setText(fields.at(6));
    m_dns->setText(fields.at(7));
    return true;
}
