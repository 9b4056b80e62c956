/*
 * Holds two panels that edit installation settings as text: mounting angles with a mode, and the
 * polarity of the odometer's direction signal. In both, a change in the form runs onSetConfig,
 * which passes the line from composeCommand to writeCommand, and parseReply carries a reply's
 * fields back into the form. Mode and polarity go through optionValue and optionOfValue, so their
 * values are the first characters of the option texts.
 */
#include "cfgmountwidgets.h"

#include "cfginswidget.h"
#include "panels/config/cfgpanelform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {
const QString kRotatKey = QStringLiteral("$CFGROTAT");
const QString kOdofwdKey = QStringLiteral("$CFGODOFWD");
// Must stay the position of the empty item in the constructor's mode list, because parseReply
// selects it by this index.
constexpr int kEmptyMode = 2;   // the mode option with no text
} // namespace

CFGRotatWidget::CFGRotatWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgKeyPanel(parent, textbrower, kRotatKey)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGROTAT"), QStringLiteral("label_6"));
    resize(618, 484);
    const char *const labelNames[] = {"label", "label_2", "label_3"};
    const QString labelTexts[] = {tr("X轴旋转角度（0.01度）"), tr("Y轴旋转角度（0.01度）"), tr("Z轴旋转角度（0.01度）")};
    const char *const editNames[] = {"AnglexEdit", "AngleyEdit", "AnglezEdit"};
    // Pointers to the members let one loop build the three edits and store each in its own field.
    QLineEdit **edits[] = {&m_angleX, &m_angleY, &m_angleZ};
    for (int i = 0; i < 3; ++i) {
        form.label(QLatin1String(labelNames[i]), labelTexts[i], 0, i)->setAlignment(Qt::AlignCenter);
        QLineEdit *edit = form.edit(QLatin1String(editNames[i]), QString(), 1, i);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMinimumHeight(50);
        edit->setText(QStringLiteral("0"));
        *edits[i] = edit;
    }
    form.label(QStringLiteral("label_4"), tr("安装模式："), 2, 0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_modeCombo = form.combo(QStringLiteral("AngleModeCombo"), 2, 1);
    m_modeCombo->setMinimumHeight(50);
    // Value and position differ here: "2" stands at index 1, and the empty item composes an empty
    // last field.
    m_modeCombo->addItems({tr("0-固定安装模式"), tr("2-自由安装模式"), QString()});
    QLabel *picture = form.label(QStringLiteral("label_7"), QString(), 3, 0);
    picture->setFixedSize(200, 130);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(QStringLiteral(":/images/carcoord.png")));
    form.finish(4);

    // Connected after the form is filled, so building the panel writes no command.
    for (QLineEdit *edit : {m_angleX, m_angleY, m_angleZ})
        connect(edit, &QLineEdit::textChanged, this, &CFGRotatWidget::onSetConfig);
    connect(m_modeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGRotatWidget::onSetConfig);
}

// Angles of 9000, 0 and 0 with the free installation mode give "$CFGROTAT,9000,0,0,2", where 9000
// x 0.01 = 90 degrees about X.
QString CFGRotatWidget::composeCommand() const
{
    return kRotatKey + QLatin1Char(',') + m_angleX->text() + QLatin1Char(',') + m_angleY->text() + QLatin1Char(',')
        + m_angleZ->text() + QLatin1Char(',') + optionValue(m_modeCombo) + QStringLiteral("\r\n");
}

void CFGRotatWidget::onSetConfig()
{
    writeCommand(composeCommand());
}

bool CFGRotatWidget::parseReply(QString line)
{
    QStringList fields;
    if (!replyFields(line, 4, &fields))
        return false;
    const QString &mode = fields.at(3);
    // optionOfValue refuses an empty string, so the empty mode is mapped here by hand. A mode of
    // "1" is not in the list, gives -1 and fails the reply before any edit is changed.
    const int index = mode.isEmpty() ? kEmptyMode : optionOfValue(m_modeCombo, mode);
    if (index < 0)
        return false;
    // The edits and the combo are still connected, so each value that differs from the form runs
    // onSetConfig; after the last change the composed line matches the reply.
    m_angleX->setText(fields.at(0));
    m_angleY->setText(fields.at(1));
    m_angleZ->setText(fields.at(2));
    m_modeCombo->setCurrentIndex(index);
    return true;
}

CFGOdofwdWidget::CFGOdofwdWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgKeyPanel(parent, textbrower, kOdofwdKey)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGODOFWD"), QStringLiteral("label_4"));
    resize(611, 323);
    form.label(QStringLiteral("label"), tr("方向信号配置："), 0, 0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fwdCombo = form.combo(QStringLiteral("FWDCombo"), 0, 1);
    m_fwdCombo->setMinimumHeight(50);
    m_fwdCombo->addItems({tr("0-低电平前进，高电平后退"), tr("1-高电平前进，低电平后退")});
    form.finish(1);
    // Filling an empty combo moves its index from -1 to 0, so the signal is connected only after
    // the items are in.
    connect(m_fwdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGOdofwdWidget::onSetConfig);
}

QString CFGOdofwdWidget::composeCommand() const
{
    return kOdofwdKey + QLatin1Char(',') + optionValue(m_fwdCombo) + QStringLiteral("\r\n");
}

void CFGOdofwdWidget::onSetConfig()
{
    writeCommand(composeCommand());
}

// Exactly one field is accepted, and it must be "0" or "1"; anything else leaves the selection as
// it was.
bool CFGOdofwdWidget::parseReply(QString line)
{
    QStringList fields;
    if (!replyFields(line, 1, &fields))
        return false;
    const int index = optionOfValue(m_fwdCombo, fields.at(0));
    if (index < 0)
        return false;
    m_fwdCombo->setCurrentIndex(index);
    return true;
}
