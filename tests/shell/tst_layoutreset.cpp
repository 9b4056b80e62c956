/*
 * Checks resetLayoutGeometry() against fixed rectangles for two area sizes; geometry_data()
 * supplies the rows and Qt Test runs geometry() once per row, without a GUI application.
 */
#include "layoutreset.h"

#include <QtTest>

class LayoutResetTest : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
};

void LayoutResetTest::geometry_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QRect>("satDistribution");
    QTest::addColumn<QRect>("output");
    QTest::addColumn<QRect>("satTracking");
    QTest::addColumn<QRect>("map");
    QTest::addColumn<QPoint>("locate");
    // The gaps are 10 pixels: 420 + 10 + 540 gives the 970 of satTracking, the map starts at 990
    // and ends at 1590, and (800 - 30) / 2 gives the two heights of 385.
    QTest::newRow("1600x800") << QSize(1600, 800) << QRect(10, 10, 420, 385) << QRect(440, 10, 540, 385)
                              << QRect(10, 405, 970, 385) << QRect(990, 10, 600, 780) << QPoint(1000, 420);
    // Odd sizes: every term truncates on its own (W * 7 / 20 is computed before dividing).
    QTest::newRow("1333x677") << QSize(1333, 677) << QRect(10, 10, 353, 323) << QRect(373, 10, 446, 323)
                              << QRect(10, 343, 809, 323) << QRect(829, 10, 493, 657) << QPoint(839, 297);
}

void LayoutResetTest::geometry()
{
    QFETCH(QSize, area);
    const ResetLayout layout = resetLayoutGeometry(area);
    QTEST(layout.satDistribution, "satDistribution");
    QTEST(layout.output, "output");
    QTEST(layout.satTracking, "satTracking");
    QTEST(layout.map, "map");
    QTEST(layout.locate, "locate");
}

QTEST_GUILESS_MAIN(LayoutResetTest)
#include "tst_layoutreset.moc"
