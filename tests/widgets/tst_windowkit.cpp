// Frameless window kit: border resize, minimise strip, title double click, drop above the top edge,
// title bar button mask.

#include "qcustomwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

namespace {

// The using lines make these base members public, so the test cases can read the window's state
// and reach its border, title and strip widgets directly.
class TestWindow : public QCustomWindow
{
public:
    using QCustomWindow::QCustomWindow;
    using QCustomWindow::m_bMaximized;
    using QCustomWindow::m_titleBar;
    using QCustomWindow::m_titleWidget;
    using QCustomWindow::m_leftBorder;
    using QCustomWindow::m_rightBorder;
    using QCustomWindow::m_bottomBorder;
    using QCustomWindow::minWidget;

    // Hides the window instead of deleting it, so a test can still read closeCount and the
    // window's state after the close button was clicked.
    void onCloseWindow() override
    {
        ++closeCount;
        hide();
    }
    void onRetranslateUI() override {}

    int closeCount = 0;
};

// Delivers the event synchronously: once sendEvent returns, the handlers have run and the caller
// can check the result at once. The buttons argument is the state after the event, so a release
// passes Qt::NoButton, while a press or a dragging move passes Qt::LeftButton.
void sendMouse(QWidget *target, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButtons buttons)
{
    // By Qt's convention no button causes a move; the ones held down are told through buttons
    // alone.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press at local in target, move the pointer by delta with the button held, release.
void drag(QWidget *target, QPoint local, QPoint delta, int holdMs = 0)
{
    // Taken once, before the first event. The target travels with the window during a drag, so
    // mapping again at a later step would count the window's own movement a second time.
    const QPoint global = target->mapToGlobal(local);
    sendMouse(target, QEvent::MouseButtonPress, local, global, Qt::LeftButton);
    // qWait runs the event loop, so timers of the window can fire while the button is down. With 0
    // no time is spent between press and first move.
    if (holdMs > 0)
        QTest::qWait(holdMs);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step exactly delta, so the release falls on
        // the position of the last move. A delta of (400, 0) gives 100, 200, 300 and 400.
        const QPoint step = delta * i / steps;
        sendMouse(target, QEvent::MouseMove, local + step, global + step, Qt::LeftButton);
    }
    sendMouse(target, QEvent::MouseButtonRelease, local + delta, global + delta, Qt::NoButton);
}

// findChild returns null when no button has this object name, and the callers use the result
// unchecked, so the name has to match exactly.
QPushButton *titleButton(TestWindow &w, const char *name)
{
    return w.m_titleBar->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestWindowKit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and, where there is a table, around
    // each of its rows. No case therefore starts from the window state another one left.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the function of the same name, which
    // then runs once per row.
    void resizeStopsAtMinimumSize_data();
    void resizeStopsAtMinimumSize();
    void minimiseStripAndRestore();
    void doubleClickTogglesMaximise();
    void dropAboveTopMaximises_data();
    void dropAboveTopMaximises();
    void dropKeepsWindowInsideParent_data();
    void dropKeepsWindowInsideParent();
    void buttonMask_data();
    void buttonMask();
    void closeButtonOnlyAsksSubclass();
    void styleSheetsStayBounded();
    void titleBarNeedsWindow();
    void englishTitlesUseArial();
    void titleFitsItsBar_data();
    void titleFitsItsBar();
    void topLevelWindowUsesSystemStates();

private:
    std::unique_ptr<QWidget> m_parent;
    // Owned by m_parent through Qt's parent and child relation, so it must not be deleted here; it
    // is valid between init and cleanup.
    TestWindow *m_window = nullptr;
};

// Sets up a 500 x 400 window at (100, 100) inside a 1000 x 800 parent. The expected rectangles and
// positions in the tests are worked out from these numbers, so changing one here means reworking
// them.
void TestWindowKit::init()
{
    m_parent = std::make_unique<QWidget>();
    m_parent->resize(1000, 800);
    m_window = new TestWindow(m_parent.get());
    m_window->setGeometry(100, 100, 500, 400);
    // Has to follow setGeometry: the restore checks expect exactly this rectangle to come back.
    m_window->storeNormalGeometry();
    m_window->setWindowTitle(QStringLiteral("测试窗口"));
    m_window->show();
    // A child becomes visible only together with its parent, and the tests rely on isVisible,
    // hence the wait for exposure below.
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
}

void TestWindowKit::cleanup()
{
    // Deletes the window along with its parent, so the plain pointer is cleared to keep it from
    // dangling.
    m_parent.reset();
    m_window = nullptr;
}

// The edge opposite the dragged one has to stay where it is. For the left edge that is x = 600:
// moving by 400 would leave a width of 100, so the width stops at 300 and x at 600 - 300 = 300.
void TestWindowKit::resizeStopsAtMinimumSize_data()
{
    QTest::addColumn<QString>("edge");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    // The window starts at (100, 100, 500, 400); the minimum is 300 x 200.
    QTest::newRow("left past minimum") << "left" << QPoint(400, 0) << QRect(300, 100, 300, 400);
    QTest::newRow("right past minimum") << "right" << QPoint(-400, 0) << QRect(100, 100, 300, 400);
    // The bottom edge stays at y = 500. Moving the top by 300 would leave a height of 100, so it
    // stops at 200 and y ends at 500 - 200 = 300.
    QTest::newRow("top past minimum") << "top" << QPoint(0, 300) << QRect(100, 300, 500, 200);
    QTest::newRow("bottom past minimum") << "bottom" << QPoint(0, -300) << QRect(100, 100, 500, 200);
    QTest::newRow("right wider") << "right" << QPoint(50, 0) << QRect(100, 100, 550, 400);
    // Growing to the left changes position and width together: x goes from 100 to 60 and the width
    // from 500 to 540, which keeps the right edge at 600.
    QTest::newRow("left wider") << "left" << QPoint(-40, 0) << QRect(60, 100, 540, 400);
}

void TestWindowKit::resizeStopsAtMinimumSize()
{
    QFETCH(QString, edge);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);

