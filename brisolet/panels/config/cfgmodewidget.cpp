/*
 * Builds the working mode panel, composes the MODE line for the checked mode and sets the controls
 * from the receiver's log. Control changes run onSetCfg, which picks the compose method of the
 * checked mode and passes the line to writeCommand with the edits that have a value rule. Incoming
 * bytes go through onUpdateBuffer, and parseReply splits a log line into fields and the mode field
 * into words. The order of the dynamics choices is shared by kRoverLines, the combo box and
 * roverIndex, so a change to one must be made in all three.
 */
#include "cfgmodewidget.h"

#include "cfgpanelform.h"
#include "frame/cfgvaluerule.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kLogKey = QStringLiteral("#MODE,");
// The count and the two indexes refer to the pieces left after splitting the log at commas,
// semicolons and stars. Twelve separators give 13 pieces, with the mode command at index 10 and
// the heading sub-mode at 11.
constexpr int kLogFields = 13;
constexpr int kModeField = 10;
constexpr int kHeadingField = 11;

// The line of each dynamics choice, by combo index.
const char *const kRoverLines[] = {
    "MODE ROVER",     "MODE ROVER STATIC", "MODE ROVER UAV DEFAULT", "MODE ROVER AUTOMOTIVE",
    "MODE ROVER SURVEY", "MODE ROVER UAV HIGHDYN", "MODE ROVER SURVEY MOW",
};

// False for an empty text, for "1.5" or "12a", and for a number too large for 64 bits. The sign
// and the range are not judged here: "-3" passes.
bool isDecimalInteger(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok, 10);
    return ok;
}
} // namespace

