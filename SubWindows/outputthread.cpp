#include "outputthread.h"

#include "applog.h"
#include "commonhelpers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

namespace {

constexpr int MaxCarry = 100000;
constexpr int HexBytes = 60;

// Length of the valid multi-byte UTF-8 sequence starting at p, or 0.
int utf8SequenceLength(const unsigned char *p, int available)
{
    const unsigned char lead = p[0];
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;      // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;     // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;     // not beyond U+10FFFF
    } else {
        return 0;
    }
    if (available < length || p[1] < low || p[1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (p[k] < 0x80 || p[k] > 0xBF)
            return 0;
    }
    return length;
}

// Plain text: decoding as UTF-8 would give one character per byte, i.e. no zero byte and no valid
// multi-byte sequence (stray high bytes each become one replacement character).
bool isPlainText(const char *bytes, int length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    for (int i = 0; i < length; ++i) {
        if (p[i] == 0)
            return false;
        if (p[i] >= 0x80 && utf8SequenceLength(p + i, length - i) > 0)
            return false;
    }
    return true;
}

bool isPlainText(const QByteArray &bytes) { return isPlainText(bytes.constData(), bytes.size()); }

QString hexText(const char *bytes, int length)
{
    QString text;
    toHexText(bytes, text, length);
    return text;
}

bool isBinarySync(const unsigned char *p)
{
    return p[0] == 0xAA && p[1] == 0x44 && (p[2] == 0xB5 || p[2] == 0x12);
}

// Where the first complete binary or RTCM 3 frame at or after `from` ends: 0 when there is none
// yet. A binary frame starts at `from` (whatever precedes its sync belongs to it), an RTCM 3 frame at
// its 0xD3 (*start), what precedes it being discarded.
int frameEnd(const QByteArray &buffer, int from, int *start)
{
    const int size = buffer.size();
    const auto *p = reinterpret_cast<const unsigned char *>(buffer.constData());
    for (int i = from; i < size - 3; ++i) {
        if (isBinarySync(p + i)) {
            for (int j = i + 3; j < size - 3; ++j) {
                if (isBinarySync(p + j)) {
                    *start = from;
                    return j;
                }
            }
            continue;
        }
        if (p[i] == 0xD3) {
            const int length = ((p[i + 1] & 0x03) << 8) | p[i + 2];
            if (size - i < length + 6)
                return 0; // the frame is still arriving
            const int crc = crc24q(0, p + i, length + 3);
            const int stored = (p[i + length + 3] << 16) | (p[i + length + 4] << 8) | p[i + length + 5];
            if (crc == stored) {
                *start = i;
                return i + length + 6;
            }
        }
    }
    return 0;
}

void renderLine(const QByteArray &line, QString &result)
{
    if (line.size() <= 3 || isPlainText(line)) {
        result += QString::fromUtf8(line);
        return;
    }
    // Binary bytes in front of a "#..." log or "$..." sentence: find where the text part starts,
    // scanning back from the end over printable characters.
    const auto *p = reinterpret_cast<const unsigned char *>(line.constData());
    int found = -1;
    for (int k = line.size() - 3; k >= 1; --k) {
        if (p[k] == '#' || p[k] == '$') {
            found = k;
            break;
        }
        if (p[k] < 0x20 || p[k] > 0x7D)
            break;
    }
    if (found < 0) {
        result += hexText(line.constData(), line.size());
        return;
    }
    result += hexText(line.constData(), found);
    const QByteArray tail = line.mid(found);
    if (tail.size() > 6 && isPlainText(tail))
        result += QString::fromUtf8(tail);
    else
        result += hexText(tail.constData(), tail.size());
}

} // namespace

void toHexText(const char *bytes, QString &out, int length)
{
    static const char digits[] = "0123456789abcdef";
    out.clear();
    const int shown = qMin(length, HexBytes);
    out.reserve(shown * 3 + 5);
    for (int i = 0; i < shown; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += QLatin1Char(digits[b >> 4]);
        out += QLatin1Char(digits[b & 0x0F]);
        out += QLatin1Char(' ');
    }
    if (length > HexBytes)
        out += QLatin1String("...");
    out += QLatin1String("\r\n");
}

bool cutFrame(QByteArray &buffer, QByteArray &frame)
{
    int start = 0;
    const int end = frameEnd(buffer, 0, &start);
    if (end == 0)
        return false;
    frame = buffer.mid(start, end - start);
    buffer.remove(0, end);
    return true;
}

QString toOutputText(const QByteArray &bytes, QByteArray &carry)
{
    carry.append(bytes);
    QString result;
    // What is rendered leaves the carry-over once, at the end: cutting it off piece by piece would
    // move the rest of a large batch for every line.
    int done = 0;
    if (!carry.contains("\r\n")) {
        int start = 0;
        int end;
        while (carry.size() - done > 3 && (end = frameEnd(carry, done, &start)) > 0) {
            const int length = end - start;
            if (length > 2 && !isPlainText(carry.constData() + start, length))
                result += hexText(carry.constData() + start, length);
            done = end;
        }
    } else {
        int end;
        while ((end = carry.indexOf("\r\n", done)) >= 0) {
            renderLine(carry.mid(done, end + 2 - done), result);
            done = end + 2;
        }
    }
    carry.remove(0, done);
    if (carry.size() > MaxCarry)
        carry.remove(0, MaxCarry);
    return result;
}

QString toDisplayText(const QByteArray &bytes, QByteArray &carry)
{
    QString text = toOutputText(bytes, carry);
    if (text.size() <= OutputThread::MaxDisplayChars)
        return text;
    // Whole lines only, so a cut line is never glued to the next batch's first one; and the window
    // says how many lines it leaves out, so nobody takes it for the whole stream.
    const int lastEnd = text.lastIndexOf(QLatin1String("\r\n"), OutputThread::MaxDisplayChars - 2);
    const int kept = lastEnd < 0 ? 0 : lastEnd + 2;
    const int skipped = text.midRef(kept).count(QLatin1String("\r\n"));
    text.truncate(kept);
    text += skippedLinesText(skipped);
    return text;
}

