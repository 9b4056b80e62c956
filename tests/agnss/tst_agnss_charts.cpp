// The result-chart window: Result.log reading (rows, header, average lines, line ends), the points
// and average of each measure, the fitted Y axis and its tick labels as drawn, the X range by point
// count, the hover bubble and picture export.

#include "callout.h"
#include "drawing.h"
#include "fakedialogs.h"
#include "view.h"

#include <QComboBox>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace QtCharts;

namespace {

// Returns the whole Result.log of the named sample series, or an empty array when it can't be
// opened. Nothing is reported here: initTestCase() checks "fix" for all tests, while an unreadable
// "no_fix" or "fix_rtk" shows up only as a wrong point or row count in the test that loads it.
QByteArray golden(const QString &series)
{
    QFile file(QStringLiteral(TESSAROX_TEST_DATA_DIR "/agnss/%1/20240305140700/Result.log").arg(series));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces any file of that name, so data rows of one test can reuse it. The QFile closes on
// return, so the bytes are on disk before the caller loads the path. The path comes back even when
// the file could not be opened.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A Result.log row as the engine writes it (widths 12, 18, 12, 12, 12, 12, 12; CR CR LF).
QByteArray row(int seq, const QString &ttff, const QString &fromBanner, const QString &powerOn, const QString &rtk)
{
    // Each arg() fills the lowest marker left, so the calls must stay in column order. A positive
    // width pads on the left: 8.5 becomes nine spaces and "8.5". A value longer than its width is
    // not cut and would run into the column before it. The week:seconds and last columns are
    // fixed, as no test charts them.
    return QStringLiteral("%1%2%3%4%5%6%7\r\r\n")
        .arg(seq, 12)
        .arg(QStringLiteral("2304:194846"), 18)
        .arg(ttff, 12)
        .arg(fromBanner, 12)
        .arg(powerOn, 12)
        .arg(rtk, 12)
        .arg(QStringLiteral("12.506"), 12)
        .toLatin1();
}

QList<QPointF> points(const View *view)
{
    return view->series()->points();
}

// Every point of the chart lies inside both axes and is drawn inside the plot area.
bool pointsInsideAxes(const View *view, QString *failure)
{
    for (const QPointF &p : points(view)) {
        // Checks the value against the axis ranges and then the mapped position against the plot
        // area, with one pixel of slack on each side for points on the border.
        const bool inside = p.x() >= view->axisX()->min() && p.x() <= view->axisX()->max()
            && p.y() >= view->axisY()->min() && p.y() <= view->axisY()->max()
            && view->chart()->plotArea().adjusted(-1, -1, 1, 1).contains(view->chart()->mapToPosition(p));
        if (!inside) {
            *failure = QStringLiteral("(%1, %2) outside %3 to %4")
                           .arg(p.x())
                           .arg(p.y())
                           .arg(view->axisY()->min())
                           .arg(view->axisY()->max());
            return false;
        }
    }
    return true;
}

// A Result.log of the golden header and one row per value of the measure (the other columns usual).
QByteArray logOf(int measure, const QList<double> &values)
{
    // The + 3 keeps the header's own CR CR LF, so that the first row added starts a new line.
    QByteArray log = golden(QStringLiteral("fix")).left(golden(QStringLiteral("fix")).indexOf("\r\r\n") + 3);
    // Columns of row(): from reset, from the banner, power-on, RTK.
    const int column[] = {2, 0, 1, 3};
    for (int i = 0; i < values.size(); ++i) {
        QStringList columns{QStringLiteral("0.4"), QStringLiteral("0.3"), QStringLiteral("0.2"), QStringLiteral("0.9")};
        // For measure 2 and a value of 0.213, column[2] is 1, so the row's times become 0.4,
        // 0.213, 0.2 and 0.9. Three decimals are written even for round values: 0.5 becomes
        // "0.500".
        columns[column[measure]] = QString::number(values.at(i), 'f', 3);
        log += row(i + 1, columns.at(0), columns.at(1), columns.at(2), columns.at(3));
    }
    return log;
}

// The Y axis's tick labels as the chart drew them, from the bottom up: the numeric text items left
// of the plot area.
QStringList drawnYLabels(const View *view)
{
    // Item rectangles are compared in scene coordinates, so the plot area is mapped from the chart
    // to the scene first.
    const QRectF plot = view->chart()->mapRectToScene(view->chart()->plotArea());
    QList<QPair<double, QString>> labels;
    const QList<QGraphicsItem *> items = view->scene()->items();
    for (const QGraphicsItem *item : items) {
        QString text;
        if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
            text = rich->toPlainText();
        else if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            text = simple->text();
        bool number = false;
        text.toDouble(&number);
        const QRectF at = item->sceneBoundingRect();
        // The X axis's numbers are dropped because their centres lie below the plot area, titles
        // because they are not numbers. One pixel of slack keeps the labels of the lowest and
        // highest tick, which are centred on the plot's edges.
        if (!number || !item->isVisible() || at.center().x() >= plot.left() || at.center().y() < plot.top() - 1
            || at.center().y() > plot.bottom() + 1)
            continue;
        labels.append({at.center().y(), text});
    }
    // Scene y grows downwards, so the largest y is the lowest label and comes first.
    std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList texts;
    for (const auto &label : qAsConst(labels))
        texts << label.second;
    return texts;
}

} // namespace

// Qt Test runs the private slots in their order here, initTestCase() first, and calls a slot once
// per row of the _data slot that carries its name. Each test builds its own Drawing, so no window
// state passes from one to the next. The usual path is to write a log to m_dir, load it through
// loadFile() or the file button, pick a measure in the combo box and then read points, axes and
// texts from the View.
class AgnssChartsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void goldenResultLog_data();
    void goldenResultLog();
    void lineEndsWithoutSecondCr();
    void failedTestsNotAveraged();
    void nothingAboveZero();
    void subSecondPointsInsideAxes_data();
    void subSecondPointsInsideAxes();
    void fittedAxisLabels_data();
    void fittedAxisLabels();
    void xRangeByPointCount_data();
    void xRangeByPointCount();
    void missingFileKeepsChart();
    void hoverBubble();
    void keptBubbles();
    void bubblePointer_data();
    void bubblePointer();
    void exportPicture_data();
    void exportPicture();

private:
    // Shared by all tests and removed with the test object. Tests use file names of their own, so
    // none depends on what another has written.
    QTemporaryDir m_dir;
};

