#pragma once
// Collects what the cloud kit hands to a callback (log lines, dispatched sentences) for the tests.
// The kit calls it from its own threads.

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <mutex>

struct LineCapture
{
    // A kit callback; user is the LineCapture.
    static void capture(void *user, int32_t, const void *data, int32_t length)
    {
        auto *self = static_cast<LineCapture *>(user);
        std::lock_guard<std::mutex> locker(self->m_mutex);
        self->m_lines << QByteArray(static_cast<const char *>(data), length);
    }

    QList<QByteArray> all() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return m_lines;
    }
    QByteArray last() const
    {
        const QList<QByteArray> lines = all();
        return lines.isEmpty() ? QByteArray() : lines.last();
    }
    int count() const { return all().size(); }
    bool contains(const QByteArray &text) const
    {
        const QList<QByteArray> lines = all();
        for (const QByteArray &line : lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    void clear()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    QList<QByteArray> m_lines;
};
