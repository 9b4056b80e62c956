/*
 * Turns two sets of controls into CONFIG lines for the receiver's event inputs and reads such
 * lines back into the same controls. The constructor builds both sets from one table, and a change
 * in either runs onSetConfig, which composes a line for each and hands them to the base class
 * together. Incoming bytes pass through onUpdateBuffer to the base's poll or echo check, as
 * pollPending decides. parseReply takes a single line and finds its set by the key in field 3.
 */
#include "cfgeventwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

cfgEVENTwidget::cfgEVENTwidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明： CONFIG EVENT"), QStringLiteral("label_5"));
    const QString guardHelp = tr("两个有效脉冲之间的最短时间要求，若小于TGUARD,第二个EVENT被忽视,单位：毫秒；默认为4，最小为2，最大3599999");
    const struct
    {
        const char *key;
        const char *suffix;
        QString disable;
        QString enable;
        const char *group;
        const char *combo;
    } inputs[2] = {
        {"EVENT", "", tr("关闭EVENT功能*"), tr("开启EVENT功能"), "buttonGroup", "comboBox_1"},
        {"EVENT2", "_2", tr("关闭EVENT2功能*"), tr("开启EVENT2功能"), "buttonGroup_2", "comboBox_2"},
    };
    int row = 0;
    for (int i = 0; i < 2; ++i) {
        const auto &desc = inputs[i];
        const QString suffix = QLatin1String(desc.suffix);
        Input &input = m_inputs[i];
        input.key = QLatin1String(desc.key);
        if (i == 1)
            form.label(QStringLiteral("label_event2"), tr("EVENT2功能设置，适用于QL716:"), row++, 0, 3);
        input.disable = form.radio(QStringLiteral("rdio_disable") + suffix, desc.disable, row, 0);
        input.enable = form.radio(QStringLiteral("rdio_enable") + suffix, desc.enable, row++, 1);
        // Radio buttons with a common parent exclude one another in Qt, so each input needs its
        // own group; otherwise switching EVENT2 on would clear the choice made for EVENT.
        auto *group = new QButtonGroup(this);
        group->setObjectName(QLatin1String(desc.group));
        group->addButton(input.disable);
        group->addButton(input.enable);

        form.label(QStringLiteral("label_polarity") + suffix, tr("脉冲极性配置："), row, 0);
        input.polarity = form.combo(QLatin1String(desc.combo), row++, 1);
        input.polarity->addItems({tr("上升沿有效"), tr("下降沿有效")});

        form.label(QStringLiteral("label_tguard") + suffix, tr("TGUARD配置："), row, 0);
        input.guard = form.edit(QStringLiteral("lineEdit_tguard") + suffix, QString(), row, 1);
        QLabel *help = form.label(QStringLiteral("label_tguard_help") + suffix, guardHelp, row++, 2);
        help->setWordWrap(true);
        help->setMinimumWidth(300);
        setValueRule(input.guard, CfgValueRule::integer(2, 3599999), input.key + QStringLiteral(" TGUARD"));
    }
    form.finish(row);

    for (QAbstractButton *button : form.buttons())
        connect(button, &QAbstractButton::clicked, this, &cfgEVENTwidget::onSetConfig);
    // Connected only after the boxes are filled: adding the first item moves the current index
    // from -1 to 0, which would already run onSetConfig on a half-built form.
    for (const Input &input : m_inputs) {
        connect(input.guard, &QLineEdit::textChanged, this, &cfgEVENTwidget::onSetConfig);
        connect(input.polarity, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &cfgEVENTwidget::onSetConfig);
    }
    setComposer([this] { onSetConfig(); });
}

cfgEVENTwidget::~cfgEVENTwidget() = default;

QString cfgEVENTwidget::composeLine(const Input &input) const
{
    if (input.disable->isChecked())
        return QStringLiteral("CONFIG %1 DISABLE \r\n").arg(input.key);
    // Index 1 is the falling edge. With the second entry chosen and a guard of 4, EVENT gives
    // "CONFIG EVENT ENABLE NEGATIVE 4". With neither button checked the result is an empty string.
    if (input.enable->isChecked()) {
        const QString polarity = input.polarity->currentIndex() == 1 ? QStringLiteral("NEGATIVE") : QStringLiteral("POSITIVE");
        return QStringLiteral("CONFIG %1 ENABLE %2 %3\r\n").arg(input.key, polarity, input.guard->text());
    }
    return QString();
}

void cfgEVENTwidget::onSetConfig()
{
    QList<CommandLine> lines;
    for (const Input &input : m_inputs) {
        // Names the edit whose text stands in the line; a DISABLE line carries no guard time, so
        // its list stays empty.
        QList<QLineEdit *> used;
        if (input.enable->isChecked())
            used << input.guard;
        lines.append({composeLine(input), used});
    }
    writeLines(lines);
}

void cfgEVENTwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollBlock({QStringLiteral("EVENT"), QStringLiteral("EVENT2")}, QStringLiteral("COM"));
    else
        checkEchoLines();
}

bool cfgEVENTwidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    const QStringList values = CfgReply::splitFields(line);   // shown as they came
    // The shortest usable line is a DISABLE one: five fields up to the state, then the checksum.
    if (fields.size() < 6)
        return false;
    const Input *input = nullptr;
    for (const Input &candidate : m_inputs) {
        // The whole key is compared, so an EVENT2 line is not taken for EVENT.
        if (fields.at(3) == candidate.key)
            input = &candidate;
    }
    if (!input)
        return false;
    // The polarity must stand before the checksum, or the checksum would be read as one.
    if (fields.at(4) == QLatin1String("ENABLE") && fields.size() >= 7) {
        input->enable->setChecked(true);
        input->polarity->setCurrentIndex(fields.at(5) == QLatin1String("POSITIVE") ? 0 : 1);
        // With eight fields, field 6 is the guard time and field 7 the checksum. With seven, field
        // 6 is the checksum, so the guard keeps its text.
        if (fields.size() > 7)
            input->guard->setText(values.at(6));
        return true;
    }
    if (fields.at(4) == QLatin1String("DISABLE")) {
        input->disable->setChecked(true);
        return true;
    }
    return false;
}
