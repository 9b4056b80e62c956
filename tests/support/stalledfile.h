#pragma once
// A file that stalls like a disk that cannot keep up: a named pipe, read only when the test says, so
// a program writing to it blocks once the pipe's buffer is full. Closing it fails a writer still
// blocked on it (this process ignores the pipe's signal from then on), so a test that fails half-way
// does not leave the writer blocked: make it before the writer's owner goes.
//
//   StalledFile file(dir.filePath("rec.log"));   // QVERIFY(file.isValid());
//   ... the program writes to the path ...
//   file.drain();                                  // every byte written so far
//
// With Reader::Late nobody reads the pipe until openReader(): a program opening it for writing
// waits in its open until then (a record file whose reader comes late). unread() and capacity() tell
// when the pipe is full, i.e. a writer of more than capacity() bytes is blocked in its write.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class StalledFile
{
public:
    enum class Reader { Now, Late };

    explicit StalledFile(const QString &path, Reader reader = Reader::Now)
        : m_name(QFile::encodeName(path)), m_late(reader == Reader::Late)
    {
        std::signal(SIGPIPE, SIG_IGN);
        m_made = ::mkfifo(m_name.constData(), 0600) == 0;
        // Opened for reading first, so that the writer's open does not wait.
        if (m_made && !m_late)
            openReader();
    }
    ~StalledFile()
    {
        // A writer still waiting in its open gets its reader, and then a closed pipe.
        if (m_made && m_fd < 0)
            openReader();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StalledFile(const StalledFile &) = delete;
    StalledFile &operator=(const StalledFile &) = delete;

    bool isValid() const { return m_made && (m_late || m_fd >= 0); }
    bool openReader()
    {
        if (m_fd < 0)
            m_fd = ::open(m_name.constData(), O_RDONLY | O_NONBLOCK);
        return m_fd >= 0;
    }
    // Bytes written into the pipe and not read yet; -1 before the reader is open.
    int unread() const
    {
        int bytes = 0;
        return m_fd >= 0 && ::ioctl(m_fd, FIONREAD, &bytes) == 0 ? bytes : -1;
    }
    // What the pipe holds at most; -1 before the reader is open.
    int capacity() const { return m_fd >= 0 ? ::fcntl(m_fd, F_GETPIPE_SZ) : -1; }
    // Reads what was written so far; returns every byte read since the start.
    const QByteArray &drain()
    {
        if (m_fd < 0)
            return m_bytes;
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            m_bytes.append(buffer, int(n));
        return m_bytes;
    }

private:
    QByteArray m_name;
    bool m_late = false;
    bool m_made = false;
    int m_fd = -1;
    QByteArray m_bytes;
};
