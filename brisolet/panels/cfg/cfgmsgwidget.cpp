/*
 * Offers six pages of receiver messages, composes set lines from the ticked boxes, and reads a
 * page back with one query per message. The selector index picks the visible page, the ids to ask
 * for and the protocol class. Choosing a page fills the pending lists and sends the first query;
 * received bytes go through matchQuery, which applies the awaited answer, drops the list head and
 * sends the next query until both lists are empty. The intervals read from navigation and IMU
 * replies convert between a divider on the wire and a Hz option, so they are asked for before the
 * messages that depend on them.
 */
#include "cfgmsgwidget.h"

#include "frame/cfgparentwidget1.h"
#include "frame/cfgreply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kMsgKey = QStringLiteral("$CFGMSG");
const QString kNavKey = QStringLiteral("$CFGNAV");
const QString kImuKey = QStringLiteral("$CFGIMUMEAS");
constexpr int kSensorPage = 3;
constexpr int kImuFallbackMs = 1000;

// The message catalogue in the order a page's set lines are written.
struct CatalogueEntry
{
    int page;
    int cls;
    int id;
    const char *name;    // checkBox_<name>
    const char *text;    // check box text (translated where it is not a message name)
    const char *combo;   // comboBox_<combo>
};
// The page number indexes both m_pages and the entries of the class selector, so the three must
// keep the same order. A page is not the same as a class: page 2 mixes classes 2 and 9, and page 3
// holds class 4. Row order also decides the place in the grid.
const CatalogueEntry kCatalogue[] = {
    {0, 0, 0, "GGA", "GGA", "GGA"},
    {0, 0, 1, "GLL", "GLL", "GLL"},
    {0, 0, 2, "GSA", "GSA", "GSA"},
    {0, 0, 3, "GSV", "GSV", "GSV"},
    {0, 0, 4, "RMC", "RMC", "RMC"},
    {0, 0, 5, "VTG", "VTG", "VTG"},
    {0, 0, 6, "ZDA", "ZDA", "ZDA"},
    {0, 0, 7, "GST", "GST", "GST"},
    {0, 0, 8, "GBS", "GBS", "GBS"},
    {1, 1, 0, "POS", "POS", "POS"},
    {1, 1, 1, "VEL", "VEL", "VEL"},
    {1, 1, 2, "TIME", "TIME", "TIME"},
    {1, 1, 3, "ACC", "ACC", "ACC"},
    {2, 2, 3, "MSM", "RTCM MSM", "MSM"},
    {2, 2, 4, "EPH", "RTCM EPH", "EPH"},
    {2, 2, 5, "STM", "RTCM STM", "STM"},
    {2, 9, 1, "Receiver", "Receiver Information", "Receiver"},
    {2, 9, 2, "Signal", "Signal Information", "Signal"},
    {2, 9, 4, "dianliceng", QT_TRANSLATE_NOOP("CFGMsgWidget", "电离层Information"), "dianliceng"},
    {2, 9, 3, "TGD", "TGD/ISC Information", "TGD"},
    {3, 4, 0, "GYOACC", "GYOACC", "GYOACC"},
    {3, 4, 1, "SNRSTAT", "SNRSTAT", "SNRSTAT"},
    {3, 4, 2, "NAVATT", "NAVATT", "NAVATT"},
    {3, 4, 3, "IMURAW", "IMURAW", "IMURAW7"},
    {3, 4, 4, "INSPVA", "INSPVA", "INSPVA"},
    {3, 4, 5, "IMUVEL", "IMUVEL", "IMUVEL"},
    {4, 5, 0, "CWOUT", "CWOUT", "CWOUT"},
    {4, 5, 1, "OSNMA", "OSNMA", "OSNMA"},
    {5, 6, 0, "jbwc", QT_TRANSLATE_NOOP("CFGMsgWidget", "基本维测语句"), "jbwc"},
    {5, 6, 1, "kzwc", QT_TRANSLATE_NOOP("CFGMsgWidget", "扩展维测语句"), "kzwc"},
};

