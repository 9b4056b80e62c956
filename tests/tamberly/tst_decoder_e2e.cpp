// A family 4 receiver end to end: a simulated receiver on a pty streams a real NMEA capture and
// test frames of the ionosphere and TGD messages; the main window's message window feeds the
// decoder-driven page over the direct connection, colours the messages present and shows the
// decoded values of the one clicked.

#include "../support/sharedcaptures.h"
#include "applog.h"
#include "decodersamples.h"
#include "frame/tamberly.h"
#include "hostfixture.h"
#include "messageview.h"
#include "pages/basicwidget.h"
#include "pages/decodedforms.h"
#include "webenginetestmain.h"

#include <QMutex>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The message list is refreshed every 4 s, so this leaves room for two refreshes.
constexpr int kWaitMs = 10000;

// Lines starting with '#' are skipped and do not count towards maxLines. An unreadable capture
// gives an empty result, which the test takes as its sign to skip.
QByteArray captureLines(int maxLines)
{
    QFile file(sharedCapture(QStringLiteral("nmea/gpsd-ublox-zed-f9p-nmea.log")));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray out;
    int lines = 0;
    while (!file.atEnd() && lines < maxLines) {
        const QByteArray line = file.readLine();
        if (line.startsWith('#'))
            continue;
        out += line;
        ++lines;
    }
    return out;
}

// Splitting at LF leaves the CR on the line; it sits in the last field, which the test does not
// read. With no match the result is empty and the field count check in the test fails.
QByteArray lastLineStarting(const QByteArray &bytes, const QByteArray &prefix)
{
    QByteArray last;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith(prefix))
            last = line;
    }
    return last;
}

// ddmm.mmmmm and a hemisphere, worked out here rather than by the code under test.
double degrees(const QByteArray &value, const QByteArray &hemisphere)
{
    // For 4552.65403 and "S": 45 whole degrees and 52.65403 / 60 = 0.87756717, so the result is
    // -45.87756717.
    const double v = value.toDouble();
    const int d = int(v / 100);
    const double deg = d + (v - d * 100) / 60.0;
    return hemisphere == "S" || hemisphere == "W" ? -deg : deg;
}

QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

bool isBlack(QTreeWidgetItem *item)
{
    return item && item->foreground(0).color() == QColor(Qt::black);
}

// A cell without an item and a cell with empty text both give an empty string, so waiting for a
// non-empty cell covers both.
QString cell(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class TstDecoderE2e : public QObject
{
    Q_OBJECT

    QMutex m_logMutex;
    // Guarded by m_logMutex: the observer appends while logged() reads, possibly from different
    // threads.
    QStringList m_log;

    bool logged(const QString &text)
    {
        QMutexLocker lock(&m_logMutex);
        return m_log.contains(text);
    }

private slots:
    void initTestCase()
    {
        // The lambda holds this, so cleanupTestCase() has to take the observer away before the
        // object goes.
        AppLog::setObserver([this](AppLog::Level, const QString &line) {
            QMutexLocker lock(&m_logMutex);
            m_log << line;
        });
    }
    void cleanupTestCase() { AppLog::setObserver({}); }

    void familyFourReceiver()
    {
        const QByteArray loop = captureLines(300); // several epochs with every NMEA message
        const QByteArray whole = captureLines(100000);
        if (loop.isEmpty())
            QSKIP("shared capture not found");
        QByteArray frames;
        // Samples with other IDs are not sent, so their names serve for the gray side of the
        // colour check below.
        for (const decodersamples::Sample &s : decodersamples::samples()) {
            if (s.id == 79 || s.id == 80)
                frames += decodersamples::frame(s.id, s.text);
        }

        auto sim = hosttest::makeSerialReceiver(QStringLiteral("KD900-R"));
        hosttest::MainWindowBench bench({sim->ptyPath()});
        QVERIFY(decodersamples::installMessageFiles(QDir::currentPath()));
        QVERIFY(bench.connectSerial(sim->ptyPath()));

        bench.bar()->MessageButton->click();
        MessageView *view = bench.window->messageView();
        QVERIFY(view && view->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("MessageViewSingalMode= 2")), kWaitMs);
        Tamberly *module = view->library();
        QCOMPARE(module->family(), 4);
        QTreeWidget *tree = module->getTreeWidget();

        recsim::StreamOptions options;
        options.bytesPerSecond = 40000;
        options.loop = true;
        sim->stream(loop + frames, options);

        // The messages present turn black within 10 s (the list comes every 4 s); the others stay gray.
        QStringList present = decodedforms::nmeaNames();
        // ID 80 stands for five tree names, so the TGD frames have to colour the five together.
        present << QStringLiteral("Ionosphere Information") << QStringLiteral("TGD Information")
                << QStringLiteral("TGD(GPS) Information") << QStringLiteral("TGD(QZSS) Information")
                << QStringLiteral("TGD(BDS) Information") << QStringLiteral("TGD(GAL) Information");
        const auto allPresentBlack = [&] {
            for (const QString &name : present) {
                if (!isBlack(findItem(tree, name)))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allPresentBlack(), kWaitMs);
        for (const QString &name : decodedforms::fullNames()) {
            QTreeWidgetItem *item = findItem(tree, name);
            QVERIFY2(item, qPrintable(name));
            QCOMPARE(isBlack(item), present.contains(name));
        }

        // Clicking GGA shows the decoded values of the last GGA sent.
        emit tree->itemClicked(findItem(tree, QStringLiteral("GGA")), 0);
        BasicWidget *page = module->decoderPage();
        QCOMPARE(view->windowTitle(), view->baseTitle() + QStringLiteral(" - GGA"));
        QVERIFY(page->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!cell(page->table(), 0, 1).isEmpty(), kWaitMs);
        // The loop stops at an unknown place in the capture. One pass over the whole capture then
        // makes its last GGA the last one sent, which gives a known value to compare with.
        sim->stopStream();
        options.loop = false;
        options.bytesPerSecond = 0;
        sim->stream(whole, options);

        const QList<QByteArray> gga = lastLineStarting(whole, "$GNGGA").split(',');
        QVERIFY(gga.size() > 5);
        // The time in row 0 is the signal that the last GGA is on show; rows 1 and 2 are read
        // after it matches.
        QTRY_COMPARE_WITH_TIMEOUT(cell(page->table(), 0, 1), QString::fromLatin1(gga.at(1)), kWaitMs);
        // A value rounded to eight decimals is off by at most 5e-9, which is within the 1e-8
        // allowed.
        QVERIFY(qAbs(cell(page->table(), 1, 1).toDouble() - degrees(gga.at(2), gga.at(3))) < 1e-8);
        QVERIFY(qAbs(cell(page->table(), 2, 1).toDouble() - degrees(gga.at(4), gga.at(5))) < 1e-8);
        QCOMPARE(cell(page->table(), 1, 0), QStringLiteral("Latitude"));
    }
};

TESSAROX_WEBENGINE_TEST_MAIN(TstDecoderE2e)
#include "tst_decoder_e2e.moc"
