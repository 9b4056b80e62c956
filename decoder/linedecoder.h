#pragma once
// The synchronous heart of the decoder: cuts a receiver's byte stream into lines, holds back
// trailing GSV/GSA bursts until a line of another kind follows, and offers each line to the parsers
// of the receiver's family. No thread and no timer: the decoder thread, the replay tool and the
// tests drive it.

#include "decodercontext.h"

#include <QByteArray>
#include <QList>

// Cuts every complete line (ending in CR LF, which it keeps) off the front of buffer. A line that
// is not plain text is cut back to its last '$' or '#' after the first byte, or dropped. A remainder
// of more than 100,000 bytes without a line end loses its oldest 100,000 bytes.
QList<QByteArray> splitLines(QByteArray &buffer);

// Offers one line to the parsers of a receiver family (1 to 8); false when no test matched.
bool dispatchLine(DecoderContext &ctx, int family, const QByteArray &line);

class LineDecoder
{
public:
    static constexpr int kMaxChunk = 102400;
    static constexpr int kMaxWorkBuffer = 409600;
    static constexpr int kMaxUnfinishedLine = 100000;
    static constexpr int kMaxPendingLines = 256;

    DecoderContext &context() { return m_ctx; }
    const DecoderContext &context() const { return m_ctx; }

    void setFamily(int family) { m_family = family; }
    int family() const { return m_family; }

    // Appends bytes to the work buffer (keeping its newest 409,600 bytes), cuts lines and offers
    // them, holding back a trailing burst of GSV and GSA sentences.
    void feed(const QByteArray &bytes);
    // Offers lines at once, in order, without holding any back.
    void decodeLines(const QList<QByteArray> &lines);
    // Offers the held-back lines (end of a replay).
    void flushPending();

    // Copy of an antenna's record for sending; afterwards that record's satellite tables are reset
    // and its satsUsed is -1, so each satellite snapshot is sent once. Clears the new-data flag.
    PosResultInfo takeRecord(int antenna);

    // Empties the work buffer and re-initialises both records; clears the new-data flag.
    // Held-back lines and the inertial rate state stay.
    void reset();

    // Drops the held-back lines (a new start of the decoder).
    void clearPending() { m_pending.clear(); }

    int pendingCount() const { return m_pending.size(); }
    int workBufferSize() const { return m_work.size(); }

private:
    DecoderContext m_ctx;
    int m_family = 0;
    QByteArray m_work;
    QList<QByteArray> m_pending;
};
