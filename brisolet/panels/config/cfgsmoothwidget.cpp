/*
 * Composes the CONFIG SMOOTH lines from three check boxes and two time edits, and shows the
 * receiver's listing in them. parseReply just collects values in m_read; applyRead then moves them
 * to the controls, and requestReset clears them for the next request. RTKHEIGHT and HEADING are
 * sent when ticked, while PSRVEL is part of every composition, as it has a word for off.
 */
#include "cfgsmoothwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// The SMOOTH lines and the two listing lines after them.
constexpr int kListingWindow = 5;
} // namespace

cfgSmoothwidget::cfgSmoothwidget(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    CfgPanelForm form(this, tr("指令格式说明：CONFIG SMOOTH"));
    // The label text and the tool tip differ in punctuation and are separate translation keys.
    const QString range = tr("取值范围:0~100,单位秒");
    const QString rangeTip = tr("取值范围：0~100，单位秒");
    m_rtkHeight = form.check(QStringLiteral("cb_smooth_rtk"), tr("开始RTKHEIGHT解算平滑功能"), 0, 0);
    m_rtkHeightTime = form.edit(QStringLiteral("lineEdit_rtk"), QString(), 0, 1);
    form.label(QStringLiteral("label"), range, 0, 2);
    m_heading = form.check(QStringLiteral("cb_smooth_heading"), tr("开启Heading解算平滑功能"), 1, 0);
    m_headingTime = form.edit(QStringLiteral("lineEdit_heading"), QString(), 1, 1);
    form.label(QStringLiteral("label_2"), range, 1, 2);
    m_velocity = form.check(QStringLiteral("cb_smooth_PSRVEL"), tr("开启PSRVEL解算平滑功能"), 2, 0);
    form.finish(3);

    // The range the hints state.
    setValueRule(m_rtkHeightTime, CfgValueRule::integer(0, 100), tr("RTKHEIGHT平滑时间"));
    setValueRule(m_headingTime, CfgValueRule::integer(0, 100), tr("Heading平滑时间"));
    for (QLineEdit *edit : {m_rtkHeightTime, m_headingTime})
        edit->setToolTip(rangeTip);
    for (QCheckBox *box : {m_rtkHeight, m_heading, m_velocity})
        connect(box, &QCheckBox::clicked, this, &cfgSmoothwidget::onSetConfig);
    for (QLineEdit *edit : {m_rtkHeightTime, m_headingTime}) {
        connect(edit, &QLineEdit::textChanged, this, &cfgSmoothwidget::onSetConfig);
        edit->setPlaceholderText(QStringLiteral("0-100s"));
    }
    setComposer([this] { onSetConfig(); });
}

cfgSmoothwidget::~cfgSmoothwidget() = default;

void cfgSmoothwidget::onSetConfig()
{
    QList<CommandLine> lines;
    if (m_rtkHeight->isChecked())
        lines.append({QStringLiteral("CONFIG SMOOTH RTKHEIGHT ") + m_rtkHeightTime->text() + kCrLf, {m_rtkHeightTime}});
    if (m_heading->isChecked())
        lines.append({QStringLiteral("CONFIG SMOOTH HEADING ") + m_headingTime->text() + kCrLf, {m_headingTime}});
    // Added in either state, so the list is never empty. With HEADING ticked at 10 and the rest
    // clear, the lines are "CONFIG SMOOTH HEADING 10" and "CONFIG SMOOTH PSRVEL DISABLE ".
    lines.append({m_velocity->isChecked() ? QStringLiteral("CONFIG SMOOTH PSRVEL ENABLE \r\n")
                                          : QStringLiteral("CONFIG SMOOTH PSRVEL DISABLE \r\n"),
                  {}});
    m_command = textOf(lines);
    writeLines(lines);
}

void cfgSmoothwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending) {
        checkPollRun(QStringLiteral("$CONFIG,SMOOTH,"), QString(),
                     [](const QString &line) { return CfgReply::listingKey(line) == QLatin1String("SMOOTH"); },
                     kListingWindow);
    } else {
        checkEchoLines();
    }
}

bool cfgSmoothwidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // Setting, value and checksum are fields 4, 5 and 6; a line with no value is one short and is
    // refused.
    if (fields.size() != 7)
        return false;
    const QString &setting = fields.at(4);
    if (setting == QLatin1String("HEADING")) {
        m_read.heading = true;
        m_read.headingTime = fields.at(5);
    } else if (setting == QLatin1String("RTKHEIGHT")) {
        m_read.rtkHeight = true;
        m_read.rtkHeightTime = fields.at(5);
    } else if (setting == QLatin1String("PSRVEL")) {
        // Any word but ENABLE reads as off, and the line still counts as good.
        m_read.velocity = fields.at(5) == QLatin1String("ENABLE");
    } else {
        return false;
    }
    return true;
}

void cfgSmoothwidget::applyRead()
{
    // The listing names every smoothing that is on; a box of one it does not name is cleared.
    m_rtkHeight->setChecked(m_read.rtkHeight);
    m_heading->setChecked(m_read.heading);
    m_velocity->setChecked(m_read.velocity);
    // The edits are filled after the boxes because setText raises textChanged: onSetConfig then
    // composes with the new box states. The time of a smoothing that is not listed keeps its text.
    if (m_read.rtkHeight)
        m_rtkHeightTime->setText(m_read.rtkHeightTime);
    if (m_read.heading)
        m_headingTime->setText(m_read.headingTime);
}

void cfgSmoothwidget::requestReset()
{
    // Back to the member defaults, all off; otherwise a smoothing from the last listing would
    // still show as on.
    m_read = {};
}
