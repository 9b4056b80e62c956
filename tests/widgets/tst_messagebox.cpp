// Message box: answers of exec driven by timers, buttons shown, default button, placement, reuse.

#include "messagewidget.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Searches the box's whole child tree by object name and returns null when nothing matches. The
// tests dereference the result directly, so the names used here must stay equal to the object
// names set in the box.
QPushButton *button(MessageWidget &box, const char *name)
{
    return box.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// Qt Test runs the private slots in declaration order, feeds a test from the slot of the same name
// ending in _data, and calls init and cleanup around each data row. The runWith overloads are
// plain private methods, so they are not run as tests.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void buttonsShown_data();
    void buttonsShown();
    void centredOnParent_data();
    void centredOnParent();
    void insideTheScreen_data();
    void insideTheScreen();
    void confirmAsksOnce_data();
    void confirmAsksOnce();
    void reusedAfterAnswer();
    void deletedWhileOpen();

private:
    // Runs exec over the test's window (or over `caller`) with action fired from a timer once the
    // box is open.
    int runWith(MessageWidget &box, int buttons, int defaultButton, std::function<void()> action);
    int runWith(QWidget *caller, MessageWidget &box, int buttons, int defaultButton, std::function<void()> action);

    // Top-level window that the boxes open over. It is rebuilt for each row, so a resize or move
    // in one row cannot affect the next.
    std::unique_ptr<QWidget> m_parent;
};

void TestMessageBox::init()
{
    m_parent = std::make_unique<QWidget>();
    m_parent->resize(1000, 800);
    m_parent->show();
    // The box is placed relative to this window, so it must really be on screen before a test
    // opens one.
    QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
}

void TestMessageBox::cleanup()
{
    // Also deletes the child widgets that tests create under the window, and cancels timers that
    // use it as their context.
    m_parent.reset();
}

int TestMessageBox::runWith(MessageWidget &box, int buttons, int defaultButton, std::function<void()> action)
{
    return runWith(m_parent.get(), box, buttons, defaultButton, std::move(action));
}

int TestMessageBox::runWith(QWidget *caller, MessageWidget &box, int buttons, int defaultButton,
                            std::function<void()> action)
{
    bool fired = false;
    // Scheduled before exec because exec blocks until the box is answered; its event loop is what
    // delivers the timer. With the box as context, the timer is dropped if the box is destroyed
    // first.
    QTimer::singleShot(50, &box, [&] {
        fired = true;
        action();
    });
    // A safety net so a broken box cannot hang the test.
    QTimer::singleShot(10000, &box, [&box] { box.close(); });
    const int answer = box.exec(caller, QStringLiteral("提示"), QStringLiteral("是否继续?"), buttons, defaultButton);
    // Reached with fired still false when exec returned before the 50 ms were up. This only logs;
    // the caller's comparison of the answer decides the result.
    if (!fired)
        qWarning("action did not run");
    return answer;
}

void TestMessageBox::answers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("expected");
    QTest::newRow("accept button") << "accept" << 0x400 << 1;
    QTest::newRow("reject button") << "reject" << 0x400 << 0;
    QTest::newRow("title bar close") << "titleClose" << 0x400 << 0;
    // Closing from code gives -1, which keeps "no answer" apart from the 0 of a reject or a title
    // bar close.
    QTest::newRow("closed by someone else") << "close" << 0x400 << -1;
    QTest::newRow("enter, default accept") << "enter" << 0x400 << 1;
    QTest::newRow("enter, no default given") << "enter" << 0 << 1;
    QTest::newRow("enter, default reject") << "enter" << 0x400000 << 0;
}

void TestMessageBox::answers()
{
    QFETCH(QString, action);
    QFETCH(int, defaultButton);
    QFETCH(int, expected);

    MessageWidget box;
    // A failing check inside the lambda leaves the lambda, not the test. The box then stays open
    // until the 10 s timer closes it, and exec gives -1.
    const int answer = runWith(box, 0x400400, defaultButton, [&] {
        QVERIFY(box.isVisible());
        if (action == "accept") {
            button(box, "AcceptBtn")->click();
        } else if (action == "reject") {
            button(box, "RejectBtn")->click();
        } else if (action == "titleClose") {
            button(box, "CloseButton")->click();
        } else if (action == "close") {
            box.close();
        } else {
            // Enter is sent to whatever holds the focus inside the box, so these rows test that
            // exec focused the default button. With 0 given, focus is expected on AcceptBtn.
            QWidget *focus = box.focusWidget();
            QVERIFY(focus);
            QCOMPARE(focus->objectName(),
                     QString(defaultButton == 0x400000 ? "RejectBtn" : "AcceptBtn"));
            QTest::keyClick(focus, Qt::Key_Return);
        }
    });
    QCOMPARE(answer, expected);
    QVERIFY(box.isHidden());
    // Only an explicit accept is consent.
    QCOMPARE(answer == MessageWidget::Accepted, expected == 1);
}