// When this fails, Qt Test runs none of the test slots, so a missing data directory shows as one
// failure here. logOf() also relies on it, as it cuts its header from this log.
void AgnssChartsTest::initTestCase()
{
    QVERIFY(!golden(QStringLiteral("fix")).isEmpty());
}

// Checks the state before any file is loaded. The bubble tests work on this same empty chart,
// whose X axis reaches 1000.
void AgnssChartsTest::form()
{
    Drawing drawing;
    QCOMPARE(drawing.windowTitle(), QStringLiteral("Drawing"));
    QCOMPARE(drawing.size(), QSize(951, 784));
    QComboBox *list = drawing.findChild<QComboBox *>(QStringLiteral("comboBox"));
    QVERIFY(list);
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->itemText(1), QStringLiteral("首点定位时间reset"));
    QCOMPARE(drawing.findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("选择文件"));
    QCOMPARE(drawing.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->text(), QStringLiteral("导出图片"));
    QCOMPARE(drawing.view()->objectName(), QStringLiteral("frame"));
    QCOMPARE(drawing.view()->axisX()->max(), 1000.0);
    QCOMPARE(drawing.view()->axisY()->min(), -10.0);
    QCOMPARE(drawing.view()->titleText(), QStringLiteral("开机时间图"));
}

// The ranges and tick counts belong together: 7 to 16 with 10 ticks is a step of 16 - 7 = 9 over 9
// gaps, or 1 s, and -5 to 60 with 14 ticks is 65 over 13 gaps, or 5 s. The RTK rows all hold -1,
// which lies inside its usual range, so that axis is not fitted.
void AgnssChartsTest::goldenResultLog_data()
{
    QTest::addColumn<int>("measure");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("average");
    QTest::addColumn<double>("yMin"); // the usual range of the measure; 0 and 0: the values leave it
    QTest::addColumn<double>("yMax");
    QTest::addColumn<int>("ticks");
    // The power-on time of 1.502 s lies below the usual 2 to 7 s: the axis is fitted to it instead.
    QTest::newRow("power-on") << 0 << 1.502 << "开机时间" << "平均时间:1.502" << 0.0 << 0.0 << 0;
    QTest::newRow("from reset") << 1 << 8.722 << "首点定位时间(from reset)" << "平均时间:8.722" << 7.0 << 16.0 << 10;
    QTest::newRow("from banner") << 2 << 7.22 << "首点定位时间(from devicename)" << "平均时间:7.22" << 2.0 << 11.0
                                 << 10;
    QTest::newRow("RTK") << 3 << -1.0 << "RTK首次FIX时间" << "平均时间:-1" << -5.0 << 60.0 << 14;
}

