// The configuration window's own buttons against simulated receivers of the CONFIG, $CFG and
// timing command sets on pseudo-terminals, through the real serial device link and receiver router:
// for every item whose query fills the editor, Enter sends what the editor shows with every line
// ended by CR LF, the receiver answers it, and the next query goes out on a line of its own; Save
// is offered only where the receiver knows "saveconfig".

#include "configbench.h"
#include "recsim/families/cfgfamily.h"
#include "recsim/families/timingfamily.h"

namespace {

using configbench::kWaitMs;
const QString kQueryOk = QStringLiteral("查询成功");
const QString kSetOk = QStringLiteral("配置成功");
const QString kSetFailed = QStringLiteral("配置失败");
const QString kSetTimeout = QStringLiteral("配置响应超时");

// One receiver of a family on the configuration window's feed, opened once and kept.
struct FamilyBench : configbench::Bench
{
    explicit FamilyBench(int family)
        : Bench(family == 7       ? QStringList{QStringLiteral("timing")}
                    : family <= 2 ? QStringList{QStringLiteral("config"), QStringLiteral("mask"), QStringLiteral("mode")}
                                  : QStringList{QStringLiteral("cfg")})
    {
        if (family == 4)
            sim->setOption(QStringLiteral("cfg.type"), QStringLiteral("4"));
        m_family = family;
    }

    // Connects and opens the family; its first item's query is answered and set apart.
    bool start()
    {
        if (!connectReceiver() || !open(m_family))
            return false;
        if (!QTest::qWaitFor([this] { return !statusText().isEmpty(); }, kWaitMs) || statusText() != kQueryOk) {
            qWarning("opening query: status \"%s\"", qPrintable(statusText()));
            return false;
        }
        sim->clearReceived();
        return true;
    }
    bool awaitStatus(const QString &expected) const
    {
        if (!QTest::qWaitFor([this] { return !statusText().isEmpty(); }, kWaitMs)) {
            qWarning("no outcome within %d ms, expected \"%s\"", kWaitMs, qPrintable(expected));
            return false;
        }
        if (statusText() != expected)
            qWarning("status \"%s\", expected \"%s\"", qPrintable(statusText()), qPrintable(expected));
        return statusText() == expected;
    }

    ManualClock clock;

private:
    int m_family = 0;
};

} // namespace

class LiveHostTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void enterAfterQuery_data();
    void enterAfterQuery();
    void save_data();
    void save();

private:
    FamilyBench *bench(int family);
    std::map<int, std::unique_ptr<FamilyBench>> m_benches;
};

void LiveHostTest::initTestCase()
{
    recsim::registerFamily(recsim::families::cfg());
    recsim::registerFamily(recsim::families::timing());
}

void LiveHostTest::cleanupTestCase()
{
    m_benches.clear();
}

FamilyBench *LiveHostTest::bench(int family)
{
    auto &slot = m_benches[family];
    if (!slot) {
        slot = std::make_unique<FamilyBench>(family);
        if (!slot->start()) {
            slot.reset();
            return nullptr;
        }
    }
    return slot.get();
}