void TestMessageBox::buttonsShown_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("acceptShown");
    QTest::addColumn<bool>("rejectShown");
    // The buttons value combines the numbers used for the defaults: 0x400 shows AcceptBtn, and
    // 0x400400, which is 0x400 | 0x400000, shows RejectBtn as well.
    QTest::newRow("accept only") << 0x400 << true << false;
    QTest::newRow("both") << 0x400400 << true << true;
    QTest::newRow("none") << 0 << false << false;
}

void TestMessageBox::buttonsShown()
{
    QFETCH(int, buttons);
    QFETCH(bool, acceptShown);
    QFETCH(bool, rejectShown);

    MessageWidget box;
    bool accept = false, reject = false, close = false, minimise = false;
    QString title, text;
    // State is copied out while the box is open, because isVisible is false for children of a
    // hidden box. Comparing after exec also means that a mismatch cannot skip the click that ends
    // it.
    const int answer = runWith(box, buttons, 0, [&] {
        accept = button(box, "AcceptBtn")->isVisible();
        reject = button(box, "RejectBtn")->isVisible();
        close = button(box, "CloseButton")->isVisible();
        minimise = button(box, "MinButton")->isVisible();
        title = box.windowTitle();
        text = box.findChild<QLabel *>(QStringLiteral("InfoLabel"))->text();
        // The title bar button is the one way out that all rows share, since the last row shows
        // neither answer button.
        button(box, "CloseButton")->click();
    });
    QCOMPARE(accept, acceptShown);
    QCOMPARE(reject, rejectShown);
    QVERIFY(close);
    QVERIFY(!minimise);
    QCOMPARE(title, QStringLiteral("提示"));
    QCOMPARE(text, QStringLiteral("是否继续?"));
    QCOMPARE(answer, 0);
}

void TestMessageBox::centredOnParent_data()
{
    QTest::addColumn<QSize>("parentSize");
    QTest::addColumn<bool>("fits");
    QTest::newRow("large parent") << QSize(700, 500) << true;
    // Its title bar and close button stay inside the window.
    QTest::newRow("parent smaller than the box") << QSize(301, 150) << false;
}

void TestMessageBox::centredOnParent()
{
    QFETCH(QSize, parentSize);
    QFETCH(bool, fits);
    m_parent->resize(parentSize);

    MessageWidget box;
    QPoint pos;
    QSize size;
    runWith(box, 0x400, 0, [&] {
        // The box is a child widget, so pos is in the parent's coordinates. For example, a 400x200
        // box in the 700x500 parent belongs at (350 - 200, 250 - 100) = (150, 150).
        pos = box.pos();
        size = box.size();
        button(box, "AcceptBtn")->click();
    });
    QCOMPARE(box.parentWidget(), m_parent.get());
    QCOMPARE(pos, fits ? QPoint(parentSize.width() / 2 - size.width() / 2, parentSize.height() / 2 - size.height() / 2)
                       : QPoint(0, 0));
}

void TestMessageBox::insideTheScreen_data()
{
    // The caller is a window inside the top-level window (as a view inside the main window's area).
    QTest::addColumn<QRect>("host");   // the top-level window, in screen coordinates
    QTest::addColumn<QRect>("caller"); // the caller's window, in the host's coordinates
    QTest::addColumn<bool>("callerShown");
    QTest::addColumn<QString>("centredOn"); // "caller" or "host"
    QTest::newRow("caller with room") << QRect(0, 0, 780, 580) << QRect(20, 20, 740, 540) << true << "caller";
    // The caller spans x 480 to 769, with its centre at 624, while the host's centre is at 389, so
    // the two anchors cannot be confused.
    QTest::newRow("narrow caller at the right edge") << QRect(0, 0, 780, 580) << QRect(480, 10, 290, 560) << true
                                                     << "host";
    QTest::newRow("hidden caller") << QRect(0, 0, 780, 580) << QRect(480, 10, 290, 560) << false << "host";
    // On an 800x600 screen at the origin, the visible part spans x 150 to 799 and y 100 to 599.
    // The expected centre is (474, 349), not the window's own (539, 389).
    QTest::newRow("top-level window partly off the screen") << QRect(150, 100, 780, 580) << QRect(0, 0, 780, 580)
                                                            << true << "screen";
}

