/*
 * Implements three kinds of receiver panel: one shows a product reply in read-only fields, one
 * writes a reset line for the start mode picked, and one writes a fixed command. Only the product
 * panel reads a reply here; the others pass text to writeCommand, from a radio button's click or
 * from prepareCmd. Each form is laid out in grid rows and closed with finish, which gets the
 * number of rows used.
 */
#include "cfgreceiverwidgets.h"

#include "panels/config/cfgpanelform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const QString kInfoKey = QStringLiteral("$PDTINFO");
const QString kResetKey = QStringLiteral("$RESET");
} // namespace

PDTInfoWidget::PDTInfoWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgKeyPanel(parent, textbrower, kInfoKey, Sets::Ignored, kInfoKey.toLower())
{
    CfgPanelForm form(this, tr("指令格式说明：$PDTINFO"), QStringLiteral("label_4"));
    // The edit goes one column right of its label, so fields placed at columns 0 and 2 make two
    // pairs in a row.
    auto field = [&form](const char *labelName, const QString &text, const char *editName, int row, int column) {
        form.label(QLatin1String(labelName), text, row, column)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit *edit = form.edit(QLatin1String(editName), QString(), row, column + 1);
        edit->setReadOnly(true);
        edit->setMinimumWidth(220);
        return edit;
    };
    m_productName = field("label", tr("产品型号："), "lineEdit_pdtname", 0, 0);
    m_hardwareVersion = field("label_2", tr("硬件版本："), "lineEdit_hwVer", 0, 2);
    m_partNumber = field("label_3", tr("产品编号："), "lineEdit_PN", 1, 0);
    m_firmwareVersion = field("label_5", tr("固件版本："), "lineEdit_fwVer", 1, 2);
    m_serialNumber = field("label_6", tr("产品序号："), "lineEdit_SN", 2, 0);
    form.finish(3);
}

bool PDTInfoWidget::parseReply(QString line)
{
    QStringList fields;
    // Nothing is changed unless replyFields succeeds. Field 1 is not shown, and the reply's order
    // is not the form's: field 4 is the part number, field 5 the serial number.
    if (!replyFields(line, 6, &fields))
        return false;
    m_productName->setText(fields.at(0));
    m_hardwareVersion->setText(fields.at(2));
    m_firmwareVersion->setText(fields.at(3));
    m_partNumber->setText(fields.at(4));
    m_serialNumber->setText(fields.at(5));
    return true;
}

ResetWidget::ResetWidget(QWidget *parent, QTextBrowser *textbrower) : CfgKeyPanel(parent, textbrower, QString())
{
    CfgPanelForm form(this, tr("指令格式说明：$RESET"), QStringLiteral("label_4"));
    QRadioButton *cold = form.radio(QStringLiteral("ColdStartRadio"), tr("冷启动"), 0, 0);
    QRadioButton *hot = form.radio(QStringLiteral("HotStartRadio"), tr("热启动"), 1, 0);
    QRadioButton *warm = form.radio(QStringLiteral("WarmStartRadio"), tr("温启动"), 2, 0);
    form.finish(3);
    // setChecked raises no clicked, so this preselection writes no reset line.
    hot->setChecked(true);
    connect(hot, &QRadioButton::clicked, this, &ResetWidget::onHotStartRadio);
    connect(warm, &QRadioButton::clicked, this, &ResetWidget::onWarmStartRadio);
    connect(cold, &QRadioButton::clicked, this, &ResetWidget::onColdStartRadio);
}

// A checked hot start gives "$RESET,0,h0" and the line end. When isCheck is false, the last field
// is left out together with its comma.
void ResetWidget::writeReset(bool isCheck, const char *hexField)
{
    QString line = kResetKey + QStringLiteral(",0");
    if (isCheck)
        line += QLatin1Char(',') + QLatin1String(hexField);
    writeCommand(line + QStringLiteral("\r\n"));
}

void ResetWidget::onHotStartRadio(bool isCheck)
{
    writeReset(isCheck, "h0");
}

void ResetWidget::onWarmStartRadio(bool isCheck)
{
    writeReset(isCheck, "h01");
}

void ResetWidget::onColdStartRadio(bool isCheck)
{
    writeReset(isCheck, "hFF");
}

CfgFixedCommandWidget::CfgFixedCommandWidget(QWidget *parent, QTextBrowser *textbrower, const QString &command,
                                             const QString &helpText)
    : CfgKeyPanel(parent, textbrower, QString()), m_command(command)
{
    CfgPanelForm form(this, QString(), QStringLiteral("label_unused"));
    // The form's own help label is not wanted here. A deleted QWidget leaves its layout by itself,
    // and the text goes into cell 0, 0 instead.
    delete form.help();
    form.label(QStringLiteral("label_4"), helpText, 0, 0);
    form.finish(1);
}

// Written as stored: the subclasses supply the line end with the command, whereas writeReset adds
// it.
void CfgFixedCommandWidget::prepareCmd()
{
    writeCommand(m_command);
}

CFGSaveWidget::CFGSaveWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgFixedCommandWidget(parent, textbrower, QStringLiteral("$CFGSAVE\r\n"), tr("指令格式说明：$CFGSAVE"))
{
}

CFGClearWidget::CFGClearWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgFixedCommandWidget(parent, textbrower, QStringLiteral("$CFGCLR\r\n"), tr("指令格式说明：$CFGCLR"))
{
}
