/*
 * Logs the start and end of the collector's loop, and stops that loop before the object is taken
 * apart.
 */
#include "messageviewthread.h"

#include "applog.h"

#include <QDebug>

MessageviewThread::~MessageviewThread()
{
    stopLoop();
}

void MessageviewThread::loopStarted()
{
    TXLOG_INFO << "Messageview Thread startup";
    qDebug() << "MessageviewThread" << QThread::currentThreadId();
}

void MessageviewThread::loopEnded()
{
    TXLOG_INFO << "Messageview Thread end-of-run";
}
