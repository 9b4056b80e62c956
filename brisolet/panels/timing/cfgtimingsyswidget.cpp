/*
 * Shows satellite systems as rows of signal boxes, packs the ticked ones into a bit mask for the
 * command and unpacks a reply's mask into the boxes. The constructor fills m_systems from one
 * table, and both mask and parseReply walk that list, so a signal's bit is stated in a single
 * place. A click leads through onSetCfg and mask to writeCommand, while received bytes pass
 * acceptBytes and are then checked as a query reply or as an acknowledgement.
 */
#include "cfgtimingsyswidget.h"

#include "frame/cfgreply.h"
#include "panels/config/cfgpanelform.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>

namespace {
const QString kKey = QStringLiteral("$CFGGNSS");

// Both ends are included, so bitRange(4, 7) gives 0xF0. The last bit must stay below 32, as a
// wider shift of a 32-bit value is undefined.
quint32 bitRange(int first, int last)
{
    quint32 bits = 0;
    for (int bit = first; bit <= last; ++bit)
        bits |= 1u << bit;
    return bits;
}
} // namespace

CFGSysWidget_t::CFGSysWidget_t(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGGNSS"), QStringLiteral("label_6"));
    resize(894, 565);
    struct SignalDesc
    {
        const char *name;
        const char *text;
        int bit;
    };
    // A group's range can be wider than its signals: GPS spans bits 0 to 3 but has no box for bit
    // 1. A reply with only bit 1 set therefore ticks GPS and none of its signals.
    const struct
    {
        const char *name;
        const char *text;
        int first;
        int last;
        QList<SignalDesc> signalList;
    } systems[] = {
        {"checkBox_GPS", "GPS", 0, 3,
         {{"checkBox_GPS_L1CA", "L1C/A", 0}, {"checkBox_GPS_L2C", "L2C", 2}, {"checkBox_GPS_L5", "L5", 3}}},
        {"checkBox_BDS", "BDS", 4, 7,
         {{"checkBox_BDS_B1I", "B1I", 4}, {"checkBox_BDS_B1C", "B1C", 5}, {"checkBox_BDS_B2a", "B2a", 6}}},
        {"checkBox_GLO", "GLONASS", 8, 11, {{"checkBox_GLO_L1CA", "L1", 8}}},
        {"checkBox_GAL", "GALILEO", 12, 15,
         {{"checkBox_GAL_E1", "E1", 12}, {"checkBox_GAL_E5a", "E5a", 13}, {"checkBox_GAL_E5b", "E5b", 14}}},
        // QZSS L5 is bit 21 and L2 bit 22.
        {"checkBox_QZS", "QZSS", 20, 23,
         {{"checkBox_QZS_L1", "L1", 20}, {"checkBox_QZS_L2", "L2", 22}, {"checkBox_QZS_L5", "L5", 21}}},
        {"checkBox_Navic", "NavIC(IRNSS)", 26, 28, {{"checkBox_Navic_L1", "L1", 26}, {"checkBox_Navic_L5", "L5", 28}}},
    };
    int row = 0;
    for (const auto &desc : systems) {
        System system;
        system.box = form.check(QLatin1String(desc.name), QLatin1String(desc.text), row, 0);
        system.box->setMinimumWidth(120);
        system.group = bitRange(desc.first, desc.last);
        int column = 1;
        for (const SignalDesc &signal : desc.signalList) {
            QCheckBox *box = form.check(QLatin1String(signal.name), QLatin1String(signal.text), row, column++);
            box->setMinimumWidth(90);
            system.signals_.append({box, signal.bit});
        }
        m_systems.append(system);
        ++row;
    }
    form.finish(row);
    // This label goes into the panel's own layout and not into the form's grid, so that layout
    // must already exist here.
    auto *state = new QLabel(this);
    state->setObjectName(QStringLiteral("state"));
    state->setMinimumSize(100, 25);
    layout()->addWidget(state);

    // Every box of the frame whose name holds "check" composes on a click.
    for (QCheckBox *box : form.frame()->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The clicked signal comes from the user and not from setChecked, so parseReply can set
        // all the boxes without composing a line for each of them.
        if (box->objectName().contains(QLatin1String("check")))
            connect(box, &QCheckBox::clicked, this, &CFGSysWidget_t::onSetCfg, Qt::UniqueConnection);
    }
    setComposer([this] { onSetCfg(); });
}

quint32 CFGSysWidget_t::mask() const
{
    quint32 bits = 0;
    for (const System &system : m_systems) {
        // An unticked system adds nothing, but its signal boxes keep their ticks and count again
        // once it is ticked. GPS with L1C/A and L5 gives 0x9, and BDS with B1I adds 0x10, which
        // makes 0x19.
        if (!system.box->isChecked())
            continue;
        for (const Signal &signal : system.signals_) {
            if (signal.box->isChecked())
                bits |= 1u << signal.bit;
        }
    }
    return bits;
}

void CFGSysWidget_t::onSetCfg()
{
    // The number is lower-case hexadecimal without padding: mask 0x19 is sent as "h19", and no
    // ticked signal as "h0".
    m_composed = QStringLiteral("$CFGGNSS,h%1\r\n").arg(mask(), 0, 16);
    writeCommand(m_composed);
}

void CFGSysWidget_t::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        checkPollReply(kKey);
    else
        checkCfgReply(QStringLiteral("$OK,CFGGNSS"));
}

bool CFGSysWidget_t::parseReply(QString line)
{
    if (!CfgReply::checksumMatches(line))
        return false;
    static const QRegularExpression separators(QStringLiteral("[,*]"));
    const QStringList fields = line.split(separators, Qt::KeepEmptyParts);
    if (fields.size() != 3 || fields.first() != kKey)
        return false;
    bool ok = false;
    // Drops the first character, the "h" of "h19", and reads the rest as base 16. An empty field
    // or a value above 32 bits fails here, before any box has changed.
    const quint32 value = fields.at(1).mid(1).toUInt(&ok, 16);
    if (!ok)
        return false;
    for (const System &system : qAsConst(m_systems)) {
        // With 0x19 the GPS group 0xF yields 0x9, so GPS, L1C/A and L5 are ticked; the BDS group
        // 0xF0 yields 0x10, so BDS and B1I are ticked. Systems and signals without a set bit are
        // unticked.
        system.box->setChecked(value & system.group);
        for (const Signal &signal : system.signals_)
            signal.box->setChecked(value & (1u << signal.bit));
    }
    return true;
}
