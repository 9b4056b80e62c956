#pragma once
// Cuts the main receiver's byte stream into whole receiver lines (ended by CR LF) and whole,
// CRC-24Q-checked RTCM 3 frames. Plain C++ (no widgets), so it can be tested and fuzzed alone.

#include <QByteArray>
#include <vector>

class StreamCutter
{
public:
    enum class Kind { Line, Frame };
    struct Piece
    {
        Kind kind;
        QByteArray bytes; // a line with its CR LF, or a frame from preamble to CRC
    };

    // Same bound as every other receive buffer of the program.
    static constexpr int kMaxPending = 2 * 1024 * 1024;

    // Appends a chunk and returns the lines and frames completed by it, in stream order.
    // A chunk of kMaxPending bytes or more is dropped; a chunk that would bring the pending bytes
    // to kMaxPending or more first discards them.
    std::vector<Piece> feed(const QByteArray &chunk);

    void clear();
    int pendingBytes() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    // Where the next scan resumes: bytes before it are known to hold no line end and no frame start
    // still waiting for its bytes, so nothing is scanned twice.
    int m_scanPos = 0;
};