// The position in these lists plus one is the option index, because option 0 is off. They must
// therefore match the option texts filled in by initRateSelectors: 5 is at position 1 here and
// "5Hz" is option 2.
const QList<int> kRateHz = {1, 5, 10};
const QList<int> kSensorHz = {10, 20, 50};
const QList<int> kImuHz = {50, 100};

// Protocol class digit of a selector index (index 2 reads class 2, then class 9).
QString classDigit(int index, bool infoPhase)
{
    // The digits skip 3, so selector index 3 gives class 4 and index 5 gives class 6. An index
    // outside 0 to 5 gives an empty string, which later converts to 0 through toInt.
    static const char *const digits[] = {"0", "1", "2", "4", "5", "6"};
    if (index == 2 && infoPhase)
        return QStringLiteral("9");
    return (index >= 0 && index < 6) ? QLatin1String(digits[index]) : QString();
}

// Both ends are included: idRange(3, 5) gives "3", "4", "5". The ids are kept as text because they
// go straight into the query line.
QStringList idRange(int first, int last)
{
    QStringList ids;
    for (int id = first; id <= last; ++id)
        ids << QString::number(id);
    return ids;
}

// Writes to the target on success alone, so callers can pass a member directly and keep its old
// value when the text is empty, not a number, zero or negative.
bool positive(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v <= 0)
        return false;
    *value = v;
    return true;
}

} // namespace

CFGMsgWidget::CFGMsgWidget(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower)
{
    // The form comes first because the connections below need its selector. Connecting after the
    // items are added also keeps the index change from -1 to 0 during building from starting a
    // query chain.
    buildForm();
    m_chainTimer = new QTimer(this);
    m_chainTimer->setObjectName(QStringLiteral("chainTimer"));
    m_chainTimer->setSingleShot(true);
    m_chainTimer->setInterval(CFGParentWidget1::kReplyTimerMs);
    connect(m_chainTimer, &QTimer::timeout, this, &CFGMsgWidget::onChainTimeout);
    connect(m_msgClassCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CFGMsgWidget::onMsgClassCombo);
}

CFGMsgWidget::~CFGMsgWidget()
{
    // The timer is created on the first use of the sensor page, so it may still be null, which
    // delete accepts. Deleting a child object here also takes it off the parent's list, so it is
    // not deleted twice.
    delete m_imuTimer;
}

