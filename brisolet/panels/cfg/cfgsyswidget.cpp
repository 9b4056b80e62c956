/*
 * One grid holds two alternative sets of check boxes, four presets and one box per signal, and
 * setVariant decides which set is shown and which slots its clicks reach. A click puts a complete
 * command in the editor: a fixed value from the preset table, or a hexadecimal mask gathered from
 * the signal boxes. parseReply goes the other way and ticks the boxes that match the reported
 * value. The variant must be set before replies are parsed, since the same value, such as h11,
 * names a preset in one variant and two signals in the other.
 */
#include "cfgsyswidget.h"

#include "frame/cfgreply.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QString kKey = QStringLiteral("$CFGSYS");
// Preset values in the order of the preset boxes (GPS, BDS, GLONASS, Galileo sets).
const char *const kPresetValues[] = {"h01", "h10", "h101", "h11"};
} // namespace

CFGSysWidget::CFGSysWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgKeyPanel(parent, textbrower, kKey)
{
    // Builds both sets without connecting a box; clicks have an effect only after setVariant has
    // run.
    buildForm();
    variant = 0;
}

void CFGSysWidget::buildForm()
{
    resize(1088, 594);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(12);

    auto *help = new QLabel(tr("指令格式说明：$CFGSYS"), frame);
    help->setObjectName(QStringLiteral("label_4"));
    grid->addWidget(help, 0, 0, 1, 8, Qt::AlignHCenter);

    // A box created with enabled false cannot be clicked, but parseReply can still tick it and
    // signalMask still counts it. A signal the receiver reports there is thus kept when another
    // box is changed.
    auto check = [&](const char *name, const char *text, int row, int column, bool enabled = true) {
        auto *box = new QCheckBox(tr(text), frame);
        box->setObjectName(QLatin1String(name));
        box->setMinimumHeight(30);
        box->setEnabled(enabled);
        grid->addWidget(box, row, column);
        return box;
    };
    auto label = [&](const char *name, const char *text, int row) {
        auto *l = new QLabel(tr(text), frame);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row, 2);
        // Collected so that variant 0 can hide the system names together with the signal boxes.
        m_systemLabels << l;
    };

    m_presets[0] = check("GPSCheck", "GPS +SBAS+QZSS", 2, 1);
    m_presets[1] = check("BDSCheck", "BDS", 3, 1);
    m_presets[2] = check("GLOCheck", "GPS+GLONASS+GALILEO+SBAS+QZSS ", 4, 1);
    m_presets[3] = check("GALCheck", "GPS+BDS+GALILEO+SBAS+QZSS ", 5, 1);

    label("label", "GPS", 2);
    label("label_5", "BDS", 3);
    label("label_6", "GLONASS", 4);
    label("label_7", "GALILEO", 5);
    label("label_8", "QZSS", 6);
    label("label_9", "SBAS", 7);
    label("label_10", "NAVIC", 8);

    // Each system starts at a multiple of four: GPS 0, BDS 4, GLONASS 8, GALILEO 12, QZSS 16, SBAS
    // 20, NAVIC 24. signalMask and parseReply both take the bit from this table, so a new signal
    // needs only its row here.
    m_signals = {
        {check("GPSCheck_L1CA", "L1CA", 2, 3), 0},
        {check("GPSCheck_L2", "L2", 2, 5), 1},
        {check("GPSCheck_L5", "L5", 2, 6), 2},
        {check("GPSCheck_L1C", "L1C", 2, 4, false), 3},
        {check("BD2Check_B1I", "B1I", 3, 3), 4},
        {check("BD2Check_B2b", "B2b", 3, 4, false), 5},
        {check("BD2Check_B2a", "B2a", 3, 5), 6},
        {check("BD2Check_B1C", "B1C", 3, 6, false), 7},
        {check("GLOCheck_NASSL1", "L1", 4, 3), 8},
        {check("GLOCheck_NASSL2", "L2", 4, 4, false), 9},
        {check("GALCheck_E1", " E1", 5, 3), 12},
        {check("GALCheck_E5b", "E5b", 5, 4, false), 13},
        {check("GALCheck_E5a", " E5a", 5, 5), 14},
        {check("QZSSCheck_L1CA", "L1CA", 6, 3), 16},
        {check("QZSSCheck_L2", "L2", 6, 4), 17},
        {check("QZSSCheck_L5", "L5", 6, 5), 18},
        {check("SBABCheck", "SBAS", 7, 3), 20},
        {check("NAVIC_L5", "L5", 8, 3), 24},
    };
    grid->setColumnStretch(7, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 0);
}

