/*
 * Makes settings that the web engine and Qt take up as they start, so a call after the application
 * object exists comes too late.
 */
#include "webenginesetup.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <unistd.h>

void prepareWebEngine(WebRendering rendering)
{
    if (rendering == WebRendering::Software)
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