void CFGMsgWidget::buildForm()
{
    resize(875, 819);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    auto *help = new QLabel(tr("指令格式说明：$CFGMSG"), this);
    help->setObjectName(QStringLiteral("label_9"));
    outer->addWidget(help, 0, Qt::AlignHCenter);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame, 1);
    auto *frameLayout = new QVBoxLayout(frame);

    auto *classRow = new QHBoxLayout;
    auto *classLabel = new QLabel(tr("消息类型："), frame);
    classLabel->setObjectName(QStringLiteral("label"));
    classRow->addWidget(classLabel);
    m_msgClassCombo = new QComboBox(frame);
    m_msgClassCombo->setObjectName(QStringLiteral("MsgClassCombo"));
    m_msgClassCombo->setMaximumWidth(200);
    m_msgClassCombo->setMinimumHeight(30);
    m_msgClassCombo->addItems({QStringLiteral("NMEA Message"), QStringLiteral("Navigation Message"),
                               QStringLiteral("Original observation Message"), QStringLiteral("Sensor Fusion Message"),
                               QStringLiteral("Other Message"), QStringLiteral("Notice Message")});
    classRow->addWidget(m_msgClassCombo);
    classRow->addStretch();
    frameLayout->addLayout(classRow);

    const char *const headings[] = {
        QT_TR_NOOP("NMEA类别："), QT_TR_NOOP("Navigation类别："), QT_TR_NOOP("原始观测量："),
        QT_TR_NOOP("传感器融合信息类别："), QT_TR_NOOP("其它信息类别："), QT_TR_NOOP("维测信息类别："),
    };
    QVector<QGridLayout *> grids;
    // Counts the messages placed so far on each page, which gives the grid slot of the next one.
    QVector<int> placed(6, 0);
    for (int page = 0; page < 6; ++page) {
        auto *pageFrame = new QFrame(frame);
        pageFrame->setObjectName(QStringLiteral("frame_%1").arg(page));
        auto *grid = new QGridLayout(pageFrame);
        grid->setHorizontalSpacing(16);
        auto *heading = new QLabel(tr(headings[page]), pageFrame);
        heading->setObjectName(QStringLiteral("label_%1").arg(page + 2));
        grid->addWidget(heading, 0, 0, 1, 4);
        frameLayout->addWidget(pageFrame);
        m_pages << pageFrame;
        grids << grid;
    }
    frameLayout->addStretch();

    for (const CatalogueEntry &entry : kCatalogue) {
        QFrame *page = m_pages.at(entry.page);
        auto *check = new QCheckBox(tr(entry.text), page);
        check->setObjectName(QStringLiteral("checkBox_") + QLatin1String(entry.name));
        check->setMinimumHeight(30);
        auto *rate = new QComboBox(page);
        rate->setObjectName(QStringLiteral("comboBox_") + QLatin1String(entry.combo));
        rate->setMinimumWidth(100);
        // Two messages share a grid row, each taking a column for the box and one for the
        // selector. Slot 3 lands in row 2, columns 2 and 3; row 0 is left to the heading, and
        // column 4 takes the spare width.
        const int slot = placed[entry.page]++;
        grids.at(entry.page)->addWidget(check, 1 + slot / 2, (slot % 2) * 2);
        grids.at(entry.page)->addWidget(rate, 1 + slot / 2, (slot % 2) * 2 + 1);
        m_messages << Message{entry.page, entry.cls, entry.id, check, rate};
    }
    for (QGridLayout *grid : qAsConst(grids))
        grid->setColumnStretch(4, 1);
}

// Linear search by class and id. The returned pointer refers to an element of m_messages, which is
// filled once in buildForm and not changed afterwards, so it stays valid. A pair that is not in
// the catalogue gives null.
const CFGMsgWidget::Message *CFGMsgWidget::message(int cls, int id) const
{
    for (const Message &msg : m_messages) {
        if (msg.cls == cls && msg.id == id)
            return &msg;
    }
    return nullptr;
}

void CFGMsgWidget::setVariant(int value)
{
    m_pendingIds.clear();
    CfgBaseWidget1::setVariant(value);
    // Variant 0 has one NMEA message more, id 8, so its first chain covers nine ids instead of
    // eight. The variant is read after the base call so that the new value counts.
    m_pendingIds = idRange(0, variant == 0 ? 8 : 7);
    if (variant != 0) {
        // These three pairs exist in the catalogue, so the lookups are used without a null check.
        // Removing one of the rows there would make this loop dereference null.
        for (const Message *msg : {message(0, 8), message(4, 4), message(4, 5)}) {
            msg->check->hide();
            msg->rate->hide();
        }
        message(4, 3)->check->setText(QStringLiteral("GYOACC-V"));
    }
    initRateSelectors();
}

