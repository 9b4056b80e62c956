/*
 * Builds CONFIG HEADING lines from a choice of mode and three optional settings, and fills the
 * controls from lines of the same form. The mode table in the constructor supplies both the radio
 * buttons and the keywords, which m_modes keeps as pairs for onSetConfig to write and parseReply
 * to match. Each click, text edit or level change composes all the checked settings again, not
 * just the one that changed. onUpdateBuffer passes received bytes to the base class, which checks
 * them as a query's answer while pollPending is set and as an echo otherwise.
 */
#include "cfgheadingwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Must equal the number of entries in the reliability box, since parseReply turns a level up to
// this one into an index of that box.
constexpr int kReliabilityLevels = 4;
} // namespace

cfgHeadingwidget::cfgHeadingwidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG HEADING"));
    int row = 0;
    form.label(QStringLiteral("label_mode"), tr("模式选择:"), row++, 0, 4);
    const struct
    {
        const char *name;
        QString text;
        const char *keyword;
    } modes[] = {
        {"rdio_heading_fixlength", tr("主从天线相对位置固定"), "FIXLENGTH"},
        {"rdio_heading_static", tr("主从天线均为静止状态"), "STATIC"},
        {"rdio_heading_variable", tr("主从天线相对位置不固定，实时变化"), "VARIABLELENGTH"},
        {"rdio_heading_lowdynamic", tr("低动态模式，适合应用于打桩机类低动态运动载体"), "LOWDYNAMIC"},
        {"rdio_heading_tractor", tr("农机类应用"), "TRACTOR"},
    };
    // The group makes the modes exclusive, so at most one mode line is composed.
    auto *group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("buttonGroup"));
    for (const auto &mode : modes) {
        QRadioButton *button = form.radio(QLatin1String(mode.name), mode.text, row++, 0, 4);
        group->addButton(button);
        m_modes.append({button, QLatin1String(mode.keyword)});
    }

    form.label(QStringLiteral("label_baseline"), tr("双天线基线长度及可靠性门限设定："), row++, 0, 4);
    m_length = form.check(QStringLiteral("rdio_heading_length"), tr("设置双天线基线长度："), row, 0);
    form.label(QStringLiteral("label_fixlength"), tr("固定基线长度:"), row, 1);
    m_fixLength = form.edit(QStringLiteral("lineEdit_fixlength"), QString(), row, 2);
    m_fixLength->setToolTip(tr("单位：米"));
    form.label(QStringLiteral("label_wuchafanwei"), tr("可容忍的误差范围:"), row, 3);
    m_tolerance = form.edit(QStringLiteral("lineEdit_wuchafanwei"), QString(), row++, 4);
    m_tolerance->setToolTip(tr("单位：米"));
    m_reliability = form.check(QStringLiteral("rdio_heading_reliability"), tr("设置引擎可靠性门阀："), row, 0);
    m_reliabilityLevel = form.combo(QStringLiteral("comboBox_reliability"), row++, 1, 2);
    m_reliabilityLevel->addItems({tr("可靠性要求宽松"), tr("可靠性要求一般"), tr("可靠性要求较严*"), tr("可靠性要求严格")});
    // Index 2 is level 3, the entry marked with a star. It is chosen before the box is connected,
    // so it sends nothing.
    m_reliabilityLevel->setCurrentIndex(2);

    form.label(QStringLiteral("label_offset"), tr("航向角与俯仰角改正值设定："), row++, 0, 4);
    m_offset = form.check(QStringLiteral("rdio_heading_offset"), tr("配置航向角和俯仰角改正值"), row, 0);
    form.label(QStringLiteral("label_headingoffset"), tr("航向角："), row, 1);
    m_headingOffset = form.edit(QStringLiteral("lineEdit_headingoffset"), QStringLiteral("Heading offset"), row++, 2);
    m_headingOffset->setToolTip(tr("-180~180，单位：度"));
    form.label(QStringLiteral("label_pitchoffset"), tr("俯仰角："), row, 1);
    m_pitchOffset = form.edit(QStringLiteral("lineEdit_pitchoffset"), QStringLiteral("Pitch offset"), row++, 2);
    m_pitchOffset->setToolTip(tr("-90~90，单位：度"));
    form.finish(row);

    // These are the same two edits that onSetConfig names with the OFFSET line, so the rule and
    // the line refer to the same fields.
    setValueRule(m_headingOffset, CfgValueRule::decimal(-180, 180), tr("航向角："));
    setValueRule(m_pitchOffset, CfgValueRule::decimal(-90, 90), tr("俯仰角："));

    // clicked comes from the user and not from setChecked, so parseReply can tick a button without
    // starting a composition through this connection. textChanged and currentIndexChanged,
    // connected below, also follow changes made by code.
    for (QAbstractButton *button : form.buttons())
        connect(button, &QAbstractButton::clicked, this, &cfgHeadingwidget::onSetConfig);
    for (QLineEdit *edit : {m_fixLength, m_tolerance, m_headingOffset, m_pitchOffset})
        connect(edit, &QLineEdit::textChanged, this, &cfgHeadingwidget::onSetConfig);
    connect(m_reliabilityLevel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &cfgHeadingwidget::onSetConfig);
    setComposer([this] { onSetConfig(); });
}

