#include "decodefilethread.h"

#include "commonhelpers.h"

#include <QDebug>
#include <QFile>
#include <cstring>
#include <vector>

const char *const DecodeFileThread::Tags[6] = {"$PMEND", "$BDEND", "DHV", "GGA", "#BESTPOSA", "#PSRPOSA"};

namespace {

constexpr int kMaxTagLength = 9;

// Offset of the first occurrence of pattern in [from, length) of data, or -1.
int find(const char *data, int from, int length, const char *pattern, int patternLength)
{
    if (from >= length)
        return -1;
    const void *hit = memmem(data + from, static_cast<size_t>(length - from), pattern,
                             static_cast<size_t>(patternLength));
    return hit ? int(static_cast<const char *>(hit) - data) : -1;
}

int findLineEnd(const char *data, int from, int length)
{
    return find(data, from, length, "\r\n", 2);
}

} // namespace

DecodeFileThread::DecodeFileThread(QObject *parent, int blockSize)
    : QThread(parent)
    , m_blockSize(qMax(blockSize, MinBlockSize))
{
}

DecodeFileThread::~DecodeFileThread()
{
    requestStop();
    wait();
}

bool DecodeFileThread::setFileInfo(const QString &path, qint64 size)
{
    if (isRunning())
        return false;
    m_path = path;
    m_size = size;
    // Cleared here rather than inside the run, so a stop asked right after the start still counts.
    m_stop.store(false);
    return true;
}

void DecodeFileThread::run()
{
    m_status = Indexed;
    m_tag.clear();
    m_status = indexFile();
    if (m_status == Stopped)
        m_index.clear();
}

int DecodeFileThread::indexFile()
{
    m_index.clear();
    m_index.append(EpochPos{1, 0});
    m_index.append(EpochPos{1, 0});

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return OpenFailed;
    return indexDevice(file, m_size, m_blockSize, m_index, m_tag, &m_stop, m_blockHook);
}

int DecodeFileThread::indexDevice(QIODevice &file, qint64 size, int requestedBlockSize, QVector<EpochPos> &index,
                                  QByteArray &chosenTag, const std::atomic_bool *stop,
                                  const std::function<void(int)> &blockHook)
{
    const int blockSize = qMax(requestedBlockSize, int(MinBlockSize));
    auto stopped = [stop] { return stop && stop->load(); };
    index.clear();
    index.append(EpochPos{1, 0});
    index.append(EpochPos{1, 0});
    chosenTag.clear();

    std::vector<char> buffer(static_cast<size_t>(blockSize));
    char *const block = buffer.data();
    qDebug() << "nBlock" << double(size) / blockSize;

    // The probe: the second block when the file holds two whole blocks, else the first.
    const qint64 wholeBlocks = size / blockSize;
    if (!file.seek(wholeBlocks > 1 ? blockSize : 0))
        return ReadFailed;
    const qint64 probeLength = file.read(block, blockSize);
    if (probeLength < 0)
        return ReadFailed;
    int tagNumber = -1;
    for (int t = 0; t < 6 && tagNumber < 0; ++t) {
        if (findBytes(block, int(probeLength), Tags[t], int(std::strlen(Tags[t]))))
            tagNumber = t;
    }
    if (tagNumber < 0)
        return NoTag;
    chosenTag = QByteArray(Tags[tagNumber]);
    const int n = chosenTag.size();
    const char *const tag = chosenTag.constData();
    qDebug() << tagNumber << chosenTag << n;

    // What the previous block left open: a tag that may continue over the border (its last n - 1
    // bytes kept), or a tag line whose end is still to come (its last byte kept, for a CR whose LF
    // opens the next block).
    enum class Carry { None, TagCut, LineCut };
    Carry carry = Carry::None;
    char kept[kMaxTagLength] = {};

    for (qint32 b = 1;; ++b) {
        if (stopped())
            return Stopped;
        const qint64 start = qint64(b - 1) * blockSize;
        qint64 length = blockSize;
        bool lastBlock = false;
        if (start + blockSize >= size) {
            length = size - start;
            lastBlock = true;
        }
        if (length <= 0)
            break;
        const int L = int(length);
        // A short read means the file is not what was measured: the index would point past it.
        if (!file.seek(start) || file.read(block, L) != L)
            return ReadFailed;
        if (blockHook)
            blockHook(b);

        int pos = 0;
        bool scan = true;
        auto lineEndFrom = [&](int from) {
            const int crlf = findLineEnd(block, from, L);
            if (crlf < 0) {
                // The tag line goes on past this block.
                carry = Carry::LineCut;
                kept[0] = block[L - 1];
                scan = false;
            } else {
                index.append(EpochPos{b, crlf + 2});
                pos = crlf + 2;
                carry = Carry::None;
            }
        };
        if (carry == Carry::TagCut) {
            char window[2 * kMaxTagLength];
            const int head = qMin(n - 1, L);
            std::memcpy(window, kept, size_t(n - 1));
            std::memcpy(window + n - 1, block, size_t(head));
            bool crossing = false;
            for (int s = 0; s <= n - 2 && s + n <= n - 1 + head && !crossing; ++s)
                crossing = std::memcmp(window + s, tag, size_t(n)) == 0;
            carry = Carry::None;
            if (crossing)
                lineEndFrom(0);
        } else if (carry == Carry::LineCut) {
            if (kept[0] == '\r' && block[0] == '\n') {
                index.append(EpochPos{b, 1});
                pos = 1;
                carry = Carry::None;
            } else {
                lineEndFrom(0);
            }
        }

        while (scan) {
            if (stopped())
                return Stopped;
            const int at = find(block, pos, L, tag, n);
            if (at < 0) {
                carry = Carry::TagCut;
                if (L >= n - 1)
                    std::memcpy(kept, block + L - (n - 1), size_t(n - 1));
                else
                    carry = Carry::None; // only a last block can be this short
                break;
            }
            lineEndFrom(at);
        }
        if (lastBlock || file.atEnd())
            break;
    }
    qDebug() << index.size() - 2 << "sum tag";
    return index.size() == 2 ? TooFewTags : Indexed;
}