void AgnssChartsTest::goldenResultLog()
{
    QFETCH(int, measure);
    QFETCH(double, value);
    QFETCH(QString, title);
    QFETCH(QString, average);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(int, ticks);
    Drawing drawing;
    auto dialogs = std::make_shared<FakeDialogs>();
    // The answer has to be set before the click, which runs the button's handler before it
    // returns. The test keeps its own shared pointer, so it can read back what the window asked
    // for.
    dialogs->answer = writeFile(m_dir, QStringLiteral("Result.log"), golden(QStringLiteral("fix")));
    drawing.setFileDialogs(dialogs);
    drawing.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    // The whole list is compared, so one click must open exactly one dialog.
    QCOMPARE(dialogs->captions, QStringList{QStringLiteral("Open Result log")});
    QCOMPARE(dialogs->filters, QStringList{QStringLiteral("Result Files (*.log *.txt)")});
    QCOMPARE(drawing.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), dialogs->answer);

    // The header is kept as a row (and skipped when charting); the two average lines are not.
    QCOMPARE(drawing.rowCount(), 4);
    QCOMPARE(drawing.rows().at(0).value(1), QStringLiteral("Seq"));
    // Loading has already charted the measure selected at that time. For measure 0 this call
    // changes nothing, and the points checked are those drawn by the load.
    drawing.comboBox()->setCurrentIndex(measure);
    View *view = drawing.view();
    const QList<QPointF> expected{{1, value}, {2, value}, {3, value}};
    QCOMPARE(points(view).size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(points(view).at(i).x(), expected.at(i).x());
        // The tolerance is a tenth of the log's last decimal (0.001), so a value wrong in that
        // digit still fails.
        QVERIFY(qAbs(points(view).at(i).y() - value) < 1e-4);
    }
    QCOMPARE(view->axisX()->min(), 0.0);
    QCOMPARE(view->axisX()->max(), 10.0);
    QString failure;
    QVERIFY2(pointsInsideAxes(view, &failure), qPrintable(failure));
    if (yMin < yMax) {
        QCOMPARE(view->axisY()->min(), yMin);
        QCOMPARE(view->axisY()->max(), yMax);
        QCOMPARE(view->axisY()->tickCount(), ticks);
    }
    QCOMPARE(view->titleText(), title);
    QCOMPARE(view->averageText(), average);
}

// Loads a good log first, so that there is a chart to keep, and then one whose lines end in a
// single CR LF. The row list and the path shown follow the second file, while the three points
// stay those of the first.
void AgnssChartsTest::lineEndsWithoutSecondCr()
{
    Drawing drawing;
    drawing.loadFile(writeFile(m_dir, QStringLiteral("fix.log"), golden(QStringLiteral("fix"))));
    QCOMPARE(points(drawing.view()).size(), 3);
    QByteArray crlf = golden(QStringLiteral("fix_rtk"));
    crlf.replace("\r\r\n", "\r\n");
    const QString path = writeFile(m_dir, QStringLiteral("crlf.log"), crlf);
    drawing.loadFile(path);
    // Rows of 8 fields are not kept (only the header is): nothing to chart, the chart stays as it was.
    QCOMPARE(drawing.rowCount(), 1);
    QCOMPARE(drawing.rows().at(0).value(1), QStringLiteral("Seq"));
    QCOMPARE(points(drawing.view()).size(), 3);
    QVERIFY(qAbs(points(drawing.view()).at(0).y() - 1.502) < 1e-4);
    QCOMPARE(drawing.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), path);
}

