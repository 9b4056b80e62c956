// Where a sub-window opens: inside the work area, and clear of the windows shown there when the
// area has room, else where it covers the least of them. Where a top-level window opens: inside a
// screen's work area, centred at its first opening.
#include "qcustomwindow.h"
#include "windowplacement.h"

#include <QtTest>

using namespace WindowPlacement;

namespace {

class Window : public QCustomWindow
{
public:
    using QCustomWindow::QCustomWindow;
    void onCloseWindow() override { hide(); }
    void onRetranslateUI() override {}
};

} // namespace

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placed_data();
    void placed();
    void noRoomCoversTheLeast();
    void amongTheWindowsOfAnArea();
    void topLevelInsideTheWorkArea_data();
    void topLevelInsideTheWorkArea();
    void topLevelFrameInsideTheWorkArea();
};

void WindowPlacementTest::placed_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QList<QRect>>("shown");
    QTest::addColumn<QRect>("wished");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");
    const QRect area(0, 0, 1600, 900);
    const QSize min(300, 200);
    QTest::newRow("nothing shown: the wished place") << area << QList<QRect>{} << QRect(300, 20, 500, 400) << min
                                                    << QRect(300, 20, 500, 400);
    QTest::newRow("beside a window: the wished place")
        << area << QList<QRect>{QRect(10, 10, 280, 400)} << QRect(300, 20, 500, 400) << min << QRect(300, 20, 500, 400);
    QTest::newRow("taller than the area: as tall as the area")
        << QRect(0, 0, 1266, 620) << QList<QRect>{} << QRect(40, 10, 900, 700) << min << QRect(40, 0, 900, 620);
    QTest::newRow("past the right edge: pulled in") << area << QList<QRect>{} << QRect(1400, 100, 400, 300) << min
                                                   << QRect(1200, 100, 400, 300);
    QTest::newRow("minimum larger than the area: top left kept in")
        << QRect(0, 0, 450, 350) << QList<QRect>{} << QRect(30, 30, 400, 300) << QSize(500, 400)
        << QRect(0, 0, 500, 400);
    QTest::newRow("onto a shown window: the nearest free place")
        << area << QList<QRect>{QRect(300, 20, 500, 400)} << QRect(300, 20, 500, 400) << min << QRect(300, 430, 500, 400);
    // No free place: as little of the first window covered as the area allows.
    QTest::newRow("a second window at the spot of the first")
        << area << QList<QRect>{QRect(440, 20, 800, 600)} << QRect(440, 20, 800, 600) << min << QRect(0, 300, 800, 600);
}

void WindowPlacementTest::placed()
{
    QFETCH(QRect, area);
    QFETCH(QList<QRect>, shown);
    QFETCH(QRect, wished);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    QCOMPARE(clearOf(wished, minimum, area, shown), expected);
}

void WindowPlacementTest::noRoomCoversTheLeast()
{
    // The default arrangement of a small screen fills the area: a replay window (800 x 190) opened
    // over it covers the least it can (title bars counting more), no more than any other place.
    const QRect area(0, 0, 1266, 620);
    const QList<QRect> shown{QRect(10, 10, 336, 295), QRect(356, 10, 423, 295), QRect(10, 315, 769, 295),
                             QRect(789, 10, 466, 600)};
    const QRect wished(316, 215, 800, 190);
    const QRect placed = clearOf(wished, QSize(300, 120), area, shown);
    QVERIFY(area.contains(placed));
    QCOMPARE(placed.size(), wished.size());
    const qint64 least = coveredArea(placed, shown);
    QVERIFY(least < coveredArea(wished, shown));
    for (int y = area.top(); y + placed.height() <= area.bottom() + 1; ++y) {
        for (int x = area.left(); x + placed.width() <= area.right() + 1; ++x) {
            const qint64 here = coveredArea(QRect(QPoint(x, y), placed.size()), shown);
            if (here < least)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) covers %3 < %4").arg(x).arg(y).arg(here).arg(least)));
        }
    }
    // Every other window can still be taken by its title bar.
    for (const QRect &s : shown)
        QVERIFY(!placed.intersects(QRect(s.topLeft(), QSize(s.width(), TitleBarHeight))));
}

