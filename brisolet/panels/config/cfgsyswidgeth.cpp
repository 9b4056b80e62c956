/*
 * Keeps a table of satellite systems, each with a box, a value field and signal boxes, and
 * translates between it and lines of mask commands. Clicks end in onSetCfg, which brings the
 * system boxes in line with their signals and writes the commands for all systems as one block. A
 * query's reply is gathered in replyBuffer until it is complete or the collection window ends;
 * decideQuery then parses it as a whole and applies it to the boxes. The table, the index enums
 * and the timer state are shared by both directions.
 */
#include "cfgsyswidgeth.h"

#include "cfgpanelform.h"
#include "frame/cfgreply.h"
#include "frame/cfgvaluerule.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimer>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kMaskLineKey = QStringLiteral("$CONFIG,MASK,");
const QString kConfirmation = QStringLiteral("mask");
constexpr int kValueWidth = 100;

// These values index the GPS signal list, so their order must match the GPS rows of the table in
// the constructor.
enum GpsBand { L1, L1C, L1CA, L2, L2C, L2P, L5 };

// The acknowledgement of the query itself: "$command,mask,response: ...".
bool isConfirmation(const QString &line, bool *accepted)
{
    // The line is cut at the match, so characters in front of the acknowledgement do not matter.
    const int at = line.indexOf(QLatin1String("$command,"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    const CfgReply::Ack ack = CfgReply::parseAck(line.mid(at));
    // The output argument is written only when the function returns true; callers have to
    // initialise it.
    if (!ack.valid || !CfgReply::sameCommand(ack.command, kConfirmation))
        return false;
    *accepted = CfgReply::isAccepted(ack);
    return true;
}
} // namespace

CFGSysWidgetH::CFGSysWidgetH(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    CfgPanelForm form(this, tr("指令格式说明：MASK"));
    resize(908, 777);
    form.grid()->setHorizontalSpacing(16);

    struct BandDesc
    {
        const char *name;
        QString text;
        const char *word;
        const char *reply;
        bool contained;
    };
    struct SystemDesc
    {
        const char *suffix;
        QString text;
        const char *word;
        const char *unmaskAll;
        QList<BandDesc> bands;
    };
    // The order of the systems must match SystemIndex, because m_systems is indexed with it. L1C
    // and L1C/A share one command word but have separate reply names, so a reply can tell them
    // apart while a command cannot.
    const QList<SystemDesc> systems = {
        {"GPS", tr("GPS"), "GPS", "unmask GPS",
         {{"checkBox_GPS_L1", tr("L1"), "L1", "GPSL1", false},
          {"checkBox_GPS_L1C", tr("L1C"), "L1C", "GPSL1C", false},
          {"checkBox_GPS_L1CA", tr("L1C/A"), "L1C", "GPSL1CA", false},
          {"checkBox_GPS_L2", tr("L2"), "L2", "", false},
          {"checkBox_GPS_L2C", tr("L2C"), "L2C", "GPSL2C", false},
          {"checkBox_GPS_L2P", tr("L2P"), "L2P", "GPSL2P", false},
          {"checkBox_GPS_L5", tr("L5"), "L5", "GPSL5", false}}},
        {"BDS", tr("BDS"), "BDS", "unmask bds",
         {{"checkBox_BDS_B1", tr("B1"), "B1", "BDSB1", true},
          {"checkBox_BDS_B2", tr("B2"), "B2", "BDSB2", true},
          {"checkBox_BDS_B3", tr("B3"), "B3", "BDSB3", true},
          {"checkBox_BDS_BD3B1C", tr("BD3B1C"), "BD3B1C", "BD3B1C", true},
          {"checkBox_BDS_BD3B2A", tr("BD3B2A"), "BD3B2A", "BD3B2A", true},
          {"checkBox_BDS_BD3B2B", tr("BD3B2B"), "BD3B2B", "BD3B2B", true}}},
        {"GLO", tr("GLONASS"), "GLO", "unmask GLO",
         {{"checkBox_GLO_L1CA", tr("R1"), "R1", "GLOL1", false},
          {"checkBox_GLO_L2CA", tr("R2"), "R2", "GLOL2", false},
          {"checkBox_GLO_L3", tr("R3"), "R3", "GLOL3", false}}},
        {"GAL", tr("GALILEO"), "GAL", "unmask GAL",
         {{"checkBox_GAL_E1", tr("E1"), "E1", "GALE1", false},
          {"checkBox_GAL_E5a", tr("E5a"), "E5a", "GALE5a", false},
          {"checkBox_GAL_E5b", tr("E5b"), "E5b", "GALE5b", false},
          {"checkBox_GAL_E6C", tr("E6C"), "E6C", "GALE6C", false}}},
        {"QZS", tr("QZSS"), "QZSS", "unmask QZSS",
         {{"checkBox_QZS_L1", tr("L1"), "Q1", "QZSSL1", false},
          {"checkBox_QZS_L2", tr("L2"), "Q2", "QZSSL2", true},
          {"checkBox_QZS_L5", tr("L5"), "Q5", "QZSSL5", true},
          {"checkBox_QZS_L1C", tr("L1/C"), "Q1C", "QZSSL1C", true}}},
        {"IRNSS", tr("IRNSS"), "IRNSS", "unmask IRNSS", {}},
    };

    int row = 0;
    for (const SystemDesc &desc : systems) {
        // IRNSS stands apart, below the others.
        if (QLatin1String(desc.word) == QLatin1String("IRNSS"))
            form.grid()->setRowMinimumHeight(row++, 24);
        // The row counter has already skipped the spacer row when IRNSS is reached, so its
        // controls land below the gap.
        MaskSystem system;
        const QString suffix = QLatin1String(desc.suffix);
        system.box = form.check(QStringLiteral("checkBox_") + suffix, desc.text, row, 0);
        system.value = form.edit(QStringLiteral("lineEdit_") + suffix, QString(), row, 1);
        system.value->setMinimumWidth(kValueWidth);
        system.value->setMaximumWidth(kValueWidth);
        // The receiver reads the value as a number.
        setValueRule(system.value, CfgValueRule::number(), tr("%1数值").arg(desc.text));
        system.word = QLatin1String(desc.word);
        system.unmaskAll = QLatin1String(desc.unmaskAll) + kCrLf;
        int column = 2;
        for (const BandDesc &b : desc.bands) {
            Band band;
            band.box = form.check(QLatin1String(b.name), b.text, row, column++);
            band.word = QLatin1String(b.word);
            band.replyName = QLatin1String(b.reply);
            band.nameContained = b.contained;
            system.bands.append(band);
        }
        m_systems.append(system);
        ++row;
    }
    form.finish(row);

    // A system box needs its own slot because its state has to be copied to the signals before
    // composing. These connections use clicked, which setChecked does not emit, so ticks set by
    // code never start another composition.
    connect(m_systems[Gps].box, &QCheckBox::clicked, this, &CFGSysWidgetH::onCheckBoxChangeGPS);
    connect(m_systems[Bds].box, &QCheckBox::clicked, this, &CFGSysWidgetH::onCheckBoxChangeBDS);
    connect(m_systems[Glo].box, &QCheckBox::clicked, this, &CFGSysWidgetH::onCheckBoxChangeGLO);
    connect(m_systems[Gal].box, &QCheckBox::clicked, this, &CFGSysWidgetH::onCheckBoxChangeGAL);
    connect(m_systems[Qzss].box, &QCheckBox::clicked, this, &CFGSysWidgetH::onCheckBoxChangeQZSS);
    connect(m_systems[Gps].bands[L2].box, &QCheckBox::clicked, this, &CFGSysWidgetH::onCheckBoxChangeGPS_L2);
    // Signal boxes compose directly. GPS L2 is left out because its slot above already composes;
    // connecting it here too would write the block twice for one click.
    for (int s = Gps; s <= Irnss; ++s) {
        for (int b = 0; b < m_systems[s].bands.size(); ++b) {
            if (!(s == Gps && b == L2))
                connect(m_systems[s].bands[b].box, &QCheckBox::clicked, this, &CFGSysWidgetH::onSetCfg);
        }
    }
    // IRNSS has no signal boxes to bring along, so its box composes at once.
    connect(m_systems[Irnss].box, &QCheckBox::clicked, this, &CFGSysWidgetH::onSetCfg);
    // Typed values enter the text at the next composition.

    m_windowTimer = new QTimer(this);
    m_windowTimer->setObjectName(QStringLiteral("collectTimer"));
    // Single shot, because onWindowTimer restarts it itself when the window is not over yet.
    m_windowTimer->setSingleShot(true);
    connect(m_windowTimer, &QTimer::timeout, this, [this] { onWindowTimer(); });
    setComposer([this] { onSetCfg(); });
}

CFGSysWidgetH::~CFGSysWidgetH() = default;

void CFGSysWidgetH::clearMaskControls()
{
    for (MaskSystem &system : m_systems) {
        system.box->setChecked(false);
        system.value->clear();
        for (Band &band : system.bands)
            band.box->setChecked(false);
    }
}

// The signals must follow the box before onSetCfg runs, since that recomputes the box from the
// signals. Without the copy, ticking GPS over unticked signals would be undone at once.
void CFGSysWidgetH::followSystemBox(SystemIndex index)
{
    MaskSystem &system = m_systems[index];
    for (Band &band : system.bands)
        band.box->setChecked(system.box->isChecked());
    onSetCfg();
}

void CFGSysWidgetH::onCheckBoxChangeGPS()
{
    followSystemBox(Gps);
}

// L2 stands for both of its halves, so they take its state first. If they stayed ticked after L2
// was cleared, composeGps would see both halves and tick L2 again.
void CFGSysWidgetH::onCheckBoxChangeGPS_L2()
{
    const bool l2 = m_systems[Gps].bands[L2].box->isChecked();
    m_systems[Gps].bands[L2C].box->setChecked(l2);
    m_systems[Gps].bands[L2P].box->setChecked(l2);
    onSetCfg();
}

void CFGSysWidgetH::onCheckBoxChangeBDS()
{
    followSystemBox(Bds);
}

void CFGSysWidgetH::onCheckBoxChangeGAL()
{
    followSystemBox(Gal);
}

void CFGSysWidgetH::onCheckBoxChangeGLO()
{
    followSystemBox(Glo);
}

void CFGSysWidgetH::onCheckBoxChangeQZSS()
{
    followSystemBox(Qzss);
}

// Writes one line when the whole system is masked or nothing is, otherwise a line for each command
// word. With only L2C ticked the result is "unmask L1", "unmask L1C", "mask L2C", "unmask L2P",
// "unmask L5".
QString CFGSysWidgetH::composeGps()
{
    const MaskSystem &gps = m_systems[Gps];
    if (gps.box->isChecked())
        return QStringLiteral("mask GPS\r\n");
    bool any = false;
    for (const Band &band : gps.bands)
        any = any || band.box->isChecked();
    if (!any)
        return gps.unmaskAll;
    const auto ticked = [&gps](GpsBand b) { return gps.bands[b].box->isChecked(); };
    const auto line = [](bool mask, const char *word) {
        return (mask ? QStringLiteral("mask ") : QStringLiteral("unmask ")) + QLatin1String(word) + kCrLf;
    };
    // Two boxes feed the single word L1C; either one is enough to mask it.
    QString text = line(ticked(L1), "L1") + line(ticked(L1C) || ticked(L1CA), "L1C");
    if (ticked(L2)) {
        text += line(true, "L2");
    } else if (ticked(L2C) && ticked(L2P)) {
        text += line(true, "L2");
        // Composing changes a control here: two ticked halves are merged into the L2 box, which is
        // why this method is not const.
        gps.bands[L2].box->setChecked(true);
    } else if (ticked(L2C)) {
        text += line(true, "L2C") + line(false, "L2P");
    } else if (ticked(L2P)) {
        text += line(true, "L2P") + line(false, "L2C");
    } else {
        text += line(false, "L2");
    }
    return text + line(ticked(L5), "L5");
}

// Lists every signal with its state, so the block also lifts masks set earlier. QZSS with L1 and
// L5 ticked gives "mask Q1", "unmask Q2", "mask Q5", "unmask Q1C".
QString CFGSysWidgetH::composeBands(const MaskSystem &system) const
{
    if (system.box->isChecked())
        return QStringLiteral("mask ") + system.word + kCrLf;
    QString text;
    bool any = false;
    for (const Band &band : system.bands) {
        any = any || band.box->isChecked();
        text += (band.box->isChecked() ? QStringLiteral("mask ") : QStringLiteral("unmask ")) + band.word + kCrLf;
    }
    // With no signal ticked the collected lines are dropped in favour of the single system-wide
    // one.
    return any ? text : system.unmaskAll;
}

void CFGSysWidgetH::onSetCfg()
{
    // A system counts as masked when every one of its signals is.
    for (SystemIndex index : {Gps, Bds, Gal, Glo, Qzss}) {
        // IRNSS is missing from this loop on purpose: it has no signals, so "all" would stay true
        // and its box would always end up ticked.
        MaskSystem &system = m_systems[index];
        bool all = true;
        for (const Band &band : qAsConst(system.bands))
            all = all && band.box->isChecked();
        system.box->setChecked(all);
    }
    QList<CommandLine> lines;
    for (int s = Gps; s <= Irnss; ++s) {
        const MaskSystem &system = m_systems[s];
        if (s == Gps) {
            lines.append({composeGps(), {}});
        } else if (s == Irnss) {
            const QString verb = system.box->isChecked() ? QStringLiteral("mask ") : QStringLiteral("unmask ");
            lines.append({verb + system.word + kCrLf, {}});
        } else {
            lines.append({composeBands(system), {}});
        }
        // The value's own line: held back alone when the value is no number.
        if (!system.value->text().isEmpty()) {
            // The value line comes after the system's own part; 10 in the GPS field gives "mask 10
            // GPS".
            const QString line = QStringLiteral("mask ") + system.value->text() + QLatin1Char(' ') + system.word + kCrLf;
            lines.append({line, {system.value}});
        }
    }
    m_command = textOf(lines);
    writeLines(lines);
}

void CFGSysWidgetH::onUpdateBuffer(QByteArray data)
{
    if (!pollPending && !cfgPending)
        return;
    // While a written block awaits its echo, bytes go to the echo check and never reach the query
    // collection below.
    if (cfgPending) {
        if (acceptBytes(data))
            checkEchoLines();
        return;
    }
    // The query's reply is collected from its first bytes on; the host's timer still ends a query
    // that never answers.
    if (!m_collecting) {
        m_collecting = true;
        collectStart = monotonicMs();
        // One millisecond is added because the window counts as over only when more than
        // kCollectWindowMs has passed.
        m_windowTimer->start(int(kCollectWindowMs) + 1);
    }
    replyBuffer.append(data);
    // Once the confirmation has arrived behind a mask line there is nothing left to wait for, so
    // the query is decided early.
    if (confirmationFollowsLines())
        decideQuery();
}

// Ends a running collection, so that the next reply opens a fresh window and an old timeout cannot
// decide a newer query.
void CFGSysWidgetH::requestReset()
{
    m_collecting = false;
    collectStart = 0;
    if (m_windowTimer)
        m_windowTimer->stop();
}

// The first confirmation settles the answer. Mask line then confirmation gives true; confirmation
// then mask line gives false, because more mask lines may still follow and the window has to run
// out. A refused confirmation counts as well.
bool CFGSysWidgetH::confirmationFollowsLines() const
{
    QStringList lines = CfgReply::splitLines(replyBuffer);
    lines.removeLast();   // not a whole line yet
    bool maskLineSeen = false;
    for (const QString &line : qAsConst(lines)) {
        bool accepted = false;
        if (isConfirmation(line, &accepted))
            return maskLineSeen;
        maskLineSeen = maskLineSeen || line.contains(kMaskLineKey);
    }
    return false;
}

void CFGSysWidgetH::onWindowTimer()
{
    // A timeout that arrives after the query has ended is ignored.
    if (!pollPending || !m_collecting)
        return;
    // Qt's default coarse timers may fire a little early, so the elapsed time is measured. At 960
    // ms the timer is restarted for 1000 - 960 + 1 = 41 ms.
    const qint64 elapsed = monotonicMs() - collectStart;
    if (elapsed > kCollectWindowMs)
        decideQuery();
    else
        m_windowTimer->start(int(kCollectWindowMs - elapsed) + 1);
}

// Reads the whole reply into entries before touching a control. It needs at least one accepted
// confirmation, and a single mask line with an unexpected field count rejects everything.
void CFGSysWidgetH::decideQuery()
{
    m_windowTimer->stop();
    m_collecting = false;
    qDebug() << replyBuffer;
    QStringList lines = CfgReply::splitLines(replyBuffer);
    lines.removeLast();   // an incomplete last line is not read
    bool confirmed = false;
    bool readable = true;
    struct Entry
    {
        QString name;
        int fieldCount;
        QString value;
    };
    QList<Entry> entries;
    for (const QString &line : qAsConst(lines)) {
        bool accepted = false;
        if (isConfirmation(line, &accepted)) {
            confirmed = confirmed || accepted;
            continue;
        }
        const int at = line.indexOf(kMaskLineKey);
        if (at < 0)
            continue;
        const QString maskLine = line.mid(at);
        qDebug() << "mask" << maskLine;
        const QStringList fields = CfgReply::splitFields(maskLine);
        // Six fields mean a line with a value: value at index 3, name at index 4. Five fields
        // carry no value, and the name moves up to index 3.
        if (fields.size() == 6) {
            entries.append({fields.at(4), 6, fields.at(3)});
        } else if (fields.size() == 5) {
            entries.append({fields.at(3), 5, QString()});
        } else {
            readable = false;
            break;
        }
    }
    // A rejected reply leaves the boxes and values as they were.
    if (!confirmed || !readable) {
        finishRequest(true, false, QString());
        return;
    }
    // The boxes change only when the whole reply is good.
    clearMaskControls();
    // An accepted reply without mask lines gives no entries, so the panel stays cleared.
    for (const Entry &entry : qAsConst(entries))
        applyName(entry.name, entry.fieldCount, entry.value);
    finishRead(true);
}

// Tries the name as a whole system first, then as a single signal; the first match ends the
// search.
void CFGSysWidgetH::applyName(const QString &name, int fieldCount, const QString &value)
{
    for (MaskSystem &system : m_systems) {
        if (name != system.word)
            continue;
        // A line with a value fills only the value field and ticks nothing. Three significant
        // digits are kept, so "10.00" shows as 10, and text that is no number shows as 0.
        if (fieldCount == 6) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            system.value->setText(QString::number(ok ? number : 0.0, 'g', 3));
        } else {
            system.box->setChecked(true);
            for (Band &band : system.bands)
                band.box->setChecked(true);
        }
        return;
    }
    for (MaskSystem &system : m_systems) {
        for (Band &band : system.bands) {
            // A signal without a reply name cannot be matched by name.
            if (band.replyName.isEmpty())
                continue;
            // QZSSL1 has to match exactly: it stands before QZSSL1C in the table, and a contained
            // match would catch that name too.
            if (band.nameContained ? !name.contains(band.replyName) : name != band.replyName)
                continue;
            band.box->setChecked(true);
            // Both halves of L2 masked is L2 masked.
            const bool l2c = name == QLatin1String("GPSL2C");
            // The halves may arrive in either order, as the second one finds the first already
            // ticked. This relies on the boxes having been cleared before the entries are applied.
            const bool l2p = name == QLatin1String("GPSL2P");
            if ((l2c && m_systems[Gps].bands[L2P].box->isChecked()) || (l2p && m_systems[Gps].bands[L2C].box->isChecked()))
                m_systems[Gps].bands[L2].box->setChecked(true);
            return;
        }
    }
    // A name of no box is skipped.
}
