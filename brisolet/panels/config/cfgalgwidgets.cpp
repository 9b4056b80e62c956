/*
 * Two radio-button panels each turn the chosen button into one fixed command. Received bytes are
 * matched either against the reply to a query or against the echo of a sent command, depending on
 * what is pending. The mode panel does both and shows the mode it reads; the reset panel has
 * nothing to read back and waits only for the echo.
 */
#include "cfgalgwidgets.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"

#include <QDebug>
#include <QLabel>
#include <QRadioButton>

cfgAlgPVTwidget::cfgAlgPVTwidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG PVTALG"));
    form.label(QStringLiteral("label"), tr("接收机PVT解算引擎复位选择："), 0, 0);
    m_single = form.radio(QStringLiteral("rdio_single"), tr("单频解算模式"), 1, 0);
    m_auto = form.radio(QStringLiteral("rdio_auto"), tr("自动模式，单频和ION估计"), 2, 0);
    m_multi = form.radio(QStringLiteral("rdio_multi"), tr("双频解算模式"), 3, 0);
    form.label(QStringLiteral("label_2"), tr("注:QL710默认为自动模式，QL716默认为单频解算模式"), 4, 0);
    form.finish(5);
    for (QAbstractButton *button : form.buttons())
        connect(button, &QAbstractButton::clicked, this, &cfgAlgPVTwidget::onSetConfig);
    // parseReply ticks a button with setChecked, which emits no clicked; the composer is what lets
    // the command be rebuilt from a mode that was read.
    setComposer([this] { onSetConfig(); });
}

cfgAlgPVTwidget::~cfgAlgPVTwidget() = default;

void cfgAlgPVTwidget::onSetConfig()
{
    // Stays empty while no button is chosen, so no mode is written that the user did not pick.
    QString command;
    if (m_single->isChecked())
        command = QStringLiteral("CONFIG PVTALG SINGLE\r\n");
    else if (m_auto->isChecked())
        command = QStringLiteral("CONFIG PVTALG AUTO\r\n");
    else if (m_multi->isChecked())
        command = QStringLiteral("CONFIG PVTALG MULTI\r\n");
    writeCommand(command);
}

void cfgAlgPVTwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // The two answers differ in their start: a query is answered with "$CONFIG,PVTALG,", a set
    // command with "$command," and the command's text.
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,PVTALG,"));
    else
        checkEchoReply(QStringLiteral("$command,CONFIG PVTALG"));
}

bool cfgAlgPVTwidget::parseReply(QString line)
{
    // Upper-casing first lets the exact comparisons below accept a mode in either case.
    const QStringList fields = CfgReply::splitFields(line.toUpper());
    // The mode is the fifth field, so five are the least that can be indexed; further fields are
    // ignored.
    if (fields.size() < 5)
        return false;
    const QString &mode = fields.at(4);
    if (mode == QLatin1String("SINGLE"))
        m_single->setChecked(true);
    else if (mode == QLatin1String("AUTO"))
        m_auto->setChecked(true);
    else if (mode == QLatin1String("MULTI"))
        m_multi->setChecked(true);
    else
        return false;
    return true;
}

cfgAlgResetwidget::cfgAlgResetwidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG ALGRESET"));
    form.label(QStringLiteral("label"), tr("接收机算法引擎复位选择："), 0, 0);
    // Button and command stand in one row, so a new engine needs one more entry here and no change
    // in onSetConfig.
    const struct
    {
        const char *name;
        QString text;
        const char *command;
    } choices[] = {
        {"rdio_master_rtk", tr("复位主天线RTK计算引擎"), "CONFIG ALGRESET RTK1\r\n"},
        {"rdio_slaver_rtk", tr("复位从天线RTK计算引擎"), "CONFIG ALGRESET RTK2\r\n"},
        {"rdio_heading", tr("复位HEADING计算引擎"), "CONFIG ALGRESET HEADING\r\n"},
        {"rdio_master_ppp", tr("复位主天线PPP计算引擎"), "CONFIG ALGRESET PPP\r\n"},
        {"rdio_slaver_adr", tr("复位从天线ADR计算引擎"), "CONFIG ALGRESET ADR\r\n"},
    };
    // Row 0 holds the label; after the loop row is the number of rows used, which finish receives.
    int row = 1;
    for (const auto &choice : choices) {
        QRadioButton *button = form.radio(QLatin1String(choice.name), choice.text, row++, 0);
        m_choices.append({button, QLatin1String(choice.command)});
    }
    form.finish(row);
    for (QAbstractButton *button : form.buttons())
        connect(button, &QAbstractButton::clicked, this, &cfgAlgResetwidget::onSetConfig);
}

cfgAlgResetwidget::~cfgAlgResetwidget() = default;

void cfgAlgResetwidget::onSetConfig()
{
    QString command;
    // Without a ticked button the loop ends with an empty command.
    for (const auto &choice : qAsConst(m_choices)) {
        if (choice.first->isChecked()) {
            command = choice.second;
            break;
        }
    }
    writeCommand(command);
}

// cfgPending is tested before acceptBytes, so bytes that arrive while no reset is pending are not
// even handed to it.
void cfgAlgResetwidget::onUpdateBuffer(QByteArray data)
{
    // The item sends no query: only the acknowledgement of a reset is awaited.
    if (!cfgPending || !acceptBytes(data))
        return;
    checkEchoReply(QStringLiteral("$command,CONFIG ALGRESET"));
}
