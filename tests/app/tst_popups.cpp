// Every pop-up of the main window is readable on a real X display: the language menu, the port lists
// of the status bar and of the connection dialog, tool tips, the tools menu, the message box and the
// file dialog. Each is grabbed twice: from the screen (what a display without a compositor shows:
// a translucent window that paints nothing comes out black) and from the widget itself (what a
// compositor would blend: nothing painted is fully transparent). A grab of one colour fails.
// The grabs are put side by side into tests/screens/popups.png for a person to look at.
// Runs under xvfb-run on the xcb platform.

#include "connectrecdlg.h"
#include "mainwindow.h"
#include "menuwidget.h"
#include "messagewidget.h"
#include "outputview.h"
#include "ptypair.h"
#include "statusbarwidget.h"
#include "webenginetestmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <functional>

namespace {

struct Grab
{
    QString name;
    QImage screen;
    QImage widget;
};

// True when every pixel has the same colour (alpha included).
bool oneColour(const QImage &image)
{
    if (image.isNull())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

// Share of pixels that a compositor would show through (alpha below 255).
double transparentShare(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 clear = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            clear += qAlpha(line[x]) < 255;
    }
    return argb.isNull() ? 1.0 : double(clear) / (double(argb.width()) * argb.height());
}

// Share of pure black pixels.
double blackShare(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 black = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            black += (line[x] & 0xFFFFFF) == 0;
    }
    return rgb.isNull() ? 1.0 : double(black) / (double(rgb.width()) * rgb.height());
}

template<typename Pred>
bool waitUntil(Pred pred, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QWidget *shownTopLevel(const char *className)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->inherits(className))
            return widget;
    }
    return nullptr;
}

} // namespace

class PopupsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void languageMenu();
    void statusBarPortList();
    void dialogPortList();
    void toolTips_data();
    void toolTips();
    void toolsMenu();
    void widenedButtonBar();
    void messageBox();
    void messageBoxIconOnce();
    void fileDialog();

private:
    // Paints `popup` now, grabs it from the screen and from itself, and checks both.
    void grabAndCheck(const QString &name, QWidget *popup);
    // Runs `open` (which may block in a local event loop) and, once `find` returns a shown widget,
    // checks it and calls `close` with it.
    void whileShown(const QString &name, const std::function<void()> &open, const std::function<QWidget *()> &find,
                    const std::function<void(QWidget *)> &close);

    QTemporaryDir m_dir;
    PtyPair m_pty;
    MainWindow *m_window = nullptr;
    QList<Grab> m_grabs;
};

void PopupsTest::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under xvfb-run on the xcb platform");
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QFile config(m_dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[DefaultLanguage]\nLanguage=CH\n[ZVK]\nVX8=AX8-A\n");
    config.close();
    // A port in every port list.
    QVERIFY(m_pty.open());
    qputenv("TESSAROX_EXTRA_PORTS", m_pty.slavePath().toUtf8());

    m_window = new MainWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QComboBox *ports = m_window->statusBarWidget()->m_portOrIpComboList[0];
    QVERIFY(waitUntil([&] { return ports->findText(m_pty.slavePath()) >= 0; }));
}