cfgModewidget::cfgModewidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：MODE"));
    resize(936, 662);
    QGridLayout *grid = form.grid();
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(16, 14, 16, 10);
    // The counter advances with the last control of each row, so controls that share a row use the
    // same value, and finish receives the first free row.
    int row = 0;
    form.label(QStringLiteral("label_mode_type"), tr("工作模式配置种类："), row++, 0, 4);

    m_base = form.radio(QStringLiteral("rdio_base"), tr("基准站工作模式"), row++, 0, 4);
    // Code that looks the latitude up by object name has to ask for lineEdit_lon, and for
    // lineEdit_lat to get the longitude.
    m_latitude = form.edit(QStringLiteral("lineEdit_lon"), QString(), row, 0);
    form.label(QStringLiteral("label_lat"), tr("维度,单位度"), row, 1);
    m_longitude = form.edit(QStringLiteral("lineEdit_lat"), QString(), row, 2);
    form.label(QStringLiteral("label_lon"), tr("经度,单位度"), row++, 3);
    m_height = form.edit(QStringLiteral("lineEdit_height"), QString(), row, 0);
    form.label(QStringLiteral("label_height"), tr("海报高,单位米"), row++, 1);
    const QString idText = tr("基站标识,0~4095之间的整数(可省略)");
    m_baseId = form.edit(QStringLiteral("lineEdit_baseID1"), QString(), row, 0);
    form.label(QStringLiteral("label_baseID1"), idText, row++, 1, 3);

    m_surveyedBase = form.radio(QStringLiteral("rdio_base_auto"), tr("自主优化方式进入基准站模式"), row++, 0, 4);
    m_time = form.edit(QStringLiteral("lineEdit_time"), QString(), row, 0);
    form.label(QStringLiteral("label_time"), tr("计算平均位置的最大时长,单位秒"), row++, 1, 3);
    m_distance = form.edit(QStringLiteral("lineEdit_distance"), QString(), row, 0);
    form.label(QStringLiteral("label_distance"), tr("距离限差取值范围0~10,单位米"), row++, 1, 3);
    m_surveyedBaseId = form.edit(QStringLiteral("lineEdit_baseID2"), QString(), row, 0);
    form.label(QStringLiteral("label_baseID2"), idText, row++, 1, 3);

    m_rover = form.radio(QStringLiteral("rdio_rover"), tr("流动站工作模式"), row, 0);
    m_dynamics = form.combo(QStringLiteral("comboBox_Rtk"), row++, 1, 2);

    m_heading = form.radio(QStringLiteral("rdio_heading2"), tr("HEADING2定向工作模式"), row++, 0, 4);
    const struct
    {
        const char *name;
        QString text;
        const char *keyword;
    } subModes[] = {
        {"rdio_fixlength", tr("FIXLENGTH(移动基站和定向端的天线间距离保持固定)"), "FIXLENGTH"},
        {"rdio_static", tr("STATIC静止状态的定向模式"), "STATIC"},
        {"rdio_variableLength", tr("VARIABLELENGTH距离实时动态变化的定向模式"), "VARIABLELENGTH"},
        {"rdio_lowdynamic", tr("LOWDYNAMIC低动态定向模式（适用于低速运动载体）"), "LOWDYNAMIC"},
        {"rdio_tractor", tr("TRACTOR针对农机应用工作模式"), "TRACTOR"},
    };
    // All radios share the frame as parent, and Qt makes sibling radios exclude each other by
    // default. Separate groups for sub-modes and modes let one of each be checked together;
    // without them, choosing FIXLENGTH would uncheck HEADING2.
    auto *subGroup = new QButtonGroup(this);
    subGroup->setObjectName(QStringLiteral("buttonGroup_submode"));
    for (const auto &sub : subModes) {
        // A column span of -1 stretches the button to the right edge of the grid.
        QRadioButton *button = form.radio(QLatin1String(sub.name), sub.text, row++, 0, -1);
        // The sub-modes belong to the heading mode: indented under it. Their long explanations
        // do not widen the page; the tooltip holds the whole text.
        button->setStyleSheet(QStringLiteral("margin-left: 20px;"));
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        button->setMinimumWidth(0);
        button->setToolTip(sub.text);
        subGroup->addButton(button);
        m_subModes.append({button, QLatin1String(sub.keyword)});
    }
    form.finish(row);

    auto *modeGroup = new QButtonGroup(this);
    modeGroup->setObjectName(QStringLiteral("buttonGroup_mode"));
    for (QRadioButton *button : {m_base, m_surveyedBase, m_rover, m_heading})
        modeGroup->addButton(button);

    m_latitude->setPlaceholderText(tr("纬度"));
    m_longitude->setPlaceholderText(tr("经度"));
    m_height->setPlaceholderText(tr("海拔高"));
    m_time->setPlaceholderText(tr("时间"));
    m_distance->setPlaceholderText(tr("距离(可不填)"));

    // The ranges the labels state.
    setValueRule(m_baseId, CfgValueRule::integer(0, 4095), tr("基站ID"));
    setValueRule(m_surveyedBaseId, CfgValueRule::integer(0, 4095), tr("基站ID"));
    setValueRule(m_distance, CfgValueRule::decimal(0, 10), tr("距离"));

    // Modes and sub-modes share one slot. A sub-mode clicked while another mode is checked just
    // recomposes that other mode's line.
    for (QRadioButton *button : form.frame()->findChildren<QRadioButton *>())
        connect(button, &QRadioButton::clicked, this, &cfgModewidget::onSetCfg);
    for (QLineEdit *edit : form.frame()->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &cfgModewidget::onSetCfg);
    // Filling an empty combo box moves its index from -1 to 0 and emits currentIndexChanged. The
    // connection is made afterwards so that building the panel composes nothing.
    m_dynamics->addItems({tr("RTK动态模式"), tr("RTK静态模式"), tr("无人机飞行动态模式"), tr("车载动态模式"),
                          tr("精准测量模式"), tr("无人机高机动飞行模式"), tr("割草机模式")});
    m_dynamics->setCurrentIndex(0);
    connect(m_dynamics, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgModewidget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgModewidget::~cfgModewidget() = default;

QString cfgModewidget::composeBase() const
{
    // Without the whole position there is no command yet.
    if (m_latitude->text().isEmpty() || m_longitude->text().isEmpty() || m_height->text().isEmpty())
        return QString();
    QString text = QStringLiteral("MODE BASE ");
    if (isDecimalInteger(m_baseId->text()))
        text += m_baseId->text() + QLatin1Char(' ');
    return text + m_latitude->text() + QLatin1Char(' ') + m_longitude->text() + QLatin1Char(' ') + m_height->text()
        + kCrLf;
}

// With id 7, time 60 and distance 5 this gives "MODE BASE 7 TIME 60 5". The word TIME is what
// parseReply later uses to tell this form from a fixed position.
QString cfgModewidget::composeSurveyedBase() const
{
    QString text = QStringLiteral("MODE BASE ");
    if (isDecimalInteger(m_surveyedBaseId->text()))
        text += m_surveyedBaseId->text() + QLatin1Char(' ');
    return text + QStringLiteral("TIME ") + m_time->text() + QLatin1Char(' ') + m_distance->text() + kCrLf;
}

QString cfgModewidget::composeHeading() const
{
    // A heading mode needs its sub-mode.
    for (const auto &sub : m_subModes) {
        if (sub.first->isChecked())
            return QStringLiteral("MODE HEADING2 ") + sub.second + kCrLf;
    }
    return QString();
}

// With no mode checked, or with a position or sub-mode lacking, the text stays empty and is still
// handed to writeCommand.
void cfgModewidget::onSetCfg()
{
    QString text;
    QList<QLineEdit *> used;
    if (m_base->isChecked()) {
        text = composeBase();
        used << m_baseId;
    } else if (m_surveyedBase->isChecked()) {
        text = composeSurveyedBase();
        used << m_surveyedBaseId << m_distance;
    } else if (m_rover->isChecked()) {
        const int index = m_dynamics->currentIndex();
        // An index outside the table, such as -1 for no selection, falls back to the plain rover
        // line instead of reading past the array.
        const bool known = index >= 0 && index < int(sizeof kRoverLines / sizeof kRoverLines[0]);
        text = QLatin1String(known ? kRoverLines[index] : kRoverLines[0]) + kCrLf;
    } else if (m_heading->isChecked()) {
        text = composeHeading();
    }
    m_command = text;
    writeCommand(text, used);
}

void cfgModewidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // A pending query looks for the log by its key; otherwise the bytes are checked as the echo of
    // a line sent.
    if (pollPending)
        checkPollReply(kLogKey);
    else
        checkEchoLines();
}

