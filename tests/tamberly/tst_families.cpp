// The module: connection hints, the pages and groups built for each receiver family, the dispatch of
// lines and frames, tree colours and clicks, and feeding from a worker thread.

#include "../support/sharedcaptures.h"
#include "frame/familyplan.h"
#include "frame/msgbasewidget.h"
#include "frame/msgregistry.h"
#include "frame/tamberly.h"
#include "pages/basicwidget.h"
#include "linemaker.h"

#include <QSignalSpy>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Top-level items are addressed by position, so the index has to follow the order in which the
// module adds its groups. The pointer belongs to the tree, and callers fetch it again after each
// family change instead of keeping it.
QTreeWidgetItem *group(Tamberly &module, int index)
{
    return module.getTreeWidget()->topLevelItem(index);
}

// The values double as top-level indices in the module's tree, Nmea being 0 and Decoder 4.
// Reordering them without the tree would make the checks look at the wrong group.
enum Group { Nmea, Log, Rtcm, Timing, Decoder };

// Compares the whole text of column 0, so "GGA" doesn't match "GGAH". The null result for a
// missing name is used as a check in itself by pagesPerFamily.
QTreeWidgetItem *childNamed(QTreeWidgetItem *parent, const QString &name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    }
    return nullptr;
}

// An item that never got a foreground returns a default QBrush, whose colour is also black. A "not
// black" check therefore also proves that the module gave the item another colour.
bool isBlack(QTreeWidgetItem *item)
{
    return item->foreground(0).color() == QColor(Qt::black);
}

// The result ends in CR LF, which firstTakerStopsTheOffer relies on when it cuts off the last
// character.
QString ggaLine()
{
    return linemaker::nmea(QStringLiteral("GNGGA,010203.00,3000.0,N,12000.0,E,1,12,0.9,10.0,M,5.0,M,,"));
}

} // namespace

// Every test that needs a module builds its own stack and module, so no family, buffer or colour
// carries over between tests. The stack is declared first and so outlives the module that puts
// pages into it.
class TstFamilies : public QObject
{
    Q_OBJECT
private slots:
    void hintTable_data()
    {
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("hint");
        // A previous value of -1 stands for no family chosen yet. The hint depends on the pair,
        // not on the target alone: 4 gives 2 when reached from -1 or 8, but 0 when reached from 0
        // or 5.
        QTest::newRow("first, to 4") << -1 << 4 << 2;
        QTest::newRow("first, to 5") << -1 << 5 << 2;
        QTest::newRow("first, to 1") << -1 << 1 << 0;
        QTest::newRow("first, to 0") << -1 << 0 << 0;
        QTest::newRow("0 to 4") << 0 << 4 << 0;
        QTest::newRow("0 to 1") << 0 << 1 << 1;
        QTest::newRow("4 to 1") << 4 << 1 << 1;
        QTest::newRow("1 to 5") << 1 << 5 << 2;
        QTest::newRow("5 to 4") << 5 << 4 << 0;
        QTest::newRow("7 to 2") << 7 << 2 << 0;
        QTest::newRow("8 to 4") << 8 << 4 << 2;
    }
    void hintTable()
    {
        QFETCH(int, previous);
        QFETCH(int, next);
        QFETCH(int, hint);
        QCOMPARE(familyplan::connectionHint(previous, next), hint);
    }

    // Checks that the module remembers the family between calls, since each result is judged
    // against the call before: 4 to 1 gives 1, then 1 to 5 gives 2, then 5 to 4 gives 0.
    void hintSequenceThroughModule()
    {
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        QCOMPARE(module.addItemToTree(0), 0);
        QCOMPARE(module.addItemToTree(0), 0); // same family: nothing happens
        QCOMPARE(module.addItemToTree(4), 0);
        QCOMPARE(module.addItemToTree(1), 1);
        QCOMPARE(module.addItemToTree(5), 2);
        QCOMPARE(module.addItemToTree(4), 0);
    }