    // Each press lands 2 pixels from the outer edge. The top is grabbed through the title widget,
    // the other three through border widgets of their own, and the final else takes the bottom.
    QWidget *target = nullptr;
    QPoint local;
    if (edge == "left") {
        target = m_window->m_leftBorder;
        local = QPoint(2, 100);
    } else if (edge == "right") {
        target = m_window->m_rightBorder;
        local = QPoint(target->width() - 2, 100);
    } else if (edge == "top") {
        target = m_window->m_titleWidget;
        local = QPoint(200, 2);
    } else {
        target = m_window->m_bottomBorder;
        local = QPoint(200, target->height() - 2);
    }
    drag(target, local, delta);
    QCOMPARE(m_window->geometry(), expected);
}

void TestWindowKit::minimiseStripAndRestore()
{
    titleButton(*m_window, "MinButton")->click();
    QVERIFY(m_window->isHidden());
    QVERIFY(m_window->minWidget->isVisible());
    // The strip has to belong to the window's parent: as a child of the hidden window it could not
    // be visible.
    QCOMPARE(m_window->minWidget->parentWidget(), m_parent.get());
    // With the parent 800 high this is (-10, 755).
    QCOMPARE(m_window->minWidget->pos(), QPoint(-10, m_parent->height() - 45));

    // Restore of a normal window: back to its normal geometry.
    m_window->minWidget->restoreButton()->click();
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->minWidget->isHidden());
    QCOMPARE(m_window->geometry(), QRect(100, 100, 500, 400));
    QVERIFY(!m_window->m_bMaximized);

    // A maximised window comes back maximised.
    titleButton(*m_window, "MaxButton")->click();
    // Maximised inside a parent means filling it: (0, 0, 1000, 800) in the parent's coordinates.
    QCOMPARE(m_window->geometry(), m_parent->rect());
    titleButton(*m_window, "MinButton")->click();
    QVERIFY(m_window->isHidden());
    m_window->minWidget->restoreButton()->click();
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->m_bMaximized);
    QCOMPARE(m_window->geometry(), m_parent->rect());

    // The strip's maximise button maximises a minimised normal window.
    titleButton(*m_window, "MaxButton")->click();
    // The normal rectangle has to survive being maximised, minimised and brought back in between.
    QCOMPARE(m_window->geometry(), QRect(100, 100, 500, 400));
    titleButton(*m_window, "MinButton")->click();
    m_window->minWidget->maximizeButton()->click();
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->minWidget->isHidden());
    QCOMPARE(m_window->geometry(), m_parent->rect());
}