void PopupsTest::cleanupTestCase()
{
    delete m_window;
    m_window = nullptr;
    // One sheet: per pop-up its name, the screen grab and the widget grab on a checkerboard (so
    // transparent parts show as such).
    const int margin = 10, labelHeight = 20;
    int width = 0, height = margin;
    for (const Grab &g : qAsConst(m_grabs)) {
        width = qMax(width, g.screen.width() + g.widget.width() + 3 * margin);
        height += labelHeight + qMax(g.screen.height(), g.widget.height()) + margin;
    }
    QImage sheet(qMax(width, 200), height, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter painter(&sheet);
    int y = margin;
    for (const Grab &g : qAsConst(m_grabs)) {
        painter.setPen(Qt::black);
        painter.drawText(margin, y + 14, g.name + QStringLiteral("   (screen | widget)"));
        y += labelHeight;
        painter.drawImage(margin, y, g.screen);
        const QRect checker(2 * margin + g.screen.width(), y, g.widget.width(), g.widget.height());
        for (int cy = 0; cy < checker.height(); cy += 8) {
            for (int cx = 0; cx < checker.width(); cx += 8) {
                painter.fillRect(QRect(checker.x() + cx, checker.y() + cy, 8, 8).intersected(checker),
                                 ((cx + cy) / 8) % 2 ? QColor(255, 0, 255) : QColor(0, 255, 0));
            }
        }
        painter.drawImage(checker.topLeft(), g.widget);
        y += qMax(g.screen.height(), g.widget.height()) + margin;
    }
    painter.end();
    const QString out = QStringLiteral(TESSAROX_BINARY_DIR "/tests/screens/popups.png");
    QDir().mkpath(QFileInfo(out).path());
    QVERIFY(sheet.save(out));
    qInfo("pop-ups: %s", qPrintable(out));
}

void PopupsTest::grabAndCheck(const QString &name, QWidget *popup)
{
    QVERIFY2(popup, qPrintable(name + QStringLiteral(": not shown")));
    // The X server runs beside the test at the same priority: on a loaded machine a pop-up's
    // exposure can take longer than QtTest's default of five seconds.
    QVERIFY2(QTest::qWaitForWindowExposed(popup, 20000), qPrintable(name + QStringLiteral(": not exposed within 20 s")));
    // Paint now; the image requests go out on the same connection before the grab's request.
    popup->repaint();
    QCoreApplication::processEvents();
    const QRect area = popup->frameGeometry();
    Grab grab;
    grab.name = name;
    grab.screen = popup->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    grab.widget = popup->grab().toImage();
    m_grabs.append(grab);
    QVERIFY2(!oneColour(grab.screen), qPrintable(name + QStringLiteral(": one colour on the screen")));
    QVERIFY2(!oneColour(grab.widget), qPrintable(name + QStringLiteral(": one colour in its own picture")));
    QVERIFY2(blackShare(grab.screen) < 0.5, qPrintable(name + QStringLiteral(": mostly black on the screen")));
    QVERIFY2(transparentShare(grab.widget) < 0.5, qPrintable(name + QStringLiteral(": mostly transparent")));
}

void PopupsTest::whileShown(const QString &name, const std::function<void()> &open,
                            const std::function<QWidget *()> &find, const std::function<void(QWidget *)> &close)
{
    bool checked = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *popup = find();
        if (!popup || !popup->isVisible() || checked)
            return;
        checked = true;
        poll.stop();
        grabAndCheck(name, popup);
        close(popup);
    });
    poll.start();
    open();
    QVERIFY2(waitUntil([&] { return checked; }), qPrintable(name + QStringLiteral(": never shown")));
    poll.stop();
}

void PopupsTest::languageMenu()
{
    auto *button = m_window->findChild<QPushButton *>(QStringLiteral("pushButton"));
    QVERIFY(button);
    whileShown(QStringLiteral("language menu"), [button] { button->click(); },
               [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
               [](QWidget *menu) { menu->close(); });
}

void PopupsTest::statusBarPortList()
{
    QComboBox *combo = m_window->statusBarWidget()->m_portOrIpComboList[0];
    combo->showPopup();
    grabAndCheck(QStringLiteral("status-bar port list"), combo->view()->window());
    combo->hidePopup();
}

void PopupsTest::dialogPortList()
{
    QComboBox *combo = nullptr;
    whileShown(
        QStringLiteral("connection dialog port list"), [this] { m_window->onRecConnectBtn(); },
        [&combo]() -> QWidget * {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *found = qobject_cast<ConnectRecDlg *>(widget);
                if (!found || !found->isVisible())
                    continue;
                combo = found->m_portComboList[0];
                if (!combo->view()->window()->isVisible())
                    combo->showPopup();
                return combo->view()->window();
            }
            return nullptr;
        },
        [&combo](QWidget *) {
            combo->hidePopup();
            for (QWidget *widget : QApplication::allWidgets()) {
                if (auto *found = qobject_cast<ConnectRecDlg *>(widget); found && found->isVisible())
                    found->CancelPushBtn->click();
            }
        });
}

void PopupsTest::toolTips_data()
{
    QTest::addColumn<QString>("owner");
    QTest::newRow("button bar") << QStringLiteral("ConnectButton");
    QTest::newRow("title bar") << QStringLiteral("MaxButton");
    QTest::newRow("status bar") << QStringLiteral("ConnectButton_1");
}

