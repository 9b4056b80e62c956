/*
 * Each of the three panels turns its controls into one comma-separated set command and fills the
 * same controls from the receiver's reply. A user change runs the panel's slot, which composes the
 * command from the current controls and hands it to writeCommand. In the other direction
 * parseReply checks the fields it uses before it moves a control, so a refused reply leaves the
 * form as it was. Moving a combo or text field there can run the slot again, because their signals
 * also fire for changes made by code.
 */
#include "cfgsettingwidgets.h"

#include "cfginswidget.h"
#include "panels/config/cfgpanelform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kDynKey = QStringLiteral("$CFGDYN");
const QString kGeoidKey = QStringLiteral("$CFGGEOID");
const QString kCwoutKey = QStringLiteral("$CFGCWOUT");
// The index is the mask value: "h02" at index 2 means static hold alone.
const char *const kDynMasks[] = {"h00", "h01", "h02", "h03"};

QString dynText(const char *text)
{
    // tr() would use the class name Cfgdynwidget as context, which differs in case, so the context
    // is given by hand.
    return QCoreApplication::translate("CFGDynWidget", text);
}

QString geoidText(const char *text)
{
    return QCoreApplication::translate("CFGGEOIDWidget", text);
}

QString cwoutText(const char *text)
{
    return QCoreApplication::translate("CFGCwoutWidget", text);
}

// The one-combo form of the height and interference panels.
QComboBox *buildComboForm(QWidget *panel, const QString &help, const QString &label, const QStringList &options)
{
    CfgPanelForm form(panel, help, QStringLiteral("label_4"));
    form.label(QStringLiteral("label"), label, 0, 0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QComboBox *combo = form.combo(QStringLiteral("FWDCombo"), 0, 1);
    combo->setMinimumWidth(260);
    // Adding the first item moves the index from -1 to 0 and emits currentIndexChanged, so callers
    // connect only after this function returns.
    combo->addItems(options);
    form.finish(1);
    return combo;
}

} // namespace

Cfgdynwidget::Cfgdynwidget(QWidget *parent, QTextBrowser *textbrower) : CfgKeyPanel(parent, textbrower, kDynKey)
{
    CfgPanelForm form(this, dynText("指令格式说明：$CFGDYN"), QStringLiteral("label_4"));
    m_dynModel = form.check(QStringLiteral("dynmodel"), dynText("动态配置"), 0, 0);
    form.label(QStringLiteral("label_6"), dynText("动态模型："), 0, 1)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dynCombo = form.combo(QStringLiteral("dynCombo"), 0, 2);
    m_dynCombo->addItems({dynText("0-便携"), dynText("1-静态")});
    m_staticHold = form.check(QStringLiteral("statichold"), dynText("静态保持模型"), 1, 0);
    form.label(QStringLiteral("label_5"), dynText("速度门限："), 1, 1)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_staticVel = form.edit(QStringLiteral("staticVelEidt"), QString(), 1, 2);
    form.finish(2);

    // Connected after the form is filled, so building the panel writes no command.
    connect(m_dynCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Cfgdynwidget::onSetConfig);
    connect(m_staticVel, &QLineEdit::textChanged, this, &Cfgdynwidget::onSetConfig);
    connect(m_dynModel, &QCheckBox::clicked, this, &Cfgdynwidget::onSetConfig);
    connect(m_staticHold, &QCheckBox::clicked, this, &Cfgdynwidget::onSetConfig);
    // The reply writes the mask as "h0<mask>", which the receiver does not take back: a good read
    // leaves the set command of what was read in the editor instead.
    setComposer([this] { onSetConfig(); });
}

QString Cfgdynwidget::composeCommand() const
{
    // Both boxes ticked give 1 | 2 = 3; with model 1 and velocity 0.5 the command is
    // "$CFGDYN,3,1,0.5". Model and velocity are written whatever the mask is.
    const int mask = (m_dynModel->isChecked() ? 1 : 0) | (m_staticHold->isChecked() ? 2 : 0);
    return kDynKey + QLatin1Char(',') + QString::number(mask) + QLatin1Char(',')
        + QString::number(m_dynCombo->currentIndex()) + QLatin1Char(',') + m_staticVel->text() + QStringLiteral("\r\n");
}

