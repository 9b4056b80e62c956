/*
 * Composes CONFIG RTK lines from the panel's options and sets the same options from the receiver's
 * listing. A click, an edit or a new list entry runs onSetConfig, which rebuilds the whole command
 * from the current state instead of patching it. Received bytes enter through onUpdateBuffer,
 * where pollPending decides between reading a listing and checking echoes. parseReply changes the
 * controls line by line and never unticks a check box, so prepareCmd has to run before a query.
 */
#include "cfgrtkwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Must equal the entry count of both reliability boxes, as parseReply selects entry level - 1.
constexpr int kReliabilityLevels = 4;

// A level field "1" to "4"; 0 when the field is no such level.
int reliabilityLevel(const QString &field)
{
    bool ok = false;
    // Text that is no number clears ok. "5" converts but fails the upper bound, so it gives 0 as
    // well.
    const int level = field.toInt(&ok, 10);
    return ok && level >= 1 && level <= kReliabilityLevels ? level : 0;
}
} // namespace

cfgRtkwidget::cfgRtkwidget(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG RTK"));
    int row = 0;
    m_dynamic = form.radio(QStringLiteral("radio_dynamic"), tr("RTK动态模式*"), row++, 0, 3);

    m_timeout = form.check(QStringLiteral("rdio_timeout"), tr("TIMEOUT数据最大龄期："), row, 0);
    m_timeoutValue = form.edit(QStringLiteral("lineEdit_timeout"), QString(), row, 1);
    m_timeoutValue->setMaximumWidth(200);
    QLabel *hint = form.label(QStringLiteral("label_4"), tr("取值范围0-1800s，默认值为300s；为0时关闭RTK功能"), row++, 2, 2);
    hint->setWordWrap(true);
    hint->setMaximumWidth(360);

    m_reliability = form.check(QStringLiteral("rdio_reliability"), tr("可靠性门阀配置"), row, 0);
    form.label(QStringLiteral("label"), tr("RTK定位引擎可靠性门限"), row, 1);
    m_rtkReliability = form.combo(QStringLiteral("comboBox_rtk"), row++, 2);
    m_rtkReliability->addItems({tr("可靠性要求宽松"), tr("可靠性要求一般"), tr("可靠性要求较严*"), tr("可靠性要求严格")});
    m_rtkReliability->setCurrentIndex(2);
    form.label(QStringLiteral("label_2"), tr("ADR可靠性门限"), row, 1);
    m_adrReliability = form.combo(QStringLiteral("comboBox_adr"), row++, 2);
    m_adrReliability->addItems({tr("可靠性要求宽松*"), tr("可靠性要求一般"), tr("可靠性要求较严"), tr("可靠性要求严格")});

    m_cn0 = form.check(QStringLiteral("rdio_cn0thd"), tr("CN0有效性门阀配置"), row, 0);
    m_cn0Level = form.combo(QStringLiteral("comboBox_cn0thd"), row++, 1, 2);
    m_cn0Level->addItems({tr("CN0有效性要求一般"), tr("CN0有效性要求严格")});

    m_multipath = form.check(QStringLiteral("rdio_mmpl"), tr("多路径抑制门限配置"), row, 0);
    m_multipathLevel = form.combo(QStringLiteral("comboBox_mmpl"), row++, 1, 2);
    m_multipathLevel->addItems({tr("多路径抑制要求一般"), tr("多路径抑制要求严格")});

    m_reset = form.radio(QStringLiteral("rdio_reset"), tr("重置RTK解算"), row++, 0, 3);
    m_disable = form.radio(QStringLiteral("rdio_disable"), tr("不计算RTK结果,包括浮点解和固定解"), row++, 0, 3);
    form.finish(row);

    m_timeout->setChecked(true);
    // setChecked does not raise clicked, so prepareCmd and parseReply can switch options without
    // composing. textChanged and currentIndexChanged do fire for changes made in code, so a new
    // value read from the receiver recomposes the command.
    for (QAbstractButton *button : form.buttons())
        connect(button, &QAbstractButton::clicked, this, &cfgRtkwidget::onSetConfig);
    m_timeoutValue->setPlaceholderText(tr("300s"));
    connect(m_timeoutValue, &QLineEdit::textChanged, this, &cfgRtkwidget::onSetConfig);
    for (QComboBox *box : findChildren<QComboBox *>())
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgRtkwidget::onSetConfig);
    // The range the hint states.
    setValueRule(m_timeoutValue, CfgValueRule::integer(0, 1800), tr("TIMEOUT数据最大龄期："));
    setComposer([this] { onSetConfig(); });
}

cfgRtkwidget::~cfgRtkwidget() = default;