void TestWindowKit::doubleClickTogglesMaximise()
{
    QTitleBar *bar = m_window->m_titleBar;
    // Far below the y = 2 at which the resize test grabs the top edge, so this press is meant for
    // the bar itself.
    const QPoint local(100, 20);
    // Follows the order Qt uses for a real double click, where the second press arrives as
    // MouseButtonDblClick. The global position is mapped anew on each call because the bar moves
    // when the window changes between normal and maximised.
    auto doubleClick = [&] {
        const QPoint global = bar->mapToGlobal(local);
        sendMouse(bar, QEvent::MouseButtonPress, local, global, Qt::LeftButton);
        sendMouse(bar, QEvent::MouseButtonRelease, local, global, Qt::NoButton);
        sendMouse(bar, QEvent::MouseButtonDblClick, local, global, Qt::LeftButton);
        sendMouse(bar, QEvent::MouseButtonRelease, local, global, Qt::NoButton);
    };

    doubleClick();
    QVERIFY(m_window->m_bMaximized);
    QCOMPARE(m_window->geometry(), m_parent->rect());
    // The tooltip names what the next click will do, so it changes with the state.
    QCOMPARE(titleButton(*m_window, "MaxButton")->toolTip(), QStringLiteral("向下还原"));

    // Dragging a maximised window by its bar does nothing.
    drag(bar, local, QPoint(120, 80));
    QCOMPARE(m_window->geometry(), m_parent->rect());

    doubleClick();
    QVERIFY(!m_window->m_bMaximized);
    QCOMPARE(m_window->geometry(), QRect(100, 100, 500, 400));
    QCOMPARE(titleButton(*m_window, "MaxButton")->toolTip(), QStringLiteral("最大化"));

    // Without a usable maximise button a double click changes nothing.
    m_window->m_titleBar->setButtonsEnabled(QCustomAttrs::Maximize, false);
    doubleClick();
    QVERIFY(!m_window->m_bMaximized);
    // Enabled again first, so that the next double click tests only the missing button and not the
    // disabled one.
    m_window->m_titleBar->setButtonsEnabled(QCustomAttrs::Maximize, true);
    m_window->m_titleBar->setWindowButtons(QCustomAttrs::Minimize | QCustomAttrs::Close);
    doubleClick();
    QVERIFY(!m_window->m_bMaximized);
    QCOMPARE(m_window->geometry(), QRect(100, 100, 500, 400));
}

void TestWindowKit::dropAboveTopMaximises_data()
{
    // The values are button masks: 7 shows all three buttons, 5 leaves out the maximise button.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("maximise button shown") << 7 << true;
    QTest::newRow("maximise button hidden") << 5 << false;
}

void TestWindowKit::dropAboveTopMaximises()
{
    QFETCH(int, buttons);
    QFETCH(bool, maximised);
    m_window->m_titleBar->setWindowButtons(buttons);

    // Held longer than the title timer: the pre-drag geometry is kept as the normal one.
    drag(m_window->m_titleBar, QPoint(100, 20), QPoint(30, -150), 600);

    // The window goes up from y = 100 by 150 to -50, above the parent's top edge. Only with the
    // maximise button shown may that maximise it.
    QCOMPARE(m_window->m_bMaximized, maximised);
    if (maximised) {
        QCOMPARE(m_window->geometry(), m_parent->rect());
        // Restoring returns to the pre-drag rectangle with its top at 10.
        m_window->onMaxButton();
        // Built from two inclusive corners, so this is 500 wide and 490 high: the top moved from
        // 100 to 10 while the bottom edge kept its place.
        QCOMPARE(m_window->geometry(), QRect(QPoint(100, 10), QPoint(599, 499)));
    } else {
        // Without maximising, the window keeps its size and the sideways movement of 30, and only
        // its top is set to 10.
        QCOMPARE(m_window->geometry(), QRect(130, 10, 500, 400));
    }
}

void TestWindowKit::dropKeepsWindowInsideParent_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("expectedPos");
    // The drop would put the top at 780; it is pulled up to 800 - 400 = 400, so the whole height
    // fits.
    QTest::newRow("near the bottom") << QPoint(0, 680) << QPoint(100, 400);
    QTest::newRow("almost out at the left") << QPoint(-450, 0) << QPoint(0, 100);
    // Unlike at the left, the window need not fit completely: the drop at x = 850 is moved back to
    // 800, which leaves 200 of its 500 pixels inside the parent.
    QTest::newRow("almost out at the right") << QPoint(750, 0) << QPoint(800, 100);
    QTest::newRow("inside") << QPoint(50, 50) << QPoint(150, 150);
}

