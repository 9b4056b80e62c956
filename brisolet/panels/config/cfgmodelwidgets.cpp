/*
 * Builds three option panels and translates both ways between their controls and one CONFIG line
 * each. A click, or a change of the undulation text, runs onSetConfig, which calls userChanged and
 * then composeLine; an empty result means that no choice is made. In the other direction
 * parseReply takes one listing line, sets the controls from it and returns false when it cannot
 * use the line. It sets radios with setChecked, which emits no clicked signal, so on that path
 * only the undulation text can trigger onSetConfig.
 */
#include "cfgmodelwidgets.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

cfgIonModewidget::cfgIonModewidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgOptionLineWidget(parent, textbrower, QStringLiteral("IONMODE"), false)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG IONMODE"));
    resize(942, 409);
    form.label(QStringLiteral("label"), tr("接收机电离层模型选择："), 0, 0);
    m_gps = form.radio(QStringLiteral("rdio_gps"), tr("GPS电离层模型*"), 1, 0);
    // The two BDS buttons stay local because composeLine has no line for them.
    QRadioButton *bds2 = form.radio(QStringLiteral("rdio_slaver_rtk"), tr("北斗2代电离层模型（暂不支持）"), 2, 0);
    QRadioButton *bds3 = form.radio(QStringLiteral("rdio_heading"), tr("北斗3代电离层模型（暂不支持）"), 3, 0);
    m_galileo = form.radio(QStringLiteral("rdio_gal"), tr("Galileo电离层模型"), 4, 0);
    form.finish(5);
    // The receiver does not offer the BDS models yet.
    bds2->setEnabled(false);
    bds3->setEnabled(false);
    for (QRadioButton *button : form.frame()->findChildren<QRadioButton *>())
        connect(button, &QRadioButton::clicked, this, &cfgIonModewidget::onSetConfig);
}

cfgIonModewidget::~cfgIonModewidget() = default;

// Nothing is checked at construction, so the result is empty until a click or a read selects a
// model. The list parameter is unnamed because this line carries no edit's value.
QString cfgIonModewidget::composeLine(QList<QLineEdit *> *) const
{
    if (m_gps->isChecked())
        return QStringLiteral("CONFIG IONMODE GPSK8") + kCrLf;
    if (m_galileo->isChecked())
        return QStringLiteral("CONFIG IONMODE GALNTCM") + kCrLf;
    return QString();
}

bool cfgIonModewidget::parseReply(QString line)
{
    const QStringList fields = CfgReply::splitFields(line.toUpper());
    // Guards the access to index 4. In $CONFIG,IONMODE,CONFIG IONMODE GPSK8*hh the value follows
    // four pieces: $CONFIG, IONMODE, CONFIG, IONMODE.
    if (fields.size() < 5)
        return false;
    if (fields.at(4) == QLatin1String("GPSK8"))
        m_gps->setChecked(true);
    else if (fields.at(4) == QLatin1String("GALNTCM"))
        m_galileo->setChecked(true);
    else
        return false;
    return true;
}

cfgMMPwidget::cfgMMPwidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgOptionLineWidget(parent, textbrower, QStringLiteral("MMP"), false)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG MMP"));
    resize(807, 211);
    m_disable = form.radio(QStringLiteral("rdio_disable"), tr("关闭原始观测量的伪距多路抑制功能*"), 0, 0);
    m_enable = form.radio(QStringLiteral("rdio_enable"), tr("开启原始观测量的伪距多路抑制功能"), 1, 0);
    form.finish(2);
    for (QRadioButton *button : form.frame()->findChildren<QRadioButton *>())
        connect(button, &QRadioButton::clicked, this, &cfgMMPwidget::onSetConfig);
}

cfgMMPwidget::~cfgMMPwidget() = default;

QString cfgMMPwidget::composeLine(QList<QLineEdit *> *) const
{
    if (m_disable->isChecked())
        return QStringLiteral("CONFIG MMP DISABLE \r\n");
    if (m_enable->isChecked())
        return QStringLiteral("CONFIG MMP ENABLE \r\n");
    return QString();
}

bool cfgMMPwidget::parseReply(QString line)
{
    // The keywords below are compared in upper case, so a listing with "enable" selects the same
    // button as "ENABLE".
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    if (fields.size() < 6)
        return false;
    if (fields.at(4) == QLatin1String("ENABLE"))
        m_enable->setChecked(true);
    else if (fields.at(4) == QLatin1String("DISABLE"))
        m_disable->setChecked(true);
    else
        return false;
    return true;
}

cfgUndulationwidget::cfgUndulationwidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgOptionLineWidget(parent, textbrower, QStringLiteral("UNDULATION"), true)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG UNDULATION"));
    resize(891, 406);
    m_auto = form.radio(QStringLiteral("rdio_Undulation_on"), tr("AUTO使用内置网格表"), 0, 0, 2);
    m_user = form.radio(QStringLiteral("rdio_Undulation_off"), QString(), 1, 0);
    CfgPanelForm::setLongText(m_user, tr("使用用户指定的大地水准面差距值，取值范围±1000.0000m,小数点后四位有效"));
    m_value = form.edit(QStringLiteral("lineEdit"), QString(), 1, 1);
    m_value->setMinimumWidth(0);
    // Replaces both width limits, including the 160 pixel minimum that form.edit sets.
    m_value->setFixedWidth(110);
    form.finish(2);
    // setLongText makes the layout ignore the width of the long text, so column 0 needs a stretch
    // of its own to receive the spare width.
    form.grid()->setColumnStretch(0, 1);
    // The range and precision the choice's text states.
    setValueRule(m_value, CfgValueRule::decimal(-1000, 1000).withDecimals(4), tr("大地水准面差距值"));

    m_auto->setChecked(true);
    connect(m_auto, &QRadioButton::clicked, this, &cfgUndulationwidget::onSetConfig);
    connect(m_user, &QRadioButton::clicked, this, &cfgUndulationwidget::onSetConfig);
    connect(m_value, &QLineEdit::textChanged, this, &cfgUndulationwidget::onSetConfig);
}

cfgUndulationwidget::~cfgUndulationwidget() = default;

// Also runs when text is typed while AUTO is checked, so the field empties at once. Clearing emits
// textChanged and re-enters onSetConfig; the nested clear finds an empty field and emits nothing,
// which ends the recursion.
void cfgUndulationwidget::userChanged()
{
    if (m_auto->isChecked())
        m_value->clear();
}

QString cfgUndulationwidget::composeLine(QList<QLineEdit *> *used) const
{
    if (m_auto->isChecked())
        return QStringLiteral("CONFIG UNDULATION AUTO") + kCrLf;
    if (m_user->isChecked()) {
        // Only this branch puts the edit's text into the line, so only here is the edit reported
        // as used.
        used->append(m_value);
        return QStringLiteral("CONFIG UNDULATION ") + m_value->text() + kCrLf;
    }
    return QString();
}

bool cfgUndulationwidget::parseReply(QString line)
{
    const QStringList fields = CfgReply::splitFields(line);
    if (fields.size() != 6)
        return false;
    const QString &value = fields.at(4);
    if (value.contains(QLatin1String("AUTO"), Qt::CaseInsensitive)) {
        m_auto->setChecked(true);
    } else {
        // The radio must change before the text: with AUTO still checked, the textChanged from
        // setText would reach userChanged and wipe the value just read.
        m_user->setChecked(true);
        m_value->setText(value);
    }
    return true;
}