void cfgRtkwidget::prepareCmd()
{
    for (QCheckBox *box : {m_timeout, m_reliability, m_cn0, m_multipath})
        box->setChecked(false);
    // The three radio buttons exclude each other: one that is checked only clears with its
    // exclusion off.
    for (QRadioButton *radio : {m_dynamic, m_reset, m_disable}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

void cfgRtkwidget::onSetConfig()
{
    QList<CommandLine> lines;
    QStringList markers;
    // Keeps lines and markers the same length, one marker per line. The number names the option,
    // not the position: with TIMEOUT and MMPL alone the markers are flag1 and flag6.
    const auto add = [&](const QString &line, int flag, const QList<QLineEdit *> &edits = {}) {
        lines.append({line + QStringLiteral("\r\n"), edits});
        markers << QStringLiteral("flag%1").arg(flag);
    };
    if (m_timeout->isChecked())
        add(QStringLiteral("CONFIG RTK TIMEOUT ") + m_timeoutValue->text(), 1, {m_timeoutValue});
    if (m_reset->isChecked())
        add(QStringLiteral("CONFIG RTK RESET"), 2);
    if (m_dynamic->isChecked())
        add(QStringLiteral("CONFIG RTK USER_DEFAULTS"), 3);
    if (m_disable->isChecked())
        add(QStringLiteral("CONFIG RTK DISABLE"), 4);
    if (m_cn0->isChecked())
        add(QStringLiteral("CONFIG RTK CN0THD %1 ").arg(m_cn0Level->currentIndex() == 1 ? 1 : 0), 5);
    if (m_multipath->isChecked())
        add(QStringLiteral("CONFIG RTK MMPL %1 ").arg(m_multipathLevel->currentIndex() == 1 ? 1 : 0), 6);
    // List entries count from 0 and levels from 1: entries 2 and 0 give "CONFIG RTK RELIABILITY 3
    // 1". parseReply subtracts the 1 again.
    if (m_reliability->isChecked())
        add(QStringLiteral("CONFIG RTK RELIABILITY %1 %2")
                .arg(m_rtkReliability->currentIndex() + 1)
                .arg(m_adrReliability->currentIndex() + 1),
            7);
    m_command = textOf(lines);
    // The markers are handed over only when writeLines reports success, so a composition it turns
    // down does not bring its own markers in.
    if (writeLines(lines))
        lineMarkers = markers;
}

void cfgRtkwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollBlock({QStringLiteral("RTK")}, QStringLiteral("COM"));
    else
        checkEchoLines();
}

bool cfgRtkwidget::parseReply(QString line)
{
    const QString upper = line.toUpper().simplified();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // The size is tested first, since at() needs the index to exist. Six fields are the least: the
    // setting is field 4 and the checksum follows.
    if (fields.size() < 6 || fields.at(3) != QLatin1String("RTK"))
        return false;
    const QString &setting = fields.at(4);
    // The checksum is the last field: a value stands before it.
    const bool hasValue = fields.size() >= 7;
    if (setting == QLatin1String("USER_DEFAULTS")) {
        m_dynamic->setChecked(true);
    } else if (setting == QLatin1String("RESET")) {
        m_reset->setChecked(true);
    } else if (setting == QLatin1String("DISABLE")) {
        m_disable->setChecked(true);
    } else if (setting == QLatin1String("TIMEOUT") && hasValue) {
        m_timeout->setChecked(true);
        m_timeoutValue->setText(fields.at(5));
    } else if (setting == QLatin1String("RELIABILITY") && hasValue) {
        // Only levels the lists offer are read; the ADR level may be left out.
        const int rtk = reliabilityLevel(fields.at(5));
        // "RELIABILITY 3 1" makes eight fields: 5 is "3", 6 is "1" and 7 is the checksum, which
        // selects entries 2 and 0. With seven fields, field 6 is the checksum, so the ADR box
        // keeps its entry.
        const bool hasAdr = fields.size() >= 8;
        const int adr = hasAdr ? reliabilityLevel(fields.at(6)) : 0;
        // Both levels are checked before a control changes, so a refused line leaves the panel as
        // it was.
        if (rtk == 0 || (hasAdr && adr == 0))
            return false;
        m_reliability->setChecked(true);
        m_rtkReliability->setCurrentIndex(rtk - 1);
        if (hasAdr)
            m_adrReliability->setCurrentIndex(adr - 1);
    } else if ((setting == QLatin1String("MMPL") || setting == QLatin1String("CN0THD")) && hasValue) {
        const bool mmpl = setting == QLatin1String("MMPL");
        (mmpl ? m_multipath : m_cn0)->setChecked(true);
        (mmpl ? m_multipathLevel : m_cn0Level)->setCurrentIndex(fields.at(5).toInt() > 0 ? 1 : 0);
    } else {
        // Reached by unknown settings and also by TIMEOUT, RELIABILITY, MMPL or CN0THD without a
        // value.
        return false;
    }
    return true;
}
