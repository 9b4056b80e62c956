/*
 * Composes up to two lines, one for the SBAS mode and one for the time-out, and reads both back
 * from the listing. Reading takes two stages: parseReply turns an accepted line into a step in
 * m_readSteps, applyRead runs the steps, and requestReset empties the list. The object names of
 * the system buttons tie the two directions together, because the system word is cut out of the
 * name when sending and looked up by it when reading.
 */
#include "cfgsbaswidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// The panel's texts are kept under this name in the translation files.
QString sbasText(const char *text)
{
    // tr() would search under the class name, which has no k. A text missing from the translations
    // comes back as it was passed in.
    return QCoreApplication::translate("cfgSBASkwidget", text);
}

const QString kButtonPrefix = QStringLiteral("rdio_");
constexpr int kSystemsPerRow = 5;
} // namespace

// The words have to be upper case: parseReply raises the line to upper case, and the search by
// object name is case-sensitive.
const QStringList &cfgSBASwidget::systems()
{
    static const QStringList words = {QStringLiteral("AUTO"), QStringLiteral("WAAS"),  QStringLiteral("GAGAN"),
                                      QStringLiteral("MSAS"), QStringLiteral("EGNOS"), QStringLiteral("SDCM"),
                                      QStringLiteral("ASECNA"), QStringLiteral("KASS"), QStringLiteral("SPAN"),
                                      QStringLiteral("BDS")};
    return words;
}

cfgSBASwidget::cfgSBASwidget(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    CfgPanelForm form(this, sbasText("指令格式说明： CONFIG SBAS"), QStringLiteral("label_5"));
    int row = 0;
    form.label(QStringLiteral("label"), sbasText("模式选择："), row++, 0, kSystemsPerRow);
    m_disable = form.radio(QStringLiteral("rdio_disable"), sbasText("关闭SBAS功能*"), row++, 0, kSystemsPerRow);
    m_enable = form.radio(QStringLiteral("rdio_enable"), sbasText("使能SBAS功能，选择改正数系统："), row++, 0, kSystemsPerRow);
    // Separate groups keep the two choices apart. Without them, radio buttons with the same parent
    // exclude each other, and picking a system could clear the mode.
    auto *modes = new QButtonGroup(this);
    modes->setObjectName(QStringLiteral("buttonGroup"));
    modes->addButton(m_disable);
    modes->addButton(m_enable);

    // The systems stand in even columns, indented under the choice that uses them.
    m_systems = new QButtonGroup(this);
    m_systems->setObjectName(QStringLiteral("buttonGroup_2"));
    auto *systemGrid = new QGridLayout;
    systemGrid->setContentsMargins(24, 0, 0, 0);
    systemGrid->setVerticalSpacing(10);
    for (int i = 0; i < systems().size(); ++i) {
        const QString &word = systems().at(i);
        const QString text = word == QLatin1String("AUTO") ? sbasText("自动") : word == QLatin1String("BDS") ? sbasText("BDS") : word;
        auto *button = new QRadioButton(text, form.frame());
        button->setObjectName(kButtonPrefix + word);
        button->setMinimumWidth(120);
        // KASS, at index 7, goes to row 1, column 2.
        systemGrid->addWidget(button, i / kSystemsPerRow, i % kSystemsPerRow);
        m_systems->addButton(button);
    }
    form.grid()->addLayout(systemGrid, row++, 0, 1, -1, Qt::AlignLeft);

    form.label(QStringLiteral("label_2"), sbasText("TIMEOUT时间设定："), row++, 0, kSystemsPerRow);
    m_timeout = form.check(QStringLiteral("rdio_timeout"), sbasText("设置TIMEOUT时间："), row, 0);
    m_timeoutValue = form.edit(QStringLiteral("lineEdit_timeout"), QString(), row, 1);
    m_timeoutValue->setMaximumWidth(160);
    form.label(QStringLiteral("label_4"), sbasText("120~1800秒，默认1200秒，若配置为0，等同于关闭该功能"), row++, 2, 3);
    form.finish(row);

    // The time-out the hint states: 0 switches it off, otherwise 120 to 1800 s.
    setValueRule(m_timeoutValue, CfgValueRule::integer(120, 1800).orExactly(0), sbasText("TIMEOUT时间"));
    // Finds the buttons that exist at this point, mode and system alike, so a button created
    // further down would not compose.
    for (QRadioButton *button : form.frame()->findChildren<QRadioButton *>())
        connect(button, &QRadioButton::clicked, this, &cfgSBASwidget::onSetConfig);
    connect(m_timeout, &QCheckBox::clicked, this, &cfgSBASwidget::onSetConfig);
    connect(m_timeoutValue, &QLineEdit::textChanged, this, &cfgSBASwidget::onSetConfig);
    setComposer([this] { onSetConfig(); });
}