void cfgModewidget::parseBase(const QStringList &words)
{
    // The radio is set before the fields because a changed field emits textChanged, and onSetCfg
    // composes for whichever mode is checked.
    m_base->setChecked(true);
    const int n = words.size();
    if (n != 5 && n != 6)
        return;
    // Position words are counted from the end, so an optional id does not shift them. "MODE BASE 7
    // 30.5 114.3 25" has six words: latitude at 3, longitude at 4, height at 5 and the id at 2.
    // Five words mean no id, and the id field is emptied.
    m_latitude->setText(words.at(n - 3));
    m_longitude->setText(words.at(n - 2));
    m_height->setText(words.at(n - 1));
    m_baseId->setText(n == 6 ? words.at(2) : QString());
}

void cfgModewidget::parseSurveyedBase(const QStringList &words)
{
    m_surveyedBase->setChecked(true);
    const int n = words.size();
    int k = 0;
    // An id pushes TIME from word 2 to word 3, and k carries that shift to the words after it.
    // value() returns an empty string when the line is too short, where at() would be out of
    // range.
    if (words.value(3) == QLatin1String("TIME")) {
        m_surveyedBaseId->setText(words.at(2));
        k = 1;
    } else {
        m_surveyedBaseId->clear();
    }
    if (n < 6)
        return;
    m_time->setText(words.at(3 + k));
    if (n == 7 && k == 0)
        m_distance->setText(words.at(6));
    else if (n == 8 && k == 1)
        m_distance->setText(words.at(7));
    else
        m_distance->clear();
}

// Returns the combo index whose kRoverLines entry matches the words. "MODE ROVER UAV HIGHDYN"
// gives 5, while UAV with another or no second word gives 2; SURVEY splits into 6 with MOW and 4
// without. A bare "MODE ROVER" returns before word 2 is read, and an unknown kind also counts as
// 0.
int cfgModewidget::roverIndex(const QStringList &words) const
{
    const int n = words.size();
    if (n == 2)
        return 0;
    const QString &kind = words.at(2);
    if (kind.compare(QLatin1String("static"), Qt::CaseInsensitive) == 0)
        return 1;
    if (kind == QLatin1String("UAV"))
        return n == 4 && words.at(3) == QLatin1String("HIGHDYN") ? 5 : 2;
    if (kind == QLatin1String("SURVEY"))
        return n == 4 && words.at(3) == QLatin1String("MOW") ? 6 : 4;
    if (kind == QLatin1String("AUTOMOTIVE"))
        return 3;
    return 0;
}

bool cfgModewidget::parseReply(QString line)
{
    qDebug() << line;
    static const QRegularExpression separators(QStringLiteral("[,*;]"));
    // Empty pieces are kept so that a blank log field cannot shift the fixed indexes.
    const QStringList fields = line.split(separators, Qt::KeepEmptyParts);
    if (fields.size() != kLogFields)
        return false;
    const QString &modeField = fields.at(kModeField);
    const QStringList words = modeField.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (words.size() < 2)
        return false;
    const QString &kind = words.at(1);
    if (kind == QLatin1String("HEADING2")) {
        m_heading->setChecked(true);
        const QStringList sub = fields.at(kHeadingField).split(QLatin1Char(' '), Qt::KeepEmptyParts);
        // The sub-mode field must be exactly two words with the keyword second; a keyword missing
        // from m_subModes makes the read fail.
        if (sub.size() != 2)
            return false;
        // qAsConst keeps the loop from detaching, and so copying, the shared list.
        for (const auto &subMode : qAsConst(m_subModes)) {
            if (sub.at(1).toUpper() == subMode.second) {
                subMode.first->setChecked(true);
                return true;
            }
        }
        return false;
    }
    if (kind.toUpper() == QLatin1String("BASE")) {
        if (modeField.contains(QLatin1String("TIME")))
            parseSurveyedBase(words);
        else
            parseBase(words);
        return true;
    }
    if (kind.toUpper() == QLatin1String("ROVER")) {
        m_rover->setChecked(true);
        m_dynamics->setCurrentIndex(roverIndex(words));
        return true;
    }
    return false;
}