void PopupsTest::toolTips()
{
    QFETCH(QString, owner);
    auto *widget = m_window->findChild<QWidget *>(owner);
    QVERIFY(widget);
    QToolTip::showText(widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2)),
                       QStringLiteral("Tool tip 工具提示"), widget);
    QWidget *tip = nullptr;
    QVERIFY(waitUntil([&] { return (tip = shownTopLevel("QTipLabel")) != nullptr; }));
    grabAndCheck(QStringLiteral("tool tip of ") + owner, tip);
    QToolTip::hideText();
}

void PopupsTest::toolsMenu()
{
    MenuWidget *bar = m_window->menuWidget();
    bar->ToolsButton->click();
    QWidget *menu = nullptr;
    QVERIFY(waitUntil([&] { return (menu = QApplication::activePopupWidget()) != nullptr; }));
    grabAndCheck(QStringLiteral("tools menu"), menu);
    menu->close();
}

void PopupsTest::widenedButtonBar()
{
    MenuWidget *bar = m_window->menuWidget();
    bar->ExpandButton->click();
    QVERIFY(bar->m_bExpand);
    bar->OutputButton->click(); // a lit, checked button
    QCoreApplication::processEvents();
    grabAndCheck(QStringLiteral("widened button bar"), bar);
    // The pressed-in buttons (the "<<" button of the widened bar, the lit view button) show the
    // bar's blue behind their text, never a black block.
    for (QPushButton *button : {bar->ExpandButton, bar->OutputButton}) {
        QVERIFY(button->isChecked());
        const QPoint at = button->mapToGlobal(QPoint(0, 0));
        const QImage shot =
            bar->screen()->grabWindow(0, at.x(), at.y(), button->width(), button->height()).toImage();
        QVERIFY2(blackShare(shot) < 0.2, qPrintable(button->objectName() + QStringLiteral(" is black")));
    }
    bar->OutputButton->click();
    bar->ExpandButton->click();
}

void PopupsTest::messageBox()
{
    whileShown(
        QStringLiteral("message box"),
        [this] {
            auto *box = m_window->findChild<MessageWidget *>();
            box->exec(m_window, QStringLiteral("连接接收机"), QStringLiteral("网络断开连接！"),
                      MessageWidget::AcceptButton | MessageWidget::RejectButton, MessageWidget::AcceptButton);
        },
        [this]() -> QWidget * {
            auto *box = m_window->findChild<MessageWidget *>();
            return box && box->isVisible() ? box : nullptr;
        },
        [](QWidget *box) { static_cast<MessageWidget *>(box)->onRejectBtn(); });
}

void PopupsTest::messageBoxIconOnce()
{
    // The picture is drawn once, centred at its own size: outside that square the label is white.
    MessageWidget box(m_window);
    box.show();
    auto *picture = box.findChild<QLabel *>(QStringLiteral("PictureLabel"));
    QVERIFY(picture);
    const QImage icon(QStringLiteral(":/imagesOther/info.png"));
    QVERIFY(!icon.isNull());
    const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shot.width() >= icon.width() && shot.height() >= icon.height());
    const QRect iconArea(QPoint((shot.width() - icon.width()) / 2, (shot.height() - icon.height()) / 2), icon.size());
    const QRect tolerated = iconArea.adjusted(-1, -1, 1, 1);
    int outside = 0, inside = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const bool white = (shot.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            if (tolerated.contains(x, y))
                inside += !white;
            else
                outside += !white;
        }
    }
    QCOMPARE(outside, 0);
    QVERIFY(inside > icon.width() * icon.height() / 10);
}

void PopupsTest::fileDialog()
{
    // The output window's own save flow, for a receiver slot (the dialog is asked for only then).
    OutputView *view = m_window->outputView();
    view->show();
    view->onGetCurRecIndex(0);
    whileShown(
        QStringLiteral("\"Save Date\" file dialog"), [view] { view->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click(); },
        [] { return shownTopLevel("QFileDialog"); }, [](QWidget *dialog) { static_cast<QFileDialog *>(dialog)->reject(); });
    view->onGetCurRecIndex(-1);
    view->hide();
}

int main(int argc, char *argv[])
{
    // As the program starts: web engine prepared, OpenGL ES, before the application object.
    prepareWebEngine();
    pointMapsAtStandIn();
    QCoreApplication::setAttribute(Qt::AA_UseOpenGLES, true);
    QApplication app(argc, argv);
    PopupsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_popups.moc"
