#pragma once
// A file that stalls like a disk that cannot keep up: a named pipe, read only when the test says, so
// a program writing to it blocks once the pipe's buffer is full. Closing it fails a writer still
// blocked on it (this process ignores the pipe's signal from then on), so a test that fails half-way
// does not leave the writer blocked: make it before the writer's owner goes.
//
//   StalledFile file(dir.filePath("rec.log"));   // QVERIFY(file.isValid());
//   ... the program writes to the path ...
//   file.drain();                                  // every byte written so far

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class StalledFile
{
public:
    explicit StalledFile(const QString &path)
    {
        std::signal(SIGPIPE, SIG_IGN);
        // Opened for reading first, so that the writer's open does not wait.
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) == 0)
            m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    }
    ~StalledFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StalledFile(const StalledFile &) = delete;
    StalledFile &operator=(const StalledFile &) = delete;

    bool isValid() const { return m_fd >= 0; }
    // Reads what was written so far; returns every byte read since the start.
    const QByteArray &drain()
    {
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            m_bytes.append(buffer, int(n));
        return m_bytes;
    }

private:
    int m_fd = -1;
    QByteArray m_bytes;
};