void CFGMsgWidget::initRateSelectors()
{
    // Starting values until a reply brings the real ones. With 100 ms the fastest message rate is
    // 10 Hz, with 10 ms it is 100 Hz, which matches the highest options offered.
    m_measInterval = 100;
    m_posInterval = 100;
    m_insInterval = 10;
    m_imuInterval = 10;
    // Page 0 and its ids, without a query: the item's own query starts the first chain.
    {
        const QSignalBlocker blocker(m_msgClassCombo);
        m_msgClassCombo->setCurrentIndex(0);
    }
    showPage(0);
    loadPendingIds(0);

    const QString off = tr("关闭");
    const QStringList rateOptions = {off, QStringLiteral("1Hz"), QStringLiteral("5Hz"), QStringLiteral("10Hz")};
    const QStringList switchOptions = {off, tr("打开")};
    const QStringList sensorRateOptions = {off, QStringLiteral("10Hz"), QStringLiteral("20Hz"), QStringLiteral("50Hz")};
    const QStringList imuRateOptions = {off, QStringLiteral("50Hz"), QStringLiteral("100Hz")};
    const bool switches = variant != 0;
    for (const Message &msg : qAsConst(m_messages)) {
        // Setting the variant again runs this loop again; the unique connection keeps a change
        // from calling onSetConfig twice, and clearing the selector keeps its options from being
        // added twice.
        connect(msg.rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGMsgWidget::onSetConfig,
                Qt::UniqueConnection);
        connect(msg.check, &QCheckBox::clicked, this, &CFGMsgWidget::onSetConfig, Qt::UniqueConnection);
        msg.rate->clear();
        switch (msg.page) {
        case 1:
        case kSensorPage: msg.rate->addItems(switches ? switchOptions : rateOptions); break;
        case 4:
        case 5: msg.rate->addItems(switchOptions); break;
        default: msg.rate->addItems(rateOptions); break;
        }
    }
    // Replaces the general options on the sensor page of variant 0. Message 1 keeps 1, 5 and 10
    // Hz. The grouping by id must agree with the lists used in optionIndexFor, or a reply would
    // select the wrong rate.
    if (!switches) {
        for (int id : {0, 2, 4}) {
            message(4, id)->rate->clear();
            message(4, id)->rate->addItems(sensorRateOptions);
        }
        for (int id : {3, 5}) {
            message(4, id)->rate->clear();
            message(4, id)->rate->addItems(imuRateOptions);
        }
    }
}

// Shows one page and hides the others. Clearing the boxes means a message counts as ticked again
// after a reply reports it on or the user clicks it.
void CFGMsgWidget::showPage(int index)
{
    for (int page = 0; page < m_pages.size(); ++page) {
        QFrame *frame = m_pages.at(page);
        if (page == index) {
            frame->show();
            // Unticked by program: no click, no new set lines.
            const QList<QCheckBox *> boxes = frame->findChildren<QCheckBox *>();
            for (QCheckBox *box : boxes)
                box->setChecked(false);
        } else {
            frame->hide();
        }
    }
}

// Refills both lists from nothing for one page. The observation page asks for class 2 ids 3 to 5
// and then class 9 ids 1 to 4, held in the second list; page 4 asks for id 1 before id 0.
void CFGMsgWidget::loadPendingIds(int index)
{
    m_pendingIds.clear();
    m_pendingInfoIds.clear();
    switch (index) {
    case 0: m_pendingIds = idRange(0, variant == 0 ? 8 : 7); break;
    case 1: m_pendingIds = idRange(0, 3); break;
    case 2:
        m_pendingIds = idRange(3, 5);
        m_pendingInfoIds = idRange(1, 4);
        break;
    case kSensorPage: m_pendingIds = idRange(0, variant == 0 ? 5 : 3); break;
    case 4: m_pendingIds = QStringList{QStringLiteral("1"), QStringLiteral("0")}; break;
    case 5: m_pendingIds = idRange(0, 1); break;
    default: break;
    }
}

// Builds the opening query without removing the id from the list, as the head stays there until it
// is answered or refused. Page 5 starts with "$CFGMSG,6,0". The sensor page of variant 0 asks for
// the IMU interval first, because its dividers are read against it.
QString CFGMsgWidget::firstQuery(int index) const
{
    if (index == kSensorPage && variant == 0)
        return kImuKey + QStringLiteral("\r\n");
    if (m_pendingIds.isEmpty())
        return QString();
    return kMsgKey + QLatin1Char(',') + classDigit(index, false) + QLatin1Char(',') + m_pendingIds.first()
        + QStringLiteral("\r\n");
}

