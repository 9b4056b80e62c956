/*
 * Composes the NMEA version command from the controls and sets the controls from the receiver's
 * reply. A user's change runs onSetConfig, which first enables or disables the rate and then
 * writes the new line. The inertial radio decides the shape of the command: checked, it adds the
 * rate as a second field. A reply is read the other way round, its number of fields telling which
 * product radio to check.
 */
#include "cfgnmeawidget.h"

#include "panels/config/cfgpanelform.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

namespace {
const QString kKey = QStringLiteral("$CFGNMEA");
constexpr int kVersionLength = 3;   // "h51(NMEA4.1)" sends "h51"
} // namespace

CFGNmeaWidget::CFGNmeaWidget(QWidget *parent, QTextBrowser *textbrower) : CfgKeyPanel(parent, textbrower, kKey)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGNMEA"), QStringLiteral("label_6"));
    resize(654, 608);
    m_otherProductRadio = form.radio(QStringLiteral("OtherProductRadio"), tr("卫导"), 0, 0);
    m_insProductRadio = form.radio(QStringLiteral("INSProductRadio"), tr("惯导"), 0, 1);
    for (QRadioButton *radio : {m_otherProductRadio, m_insProductRadio})
        radio->setMinimumHeight(50);
    QLabel *versionLabel = form.label(QStringLiteral("label"), tr("NMEA版本："), 1, 0);
    m_rateLabel = form.label(QStringLiteral("label_2"), tr("输出频率/1000ms："), 1, 1);
    for (QLabel *label : {versionLabel, m_rateLabel})
        label->setMinimumSize(200, 50);
    m_nmeaVerCombo = form.combo(QStringLiteral("NmeaVerCombo"), 2, 0);
    m_nmeaVerCombo->addItems({QStringLiteral("h40"), QStringLiteral("h41"), QStringLiteral("h51(NMEA4.1)"),
                              QStringLiteral("h52(NMEA4.11)")});
    m_insNmeaOpenCombo = form.combo(QStringLiteral("InsNmeaOpenCombo"), 2, 1);
    m_insNmeaOpenCombo->addItems({QStringLiteral("1Hz"), QStringLiteral("5HZ"), QStringLiteral("10HZ")});
    for (QComboBox *combo : {m_nmeaVerCombo, m_insNmeaOpenCombo})
        combo->setMinimumHeight(50);
    form.finish(3);

    auto *note = new QLabel(
        tr("注意:惯导产品只在release版本波特率高于115200时支持5Hz,波特率为460800时支持10Hz。 "), this);
    note->setObjectName(QStringLiteral("label_4"));
    note->setMinimumSize(490, 50);
    note->setWordWrap(true);
    QFont italic(QStringLiteral("Arial"));
    italic.setItalic(true);
    note->setFont(italic);
    layout()->addWidget(note);

    m_insProductRadio->setChecked(true);
    m_insNmeaOpenCombo->setEnabled(false);

    // Connected after the form is built, so building the panel writes no command.
    connect(m_insProductRadio, &QRadioButton::clicked, this, &CFGNmeaWidget::onSetConfig);
    connect(m_otherProductRadio, &QRadioButton::clicked, this, &CFGNmeaWidget::onSetConfig);
    connect(m_nmeaVerCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGNmeaWidget::onSetConfig);
    connect(m_insNmeaOpenCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CFGNmeaWidget::onSetConfig);
}

// Variant 0 hides both radios and the rate, leaving the version. The plain product is checked for
// other variants too, so the panel starts out with a command that carries no rate.
void CFGNmeaWidget::setVariant(int value)
{
    if (value == 0) {
        m_insNmeaOpenCombo->hide();
        m_insProductRadio->hide();
        m_rateLabel->hide();
        m_otherProductRadio->hide();
    }
    // Checked by program: no click, so nothing is composed.
    m_otherProductRadio->setChecked(true);
    variant = value;
}

// The rate goes out as the position in the combo, not in Hz. With "h51(NMEA4.1)" and "10HZ" on the
// inertial product the line is "$CFGNMEA,h51,2"; the plain product sends "$CFGNMEA,h51".
QString CFGNmeaWidget::composeCommand() const
{
    QString line = kKey + QLatin1Char(',') + m_nmeaVerCombo->currentText().left(kVersionLength);
    if (m_insProductRadio->isChecked())
        line += QLatin1Char(',') + QString::number(m_insNmeaOpenCombo->currentIndex());
    return line + QStringLiteral("\r\n");
}

void CFGNmeaWidget::syncRateCombo()
{
    m_insNmeaOpenCombo->setEnabled(m_insProductRadio->isChecked());
}

void CFGNmeaWidget::onSetConfig()
{
    syncRateCombo();
    writeCommand(composeCommand());
}

bool CFGNmeaWidget::parseReply(QString line)
{
    QStringList fields;
    // One field is tried before two, and a line that fits neither fails. The count that matched is
    // used below to tell the products apart.
    if (!replyFields(line, 1, &fields) && !replyFields(line, 2, &fields))
        return false;
    const QString version = fields.at(0).toLower();
    int versionIndex = -1;
    // Compares the three-character prefix, so "H51" becomes "h51" and finds item 2. A version of
    // another length skips the loop and fails.
    for (int i = 0; i < m_nmeaVerCombo->count() && version.size() == kVersionLength; ++i) {
        if (m_nmeaVerCombo->itemText(i).left(kVersionLength) == version)
            versionIndex = i;
    }
    if (versionIndex < 0)
        return false;
    const bool inertial = fields.size() == 2;
    int rate = 0;
    // The rate is checked against the combo's range, 0 to 2, before a control is touched, so a
    // rejected reply leaves the panel as it was. "$CFGNMEA,h51,1" selects item 2 and "5HZ"; a
    // plain reply puts the rate back to item 0.
    if (inertial && !readIndex(fields.at(1), 0, m_insNmeaOpenCombo->count() - 1, &rate))
        return false;

    m_nmeaVerCombo->setCurrentIndex(versionIndex);
    (inertial ? m_insProductRadio : m_otherProductRadio)->setChecked(true);
    m_insNmeaOpenCombo->setCurrentIndex(rate);
    // Checking a radio by program runs no composition; the rate's state follows the product here.
    syncRateCombo();
    return true;
}
