/*
 * Shows one check box and rate combo per message and composes a batch of "$CFGMSG" lines from
 * them. Rows are tied to kMessages and to the receiver's log list only by object names built from
 * the lower-case message name. A read goes through parseReply, which ticks the listed rows and
 * gathers their names, and then applyRead, which makes that set current. onSetCfg needs the set to
 * tell a row that must be stopped from one that was never on.
 */
#include "cfgtimingmsgwidget.h"

#include "frame/cfgreply.h"
#include "panels/config/cfgpanelform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace {

// The name finds the row's controls; cls and id are the first two numbers of its line, so "zda"
// starts "$CFGMSG,0,6,".
struct Message
{
    const char *name;   // lower case, as in the control names
    int cls;
    int id;
};

// In the order the lines are composed. The DHV row has no line.
const Message kMessages[] = {
    {"gga", 0, 0},     {"gll", 0, 1},     {"gsa", 0, 2},      {"gsv", 0, 3},     {"rmc", 0, 4},
    {"vtg", 0, 5},     {"zda", 0, 6},     {"gst", 0, 7},      {"tpfinfo", 5, 0}, {"timpos", 5, 1},
    {"gpstime", 5, 2}, {"bdstime", 5, 3}, {"galtime", 5, 4},  {"glotime", 5, 5}, {"lsinfo", 5, 6},
    {"utctime", 5, 7}, {"svnum", 5, 8},   {"tsvnum", 5, 9},   {"ppsinfo", 5, 10}, {"jam", 6, 0},
    {"notice", 6, 4},
};

// Rate box entries and the period each one writes.
const QStringList kRates = {QString(), QStringLiteral("1HZ"), QStringLiteral("5HZ"), QStringLiteral("10HZ")};
// Matches kRates index for index, as onSetCfg looks the period up by combo index. Entry 0 serves
// both as the empty rate and as the stop.
const QStringList kPeriods = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0.2"), QStringLiteral("0.1")};

// The rate entry of a listed period: 1, 0.2 and 0.1 have theirs, anything else the empty one.
int rateIndexOf(const QString &period)
{
    bool ok = false;
    // Comparing doubles exactly works here because equal decimal values convert to the same
    // double: "0.2" and "0.20" both meet the literal 0.2.
    const double value = period.toDouble(&ok);
    if (!ok)
        return 0;
    if (value == 1.0)
        return 1;
    if (value == 0.2)
        return 2;
    if (value == 0.1)
        return 3;
    return 0;
}

const QString kLogKey = QStringLiteral("#LOGLISTA");
constexpr int kFirstEntryField = 10;
// At this size the entry loop in parseReply runs from 10 to 9, that is not at all: a list without
// entries is still a good read.
constexpr int kMinimumFields = 12;

} // namespace

cfgMsg_t::cfgMsg_t(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    buildForm();
    // The entries are added before the signal is connected, so filling the combos does not compose
    // a command for each row.
    for (QComboBox *box : m_frame->findChildren<QComboBox *>()) {
        box->addItems(kRates);
        box->setCurrentIndex(0);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgMsg_t::onSetCfg);
    }
    // clicked reports the user's clicks but not setChecked, so ticks set by parseReply compose
    // nothing; the combos' currentIndexChanged does fire on a change made in code.
    for (QCheckBox *box : m_frame->findChildren<QCheckBox *>())
        connect(box, &QCheckBox::clicked, this, &cfgMsg_t::onSetCfg);
    setComposer([this] { onSetCfg(); });
}

void cfgMsg_t::buildForm()
{
    CfgPanelForm form(this, tr("指令格式说明：$CFGMSG"));
    m_frame = form.frame();
    m_frame->setMinimumWidth(600);
    // Twenty-two rows: kept close together so that the page fits the window.
    form.grid()->setVerticalSpacing(2);
    form.grid()->setContentsMargins(30, 16, 30, 12);
    // The object names given here are the keys that onSetCfg and parseReply search for, so a row's
    // name must match its kMessages entry.
    auto addRow = [&form](const QString &name, int row, int column) {
        QCheckBox *box = form.check(QStringLiteral("checkBox_") + name, name.toUpper(), row, column);
        box->setMinimumWidth(110);
        QComboBox *rate = form.combo(QStringLiteral("cboBox_") + name, row, column + 1);
        rate->setMinimumWidth(120);
    };
    // Returns the first row below the longer column: five and four names from row 1 give 6, where
    // the next heading goes.
    auto addGroup = [&addRow](const QStringList &left, const QStringList &right, int firstRow) {
        for (int i = 0; i < left.size(); ++i)
            addRow(left.at(i), firstRow + i, 0);
        for (int i = 0; i < right.size(); ++i)
            addRow(right.at(i), firstRow + i, 3);
        return firstRow + qMax(left.size(), right.size());
    };
    form.label(QStringLiteral("label_9"), tr("NMEA消息："), 0, 0, 2);
    int row = addGroup({QStringLiteral("gga"), QStringLiteral("gll"), QStringLiteral("rmc"), QStringLiteral("vtg"),
                        QStringLiteral("dhv")},
                       {QStringLiteral("gsa"), QStringLiteral("gsv"), QStringLiteral("zda"), QStringLiteral("gst")}, 1);
    form.label(QStringLiteral("label_7"), tr("Norvane消息："), row, 0, 2);
    row = addGroup({QStringLiteral("tpfinfo"), QStringLiteral("timpos"), QStringLiteral("gpstime"),
                    QStringLiteral("bdstime"), QStringLiteral("galtime"), QStringLiteral("glotime"), QStringLiteral("jam")},
                   {QStringLiteral("lsinfo"), QStringLiteral("utctime"), QStringLiteral("svnum"), QStringLiteral("tsvnum"),
                    QStringLiteral("ppsinfo"), QStringLiteral("notice")},
                   row + 1);
    // A gap between the two columns of rows.
    form.grid()->setColumnMinimumWidth(2, 40);
    form.finish(row);
}