void TestWindowKit::dropKeepsWindowInsideParent()
{
    QFETCH(QPoint, delta);
    QFETCH(QPoint, expectedPos);
    drag(m_window->m_titleBar, QPoint(100, 20), delta);
    QCOMPARE(m_window->pos(), expectedPos);
    QCOMPARE(m_window->size(), QSize(500, 400));
}

void TestWindowKit::buttonMask_data()
{
    // The mask adds up 1 for minimise, 2 for maximise and 4 for close, so 5 is minimise and close.
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("minShown");
    QTest::addColumn<bool>("maxShown");
    QTest::addColumn<bool>("closeShown");
    QTest::newRow("all") << 7 << true << true << true;
    QTest::newRow("close only") << 4 << false << false << true;
    QTest::newRow("minimise and close") << 5 << true << false << true;
    QTest::newRow("maximise and close") << 6 << false << true << true;
    QTest::newRow("none") << 0 << false << false << false;
}

void TestWindowKit::buttonMask()
{
    QFETCH(int, mask);
    QFETCH(bool, minShown);
    QFETCH(bool, maxShown);
    QFETCH(bool, closeShown);

    m_window->m_titleBar->setWindowButtons(mask);
    QCOMPARE(titleButton(*m_window, "MinButton")->isVisible(), minShown);
    QCOMPARE(titleButton(*m_window, "MaxButton")->isVisible(), maxShown);
    QCOMPARE(titleButton(*m_window, "CloseButton")->isVisible(), closeShown);
    // The mask must also read back unchanged, not just show the right buttons.
    QCOMPARE(int(m_window->m_titleBar->windowButtons()), mask);
}

void TestWindowKit::closeButtonOnlyAsksSubclass()
{
    // QPointer turns null when the object is deleted, which makes a deletion visible without
    // touching freed memory.
    QPointer<TestWindow> window(m_window);
    titleButton(*m_window, "CloseButton")->click();
    QCOMPARE(m_window->closeCount, 1);
    QVERIFY(m_window->isHidden());
    // Carries out any deleteLater still waiting. Without this the check below would pass even if
    // the click had scheduled a deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
}

void TestWindowKit::styleSheetsStayBounded()
{
    QPushButton *maxButton = titleButton(*m_window, "MaxButton");
    // Two toggles pass through both states once and end in the normal one, so the sizes taken next
    // already contain whatever a first change adds.
    m_window->onMaxButton();
    m_window->onMaxButton();
    const int buttonSheet = maxButton->styleSheet().size();
    // The comma expression retranslates first and then measures, so the baseline comes from the
    // same call that the loop repeats.
    const int barSheet = (m_window->m_titleBar->onRetranslateUI(), m_window->m_titleBar->styleSheet().size());
    // The count has to be even: the window then ends in the state in which the baseline was
    // measured.
    for (int i = 0; i < 20; ++i) {
        m_window->onMaxButton();
        m_window->m_titleBar->onRetranslateUI();
    }
    QCOMPARE(maxButton->styleSheet().size(), buttonSheet);
    QCOMPARE(m_window->m_titleBar->styleSheet().size(), barSheet);
    QVERIFY(m_window->m_titleBar->styleSheet().endsWith(QStringLiteral("#TitleLabel{font-family:SimHei;}")));

    // A child added again keeps one copy of the tool-bar rules.
    auto *child = new QWidget(m_window);
    const int childSheet = child->styleSheet().size();
    // Guards the comparison below, which two empty sheets would pass as well.
    QVERIFY(childSheet > 0);
    // Taking the child out and putting it back makes the window see it as added a second time.
    child->setParent(nullptr);
    child->setParent(m_window);
    QCOMPARE(child->styleSheet().size(), childSheet);
    delete child;
}

void TestWindowKit::titleBarNeedsWindow()
{
    // Passes only for std::invalid_argument; no exception or one of another type fails the test.
    QVERIFY_EXCEPTION_THROWN(QTitleBar(nullptr), std::invalid_argument);
}

