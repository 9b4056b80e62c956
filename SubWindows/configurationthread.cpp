/*
 * Logs the start and end of the collector's loop with its thread id; destruction stops the loop.
 */
#include "configurationthread.h"

#include <QDebug>

ConfigurationThread::~ConfigurationThread()
{
    stopLoop();
}

void ConfigurationThread::loopStarted()
{
    qDebug() << "ConfigurationThread start" << QThread::currentThreadId();
}

void ConfigurationThread::loopEnded()
{
    qDebug() << "ConfigurationThread end" << QThread::currentThreadId();
}