// Puts the panel into the state in which a navigation reply is awaited and the ids of page 0 are
// queued behind it. The timers are stopped so that a timeout of an earlier chain cannot act on
// this one.
void CFGMsgWidget::prepareCmd()
{
    m_queryFailed = 0;
    m_pendingIds.clear();
    m_pendingInfoIds.clear();
    m_chainTimer->stop();
    if (m_imuTimer)
        m_imuTimer->stop();
    // Back to the first class without its own chain: the item's query starts it.
    if (m_msgClassCombo->currentIndex() != 0) {
        {
            const QSignalBlocker blocker(m_msgClassCombo);
            m_msgClassCombo->setCurrentIndex(0);
        }
        setEditorText(QString());
        showPage(0);
    }
    loadPendingIds(0);
    m_awaitingNav = true;
    m_awaitingImu = false;
}

void CFGMsgWidget::onMsgClassCombo(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    m_queryFailed = 0;
    setEditorText(QString());
    showPage(index);
    emit clearState();
    // A new chain replaces whatever request ran, its IMU wait included.
    resetRequest();
    // The lists and wait flags are set after the reset, since requestReset clears m_awaitingImu
    // and would cancel the wait just begun.
    loadPendingIds(index);
    m_awaitingNav = false;
    m_awaitingImu = index == kSensorPage && variant == 0;
    if (m_awaitingImu) {
        if (!m_imuTimer) {
            m_imuTimer = new QTimer(this);
            m_imuTimer->setObjectName(QStringLiteral("imuTimer"));
            m_imuTimer->setInterval(kImuFallbackMs);
            m_imuTimer->setSingleShot(true);
            connect(m_imuTimer, &QTimer::timeout, this, &CFGMsgWidget::onImuTimeout);
        }
        if (!m_imuTimer->isActive())
            m_imuTimer->start();
    }
    pollPending = true;
    checkTimeout();   // stamps the chain, so silence is reported too
    startChainTimer();
    emit sendCommand(firstQuery(index));
}

void CFGMsgWidget::startChainTimer()
{
    if (pollPending)
        m_chainTimer->start();
}

// Returns true when nothing is left to ask, which tells the caller to finish the chain. Otherwise
// it asks for the head without removing it. Class 9 follows once the class 2 list is empty: after
// "$CFGMSG,2,5" comes "$CFGMSG,9,1".
bool CFGMsgWidget::sendNextQuery()
{
    if (m_pendingIds.isEmpty() && m_pendingInfoIds.isEmpty())
        return true;
    const int index = m_msgClassCombo->currentIndex();
    const bool infoPhase = m_pendingIds.isEmpty();
    const QString id = infoPhase ? m_pendingInfoIds.first() : m_pendingIds.first();
    const QString query = kMsgKey + QLatin1Char(',') + classDigit(index, infoPhase) + QLatin1Char(',') + id
        + QStringLiteral("\r\n");
    // Bytes left over from before this query are dropped, so they cannot be taken for its answer.
    // This is also why matchQuery returns after sending instead of reading on.
    replyBuffer.clear();
    // Each query of the chain has its own time to be answered.
    if (pollPending)
        requestStamp = currentSeconds();
    startChainTimer();
    qDebug() << "msg" << query;
    emit sendCommand(query);
    return false;
}

// While an interval reply is outstanding no message query counts as sent, so message lines
// arriving then are passed over. An empty first list means class 9 on page 2 and the end of the
// chain on other pages.
bool CFGMsgWidget::awaitedMessage(int *cls, int *id) const
{
    if (m_awaitingNav || m_awaitingImu)
        return false;
    const int index = m_msgClassCombo->currentIndex();
    const bool infoPhase = m_pendingIds.isEmpty();
    if (infoPhase && (index != 2 || m_pendingInfoIds.isEmpty()))
        return false;
    *cls = classDigit(index, infoPhase).toInt();
    *id = (infoPhase ? m_pendingInfoIds.first() : m_pendingIds.first()).toInt();
    return true;
}

