/*
 * Keeps the pending bytes packed at the start of one heap block, with m_size as both their count
 * and the place for the next append. Every change to block or count happens under m_mutex; the
 * count is atomic so that size() can read it without the lock.
 */
#include "consumerbuffer.h"

#include <QMutexLocker>
#include <cstring>

ConsumerBuffer::ConsumerBuffer() : m_block(new char[Capacity]) {}

ConsumerBuffer::Appended ConsumerBuffer::append(const QByteArray &chunk, int *lost)
{
    const int size = chunk.size();
    if (lost)
        *lost = 0;
    if (size >= Capacity) {
        if (lost)
            *lost = size;
        return Appended::DroppedChunk;
    }
    if (size == 0)
        return Appended::Whole;
    QMutexLocker lock(&m_mutex);
    int pending = m_size.load();
    Appended result = Appended::Whole;
    // With 2,000,000 bytes pending, a chunk of 100,000 would reach 2,100,000: the pending bytes
    // go, *lost is 2,000,000 and the chunk lands at offset 0.
    if (pending + size >= Capacity) {
        if (lost)
            *lost = pending;
        pending = 0;
        result = Appended::DiscardedPending;
    }
    std::memcpy(m_block.get() + pending, chunk.constData(), static_cast<size_t>(size));
    m_size.store(pending + size);
    return result;
}

bool ConsumerBuffer::tryAppend(const QByteArray &chunk)
{
    return tryInsert(chunk, false);
}

bool ConsumerBuffer::putBack(const QByteArray &bytes)
{
    return tryInsert(bytes, true);
}

bool ConsumerBuffer::tryInsert(const QByteArray &bytes, bool inFront)
{
    const int size = bytes.size();
    if (size == 0)
        return true;
    QMutexLocker lock(&m_mutex);
    const int pending = m_size.load();
    if (size >= Capacity || pending + size >= Capacity)
        return false;
    char *at = m_block.get() + pending;
    if (inFront) {
        // The ranges may overlap, hence memmove, and the shift must come before the copy below
        // overwrites the front.
        std::memmove(m_block.get() + size, m_block.get(), static_cast<size_t>(pending));
        at = m_block.get();
    }
    std::memcpy(at, bytes.constData(), static_cast<size_t>(size));
    m_size.store(pending + size);
    return true;
}

QByteArray ConsumerBuffer::takeAll()
{
    QMutexLocker lock(&m_mutex);
    // Copies the bytes while locked, so later appends cannot change the returned array.
    QByteArray bytes(m_block.get(), m_size.load());
    m_size.store(0);
    return bytes;
}

void ConsumerBuffer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_size.store(0);
}