cfgHeadingwidget::~cfgHeadingwidget() = default;

void cfgHeadingwidget::onSetConfig()
{
    // The lines keep this order: mode, OFFSET, RELIABILITY, LENGTH.
    QList<CommandLine> lines;
    // Without a checked mode no mode line is added, and the optional settings can still be sent on
    // their own.
    for (const auto &mode : qAsConst(m_modes)) {
        if (mode.first->isChecked()) {
            lines.append({QStringLiteral("CONFIG HEADING ") + mode.second + QStringLiteral("\r\n"), {}});
            break;
        }
    }
    if (m_offset->isChecked()) {
        lines.append({QStringLiteral("CONFIG HEADING OFFSET %1 %2\r\n").arg(m_headingOffset->text(), m_pitchOffset->text()),
                      {m_headingOffset, m_pitchOffset}});
    }
    // Levels count from 1 and the box from 0: the preset index 2 is written as "CONFIG HEADING
    // RELIABILITY 3".
    if (m_reliability->isChecked()) {
        lines.append(
            {QStringLiteral("CONFIG HEADING RELIABILITY %1\r\n").arg(m_reliabilityLevel->currentIndex() + 1), {}});
    }
    if (m_length->isChecked()) {
        lines.append(
            {QStringLiteral("CONFIG HEADING LENGTH %1 %2\r\n").arg(m_fixLength->text(), m_tolerance->text()), {}});
    }
    // The list holds from zero to four lines, according to what is checked.
    writeLines(lines);
}

void cfgHeadingwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // The key is passed in both spellings, capital and small.
    if (pollPending)
        checkPollBlock({QStringLiteral("HEADING"), QStringLiteral("heading")}, QStringLiteral("COM"));
    else
        checkEchoLines();
}

bool cfgHeadingwidget::parseReply(QString line)
{
    // The upper-case copy serves the comparison with the keywords, while the values shown are
    // taken from the line as received. Both are split alike, so an index means the same field in
    // each.
    const QStringList fields = CfgReply::splitFields(line.toUpper());
    const QStringList values = CfgReply::splitFields(line);   // shown as they came
    // Field 4 is read next, so at least five fields must be there.
    if (fields.size() < 5)
        return false;
    const QString &setting = fields.at(4);
    // The checksum is the last field, so a setting's values are complete only with it behind them.
    for (const auto &mode : qAsConst(m_modes)) {
        // setChecked on one radio button clears the others through the group, so the earlier mode
        // needs no reset.
        if (setting == mode.second) {
            mode.first->setChecked(true);
            return true;
        }
    }
    // Five leading fields, two values and the checksum make eight. For "CONFIG HEADING LENGTH 1.2
    // 0.05" field 5 is 1.2, field 6 is 0.05 and field 7 the checksum.
    if (setting == QLatin1String("LENGTH") && fields.size() >= 8) {
        m_length->setChecked(true);
        m_fixLength->setText(values.at(5));
        m_tolerance->setText(values.at(6));
        return true;
    }
    // One value instead of two, hence seven fields.
    if (setting == QLatin1String("RELIABILITY") && fields.size() >= 7) {
        m_reliability->setChecked(true);
        // Only a level the list offers changes the choice.
        const int level = fields.at(5).toInt();
        // toInt gives 0 for text that is not a number, which fails this test as well; the box is
        // then ticked but the level stays as it was. A 4 selects index 3, the last entry.
        if (level >= 1 && level <= kReliabilityLevels)
            m_reliabilityLevel->setCurrentIndex(level - 1);
        return true;
    }
    if (setting == QLatin1String("OFFSET") && fields.size() >= 8) {
        m_offset->setChecked(true);
        m_headingOffset->setText(values.at(5));
        m_pitchOffset->setText(values.at(6));
        return true;
    }
    // Reached by an unknown setting and by a known one with too few fields; no control has been
    // changed by then.
    return false;
}
