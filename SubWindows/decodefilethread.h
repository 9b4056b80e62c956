#pragma once
// Builds the epoch index of a recorded raw-data file in a thread of its own: one epoch tag is
// chosen from a probe block, and every line holding it marks the end of an epoch. The owner sets
// the file, starts the thread and reads the status and index once the thread has finished.

#include <QByteArray>
#include <QString>
#include <QThread>
#include <QVector>
#include <atomic>
#include <functional>

class QIODevice;

// A position in a recorded file: the 1-based block that holds it and the offset within that block
// (0 to the block size inclusive; the block size when a line ends on the block's last byte).
struct EpochPos
{
    qint32 block = 1;
    qint32 offset = 0;

    // The file position of this entry for the given block size, in 64 bits.
    qint64 filePosition(int blockSize) const { return qint64(block - 1) * blockSize + offset; }
    bool operator==(const EpochPos &other) const { return block == other.block && offset == other.offset; }
};
Q_DECLARE_TYPEINFO(EpochPos, Q_PRIMITIVE_TYPE);

class DecodeFileThread : public QThread
{
public:
    static constexpr int DefaultBlockSize = 2097152;
    // Block offsets are 32-bit values: only files smaller than this are indexed.
    static constexpr qint64 FileSizeLimit = 2147483648LL;
    // The smallest block the border window works with (two of the longest tag).
    static constexpr int MinBlockSize = 16;

    enum Status {
        Indexed = 0,      // start entries and one entry per tag line
        OpenFailed = 1,   // start entries
        NoTag = 2,        // none of the tags occurs in the probed block
        ReadFailed = 3,   // index built as far as the failing block
        Stopped = 4,      // empty index
        TooFewTags = 5,   // a tag was chosen but no tag line ends in the file
    };

    // Epoch tags in order of priority.
    static const char *const Tags[6];

    explicit DecodeFileThread(QObject *parent = nullptr, int blockSize = DefaultBlockSize);
    // Stops a run in progress and waits for it.
    ~DecodeFileThread() override;

    // The file and its size as the owner measured it. Refused (false) while a run is in progress,
    // so a running index never changes its file under it.
    bool setFileInfo(const QString &path, qint64 size);
    // Ends a run early (status Stopped); takes effect before the next tag search.
    void requestStop() { m_stop.store(true); }

    QString path() const { return m_path; }
    qint64 size() const { return m_size; }
    int blockSize() const { return m_blockSize; }
    // Read by the owner after the thread has finished.
    int status() const { return m_status; }
    QVector<EpochPos> index() const { return m_index; }
    // The tag chosen by the last run (empty when none).
    QByteArray chosenTag() const { return m_tag; }

    // Test seam: called in the indexing thread after each block of the scan has been read.
    void setBlockHook(std::function<void(int block)> hook) { m_blockHook = std::move(hook); }

    // What a run does once the file is open, over any open device: reads size bytes in blocks of
    // blockSize (at least MinBlockSize), chooses the tag and builds the index (start entries
    // included). Returns the status; on Stopped the index is as far as built. stop may be null.
    static int indexDevice(QIODevice &device, qint64 size, int blockSize, QVector<EpochPos> &index,
                           QByteArray &tag, const std::atomic_bool *stop = nullptr,
                           const std::function<void(int block)> &blockHook = {});

protected:
    void run() override;

private:
    int indexFile();

    const int m_blockSize;
    QString m_path;
    qint64 m_size = 0;
    int m_status = Indexed;
    std::atomic_bool m_stop{false};
    QVector<EpochPos> m_index;
    QByteArray m_tag;
    std::function<void(int)> m_blockHook;
};