void LiveHostTest::enterAfterQuery_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("outcome");   // the status once Enter is answered; empty: no Enter on this item

    struct Item
    {
        int row;
        const char *query;
        QString outcome;
    };
    // CONFIG receivers: every item with a query shows the command that holds what it read.
    QList<Item> config;
    for (int row = 0; row < 33; ++row) {
        if (row == 0 || row == 1 || row == 16 || row == 28)
            continue;   // the serial ports and messages read into their own controls; 16 and 28 have no query
        config.append({row, row == 12 ? "mask\r\n" : row == 15 ? "mode\r\n" : "config\r\n", kSetOk});
    }
    // $CFG receivers: the reply line itself, or what a composing panel made of it.
    const QList<Item> cfg5 = {
        // Only read: the receiver answers its information line with the same line again, which the
        // panel does not take for an acknowledgement.
        {0, "$PDTINFO\r\n", kSetTimeout},
        {4, "$CFGPRT\r\n", kSetOk},
        {5, "$CFGNMEA\r\n", kSetOk},
        {6, "$CFGNAV\r\n", kSetOk},
        {7, "$CFGSYS\r\n", kSetOk},
        // Only read: a forecast is no command, and the receiver refuses it.
        {8, "$LSF,0\r\n", kSetFailed},
        {9, "$CFGRTK\r\n", kSetOk},
        {10, "$CFGINS\r\n", kSetOk},
        {11, "$CFGROTAT\r\n", kSetOk},
        {12, "$CFGODOFWD\r\n", kSetOk},
        {13, "$CFGGEOID\r\n", kSetOk},
        {14, "$CFGDYN\r\n", kSetOk},
        {15, "$CFGCWOUT\r\n", kSetOk},
        {16, "$CFGACC\r\n", kSetOk},
        {17, "$CFGNAV\r\n", kSetOk},
        {18, "$CFGCOG\r\n", kSetOk},
        {19, "$CFGTP\r\n", kSetOk},
        {22, "$AIDINFO\r\n", QString()},   // no Enter on this item
        {23, "$CFGIMUMEAS\r\n", kSetOk},
        {24, "$CFGMSK\r\n", kSetOk},
        {25, "$CFGKILOWEEK\r\n", kSetOk},
        {26, "$CFGLEAPSEC\r\n", kSetOk},
    };
    QList<Item> cfg4;
    for (const Item &item : cfg5) {
        if (item.row != 15)   // family 4 has no interference output item; the rows after it move up
            cfg4.append({item.row > 15 ? item.row - 1 : item.row, item.query, item.outcome});
    }
    // The message rates item reads its first class message by message after the intervals.
    const auto messageChain = [](int lastId) {
        QByteArray bytes = "$CFGNAV\r\n";
        for (int id = 0; id <= lastId; ++id)
            bytes += "$CFGMSG,0," + QByteArray::number(id) + "\r\n";
        return bytes;
    };
    const QList<Item> timing = {
        {0, "$CFGUTCSTD\r\n", kSetOk},  {1, "$cfggnss\r\n", kSetOk},      {2, "$CFGNMEA\r\n", kSetOk},
        {3, "$cfgtm\r\n", kSetOk},      {4, "$cfgleapsec\r\n", kSetOk},   {5, "$cfgwnkror\r\n", kSetOk},
        {6, "$CFGIRNSSWNKROR\r\n", kSetOk}, {7, "$CFGTIMTH\r\n", kSetOk}, {8, "$CFGSATMASK\r\n", kSetOk},
        {9, "$CFGPMF\r\n", kSetOk},     {11, "$cfgtp\r\n", kSetOk},       {12, "LOGLISTA\r\n", kSetOk},
    };
    const QList<QPair<int, QList<Item>>> families = {{1, config}, {5, cfg5}, {4, cfg4}, {7, timing}};
    for (const auto &family : families) {
        for (const Item &item : family.second) {
            QByteArray query(item.query);
            if ((family.first == 4 || family.first == 5) && item.row == 6)
                query = messageChain(family.first == 4 ? 8 : 7);
            QTest::addRow("%d/%d %s", family.first, item.row, QByteArray(item.query).trimmed().constData())
                << family.first << item.row << query << item.outcome;
        }
    }
}

void LiveHostTest::enterAfterQuery()
{
    QFETCH(int, family);
    QFETCH(int, row);
    QFETCH(QByteArray, query);
    QFETCH(QString, outcome);
    FamilyBench *b = bench(family);
    QVERIFY2(b, "the simulated receiver did not start");
    b->sim->clearReceived();
    b->status->clear();
    b->editor->clear();

    b->choose(row);
    QVERIFY(b->awaitStatus(kQueryOk));
    QVERIFY2(!b->editor->toPlainText().isEmpty(), "the good query left the editor empty");
    if (outcome.isEmpty()) {
        QVERIFY(b->sendButton->isHidden());
        return;
    }
    // What Enter sends is what the editor shows, each line ended by CR LF, the last one too.
    QByteArray shown = b->editor->toPlainText().toUtf8();
    shown.replace("\r\n", "\n");
    QByteArray expected = shown;
    expected.replace("\n", "\r\n");
    if (!expected.endsWith("\r\n"))
        expected += "\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(b->sim->received(), query, kWaitMs);

    b->sendButton->click();
    QVERIFY(b->sim->waitForReceived(query + expected, kWaitMs));
    if (outcome == kSetTimeout) {
        // Nothing the panel takes comes back: the host's timer ends the set.
        QVERIFY(b->statusText().isEmpty());
        b->clock.advance(3);
        QVERIFY(fireTimer(b->host, QStringLiteral("replyTimer")));
    }
    QVERIFY(b->awaitStatus(outcome));
    QCOMPARE(b->sim->received(), query + expected);

    // The next query leaves on a line of its own and is answered.
    b->status->clear();
    b->checkButton->click();
    QVERIFY(b->sim->waitForReceived(query + expected + query, kWaitMs));
    QVERIFY(b->awaitStatus(kQueryOk));
    QCOMPARE(b->sim->received(), query + expected + query);
}

void LiveHostTest::save_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("offered");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("7 timing") << 7 << false;
}

void LiveHostTest::save()
{
    QFETCH(int, family);
    QFETCH(bool, offered);
    FamilyBench *b = bench(family);
    QVERIFY2(b, "the simulated receiver did not start");
    QCOMPARE(!b->saveButton->isHidden(), offered);
    if (!offered)
        return;
    b->choose(0);
    QVERIFY(b->awaitStatus(kQueryOk));
    QVERIFY(b->sim->waitForReceived("config\r\n", kWaitMs));
    b->sim->clearReceived();
    b->saveButton->click();
    QVERIFY(b->sim->waitForReceived("saveconfig\r\n", kWaitMs));
    QCOMPARE(b->sim->received(), QByteArray("saveconfig\r\n"));
    QCOMPARE(b->statusText(), QStringLiteral("保存指令已发送"));
}

QTEST_MAIN(LiveHostTest)
#include "tst_live_host.moc"
