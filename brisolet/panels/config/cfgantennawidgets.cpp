/*
 * Both panels compose their command from the controls on a user change and fill the controls again
 * from a query reply. onUpdateBuffer chooses between query reply and command echo by pollPending,
 * after acceptBytes has let the data through. The offset panel works with three range-limited
 * numbers, the anti-jamming panel with three radio buttons. The two slots differ in when they run:
 * a text field also signals when parseReply sets it, a radio button's clicked does not.
 */
#include "cfgantennawidgets.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

cfgAntennaDeltahenWidget::cfgAntennaDeltahenWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明： CONFIG  ANTENNADELTAHEN"));
    form.label(QStringLiteral("label_2"), tr("配置天线高信息"), 0, 0, 2);
    m_height = form.edit(QStringLiteral("lineEdit_height"), tr("垂直偏差"), 1, 0);
    form.label(QStringLiteral("label"), tr("垂直偏差，单位米，默认为0.0000，0.0000~6.5535"), 1, 1);
    m_east = form.edit(QStringLiteral("lineEdit_east"), tr("东向偏差"), 2, 0);
    form.label(QStringLiteral("label_4"), tr("东向偏差，单位米，默认为0.0000，0.0000~100.0000"), 2, 1);
    m_north = form.edit(QStringLiteral("lineEdit_north"), tr("北向偏差"), 3, 0);
    form.label(QStringLiteral("label_5"), tr("北向偏差，单位米，默认为0.0000，0.0000~100.0000"), 3, 1);
    form.finish(4);

    // The limits match the ranges printed beside the fields: height up to 6.5535, east and north
    // up to 100.
    setValueRule(m_height, CfgValueRule::decimal(0, 6.5535), tr("垂直偏差"));
    setValueRule(m_east, CfgValueRule::decimal(0, 100), tr("东向偏差"));
    setValueRule(m_north, CfgValueRule::decimal(0, 100), tr("北向偏差"));
    // textChanged also fires on setText, so a reply with three new values runs onSetCfg three
    // times; only the last run sees all of them.
    for (QLineEdit *edit : {m_height, m_east, m_north})
        connect(edit, &QLineEdit::textChanged, this, &cfgAntennaDeltahenWidget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgAntennaDeltahenWidget::~cfgAntennaDeltahenWidget() = default;

void cfgAntennaDeltahenWidget::onSetCfg()
{
    // The three-argument arg() replaces all markers in one pass, so a "%2" typed into a field is
    // not expanded. Inputs 1.5, 0 and 0 give "CONFIG ANTENNADELTAHEN 1.5 0 0".
    writeCommand(QStringLiteral("CONFIG ANTENNADELTAHEN %1 %2 %3\r\n").arg(m_height->text(), m_east->text(), m_north->text()),
                 {m_height, m_east, m_north});
}

void cfgAntennaDeltahenWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,ANTENNADELTAHEN,"));
    else
        checkEchoReply(QStringLiteral("$command,CONFIG ANTENNADELTAHEN"));
}

bool cfgAntennaDeltahenWidget::parseReply(QString line)
{
    // The values are shown as the receiver wrote them.
    const QStringList fields = CfgReply::splitFields(line);
    // Exactly eight fields are required: the values are at 4 to 6 and one more follows them.
    if (fields.size() != 8)
        return false;
    m_height->setText(fields.at(4));
    m_east->setText(fields.at(5));
    m_north->setText(fields.at(6));
    return true;
}

cfgAntiJamWidget::cfgAntiJamWidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明： CONFIG ANTIJAM"));
    form.label(QStringLiteral("label"), tr("接收机抗干扰功能设置："), 0, 0, 3);
    m_auto = form.radio(QStringLiteral("radio_auto"), tr("自适应模式*"), 1, 0);
    m_force = form.radio(QStringLiteral("radio_force"), tr("强制抗干扰模式"), 1, 1);
    m_close = form.radio(QStringLiteral("radio_close"), tr("关闭"), 1, 2);
    form.finish(2);
    for (QAbstractButton *button : form.buttons())
        connect(button, &QAbstractButton::clicked, this, &cfgAntiJamWidget::onSetCfg);
    // Needed because setChecked in parseReply emits no clicked and so does not run onSetCfg.
    setComposer([this] { onSetCfg(); });
}

cfgAntiJamWidget::~cfgAntiJamWidget() = default;

void cfgAntiJamWidget::onSetCfg()
{
    // DISABLE is also what goes out when no button is chosen; each mode text brings its own line
    // end.
    QString mode = QStringLiteral("DISABLE\r\n");
    if (m_auto->isChecked())
        mode = QStringLiteral("AUTO\r\n");
    else if (m_force->isChecked())
        mode = QStringLiteral("FORCE\r\n");
    writeCommand(QStringLiteral("CONFIG ANTIJAM ") + mode);
}

void cfgAntiJamWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // The reply is looked for with the key in upper and in lower case, so both spellings are
    // accepted.
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,ANTIJAM,"), QStringLiteral("$CONFIG,antijam,"));
    else
        checkEchoReply(QStringLiteral("$command,CONFIG ANTIJAM"));
}

bool cfgAntiJamWidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    if (fields.size() != 6)
        return false;
    const QString &mode = fields.at(4);
    // contains() accepts a mode with other characters attached. The order of the tests does not
    // matter, as none of the three words contains another.
    if (mode.contains(QLatin1String("AUTO")))
        m_auto->setChecked(true);
    else if (mode.contains(QLatin1String("FORCE")))
        m_force->setChecked(true);
    else if (mode.contains(QLatin1String("DISABLE")))
        m_close->setChecked(true);
    else
        return false;
    return true;
}
