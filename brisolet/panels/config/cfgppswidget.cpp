/*
 * Composes the one-line CONFIG PPS command and reads the same line back into the form. A change to
 * a box, field or mode button runs onSetCfg, which joins the mode and six parameters in a fixed
 * order; parseReply reads them in that order, so the two must change together. One line carries
 * the whole setting, so parseReply checks it first and then sets the controls directly, without
 * queuing. Setting them can fire the change signals, which compose the command again.
 */
#include "cfgppswidget.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Fills the time system box and is searched by parseReply, whose result is used directly as the
// box index; both must use the same list in the same order.
const QStringList kTimeSystems = {QStringLiteral("GPS"), QStringLiteral("BDS"), QStringLiteral("GAL"), QStringLiteral("GLO")};
// Periods in milliseconds, shared in the same way: "1000" is found at index 4, which is also its
// row in the box.
const QStringList kPeriods = {QStringLiteral("50"),   QStringLiteral("100"),  QStringLiteral("200"),
                              QStringLiteral("500"),  QStringLiteral("1000"), QStringLiteral("2000"),
                              QStringLiteral("5000"), QStringLiteral("10000"), QStringLiteral("20000")};
// Fields of an enabled line: the mode, six parameters and the checksum after the key.
constexpr int kEnabledFields = 12;
} // namespace

cfgPPSwidget::cfgPPSwidget(QWidget *parent, QTextBrowser *editor) : CfgBaseWidget1(parent, editor)
{
    // Captions are passed empty and set by onRetranslateUI once all controls exist.
    CfgPanelForm form(this, QString());
    int row = 0;
    // The mode texts may take the whole width of the page.
    m_disable = form.radio(QStringLiteral("radio_disable"), QString(), row++, 0, -1);
    form.label(QStringLiteral("label"), QString(), row++, 0, 4);
    m_enable = form.radio(QStringLiteral("radio_enable"), QString(), row++, 0, -1);
    m_enable2 = form.radio(QStringLiteral("radio_enable2"), QString(), row++, 0, -1);
    m_enable3 = form.radio(QStringLiteral("radio_enable3"), QString(), row++, 0, -1);
    form.label(QStringLiteral("label_2"), QString(), row++, 0, 4);
    // From here a row holds several controls: row stays the same until the last one in it, where
    // row++ moves on.
    form.label(QStringLiteral("label_5"), QString(), row, 0);
    m_timeSystem = form.combo(QStringLiteral("cboBox_timesys"), row, 1);
    form.label(QStringLiteral("label_6"), QString(), row, 2);
    m_polarity = form.combo(QStringLiteral("cboBox_polarity"), row++, 3);
    form.label(QStringLiteral("label_7"), QString(), row, 0);
    m_width = form.edit(QStringLiteral("lineEdit_width"), QString(), row, 1);
    form.label(QStringLiteral("label_8"), QString(), row, 2);
    m_period = form.combo(QStringLiteral("cboBox_period"), row, 3);
    form.label(QStringLiteral("label_13"), QStringLiteral("ms"), row++, 4);
    form.label(QStringLiteral("label_9"), QString(), row, 0);
    m_rfDelay = form.edit(QStringLiteral("lineEdit_rfdelay"), QString(), row, 1);
    form.label(QStringLiteral("label_11"), QString(), row++, 2, 2);
    form.label(QStringLiteral("label_10"), QString(), row, 0);
    m_userDelay = form.edit(QStringLiteral("lineEdit_userdelay"), QString(), row, 1);
    form.label(QStringLiteral("label_12"), QString(), row++, 2, 2);
    form.finish(row);
    for (QWidget *control : std::initializer_list<QWidget *>{m_timeSystem, m_polarity, m_width, m_period, m_rfDelay, m_userDelay})
        control->setFixedWidth(190);

    m_timeSystem->addItems(kTimeSystems);
    // Two empty items make indexes 0 and 1 exist, because setItemText in onRetranslateUI cannot
    // add items. Index 0 stands for POSITIVE and 1 for NEGATIVE.
    m_polarity->addItems({QString(), QString()});
    m_period->addItems(kPeriods);
    // Runs after the labels and the polarity items are created, as it looks the labels up by name
    // and writes into those items.
    onRetranslateUI();
    // The delay ranges the hints state; no range is stated for the width.
    setValueRule(m_rfDelay, CfgValueRule::integer(-32768, 32767), tr("射频延迟配置："));
    setValueRule(m_userDelay, CfgValueRule::integer(-32768, 32767), tr("用户延迟配置："));

    // Connected only now: filling the boxes composes nothing.
    QFrame *frame = form.frame();
    for (QComboBox *box : frame->findChildren<QComboBox *>())
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgPPSwidget::onSetCfg);
    for (QLineEdit *edit : frame->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, this, &cfgPPSwidget::onSetCfg);
    // The four mode buttons need no button group: they share the frame as parent and so exclude
    // each other.
    for (QRadioButton *button : frame->findChildren<QRadioButton *>())
        connect(button, &QRadioButton::clicked, this, &cfgPPSwidget::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

cfgPPSwidget::~cfgPPSwidget() = default;

// Refreshes texts only, so the chosen mode, box positions and typed values survive a change of
// language. The names looked up here must match those given to form.label in the constructor.
void cfgPPSwidget::onRetranslateUI()
{
    findChild<QLabel *>(QStringLiteral("label_3"))->setText(tr("指令格式说明： CONFIG PPS"));
    m_disable->setText(tr("关闭PPS输出"));
    findChild<QLabel *>(QStringLiteral("label"))->setText(tr("使能参数"));
    CfgPanelForm::setLongText(m_enable, tr("使能PPS输出，PPS完成收敛时输出，当卫星失锁接收机不定位时,PPS维持大概30秒左右停止输出*"));
    CfgPanelForm::setLongText(m_enable2, tr("使能PPS输出，PPS完成收敛后一直输出"));
    CfgPanelForm::setLongText(m_enable3, tr("使能PPS输出，在接收机启动后一直保持PPS信号输出"));
    findChild<QLabel *>(QStringLiteral("label_2"))->setText(tr("PPS参数"));
    findChild<QLabel *>(QStringLiteral("label_5"))->setText(tr("对齐时间系统："));
    findChild<QLabel *>(QStringLiteral("label_6"))->setText(tr("脉冲极性配置："));
    // Renaming items in place keeps the current index, and with it the chosen polarity.
    m_polarity->setItemText(0, tr("上升沿有效"));
    m_polarity->setItemText(1, tr("下降沿有效"));
    findChild<QLabel *>(QStringLiteral("label_7"))->setText(tr("脉冲宽度配置："));
    // The width is given in microseconds.
    m_width->setPlaceholderText(tr("单位微秒"));
    m_width->setToolTip(tr("单位:微妙"));
    findChild<QLabel *>(QStringLiteral("label_8"))->setText(tr("脉冲周期配置："));
    findChild<QLabel *>(QStringLiteral("label_9"))->setText(tr("射频延迟配置："));
    findChild<QLabel *>(QStringLiteral("label_10"))->setText(tr("用户延迟配置："));
    for (QLineEdit *delay : {m_rfDelay, m_userDelay}) {
        delay->setPlaceholderText(tr("单位纳秒"));
        delay->setToolTip(tr("单位:纳秒"));
    }
    findChild<QLabel *>(QStringLiteral("label_11"))->setText(tr("输入范围-32768~32767"));
    findChild<QLabel *>(QStringLiteral("label_12"))->setText(tr("输入范围-32768~32767"));
}

// With the first enable mode, GPS, rising edge, width 500000, period 1000 and both delays 0, the
// line is "CONFIG PPS ENABLE GPS POSITIVE 500000 1000 0 0" and CR LF. With no mode chosen the text
// is empty.
void cfgPPSwidget::onSetCfg()
{
    QString text;
    QList<QLineEdit *> used;
    if (m_disable->isChecked()) {
        text = QStringLiteral("CONFIG PPS DISABLE \r\n");
    } else if (m_enable->isChecked() || m_enable2->isChecked() || m_enable3->isChecked()) {
        // No mode is sent that the form does not show chosen.
        const QString mode = m_enable3->isChecked() ? QStringLiteral("ENABLE3")
            : m_enable2->isChecked()                ? QStringLiteral("ENABLE2")
                                                    : QStringLiteral("ENABLE");
        // The seven words come back as fields 4 to 10 of a reply. Polarity is taken from the
        // index, since the item's text is translated and is not a command word.
        const QStringList words = {mode,
                                   m_timeSystem->currentText(),
                                   m_polarity->currentIndex() == 0 ? QStringLiteral("POSITIVE") : QStringLiteral("NEGATIVE"),
                                   m_width->text(),
                                   m_period->currentText(),
                                   m_rfDelay->text(),
                                   m_userDelay->text()};
        text = QStringLiteral("CONFIG PPS ") + words.join(QLatin1Char(' ')) + QStringLiteral("\r\n");
        // Only the delays carry value rules, so only they are passed along; in the DISABLE case
        // the list stays empty because no field is used.
        used << m_rfDelay << m_userDelay;
    }
    m_command = text;
    writeCommand(text, used);
}

void cfgPPSwidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(QStringLiteral("$CONFIG,PPS,"), QStringLiteral("$CONFIG,pps,"));
    else
        checkEchoLines();
}

