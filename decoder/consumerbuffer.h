#pragma once
// A fixed 2 MiB block of pending bytes shared by one producer thread and one consumer thread, with
// the receiver data path's overflow rules: the router's buffers and the consumers' buffers all hold
// at most Capacity - 1 bytes.

#include <QByteArray>
#include <QMutex>
#include <atomic>
#include <memory>

class ConsumerBuffer
{
public:
    static constexpr int Capacity = 2097152;

    enum class Appended {
        Whole,            // the chunk was added behind the pending bytes (or was empty)
        DroppedChunk,     // the chunk alone is too large: dropped, the pending bytes stay
        DiscardedPending, // the chunk did not fit: the pending bytes were discarded, the chunk starts afresh
    };

    ConsumerBuffer();
    ConsumerBuffer(const ConsumerBuffer &) = delete;
    ConsumerBuffer &operator=(const ConsumerBuffer &) = delete;

    // Inbound rule: a chunk that would overflow discards what is pending. `lost`, when given,
    // receives the bytes that this append cost: the pending ones discarded, or the chunk dropped.
    Appended append(const QByteArray &chunk, int *lost = nullptr);
    // Outbound rule: a chunk that would overflow is refused and what is pending stays.
    bool tryAppend(const QByteArray &chunk);

    // Puts bytes taken out but not used back in front of the pending ones; refused (false) when
    // they do not fit.
    bool putBack(const QByteArray &bytes);

    // Moves every pending byte out.
    QByteArray takeAll();
    void clear();
    // May be read without the lock, as a hint that takeAll() has work.
    int size() const { return m_size.load(); }

private:
    // Adds bytes behind (or in front of) the pending ones when they fit; false otherwise.
    bool tryInsert(const QByteArray &bytes, bool inFront);

    QMutex m_mutex;
    std::unique_ptr<char[]> m_block;
    std::atomic<int> m_size{0};
};