// The miss in row 2 stays on the chart as a point at -1 but is left out of the average: (8.5 +
// 9.5) / 2 = 9, where counting it would give 17 / 3, about 5.67.
void AgnssChartsTest::failedTestsNotAveraged()
{
    QByteArray log = golden(QStringLiteral("fix")).left(golden(QStringLiteral("fix")).indexOf("\r\r\n") + 3);
    log += row(1, QStringLiteral("8.5"), QStringLiteral("7"), QStringLiteral("1.5"), QStringLiteral("-1"));
    log += row(2, QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("1.5"), QStringLiteral("-1"));
    log += row(3, QStringLiteral("9.5"), QStringLiteral("8"), QStringLiteral("1.5"), QStringLiteral("-1"));
    Drawing drawing;
    drawing.loadFile(writeFile(m_dir, QStringLiteral("mixed.log"), log));
    drawing.comboBox()->setCurrentIndex(1);
    QCOMPARE(points(drawing.view()), (QList<QPointF>{{1, 8.5}, {2, -1}, {3, 9.5}}));
    QCOMPARE(drawing.view()->averageText(), QStringLiteral("平均时间:9"));
}

// With no time above zero there is nothing to average, and the text shows -1 instead of a quotient
// over zero rows.
void AgnssChartsTest::nothingAboveZero()
{
    Drawing drawing;
    drawing.loadFile(writeFile(m_dir, QStringLiteral("nofix.log"), golden(QStringLiteral("no_fix"))));
    drawing.comboBox()->setCurrentIndex(1);
    QCOMPARE(points(drawing.view()), (QList<QPointF>{{1, -1}, {2, -1}}));
    QCOMPARE(drawing.view()->averageText(), QStringLiteral("平均时间:-1"));
}

void AgnssChartsTest::subSecondPointsInsideAxes_data()
{
    // Result.log rows of a fast receiver (sub-second times) and the values of the measure charted.
    QTest::addColumn<int>("measure");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("usualRange"); // the values lie in the measure's usual range, which stays
    QTest::newRow("power-on") << 0 << QList<double>{0.199, 0.232, 0.205, 0.251, 0.214} << false;
    QTest::newRow("from reset") << 1 << QList<double>{0.412, 0.873, 0.655, 0.498, 0.902} << false;
    QTest::newRow("from banner") << 2 << QList<double>{0.213, 0.641, 0.450, 0.247, 0.688} << false;
    QTest::newRow("from reset, a miss among them") << 1 << QList<double>{0.412, 0.873, -1, 0.498, 0.902} << false;
    QTest::newRow("flat") << 1 << QList<double>{0.5, 0.5, 0.5} << false;
    QTest::newRow("RTK, inside -5 to 60 s") << 3 << QList<double>{0.8, 0.85, 0.9, 0.95, 0.99} << true;
}