void Cfgdynwidget::onSetConfig()
{
    writeCommand(composeCommand());
}

bool Cfgdynwidget::parseReply(QString line)
{
    QStringList fields;
    if (!replyFields(line, 3, &fields))
        return false;
    // Stays -1 when the field matches no table entry, which refuses the reply; "H03" matches in
    // spite of its case and gives 3.
    int mask = -1;
    for (int i = 0; i < 4; ++i) {
        if (fields.at(0).compare(QLatin1String(kDynMasks[i]), Qt::CaseInsensitive) == 0)
            mask = i;
    }
    if (mask < 0)
        return false;
    const bool dynamic = mask & 1;
    const bool hold = mask & 2;
    int model = 0;
    // The model counts only with bit 0 set; otherwise its field is not looked at and the combo
    // keeps its choice.
    if (dynamic && !readIndex(fields.at(1), 0, m_dynCombo->count() - 1, &model))
        return false;

    // setChecked emits no clicked, but setCurrentIndex and setText below can run onSetConfig. With
    // the boxes set first, a command composed at that point already has the new mask.
    m_dynModel->setChecked(dynamic);
    m_staticHold->setChecked(hold);
    if (dynamic)
        m_dynCombo->setCurrentIndex(model);
    if (hold)
        m_staticVel->setText(fields.at(2));
    return true;
}

Cfggeoidwidget::Cfggeoidwidget(QWidget *parent, QTextBrowser *textbrower) : CfgKeyPanel(parent, textbrower, kGeoidKey)
{
    m_fwdCombo = buildComboForm(this, geoidText("指令格式说明：$CFGGEOID"), geoidText("高程配置："),
                                {geoidText("0-高程输出为椭球高"), geoidText("1-高程输出为海拔高")});
    connect(m_fwdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Cfggeoidwidget::onSetConfig);
}

QString Cfggeoidwidget::composeCommand() const
{
    return kGeoidKey + QLatin1Char(',') + optionValue(m_fwdCombo) + QStringLiteral("\r\n");
}

void Cfggeoidwidget::onSetConfig()
{
    writeCommand(composeCommand());
}

bool Cfggeoidwidget::parseReply(QString line)
{
    QStringList fields;
    int index = -1;
    // The order of the || matters: fields.at(0) is read only once replyFields has succeeded.
    if (!replyFields(line, 1, &fields) || !readIndex(fields.at(0), 0, m_fwdCombo->count() - 1, &index))
        return false;
    // A reply of 1 while the combo shows 0 emits currentIndexChanged and so writes the command; an
    // unchanged index emits nothing.
    m_fwdCombo->setCurrentIndex(index);
    return true;
}

Cfgcwoutwidget::Cfgcwoutwidget(QWidget *parent, QTextBrowser *textbrower) : CfgKeyPanel(parent, textbrower, kCwoutKey)
{
    m_fwdCombo = buildComboForm(this, cwoutText("指令格式说明：$CFGCWOUT"), cwoutText("干扰检测配置："),
                                {cwoutText("0-关闭CWOUT输出语句"), cwoutText("1-打开CWOUT输出语句")});
    connect(m_fwdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Cfgcwoutwidget::onFWDTypeCombo);
}

QString Cfgcwoutwidget::composeCommand() const
{
    return kCwoutKey + QLatin1Char(',') + QString::number(m_fwdCombo->currentIndex()) + QStringLiteral("\r\n");
}

void Cfgcwoutwidget::onFWDTypeCombo()
{
    writeCommand(composeCommand());
}

bool Cfgcwoutwidget::parseReply(QString line)
{
    QStringList fields;
    int index = -1;
    // The upper bound is a fixed 1 for the two items, where the height panel takes it from the
    // combo; a third option needs it raised.
    if (!replyFields(line, 1, &fields) || !readIndex(fields.at(0), 0, 1, &index))
        return false;
    m_fwdCombo->setCurrentIndex(index);
    return true;
}