// Empties the first list before touching the second, the same order in which sendNextQuery asks.
// Calling it with both lists empty does nothing.
void CFGMsgWidget::dropHead()
{
    if (!m_pendingIds.isEmpty())
        m_pendingIds.removeFirst();
    else if (!m_pendingInfoIds.isEmpty())
        m_pendingInfoIds.removeFirst();
}

void CFGMsgWidget::finishChain(bool ok)
{
    m_chainTimer->stop();
    finishRequest(true, ok, QString());
}

// The same input serves two purposes: answers to the query chain while a poll is pending, and
// otherwise acknowledgements of set lines.
void CFGMsgWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        matchQuery();
    else
        checkCfgAcks();
}

void CFGMsgWidget::matchQuery()
{
    // Whole lines in arrival order; the other output of the receiver passes by.
    while (pollPending) {
        const int end = replyBuffer.indexOf("\r\n");
        if (end < 0)
            return;
        const QString raw = QString::fromUtf8(replyBuffer.left(end));
        // The line is removed before it is examined, so each pass makes progress even when the
        // line is skipped. An incomplete line stays in the buffer for the next call.
        replyBuffer.remove(0, end + 2);

        int at = raw.indexOf(kNavKey);
        if (at >= 0) {
            if (!m_awaitingNav)
                continue;   // not asked for now
            m_awaitingNav = false;
            parseNavReply(raw.mid(at));
            sendNextQuery();   // a "$CFGNAV" reply starts the chain and never ends it
            return;
        }
        at = raw.indexOf(kImuKey);
        if (at >= 0) {
            if (m_msgClassCombo->currentIndex() != kSensorPage || variant != 0)
                continue;
            if (m_imuTimer)
                m_imuTimer->stop();
            m_awaitingImu = false;
            parseImuReply(raw.mid(at));
            sendNextQuery();
            return;
        }
        at = raw.indexOf(kMsgKey);
        if (at >= 0) {
            const QString line = raw.mid(at);
            int cls = 0;
            int id = 0;
            if (!awaitedMessage(&cls, &id))
                continue;
            const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
            // A well-formed line for another message is skipped and the head stays: while 0,2 is
            // awaited, "$CFGMSG,0,1,1" changes nothing. A malformed line goes on to parseReply,
            // which drops the head, so the chain moves on but is reported as failed.
            if (reply.valid && reply.fields.size() == 3) {
                bool okClass = false;
                bool okId = false;
                const int replyClass = reply.fields.at(0).toInt(&okClass);
                const int replyId = reply.fields.at(1).toInt(&okId);
                if (okClass && okId && (replyClass != cls || replyId != id))
                    continue;   // the answer to another query, late
            }
            if (!parseReply(line))
                m_queryFailed = 1;
            if (sendNextQuery())
                finishChain(m_queryFailed == 0);
            return;
        }
        if (raw.contains(QLatin1String("$FAIL"), Qt::CaseInsensitive)) {
            // The receiver refused the query now awaited.
            m_queryFailed = 1;
            // A refusal ends whichever wait is current. A refused interval query leaves the
            // message ids queued and the old interval in use; a refused message query gives up
            // that one id. The failure flag stays set, so the chain still runs to its end and then
            // reports failure.
            if (m_awaitingNav) {
                m_awaitingNav = false;
            } else if (m_awaitingImu) {
                m_awaitingImu = false;
                if (m_imuTimer)
                    m_imuTimer->stop();
            } else {
                dropHead();
            }
            replyBuffer.clear();
            if (sendNextQuery())
                finishChain(false);
            return;
        }
    }
}

// The three fields are the measurement, position and INS intervals in that order. An invalid line
// marks the chain as failed, while a valid one with another number of fields just leaves the
// intervals alone.
void CFGMsgWidget::parseNavReply(const QString &line)
{
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    if (!reply.valid) {
        m_queryFailed = 1;
        return;
    }
    if (reply.fields.size() != 3)
        return;
    // An interval that is no positive number leaves the one the panel had.
    positive(reply.fields.at(0), &m_measInterval);
    positive(reply.fields.at(1), &m_posInterval);
    positive(reply.fields.at(2), &m_insInterval);
}

