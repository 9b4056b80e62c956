// The decoder-driven page of families 4 and 5 with the decoding library's stand-in and the shipped
// message files in a scratch working directory: message IDs, the list colouring, the refresh
// clock, every display form, the message files and their faults, and a worker feeding directly
// while the user clicks and the family changes.

#include "../support/sharedcaptures.h"
#include "pages/decodedforms.h"
#include "decodersamples.h"
#include "frame/tamberly.h"
#include "linemaker.h"
#include "ostrevan_testing.h"
#include "pages/basicwidget.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QtTest>

#include <atomic>
#include <memory>

using decodersamples::frame;

namespace {

// Takes the sentence without '$' and checksum; linemaker adds both and the CR LF, so the tables
// below can hold bare bodies.
QByteArray nmea(const QString &body)
{
    return linemaker::nmea(body).toLatin1();
}

const QByteArray kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

QStringList column(QTableWidget *table, int c)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r) {
        QTableWidgetItem *item = table->item(r, c);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

QString cell(QTableWidget *table, int r, int c)
{
    QTableWidgetItem *item = table->item(r, c);
    return item ? item->text() : QStringLiteral("<none>");
}

QStringList headers(QTableWidget *table)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c) {
        QTableWidgetItem *item = table->horizontalHeaderItem(c);
        texts << (item ? item->text() : QStringLiteral("<none>"));
    }
    return texts;
}

QStringList repeated(int count, const QString &text = QString())
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

// The item must not be null; callers pass names that are in the tree of the chosen family.
bool isBlack(QTreeWidgetItem *item)
{
    return item->foreground(0).color() == QColor(Qt::black);
}

// An unreadable file and an empty one both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tests build a Window, select a message and feed bytes, then read the table back. The
// decoding library, the page clock and the working directory are shared by the whole process, so
// init() resets the first two before each test and restores the message files after a test that
// changed them.
class TstDecoderPage : public QObject
{
    Q_OBJECT

    // A message window's parts: the module on a shown page stack, in a working directory holding
    // the shipped message files.
    struct Window
    {
        // The module puts its pages on the stack, and the window takes ownership of the tree it
        // hands out. The stack has to be shown, because a hidden page drops the texts it is sent.
        explicit Window(int family, const QString &lang = QStringLiteral("EN"))
            : module(&stack, lang)
        {
            tree.reset(module.getTreeWidget());
            module.addItemToTree(family);
            stack.resize(700, 600);
            stack.show();
        }
        BasicWidget *page() const { return module.decoderPage(); }
        QTableWidget *table() const { return page()->table(); }
        // Null when the current family's tree has no such name, so look the item up again after a
        // family change.
        QTreeWidgetItem *item(const QString &name) const
        {
            const auto items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
            return items.isEmpty() ? nullptr : items.first();
        }
        // Goes through the tree's click signal, as a user would, and then asks the page whether it
        // took the name over. Tests that need the result of loading the message file call
        // selectMessage() on the page instead.
        bool select(const QString &name)
        {
            QTreeWidgetItem *it = item(name);
            if (!it)
                return false;
            emit tree->itemClicked(it, 0);
            return page()->currentMessageName() == name;
        }
        void feed(const QByteArray &bytes) { module.onUpdateBuffer(bytes); }

        // The order of these members matters. They are built from top to bottom, so the stack
        // exists when the module receives its address, and destroyed from bottom to top, so the
        // module goes while the tree and the stack are still there.
        QStackedWidget stack;
        std::unique_ptr<QTreeWidget> tree; // the host owns the tree; the module uses it to the end
        Tamberly module;
    };

