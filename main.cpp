// Entry point of the main program: web-engine set-up, application log, main window, event loop.
#include "applog.h"
#include "mainwindow.h"
#include "webenginesetup.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

void configureLogging()
{
    AppLog::configure(QDir::currentPath());
}

int envMs(const char *name)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : 0;
}

// Test hooks, read from the environment: TESSAROX_QUIT_AFTER_MS ends the program with exit code 0
// after that many milliseconds (also while the window is still being built, e.g. during a modal
// warning); TESSAROX_SCREENSHOT=<file.png> saves a picture of the main window after
// TESSAROX_SCREENSHOT_DELAY_MS (default 1500) and then ends the program.
class TestHooks
{
public:
    explicit TestHooks(QApplication &app) : m_app(app)
    {
        if (const int ms = envMs("TESSAROX_QUIT_AFTER_MS"))
            QTimer::singleShot(ms, &app, [this] { quit(); });
    }

    bool quitRequested() const { return m_quitRequested; }

    void watch(QWidget &window)
    {
        const QString shot = qEnvironmentVariable("TESSAROX_SCREENSHOT");
        if (shot.isEmpty())
            return;
        const int delay = envMs("TESSAROX_SCREENSHOT_DELAY_MS");
        QTimer::singleShot(delay ? delay : 1500, &window, [this, &window, shot] {
            if (!window.grab().save(shot))
                TXLOG_ERROR << "cannot save the screenshot " << shot;
            quit();
        });
    }

private:
    void quit()
    {
        m_quitRequested = true;
        m_app.exit(0);
    }

    QApplication &m_app;
    bool m_quitRequested = false;
};

} // namespace

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QCoreApplication::setAttribute(Qt::AA_UseOpenGLES, true);
    configureLogging();

    QApplication app(argc, argv);
    TXLOG_INFO << "start run Tessarox.";

    TestHooks hooks(app);
    int result = 0;
    {
        MainWindow window;
        window.show();
        if (!hooks.quitRequested()) {
            hooks.watch(window);
            result = app.exec();
        }
    }
    TXLOG_INFO << "Tessarox exits with " << result;
    AppLog::flush();
    return result;
}
