#pragma once
// The application log. Every module writes through these macros; the program's start-up decides
// where the lines go (AppLog::configure). Until then, lines go to the debug output only.
//
//   TXLOG_INFO << "Set switching baud rate,BaudRate= " << rate;

#include <QString>
#include <QTextStream>
#include <functional>

namespace AppLog {

enum class Level { Debug, Info, Warning, Error };

// Sends log lines to "<workingDir>/log/log_YYYYMMDD.log" with the line format
// "[%datetime] [%loc] [%level] : %msg", files of at most 20971520 bytes, flushed every 100 lines,
// no console output. Returns the path of the file in use.
QString configure(const QString &workingDir);

// Flushes pending lines to the file (used before exit and by tests).
void flush();

// Tests may observe every line written (in addition to the file).
using Observer = std::function<void(Level, const QString &)>;
void setObserver(Observer observer);

void write(Level level, const QString &message, const char *file, int line, const char *function);

class Line
{
public:
    Line(Level level, const char *file, int line, const char *function)
        : m_level(level), m_file(file), m_line(line), m_function(function), m_stream(&m_text)
    {}
    ~Line() { write(m_level, m_text, m_file, m_line, m_function); }
    Line(const Line &) = delete;
    Line &operator=(const Line &) = delete;

    template<typename T>
    Line &operator<<(const T &value)
    {
        m_stream << value;
        return *this;
    }
    Line &operator<<(bool value)
    {
        m_stream << (value ? 1 : 0);
        return *this;
    }

private:
    Level m_level;
    const char *m_file;
    int m_line;
    const char *m_function;
    QString m_text;
    QTextStream m_stream;
};

} // namespace AppLog

#define TXLOG_DEBUG AppLog::Line(AppLog::Level::Debug, __FILE__, __LINE__, __func__)
#define TXLOG_INFO AppLog::Line(AppLog::Level::Info, __FILE__, __LINE__, __func__)
#define TXLOG_WARNING AppLog::Line(AppLog::Level::Warning, __FILE__, __LINE__, __func__)
#define TXLOG_ERROR AppLog::Line(AppLog::Level::Error, __FILE__, __LINE__, __func__)
