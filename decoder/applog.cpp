/*
 * Passes each message to the optional observer and then to easylogging++, or to the Qt debug
 * output as long as configure has not run. An atomic flag makes that choice, and a mutex guards
 * the observer.
 */
#include "applog.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <easylogging++.h>

// Defines the library's global storage, so it must appear in exactly one source file of the
// program.
INITIALIZE_EASYLOGGINGPP

namespace AppLog {
namespace {

std::atomic<bool> g_configured{false};
QMutex g_observerMutex;
Observer g_observer;

el::Level toElLevel(Level level)
{
    switch (level) {
    case Level::Debug: return el::Level::Debug;
    case Level::Info: return el::Level::Info;
    case Level::Warning: return el::Level::Warning;
    case Level::Error: return el::Level::Error;
    }
    return el::Level::Info;
}

} // namespace

QString configure(const QString &workingDir)
{
    QDir dir(workingDir);
    dir.mkpath(QStringLiteral("log"));
    // easylogging++ expands %datetime{%Y%M%d} in the file name itself.
    const QString pattern = dir.filePath(QStringLiteral("log/log_%datetime{%Y%M%d}.log"));

    el::Configurations conf;
    conf.setToDefault();
    conf.setGlobally(el::ConfigurationType::Enabled, "true");
    conf.setGlobally(el::ConfigurationType::ToFile, "true");
    conf.setGlobally(el::ConfigurationType::ToStandardOutput, "false");
    conf.setGlobally(el::ConfigurationType::Filename, pattern.toStdString());
    conf.setGlobally(el::ConfigurationType::Format, "[%datetime] [%loc] [%level] : %msg");
    conf.setGlobally(el::ConfigurationType::MaxLogFileSize, "20971520");
    conf.setGlobally(el::ConfigurationType::LogFlushThreshold, "100");
    el::Loggers::reconfigureAllLoggers(conf);
    // Makes the library check the size limit on every write.
    el::Loggers::addFlag(el::LoggingFlag::StrictLogFileSizeCheck);
    // Set only after the loggers are configured, so no line reaches the library with its default
    // settings.
    g_configured = true;
    // Built from today's date to match the library's pattern; it does not follow a later change of
    // day.
    return dir.filePath(QStringLiteral("log/log_%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
}

void flush()
{
    if (g_configured)
        el::Loggers::flushAll();
}

void setObserver(Observer observer)
{
    QMutexLocker lock(&g_observerMutex);
    g_observer = std::move(observer);
}

void write(Level level, const QString &message, const char *file, int line, const char *function)
{
    {
        // The observer runs under this mutex, which is not recursive: it must not log or call
        // setObserver, or it deadlocks.
        QMutexLocker lock(&g_observerMutex);
        if (g_observer)
            g_observer(level, message);
    }
    if (!g_configured) {
        qDebug().noquote() << message;
        return;
    }
    // The temporary writer emits the line when the statement ends, with the caller's source
    // position for %loc.
    el::base::Writer(toElLevel(level), file, static_cast<el::base::type::LineNumber>(line), function)
            .construct(1, el::base::consts::kDefaultLoggerId)
        << message.toStdString();
}

} // namespace AppLog