    void pagesPerFamily_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("logPages");
        QTest::addColumn<int>("timingPages");
        QTest::addColumn<bool>("rtcmShown");
        // Eleven pages are the base that families 1, 2 and 7 add to. For family 1 that makes 11 +
        // 37 + 1 = 49, the last one being the RTCM page. The sums need no brackets because + binds
        // tighter than <<.
        QTest::newRow("0") << 0 << 11 << 0 << 0 << false;
        QTest::newRow("1") << 1 << 11 + 37 + 1 << 37 << 0 << true;
        QTest::newRow("2") << 2 << 11 + 43 + 1 << 43 << 0 << true;
        QTest::newRow("7") << 7 << 11 + 11 << 0 << 11 << false;
        // In families 3, 6 and 8 the RTCM group is visible although there is no page at all, so
        // visibility and page count are separate columns.
        QTest::newRow("3") << 3 << 0 << 0 << 0 << true;
        QTest::newRow("6") << 6 << 0 << 0 << 0 << true;
        QTest::newRow("8") << 8 << 0 << 0 << 0 << true;
    }
    void pagesPerFamily()
    {
        QFETCH(int, family);
        QFETCH(int, pages);
        QFETCH(int, logPages);
        QFETCH(int, timingPages);
        QFETCH(bool, rtcmShown);
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("EN"));
        module.addItemToTree(family);
        // The module's list and the stack must agree in number; a page left in only one of them
        // shows up here.
        QCOMPARE(module.pages().size(), pages);
        QCOMPARE(stack.count(), pages);
        // With no pages there is no first one to compare, and first() must not be called on an
        // empty list.
        if (pages > 0)
            QCOMPARE(stack.currentWidget(), module.pages().first());
        QCOMPARE(group(module, Log)->childCount(), logPages);
        // isHidden() reads the item's own flag, so the check works although the tree is never put
        // on screen.
        QCOMPARE(group(module, Log)->isHidden(), logPages == 0);
        QCOMPARE(group(module, Timing)->childCount(), timingPages);
        QCOMPARE(group(module, Timing)->isHidden(), timingPages == 0);
        QCOMPARE(group(module, Rtcm)->isHidden(), !rtcmShown);
        QVERIFY(group(module, Decoder)->isHidden());
        // Only these two families have a page behind the RTCM group, and it comes after all the
        // others in the list.
        if (family == 1 || family == 2) {
            QCOMPARE(group(module, Rtcm)->childCount(), 1);
            QCOMPARE(group(module, Rtcm)->child(0)->text(0), QStringLiteral("MSM1-7"));
            QCOMPARE(QByteArray(module.pages().last()->metaObject()->className()), QByteArray("RTCMTable"));
        }
        // The pages follow the registry order, skipping the entries of another family.
        if (family == 2) {
            const MessageRegistry logs = logMetaCtxList();
            for (int i = 0; i < logs.count; ++i)
                QCOMPARE(group(module, Log)->child(i)->text(0), logs.entries[i].name);
        }
        // Family 1 has 37 log pages against 43 in family 2. The difference of 6 is the number of
        // names listed here.
        if (family == 1) {
            for (const char *name : {"Satvis2", "Satxyz2", "Heading2", "Psrpos", "Range", "Rangeh"})
                QVERIFY2(!childNamed(group(module, Log), QLatin1String(name)), name);
        }
    }

    void rebuildClearsPreviousFamily()
    {
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(2);
        module.addItemToTree(7);
        // 11 + 11 pages of family 7. Had the 55 pages of family 2 stayed, the count would be 77.
        QCOMPARE(stack.count(), 22);
        QCOMPARE(group(module, Log)->childCount(), 0);
        QVERIFY(group(module, Log)->isHidden());
        module.addItemToTree(3);
        QCOMPARE(stack.count(), 0);
        QVERIFY(!group(module, Nmea)->isHidden()); // keeps the visibility it had
    }

    void firstTakerStopsTheOffer()
    {
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(0);
        QTreeWidgetItem *gga = childNamed(group(module, Nmea), QStringLiteral("GGA"));
        QTreeWidgetItem *ggah = childNamed(group(module, Nmea), QStringLiteral("GGAH"));
        QVERIFY(!isBlack(gga));
        const QString line = ggaLine();
        // CR at the end of one chunk, LF at the start of the next.
        module.onUpdateBuffer(line.toLatin1().chopped(1));
        // The line is held back while its LF is missing: the CR alone doesn't complete it, and the
        // first part must survive until the next call.
        QVERIFY(!isBlack(gga));
        module.onUpdateBuffer("\n");
        QVERIFY(isBlack(gga));
        // Only one item may change for one line, even with a similarly named page beside it.
        QVERIFY(!isBlack(ggah));
        // Resets the colours without touching the pages, so the next line can mark its item again.
        module.setTreeForeground();
        QVERIFY(!isBlack(gga));
    }

    void frameInFamilyWithoutRtcmPage()
    {
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(7);
        // Frame and line arrive in one chunk. Nobody takes the frame in this family, yet the scan
        // has to get past it and still find the line behind it.
        module.onUpdateBuffer(linemaker::frame(QByteArray::fromHex("43f0012345")) + ggaLine().toLatin1());
        QTreeWidget *tree = module.getTreeWidget();
        int black = 0;
        // Counts over all groups, so a frame handed to a wrong page would raise the sum above 1.
        // Each true result adds 1.
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
            for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i)
                black += isBlack(tree->topLevelItem(g)->child(i));
        QCOMPARE(black, 1); // only the GGA page, for its line
    }

    void frameTurnsRtcmItemBlack()
    {
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(1);
        module.onUpdateBuffer(linemaker::frame(QByteArray::fromHex("43f0012345")));
        QVERIFY(isBlack(group(module, Rtcm)->child(0)));
    }

    void clicks()
    {
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(1);
        // The spy is attached after the family is built, so it counts only titles caused by the
        // clicks below.
        QSignalSpy titles(&module, &Tamberly::messageViewTitleShow);
        QTreeWidgetItem *agric = childNamed(group(module, Log), QStringLiteral("AGRIC"));
        QVERIFY(agric);
        // Emitting the tree's own signal stands in for a mouse click. The slots run before emit
        // returns, so the results can be checked at once.
        emit module.getTreeWidget()->itemClicked(agric, 0);
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(0).toString(), QStringLiteral("AGRIC"));
        // The cast is unchecked and relies on the pages in the stack being MsgBaseWidget objects.
        // treeItem() is the link from a page back to its item.
        QCOMPARE(static_cast<MsgBaseWidget *>(stack.currentWidget())->treeItem(), agric);

        // Painted by hand, so no data has to be fed and any later change of colour comes from the
        // click.
        agric->setForeground(0, Qt::black);
        emit module.getTreeWidget()->itemClicked(group(module, Nmea), 0);
        QCOMPARE(titles.count(), 1); // a group changes neither page nor title
        QVERIFY(!isBlack(agric));    // and the previous child turns gray
        QCOMPARE(static_cast<MsgBaseWidget *>(stack.currentWidget())->treeItem(), agric);
    }

    // A worker that still feeds directly after the family left 4/5 never reaches the pages itself.
    void feedFromWorkerThreadGoesToGuiThread()
    {
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(0);
        QTreeWidgetItem *gga = childNamed(group(module, Nmea), QStringLiteral("GGA"));
        // The caller owns the thread object. The lambda holds the module by reference, which is
        // fine as long as the thread is waited for before the module goes.
        QThread *worker = QThread::create([&module] { module.onUpdateBuffer(ggaLine().toLatin1()); });
        worker->start();
        // wait() blocks this thread without running its event loop, so work queued for it can't
        // run before the check below.
        QVERIFY(worker->wait(10000));
        delete worker;
        QVERIFY(!isBlack(gga)); // nothing happened in the worker
        // Runs the event loop until the queued call has been handled, or fails after the macro's
        // timeout.
        QTRY_VERIFY(isBlack(gga));
    }

    void languageFiles()
    {
        QStackedWidget stack;
        {
            // The inner scope destroys the English module before the Chinese one is made, so the
            // second half also shows that its translation doesn't linger.
            Tamberly module(&stack, QStringLiteral("EN"));
            QCOMPARE(QCoreApplication::translate("MsgBaseWidget", "无解"), QStringLiteral("No solution"));
            module.addItemToTree(1);
            // The position is fixed by the page order: a page added ahead of this one shifts the
            // index.
            auto *agric = qobject_cast<QWidget *>(module.pages().at(12));
            auto *table = agric->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            QVERIFY(table);
            QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Parameter"));
            QCOMPARE(table->item(1, 3)->text(), QStringLiteral("Instruction length"));
        }
        Tamberly module(&stack, QStringLiteral("CN"));
        // The source text is itself Chinese, so it must come back unchanged; translate() returns
        // it as is when no translator has an entry.
        QCOMPARE(QCoreApplication::translate("MsgBaseWidget", "无解"), QStringLiteral("无解"));
    }

    // A real multi-GNSS capture (GSV with signal IDs) through the module, with the GSV page shown.
    void realNmeaCapture()
    {
        QFile file(sharedCapture(QStringLiteral("nmea/gpsd-ublox-zed-f9p-nmea.log")));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QByteArray stream;
        QByteArray lastGga;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            // Lines starting with '#' are notes in the capture and are not fed to the module.
            if (line.startsWith('#'))
                continue;
            // readLine() keeps the line end, so the joined stream has the same line breaks as the
            // capture.
            stream += line;
            if (line.startsWith("$GNGGA"))
                lastGga = line;
        }
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(0);
        QTreeWidgetItem *gsv = childNamed(group(module, Nmea), QStringLiteral("GSV"));
        emit module.getTreeWidget()->itemClicked(gsv, 0);
        stack.show();
        // 333 bytes cut sentences at arbitrary places, which exercises the joining of chunks.
        // mid() returns a shorter last piece when less is left.
        for (int pos = 0; pos < stream.size(); pos += 333)
            module.onUpdateBuffer(stream.mid(pos, 333));
        for (const char *name : {"GGA", "RMC", "GSV", "GLL", "GST", "VTG", "ZDA"})
            QVERIFY2(isBlack(childNamed(group(module, Nmea), QLatin1String(name))), name);
        // The last cycles announce 12 GPS, 10 GLONASS, 9 Galileo and 10 BDS satellites.
        auto *count = stack.currentWidget()->findChild<QLineEdit *>(QStringLiteral("SatSumEdit"));
        QVERIFY(count);
        // 12 + 10 + 9 + 10 = 41, so each system counts once even when its satellites are listed
        // again under another signal ID.
        QCOMPARE(count->text(), QStringLiteral("41"));

        // The GGA page shows the last sentence's fields once it is current.
        QTreeWidgetItem *gga = childNamed(group(module, Nmea), QStringLiteral("GGA"));
        emit module.getTreeWidget()->itemClicked(gga, 0);
        // The sentence is fed again after the click, because the table is checked for a line that
        // arrives while its page is current.
        module.onUpdateBuffer(lastGga);
        auto *table = stack.currentWidget()->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        // Field 0 is the sentence name, so field 1 is the first value, the UTC time. The table has
        // to show it exactly as sent.
        QCOMPARE(table->item(0, 1)->text(), QString::fromLatin1(lastGga.split(',').at(1)));
    }

    void decoderFamiliesShowTheirGroups_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("names");
        // The order counts as well as the names, since the whole list is compared. There are 16
        // names here and 3 for family 5, the numbers used again after the switch below.
        QTest::newRow("4") << 4
                           << QStringList{"GYOACC", "SNRSTAT", "IMURAW", "NAVATT", "INSPVA", "CWOUT", "OSNMA",
                                          "Receiver Information", "Ionosphere Information", "Signal Information",
                                          "Signal Information Structure", "TGD Information", "TGD(GPS) Information",
                                          "TGD(QZSS) Information", "TGD(BDS) Information", "TGD(GAL) Information"};
        QTest::newRow("5") << 5 << QStringList{"GYOACC", "SNRSTAT", "NAVATT"};
    }
    void decoderFamiliesShowTheirGroups()
    {
        QFETCH(int, family);
        QFETCH(QStringList, names);
        QStackedWidget stack;
        Tamberly module(&stack, QStringLiteral("CN"));
        module.addItemToTree(2); // a family with pages first: they all go
        QCOMPARE(module.addItemToTree(family), 2);
        // All messages of a decoder family share one page, unlike the families above with a page
        // per item. The NMEA items are listed too, but have no pages of their own.
        QCOMPARE(module.pages().size(), 1);
        QCOMPARE(stack.count(), 1);
        QCOMPARE(QByteArray(module.pages().first()->metaObject()->className()), QByteArray("BasicWidget"));
        QCOMPARE(stack.currentWidget(), module.pages().first());
        QVERIFY(!group(module, Nmea)->isHidden());
        QVERIFY(!group(module, Decoder)->isHidden());
        QVERIFY(group(module, Rtcm)->isHidden());
        QVERIFY(group(module, Log)->isHidden());
        QVERIFY(group(module, Timing)->isHidden());
        QCOMPARE(group(module, Log)->childCount(), 0);

        QStringList nmea;
        for (int i = 0; i < group(module, Nmea)->childCount(); ++i)
            nmea << group(module, Nmea)->child(i)->text(0);
        QCOMPARE(nmea, QStringList({"GGA", "RMC", "GSA", "GSV", "GLL", "GST", "GBS", "VTG", "ZDA"}));
        QStringList decoder;
        for (int i = 0; i < group(module, Decoder)->childCount(); ++i) {
            decoder << group(module, Decoder)->child(i)->text(0);
            QVERIFY(!isBlack(group(module, Decoder)->child(i)));
        }
        QCOMPARE(decoder, names);

        // A click selects the message on the one page and names it in the title.
        QSignalSpy titles(&module, &Tamberly::messageViewTitleShow);
        // Taking the last item rather than the first tells a real selection from a default one.
        QTreeWidgetItem *item = group(module, Decoder)->child(names.size() - 1);
        emit module.getTreeWidget()->itemClicked(item, 0);
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(0).toString(), names.last());
        QCOMPARE(module.decoderPage()->currentMessageName(), names.last());
        QCOMPARE(stack.currentWidget(), module.decoderPage());

        // Between the two decoder families the page is made anew with the other list.
        const int other = family == 4 ? 5 : 4;
        // Moving between 4 and 5 gives hint 0, while coming from family 2 gave 2.
        QCOMPARE(module.addItemToTree(other), 0);
        QCOMPARE(module.pages().size(), 1);
        // The new page starts without a selection; a name left here would mean the old page was
        // kept.
        QVERIFY(module.decoderPage()->currentMessageName().isEmpty());
        QCOMPARE(group(module, Decoder)->childCount(), other == 4 ? 16 : 3);
        QCOMPARE(group(module, Nmea)->childCount(), 9);
        module.onUpdateBuffer(ggaLine().toLatin1()); // not buffered or scanned here
    }
};

// Creates the QApplication that the widgets need before any test runs.
QTEST_MAIN(TstFamilies)
#include "tst_families.moc"
