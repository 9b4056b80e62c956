// Receiver-slot rules without widgets: family of a product name, reset commands, command log text.
#include "receiverslotrules.h"

#include <QtTest>

using namespace ReceiverSlotRules;

// Exercises ReceiverSlotRules through data-driven pairs: Qt Test runs the slot ending in _data
// first, then calls its partner once per row, which fetches the columns by name. recTypeOf answers
// twice, with a family number and by rewriting the name passed to it, so its rows expect both.
// Reset commands are compared byte for byte. The log text is checked together with
// carriesCredentials, so the two cannot disagree about a command.
class SlotRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void recType_data();
    void recType();
    void ttffCommands_data();
    void ttffCommands();
    void commandLog_data();
    void commandLog();
};

void SlotRulesTest::recType_data()
{
    QTest::addColumn<QStringList>("lists"); // "family:entry" items
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("shortened");
    const QStringList one{QStringLiteral("2:AB123")};
    QTest::newRow("exact") << one << "AB123" << 2 << "AB123";
    QTest::newRow("longer name, prefix") << one << "AB1234X" << 2 << "AB123";
    QTest::newRow("four characters: no comparison") << QStringList{QStringLiteral("1:AB12")} << "AB12" << 8 << "AB12";
    // AB12 also begins AB123 and sits in the lower list 1, yet the five-character entry in list 3
    // decides.
    QTest::newRow("longest prefix wins over lower list")
            << QStringList{QStringLiteral("3:AB123"), QStringLiteral("1:AB12")} << "AB123" << 3 << "AB123";
    QTest::newRow("equal length: lower list wins")
            << QStringList{QStringLiteral("5:AB123"), QStringLiteral("2:AB123")} << "AB123" << 2 << "AB123";
    // Without a match the family is 8, one past the seven lists, and the name is cut to four
    // characters: ZZ99887766 becomes ZZ99.
    QTest::newRow("in no list") << one << "ZZ99887766" << 8 << "ZZ99";
    QTest::newRow("short name stays") << one << "AB" << 8 << "AB";
    QTest::newRow("case-sensitive") << one << "ab123" << 8 << "ab12";
    QTest::newRow("timing") << QStringList{QStringLiteral("7:TM100")} << "TM100-B" << 7 << "TM100";
    QTest::newRow("AUTO default") << one << "AUTO" << 8 << "AUTO";
}

void SlotRulesTest::recType()
{
    QFETCH(QStringList, lists);
    QFETCH(QString, name);
    QFETCH(int, family);
    QFETCH(QString, shortened);
    QStringList table[7];
    for (const QString &item : qAsConst(lists)) {
        // Family k is stored at index k - 1, so rows may use only 1 to 7; toInt gives 0 for text
        // that is no number, which would index before the array.
        const int k = item.section(QLatin1Char(':'), 0, 0).toInt();
        table[k - 1] << item.section(QLatin1Char(':'), 1);
    }
    // The call rewrites name in place, so the shortened form can be compared only afterwards.
    QCOMPARE(recTypeOf(table, 7, name), family);
    QCOMPARE(name, shortened);
}

void SlotRulesTest::ttffCommands_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("length");
    // 14 bytes for the first line and 37 for the second, CR LF included, make 51.
    QTest::newRow("cold") << 1 << QByteArray("$reset,0,hff\r\nreset ephem almanac ionutc position\r\n") << 51;
    QTest::newRow("warm") << 2 << QByteArray("$reset,0,h01\r\nreset ephem\r\n") << 27;
    QTest::newRow("hot") << 3 << QByteArray("$reset,0,h0\r\nreset\r\n") << 20;
    QTest::newRow("other is cold") << 9 << QByteArray("$reset,0,hff\r\nreset ephem almanac ionutc position\r\n") << 51;
}

void SlotRulesTest::ttffCommands()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, length);
    QCOMPARE(ttffCommand(kind), bytes);
    QCOMPARE(ttffCommand(kind).size(), length);
}

void SlotRulesTest::commandLog_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logged");
    QTest::newRow("plain") << QByteArray("log gpgga ontime 1\r\n") << "log gpgga ontime 1\r\n";
    // The count covers the whole command, its first word and CR LF included: 46 + 2 = 48.
    QTest::newRow("ntrip login") << QByteArray("CONFIG NTRIPCLIENT caster 2101 MP alice s3cret\r\n")
                                 << "CONFIG <48 bytes withheld>";
    QTest::newRow("password word") << QByteArray("$CFGNET,1,password=hunter2\r\n") << "$CFGNET <28 bytes withheld>";
    QTest::newRow("authentication") << QByteArray("$JXAuth,abcdef0123\r\n") << "$JXAuth <20 bytes withheld>";
}

void SlotRulesTest::commandLog()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logged);
    QCOMPARE(commandLogText(bytes), logged);
    QCOMPARE(carriesCredentials(bytes), logged.contains(QLatin1String("withheld")));
}

QTEST_MAIN(SlotRulesTest)
#include "tst_slotrules.moc"