void CFGMsgWidget::parseImuReply(const QString &line)
{
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    if (!reply.valid) {
        m_queryFailed = 1;
        return;
    }
    if (reply.fields.size() == 1)
        positive(reply.fields.first(), &m_imuInterval);
}

// Integer division turns the divider back into Hz. With an interval of 100 ms and a rate of 2,
// 1000 / 100 / 2 is 5, at position 1 of the list, so option 2. A rate of 3 also gives 3 Hz, which
// is not offered, so option 1 is shown and the message still appears as on.
int CFGMsgWidget::rateToIndex(int rate, int interval, const QList<int> &hzList)
{
    if (rate == 0)
        return 0;
    if (interval <= 0 || rate < 0)
        return 1;
    const int hz = (1000 / interval) / rate;
    const int position = hzList.indexOf(hz);
    return position >= 0 ? position + 1 : 1;
}

// The inverse of rateToIndex. "5Hz" at 100 ms gives 10 / 5 = 2; "10Hz" at 200 ms gives 5 / 10,
// which is 0 in integer division and means out of reach. The off text has no number and also gives
// "0".
QString CFGMsgWidget::rateText(const QString &option, int interval)
{
    if (interval <= 0)
        return QStringLiteral("0");
    QString text = option;
    text.remove(QStringLiteral("Hz"));
    bool ok = false;
    const int hz = text.toInt(&ok);
    if (!ok || hz <= 0)
        return QStringLiteral("0");
    return QString::number((1000 / interval) / hz);
}

// Picks the base interval and Hz list that belong to a message. At an INS interval of 10 ms, rate
// 2 of class 4 id 0 is 50 Hz and so option 3. Where the rate is returned unchanged it can exceed
// the selector, and parseReply checks that.
int CFGMsgWidget::optionIndexFor(const Message &msg, int rate) const
{
    switch (msg.cls) {
    case 0: return rateToIndex(rate, m_posInterval, kRateHz);
    case 1: return variant != 0 ? (rate > 0 ? 1 : 0) : rateToIndex(rate, m_posInterval, kRateHz);
    case 2:
    case 9: return rateToIndex(rate, m_measInterval, kRateHz);
    case 4:
        if (variant != 0)
            return rate;
        switch (msg.id) {
        case 3: return rateToIndex(rate, m_imuInterval, kImuHz);
        case 5:
            if (m_imuInterval > 0)
                return rateToIndex(rate, m_imuInterval, kImuHz);
            return m_insInterval > 3 ? rateToIndex(rate, m_insInterval, kSensorHz) : rate;
        case 1: return m_insInterval > 3 ? rateToIndex(rate, m_insInterval, kRateHz) : rate;
        default: return m_insInterval > 3 ? rateToIndex(rate, m_insInterval, kSensorHz) : rate;
        }
    default: return rate;   // classes 5 and 6: off or on
    }
}

bool CFGMsgWidget::parseReply(QString line)
{
    const int index = m_msgClassCombo->currentIndex();
    // Taken before the head is dropped, because dropping the last class 2 id would switch the
    // phase and look the message up under class 9.
    const bool infoPhase = m_pendingIds.isEmpty();
    if (infoPhase && (index != 2 || m_pendingInfoIds.isEmpty()))
        return false;
    const int cls = classDigit(index, infoPhase).toInt();

    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    bool okId = false;
    bool okRate = false;
    // A missing field reads as an empty string, whose conversion fails, so short lines end with no
    // message or option -1 rather than an index out of range.
    const int id = reply.fields.value(1).toInt(&okId);
    const int rate = reply.fields.value(2).toInt(&okRate);
    const Message *msg = okId ? message(cls, id) : nullptr;
    const int option = (msg && okRate && rate >= 0) ? optionIndexFor(*msg, rate) : -1;
    // The head is answered either way; a value the selector cannot show changes nothing.
    dropHead();
    if (!reply.valid || reply.name != kMsgKey || reply.fields.size() != 3 || !msg || option < 0
        || option >= msg->rate->count())
        return false;
    msg->rate->setCurrentIndex(option);   // recomposes the page's lines when it changes
    msg->check->setChecked(option != 0);
    return true;
}

