#include "logfeeder.h"

#include "jsonrecord.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

void CaptureLines::add(const char *data, int size, QByteArray &out)
{
    const char *p = data;
    const char *const end = data + size;
    const char *lineEnd = nullptr; // the next LF at or after p, or end; found once per line
    while (p < end) {
        switch (m_state) {
        case State::LineStart:
            if (*p == '\n') {
                out += "\r\n";
            } else if (*p == '#') {
                m_state = State::AfterHash;
            } else {
                m_state = State::Text;
                m_textOut = false;
                continue; // the byte belongs to the text
            }
            ++p;
            break;
        case State::AfterHash:
            if (*p >= 'A' && *p <= 'Z') {
                out += '#';
                m_state = State::Text;
                m_textOut = true;
                continue;
            }
            // "#" alone or "#" and anything but a capital: an annotation.
            m_state = *p == '\n' ? State::LineStart : State::Comment;
            ++p;
            break;
        case State::Comment: {
            const void *lf = std::memchr(p, '\n', size_t(end - p));
            if (!lf) {
                p = end;
            } else {
                p = static_cast<const char *>(lf) + 1;
                m_state = State::LineStart;
            }
            break;
        }
        case State::Text: {
            if (*p == '\n') {
                out += "\r\n"; // a held CR is the line's own and is written here
                m_heldCr = false;
                m_state = State::LineStart;
                ++p;
                break;
            }
            if (m_heldCr) {
                out += '\r';
                m_heldCr = false;
                m_textOut = true;
            }
            if (*p == '\r') {
                m_heldCr = true;
                ++p;
                break;
            }
            if (!lineEnd || lineEnd < p) {
                const void *lf = std::memchr(p, '\n', size_t(end - p));
                lineEnd = lf ? static_cast<const char *>(lf) : end;
            }
            const void *cr = std::memchr(p, '\r', size_t(lineEnd - p));
            const char *stop = cr ? static_cast<const char *>(cr) : lineEnd;
            out.append(p, int(stop - p));
            m_textOut = true;
            p = stop;
            break;
        }
        }
    }
}

void CaptureLines::finish(QByteArray &out)
{
    // An unfinished line without its CR that still has text gets a line end; comments and an
    // empty rest are dropped.
    if (m_state == State::Text && m_textOut)
        out += "\r\n";
    m_state = State::LineStart;
    m_heldCr = false;
    m_textOut = false;
}

LogFeeder::LogFeeder(int family, bool raw, RecordSink onRecord) : m_raw(raw), m_onRecord(std::move(onRecord))
{
    m_decoder.setFamily(family);
    DecoderContext &ctx = m_decoder.context();
    // An epoch ends when a parser is about to write another time of day into the primary record.
    ctx.beforeTimeChange = [this](int antenna) {
        if (antenna == 0 && m_decoder.context().newData)
            m_onRecord(recordToJson(m_decoder.takeRecord(0)));
    };
}

bool LogFeeder::readAll(QIODevice &in, QString *error)
{
    QByteArray buffer(ReadSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), ReadSize);
        if (n < 0) {
            *error = in.errorString();
            return false;
        }
        if (n == 0)
            break;
        m_bytesRead += n;
        add(buffer.constData(), int(n));
    }
    finish();
    return true;
}

void LogFeeder::add(const char *data, int size)
{
    if (m_raw)
        m_waiting.append(data, size);
    else
        m_lines.add(data, size, m_waiting);
    noteHeld(size);
    feedDecoder(false);
    noteHeld(size);
}

void LogFeeder::finish()
{
    if (!m_raw)
        m_lines.finish(m_waiting);
    noteHeld(0);
    feedDecoder(true);
    m_decoder.flushPending();
    if (m_decoder.context().newData)
        m_onRecord(recordToJson(m_decoder.takeRecord(0)));
}

void LogFeeder::feedDecoder(bool all)
{
    // Pieces of the size the decoder takes, cut where they would be cut in the whole prepared
    // stream, so the outcome does not depend on the read size.
    int offset = 0;
    while (m_waiting.size() - offset >= LineDecoder::kMaxChunk
           || (all && offset < m_waiting.size())) {
        const int n = std::min(LineDecoder::kMaxChunk, m_waiting.size() - offset);
        m_decoder.feed(m_waiting.mid(offset, n));
        offset += n;
    }
    if (offset > 0)
        m_waiting.remove(0, offset);
}

void LogFeeder::noteHeld(qint64 inReadBuffer)
{
    m_mostHeld = std::max(m_mostHeld, inReadBuffer + m_waiting.size() + m_decoder.workBufferSize());
}