void TestWindowKit::englishTitlesUseArial()
{
    // Comes before the load, which reads the translation from a resource path.
    initWidgetResources();
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/widgets_en.qm")));
    QCoreApplication::installTranslator(&english);
    // Called directly, so the new texts can be checked without waiting for a language change
    // event.
    m_window->m_titleBar->onRetranslateUI();
    m_window->minWidget->onRetranslateUI();
    QCOMPARE(titleButton(*m_window, "MinButton")->toolTip(), QStringLiteral("Minimize"));
    QCOMPARE(m_window->minWidget->restoreButton()->toolTip(), QStringLiteral("Restore"));
    QVERIFY(m_window->m_titleBar->styleSheet().endsWith(QStringLiteral("#TitleLabel{font-family:Arial;}")));

    // Without the translator the source texts, which are Chinese, come back. If a check above
    // returns early, the translator's destructor removes it.
    QCoreApplication::removeTranslator(&english);
    m_window->m_titleBar->onRetranslateUI();
    QCOMPARE(titleButton(*m_window, "MinButton")->toolTip(), QStringLiteral("最小化"));
    QVERIFY(m_window->m_titleBar->styleSheet().endsWith(QStringLiteral("#TitleLabel{font-family:SimHei;}")));
}

void TestWindowKit::titleFitsItsBar_data()
{
    // Room for the title, as a share of the title's width at its full size.
    QTest::addColumn<double>("room");
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<bool>("whole");
    QTest::newRow("room to spare") << 1.2 << false << true;
    QTest::newRow("a little short: smaller, whole") << 0.8 << true << true;
    QTest::newRow("far too short: smallest, cut") << 0.3 << true << false;
}

void TestWindowKit::titleFitsItsBar()
{
    QFETCH(double, room);
    QFETCH(bool, smaller);
    QFETCH(bool, whole);
    const QString title = QStringLiteral("Receiver Configurations");
    m_window->setWindowTitle(title);
    // Looked up as a QLabel by object name and then cast; null means the title is not drawn by a
    // QTitleLabel.
    auto *label = dynamic_cast<QTitleLabel *>(m_window->m_titleBar->findChild<QLabel *>(QStringLiteral("TitleLabel")));
    QVERIFY(label);
    const QFont full = label->font();
    // Fixes the full size at 20 pixels, the number the shrinking is measured against below.
    QCOMPARE(QFontInfo(full).pixelSize(), 20);
    const int needed = QFontMetrics(full).horizontalAdvance(title);
    // What the window spends besides the title stays the same at any width.
    const int chrome = m_window->width() - label->contentsRect().width();
    // Adding the fixed share back gives the label about needed * room pixels: for a title 250 wide
    // and a room of 0.8 that is 200. The qMax keeps the request from falling below the window's
    // minimum width.
    m_window->resize(qMax(chrome + int(needed * room), m_window->minimumWidth()), m_window->height());
    // Lets pending layout work run, so the label has its new width before it is asked what it
    // shows.
    QCoreApplication::processEvents();

    const QFont shown = label->shownFont();
    const QString text = label->shownText();
    QCOMPARE(QFontInfo(shown).pixelSize() < 20, smaller);
    QVERIFY(QFontInfo(shown).pixelSize() >= QTitleLabel::SmallestPixelSize);
    QCOMPARE(text == title, whole);
    // A cut title has to end in U+2026, the single ellipsis character.
    if (!whole)
        QVERIFY(text.endsWith(QChar(0x2026)));
    QVERIFY(QFontMetrics(shown).horizontalAdvance(text) <= label->contentsRect().width());
    // The buttons keep their place at the right: the title never pushes them out.
    QVERIFY(titleButton(*m_window, "CloseButton")->geometry().right() < m_window->m_titleBar->width());
}

void TestWindowKit::topLevelWindowUsesSystemStates()
{
    // Lives on the stack, so the close at the end may hide it but not delete it.
    TestWindow window(nullptr);
    window.resize(500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.minWidget->isHidden());

    window.onMaxButton();
    // The window system may change the state later than the call, so this retries while events are
    // processed.
    QTRY_VERIFY(window.isMaximized());
    QVERIFY(window.m_bMaximized);
    window.onMaxButton();
    QTRY_VERIFY(!window.isMaximized());
    QVERIFY(!window.m_bMaximized);

    // Without a parent the close button closes the window itself; the subclass is not asked.
    titleButton(window, "CloseButton")->click();
    QVERIFY(window.isHidden());
    QCOMPARE(window.closeCount, 0);
}

// Supplies main with a QApplication. The moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(TestWindowKit)
#include "tst_windowkit.moc"
