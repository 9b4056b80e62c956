// Entry point of the AGNSS time-to-first-fix program.
#include "agnssclock.h"
#include "agnssmainwindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

int envMs(const char *name)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : 0;
}

// Test hooks, read from the environment (as in the main program): TESSAROX_QUIT_AFTER_MS ends the
// program with exit code 0 after that many milliseconds; TESSAROX_SCREENSHOT=<file.png> saves a
// picture of the window after TESSAROX_SCREENSHOT_DELAY_MS (default 1500) and then ends it;
// TESSAROX_AGNSS_CLOCK_SCALE=<factor> runs the test engine's waits on the receiver that many times
// faster (clockFromEnvironment); waits on the assistance-data sources and dates and times of day stay
// real.
class TestHooks
{
public:
    TestHooks(QApplication &app, bool english) : m_app(app), m_language(english ? "EN" : "CH")
    {
        if (const int ms = envMs("TESSAROX_QUIT_AFTER_MS"))
            QTimer::singleShot(ms, &app, [this] { quit(); });
    }

    void watch(QWidget &window)
    {
        const QString shot = qEnvironmentVariable("TESSAROX_SCREENSHOT");
        if (shot.isEmpty())
            return;
        const int delay = envMs("TESSAROX_SCREENSHOT_DELAY_MS");
        QTimer::singleShot(delay ? delay : 1500, &window, [this, &window, shot] {
            if (!window.grab().save(shot))
                std::fprintf(stderr, "cannot save the screenshot %s\n", qPrintable(shot));
            quit();
        });
    }

private:
    void quit()
    {
        std::printf("TessaroxAGNSS quits on request, language %s\n", m_language);
        std::fflush(stdout);
        m_app.exit(0);
    }

    QApplication &m_app;
    const char *m_language;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int result = 0;
    {
        MainWindow window(argc, argv);
        TestHooks hooks(app, window.isEnglish());
        if (std::shared_ptr<AgnssClock> clock = clockFromEnvironment())
            window.setEngineClock(clock);
        window.show();
        hooks.watch(window);
        result = app.exec();
    }
    return result;
}