void TestMessageBox::insideTheScreen()
{
    QFETCH(QRect, host);
    QFETCH(QRect, caller);
    QFETCH(bool, callerShown);
    QFETCH(QString, centredOn);
    m_parent->setGeometry(host);
    auto *window = new QWidget(m_parent.get());
    window->setGeometry(caller);
    window->setVisible(callerShown);

    MessageWidget box;
    QRect onScreen;
    QWidget *shownIn = nullptr;
    runWith(window, box, 0x400400, 0, [&] {
        // Converted to screen coordinates so that the box, its host and the screen can be compared
        // directly.
        onScreen = QRect(box.mapToGlobal(QPoint(0, 0)), box.size());
        shownIn = box.parentWidget();
        button(box, "RejectBtn")->click();
    });
    // A child of the top-level window, not of the (small, or hidden) caller, which would clip it.
    QCOMPARE(shownIn, m_parent.get());
    const QRect screen = m_parent->screen()->availableGeometry();
    QVERIFY2(screen.size() == QSize(800, 600), "the layout of the cases expects the offscreen platform's screen");
    const QRect hostOnScreen(m_parent->mapToGlobal(QPoint(0, 0)), m_parent->size());
    QVERIFY2(screen.contains(onScreen), "the box leaves the screen");
    QVERIFY2(hostOnScreen.contains(onScreen), "the box leaves its window");
    const QRect anchor = centredOn == QLatin1String("caller") ? QRect(window->mapToGlobal(QPoint(0, 0)), caller.size())
                         : centredOn == QLatin1String("host") ? hostOnScreen
                                                              : hostOnScreen.intersected(screen);
    // One pixel of slack covers integer halving: a 301 wide box in a 780 wide host starts at 390 -
    // 150 = 240 and has its centre at 390, while the host's is 389.
    QVERIFY2(qAbs(onScreen.center().x() - anchor.center().x()) <= 1
                 && qAbs(onScreen.center().y() - anchor.center().y()) <= 1,
             qPrintable(QStringLiteral("not centred on the %1").arg(centredOn)));
}

void TestMessageBox::confirmAsksOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("expected");
    QTest::newRow("accept") << "accept" << true;
    QTest::newRow("reject") << "reject" << false;
    QTest::newRow("enter: accept is the default") << "enter" << true;
    QTest::newRow("title bar close") << "titleClose" << false;
}

void TestMessageBox::confirmAsksOnce()
{
    QFETCH(QString, action);
    QFETCH(bool, expected);
    auto *caller = new QWidget(m_parent.get());
    caller->setGeometry(50, 50, 200, 150);
    caller->show();
    QString title, text;
    bool bothButtons = false;
    // confirm creates its own box, so runWith has nothing to bind to. The timer hangs on the
    // window instead and finds the open box among its descendants.
    QTimer::singleShot(50, m_parent.get(), [&] {
        auto *box = m_parent->findChild<MessageWidget *>();
        QVERIFY(box && box->isVisible());
        title = box->windowTitle();
        text = box->findChild<QLabel *>(QStringLiteral("InfoLabel"))->text();
        bothButtons = button(*box, "AcceptBtn")->isVisible() && button(*box, "RejectBtn")->isVisible();
        if (action == "accept")
            button(*box, "AcceptBtn")->click();
        else if (action == "reject")
            button(*box, "RejectBtn")->click();
        else if (action == "titleClose")
            button(*box, "CloseButton")->click();
        else
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(MessageWidget::confirm(caller, QString(), QStringLiteral("file already exists.Do you want to replace it?")),
             expected);
    QCOMPARE(title, QString());
    QCOMPARE(text, QStringLiteral("file already exists.Do you want to replace it?"));
    QVERIFY(bothButtons);
    // The box was made for the question and is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Holds whether the box was deleted at once or through deleteLater, because pending deferred
    // deletes were just delivered; no event loop runs here to do that.
    QCOMPARE(m_parent->findChildren<MessageWidget *>().size(), 0);
}

void TestMessageBox::reusedAfterAnswer()
{
    MessageWidget box;
    QCOMPARE(runWith(box, 0x400400, 0, [&] { button(box, "AcceptBtn")->click(); }), 1);
    // Follows an accept on purpose: a result left over from the previous run would show up as 1
    // instead of -1.
    QCOMPARE(runWith(box, 0x400400, 0, [&] { box.close(); }), -1);
    QCOMPARE(runWith(box, 0x400400, 0x400000, [&] { button(box, "RejectBtn")->click(); }), 0);
    QCOMPARE(runWith(box, 0x400400, 0, [&] { button(box, "AcceptBtn")->click(); }), 1);
}

void TestMessageBox::deletedWhileOpen()
{
    // The owner goes away while the question is open: the caller gets -1 and nothing crashes.
    auto *box = new MessageWidget;
    // The timer belongs to the window, not the box, and deletes the box from within its own exec.
    // exec must therefore return without touching its members, and the test must not delete the
    // box again.
    QTimer::singleShot(50, m_parent.get(), [box] { delete box; });
    QCOMPARE(box->exec(m_parent.get(), QStringLiteral("提示"), QStringLiteral("..."), 0x400, 0), -1);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