// An enabled line such as "$CONFIG,PPS,CONFIG PPS ENABLE2 GPS POSITIVE 500000 1000 0 0*hh" splits
// into twelve fields: the mode at 4, the parameters at 5 to 10 and the checksum at 11. A false
// return leaves every control as it was.
bool cfgPPSwidget::parseReply(QString line)
{
    const QString upper = line.toUpper();
    qDebug() << upper;
    const QStringList fields = CfgReply::splitFields(upper);
    // The mode and the checksum at least; no field is read that the line does not have.
    if (fields.size() < 6)
        return false;
    const QString &mode = fields.at(4);
    // Tested before the field count below, because a disabled line has no parameters and would
    // fail that test.
    if (mode.contains(QLatin1String("DISABLE"))) {
        m_disable->setChecked(true);
        return true;
    }
    if (fields.size() < kEnabledFields)
        return false;
    // A time system or period the boxes do not offer is no reading of the receiver's setting.
    const int timeSystem = kTimeSystems.indexOf(fields.at(5));
    // Both lookups are done before any control is touched, so a refused line cannot leave the form
    // half updated.
    const int period = kPeriods.indexOf(fields.at(8));
    if (timeSystem < 0 || period < 0)
        return false;
    QRadioButton *modeButton = mode == QLatin1String("ENABLE2") ? m_enable2
        : mode == QLatin1String("ENABLE3")                      ? m_enable3
                                                                : m_enable;
    // The mode goes first: setChecked does not emit clicked, but the setters below run onSetCfg
    // when a value changes, and it reads the mode. Calls in between see a mix of old and new
    // values; the last change composes the full line.
    modeButton->setChecked(true);
    m_timeSystem->setCurrentIndex(timeSystem);
    m_polarity->setCurrentIndex(fields.at(6) == QLatin1String("POSITIVE") ? 0 : 1);
    m_width->setText(fields.at(7));
    m_period->setCurrentIndex(period);
    m_rfDelay->setText(fields.at(9));
    m_userDelay->setText(fields.at(10));
    return true;
}
