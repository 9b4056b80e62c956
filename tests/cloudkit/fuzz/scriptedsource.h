#pragma once
// Pieces for the cloud kit's fuzz targets over its readers of outside input: a byte source that
// hands a fuzz input over in pieces cut as a plan says (whole, byte by byte, or at random), so the
// same bytes can be read several ways and what a reader makes of them compared; and a transcript
// of what a reader did, to compare.

#include "jx_log.h"
#include "jx_tcp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace fuzzkit {

inline void check(bool condition)
{
    if (!condition)
        abort();
}

inline void discardLog(void *, int32_t, const void *, int32_t)
{
}

// The kit's log lines are formatted whether or not anyone reads them: a sink that drops them.
inline void silenceKitLog()
{
    static const bool registered = [] {
        register_debug_callback(nullptr, 0, discardLog);
        return true;
    }();
    (void)registered;
}

// A small generator for cut plans, fixed by a seed taken from the input.
struct Random
{
    uint32_t state;
    uint32_t next()
    {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    }
};

class ScriptedSource
{
public:
    enum class Cut { Whole, Bytes, Random };

    // pauses: a receive at the start of a piece first reports that nothing came (a quiet turn).
    ScriptedSource(const uint8_t *data, size_t size, Cut cut, uint32_t seed, bool pauses = false)
        : m_data(data), m_size(size), m_cut(cut), m_random{seed | 1u}, m_pauses(pauses)
    {
        nextPiece();
    }

    St_jx_source_t source() { return St_jx_source_t{receive, this}; }
    size_t offset() const { return m_at; }
    int receives() const { return m_receives; }

private:
    static int receive(void *user, char *buffer, int32_t size, int32_t)
    {
        auto *self = static_cast<ScriptedSource *>(user);
        ++self->m_receives;
        check(buffer != nullptr && size > 0);
        if (self->m_at >= self->m_size)
            return JX_TCP_FAILED; // the end of the input: the link is gone
        if (self->m_pausePending) {
            self->m_pausePending = false;
            return JX_TCP_NOTHING;
        }
        size_t count = self->m_pieceEnd - self->m_at;
        if (count > size_t(size))
            count = size_t(size);
        memcpy(buffer, self->m_data + self->m_at, count);
        self->m_at += count;
        if (self->m_at == self->m_pieceEnd)
            self->nextPiece();
        return int(count);
    }

    void nextPiece()
    {
        size_t length = m_size - m_at;
        if (m_cut == Cut::Bytes) {
            length = 1;
        } else if (m_cut == Cut::Random) {
            const uint32_t r = m_random.next();
            length = r % 8 == 0 ? 1 + r / 8 % 700 : 1 + r / 8 % 13;
        }
        m_pieceEnd = m_at + length < m_size ? m_at + length : m_size;
        m_pausePending = m_pauses && m_cut == Cut::Random && m_random.next() % 4 == 0;
    }

    const uint8_t *m_data;
    size_t m_size;
    Cut m_cut;
    Random m_random;
    bool m_pauses;
    size_t m_at = 0;
    size_t m_pieceEnd = 0;
    bool m_pausePending = false;
    int m_receives = 0;
};

// What a reader did, as text and bytes, so two ways of reading can be compared. Data arriving in
// pieces is written as one run: only what happened, not how it was cut, goes in.
class Transcript
{
public:
    void data(const char *bytes, int32_t length)
    {
        if (length <= 0)
            return;
        if (!m_inData)
            m_text += "\nD:";
        m_inData = true;
        m_text.append(bytes, size_t(length));
    }
    void event(const std::string &what)
    {
        m_inData = false;
        m_text += "\nE:" + what;
    }
    void event(const std::string &what, const char *bytes, int32_t length)
    {
        event(what);
        m_text += ':';
        m_text.append(bytes, size_t(length > 0 ? length : 0));
    }
    const std::string &text() const { return m_text; }

private:
    std::string m_text;
    bool m_inData = false;
};

// What a reader made of the peer's bytes, read with the given cut.
using ReadAll = std::function<std::string(const uint8_t *peer, size_t size, ScriptedSource::Cut cut, uint32_t seed)>;

// The input is three control bytes (the second and third seed the random cuts) and what the peer
// sends. Reads it whole, cut at random and, when short, byte by byte, and aborts when what the
// reader made of it differs; inputs longer than comparableUpTo are read but not compared.
inline void compareCuts(const uint8_t *data, size_t size, const ReadAll &read, size_t comparableUpTo = SIZE_MAX)
{
    if (size < 3)
        return;
    const uint32_t seed = uint32_t(data[1]) << 8 | data[2];
    const uint8_t *peer = data + 3;
    const size_t length = size - 3;
    const std::string whole = read(peer, length, ScriptedSource::Cut::Whole, seed);
    const std::string cut = read(peer, length, ScriptedSource::Cut::Random, seed);
    if (length > comparableUpTo)
        return;
    check(cut == whole);
    if (length <= 512)
        check(read(peer, length, ScriptedSource::Cut::Bytes, seed) == whole);
}

} // namespace fuzzkit