void WindowPlacementTest::amongTheWindowsOfAnArea()
{
    QWidget area;
    area.resize(1600, 900);
    Window shown(&area), hidden(&area), maximised(&area), opened(&area);
    shown.setGeometry(300, 20, 500, 400);
    hidden.setGeometry(300, 430, 500, 400);
    maximised.setGeometry(area.rect());
    // A form made for a larger screen.
    Window large(&area);
    large.setMinimumSize(800, 1000);
    large.hide();
    area.show();
    shown.show();
    maximised.show();
    hidden.hide();

    // The hidden window and the one filling the area (maximised) are not in the way.
    const QRect given = place(&opened, QRect(300, 20, 500, 400), &area, true);
    QCOMPARE(given, QRect(300, 430, 500, 400));
    QCOMPARE(opened.geometry(), given);
    // A minimum larger than the area is lowered to it: the window stays inside.
    QCOMPARE(place(&large, QRect(40, 10, 900, 1000), &area, false), QRect(40, 0, 900, 900));
    QCOMPARE(large.minimumSize(), QSize(800, 900));
    // A later opening only pulls the window back into the area.
    area.resize(1000, 600);
    QCOMPARE(place(&opened, opened.geometry(), &area, false), QRect(300, 200, 500, 400));

    // A window of another parent (the main window) opens inside the area's rectangle in it.
    QWidget top;
    top.resize(1700, 1000);
    QWidget viewArea(&top);
    viewArea.setGeometry(100, 60, 1600, 860);
    Window child(&top);
    QCOMPARE(place(&child, QRect(300, 350, 800, 500), &viewArea, true), QRect(300, 350, 800, 500));
    QCOMPARE(place(&child, QRect(300, 700, 800, 500), &viewArea, true), QRect(300, 420, 800, 500));
}

void WindowPlacementTest::topLevelInsideTheWorkArea_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<QRect>("geometry"); // before the opening
    QTest::addColumn<QRect>("expected");
    const QRect large(0, 0, 1920, 1040);
    const QRect small(0, 28, 1366, 740);
    QTest::newRow("first opening, room: own size, centred") << large << false << QRect(0, 0, 951, 784)
                                                            << QRect(484, 128, 951, 784);
    QTest::newRow("first opening, too tall: as tall as the area") << small << false << QRect(0, 0, 951, 784)
                                                                  << QRect(207, 28, 951, 740);
    QTest::newRow("opened before: its place") << large << true << QRect(100, 50, 951, 784) << QRect(100, 50, 951, 784);
    QTest::newRow("opened before, partly outside: pulled in") << small << true << QRect(600, 200, 951, 784)
                                                              << QRect(415, 28, 951, 740);
}

void WindowPlacementTest::topLevelInsideTheWorkArea()
{
    QFETCH(QRect, workArea);
    QFETCH(bool, shownBefore);
    QFETCH(QRect, geometry);
    QFETCH(QRect, expected);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setMinimumSize(300, 200);
    if (shownBefore) {
        window.show();
        window.hide();
    }
    window.setGeometry(geometry);
    QCOMPARE(placeTopLevel(&window, workArea), expected);
    QCOMPARE(window.geometry(), expected);
}

void WindowPlacementTest::topLevelFrameInsideTheWorkArea()
{
    // Once shown, a window knows its frame: the frame, not only the content, fits into the area.
    QWidget window;
    window.setMinimumSize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.hide();
    window.setGeometry(600, 200, 951, 784);
    const QSize frame = window.frameGeometry().size() - window.size();
    const QRect area(0, 28, 1366, 740);
    placeTopLevel(&window, area);
    QVERIFY2(area.contains(window.frameGeometry()), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                                    .arg(window.frameGeometry().x())
                                                                    .arg(window.frameGeometry().y())
                                                                    .arg(window.frameGeometry().width())
                                                                    .arg(window.frameGeometry().height())));
    QCOMPARE(window.size(), QSize(951, 740 - frame.height()));
}

QTEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
