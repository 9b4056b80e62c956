#pragma once
// The interference status a receiver reports in its "#FREQJAMSTATUS" log, as plain code: the line
// parser, the byte buffers that bring receiver bytes from any thread to complete lines in the GUI
// thread, and the geometry of the strength bars. No widget.

#include <QByteArray>
#include <QColor>
#include <QMutex>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

// Strength and status of the three bands, in the log's order.
struct FreqJamBands
{
    enum Band { L1 = 0, L2 = 1, L5 = 2 };
    static constexpr int Count = 3;
    qint32 strength[Count] = {0, 0, 0};
    qint32 status[Count] = {0, 0, 0}; // 0 no interference, 1 interference, 2 strong interference
};

namespace FreqJam {

// The most bytes kept waiting, pending between threads or as an unfinished line.
constexpr int MaxBufferedBytes = 2097152;
constexpr int FieldCount = 20;

// A status line (without CR LF): its checksum must hold, it must split at "," ";" "*" into exactly
// 20 fields, and fields 11 to 16 must be decimal integers. False leaves `bands` untouched.
bool parseStatusLine(const QString &line, FreqJamBands *bands);
// The line names the status log (its first 14 characters are "#FREQJAMSTATUS").
bool isStatusLine(const QByteArray &line);

// Status colour: 0 green, 1 orange, 2 red; any other value green.
QColor statusColour(int status);
// Bar height in pixels for a strength: 30 px per 50 units, truncated toward zero.
int barHeight(int strength);

// Draws the bars onto a painter whose origin is the bar frame's top left; the image is expected
// erased to white. The painter's state is restored afterwards.
void drawBandBars(QPainter &painter, const QSize &frame, const FreqJamBands &bands);

// Bytes handed from any thread (the router's, the replay's) to the GUI thread. One that lifts the
// pending bytes above the limit discards them all, itself included.
class Inbox
{
public:
    // False when the chunk overflowed the inbox and everything pending was discarded.
    bool append(const QByteArray &chunk);
    QByteArray takeAll();
    int size() const;

private:
    mutable QMutex m_mutex;
    QByteArray m_pending;
};

// Cuts bytes into CR LF lines and hands on the status lines; what follows the last CR LF waits for
// the next bytes. An unfinished line above the limit is dropped, so endless bytes without a line
// end cannot grow it.
class LineSplitter
{
public:
    void feed(const QByteArray &bytes, const std::function<void(const QString &line)> &statusLine);
    void clear()
    {
        m_working.clear();
        m_searched = 0;
    }
    int size() const { return m_working.size(); }

private:
    QByteArray m_working;
    int m_searched = 0;
};

} // namespace FreqJam
