#include "configurationthread.h"

#include <QDebug>

void ConfigurationThread::loopStarted()
{
    qDebug() << "ConfigurationThread start" << QThread::currentThreadId();
}

void ConfigurationThread::loopEnded()
{
    qDebug() << "ConfigurationThread end" << QThread::currentThreadId();
}