void AgnssChartsTest::subSecondPointsInsideAxes()
{
    QFETCH(int, measure);
    QFETCH(QList<double>, values);
    QFETCH(bool, usualRange);
    QByteArray log = golden(QStringLiteral("fix")).left(golden(QStringLiteral("fix")).indexOf("\r\r\n") + 3);
    // Columns of row(): from reset, from the banner, power-on, RTK.
    const int column[] = {2, 0, 1, 3};
    for (int i = 0; i < values.size(); ++i) {
        QStringList columns{QStringLiteral("0.4"), QStringLiteral("0.3"), QStringLiteral("0.2"), QStringLiteral("0.9")};
        // Written without trailing zeros, unlike logOf(): 0.45 goes into the log as "0.45", so the
        // reader also meets times of fewer than three decimals.
        columns[column[measure]] = QString::number(values.at(i));
        log += row(i + 1, columns.at(0), columns.at(1), columns.at(2), columns.at(3));
    }
    Drawing drawing;
    drawing.show();
    drawing.loadFile(writeFile(m_dir, QStringLiteral("fast.log"), log));
    drawing.comboBox()->setCurrentIndex(measure);
    View *view = drawing.view();
    QCOMPARE(points(view).size(), values.size());
    QString failure;
    QVERIFY2(pointsInsideAxes(view, &failure), qPrintable(failure));
    const QValueAxis *y = view->axisY();
    // The fit checks below don't apply to a usual range: 0.8 to 0.99 covers only 0.19 of the 65 s
    // from -5 to 60.
    if (usualRange) {
        QCOMPARE(y->min(), -5.0);
        QCOMPARE(y->max(), 60.0);
        return;
    }
    // The values spread over a good part of the axis instead of lying as a line along its edge.
    const auto [lowest, highest] = std::minmax_element(values.cbegin(), values.cend());
    const double spread = *highest - *lowest;
    // For 0.412 to 0.902 the spread is 0.49, so the axis may be at most 0.98 wide. Equal values
    // have no spread and pass here; for them the label check below and the points check above
    // remain. A miss counts as the lowest value, -1.
    QVERIFY2(spread == 0 || spread >= 0.5 * (y->max() - y->min()),
             qPrintable(QStringLiteral("%1 to %2 on an axis of %3 to %4").arg(*lowest).arg(*highest).arg(y->min()).arg(y->max())));
    // Its tick labels tell the ticks apart.
    QStringList labels;
    const double step = (y->max() - y->min()) / (y->tickCount() - 1);
    // Formats each tick with the axis's own printf format. Ticks at 0.50 and 0.52 under one
    // decimal would both read 0.5, and removeDuplicates() would then return more than 0.
    for (int k = 0; k < y->tickCount(); ++k)
        labels << QString::asprintf(y->labelFormat().toLatin1().constData(), y->min() + k * step);
    QCOMPARE(labels.removeDuplicates(), 0);
}

void AgnssChartsTest::fittedAxisLabels_data()
{
    // Series whose values leave the measure's usual range, so that the axis is fitted to them
    // (Result.log holds 3 decimals).
    QTest::addColumn<int>("measure");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("flat") << 1 << QList<double>{0.5, 0.5, 0.5};
    QTest::newRow("nearly flat, 1 ms apart") << 1 << QList<double>{0.500, 0.501, 0.500, 0.502};
    QTest::newRow("nearly flat, 1 ms apart, above 20 s") << 1 << QList<double>{20.123, 20.124, 20.123};
    QTest::newRow("nearly flat, 3 ms apart") << 0 << QList<double>{1.502, 1.505, 1.503};
    QTest::newRow("ordinary, sub-second") << 2 << QList<double>{0.213, 0.641, 0.450, 0.247, 0.688};
    QTest::newRow("ordinary, slow") << 1 << QList<double>{20.5, 35.25, 28.9, 41.0};
    QTest::newRow("a miss among fast ones") << 1 << QList<double>{0.412, 0.873, -1, 0.498};
    // Ticks 2 or 5 times a power of ten apart, below 0.1: their labels need one decimal more than
    // the power's own.
    QTest::newRow("steps of 0.02") << 0 << QList<double>{0.500, 0.550, 0.580, 0.520};
    QTest::newRow("steps of 0.02, above 20 s") << 1 << QList<double>{20.500, 20.580, 20.550};
    QTest::newRow("steps of 0.05") << 0 << QList<double>{0.300, 0.450, 0.520};
    QTest::newRow("steps of 0.05, around 1 s") << 2 << QList<double>{0.950, 1.100, 1.170, 1.020};
    QTest::newRow("steps of 0.002") << 1 << QList<double>{0.500, 0.510, 0.505};
    QTest::newRow("steps of 0.005") << 0 << QList<double>{1.210, 1.230, 1.225};
}

