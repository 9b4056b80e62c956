// The message pages: every fixed-row table from one table of cases, the prefix clashes, the
// variable-row pages and the MSM summary of real RTCM 3 captures.

#include "../support/sharedcaptures.h"
#include "frame/msgbasewidget.h"
#include "frame/msgregistry.h"
#include "frame/streamcutter.h"
#include "frame/tamberly.h"
#include "linemaker.h"
#include "pages/msmsummary.h"
#include "pages/rtcmtable.h"
#include "tables/family/fixedtablepage.h"
#include "tables/family/lineparsers.h"
#include "tables/logs/ephemeristables.h"
#include "tables/logs/observationtables.h"
#include "tables/logs/rtkdattable.h"
#include "tables/logs/satlisttables.h"
#include "tables/nmea/gsvtable.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTranslator>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

using lineparse::LineRule;

namespace {

// Creates a page through its registry entry, as the module does.
MsgBaseWidget *createPage(const QByteArray &className, const QString &treeName, QTreeWidgetItem *root)
{
    // Both the class name and the tree name must match, since the name is also handed to the
    // constructor. The first match wins, and no match gives null, which the callers check with
    // QVERIFY before they use the page.
    for (const MessageRegistry &reg : {nmeaMetaCtxList(), logMetaCtxList(), rtcmMetaCtxList(), timingMetaCtxList()}) {
        for (int i = 0; i < reg.count; ++i) {
            const MessageViewMetaObjCtx &entry = reg.entries[i];
            if (className == entry.meta.className() && treeName == entry.name) {
                // newInstance finds an invokable constructor by the type names given in Q_ARG, so
                // these three must stay in step with the page constructors. A mismatch gives null
                // rather than a compile error. The page starts without a parent and belongs to the
                // caller until a stack takes it.
                QObject *object = entry.meta.newInstance(Q_ARG(QWidget *, nullptr), Q_ARG(QString, entry.name),
                                                         Q_ARG(QTreeWidgetItem *, root));
                return qobject_cast<MsgBaseWidget *>(object);
            }
        }
    }
    return nullptr;
}

// The registry name a descriptor serves.
QString treeNameFor(const FixedTableDesc &desc)
{
    // Searches in the opposite direction to createPage: from the descriptor back to a name. The
    // lookup result is compared by address, so a class that serves several names still yields the
    // name that leads to exactly this descriptor.
    for (const MessageRegistry &reg : {nmeaMetaCtxList(), logMetaCtxList(), timingMetaCtxList()}) {
        for (int i = 0; i < reg.count; ++i) {
            if (qstrcmp(reg.entries[i].meta.className(), desc.className) == 0
                && findFixedTable(desc.className, reg.entries[i].name) == &desc)
                return reg.entries[i].name;
        }
    }
    return QString();
}

// A checksum-valid line of the descriptor's kind carrying the given fields.
QString lineFor(const LineRule &rule, const QStringList &fields)
{
    // The key alone decides how the line is built. For a log the first character is dropped and
    // the rest is completed to end in "A,": both "#BESTVEL" and "#BESTVELA" become "BESTVELA,",
    // while a key that already ends in a comma stays as it is.
    QString key = QLatin1String(rule.key);
    if (rule.body == LineRule::Body::AfterSemicolon) {
        QString name = key.mid(1);
        if (!name.endsWith(QLatin1Char(',')))
            name += name.endsWith(QLatin1Char('A')) ? QStringLiteral(",") : QStringLiteral("A,");
        return linemaker::logLine(name, fields);
    }
    // A sentence key gets its separating comma here if it lacks one, so that the first field never
    // runs into the name.
    if (!key.endsWith(QLatin1Char(',')))
        key += QLatin1Char(',');
    // An offset of 3 means that the key starts after the dollar sign and a two-letter talker, so a
    // talker has to be put in front: "GGA," becomes "GNGGA,". With another offset the key is used
    // as the whole head of the sentence.
    const QString head = rule.keyOffset == 3 ? QStringLiteral("GN") + key : key;
    return linemaker::nmea(head + fields.join(QLatin1Char(',')));
}

// Numbers the fields so that each is unique within a line: stem "o" and count 3 give o0, o1, o2. A
// value that lands in the wrong row or column is then visible in the comparison. A count of zero
// gives an empty list.
QStringList fieldsWith(const QString &stem, int count)
{
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << stem + QString::number(i);
    return fields;
}

// A cell without an item reads as an empty string, so these helpers cannot tell a cell that was
// never filled from one that was cleared. The tests rely on that when they compare rows beyond the
// data.
QStringList column(QTableWidget *table, int column, int rows)
{
    QStringList texts;
    for (int r = 0; r < rows; ++r)
        texts << (table->item(r, column) ? table->item(r, column)->text() : QString());
    return texts;
}

QStringList rowTexts(QTableWidget *table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return texts;
}

// Empty means that no cell in the row shows text. The items themselves may still exist, so a page
// may clear a row by blanking its cells as well as by removing its items.
bool rowEmpty(QTableWidget *table, int row)
{
    for (const QString &text : rowTexts(table, row)) {
        if (!text.isEmpty())
            return false;
    }
    return true;
}

// Holds a page in a shown stack, as the message window does.
struct Shown
{
    // A page passed here is shown at once, so its lines are displayed and not just taken. Null is
    // accepted and leaves the stack hidden; the template below uses that to build the page later.
    explicit Shown(MsgBaseWidget *page)
        : page(page)
    {
        if (page) {
            stack.addWidget(page);
            stack.setCurrentWidget(page);
            stack.show();
        }
    }
    // Members are destroyed in reverse order: the root item goes first, then the stack together
    // with the page it owns. A page's destructor therefore runs when this root is already gone and
    // must not use it.
    QStackedWidget stack;
    QTreeWidgetItem root;
    // Not an owning pointer: addWidget makes the stack the page's parent, and the stack deletes
    // it.
    MsgBaseWidget *page;
};

// Builds a page of a known class directly, without the registry. Despite the name the stack is
// still hidden on return; a test that wants to see its lines displayed calls stack.show() itself,
// after any resizing.
template <typename Page>
std::unique_ptr<Shown> shown(const QString &name)
{
    // The holder has to exist before the page, because the page's constructor takes the address of
    // the holder's root item. Keeping the holder on the heap means that this address stays valid
    // when the pointer is returned.
    auto holder = std::make_unique<Shown>(nullptr);
    auto *page = new Page(nullptr, name, &holder->root);
    holder->page = page;
    holder->stack.addWidget(page);
    holder->stack.setCurrentWidget(page);
    return holder;
}

QByteArray readShared(const QString &name)
{
    // A missing or unreadable capture gives an empty array, the same as an empty file. The caller
    // treats that as a reason to skip, not to fail.
    QFile file(sharedCapture(QStringLiteral("rtcm3/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// MSM payload: type, station, 30-bit epoch, sync, then masks; bits set MSB first.
QByteArray msmPayload(int type, int station, quint32 epoch, int antenna, int sync, quint64 satMask, quint32 sigMask,
                      const QVector<int> &cells, int payloadBytes)
{
    // The buffer starts as zeros because put only ever sets bits. The header takes 73 bits, the
    // satellite mask 64 and the signal mask 32, so the cell bits begin at bit 169 and payloadBytes
    // must be at least 22 for the masks alone.
    QByteArray p(payloadBytes, '\0');
    int pos = 0;
    // Writes the low len bits of value, highest first, and moves pos on even for zero bits. Type
    // 1077 is 0x435, so its 12 bits fill the first byte with 0x43 and the upper half of the second
    // with 5.
    const auto put = [&p, &pos](quint64 value, int len) {
        for (int i = len - 1; i >= 0; --i, ++pos) {
            if ((value >> i) & 1u)
                p[pos / 8] = char(quint8(p.at(pos / 8)) | (0x80 >> (pos % 8)));
        }
    };
    put(type, 12);
    put(station, 12);
    put(epoch, 30);
    put(sync, 1);
    put(0, 3);       // IODS
    put(antenna, 7); // reserved; its last bit tells the antenna
    put(0, 2);       // clock steering
    put(0, 2);       // external clock
    put(0, 1);       // smoothing
    put(0, 3);       // smoothing interval
    // The highest bit of each mask is sent first and stands for the first satellite or signal. A
    // mask of 7 shifted left by 61 thus announces the first three satellites.
    put(satMask, 64);
    put(sigMask, 32);
    // One bit for each pair of satellite and signal. The list is written as given, without a check
    // against the masks, so a test can announce more cells than it supplies.
    for (int c : cells)
        put(c, 1);
    return p;
}

} // namespace

// Each private slot is a test of its own, and a slot ending in _data fills the table of cases for
// the slot of the same name. The tests share no members: each builds its own page, feeds it lines
// or frames and reads back the widgets, so they can run singly and in any order.
class TstPages : public QObject
{
    Q_OBJECT
private slots:
    // ---- Every fixed-row table ----
    void fixedTables_data()
    {
        // The case carries the index of the descriptor and not the descriptor itself, so the test
        // looks it up again. A table added to the list of descriptors gets its six cases here
        // without a change to the test.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("variant");
        for (int i = 0; i < fixedTableCount(); ++i) {
            const FixedTableDesc &desc = fixedTableAt(i);
            if (qstrcmp(desc.className, "svnum") == 0)
                continue; // fixed positions, tested on its own
            const QString name = treeNameFor(desc);
            // The variants are matched by text in fixedTables. One that is added here but not
            // there would leave the line empty and expect a refusal.
            for (const char *variant : {"good", "oneMore", "oneFewer", "badChecksum", "hidden", "noSemicolon"})
                QTest::addRow("%s/%s", qPrintable(name), variant) << i << QString::fromLatin1(variant);
        }
    }

    // Fills the page with known old values first and then feeds it one variant of a new line. The
    // old values make it visible whether a refused or hidden line left the table alone, or a short
    // line left part of it.
    void fixedTables()
    {
        QFETCH(int, index);
        QFETCH(QString, variant);
        const FixedTableDesc &desc = fixedTableAt(index);
        const int rows = *desc.rowCount;
        QTreeWidgetItem root;
        auto *page = qobject_cast<FixedTablePage *>(createPage(desc.className, treeNameFor(desc), &root));
        QVERIFY(page);
        // Shows that the page, given only its name, found the same descriptor object that the test
        // started from. A page that picked a similar table with as many rows would fail here.
        QCOMPARE(page->descriptor(), &desc);
        QCOMPARE(page->table()->rowCount(), rows);
        QStackedWidget stack;
        stack.addWidget(page);
        stack.show();

        const QStringList old = fieldsWith(QStringLiteral("o"), rows);
        // The stack is visible at this point, so the line is both taken and shown. The later
        // comparisons need this starting state.
        QVERIFY(page->parseLine(lineFor(desc.rule, old)));
        QCOMPARE(column(page->table(), 1, rows), old);

        const bool logLine = desc.rule.body == LineRule::Body::AfterSemicolon;
        const QStringList fresh = fieldsWith(QStringLiteral("n"), rows);
        QString line;
        // The defaults describe a refused line: not taken, table unchanged. A branch below
        // overrides them only where its variant is accepted, so badChecksum and noSemicolon set
        // nothing but the line.
        bool taken = false;
        QStringList expected = old;
        if (variant == QLatin1String("good")) {
            line = lineFor(desc.rule, fresh);
            taken = true;
            expected = fresh;
        } else if (variant == QLatin1String("oneMore")) {
            line = lineFor(desc.rule, fresh + QStringList{QStringLiteral("extra")});
            // Only a rule of the AtLeast kind accepts a surplus field. The table then shows the
            // first fields, and "extra" appears nowhere.
            taken = desc.rule.count == LineRule::Count::AtLeast;
            if (taken)
                expected = fresh;
        } else if (variant == QLatin1String("oneFewer")) {
            line = lineFor(desc.rule, fresh.mid(0, rows - 1));
            taken = desc.rule.count == LineRule::Count::ExactOrOneFewer;
            // The row whose field is missing keeps its previous text instead of being blanked.
            // With 8 rows the result is n0 to n6 followed by o7.
            if (taken)
                expected = fresh.mid(0, rows - 1) + QStringList{old.last()};
        } else if (variant == QLatin1String("badChecksum")) {
            line = linemaker::breakChecksum(lineFor(desc.rule, fresh));
        } else if (variant == QLatin1String("hidden")) {
            line = lineFor(desc.rule, fresh);
            // A hidden page still reports the line as its own, but the table keeps the old values.
            // That is why taken changes here and expected does not.
            stack.hide();
            taken = true;
        } else if (variant == QLatin1String("noSemicolon")) {
            if (!logLine)
                QSKIP("sentences have no header section");
            // Swapping the semicolon for a comma makes the old checksum wrong, and the line would
            // be refused for that reason alone. So the text between the first character and the
            // asterisk is cut out and given a new checksum: with the asterisk at position 40,
            // mid(1, 39) takes positions 1 to 39.
            line = lineFor(desc.rule, fresh).replace(QLatin1Char(';'), QLatin1Char(','));
            line = linemaker::log(line.mid(1, line.indexOf(QLatin1Char('*')) - 1));
        }
        QCOMPARE(page->parseLine(line), taken);
        QCOMPARE(column(page->table(), 1, rows), expected);
    }

    // ---- Every variable-row page: good line, bad checksum, hidden page ----
    void variablePages_data()
    {
        // Each case names the class and the tree name that createPage needs, together with a line
        // that the page must accept and that must visibly change it.
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("treeName");
        QTest::addColumn<QString>("line");
        const auto log = [](const char *name, const QStringList &fields) {
            return linemaker::logLine(QLatin1String(name), fields);
        };
        // One channel in its smallest form: the count 1, nine fields and a status word. RANGE and
        // RANGEH share it, since their two lines differ only in name.
        QStringList range{QStringLiteral("1")};
        range << fieldsWith(QStringLiteral("r"), 9) << QStringLiteral("0");
        QStringList obsvm{QStringLiteral("1")};
        obsvm << fieldsWith(QStringLiteral("o"), 10) << QStringLiteral("0");
        // Here the count is the third field, after two others, and seven fields follow for the one
        // satellite.
        QStringList satvis{"a", "b", "1"};
        satvis << fieldsWith(QStringLiteral("s"), 7);
        // Thirty fixed fields, then one group of three for the satellite table. rtkdataGroups
        // tests what happens with more groups or with fewer fixed fields.
        QStringList rtk = fieldsWith(QStringLiteral("k"), 30);
        rtk << "1" << "2" << "3";
        QTest::newRow("Range") << QByteArray("RangeTable") << "Range" << log("RANGEA,", range);
        QTest::newRow("Rangeh") << QByteArray("RangehTable") << "Rangeh" << log("RANGEHA,", range);
        QTest::newRow("Obsvm") << QByteArray("ObsvmTable") << "Obsvm" << log("OBSVMA,", obsvm);
        QTest::newRow("Bestsats") << QByteArray("BestsatsTable") << "Bestsats" << log("BESTSATSA,", {"1", "GPS", "3", "GOOD", "3"});
        QTest::newRow("Satvis") << QByteArray("SATVISTable") << "Satvis" << log("SATVISA,", satvis);
        QTest::newRow("Satxyz2") << QByteArray("Satxyz2Table") << "Satxyz2" << log("SATXYZ2A,", QStringList{"1"} + fieldsWith("x", 10));
        QTest::newRow("Satvis2") << QByteArray("SATVISTable2") << "Satvis2"
                                 << log("SATVIS2A,", {"GPS", "0", "0", "1", "3", "0", "0", "45", "90", "0"});
        QTest::newRow("Psrdop") << QByteArray("PsrdopTable") << "Psrdop" << log("PSRDOPA,", {"1", "2", "3", "4", "5", "6", "1", "3"});
        QTest::newRow("Psrdop2") << QByteArray("PsrdopTable2") << "Psrdop2" << log("PSRDOP2A,", {"1", "2", "3", "4", "5", "6", "1", "3"});
        QTest::newRow("Rtkdata") << QByteArray("RtkdatTable") << "Rtkdata" << log("RTKDATAA,", rtk);
        QTest::newRow("Gpsephemeris") << QByteArray("GpsephemerisTable") << "Gpsephemeris" << log("GPSEPHEMERISA,", fieldsWith("g", 32));
        QTest::newRow("Gloephem") << QByteArray("GloephemTable") << "Gloephem" << log("GLOEPHEMA,", fieldsWith("r", 29));
        QTest::newRow("Bdsephem") << QByteArray("BdsephemTable") << "Bdsephem" << log("BDSEPHEMA,", fieldsWith("c", 33));
        QTest::newRow("Galephem") << QByteArray("GalephemTable") << "Galephem" << log("GALEPHEMA,", fieldsWith("e", 38));
        QTest::newRow("GSV") << QByteArray("GSVTable") << "GSV" << linemaker::nmea(QStringLiteral("GPGSV,1,1,1,05,40,083,30"));
    }

    // Runs one sequence on every page: a line while hidden, then a broken and a foreign line while
    // visible, and last the good line. The good line comes at the end so that everything before it
    // can be compared with the untouched page.
    void variablePages()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, treeName);
        QFETCH(QString, line);
        // Flattens the tables and line edits found anywhere below the page into one list of texts.
        // The test can thus compare pages of quite different layout without knowing their members.
        const auto snapshot = [](QWidget *page) {
            QStringList texts;
            for (QTableWidget *table : page->findChildren<QTableWidget *>())
                for (int r = 0; r < table->rowCount(); ++r)
                    texts << rowTexts(table, r).join(QLatin1Char('|'));
            for (QLineEdit *edit : page->findChildren<QLineEdit *>())
                texts << edit->text();
            return texts;
        };
        QTreeWidgetItem root;
        MsgBaseWidget *page = createPage(className, treeName, &root);
        QVERIFY(page);
        QStackedWidget stack;
        stack.addWidget(page);
        // These pages read text lines, so the same bytes offered through the entry for binary
        // frames must be turned down.
        QVERIFY(!page->parseData(line.toLatin1()));

        // Taken before the first line is parsed. It includes texts that the page shows from the
        // start, so the test asks for no change rather than for blank cells.
        const QStringList empty = snapshot(page);
        QVERIFY(page->parseLine(line)); // hidden: taken, nothing shown
        QCOMPARE(snapshot(page), empty);

        // The page has to be visible for the refusals to mean something: while it is hidden, an
        // unchanged table would prove nothing.
        stack.show();
        QVERIFY(!page->parseLine(linemaker::breakChecksum(line)));
        QCOMPARE(snapshot(page), empty);
        // A sentence with a valid checksum but another name. The refusal here comes from the name,
        // where the line before it tested the checksum.
        QVERIFY(!page->parseLine(linemaker::nmea(QStringLiteral("GPZDA,1,2,3,4,5,6"))));
        QVERIFY(page->parseLine(line));
        QVERIFY(snapshot(page) != empty);
    }

    // This page is fed with binary frames through parseData. A valid sentence and a valid log must
    // both be left for other pages, even while this one is visible.
    void rtcmPageTakesNoLines()
    {
        QTreeWidgetItem root;
        Shown holder(createPage("RTCMTable", QStringLiteral("MSM1-7"), &root));
        QVERIFY(holder.page);
        QVERIFY(!holder.page->parseLine(linemaker::nmea(QStringLiteral("GPGGA,1"))));
        QVERIFY(!holder.page->parseLine(linemaker::logLine(QStringLiteral("AGRICA,"), {"1"})));
    }

    void svnumReadsFixedPositions()
    {
        QTreeWidgetItem root;
        Shown holder(createPage("svnum", QStringLiteral("SVNUM"), &root));
        auto *page = qobject_cast<FixedTablePage *>(holder.page);
        // The counts stand at every second field, with letters between them as filler. A page that
        // read the first five fields in order would show 12, a, 20, b, 5.
        QVERIFY(page->parseLine(linemaker::nmea(QStringLiteral("GNNUM,12,a,20,b,5,c,7,d,3,e"))));
        QCOMPARE(column(page->table(), 1, 5), (QStringList{"12", "20", "5", "7", "3"}));
        // Too short to hold the five counts: not taken, nothing read.
        QVERIFY(!page->parseLine(linemaker::nmea(QStringLiteral("GNNUM,1,a,2,b"))));
        QCOMPARE(column(page->table(), 1, 5), (QStringList{"12", "20", "5", "7", "3"}));
    }

    // Column 3 explains the code in column 1 of the same row. Row 0 holds the solution status and
    // row 1 the velocity type, so both kinds of explanation are tested with one line.
    void statusCells()
    {
        QTreeWidgetItem root;
        Shown holder(createPage("BestvelTable", QStringLiteral("Bestvel"), &root));
        auto *page = qobject_cast<FixedTablePage *>(holder.page);
        QStringList fields = fieldsWith(QStringLiteral("v"), 8);
        fields[0] = QStringLiteral("SOL_COMPUTED");
        fields[1] = QStringLiteral("DOPPLER_VELOCITY");
        QVERIFY(page->parseLine(linemaker::logLine(QStringLiteral("BESTVELA,"), fields)));
        QCOMPARE(page->table()->item(0, 3)->text(), QStringLiteral("已解出"));
        QCOMPARE(page->table()->item(1, 3)->text(), QStringLiteral("速度由即时多普勒信息导出"));
        // An unknown value leaves no stale explanation beside it.
        fields[1] = QStringLiteral("SOMETHING_NEW");
        QVERIFY(page->parseLine(linemaker::logLine(QStringLiteral("BESTVELA,"), fields)));
        QCOMPARE(page->table()->item(1, 1)->text(), QStringLiteral("SOMETHING_NEW"));
        QCOMPARE(page->table()->item(1, 3)->text(), QString());
        // The second line repeats the known status, so its explanation must survive while the one
        // in the row below is cleared.
        QCOMPARE(page->table()->item(0, 3)->text(), QStringLiteral("已解出"));
    }

    void positionTypeNames_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // This value also begins with INS, like the next one, yet has a text of its own. The
        // specific name must therefore win over the general INS prefix, or it would read as a pure
        // inertial solution.
        QTest::newRow("INS_RTKFLOAT") << "INS_RTKFLOAT" << "惯导与载波相位差分浮点解组合解";
        QTest::newRow("other INS") << "INS_SOMETHING" << "纯惯导定位解";
        // The match is on the start of the value, so trailing characters do not matter. A value
        // with no known start, as in the last case, gives an empty text.
        QTest::newRow("prefix NONE") << "NONEXYZ" << "无解";
        QTest::newRow("NARROW_INT") << "NARROW_INT" << "窄巷固定解";
        QTest::newRow("unknown") << "BOGUS" << "";
    }
    void positionTypeNames()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(MsgBaseWidget::posTypeText(value), text);
    }