QString skippedLinesText(int lines)
{
    return QCoreApplication::translate("OutputThread", "[本批次另有 %1 行未显示]").arg(lines) + QStringLiteral("\r\n");
}

OutputThread::OutputThread(QObject *parent)
    : QThread(parent)
{
    m_demanderFunc = [this](QByteArray data, int index) { onUpdataBuffer(data, index); };
}

OutputThread::~OutputThread()
{
    requestInterruption();
    m_wake.interrupt();
    wait();
}

void OutputThread::onUpdataBuffer(QByteArray data, int index)
{
    if (index < 0 || index >= ChannelCount)
        return;
    ConsumerBuffer &buffer = m_buffers[index];
    const int pending = buffer.size();
    int lost = 0;
    if (buffer.append(data, &lost) == ConsumerBuffer::Appended::DiscardedPending)
        TXLOG_INFO << "Array out of bounds =" << lost + data.size();
    m_dropped[index] += lost;
    m_wake.added(pending, buffer.size());
}

void OutputThread::addDropped(int index, qint64 bytes)
{
    if (index < 0 || index >= ChannelCount || index == ReplayChannel || bytes <= 0)
        return;
    m_dropped[index] += bytes;
}

bool OutputThread::handOffNow(int timeoutMs)
{
    QMutexLocker lock(&m_handOffMutex);
    if (!m_handOffOpen)
        return false;
    const quint64 ticket = ++m_handOffAsked;
    m_wake.now();
    QDeadlineTimer deadline(timeoutMs);
    while (m_handOffOpen && m_handOffServed < ticket) {
        if (!m_handedOff.wait(&m_handOffMutex, deadline))
            break;
    }
    if (m_handOffServed >= ticket)
        return true;
    TXLOG_WARNING << "OutputThread hand-off not served within " << timeoutMs << " ms";
    return false;
}

quint64 OutputThread::handOffAsked()
{
    QMutexLocker lock(&m_handOffMutex);
    return m_handOffAsked;
}

void OutputThread::handedOff(quint64 asked)
{
    QMutexLocker lock(&m_handOffMutex);
    m_handOffServed = qMax(m_handOffServed, asked);
    m_handedOff.wakeAll();
}

void OutputThread::closeHandOffs()
{
    QMutexLocker lock(&m_handOffMutex);
    m_handOffOpen = false;
    m_handedOff.wakeAll();
}

bool OutputThread::hasPendingBytes() const
{
    for (const ConsumerBuffer &buffer : m_buffers) {
        if (buffer.size() > 0)
            return true;
    }
    return false;
}

void OutputThread::keepForDisplay(const QByteArray &bytes)
{
    // Past a channel's bound the older bytes go, as they did when the channel itself waited for
    // the window: the text shows the newest.
    if (m_display.size() + bytes.size() >= ConsumerBuffer::Capacity)
        m_display.clear();
    if (bytes.size() < ConsumerBuffer::Capacity)
        m_display.append(bytes);
}

void OutputThread::run()
{
    TXLOG_INFO << QThread::currentThread() << " OutputThread startup";
    m_wake.reset();
    {
        QMutexLocker lock(&m_handOffMutex);
        m_handOffOpen = true;
    }
    m_display.clear();
    QElapsedTimer sinceShown; // invalid until the first display batch: the first bytes show at once
    bool stopRequested = false;
    while (true) {
        // A stop request still gets one pass: what arrived before it goes to the recorders, which
        // are stopped after this thread. The window is going, so that pass renders nothing.
        const bool stopping = stopRequested || isInterruptionRequested();
        const quint64 asked = handOffAsked();
        const int current = m_curIndex.load();
        if (current != m_carryIndex) {
            // Unfinished text of one receiver must not be completed with another's bytes.
            m_carry.clear();
            m_display.clear();
            m_carryIndex = current;
        }
        for (int channel = 0; channel < ChannelCount; ++channel) {
            if (channel != ReplayChannel) {
                // Read before the bytes are taken: a loss counted meanwhile lies before them.
                const qint64 dropped = m_dropped[channel].exchange(0);
                if (dropped > 0)
                    emit bytesDropped(channel, dropped);
            }
            if (m_buffers[channel].size() <= 0)
                continue;
            const QByteArray bytes = m_buffers[channel].takeAll();
            if (channel != ReplayChannel)
                emit sendDatatoSave(bytes, channel);
            if (channel == current)
                keepForDisplay(bytes);
        }
        handedOff(asked);
        if (stopping)
            break;
        const int cycleMs = m_cycleMs.load();
        if (!sinceShown.isValid() || sinceShown.elapsed() >= cycleMs) {
            if (!m_display.isEmpty()) {
                const QString text = toDisplayText(m_display, m_carry);
                m_display.clear();
                if (!text.isEmpty())
                    emit sendDatatoUI(text, current);
            }
            sinceShown.start();
        }
        // The next pass at the window's cycle, sooner when a channel fills up; with nothing
        // waiting, when bytes arrive. A stop ends the wait at once.
        const int due = int(qMax<qint64>(0, cycleMs - sinceShown.elapsed()));
        if (m_wake.sleep(due, [this] { return hasPendingBytes() || !m_display.isEmpty(); })
            == WorkerSleep::Woken::Stop)
            stopRequested = true;
    }
    closeHandOffs();
    TXLOG_INFO << QThread::currentThread() << " OutputThread end-of-run";
}
