/*
 * Composes either the NMEA version command or the RTCM B1C/B2a switch, and reads both settings
 * from one listing. The form has two levels: one button picks the command, and a separate pair for
 * each command picks its value. Clicks run onSetConfig, which writes a line only for the picked
 * command. While reading, parseReply queues a step for each line it accepts, applyRead runs them
 * in order, and requestReset clears the queue.
 */
#include "cfgprotocolversionwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
// The NMEA version line, the RTCM line and the listing lines after them.
constexpr int kListingWindow = 10;

// Button groups are exclusive by default, and a button in a group no longer excludes siblings
// outside it. The group is a child of owner, which deletes it, so callers may ignore the returned
// pointer.
QButtonGroup *exclusiveGroup(QObject *owner, const QString &name, const QList<QRadioButton *> &buttons)
{
    auto *group = new QButtonGroup(owner);
    group->setObjectName(name);
    for (QRadioButton *button : buttons)
        group->addButton(button);
    return group;
}
} // namespace

cfgProtocolVersionwidget::cfgProtocolVersionwidget(QWidget *parent, QTextBrowser *editor)
    : CfgBaseWidget1(parent, editor)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG NMEA0183,CONFIG RTCMB1CB2a"));
    m_nmea = form.radio(QStringLiteral("rdio_name"), tr("NMEA0183版本设置："), 0, 0, -1);
    m_v410 = form.radio(QStringLiteral("rdio_V410"), tr("V410*"), 1, 1);
    m_v411 = form.radio(QStringLiteral("rdio_V411"), tr("V411"), 1, 2);
    m_rtcm = form.radio(QStringLiteral("rdio_rtcm"), QString(), 2, 0, -1);
    // "&" in the English text is a character, not a shortcut mark.
    CfgPanelForm::setLongText(m_rtcm, tr("RTCMB1CB2a版本设置：用于配置是否将BDS系统卫星的B1C和B2a信号编入RTCM协议")
                                          .replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_yes = form.radio(QStringLiteral("rdio_Yes"), tr("是*"), 3, 1);
    m_no = form.radio(QStringLiteral("rdio_No"), tr("否"), 3, 2);
    form.finish(4);
    // Column 0 is empty in the value rows, so this width indents the values under their command
    // button.
    form.grid()->setColumnMinimumWidth(0, 30);

    // All six buttons share the frame as parent; without the three groups, choosing V411 would
    // uncheck the NMEA button it belongs to.
    exclusiveGroup(this, QStringLiteral("buttonGroup"), {m_nmea, m_rtcm});
    exclusiveGroup(this, QStringLiteral("buttonGroup_2"), {m_v410, m_v411});
    exclusiveGroup(this, QStringLiteral("buttonGroup_3"), {m_yes, m_no});

    for (QRadioButton *button : form.frame()->findChildren<QRadioButton *>())
        connect(button, &QRadioButton::clicked, this, &cfgProtocolVersionwidget::onSetConfig);
    setComposer([this] { onSetConfig(); });
}

cfgProtocolVersionwidget::~cfgProtocolVersionwidget() = default;

void cfgProtocolVersionwidget::onSetConfig()
{
    // A command is written only with both its buttons chosen: no version or switch is sent that
    // the form does not show.
    QString text;
    // The outer buttons decide: clicking V411 while the RTCM button is chosen composes the RTCM
    // line again. With RTCM and "no" chosen the text is "CONFIG RTCMB1CB2A DISABLE ", then CR LF.
    if (m_nmea->isChecked() && (m_v410->isChecked() || m_v411->isChecked()))
        text = QStringLiteral("CONFIG NMEA0183 %1 \r\n").arg(m_v411->isChecked() ? QStringLiteral("V411") : QStringLiteral("V410"));
    else if (m_rtcm->isChecked() && (m_yes->isChecked() || m_no->isChecked()))
        text = QStringLiteral("CONFIG RTCMB1CB2A %1 \r\n").arg(m_no->isChecked() ? QStringLiteral("DISABLE") : QStringLiteral("ENABLE"));
    m_command = text;
    writeCommand(text);
}

void cfgProtocolVersionwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending) {
        // The receiver lists the RTCM key as "RTCMB1CB2a"; a line is read when it names a setting
        // in capitals.
        checkPollRun(QStringLiteral("$CONFIG,NMEAVERSION,"), QStringLiteral("$CONFIG,RTCMB1CB2a,"),
                     [](const QString &line) {
                         // contains() heeds case here, so a line with the key only as "RTCMB1CB2a"
                         // does not match.
                         return line.contains(QLatin1String("NMEAVERSION")) || line.contains(QLatin1String("RTCMB1CB2A"));
                     },
                     kListingWindow);
    } else {
        checkEchoLines();
    }
}

// Upper-casing makes the listed key "RTCMB1CB2a" equal to the constant below. In
// "$CONFIG,RTCMB1CB2a,CONFIG RTCMB1CB2A DISABLE*hh" the key is field 1, the value field 4 and the
// checksum field 5, hence the minimum of six.
bool cfgProtocolVersionwidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    if (fields.size() < 6)
        return false;
    const QString &value = fields.at(4);
    if (fields.at(1) == QLatin1String("NMEAVERSION")) {
        QRadioButton *version = value == QLatin1String("V411") ? m_v411 : m_v410;
        m_readSteps << [this, version] {
            m_nmea->setChecked(true);
            version->setChecked(true);
        };
        return true;
    }
    if (fields.at(1) == QLatin1String("RTCMB1CB2A")) {
        QRadioButton *choice = value == QLatin1String("DISABLE") ? m_no : m_yes;
        m_readSteps << [this, choice] {
            m_rtcm->setChecked(true);
            choice->setChecked(true);
        };
        return true;
    }
    return false;
}

// setChecked does not emit clicked, so these steps do not run onSetConfig themselves.
void cfgProtocolVersionwidget::applyRead()
{
    // Both value groups are set; the command of the last line read stays chosen.
    for (const auto &step : qAsConst(m_readSteps))
        step();
}

// Drops the queued steps, so applyRead sets only what was read after this call.
void cfgProtocolVersionwidget::requestReset()
{
    m_readSteps.clear();
}