    // ---- Prefix clashes: which pages take a line ----
    void prefixClashes_data()
    {
        // The takers are compared as a complete list of tree names, so a case fails both when the
        // right page refuses the line and when a second page accepts it too.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("takers");
        // Two fields are enough, because these cases are about which page recognises the name and
        // not about the contents.
        const auto log = [](const char *name) { return linemaker::logLine(QLatin1String(name), {"1", "2"}); };
        QTest::newRow("MATCHEDPOS") << log("MATCHEDPOSA,") << QStringList{"Matchpos"};
        QTest::newRow("MATCHEDPOSH") << log("MATCHEDPOSHA,") << QStringList{"Matchposh"};
        QTest::newRow("BESTNAV") << log("BESTNAVA,") << QStringList{"Bestnav"};
        QTest::newRow("BESTNAVH") << log("BESTNAVHA,") << QStringList{"BestnavH"};
        // HEADING is the start of HEADING2 and also the end of NRVHEADING. A page that looked for
        // its name anywhere in the line, or ignored what follows it, would take a line of its
        // neighbours.
        QTest::newRow("HEADING") << log("HEADINGA,") << QStringList{"Heading"};
        QTest::newRow("HEADING2") << log("HEADING2A,") << QStringList{"Heading2"};
        QTest::newRow("NRVHEADING") << log("NRVHEADINGA,") << QStringList{"NrvHeading"};
        QTest::newRow("NRVHEADING2") << log("NRVHEADING2A,") << QStringList{"NrvHeading2"};
        QTest::newRow("RANGE") << log("RANGEA,") << QStringList{"Range"};
        QTest::newRow("RANGEH") << log("RANGEHA,") << QStringList{"Rangeh"};
        QTest::newRow("BDSION") << log("BDSIONA,") << QStringList{"Bdsion"};
        QTest::newRow("BD3ION") << log("BD3IONA,") << QStringList{"Bd3ion"};
        QTest::newRow("GGA") << linemaker::nmea("GPGGA,1,2") << QStringList{"GGA"};
        QTest::newRow("GGAH") << linemaker::nmea("GPGGAH,1,2") << QStringList{"GGAH"};
        QTest::newRow("RMC") << linemaker::nmea("GNRMC,1") << QStringList{"RMC"};
        QTest::newRow("RMCH") << linemaker::nmea("GNRMCH,1") << QStringList{"RMCH"};
        QTest::newRow("HPR") << linemaker::nmea("GNHPR,1") << QStringList{"HPR"};
        // Even the page with the matching name must refuse, so the list of takers is empty.
        QTest::newRow("bad checksum") << linemaker::breakChecksum(log("HEADINGA,")) << QStringList{};
    }
    void prefixClashes()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, takers);
        QStackedWidget stack; // never shown: every page is hidden and takes its lines without showing them
        // The module is built on the stack declared before it, so the stack outlives it. The pages
        // are created by the module itself and not by createPage, which makes this the check on
        // the real set of pages together.
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(2);
        QStringList took;
        // Every page is asked, without stopping at the first that accepts. Stopping would hide a
        // second taker.
        for (MsgBaseWidget *page : module.pages()) {
            if (page->parseLine(line))
                took << page->treeItem()->text(0);
        }
        QCOMPARE(took, takers);
    }

    // ---- Variable rows ----
    void rangeRowsFollowTheLog()
    {
        auto holder = shown<RangeTable>(QStringLiteral("Range"));
        holder->stack.show();
        auto *page = static_cast<RangeTable *>(holder->page);
        // Builds a line with n channels of ten fields each. The names carry channel and field, so
        // s24f0 is the first field of the 25th channel and can only belong in row 24.
        const auto rangeLine = [](int n) {
            QStringList fields{QString::number(n)};
            for (int i = 0; i < n; ++i)
                fields << fieldsWith(QStringLiteral("s%1f").arg(i), 9) << QStringLiteral("08149c04");
            return linemaker::logLine(QStringLiteral("RANGEA,"), fields);
        };
        QVERIFY(page->parseLine(rangeLine(25)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("25"));
        QCOMPARE(page->table()->item(24, 0)->text(), QStringLiteral("s24f0"));
        // A BDS B1I channel: a name of its own, unlike the GPS L1 C/A that a zero word would give.
        QCOMPARE(page->table()->item(0, 9)->text(), QStringLiteral("BDS_B1I"));
        // Five channels fewer than before: rows 20 to 24 still hold the last line's texts and have
        // to be blanked, or old satellites would seem to be tracked.
        QVERIFY(page->parseLine(rangeLine(20)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("20"));
        QCOMPARE(page->table()->item(19, 0)->text(), QStringLiteral("s19f0"));
        for (int r = 20; r < 25; ++r)
            QVERIFY(rowEmpty(page->table(), r));
        // Far more channels than in the lines before. The count box repeats the declared 250, and
        // row 199 is the highest one the test reads.
        QVERIFY(page->parseLine(rangeLine(250)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("250"));
        QCOMPARE(page->table()->item(199, 0)->text(), QStringLiteral("s199f0"));

        // Parts an exact multiple of the group: the last status word is missing and shows nothing.
        QStringList fields{QStringLiteral("2")};
        // The second channel has eight of its ten fields, b0 to b7. Columns 8 and 9 of that row
        // were filled by the line with 250 channels, so finding them empty also shows that old
        // texts are removed when a field is missing.
        fields << fieldsWith(QStringLiteral("a"), 9) << QStringLiteral("0") << fieldsWith(QStringLiteral("b"), 8);
        QVERIFY(page->parseLine(linemaker::logLine(QStringLiteral("RANGEA,"), fields)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("2"));
        QCOMPARE(page->table()->item(1, 7)->text(), QStringLiteral("b7"));
        QCOMPARE(page->table()->item(1, 8)->text(), QString()); // the checksum part is never a field
        QCOMPARE(page->table()->item(1, 9)->text(), QString());
    }

    void obsvmCarrierToNoise()
    {
        auto holder = shown<ObsvmTable>(QStringLiteral("Obsvm"));
        holder->stack.show();
        auto *page = static_cast<ObsvmTable *>(holder->page);
        // After the count come eleven fields, for columns 0 to 10. The 4512 in column 7 is sent in
        // hundredths and shown as 45.12. The status word in column 10 is hexadecimal: 00040000 is
        // 4 shifted left by 16, which gives the BDS name.
        QStringList fields{"1", "0", "12", "2.1e7", "1.1e8", "0.1", "0.01", "-1000", "4512", "0", "100.5", "00040000"};
        QVERIFY(page->parseLine(linemaker::logLine(QStringLiteral("OBSVMA,"), fields)));
        QCOMPARE(page->table()->item(0, 7)->text(), QStringLiteral("45.12"));
        QCOMPARE(page->table()->item(0, 10)->text(), QStringLiteral("BDS_B1I"));
    }

    // The words are put together from their parts: the system starts at bit 16, the signal type at
    // bit 21, and bit 26 is a separate flag. A combination without a name gives an empty text and
    // not the name of another signal.
    void signalNames_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "GPS_L1 C/A";
        QTest::newRow("BDS B2I") << ((4 << 16) | (17 << 21)) << "BDS_B2I";
        QTest::newRow("GPS L2P(Y)") << (9 << 21) << "GPS_L2P(Y)";
        // The same system and type as the case before. Only bit 26 separates L2C from L2P(Y), so
        // the type alone is not enough to name the signal.
        QTest::newRow("GPS L2C") << ((9 << 21) | (1 << 26)) << "GPS_L2C";
        QTest::newRow("Galileo type 0") << (3 << 16) << "";
        QTest::newRow("system 7") << (7 << 16) << "";
        QTest::newRow("NavIC L5") << ((6 << 16) | (14 << 21)) << "NAVIC_L5";
    }
    void signalNames()
    {
        QFETCH(int, word);
        QFETCH(QString, name);
        QCOMPARE(lineparse::signalTypeName(word), name);
    }

    void satelliteLists()
    {
        auto holder = shown<BestsatsTable>(QStringLiteral("Bestsats"));
        holder->stack.show();
        auto *page = static_cast<BestsatsTable *>(holder->page);
        // The declared count is separate from the number of satellites written. Each satellite
        // takes four fields: system, number, status and signal mask.
        const auto satsLine = [](int n, int declared) {
            QStringList fields{QString::number(declared)};
            for (int i = 0; i < n; ++i)
                fields << QStringLiteral("GPS") << QString::number(i + 1) << QStringLiteral("GOOD") << QStringLiteral("3");
            return linemaker::logLine(QStringLiteral("BESTSATSA,"), fields);
        };
        QVERIFY(page->parseLine(satsLine(20, 20)));
        // Going from 20 satellites to 12 must blank rows 12 to 19, which the loop below checks.
        QVERIFY(page->parseLine(satsLine(12, 12)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("12"));
        QCOMPARE(rowTexts(page->table(), 11), (QStringList{"GPS", "12", "GOOD", "3"}));
        for (int r = 12; r < 20; ++r)
            QVERIFY(rowEmpty(page->table(), r));
        // The count box shows the declared 75. Satellites are numbered from 1, so row 69 holds
        // number 70.
        QVERIFY(page->parseLine(satsLine(75, 75)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("75"));
        QCOMPARE(page->table()->item(69, 1)->text(), QStringLiteral("70"));

        // One part short of a whole satellite: the missing cell shows nothing.
        QStringList fields{QStringLiteral("1"), QStringLiteral("GPS"), QStringLiteral("7"), QStringLiteral("GOOD")};
        QVERIFY(page->parseLine(linemaker::logLine(QStringLiteral("BESTSATSA,"), fields)));
        // Row 0 held "3" in its last column after the line before, so the empty text shows that
        // the cell was cleared and not merely skipped.
        QCOMPARE(rowTexts(page->table(), 0), (QStringList{"GPS", "7", "GOOD", ""}));
    }

    void satvisWithoutSemicolon()
    {
        auto holder = shown<SATVISTable>(QStringLiteral("Satvis"));
        holder->stack.show();
        auto *page = static_cast<SATVISTable *>(holder->page);
        // The count 2 is in third place, followed by two groups of seven fields.
        QStringList fields{"a", "b", "2"};
        fields << fieldsWith(QStringLiteral("x"), 7) << fieldsWith(QStringLiteral("y"), 7);
        QVERIFY(page->parseLine(linemaker::logLine(QStringLiteral("SATVISA,"), fields)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("2"));
        // The line has a valid checksum but no semicolon. It is refused, yet not without effect:
        // the rows are cleared while the count box keeps its 2. A caller cannot take a false
        // result to mean that the page is unchanged.
        QVERIFY(!page->parseLine(linemaker::log(QStringLiteral("SATVISA,header,x0,x1"))));
        QVERIFY(rowEmpty(page->table(), 0));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("2"));
    }

    void satvis2Cycle()
    {
        auto holder = shown<SATVISTable2>(QStringLiteral("Satvis2"));
        holder->stack.show();
        auto *page = static_cast<SATVISTable2 *>(holder->page);
        // Four leading fields, the last of them the number of satellites, then six fields for each
        // satellite.
        const auto sysLine = [](const QString &system, int n) {
            QStringList fields{system, "0", "0", QString::number(n)};
            for (int i = 0; i < n; ++i)
                fields << QString::number(i + 1) << "0" << "0" << "45" << "90" << "0";
            return linemaker::logLine(QStringLiteral("SATVIS2A,"), fields);
        };
        // One line comes per system, and the page stacks them in order of arrival: GPS in rows 0
        // to 9, GLONASS in 10 to 17, BDS in 18 to 32.
        QVERIFY(page->parseLine(sysLine("GPS", 10)));
        QVERIFY(page->parseLine(sysLine("GLONASS", 8)));
        QVERIFY(page->parseLine(sysLine("BDS", 15)));
        // The count stays empty until the SBAS line arrives, which closes the cycle. It then shows
        // the sum over the systems: 10 + 8 + 15 + 3 = 36.
        QCOMPARE(page->countEdit()->text(), QString());
        QVERIFY(page->parseLine(sysLine("SBAS", 3)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("36"));
        QCOMPARE(page->table()->item(10, 0)->text(), QStringLiteral("GLONASS"));
        QCOMPARE(page->table()->item(35, 0)->text(), QStringLiteral("SBAS"));
        // Every line has its checksum checked, whatever its system.
        QVERIFY(!page->parseLine(linemaker::breakChecksum(sysLine("GLONASS", 2))));
        // More satellites than rows: the stack stops at the table's end.
        QVERIFY(page->parseLine(sysLine("GPS", 60)));
        // GPS began a new cycle in rows 0 to 59, so only ten of these 30 find a row, 60 to 69. The
        // total still counts them all, 60 + 30 + 3 = 93, and leaves out the 36 of the previous
        // cycle.
        QVERIFY(page->parseLine(sysLine("BDS", 30)));
        QVERIFY(page->parseLine(sysLine("SBAS", 3)));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("93"));
        QCOMPARE(page->table()->rowCount(), 70);
        // The last row holds the tenth BDS satellite. The SBAS line that came after must neither
        // overwrite it nor add rows.
        QCOMPARE(page->table()->item(69, 0)->text(), QStringLiteral("BDS"));
    }

    void rtkdataGroups()
    {
        auto holder = shown<RtkdatTable>(QStringLiteral("Rtkdata"));
        holder->stack.show();
        auto *page = static_cast<RtkdatTable *>(holder->page);
        // The first 30 fields go to the main table, one to a row, and the groups of three after
        // them go to the satellite table.
        const auto rtkLine = [](int groups) {
            QStringList fields = fieldsWith(QStringLiteral("f"), 30);
            for (int g = 0; g < groups; ++g)
                fields << QString::number(g + 1) << QStringLiteral("amb") << QStringLiteral("res");
            return linemaker::logLine(QStringLiteral("RTKDATAA,"), fields);
        };
        QVERIFY(page->parseLine(rtkLine(5)));
        QCOMPARE(page->table()->item(29, 1)->text(), QStringLiteral("f29"));
        QCOMPARE(rowTexts(page->satTable(), 4), (QStringList{"5", "amb", "res"}));
        // Going from five groups to two must blank rows 2 to 4 of the satellite table.
        QVERIFY(page->parseLine(rtkLine(2)));
        QCOMPARE(rowTexts(page->satTable(), 1), (QStringList{"2", "amb", "res"}));
        for (int r = 2; r < 5; ++r)
            QVERIFY(rowEmpty(page->satTable(), r));
        // More groups than in the lines before. Groups are numbered from 1, so row 39 shows 40.
        QVERIFY(page->parseLine(rtkLine(45)));
        QCOMPARE(page->satTable()->item(39, 0)->text(), QStringLiteral("40"));
        // Fewer than the 30 fixed fields: not taken, nothing read.
        QVERIFY(!page->parseLine(linemaker::logLine(QStringLiteral("RTKDATAA,"), fieldsWith(QStringLiteral("g"), 12))));
        // Still f0 and not g0: the refused line has not touched the main table.
        QCOMPARE(page->table()->item(0, 1)->text(), QStringLiteral("f0"));
    }

    void ephemerisBursts()
    {
        auto holder = shown<GloephemTable>(QStringLiteral("Gloephem"));
        holder->stack.show();
        auto *page = static_cast<GloephemTable *>(holder->page);
        // The smallest line the page accepts has 29 fields. The slot goes into the first, so
        // column 0 tells which line filled a row.
        const auto eph = [](int slot) {
            QStringList fields = fieldsWith(QStringLiteral("e"), 29);
            fields[0] = QString::number(slot);
            return linemaker::logLine(QStringLiteral("GLOEPHEMA,"), fields);
        };
        // Each line describes one satellite and adds one row, so a burst of 15 lines fills rows 0
        // to 14.
        for (int s = 1; s <= 15; ++s)
            QVERIFY(page->parseLine(eph(s)));
        // The page refuses this foreign sentence but takes it as the end of the burst. The next
        // ephemeris therefore starts again at row 0 instead of row 15, so the page has to be
        // offered lines that are not its own.
        QVERIFY(!page->parseLine(linemaker::nmea(QStringLiteral("GPZDA,1"))));
        for (int s = 1; s <= 12; ++s)
            QVERIFY(page->parseLine(eph(100 + s)));
        // The second burst has slots 101 to 112 in rows 0 to 11. Rows 12 to 14 held slots 13 to 15
        // of the first burst and must be empty.
        QCOMPARE(page->table()->item(11, 0)->text(), QStringLiteral("112"));
        for (int r = 12; r < 15; ++r)
            QVERIFY(rowEmpty(page->table(), r));
        // 28 fields: refused, and the row stays as it was.
        QVERIFY(!page->parseLine(linemaker::logLine(QStringLiteral("GLOEPHEMA,"), fieldsWith(QStringLiteral("x"), 28))));
        // Row 12 is where the next satellite of this burst would go, so a line read in part would
        // show up here.
        QCOMPARE(page->table()->item(12, 0)->text(), QString());
    }

    void dopColumns()
    {
        auto holder = shown<PsrdopTable>(QStringLiteral("Psrdop"));
        holder->stack.show();
        auto *page = static_cast<PsrdopTable *>(holder->page);
        // Seven values for the first table, then satellite numbers that are sorted into columns by
        // the system they belong to.
        QVERIFY(page->parseLine(linemaker::logLine(QStringLiteral("PSRDOPA,"),
                                                   {"1.2", "1.0", "0.7", "0.7", "0.6", "10.0", "4", "3", "45", "130", "200", "70"})));
        QCOMPARE(column(page->table(), 1, 7), (QStringList{"1.2", "1.0", "0.7", "0.7", "0.6", "10.0", "4"}));
        // The numbers 3, 45, 130 and 200 each go to a different column of the first row, and
        // columns 1 and 3 stay empty. The line carries a fifth number, 70, which must not appear,
        // as the next check on row 1 also shows.
        QCOMPARE(rowTexts(page->prnTable(), 0), (QStringList{"3", "", "45", "", "130", "200"}));
        QVERIFY(rowEmpty(page->prnTable(), 1));
        // Six values only: the seventh, which fixedTables-like rows 0 to 6 need, is missing, so
        // the line is refused.
        QVERIFY(!page->parseLine(linemaker::logLine(QStringLiteral("PSRDOPA,"), {"1", "2", "3", "4", "5", "6"})));
    }

    void gsvStore()
    {
        auto holder = shown<GSVTable>(QStringLiteral("GSV"));
        holder->stack.show();
        auto *page = static_cast<GSVTable *>(holder->page);
        // The first of two sentences in one GPS cycle, with four satellites. The second adds two
        // more, and the GLONASS sentence, a cycle of its own, brings the count to 7.
        QVERIFY(page->parseLine(linemaker::nmea(QStringLiteral("GPGSV,2,1,6,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45"))));
        QVERIFY(page->parseLine(linemaker::nmea(QStringLiteral("GPGSV,2,2,6,20,,,30,25,10,100,"))));
        QVERIFY(page->parseLine(linemaker::nmea(QStringLiteral("GLGSV,1,1,1,70,50,200,33"))));
        QCOMPARE(page->countEdit()->text(), QStringLiteral("7"));
        QCOMPARE(rowTexts(page->table(), 0), (QStringList{"GPS", "1", "40.0", "83.0", "46"}));
        // Satellite 20 comes without elevation and azimuth. The cells stay blank, since 0 would be
        // a valid direction.
        QCOMPARE(rowTexts(page->table(), 4), (QStringList{"GPS", "20", "", "", "30"}));
        QCOMPARE(rowTexts(page->table(), 6), (QStringList{"GLO", "70", "50.0", "200.0", "33"}));
        // A new cycle without satellite 1: it has set and leaves the table.
        QVERIFY(page->parseLine(linemaker::nmea(QStringLiteral("GPGSV,1,1,1,02,18,309,42"))));
        // The new GPS cycle replaces only the GPS satellites: number 2 remains of the six, and
        // GLONASS 70 stays because its own cycle has not been repeated.
        QCOMPARE(page->countEdit()->text(), QStringLiteral("2"));
        // The talker tells the system in this table, and GN names no single one, so the sentence
        // is refused. The next one ends before its satellite count and is refused as well.
        QVERIFY(!page->parseLine(linemaker::nmea(QStringLiteral("GNGSV,1,1,1,02,18,309,42"))));
        QVERIFY(!page->parseLine(linemaker::nmea(QStringLiteral("GPGSV,1"))));
    }

    // The page's texts whole in either language: every column header in the face it is drawn in
    // (the pages' style sheet's SimHei 14 px, bold) with the header's margins, and both notes in
    // the interface's font (not a serif face), with room for all their lines.
    void gsvTextsWhole_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("firstHeader");
        QTest::newRow("EN") << ":/translations/language_Message_EN.qm" << "Satellite system";
        QTest::newRow("CN") << ":/translations/language_Message_CH.qm" << "卫星系统";
    }

    void gsvTextsWhole()
    {
        QFETCH(QString, translation);
        QTranslator translator;
        QVERIFY2(translator.load(translation), qPrintable(translation));
        // Installed before the page is built, so its texts are translated from the start and the
        // columns are sized for them. The translator outlives the page and takes itself out of the
        // application when it is destroyed.
        QCoreApplication::installTranslator(&translator);
        auto holder = shown<GSVTable>(QStringLiteral("GSV"));
        holder->stack.resize(900, 600);
        holder->stack.show();
        // Sizes are final only after the window has been laid out and exposed. Measured earlier,
        // the sections and labels could still have their default sizes.
        QVERIFY(QTest::qWaitForWindowExposed(&holder->stack));
        auto *page = static_cast<GSVTable *>(holder->page);
        QTableWidget *table = page->table();
        QTEST(table->horizontalHeaderItem(0)->text(), "firstHeader");

        QHeaderView *header = table->horizontalHeader();
        // Asked of the header's own style, since the margin differs between styles and a fixed
        // number would hold on just one platform.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < table->columnCount(); ++c) {
            QTableWidgetItem *item = table->horizontalHeaderItem(c);
            // The item's font does not reflect the style sheet, so family and size are set by hand
            // to what is drawn. They must follow the style sheet if it changes.
            QFont drawn = item->font();
            drawn.setFamily(QStringLiteral("SimHei"));
            drawn.setPixelSize(14);
            // The text needs its advance width and the margin on both sides. A narrower section
            // would cut the text off.
            const int needed = QFontMetrics(drawn).horizontalAdvance(item->text()) + 2 * margin;
            QVERIFY2(header->sectionSize(c) >= needed, qPrintable(QStringLiteral("\"%1\" needs %2 px, its column has %3")
                                                                      .arg(item->text())
                                                                      .arg(needed)
                                                                      .arg(header->sectionSize(c))));
        }
        // QFontInfo tells the family the system really uses, where QFont would only repeat the one
        // asked for. Both sides of the comparison below go through it, so a substituted font is
        // compared with its substitute.
        const QString uiFamily = QFontInfo(QApplication::font()).family();
        // The notes are found by object name, so renaming them in the page makes the next check
        // fail.
        for (const char *name : {"label", "label_2"}) {
            auto *label = page->findChild<QLabel *>(QLatin1String(name));
            QVERIFY(label);
            QVERIFY2(QFontInfo(label->font()).family() == uiFamily,
                     qPrintable(QStringLiteral("%1 is in %2, the interface in %3")
                                    .arg(QLatin1String(name), QFontInfo(label->font()).family(), uiFamily)));
            // heightForWidth gives the height the wrapped text needs at the label's present width.
            // A translation that wraps to one more line raises it, and the last line would be cut
            // off if the label did not grow.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(QStringLiteral("%1 x %2 needs a height of %3: %4")
                                    .arg(label->width())
                                    .arg(label->height())
                                    .arg(label->heightForWidth(label->width()))
                                    .arg(label->text())));
        }
    }

    // Fields no receiver sends: never a wrong number in the table, never an int conversion out of
    // range (the first case is a sentence fuzzing found, with a valid checksum).
    void gsvFieldsOutOfRange_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("rows");
        QFile finding(sharedCapture(QStringLiteral("fuzz/gsv-cn0-overflow.bin")));
        // Here a missing file is a failure and not a skip, unlike in msmCaptures.
        QVERIFY2(finding.open(QIODevice::ReadOnly), qPrintable(finding.fileName()));
        // Its first byte is the fuzz target's chunk size; the rest is the sentence with CR LF.
        const QString found = QString::fromUtf8(finding.readAll().mid(1)).trimmed();
        QTest::newRow("fuzz finding") << found << QStringList{"GPS|140|||0", "GPS|2|17.0|344.0|0", "GPS|4|||0"};
        // Wraps the fields of one satellite in a one-sentence cycle with a fresh checksum, so a
        // bad field is judged by its value and never hidden behind a refused line.
        const auto gsv = [](const char *satellite) {
            return linemaker::nmea(QStringLiteral("GPGSV,1,1,1,") + QLatin1String(satellite));
        };
        // A bad C/N0 shows as 0, while a bad elevation or azimuth, further down, shows as a blank.
        // In each case the other fields of the satellite are kept.
        QTest::newRow("C/N0 beyond int") << gsv("05,40,083,77777777777777777777") << QStringList{"GPS|5|40.0|83.0|0"};
        QTest::newRow("C/N0 huge exponent") << gsv("05,40,083,1e300") << QStringList{"GPS|5|40.0|83.0|0"};
        QTest::newRow("C/N0 negative") << gsv("05,40,083,-45") << QStringList{"GPS|5|40.0|83.0|0"};
        QTest::newRow("C/N0 infinite") << gsv("05,40,083,inf") << QStringList{"GPS|5|40.0|83.0|0"};
        QTest::newRow("C/N0 not a number") << gsv("05,40,083,nan") << QStringList{"GPS|5|40.0|83.0|0"};
        QTest::newRow("C/N0 at its limit") << gsv("05,40,083,99") << QStringList{"GPS|5|40.0|83.0|99"};
        // The limit is tested on the value as sent: 99.5 is not cut down to a valid 99 but counts
        // as out of range and gives 0.
        QTest::newRow("C/N0 just above") << gsv("05,40,083,99.5") << QStringList{"GPS|5|40.0|83.0|0"};
        // One above the limit is blanked, and exactly 90 two cases below is kept, so the limit
        // itself belongs to the valid range. The azimuth is tested one above 360 in the same way.
        QTest::newRow("elevation above 90") << gsv("05,91,083,40") << QStringList{"GPS|5||83.0|40"};
        QTest::newRow("elevation huge") << gsv("05,1e300,083,40") << QStringList{"GPS|5||83.0|40"};
        QTest::newRow("elevation at 90") << gsv("05,90,083,40") << QStringList{"GPS|5|90.0|83.0|40"};
        QTest::newRow("azimuth above 360") << gsv("05,40,361,40") << QStringList{"GPS|5|40.0||40"};
        QTest::newRow("azimuth negative") << gsv("05,40,-1e300,40") << QStringList{"GPS|5|40.0||40"};
        QTest::newRow("azimuth infinite") << gsv("05,40,inf,40") << QStringList{"GPS|5|40.0||40"};
    }
    void gsvFieldsOutOfRange()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, rows);
        auto holder = shown<GSVTable>(QStringLiteral("GSV"));
        holder->stack.show();
        auto *page = static_cast<GSVTable *>(holder->page);
        // The sentence as a whole is still taken. An impossible field costs only its own cell, not
        // the satellite or the rest of the line.
        QVERIFY(page->parseLine(line));
        QStringList texts;
        // Compares the whole table, so an additional row would be noticed as well as a wrong text.
        for (int r = 0; r < page->table()->rowCount(); ++r)
            texts << rowTexts(page->table(), r).join(QLatin1Char('|'));
        QCOMPARE(texts, rows);
    }

    // A receiver repeats most of its satellites every second: the table changes (and so repaints)
    // only the cells whose text changed, and rows leave and join at the end.
    void gsvTouchesOnlyChangedCells_data()
    {
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<int>("changedCells");
        QTest::addColumn<QStringList>("rows");
        // The state left by the two sentences the test sends first. Each case then sends its own
        // sentences and counts what changed against this.
        const QStringList first{"GPS|1|40.0|83.0|46", "GPS|2|17.0|308.0|41", "GLO|70|50.0|200.0|33"};
        QTest::newRow("same cycle again") << QStringList{"GPGSV,1,1,2,01,40,083,46,02,17,308,41", "GLGSV,1,1,1,70,50,200,33"} << 0
                                          << first;
        QTest::newRow("one C/N0") << QStringList{"GPGSV,1,1,2,01,40,083,46,02,17,308,44"} << 1
                                  << QStringList{"GPS|1|40.0|83.0|46", "GPS|2|17.0|308.0|44", "GLO|70|50.0|200.0|33"};
        // GLONASS 70 moves up from row 2 to row 1, where each of the five texts differs from those
        // of GPS 2. That makes five changed cells, and the removal of the last row counts as one
        // more.
        QTest::newRow("a satellite sets") << QStringList{"GPGSV,1,1,1,01,40,083,46"} << 5 + 1
                                          << QStringList{"GPS|1|40.0|83.0|46", "GLO|70|50.0|200.0|33"};
    }
    void gsvTouchesOnlyChangedCells()
    {
        QFETCH(QStringList, next);
        QFETCH(int, changedCells);
        QFETCH(QStringList, rows);
        auto holder = shown<GSVTable>(QStringLiteral("GSV"));
        holder->stack.show();
        auto *page = static_cast<GSVTable *>(holder->page);
        QVERIFY(page->parseLine(linemaker::nmea(QStringLiteral("GPGSV,1,1,2,01,40,083,46,02,17,308,41"))));
        QVERIFY(page->parseLine(linemaker::nmea(QStringLiteral("GLGSV,1,1,1,70,50,200,33"))));
        // The first fill leaves items of the default alignment, as new items have.
        for (int r = 0; r < page->table()->rowCount(); ++r) {
            // An invalid value means that the alignment was never set on the item. Setting it on a
            // later update would be a change of its own and be announced like a new text.
            for (int c = 0; c < page->table()->columnCount(); ++c)
                QVERIFY(!page->table()->item(r, c)->data(Qt::TextAlignmentRole).isValid());
        }

        // The spies are created after the first fill, so they record only what the case's own
        // sentences cause.
        QSignalSpy changed(page->table()->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy removed(page->table()->model(), &QAbstractItemModel::rowsRemoved);
        for (const QString &sentence : next)
            QVERIFY(page->parseLine(linemaker::nmea(sentence)));
        int cells = 0;
        for (const QList<QVariant> &change : qAsConst(changed)) {
            const QModelIndex from = change.at(0).toModelIndex();
            const QModelIndex to = change.at(1).toModelIndex();
            // One signal can cover a block of cells from its top left to its bottom right index,
            // so the area is added and not the number of signals. A whole row announced at once
            // counts as five.
            cells += (to.row() - from.row() + 1) * (to.column() - from.column() + 1);
        }
        QCOMPARE(cells + removed.count(), changedCells);
        QStringList texts;
        for (int r = 0; r < page->table()->rowCount(); ++r)
            texts << rowTexts(page->table(), r).join(QLatin1Char('|'));
        QCOMPARE(texts, rows);
        // The count has to follow even in the case where no cell changes or a row leaves.
        QCOMPARE(page->countEdit()->text(), QString::number(rows.size()));
    }

    void gsvSignals()
    {
        // Tests the store without a page. The second argument of feed says whether the page is
        // visible, and the field after the last satellite of these sentences is the signal number.
        GsvStore store;
        QCOMPARE(store.feed(linemaker::nmea(QStringLiteral("GAGSV,1,1,1,05,40,083,30,1")), true), lineparse::Outcome::Taken);
        QCOMPARE(store.feed(linemaker::nmea(QStringLiteral("GAGSV,1,1,2,05,40,083,44,07,10,010,20,8")), true),
                 lineparse::Outcome::Taken);
        // Satellite 5 arrives under signal 1 and signal 8 but is one row. It shows the 44 of
        // signal 8, not the earlier 30 of signal 1.
        QCOMPARE(store.total(), 2);
        QCOMPARE(store.rows().at(0).cn0, 44);
        // Signal 1's next cycle no longer carries satellite 5, but signal 8 still does.
        QCOMPARE(store.feed(linemaker::nmea(QStringLiteral("GAGSV,1,1,1,09,40,083,30,1")), true), lineparse::Outcome::Taken);
        // Cycles are kept apart by signal: 9 from signal 1, and 5 and 7 from signal 8, make three.
        QCOMPARE(store.total(), 3);
        // Signal 8's next cycle drops satellites 5 and 7 altogether.
        QCOMPARE(store.feed(linemaker::nmea(QStringLiteral("GAGSV,1,1,1,11,40,083,30,8")), true), lineparse::Outcome::Taken);
        // No signal carries 5 or 7 any longer, so they leave. Satellite 9 of signal 1 and
        // satellite 11 of signal 8 remain.
        QCOMPARE(store.total(), 2);
        QCOMPARE(store.rows().at(0).prn, 9);
        // The same sentence with the page hidden is still recognised, but gives an outcome of its
        // own, so the page can report it as taken without redrawing.
        QCOMPARE(store.feed(linemaker::nmea(QStringLiteral("GAGSV,1,1,1,11,40,083,30,8")), false),
                 lineparse::Outcome::TakenHidden);
    }

    // ---- MSM summaries of real captures, against headers decoded independently ----
    void msmCaptures_data()
    {
        // The columns give the capture, the antenna chosen in the box, the number of lines the
        // page must show in total, and the first line expected for each message type.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("antenna");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("firstPerType");
        QTest::newRow("reference station") << "gpsd-rtcm3.2.log" << 0 << 95
            << QStringList{"RTCM 1087 (385): staid= 633 time=333498 nsat=8 nsig=4 ncell=32 sync= 1",
                           "RTCM 1097 (99): staid= 633 time=333497 nsat=3 nsig=2 ncell=6 sync= 1",
                           "RTCM 1107 (99): staid= 633 time=333497 nsat=3 nsig=2 ncell=6 sync= 0",
                           "RTCM 1077 (441): staid= 633 time=333498 nsat=9 nsig=5 ncell=37 sync= 1"};
        QTest::newRow("caster stream") << "pyrtcm-pygpsdata-NTRIP-USCL00CHL0.log" << 0 << 12
            << QStringList{"RTCM 1076 (396): staid= 0 time=318945 nsat=10 nsig=6 ncell=42 sync= 1",
                           "RTCM 1086 (274): staid= 0 time=318945 nsat=8 nsig=4 ncell=28 sync= 1",
                           "RTCM 1106 (54): staid= 0 time=318945 nsat=2 nsig=2 ncell=3 sync= 1",
                           "RTCM 1116 (25): staid= 0 time=318945 nsat=0 nsig=0 ncell=0 sync= 1",
                           "RTCM 1127 (308): staid= 0 time=318945 nsat=11 nsig=3 ncell=23 sync= 1"};
        QTest::newRow("MSM3") << "pyrtcm-pygpsdata-RTCMMSM3.log" << 0 << 3
            << QStringList{"RTCM 1073 (144): staid= 11 time=84967 nsat=8 nsig=4 ncell=20 sync= 1",
                           "RTCM 1083 (109): staid= 11 time=84967 nsat=7 nsig=2 ncell=14 sync= 1",
                           "RTCM 1093 (146): staid= 11 time=84967 nsat=7 nsig=3 ncell=21 sync= 0"};
        // This station sets the antenna bit: nothing for the master antenna.
        QTest::newRow("slave bit, master chosen") << "rtklib-GMSD7_20121014.rtcm3" << 0 << 0 << QStringList{};
        // Its GLONASS epochs fall early on day 0: shown in the previous GPS week, not wrapped to 2^32.
        QTest::newRow("slave bit, slave chosen") << "rtklib-GMSD7_20121014.rtcm3" << 1 << 1028
            << QStringList{"RTCM 1077 (365): staid= 611 time=604784 nsat=12 nsig=4 ncell=28 sync= 1",
                           "RTCM 1087 (234): staid= 611 time=604786 nsat=6 nsig=3 ncell=18 sync= 1",
                           "RTCM 1117 (90): staid= 611 time=604784 nsat=1 nsig=6 ncell=6 sync= 1",
                           "RTCM 1127 (304): staid= 611 time=604798 nsat=8 nsig=3 ncell=24 sync= 0"};
    }
    void msmCaptures()
    {
        QFETCH(QString, file);
        QFETCH(int, antenna);
        QFETCH(int, lines);
        QFETCH(QStringList, firstPerType);
        const QByteArray bytes = readShared(file);
        if (bytes.isEmpty())
            QSKIP("shared capture not found");
        auto holder = shown<RTCMTable>(QStringLiteral("MSM1-7"));
        holder->stack.show();
        auto *page = static_cast<RTCMTable *>(holder->page);
        // Chosen before the first frame, because the choice decides which arriving frames are
        // shown.
        page->antennaBox()->setCurrentIndex(antenna);
        StreamCutter cutter;
        // The cuts at 700 bytes fall inside frames. One cutter serves the whole capture, since it
        // has to keep the unfinished end of one chunk until the next arrives.
        for (int pos = 0; pos < bytes.size(); pos += 700) { // chunks of arbitrary size
            for (const StreamCutter::Piece &piece : cutter.feed(bytes.mid(pos, 700))) {
                if (piece.kind == StreamCutter::Kind::Frame)
                    page->parseData(piece.bytes);
            }
        }
        QTextDocument *doc = page->textBrowser()->document();
        const QString text = doc->toPlainText();
        // Splitting an empty text would give one empty line and not none, and the case that
        // expects 0 lines would fail.
        QStringList shown = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), lines);
        QStringList firsts;
        QSet<QString> types;
        for (const QString &line : shown) {
            // The second word of the line is the message type: "RTCM 1087 (385): ..." gives 1087.
            const QString type = line.section(QLatin1Char(' '), 1, 1);
            if (!types.contains(type)) {
                types.insert(type);
                firsts << line;
            }
        }
        // Each listed line must be the first of its type. A type that is in the capture but not in
        // the list does not fail the test; the total number of lines covers it.
        for (const QString &expected : firstPerType)
            QVERIFY2(firsts.contains(expected), qPrintable(expected));
    }

    void msmTimeRules_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("epoch");
        QTest::addColumn<qint64>("time");
        QTest::newRow("GPS") << 1077 << quint32(100000) << qint64(100);
        // BDS time runs 14 seconds behind GPS time, so 100 s becomes 114.
        QTest::newRow("BDS") << 1127 << quint32(100000) << qint64(114);
        QTest::newRow("SBAS") << 1107 << quint32(100000) << qint64(100);
        // GLONASS puts the day in the three highest of the 30 bits and the milliseconds of the day
        // in the 27 below. Moscow time is three hours ahead of UTC, and GPS 18 s ahead, hence
        // 10800 - 18 = 10782. The result is 172800 + 3600 - 10782 = 165618.
        QTest::newRow("GLONASS day 2") << 1087 << ((2u << 27) | 3600000u) << qint64(2 * 86400 + 3600 - 10782);
        // Here 3600 - 10782 is -7182, before the start of the week, so a week of 604800 s is added
        // and the time becomes 597618.
        QTest::newRow("GLONASS day 0, early") << 1084 << quint32(3600000) << qint64(3600 - 10782 + 604800);
    }
    void msmTimeRules()
    {
        QFETCH(int, type);
        QFETCH(quint32, epoch);
        QFETCH(qint64, time);
        // Three satellites and two signals make six cell bits, of which four are set. They end at
        // bit 175, which fits in the 184 bits of the 23 bytes.
        const QByteArray frame = linemaker::frame(msmPayload(type, 5, epoch, 0, 1, 0x7ull << 61, 0x3u << 30,
                                                             {1, 0, 1, 1, 0, 1}, 23));
        const auto summary = parseMsmFrame(frame);
        QVERIFY(summary);
        QCOMPARE(summary->time, time);
        QCOMPARE(summary->nsat, 3);
        QCOMPARE(summary->nsig, 2);
        QCOMPARE(summary->ncell, 4);
        QCOMPARE(summary->stationId, 5);
        QCOMPARE(summary->sync, 1);
    }

    void msmNeverReadsBeyondTheFrame()
    {
        // 64 satellites and 32 signals announce 2048 cell bits the 23-byte payload does not hold.
        const QByteArray frame = linemaker::frame(msmPayload(1077, 1, 0, 0, 0, ~0ull, ~0u, {}, 23));
        // Header and masks use 169 of the 184 bits, so just 15 of the 2048 announced cells are
        // there. The frame must be refused whole and not summarised from a partial count.
        QVERIFY(!parseMsmFrame(frame));
        // Too short for the masks.
        QVERIFY(!parseMsmFrame(linemaker::frame(QByteArray::fromHex("4350000000000000"))));
        // Long enough, but 1005 is not an MSM type, so the refusal rests on the type alone.
        QVERIFY(!parseMsmFrame(linemaker::frame(msmPayload(1005, 1, 0, 0, 0, 1, 1, {1}, 23))));
        // The size is passed explicitly because the zero byte would otherwise end the string. The
        // frame stops before its length field is complete.
        QVERIFY(!parseMsmFrame(QByteArray("\xD3\x00", 2)));
    }

    void msmPauseClearAntenna()
    {
        auto holder = shown<RTCMTable>(QStringLiteral("MSM1-7"));
        holder->stack.show();
        auto *page = static_cast<RTCMTable *>(holder->page);
        // The two frames differ only in the antenna bit, so whichever is missing from the text was
        // filtered out by it.
        const QByteArray master = linemaker::frame(msmPayload(1077, 5, 1000, 0, 0, 1ull << 63, 1u << 31, {1}, 23));
        const QByteArray slave = linemaker::frame(msmPayload(1077, 5, 1000, 1, 0, 1ull << 63, 1u << 31, {1}, 23));
        page->parseData(master);
        page->parseData(slave);
        QCOMPARE(page->textBrowser()->document()->blockCount(), 1);
        // The 26 in brackets is the 23-byte payload plus the 3 header bytes, without the 3 bytes
        // of CRC. The epoch of 1000 ms shows as 1 s.
        QCOMPARE(page->textBrowser()->toPlainText(),
                 QStringLiteral("RTCM 1077 (26): staid= 5 time=1 nsat=1 nsig=1 ncell=1 sync= 0"));
        // The first click pauses and the next resumes. The frame that arrives in between is
        // dropped and not kept for later, so there are two lines afterwards and not three.
        page->pauseButton()->click();
        page->parseData(master);
        page->pauseButton()->click();
        page->parseData(master);
        QCOMPARE(page->textBrowser()->document()->blockCount(), 2);
        page->clearButton()->click();
        QVERIFY(page->textBrowser()->toPlainText().isEmpty());
        // Index 1 stands for the slave antenna, so now the first of the two frames is ignored.
        page->antennaBox()->setCurrentIndex(1);
        page->parseData(master);
        page->parseData(slave);
        QCOMPARE(page->textBrowser()->document()->blockCount(), 1);
        // An empty document also has one block, so the block count alone could not show that a
        // line was written.
        QVERIFY(!page->textBrowser()->toPlainText().isEmpty());
        // With this limit set, the document drops its oldest lines by itself, which keeps memory
        // bounded on a long stream.
        QCOMPARE(page->textBrowser()->document()->maximumBlockCount(), RTCMTable::kMaxLines);
    }
};

// Creates the application object that widgets need and runs the slots. The moc output is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstPages)
#include "tst_pages.moc"
