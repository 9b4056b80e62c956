#pragma once
// The main of a test that builds windows with web pages (the main window holds the map): the web
// engine is prepared before the application object exists, as in the program's own main, and the
// map pages load the map API stand-in unless the environment names another address (so a test run
// by hand does not reach a real host either).

#include "webenginesetup.h"

#include <QApplication>
#include <QtTest>

inline void pointMapsAtStandIn()
{
#ifdef TESSAROX_MAP_SHIM
    const QByteArray shim = "file://" TESSAROX_MAP_SHIM;
    for (const char *hook : {"TESSAROX_GOOGLE_MAP_SCRIPT", "TESSAROX_BAIDU_MAP_SCRIPT"}) {
        if (!qEnvironmentVariableIsSet(hook))
            qputenv(hook, shim);
    }
#endif
}

#define TESSAROX_WEBENGINE_TEST_MAIN(TestObject)                                                                      \
    int main(int argc, char *argv[])                                                                                  \
    {                                                                                                                 \
        prepareWebEngine();                                                                                           \
        pointMapsAtStandIn();                                                                                         \
        QApplication app(argc, argv);                                                                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                      \
        TestObject tc;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                    \
        return QTest::qExec(&tc, argc, argv);                                                                         \
    }