void cfgMsg_t::onSetCfg()
{
    QString text;
    for (const Message &message : kMessages) {
        const QString name = QLatin1String(message.name);
        const auto *box = m_frame->findChild<QCheckBox *>(QStringLiteral("checkBox_") + name);
        const auto *rate = m_frame->findChild<QComboBox *>(QStringLiteral("cboBox_") + name);
        if (!box || !rate)
            continue;
        // Stays empty for a row that is neither ticked nor listed, and such a row adds no line. A
        // ticked GSV at 5HZ gives "$CFGMSG,0,3,0.2"; a ticked row with the empty rate writes
        // period 0.
        QString period;
        if (box->isChecked() && rate->currentIndex() >= 0)
            period = kPeriods.at(rate->currentIndex());
        else if (!box->isChecked() && m_listed.contains(name))
            period = kPeriods.first();   // unticked while the receiver sends it: its stop
        if (!period.isEmpty())
            text += QStringLiteral("$CFGMSG,%1,%2,%3\r\n").arg(message.cls).arg(message.id).arg(period);
    }
    m_composed = text;
    writeCommand(text);
}

void cfgMsg_t::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // Outside a poll the answer belongs to a set, which may consist of several lines, so it is not
    // matched against one fixed "$OK" text as on the single-line pages.
    if (pollPending)
        checkPollReply(kLogKey);
    else
        checkCfgAcks();
}

bool cfgMsg_t::parseReply(QString line)
{
    if (!CfgReply::checksumMatches(line))
        return false;
    static const QRegularExpression separators(QStringLiteral("[,*;]"));
    // Lower case makes the receiver's names comparable with the control names. Empty parts are
    // kept because the entries are found by position.
    const QStringList fields = line.toLower().split(separators, Qt::KeepEmptyParts);
    if (fields.size() < kMinimumFields)
        return false;
    // Cleared only after the line has passed its checks, so a rejected line leaves the earlier set
    // alone.
    m_readListed.clear();
    // The last two fields are not entries: of 14 fields, 10 and 11 are read.
    for (int i = kFirstEntryField; i <= fields.size() - 3; ++i) {
        const QStringList parts = fields.at(i).split(QLatin1Char(' '), Qt::KeepEmptyParts);
        // Name, port and rate; a longer entry only when it is for COM1.
        if (parts.size() < 3 || (parts.size() > 3 && parts.at(1) != QLatin1String("com1")))
            continue;
        QString name = parts.at(0);
        auto *box = m_frame->findChild<QCheckBox *>(QStringLiteral("checkBox_") + name);
        auto *rate = m_frame->findChild<QComboBox *>(QStringLiteral("cboBox_") + name);
        // The full name is tried first, since cutting "gpstime" to three letters would lose its
        // row.
        if (!box && !rate) {
            // "gpgga" and "gngga" are the GGA row.
            name = name.right(3);
            box = m_frame->findChild<QCheckBox *>(QStringLiteral("checkBox_") + name);
            rate = m_frame->findChild<QComboBox *>(QStringLiteral("cboBox_") + name);
        }
        if (!box || !rate)
            continue;
        box->setChecked(true);
        // A message listed more than once ends up with the rate of its last accepted entry.
        rate->setCurrentIndex(rateIndexOf(parts.at(2)));
        // Gathered apart from m_listed, because a rate change just above can run onSetCfg, which
        // goes on using the earlier set until applyRead.
        m_readListed.insert(name);
    }
    return true;
}

// From here on, unticking a row of the newly read list makes onSetCfg write its period as 0.
void cfgMsg_t::applyRead()
{
    m_listed = m_readListed;
}