// Reads the labels from the drawn scene, where subSecondPointsInsideAxes() only computes them from
// the axis format. The window must therefore be on screen before the labels are looked for.
void AgnssChartsTest::fittedAxisLabels()
{
    QFETCH(int, measure);
    QFETCH(QList<double>, values);
    Drawing drawing;
    drawing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&drawing));
    drawing.loadFile(writeFile(m_dir, QStringLiteral("labels.log"), logOf(measure, values)));
    drawing.comboBox()->setCurrentIndex(measure);
    View *view = drawing.view();
    QCOMPARE(points(view).size(), values.size());
    QString failure;
    QVERIFY2(pointsInsideAxes(view, &failure), qPrintable(failure));

    // Every tick has its label, each label stands once and tells its tick apart from its
    // neighbours, in order.
    QStringList labels;
    // Labels appear as the event loop lays out the chart, so the scene is read again at each try
    // for up to 5 s. The assignment inside the macro leaves the last reading in labels for the
    // checks that follow.
    QTRY_COMPARE_WITH_TIMEOUT((labels = drawnYLabels(view)).size(), view->axisY()->tickCount(), 5000);
    qInfo("%s", qPrintable(labels.join(QLatin1Char(' '))));
    QStringList distinct = labels;
    QVERIFY2(distinct.removeDuplicates() == 0, qPrintable(labels.join(QLatin1Char(' '))));
    // Comparing the numbers as well as the texts catches labels that differ only in form, such as
    // 0.5 and 0.50, and a label standing at the wrong height.
    for (int k = 1; k < labels.size(); ++k) {
        QVERIFY2(labels.at(k) != labels.at(k - 1), qPrintable(labels.join(QLatin1Char(' '))));
        QVERIFY2(labels.at(k).toDouble() > labels.at(k - 1).toDouble(), qPrintable(labels.join(QLatin1Char(' '))));
    }
}

// Pairs of counts on both sides of a step: 10 points still fit an axis to 10 and the 11th moves it
// to 50; 1000 fit one to 1000 and the 1001st moves it to 2000.
void AgnssChartsTest::xRangeByPointCount_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("xMax");
    QTest::newRow("10") << 10 << 10;
    QTest::newRow("11") << 11 << 50;
    QTest::newRow("1000") << 1000 << 1000;
    QTest::newRow("1001") << 1001 << 2000;
}

void AgnssChartsTest::xRangeByPointCount()
{
    QFETCH(int, rows);
    QFETCH(int, xMax);
    QByteArray log;
    // No header is written here, so a log of bare rows must load too, and rowCount() equals the
    // number of tests exactly.
    for (int i = 1; i <= rows; ++i)
        log += row(i, QStringLiteral("8.5"), QStringLiteral("7"), QStringLiteral("1.5"), QStringLiteral("-1"));
    Drawing drawing;
    drawing.loadFile(writeFile(m_dir, QStringLiteral("rows.log"), log));
    QCOMPARE(drawing.rowCount(), rows);
    QCOMPARE(drawing.view()->series()->count(), rows);
    QCOMPARE(drawing.view()->axisX()->max(), double(xMax));
}

// A file that can't be opened empties the row list and still shows its path, but the three points
// already drawn remain. After such a load the rows and the chart no longer match.
void AgnssChartsTest::missingFileKeepsChart()
{
    Drawing drawing;
    drawing.loadFile(writeFile(m_dir, QStringLiteral("fix2.log"), golden(QStringLiteral("fix"))));
    const QString missing = m_dir.filePath(QStringLiteral("no-such.log"));
    drawing.loadFile(missing);
    QCOMPARE(drawing.rowCount(), 0);
    QCOMPARE(points(drawing.view()).size(), 3);
    QCOMPARE(drawing.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), missing);
}

void AgnssChartsTest::hoverBubble()
{
    Drawing drawing;
    drawing.show();
    View *view = drawing.view();
    // The series' signal is emitted directly, so the test needs no mouse movement and the point
    // doesn't have to be part of the series.
    emit view->series()->hovered(QPointF(7, 12.34), true);
    Callout *bubble = view->currentCallout();
    QVERIFY(bubble);
    // The text rounds Y to one decimal (12.34 to 12.3) while the anchor keeps the full value,
    // which the position is computed from. The spaces before the line break and at the end are
    // part of the text.
    QCOMPARE(bubble->text(), QStringLiteral("X: 7 \nY: 12.3 "));
    QCOMPARE(bubble->anchor(), QPointF(7, 12.34));
    QVERIFY(bubble->isVisible());
    QCOMPARE(bubble->zValue(), 11.0);
    QCOMPARE(bubble->pos(), view->chart()->mapToPosition(QPointF(7, 12.34)) + QPointF(10, -50));
    emit view->series()->hovered(QPointF(7, 12.34), false);
    QVERIFY(!bubble->isVisible());
}