void CFGSysWidget::setVariant(int value)
{
    // Finds the preset boxes as well as the signal boxes.
    const QList<QCheckBox *> boxes = findChildren<QCheckBox *>();
    if (value != 0) {
        // Qt::UniqueConnection keeps a repeated call from connecting a box twice, which would run
        // the slot twice per click.
        for (QCheckBox *box : boxes)
            connect(box, &QCheckBox::clicked, this, &CFGSysWidget::onSetConfig, Qt::UniqueConnection);
        for (QCheckBox *preset : m_presets)
            preset->hide();
    } else {
        for (QLabel *label : qAsConst(m_systemLabels))
            label->hide();
        for (QCheckBox *box : boxes)
            box->hide();
        // Must follow the loop above, which has just hidden the presets along with the signal
        // boxes.
        for (QCheckBox *preset : m_presets)
            preset->show();
        connect(m_presets[0], &QCheckBox::clicked, this, &CFGSysWidget::onSetConfig01, Qt::UniqueConnection);
        connect(m_presets[1], &QCheckBox::clicked, this, &CFGSysWidget::onSetConfig10, Qt::UniqueConnection);
        connect(m_presets[2], &QCheckBox::clicked, this, &CFGSysWidget::onSetConfig101, Qt::UniqueConnection);
        connect(m_presets[3], &QCheckBox::clicked, this, &CFGSysWidget::onSetConfig11, Qt::UniqueConnection);
    }
    CfgBaseWidget1::setVariant(value);
}

quint32 CFGSysWidget::signalMask() const
{
    quint32 mask = 0;
    for (const SignalBit &signal : m_signals) {
        // Ticking GPS L1CA (bit 0) and BDS B1I (bit 4) gives 1 + 16 = 17.
        if (signal.box->isChecked())
            mask |= 1u << signal.bit;
    }
    return mask;
}

void CFGSysWidget::onSetConfig()
{
    // setVariant never disconnects, so after a change of variant old connections can still call
    // this slot; the check makes them harmless.
    if (variant == 0)
        return;
    // The mask goes out in lower-case hex without padding: 17 becomes "$CFGSYS,h11", and no box
    // ticked becomes "h0".
    setEditorText(kKey + QStringLiteral(",h") + QString::number(signalMask(), 16) + QStringLiteral("\r\n"));
}

// Makes the four check boxes act as a group in which at most one is ticked. clicked arrives after
// the box has toggled, so isChecked() is already the new state.
void CFGSysWidget::choosePreset(int preset)
{
    if (variant != 0)
        return;
    if (!m_presets[preset]->isChecked()) {
        // Unticking leaves no set: an empty editor sends nothing.
        setEditorText(QString());
        return;
    }
    // setChecked emits no clicked, so clearing the others does not come back here and empty the
    // editor.
    for (int i = 0; i < 4; ++i) {
        if (i != preset)
            m_presets[i]->setChecked(false);
    }
    setEditorText(kKey + QLatin1Char(',') + QLatin1String(kPresetValues[preset]) + QStringLiteral("\r\n"));
}

void CFGSysWidget::onSetConfig01()
{
    choosePreset(0);
}

void CFGSysWidget::onSetConfig10()
{
    choosePreset(1);
}

void CFGSysWidget::onSetConfig101()
{
    choosePreset(2);
}

void CFGSysWidget::onSetConfig11()
{
    choosePreset(3);
}


bool CFGSysWidget::parseReply(QString line)
{
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    if (!reply.valid || reply.name != kKey || reply.fields.size() != 1)
        return false;
    QString value = reply.fields.first().toLower();
    // Presets are compared as text after lower-casing: "H10" ticks BDS, while "h010" is refused
    // although it is the same number.
    if (variant == 0) {
        for (int i = 0; i < 4; ++i) {
            if (value == QLatin1String(kPresetValues[i])) {
                for (int j = 0; j < 4; ++j)
                    m_presets[j]->setChecked(j == i);
                return true;
            }
        }
        return false;
    }
    if (value.startsWith(QLatin1Char('h')))
        value.remove(0, 1);
    bool ok = false;
    // Fails on an empty value, a non-hex digit or more than 32 bits, before a box has been
    // touched. "h11" gives 17 and ticks L1CA and B1I.
    const quint32 mask = value.toUInt(&ok, 16);
    if (!ok)
        return false;
    for (const SignalBit &signal : qAsConst(m_signals))
        signal.box->setChecked(mask & (1u << signal.bit));
    return true;
}
