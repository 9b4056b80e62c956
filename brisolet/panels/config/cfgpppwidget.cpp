/*
 * Composes one CONFIG PPP command from the chosen option and reads the receiver's PPP listing back
 * into the form. Clicks and edits run onSetCfg, which looks at the options in turn and writes a
 * single line. A listing can hold several PPP lines, so parseReply does not touch the controls: it
 * checks a line and queues a step in m_readSteps. applyRead then runs the queued steps in order,
 * and requestReset empties the queue so that one read does not replay another's.
 */
#include "cfgpppwidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

cfgPPPwidget::cfgPPPwidget(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    // The help text and the captions are left empty here; onRetranslateUI fills them in.
    CfgPanelForm form(this, QString());
    int row = 0;
    m_b2b = form.radio(QStringLiteral("radio_B2Bppp"), QString(), row++, 0, 3);
    m_e6 = form.radio(QStringLiteral("radio_E6Has"), QString(), row++, 0, 3);
    m_ssr = form.radio(QStringLiteral("radio_SSRRX"), QString(), row++, 0, 3);
    m_disable = form.radio(QStringLiteral("radio_disable"), QString(), row++, 0, 3);
    // row is not advanced here, so the WGS84 button lands beside this one; the time-out and
    // threshold rows below use the same pattern.
    m_datum = form.radio(QStringLiteral("radio_DATUM"), QString(), row, 0);
    m_wgs84 = form.radio(QStringLiteral("radio_WGS84"), QString(), row++, 1, 2);
    m_original = form.radio(QStringLiteral("radio_PPPORIGINAL"), QString(), row++, 1, 2);
    m_timeout = form.radio(QStringLiteral("radio_timeout"), QString(), row, 0);
    m_timeoutValue = form.edit(QStringLiteral("lineEdit_timeout"), QString(), row, 1);
    form.label(QStringLiteral("label_7"), QString(), row++, 2);
    m_converge = form.radio(QStringLiteral("radio_Converge"), QString(), row++, 0, 3);
    m_horizontal = form.edit(QStringLiteral("lineEdit_converge_hor"), QString(), row, 1);
    form.label(QStringLiteral("label_11"), QString(), row++, 2);
    m_vertical = form.edit(QStringLiteral("lineEdit_converge_Ver"), QString(), row, 1);
    form.label(QStringLiteral("label_12"), QString(), row++, 2);
    form.finish(row);
    form.grid()->setVerticalSpacing(8);

    // All the radio buttons share one parent and would exclude each other without groups. Two
    // groups let a datum stay chosen together with m_datum, which onSetCfg needs to compose a
    // DATUM command.
    m_options = new QButtonGroup(this);
    m_options->setObjectName(QStringLiteral("buttonGroup"));
    for (QRadioButton *option : {m_b2b, m_e6, m_ssr, m_disable, m_datum, m_timeout, m_converge})
        m_options->addButton(option);
    m_datums = new QButtonGroup(this);
    m_datums->setObjectName(QStringLiteral("buttonGroup_2"));
    m_datums->addButton(m_wgs84);
    m_datums->addButton(m_original);

    // The time-out the hint states: 0 switches PPP off, otherwise 90 to 180 s.
    setValueRule(m_timeoutValue, CfgValueRule::integer(90, 180).orExactly(0), tr("TIMEOUT时间"));
    // Has to follow the creation of the labels, since onRetranslateUI looks them up by object name
    // and uses the result at once.
    onRetranslateUI();

    for (QLineEdit *edit : form.frame()->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &cfgPPPwidget::onSetCfg);
    for (QRadioButton *button : form.frame()->findChildren<QRadioButton *>())
        connect(button, &QRadioButton::clicked, this, &cfgPPPwidget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgPPPwidget::~cfgPPPwidget() = default;

// Sets every visible text again and can be run repeatedly. The labels are not kept as members, so
// the names given in the constructor must match those searched for here; label_3 is the form's
// default name for the help line.
void cfgPPPwidget::onRetranslateUI()
{
    findChild<QLabel *>(QStringLiteral("label_3"))->setText(tr("指令格式说明： CONFIG PPP"));
    m_b2b->setText(tr("功能开启，使用B2b-PPP功能*"));
    m_e6->setText(tr("功能开启，使用E6 HAS功能"));
    m_ssr->setText(tr("功能开启，使用RXN PPP SSR服务"));
    m_disable->setText(tr("功能关闭"));
    m_datum->setText(tr("设置坐标系"));
    m_wgs84->setText(tr("参考坐标系基准WGS84坐标系"));
    m_original->setText(tr("与PPP服务采用坐标系一致*"));
    m_timeout->setText(tr("设置TIMEOUT时间"));
    m_timeoutValue->setPlaceholderText(tr("时间,单位：秒"));
    findChild<QLabel *>(QStringLiteral("label_7"))->setText(tr("90~180秒，默认120秒，配置为0时，功能关闭"));
    m_converge->setText(tr("设置PPP定位精度的收敛阈值"));
    m_horizontal->setPlaceholderText(tr("单位：厘米"));
    m_vertical->setPlaceholderText(tr("单位：厘米"));
    findChild<QLabel *>(QStringLiteral("label_11"))->setText(tr("水平误差阙值，单位厘米，推荐大于10厘米"));
    findChild<QLabel *>(QStringLiteral("label_12"))->setText(tr("高程误差阙值，单位厘米，推荐大于15厘米"));
}

// Builds the part after "CONFIG PPP " from the one checked option. With the time-out option and
// 120 typed in, the line is "CONFIG PPP TIMEOUT 120" and CR LF. If m_datum is chosen without a
// datum, what stays empty and so does the command.
void cfgPPPwidget::onSetCfg()
{
    QString what;
    QList<QLineEdit *> used;
    if (m_disable->isChecked()) {
        what = QStringLiteral("DISABLE ");
    } else if (m_b2b->isChecked()) {
        what = QStringLiteral("ENABLE B2b-PPP");
    } else if (m_e6->isChecked()) {
        what = QStringLiteral("ENABLE E6-HAS");
    } else if (m_ssr->isChecked()) {
        what = QStringLiteral("ENABLE SSR-RX");
    } else if (m_datum->isChecked()) {
        // No datum is sent that the form does not show chosen.
        if (m_wgs84->isChecked())
            what = QStringLiteral("DATUM WGS84");
        else if (m_original->isChecked())
            what = QStringLiteral("DATUM PPPORIGINAL");
    } else if (m_timeout->isChecked()) {
        what = QStringLiteral("TIMEOUT ") + m_timeoutValue->text();
        // Passed along because this field carries a value rule; the two threshold fields have none
        // and are not listed.
        used << m_timeoutValue;
    } else if (m_converge->isChecked()) {
        what = QStringLiteral("CONVERGE ") + m_horizontal->text() + QLatin1Char(' ') + m_vertical->text();
    }
    // Nothing chosen leaves the editor empty rather than an unfinished line.
    m_command = what.isEmpty() ? QString() : QStringLiteral("CONFIG PPP ") + what + kCrLf;
    writeCommand(m_command, used);
}

void cfgPPPwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending) {
        // The key is compared without regard to case, so both "PPP" and "ppp" lines belong to the
        // run.
        checkPollRun(QStringLiteral("$CONFIG,PPP,"), QStringLiteral("$CONFIG,ppp,"), [](const QString &line) {
            return CfgReply::listingKey(line).compare(QLatin1String("PPP"), Qt::CaseInsensitive) == 0;
        });
    } else {
        checkEchoLines();
    }
}