// A click keeps the bubble shown and puts another in its place as the current one. The next hover
// must write to that other bubble, so the first still reads X 3 and Y 20.0 afterwards.
void AgnssChartsTest::keptBubbles()
{
    Drawing drawing;
    drawing.show();
    View *view = drawing.view();
    emit view->series()->hovered(QPointF(3, 20), true);
    Callout *first = view->currentCallout();
    emit view->series()->clicked(QPointF(3, 20));
    QCOMPARE(view->keptCallouts(), QList<Callout *>{first});
    QVERIFY(view->currentCallout() != first);
    emit view->series()->hovered(QPointF(5, 30), true);
    QCOMPARE(first->text(), QStringLiteral("X: 3 \nY: 20.0 "));
    // A resize moves the kept bubble with its point.
    drawing.resize(1100, 900);
    // Both sides are evaluated anew at each try, so the wait ends once the bubble and the resized
    // chart agree.
    QTRY_COMPARE(first->pos(), view->chart()->mapToPosition(QPointF(3, 20)) + QPointF(10, -50));
}

// Y grows downwards, so (-30, 120) is an anchor 30 to the left of the bubble's origin and 120
// below it, and a negative y lies above it.
void AgnssChartsTest::bubblePointer_data()
{
    // The anchor's place relative to the bubble (item coordinates; the bubble starts at 0,0).
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("below left") << QPointF(-30, 120);
    QTest::newRow("above right") << QPointF(200, -40);
    QTest::newRow("left, mid height") << QPointF(-40, 15);
    QTest::newRow("right, mid height") << QPointF(180, 20);
    QTest::newRow("below, centre") << QPointF(30, 90);
}

void AgnssChartsTest::bubblePointer()
{
    QFETCH(QPointF, offset);
    Drawing drawing;
    drawing.show();
    View *view = drawing.view();
    emit view->series()->hovered(QPointF(500, 25), true);
    Callout *bubble = view->currentCallout();
    // Move the bubble so the anchor lies at the offset from its origin.
    const QPointF anchorOnChart = view->chart()->mapToPosition(bubble->anchor());
    // In item coordinates the anchor is its chart position minus the bubble's. With the anchor at
    // (400, 300) and an offset of (-30, 120), the bubble goes to (430, 180) and the anchor is at
    // (-30, 120) from it.
    bubble->setPos(anchorOnChart - offset);
    const QPainterPath outline = bubble->outline();
    const QRectF bounds = outline.boundingRect();
    // The pointer reaches the anchor, and the bounding rectangle holds it.
    QVERIFY(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(offset));
    // Qt repaints an item within its boundingRect(), so a pointer reaching outside would be cut
    // off or leave traces when the bubble moves. Half a pixel of slack allows for an anchor right
    // on the edge.
    QVERIFY(bubble->boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5).contains(offset));
}

void AgnssChartsTest::exportPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QStringLiteral("chart.png") << QByteArray("png");
    QTest::newRow("JPEG") << QStringLiteral("chart.jpg") << QByteArray("jpeg");
}

// The suffix of the chosen name decides the picture's format, which is read back from the saved
// file. The picture must be as large as the view, not the whole window.
void AgnssChartsTest::exportPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    Drawing drawing;
    drawing.show();
    drawing.loadFile(writeFile(m_dir, QStringLiteral("fix3.log"), golden(QStringLiteral("fix"))));
    auto dialogs = std::make_shared<FakeDialogs>();
    dialogs->answer = m_dir.filePath(name);
    drawing.setFileDialogs(dialogs);
    drawing.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    QCOMPARE(dialogs->captions, QStringList{QStringLiteral("save Image")});
    QCOMPARE(dialogs->filters, QStringList{QStringLiteral("Image Files (*.png *.jpg)")});
    QCOMPARE(drawing.findChild<QLineEdit *>(QStringLiteral("lineEdit_2"))->text(), dialogs->answer);
    QImageReader reader(dialogs->answer);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), drawing.view()->size());

    // Cancelled: nothing changes.
    dialogs->answer.clear();
    drawing.findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    // The line edit must still hold the path of the first export.
    QCOMPARE(drawing.findChild<QLineEdit *>(QStringLiteral("lineEdit_2"))->text(), m_dir.filePath(name));
}

// Creates the application object that the windows need and runs the slots. The moc output is
// included after it because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(AgnssChartsTest)
#include "tst_agnss_charts.moc"
