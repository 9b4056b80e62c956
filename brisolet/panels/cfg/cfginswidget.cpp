/*
 * Maps four combo boxes to the four fields of a $CFGINS line and back, using the first character
 * of an option's text as its value. A user's change runs onSetConfig, which composes the whole
 * line from the current texts; parseReply looks each field up in its combo and selects the match.
 * Both directions list the combos in the same order, which is the field order on the wire.
 * setVariant swaps the option lists, and with them the values parseReply accepts.
 */
#include "cfginswidget.h"

#include "panels/config/cfgpanelform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {
const QString kKey = QStringLiteral("$CFGINS");
} // namespace

// Only one-character values can match, so an empty or longer field gives -1 without a search. The
// result is a position, not the value: in the full mode list, value "5" is found at index 3.
int optionOfValue(const QComboBox *combo, const QString &value)
{
    if (value.size() != 1)
        return -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).left(1) == value)
            return i;
    }
    return -1;
}

QString optionValue(const QComboBox *combo)
{
    return combo->currentText().left(1);
}

CFGInsWidget::CFGInsWidget(QWidget *parent, QTextBrowser *textbrower) : CfgKeyPanel(parent, textbrower, kKey)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGINS"), QStringLiteral("label_6"));
    resize(712, 472);
    auto label = [&form](const char *name, const QString &text, int row, int column) {
        QLabel *l = form.label(QLatin1String(name), text, row, column);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMaximumWidth(column == 0 ? 90 : 100);
        return l;
    };
    auto combo = [&form](const char *name, int row, int column) {
        QComboBox *c = form.combo(QLatin1String(name), row, column);
        c->setMinimumWidth(200);
        return c;
    };
    label("label", tr("模式:"), 0, 0);
    m_modeCombo = combo("ModeCombo", 0, 1);
    label("label_2", QStringLiteral("IMU："), 0, 2);
    m_imuTypeCombo = combo("ImuTypeCombo", 0, 3);
    label("label_3", tr("里程计:"), 1, 0);
    m_odoTypeCombo = combo("OdoTypeCombo", 1, 1);
    label("label_4", tr("地图匹配:"), 1, 2);
    m_mapTypeCombo = combo("MapTypeCombo", 1, 3);
    form.grid()->setColumnStretch(1, 3);
    form.grid()->setColumnStretch(3, 3);
    form.grid()->setVerticalSpacing(50);
    form.finish(2);

    m_modeCombo->addItems({tr("0-关闭组合导航功能"), tr("1-单引擎车载模式"), tr("2-双引擎车载模式"), tr("5 - 两轮车模式")});
    m_imuTypeCombo->addItems({tr("0-关闭 IMU 输入"), tr("1-内置 IMU 芯片输入")});
    m_odoTypeCombo->addItems({tr("0-关闭里程计信号输入"), tr("1-内置里程计脉冲计数器"), tr("2-外部端口里程计信息输入")});
    m_mapTypeCombo->addItems({tr("0-关闭 Map 输入"), tr("1-地图匹配输入")});

    // Connected after the form is filled, so building the panel writes no command.
    for (QComboBox *c : {m_modeCombo, m_imuTypeCombo, m_odoTypeCombo, m_mapTypeCombo})
        connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGInsWidget::onSetConfig);
}

void CFGInsWidget::setVariant(int value)
{
    variant = value;
    // Variant 0 leaves the lists as they stand; the constructor has already filled in the full
    // ones.
    if (value == 0)
        return;
    // The reduced lists are a change of form, not of the user's choice: nothing is composed.
    const QSignalBlocker mapBlocker(m_mapTypeCombo);
    const QSignalBlocker odoBlocker(m_odoTypeCombo);
    const QSignalBlocker modeBlocker(m_modeCombo);
    m_mapTypeCombo->clear();
    m_mapTypeCombo->addItems({tr("0-关闭 Map 输入"), tr("4-地图匹配输入信息")});
    // Index 2 is the external-port option of the constructor's list. Qt ignores an index out of
    // range, so a repeated call leaves the two remaining options alone.
    m_odoTypeCombo->removeItem(2);
    m_modeCombo->clear();
    m_modeCombo->addItems({tr("0-关闭组合导航功能"), tr("1-车载模式")});
}

// Options starting with 5, 1, 2 and 0 give "$CFGINS,5,1,2,0" and the line end.
QString CFGInsWidget::composeCommand() const
{
    QString line = kKey;
    for (const QComboBox *c : {m_modeCombo, m_imuTypeCombo, m_odoTypeCombo, m_mapTypeCombo})
        line += QLatin1Char(',') + optionValue(c);
    return line + QStringLiteral("\r\n");
}

void CFGInsWidget::onSetConfig()
{
    writeCommand(composeCommand());
}

bool CFGInsWidget::parseReply(QString line)
{
    QStringList fields;
    if (!replyFields(line, 4, &fields))
        return false;
    QComboBox *const combos[] = {m_modeCombo, m_imuTypeCombo, m_odoTypeCombo, m_mapTypeCombo};
    // All four positions are looked up before any combo moves, so a reply with one unknown value
    // leaves the form as it was.
    int indexes[4];
    for (int i = 0; i < 4; ++i) {
        indexes[i] = optionOfValue(combos[i], fields.at(i));
        if (indexes[i] < 0)
            return false;
    }
    // Each selection that changes runs onSetConfig; the line composed after the last change holds
    // all four values of the reply.
    for (int i = 0; i < 4; ++i)
        combos[i]->setCurrentIndex(indexes[i]);
    return true;
}