    // Holds the MessageConfig folder and is the working directory during the tests;
    // cleanupTestCase() leaves it before the object, and with it the directory, goes.
    QTemporaryDir m_dir;
    QString m_oldCwd;
    // The time in seconds that the page's clock reads. Tests move it by hand, so a refresh needs
    // no real waiting.
    quint32 m_now = 1000000;
    bool m_filesChanged = false; // a test changed the installed files: install them again

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); // the page logs every row line
        QVERIFY(m_dir.isValid());
        m_oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QVERIFY(decodersamples::installMessageFiles(m_dir.path()));
    }
    // The clock function holds this, so it has to be taken away while the object still exists.
    void cleanupTestCase()
    {
        BasicWidget::setClock({});
        QDir::setCurrent(m_oldCwd);
    }
    // If the installation fails, the check returns before the flag is cleared, so the next test
    // tries to install again. The library reset is needed because messages seen in one test would
    // otherwise turn up in the ID list of the next.
    void init()
    {
        if (m_filesChanged)
            QVERIFY(decodersamples::installMessageFiles(m_dir.path()));
        m_filesChanged = false;
        ostrevanReset();
        m_now = 1000000;
        BasicWidget::setClock([this] { return m_now; });
    }

    // ---- the shipped files ----

    void shippedFilesAreWellFormed()
    {
        // 25 names in two languages make the 50 files expected below.
        const QStringList names = decodedforms::nmeaNames() + decodedforms::fullNames();
        QCOMPARE(names.size(), 25);
        QCOMPARE(QDir(decodersamples::shippedDir()).entryList(QDir::Files).size(), 50);
        for (const QString &name : names) {
            const decodedforms::TableLayout layout = decodedforms::layoutFor(name);
            QVector<int> counts;
            for (const char *suffix : {"_CH.txt", "_EN.txt"}) {
                // messageFilePath() adds the MessageConfig folder itself, so the 14 characters of
                // "/MessageConfig" are cut off the shipped path first.
                const QString path =
                    decodedforms::messageFilePath(decodersamples::shippedDir().chopped(14), name, QLatin1String(suffix));
                const QByteArray content = readFile(path);
                QVERIFY2(!content.isEmpty(), qPrintable(path));
                QVERIFY2(!content.contains('\r'), qPrintable(path));
                // Decoding puts the replacement character in place of bytes that are not valid
                // UTF-8, so finding one means a file in another encoding.
                QVERIFY2(!QString::fromUtf8(content).contains(QChar::ReplacementCharacter), qPrintable(path));
                const QStringList lines = decodedforms::fileLines(content);
                // A header file is a single line with one label per column. A row file has a line
                // per table row, and its number of rows is what the two languages must share.
                if (layout.headerFile) {
                    QCOMPARE(lines.size(), 1);
                    QCOMPARE(decodedforms::headerLabels(lines).size(), layout.columns);
                    counts << layout.columns;
                } else {
                    const decodedforms::RowFile rows = decodedforms::parseRowFile(lines);
                    QVERIFY2(rows.wellFormed, qPrintable(path));
                    QVERIFY2(rows.rowCount > 0, qPrintable(path));
                    for (const decodedforms::RowText &row : rows.rows)
                        QVERIFY2(!row.name.isEmpty(), qPrintable(path));
                    counts << rows.rowCount;
                }
            }
            QCOMPARE(counts.at(0), counts.at(1)); // same rows in both languages
        }
        QCOMPARE(decodedforms::layoutFor(QStringLiteral("GSV")).columns, 6);
        QCOMPARE(decodedforms::layoutFor(QStringLiteral("TGD(BDS) Information")).columns, 6);
        QCOMPARE(decodedforms::layoutFor(QStringLiteral("Signal Information Structure")).columns, 9);
    }

    // The stand-in's texts and the sample texts have as many fields as their files have rows or columns.
    void rowFilesMatchTheTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("GGA") << "GGA" << 1u << kGga;
        QTest::newRow("RMC") << "RMC" << 2u
                             << nmea("GNRMC,003956.00,A,4552.65403,S,17030.00668,E,0.025,,120419,,,A,V");
        QTest::newRow("GSA") << "GSA" << 3u << nmea("GNGSA,A,3,13,16,21,15,10,29,27,20,,,,,1.05,0.64,0.83,1");
        QTest::newRow("GLL") << "GLL" << 5u << nmea("GNGLL,4552.65403,S,17030.00668,E,003956.00,A,A");
        QTest::newRow("GST") << "GST" << 6u << nmea("GNGST,003956.00,235111,,,,2.3,3.5,4.0");
        QTest::newRow("GBS") << "GBS" << 7u << nmea("GNGBS,003956.00,2.3,3.5,4.0,,,,,,");
        QTest::newRow("VTG") << "VTG" << 8u << nmea("GNVTG,286.35,T,,M,0.00,N,0.00,K,A");
        QTest::newRow("ZDA") << "ZDA" << 9u << nmea("GNZDA,003956.00,12,04,2019,00,00");
        QTest::newRow("GYOACC") << "GYOACC" << 41u << nmea("GYOACC,1,101010.50,0.1,0.2,0.3,0,1.1,1.2,9.8,0,0,0,0,0");
        // Two sentences go in here, yet the expected count is 1: the ZDA sentence after the GSV
        // one does not add to it.
        QTest::newRow("GSV") << "GSV" << 4u
                             << nmea("GPGSV,1,1,02,05,06,110,19,10,24,284,34,1") + nmea("GNZDA,1,12,04,2019,00,00");
        // Several samples share a tree name, so the first three characters of the text are added
        // to tell the rows apart, as in "TGD Information GPS" and "TGD Information BDS".
        for (const decodersamples::Sample &s : decodersamples::samples())
            QTest::newRow(qPrintable(QString::fromLatin1(s.name) + QLatin1Char(' ') + QLatin1String(s.text).left(3)))
                << QString::fromLatin1(s.name) << s.id << frame(s.id, s.text);
    }
    void rowFilesMatchTheTexts()
    {
        QFETCH(QString, name);
        QFETCH(uint, id);
        QFETCH(QByteArray, input);
        // The output ID has to be set before the bytes go in, since the count that GNSSPutData()
        // returns is checked for this ID.
        GNSSSetOutMsgID(id);
        const int count = GNSSPutData(input.constData(), input.size());
        QCOMPARE(count, 1);
        // Starts zeroed. Once the text is made, the data block that the record points to is
        // released here with ::operator delete; the library does not do it for the caller.
        GNSS_MSG_DATA_T record{};
        QCOMPARE(GNSSGetMsg(&record, id), 0);
        static char text[OSTREVAN_TEXT_SIZE];
        structDataToStr(&record, text, 0);
        ::operator delete(record.data);
        const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));

        const decodedforms::TableLayout layout = decodedforms::layoutFor(name);
        const QStringList fileLines =
            decodedforms::fileLines(readFile(decodedforms::messageFilePath(m_dir.path(), name, QStringLiteral("_EN.txt"))));
        if (layout.headerFile) {
            // A GSV text starts with a satellite line. A per-system TGD text starts with a line
            // such as "GPS,2" that gives the number of lines after it, and this line does not have
            // the table's column count.
            const int first = name == QLatin1String("GSV") ? 0 : 1; // tables with a count line first
            for (int i = first; i < lines.size(); ++i)
                QCOMPARE(lines.at(i).split(QLatin1Char(',')).size(), layout.columns);
        } else if (name == QLatin1String("GSA")) {
            QCOMPARE(fileLines.size(), 7); // the GSA form fills rows 0 to 6
        } else if (name == QLatin1String("TGD Information")) {
            // Five systems take two rows each, one for the code and one for the value, while a
            // single text carries just one such pair.
            QCOMPARE(fileLines.size(), 10);
            QCOMPARE(lines.first().split(QLatin1Char(',')).size(), 2);
        } else {
            // The plain form writes field n into row n, so the two counts have to agree: the OSNMA
            // sample has 6 fields and its file 6 rows.
            QCOMPARE(lines.first().split(QLatin1Char(',')).size(), fileLines.size());
        }
        // The fourth field of the first line is the number of lines that follow: the sample says 2
        // and has 3 lines.
        if (name == QLatin1String("Signal Information")) {
            // The same text lays out the structure table: its count line, then 9 columns a line.
            QCOMPARE(lines.first().split(QLatin1Char(',')).at(3).toInt(), lines.size() - 1);
            for (int i = 1; i < lines.size(); ++i)
                QCOMPARE(lines.at(i).split(QLatin1Char(',')).size(), 9);
        }
    }

    // ---- names and IDs ----

    void messageId_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("id");
        // The expected ID of a name in family 4 (full) and family 5 (reduced); 0 means that the
        // family does not know it. Case and a trailing blank count: "gga" and "GGA " give 0.
        // NAVPOS gives 0 too, although the ID list can report it, and TGDX gives 80 in the full
        // family.
        const struct
        {
            const char *name;
            uint full;
            uint reduced;
        } rows[] = {
            {"GGA", 1, 1}, {"RMC", 2, 2}, {"GSA", 3, 3}, {"GSV", 4, 4}, {"GLL", 5, 5}, {"GST", 6, 6}, {"GBS", 7, 7},
            {"VTG", 8, 8}, {"ZDA", 9, 9}, {"GYOACC", 41, 41}, {"SNRSTAT", 42, 42}, {"IMURAW", 43, 0},
            {"NAVATT", 44, 44}, {"INSPVA", 45, 0}, {"CWOUT", 36, 0}, {"OSNMA", 35, 0},
            {"Receiver Information", 82, 0}, {"Ionosphere Information", 79, 0}, {"Signal Information", 81, 0},
            {"Signal Information Structure", 81, 0}, {"TGD Information", 80, 0}, {"TGD(GPS) Information", 80, 0},
            {"TGD(QZSS) Information", 80, 0}, {"TGD(BDS) Information", 80, 0}, {"TGD(GAL) Information", 80, 0},
            {"TGDX", 80, 0}, {"gga", 0, 0}, {"NAVPOS", 0, 0}, {"", 0, 0}, {"GGA ", 0, 0},
        };
        for (const auto &row : rows) {
            QTest::newRow(qPrintable(QStringLiteral("full %1").arg(QLatin1String(row.name))))
                << 4 << QString::fromLatin1(row.name) << row.full;
            QTest::newRow(qPrintable(QStringLiteral("reduced %1").arg(QLatin1String(row.name))))
                << 5 << QString::fromLatin1(row.name) << row.reduced;
        }
    }
    void messageId()
    {
        QFETCH(int, family);
        QFETCH(QString, name);
        QFETCH(uint, id);
        // A null tree is enough here: adding the items also puts the page into the family, and the
        // name lookup depends on that.
        BasicWidget page;
        if (family == 5)
            page.addReducedItems(nullptr);
        else
            page.addFullItems(nullptr);
        QCOMPARE(page.messageId(name), id);
    }

    // One ID can stand for several names: 80 for five and 81 for two. Unknown IDs are skipped
    // without disturbing their neighbours, and a repeated ID repeats its name.
    void idListToNamesAndColours_data()
    {
        QTest::addColumn<QVector<uint>>("ids");
        QTest::addColumn<QStringList>("names");
        const QStringList tgd{"TGD Information", "TGD(GPS) Information", "TGD(QZSS) Information",
                              "TGD(BDS) Information", "TGD(GAL) Information"};
        QTest::newRow("80: five names") << QVector<uint>{80} << tgd;
        QTest::newRow("NMEA and 81") << QVector<uint>{1, 9, 81}
                                     << QStringList{"GGA", "ZDA", "Signal Information", "Signal Information Structure"};
        QTest::newRow("reported only") << QVector<uint>{30, 31, 32, 33}
                                       << QStringList{"NAVPOS", "NAVVEL", "NAVTIME", "NAVACC"};
        QTest::newRow("repeated") << QVector<uint>{41, 41} << QStringList{"GYOACC", "GYOACC"};
        QTest::newRow("unknown among known") << QVector<uint>{0, 10, 34, 2, 99999} << QStringList{"RMC"};
        QTest::newRow("unknown only") << QVector<uint>{0, 10, 83} << QStringList();
        QTest::newRow("empty") << QVector<uint>{} << QStringList();
    }
    void idListToNamesAndColours()
    {
        QFETCH(QVector<uint>, ids);
        QFETCH(QStringList, names);
        Window w(4);
        QSignalSpy lists(w.page(), &BasicWidget::sendCurMsgNameList);
        w.page()->showDecodeMsgList(ids.size(), QVector<NV_GNSS_MSGID_T>(ids.begin(), ids.end()));
        // When no ID is known, no list is sent at all, not even an empty one.
        if (names.isEmpty()) {
            QCOMPARE(lists.count(), 0);
            return;
        }
        QCOMPARE(lists.count(), 1);
        QCOMPARE(lists.at(0).at(0).toStringList(), names);
        for (QTreeWidgetItemIterator it(w.tree.get()); *it; ++it) {
            // Items without a parent are group headings, not messages, and are left out of the
            // colour check.
            if (!(*it)->parent())
                continue;
            QCOMPARE(isBlack(*it), names.contains((*it)->text(0)));
        }
    }

    // The count comes separately from the IDs and may disagree with them. 1000 with one ID gives
    // that one name; -5 gives nothing and sends no list, which leaves one signal from the two
    // calls.
    void listCountIsHeldToTheIds()
    {
        Window w(4);
        QSignalSpy lists(w.page(), &BasicWidget::sendCurMsgNameList);
        w.page()->showDecodeMsgList(1000, {1});
        w.page()->showDecodeMsgList(-5, {2});
        QCOMPARE(lists.count(), 1);
        QCOMPARE(lists.at(0).at(0).toStringList(), QStringList("GGA"));
    }

    // ---- refresh of the ID list ----

    void refreshClock()
    {
        Window w(4);
        QSignalSpy fetches(w.page(), &BasicWidget::sendDecodeMsgList);
        // The stamp is 1000000. At 1000003 the difference is 3 and nothing is fetched; at 1000004
        // it is 4 and the list comes.
        w.feed(kGga); // the first call only stamps the time
        QCOMPARE(fetches.count(), 0);
        m_now += 3;
        w.feed(kGga);
        QCOMPARE(fetches.count(), 0);
        m_now += 1; // 4 s after the stamp
        // This chunk brings the first message 80 and is also the one that triggers the fetch. As
        // 80 is expected in the list, the bytes have to be decoded before the list is read.
        w.feed(frame(80, "GPS,1"));
        QCOMPARE(fetches.count(), 1);
        QCOMPARE(fetches.at(0).at(0).toInt(), 2);
        QCOMPARE(fetches.at(0).at(1).value<QVector<NV_GNSS_MSGID_T>>(), QVector<NV_GNSS_MSGID_T>({1, 80}));
        QVERIFY(isBlack(w.item(QStringLiteral("GGA"))));
        QVERIFY(isBlack(w.item(QStringLiteral("TGD(GAL) Information"))));
        QVERIFY(!isBlack(w.item(QStringLiteral("RMC"))));

        m_now += 3;
        w.feed(kGga);
        QCOMPARE(fetches.count(), 1);
        // The clock now reads 999907 and the stamp is 1000004. The difference of -97 becomes
        // 4294967199 as an unsigned number, well past 4, so the list is fetched at once instead of
        // waiting for the clock to catch up.
        m_now -= 100; // the clock set back: the unsigned difference is large
        w.feed(kGga);
        QCOMPARE(fetches.count(), 2);
        // One second after the new stamp nothing is due. Had the old stamp been kept, the
        // difference would still be huge and each chunk would fetch the list.
        m_now += 1;
        w.feed(kGga);
        QCOMPARE(fetches.count(), 2); // the stamp was reset

        // A chunk with nothing decoded still refreshes, fetches nothing and reports false.
        QVERIFY(w.select(QStringLiteral("GGA")));
        QSignalSpy texts(w.page(), &BasicWidget::sendDecodeData);
        // Five seconds after the last stamp the refresh is due, though these bytes hold no
        // sentence. The GGA that follows at the same time gives a text but no further list.
        m_now += 4;
        QVERIFY(!w.page()->parseData("no sentence here"));
        QCOMPARE(fetches.count(), 3);
        QCOMPARE(texts.count(), 0);
        QVERIFY(w.page()->parseData(kGga));
        QCOMPARE(texts.count(), 1);
    }

    void nothingSelectedFetchesNothing()
    {
        Window w(4);
        QSignalSpy texts(w.page(), &BasicWidget::sendDecodeData);
        // Without a selected message the page reports false, even though the sentence itself is
        // valid.
        QVERIFY(!w.page()->parseData(kGga));
        QCOMPARE(texts.count(), 0);
        // IMURAW exists in family 4 but not in family 5, so the change takes the selected message
        // away. Setting family 5 twice in a row must leave its items usable, which selecting
        // NAVATT shows.
        QVERIFY(w.select(QStringLiteral("IMURAW")));
        w.module.addItemToTree(5);
        w.module.addItemToTree(5);
        QVERIFY(w.select(QStringLiteral("NAVATT")));
        QCOMPARE(w.page()->selectedId(), 44u);
    }

    // ---- display forms ----

    void defaultForm()
    {
        Window w(4);
        QVERIFY(w.select(QStringLiteral("GGA")));
        QCOMPARE(headers(w.table()), QStringList({"Parameter", "Value", "Unit", "Description"}));
        QCOMPARE(w.table()->rowCount(), 10);
        QCOMPARE(cell(w.table(), 1, 0), QStringLiteral("Latitude"));
        w.feed(kGga);
        // The fields go into the value column in order. The position is already in decimal
        // degrees, the unit letters M have no row of their own, and the last two fields of the
        // sentence are empty.
        QCOMPARE(column(w.table(), 1),
                 QStringList({"123519", "48.1173", "11.51666667", "1", "08", "0.9", "545.4", "46.9", "", ""}));

        // More fields than rows: the rows that exist are filled, no row is added.
        QVERIFY(w.select(QStringLiteral("OSNMA")));
        QCOMPARE(w.table()->rowCount(), 6);
        w.feed(frame(35, "1,2,3,4,5,6,7,8,9"));
        QCOMPARE(column(w.table(), 1), QStringList({"1", "2", "3", "4", "5", "6"}));
        // Two fields overwrite two rows; rows 2 to 5 keep the values of the text before.
        w.feed(frame(35, "a,b"));
        QCOMPARE(column(w.table(), 1), QStringList({"a", "b", "3", "4", "5", "6"}));
    }

    void gsaForm()
    {
        Window w(4);
        QVERIFY(w.select(QStringLiteral("GSA")));
        QVERIFY(!w.page()->systemFrame()->isHidden());
        QComboBox *box = w.page()->systemBox();
        QCOMPARE(box->count(), 6);
        QCOMPARE(box->itemText(0), QStringLiteral("GPS"));
        QCOMPARE(box->itemText(1), QStringLiteral("BDS"));
        QCOMPARE(box->itemText(2), QStringLiteral("GLO"));
        QCOMPARE(w.table()->rowCount(), 7);

        // Another system than the combo's is not shown; "GN" always is.
        w.feed(nmea("GNGSA,A,3,82,66,81,,,,,,,,,,1.05,0.64,0.83,2"));
        QCOMPARE(cell(w.table(), 0, 1), QStringLiteral("<none>"));
        // Without a system ID at the end of the sentence the system field is "GN", and such a text
        // is shown whatever the combo says. The satellite cell joins the twelve satellite fields:
        // three satellites give "13,16,21,", while twelve give no comma at the end.
        w.feed(nmea("GNGSA,A,3,13,16,21,,,,,,,,,,1.10,0.70,0.90"));
        QCOMPARE(column(w.table(), 1), QStringList({"A", "3", "13,16,21,", "1.10", "0.70", "0.90", "GN"}));
        w.feed(nmea("GNGSA,M,2,1,2,3,4,5,6,7,8,9,10,11,12,1.0,2.0,3.0,1"));
        QCOMPARE(column(w.table(), 1), QStringList({"M", "2", "1,2,3,4,5,6,7,8,9,10,11,12", "1.0", "2.0", "3.0", "GPS"}));

        // Changing the combo empties the value column only; the next matching text fills it.
        box->setCurrentText(QStringLiteral("GLO"));
        // The value column is emptied while the parameter names stay, as the next check shows.
        QCOMPARE(column(w.table(), 1), repeated(7));
        QCOMPARE(cell(w.table(), 0, 0), QStringLiteral("Mode"));
        w.feed(nmea("GNGSA,A,3,82,66,81,,,,,,,,,,1.05,0.64,0.83,2"));
        QCOMPARE(cell(w.table(), 2, 1), QStringLiteral("82,66,81,"));

        // A text shorter than the 18-field form is ignored.
        w.feed(frame(3, "A,3,1,2,3,GN"));
        // The old satellites are still there: the text just fed has 6 fields, while the form needs
        // 2 + 12 satellites + 3 + 1 = 18.
        QCOMPARE(cell(w.table(), 2, 1), QStringLiteral("82,66,81,"));

        // Another message hides the system frame; the combo keeps its items.
        QVERIFY(w.select(QStringLiteral("GGA")));
        QVERIFY(w.page()->systemFrame()->isHidden());
        QCOMPARE(box->count(), 6);
    }

    void gsvForm()
    {
        Window w(4);
        QVERIFY(w.select(QStringLiteral("GSV")));
        QCOMPARE(headers(w.table()),
                 QStringList({"System", "PRN", "Elevation (deg)", "Azimuth (deg)", "C/N0 (dB-Hz)", "Signal ID"}));
        w.feed(nmea("GPGSV,2,1,05,05,06,110,19,10,24,284,34,13,37,124,29,15,63,083,11,1")
               + nmea("GPGSV,2,2,05,16,11,248,10,1") + nmea("GLGSV,1,1,01,65,53,144,,3") + kGga);
        // Four and one GPS satellites from two sentences and one GLO satellite from the third make
        // 6 rows; the GGA at the end adds none.
        QCOMPARE(w.table()->rowCount(), 6);
        QCOMPARE(cell(w.table(), 5, 0), QStringLiteral("GLO"));
        QCOMPARE(cell(w.table(), 4, 1), QStringLiteral("16"));
        QCOMPARE(cell(w.table(), 0, 4), QStringLiteral("19"));
        QCOMPARE(cell(w.table(), 5, 5), QStringLiteral("3"));

        // A text ending in LF gets a row with one empty cell; no cell lies past the 6 columns.
        w.feed(frame(4, "GPS,1,2,3,4,5,6,7,8\n"));
        QCOMPARE(w.table()->rowCount(), 2);
        QCOMPARE(w.table()->columnCount(), 6);
        // Nine fields meet six columns, so the last column holds "5" and the fields 6, 7 and 8 are
        // dropped.
        QCOMPARE(cell(w.table(), 0, 5), QStringLiteral("5"));
        QCOMPARE(cell(w.table(), 1, 0), QString());
    }

    void ionosphereForm()
    {
        Window w(4);
        QVERIFY(w.select(QStringLiteral("Ionosphere Information")));
        QComboBox *box = w.page()->systemBox();
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->currentText(), QStringLiteral("GPS"));
        QCOMPARE(w.table()->rowCount(), 9);
        // Index 8 is the BDS ionosphere sample, so this line depends on the order of the list in
        // samples().
        const QByteArray bds = frame(79, decodersamples::samples().at(8).text);
        w.feed(bds);
        // The combo still says GPS, so the BDS text leaves the cell without an item. The same
        // frame is shown further down, once the combo is set to BDS.
        QCOMPARE(cell(w.table(), 0, 1), QStringLiteral("<none>"));
        w.feed(frame(79, "GPS,1,2,3,4,5,6,7,8,9,10,11"));
        // Twelve fields meet nine rows; the last three are dropped.
        QCOMPARE(column(w.table(), 1), QStringList({"GPS", "1", "2", "3", "4", "5", "6", "7", "8"}));
        box->setCurrentText(QStringLiteral("BDS"));
        QCOMPARE(cell(w.table(), 0, 1), QString());
        w.feed(bds);
        QCOMPARE(cell(w.table(), 0, 1), QStringLiteral("BDS"));
        QCOMPARE(cell(w.table(), 8, 1), QStringLiteral("-131072"));
    }

    void tgdSummary()
    {
        Window w(4);
        QVERIFY(w.select(QStringLiteral("TGD Information")));
        QCOMPARE(w.table()->rowCount(), 10);
        w.feed(frame(80, "GPS,-11.64") + frame(80, "QZS,-4.66") + frame(80, "GLO,0.93,extra"));
        // Each system has its own pair of rows, the code and below it the value: GPS has rows 0
        // and 1, BDS 2 and 3, GAL 4 and 5, QZS 6 and 7, GLO 8 and 9. A third field is ignored.
        QCOMPARE(column(w.table(), 1), QStringList({"GPS", "-11.64", "", "", "", "", "QZS", "-4.66", "GLO", "0.93"}));
        // An unknown code and a text without its value change nothing.
        w.feed(frame(80, "XYZ,1") + frame(80, "BDS") + frame(80, "GAL\n,1"));
        QCOMPARE(cell(w.table(), 2, 1), QStringLiteral("<none>"));
        QCOMPARE(cell(w.table(), 4, 1), QStringLiteral("<none>"));
        // The value is taken from the first line; the line "1,2" after it has no effect. In the
        // same way "GAL" above had no value, although its second line held a comma.
        w.feed(frame(80, "BDS,2.10\n1,2"));
        QCOMPARE(cell(w.table(), 3, 1), QStringLiteral("2.10"));
    }

    void tgdPerSystem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::newRow("GPS") << "TGD(GPS) Information" << "GPS" << "BDS";
        // The tree name says QZSS, but the code inside the text is QZS; the two must not be taken
        // for each other.
        QTest::newRow("QZSS") << "TGD(QZSS) Information" << "QZS" << "GPS";
        QTest::newRow("BDS") << "TGD(BDS) Information" << "BDS" << "GAL";
        QTest::newRow("GAL") << "TGD(GAL) Information" << "GAL" << "QZS";
    }
    void tgdPerSystem()
    {
        QFETCH(QString, name);
        QFETCH(QString, own);
        QFETCH(QString, other);
        Window w(4);
        QVERIFY(w.select(name));
        QCOMPARE(w.table()->columnCount(), 6);
        QCOMPARE(headers(w.table()).first(), QStringLiteral("PRN"));
        // The first line announces 2 rows, so the third data line is dropped. The second data line
        // has 8 fields and is cut to 6 columns, which makes "j" its last cell.
        w.feed(frame(80, (own + ",2\n1,a,b,c,d,e\n2,f,g,h,i,j,k,l\n3,x").toUtf8()));
        QCOMPARE(w.table()->rowCount(), 2);
        QCOMPARE(cell(w.table(), 0, 5), QStringLiteral("e"));
        QCOMPARE(cell(w.table(), 1, 5), QStringLiteral("j"));
        QCOMPARE(w.table()->columnCount(), 6);
        // A per-system page shows its own system only.
        w.feed(frame(80, (other + ",1\n9,9,9,9,9,9").toUtf8()));
        QCOMPARE(w.table()->rowCount(), 2);
        QCOMPARE(cell(w.table(), 0, 0), QStringLiteral("1"));
    }

    // The row count comes from the text itself and is held to the range 0 to 256, so 257 and 10^9
    // both give 256 and -5 gives 0. A count that is no number, or too large for an int, fails to
    // convert and gives 0 rather than 256.
    void rowCountsFromTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("rows");
        QTest::newRow("TGD 10^9") << "TGD(GPS) Information" << 80u << "GPS,1000000000" << 256;
        QTest::newRow("TGD -5") << "TGD(GPS) Information" << 80u << "GPS,-5" << 0;
        QTest::newRow("TGD 256") << "TGD(GPS) Information" << 80u << "GPS,256" << 256;
        QTest::newRow("TGD 257") << "TGD(GPS) Information" << 80u << "GPS,257" << 256;
        QTest::newRow("TGD not a number") << "TGD(GPS) Information" << 80u << "GPS,many" << 0;
        QTest::newRow("TGD beyond int") << "TGD(GPS) Information" << 80u << "GPS,99999999999999999999" << 0;
        QTest::newRow("structure 10^9") << "Signal Information Structure" << 81u << "1,2,3,1000000000" << 256;
        QTest::newRow("structure -5") << "Signal Information Structure" << 81u << "1,2,3,-5" << 0;
        QTest::newRow("structure 3") << "Signal Information Structure" << 81u << "1,2,3,3" << 3;
    }
    void rowCountsFromTexts()
    {
        QFETCH(QString, name);
        QFETCH(uint, id);
        QFETCH(QString, head);
        QFETCH(int, rows);
        Window w(4);
        QVERIFY(w.select(name));
        // One data line follows whatever the count says, so the number of rows is seen to come
        // from the first line. Its fields are their own column numbers: the last cell must read 5
        // in the TGD table and 8 in the structure table.
        w.feed(frame(id, (head + "\n0,1,2,3,4,5,6,7,8,9,10").toUtf8()));
        QCOMPARE(w.table()->rowCount(), rows);
        if (rows > 0)
            QCOMPARE(cell(w.table(), 0, w.table()->columnCount() - 1), QString::number(w.table()->columnCount() - 1));
        QCOMPARE(w.table()->columnCount(), name.startsWith(QLatin1String("TGD")) ? 6 : 9);
    }

    // The first line must have exactly four fields; with three or five the text is left out
    // altogether rather than shown in part.
    void signalInformation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("4 fields") << "2200,3600.000,24,2\n0,GPS" << true;
        QTest::newRow("3 fields") << "2200,3600.000,24" << false;
        QTest::newRow("5 fields") << "2200,3600.000,24,2,9" << false;
        QTest::newRow("empty") << "" << false;
    }
    void signalInformation()
    {
        QFETCH(QString, text);
        QFETCH(bool, shown);
        Window w(4);
        QVERIFY(w.select(QStringLiteral("Signal Information")));
        QCOMPARE(w.table()->rowCount(), 4);
        w.feed(frame(81, text.toUtf8()));
        QCOMPARE(column(w.table(), 1), shown ? QStringList({"2200", "3600.000", "24", "2"}) : repeated(4));
    }

    void signalStructure()
    {
        Window w(4);
        QVERIFY(w.select(QStringLiteral("Signal Information Structure")));
        QCOMPARE(w.table()->columnCount(), 9);
        QCOMPARE(headers(w.table()).at(8), QStringLiteral("Doppler (Hz)"));
        // Takes the last entry of samples(), so the signal sample has to stay at the end of that
        // list.
        w.feed(frame(81, decodersamples::samples().last().text));
        QCOMPARE(w.table()->rowCount(), 2);
        QCOMPARE(cell(w.table(), 1, 1), QStringLiteral("BDS"));
        QCOMPARE(cell(w.table(), 1, 8), QStringLiteral("876.2"));
        // Too short to carry its count: ignored.
        w.feed(frame(81, "1,2,3\n4,5,6"));
        QCOMPARE(w.table()->rowCount(), 2);
        QCOMPARE(cell(w.table(), 0, 0), QStringLiteral("0"));
    }

    // The text is dropped while the stack is hidden, not kept for later, so the test feeds the
    // sentence again after showing it.
    void hiddenPageDropsTexts()
    {
        Window w(4);
        QVERIFY(w.select(QStringLiteral("GGA")));
        w.stack.hide();
        w.feed(kGga);
        QCOMPARE(cell(w.table(), 0, 1), QStringLiteral("<none>"));
        w.stack.show();
        w.feed(kGga);
        QCOMPARE(cell(w.table(), 0, 1), QStringLiteral("123519"));
    }

    // A text fetched for one message is never shown under another's layout after a new selection.
    void selectionChangesTheOutput()
    {
        Window w(4);
        QVERIFY(w.select(QStringLiteral("GGA")));
        QVERIFY(w.select(QStringLiteral("ZDA")));
        // The chunk holds both messages. The time tells which one was shown: 003956.00 belongs to
        // ZDA, whereas GGA would give 123519.
        w.feed(kGga + nmea("GNZDA,003956.00,12,04,2019,00,00"));
        QCOMPARE(cell(w.table(), 0, 1), QStringLiteral("003956.00"));
        QCOMPARE(cell(w.table(), 3, 1), QStringLiteral("2019"));
    }

    // ---- message files ----

    void crLfRowFile()
    {
        // Set before the file is touched, so that init() installs the files again even if a check
        // in between ends the test early.
        m_filesChanged = true;
        Window w(4);
        QVERIFY(w.select(QStringLiteral("GGA")));
        const QStringList labels = column(w.table(), 0);
        const QStringList units = column(w.table(), 2);
        const QString path = decodedforms::messageFilePath(m_dir.path(), QStringLiteral("RMC"), QStringLiteral("_EN.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The RMC file receives the GGA rows with CR LF line ends. Dropping the last two bytes
        // also removes the final line break, so the last row ends with the file. RMC must then
        // show the same rows as GGA did.
        file.write(readFile(decodedforms::messageFilePath(m_dir.path(), QStringLiteral("GGA"), QStringLiteral("_EN.txt")))
                       .replace("\n", "\r\n")
                       .chopped(2)); // and no final line break
        file.close();
        QVERIFY(w.select(QStringLiteral("RMC")));
        QCOMPARE(column(w.table(), 0), labels);
        QCOMPARE(column(w.table(), 2), units);
    }

    void chineseFiles()
    {
        Window w(4, QStringLiteral("CN"));
        // The language code is "CN" but the files end in "_CH.txt".
        QCOMPARE(w.page()->fileSuffix(), QStringLiteral("_CH.txt"));
        QVERIFY(w.select(QStringLiteral("GGA")));
        QCOMPARE(headers(w.table()), QStringList({"参数", "值", "单位", "描述"}));
        QCOMPARE(cell(w.table(), 1, 0), QStringLiteral("纬度"));
        QVERIFY(w.select(QStringLiteral("TGD(BDS) Information")));
        QCOMPARE(headers(w.table()).first(), QStringLiteral("卫星号"));
    }

    // A missing row file leaves no stale rows: the table is emptied and the path logged.
    void missingRowFile()
    {
        m_filesChanged = true;
        Window w(4);
        QVERIFY(w.select(QStringLiteral("GGA")));
        w.feed(kGga);
        const QString path = decodedforms::messageFilePath(m_dir.path(), QStringLiteral("VTG"), QStringLiteral("_EN.txt"));
        QVERIFY(QFile::remove(path));
        // Has to stand before the call that logs: the test fails if a message with exactly this
        // text does not come.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("BasicWidget: message file missing: ") + path));
        // Called on the page directly because the return value matters here: false says that the
        // rows could not be loaded.
        QVERIFY(!w.page()->selectMessage(QStringLiteral("VTG")));
        QCOMPARE(w.table()->rowCount(), 0);
        QCOMPARE(headers(w.table()), QStringList({"Parameter", "Value", "Unit", "Description"}));
        // A valid text for the selected message must not create rows in the emptied table.
        w.feed(nmea("GNVTG,286.35,T,,M,0.00,N,0.00,K,A"));
        QCOMPARE(w.table()->rowCount(), 0);
    }

    void missingHeaderFile()
    {
        m_filesChanged = true;
        Window w(4);
        QVERIFY(w.select(QStringLiteral("GGA")));
        const QString path = decodedforms::messageFilePath(m_dir.path(), QStringLiteral("GSV"), QStringLiteral("_EN.txt"));
        QVERIFY(QFile::remove(path));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("BasicWidget: message file missing: ") + path));
        // Unlike a row file, an absent header file does not make the selection fail: the six
        // columns come from the layout, just their labels are lost, and texts are still shown.
        QVERIFY(w.page()->selectMessage(QStringLiteral("GSV")));
        QCOMPARE(w.table()->columnCount(), 6);
        QCOMPARE(headers(w.table()), repeated(6, QStringLiteral("<none>"))); // column numbers show
        w.feed(frame(4, "GPS,1,2,3,4,5"));
        QCOMPARE(cell(w.table(), 0, 5), QStringLiteral("5"));
    }

    void badRowLine()
    {
        m_filesChanged = true;
        Window w(4);
        const QString path = decodedforms::messageFilePath(m_dir.path(), QStringLiteral("ZDA"), QStringLiteral("_EN.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A row line has three fields parted by tabs. The second line has two, so the load reports
        // false. Three rows are still made, but the third stays empty as well, although its line
        // has both tabs.
        file.write("Time\ts\tUTC\nDay\tonly two\nMonth\t\t\n");
        file.close();
        QVERIFY(!w.page()->selectMessage(QStringLiteral("ZDA")));
        QCOMPARE(w.table()->rowCount(), 3);
        QCOMPARE(column(w.table(), 0), QStringList({"Time", "", ""}));
    }

    // ---- threads ----

    // The host's worker feeds the module directly while the user selects messages and the family
    // changes 4 -> 5 -> 1 -> 4.
    void workerFeedsWhileTheGuiChanges()
    {
        QFile capture(sharedCapture(QStringLiteral("nmea/gpsd-ublox-zed-f9p-nmea.log")));
        // Without the shared capture, the one GGA sentence repeated 50 times keeps the worker
        // busy.
        QByteArray bytes = capture.open(QIODevice::ReadOnly) ? capture.readAll() : kGga.repeated(50);
        for (const decodersamples::Sample &s : decodersamples::samples())
            bytes += frame(s.id, s.text);

        // Atomic because the worker moves the clock forward. The clock function refers to this
        // local variable, so it is replaced below once the worker has ended and before the
        // variable goes.
        std::atomic<quint32> clock{1000};
        BasicWidget::setClock([&clock] { return clock.load(); });
        Window w(4);
        // The worker feeds as the host's does, while the GUI thread works: a few chunks per click
        // (a worker outpacing the GUI thread would only queue work for it without end).
        QSemaphore permits;
        std::atomic<bool> stop{false};
        std::atomic<int> chunks{0};
        QThread *worker = QThread::create([&] {
            int pos = 0;
            while (true) {
                permits.acquire();
                if (stop)
                    break;
                // Sizes run from 1 to 700 bytes, so sentences and frames are cut at changing
                // places.
                const int size = 1 + (chunks % 700);
                w.module.onUpdateBuffer(bytes.mid(pos, size));
                // Near the end mid() returns fewer bytes, while the position still moves on by the
                // full size. The wrap can therefore skip bytes at the start, and the decoder has
                // to cope with a torn message there.
                pos = (pos + size) % bytes.size();
                ++chunks;
                // One second for 20 chunks, so a refresh of the list falls due about every 80
                // chunks.
                clock += chunks % 20 == 0 ? 1 : 0;
            }
        });
        worker->start();
        const QStringList names = decodedforms::nmeaNames() + decodedforms::fullNames();
        const int families[] = {4, 5, 1, 4};
        for (int round = 0; round < 4; ++round) {
            for (int family : families) {
                w.module.addItemToTree(family);
                for (const QString &name : names) {
                    // Permits are given for a name even if the family has no such item. 4 rounds,
                    // 4 families and 25 names with 8 permits each let the worker feed at most 3200
                    // chunks.
                    permits.release(8);
                    if (QTreeWidgetItem *item = w.item(name))
                        emit w.tree->itemClicked(item, 0);
                    // Lets the GUI thread handle what the worker has queued for it before the next
                    // click.
                    QCoreApplication::processEvents();
                }
            }
        }
        // The flag is set before the permit is released, so a worker waiting in acquire() wakes
        // up, sees the flag and leaves. The other way round it could take the permit, feed once
        // more and then wait for good.
        stop = true;
        permits.release(1);
        QVERIFY(worker->wait(10000));
        delete worker;
        QVERIFY(chunks > 0);
        // Handles what the worker queued last, while the test's own clock is still in place.
        QCoreApplication::processEvents();
        BasicWidget::setClock([this] { return m_now; });

        // Still working afterwards.
        QCOMPARE(w.module.family(), 4);
        // The list of families ends with 4, so GGA is in the tree again and can be selected.
        QVERIFY(w.select(QStringLiteral("GGA")));
        w.feed(kGga);
        QCOMPARE(cell(w.table(), 1, 1), QStringLiteral("48.1173"));
    }
};

QTEST_MAIN(TstDecoderPage)
#include "tst_decoderpage.moc"