// Returns true only for a setting it knows with the fields that setting needs. "$CONFIG,PPP,CONFIG
// PPP TIMEOUT 120*hh" splits into seven fields, with TIMEOUT at 4, 120 at 5 and the checksum at 6.
bool cfgPPPwidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // Six is the shortest usable line: four fields of prefix, the setting and the checksum, as for
    // DISABLE.
    if (fields.size() < 6)
        return false;
    const QString &setting = fields.at(4);
    // The checksum is the last field: a value stands before it.
    const bool hasValue = fields.size() >= 7;
    if (setting == QLatin1String("DISABLE")) {
        m_readSteps << [this] { m_disable->setChecked(true); };
        return true;
    }
    if (setting == QLatin1String("ENABLE") && hasValue) {
        const QString &service = fields.at(5);
        // The names are in capitals because the line was upper-cased: the "B2b-PPP" that onSetCfg
        // sends arrives here as "B2B-PPP".
        QRadioButton *option = service == QLatin1String("B2B-PPP") ? m_b2b
            : service == QLatin1String("SSR-RX")                   ? m_ssr
            : service == QLatin1String("E6-HAS")                   ? m_e6
                                                                   : nullptr;
        if (!option)
            return false;
        m_readSteps << [option] { option->setChecked(true); };
        return true;
    }
    if (setting == QLatin1String("DATUM") && hasValue) {
        const QString &datum = fields.at(5);
        QRadioButton *choice = datum == QLatin1String("WGS84") ? m_wgs84
            : datum == QLatin1String("PPPORIGINAL")            ? m_original
                                                               : nullptr;
        if (!choice)
            return false;
        m_readSteps << [this, choice] {
            m_datum->setChecked(true);
            choice->setChecked(true);
        };
        return true;
    }
    if (setting == QLatin1String("TIMEOUT") && hasValue) {
        // Copied, not referenced: the step runs after this call has returned and fields is gone.
        const QString value = fields.at(5);
        m_readSteps << [this, value] {
            // The option is checked before the text is set, since a changed text runs onSetCfg,
            // which must already find TIMEOUT chosen.
            m_timeout->setChecked(true);
            m_timeoutValue->setText(value);
        };
        return true;
    }
    // Two thresholds and the checksum make eight fields, with the horizontal value at 5 and the
    // vertical at 6.
    if (setting == QLatin1String("CONVERGE") && fields.size() >= 8) {
        const QString horizontal = fields.at(5);
        const QString vertical = fields.at(6);
        m_readSteps << [this, horizontal, vertical] {
            m_converge->setChecked(true);
            m_horizontal->setText(horizontal);
            m_vertical->setText(vertical);
        };
        return true;
    }
    return false;
}

// After the lines DATUM WGS84 and TIMEOUT 120, the time-out option is the one chosen, while WGS84
// stays marked in its own group and 120 stands in the field.
void cfgPPPwidget::applyRead()
{
    // The options exclude each other: the last line's stays chosen, every value read is kept.
    for (const auto &step : qAsConst(m_readSteps))
        step();
}

// Without this, steps queued by an earlier read would run again ahead of the new ones.
void cfgPPPwidget::requestReset()
{
    m_readSteps.clear();
}