// Gives the divider for the selected option, and may move the selector while doing so. Switch-type
// messages of the other variant send 1 for on, as their option text holds no Hz value.
QString CFGMsgWidget::rateField(const Message &msg)
{
    QComboBox *selector = msg.rate;
    const int current = selector->currentIndex();
    if (current <= 0)
        return QStringLiteral("0");
    if (variant != 0 && (msg.cls == 1 || msg.cls == 4))
        return QStringLiteral("1");
    int base = 0;
    switch (msg.cls) {
    case 0:
    case 1: base = m_posInterval; break;
    case 2:
    case 9: base = m_measInterval; break;
    case 4: base = (msg.id == 3 || msg.id == 5) ? m_imuInterval : m_insInterval; break;
    default: return QStringLiteral("0");
    }
    // An option faster than the base rate allows is lowered to the fastest one that exists,
    // in one step and without a new round of composition.
    int lowered = current;
    // At a base of 200 ms "10Hz" gives "0", so the loop steps down to "5Hz", which gives 5 / 5 =
    // 1. The message is thus sent with divider 1 instead of being turned off by a zero. Option 0
    // stops the loop.
    while (lowered > 0 && rateText(selector->itemText(lowered), base) == QLatin1String("0"))
        --lowered;
    if (lowered != current) {
        const QSignalBlocker blocker(selector);
        selector->setCurrentIndex(lowered);
    }
    return lowered == 0 ? QStringLiteral("0") : rateText(selector->itemText(lowered), base);
}

void CFGMsgWidget::onSetConfig()
{
    // Rebuilds the whole text for the current page. An unticked message gets no line at all, while
    // a ticked one set to off gets a line with rate 0. Pages 4 and 5 send the option index itself,
    // 0 or 1; GGA at 5Hz and 100 ms gives "$CFGMSG,0,0,2". The markers hold the same lines without
    // the line ending.
    lineMarkers.clear();
    QString text;
    const int page = m_msgClassCombo->currentIndex();
    for (const Message &msg : qAsConst(m_messages)) {
        if (msg.page != page || !msg.check->isChecked())
            continue;
        if (page == kSensorPage && variant != 0 && msg.id > 3)
            continue;
        const QString field = page <= kSensorPage ? rateField(msg) : QString::number(msg.rate->currentIndex());
        const QString line = kMsgKey + QLatin1Char(',') + QString::number(msg.cls) + QLatin1Char(',')
            + QString::number(msg.id) + QLatin1Char(',') + field;
        text += line + QStringLiteral("\r\n");
        lineMarkers << line;
    }
    setEditorText(text);
}

void CFGMsgWidget::requestReset()
{
    // The IMU wait belongs to the sensor chain's query: a set, a new query or the end of the
    // request ends it.
    if (m_imuTimer)
        m_imuTimer->stop();
    m_awaitingImu = false;
}

void CFGMsgWidget::onImuTimeout()
{
    // No "$CFGIMUMEAS" reply: the sensor queries start with the interval the panel has.
    if (pollPending && m_awaitingImu && m_msgClassCombo->currentIndex() == kSensorPage && m_pendingIds.size() == 6) {
        m_awaitingImu = false;
        sendNextQuery();
    }
}

void CFGMsgWidget::onChainTimeout()
{
    // Only the page shown reports; a chain left behind by another choice is dropped.
    if (isHidden() || !pollPending)
        return;
    checkTimeout();
}