cfgSBASwidget::~cfgSBASwidget() = default;

void cfgSBASwidget::onSetConfig()
{
    QList<CommandLine> lines;
    QStringList markers;
    // Enabling without a chosen system adds no mode line, so the time-out line can stand alone or
    // the list can be empty.
    if (m_disable->isChecked()) {
        lines.append({QStringLiteral("CONFIG SBAS DISABLE\r\n"), {}});
        markers << QStringLiteral("flag");
    } else if (m_enable->isChecked() && m_systems->checkedButton()) {
        // The caption may be translated, so the word comes from the name: "rdio_EGNOS" without its
        // five-character prefix is "EGNOS".
        const QString system = m_systems->checkedButton()->objectName().mid(kButtonPrefix.size());
        lines.append({QStringLiteral("CONFIG SBAS ENABLE ") + system + QStringLiteral("\r\n"), {}});
        markers << QStringLiteral("flag1");
    }
    if (m_timeout->isChecked()) {
        lines.append(
            {QStringLiteral("CONFIG SBAS TIMEOUT ") + m_timeoutValue->text() + QStringLiteral("\r\n"), {m_timeoutValue}});
        markers << QStringLiteral("flag2");
    }
    m_command = textOf(lines);
    if (writeLines(lines))
        lineMarkers = markers;
}

void cfgSBASwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending) {
        // The prefix is passed in both spellings and the key is compared without regard to case,
        // to match a listing in either.
        checkPollRun(QStringLiteral("$CONFIG,SBAS,"), QStringLiteral("$CONFIG,sbas,"), [](const QString &line) {
            return CfgReply::listingKey(line).compare(QLatin1String("SBAS"), Qt::CaseInsensitive) == 0;
        });
    } else {
        checkEchoLines();
    }
}

bool cfgSBASwidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    if (fields.size() < 6)
        return false;
    const QString &setting = fields.at(4);
    // The checksum is the last field: a value stands before it.
    const bool hasValue = fields.size() >= 7;
    if (setting == QLatin1String("DISABLE")) {
        m_readSteps << [this] { m_disable->setChecked(true); };
        return true;
    }
    if (setting == QLatin1String("TIMEOUT") && hasValue) {
        // Copied into the step, because the fields are gone by the time applyRead runs it.
        const QString value = fields.at(5);
        m_readSteps << [this, value] {
            m_timeout->setChecked(true);
            m_timeoutValue->setText(value);
        };
        return true;
    }
    if (setting == QLatin1String("ENABLE") && hasValue) {
        // A system the panel does not offer is no reading of the receiver's setting.
        QAbstractButton *system = findChild<QRadioButton *>(kButtonPrefix + fields.at(5));
        // The group test rules out a button of that name that is no system. id() gives -1 for a
        // button outside the group; buttons added without an id get -2 and below.
        if (!system || m_systems->id(system) == -1)
            return false;
        m_readSteps << [this, system] {
            m_enable->setChecked(true);
            system->setChecked(true);
        };
        return true;
    }
    return false;
}

void cfgSBASwidget::applyRead()
{
    // Steps run in listing order, so the last of two lines for one setting wins. They stay in the
    // list until requestReset.
    for (const auto &step : qAsConst(m_readSteps))
        step();
}

void cfgSBASwidget::requestReset()
{
    m_readSteps.clear();
}
