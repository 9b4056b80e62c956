/*
 * Turns raw receiver bytes into band values and draws those as bars. Inbox gathers chunks under a
 * mutex; LineSplitter, which has no lock and so belongs to one thread, cuts the taken bytes into
 * lines and passes on those that begin with the log's name. parseStatusLine then checks such a
 * line and fills a FreqJamBands, which drawBandBars paints. Both buffers are bounded by
 * MaxBufferedBytes and emptied when they pass it.
 */
#include "freqjamstatus.h"

#include "commonhelpers.h"

#include <QMutexLocker>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <cstring>

namespace FreqJam {

namespace {

const char kStatusLog[] = "#FREQJAMSTATUS";
// Less one for the terminating NUL, which leaves 14.
constexpr int kStatusLogLength = int(sizeof(kStatusLog)) - 1;

// Where the three bands stand, relative to a = (w / 4) * 2: the bar, the frequency label, and the
// value text (before its own width is taken off).
struct BandPlace
{
    int barX;
    int labelX;
    int valueX;
    const char *frequency;
};
const BandPlace kPlaces[FreqJamBands::Count] = {
    {-201, -226, -186, "1575.42MHz"},
    {-17, -46, -2, "1227.60MHz"},
    {166, 141, 181, "1176.45MHz"},
};

QFont barFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

} // namespace

bool isStatusLine(const QByteArray &line)
{
    return line.startsWith(kStatusLog);
}

bool parseStatusLine(const QString &line, FreqJamBands *bands)
{
    if (!verifyChecksum(line))
        return false;
    static const QRegularExpression separators(QStringLiteral("[,;*]"));
    const QStringList fields = line.split(separators);
    if (fields.size() != FieldCount)
        return false;
    // Collected here first, so that a bad number in a later field cannot leave the caller's bands
    // half updated. Fields 11 and 12 are the strength and status of L1, 13 and 14 of L2, 15 and 16
    // of L5.
    qint32 values[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        values[i] = fields.at(11 + i).toInt(&ok, 10);
        if (!ok)
            return false;
    }
    for (int band = 0; band < FreqJamBands::Count; ++band) {
        bands->strength[band] = values[2 * band];
        bands->status[band] = values[2 * band + 1];
    }
    return true;
}

QColor statusColour(int status)
{
    switch (status) {
    case 1:
        return QColor(255, 170, 0);
    case 2:
        return QColor(255, 0, 0);
    default:
        return QColor(0, 255, 0);
    }
}

// A strength of 100 gives 60 px; 49 gives 29.4, cut to 29.
int barHeight(int strength)
{
    return static_cast<int>(std::trunc(strength * 30.0 / 50.0));
}

void drawBandBars(QPainter &p, const QSize &frame, const FreqJamBands &bands)
{
    const int w = frame.width();
    const int h = frame.height();
    const int a = (w / 4) * 2;
    p.save();
    p.setFont(barFont());
    p.setPen(QColor(QStringLiteral("#e5e5e5")));
    // Grid lines from 50 to 200, one per 50 units of strength. In a frame 250 px high the last one
    // falls on the base line at h - 50.
    for (int y = 50; y <= 200; y += 30)
        p.drawLine(0, y, w, y);

    // The base line; bars grow upward, so their heights are negative.
    p.translate(0, h - 50);
    p.setPen(QColor(QStringLiteral("#333333")));
    for (const BandPlace &place : kPlaces)
        p.drawText(QPoint(a + place.labelX, 20), QLatin1String(place.frequency));

    for (int band = 0; band < FreqJamBands::Count; ++band) {
        const int strength = bands.strength[band];
        const QColor colour = statusColour(bands.status[band]);
        p.setPen(colour);
        p.setBrush(colour);
        p.drawRect(a + kPlaces[band].barX, 0, 30, -barHeight(strength));
        const QString value = QString::number(strength);
        // The text sits 5 px above the bar's top: strength 100 gives -60 - 5 = -65. Each character
        // shifts it 6 px left, which keeps it roughly centred over the bar.
        const int y = static_cast<int>(std::trunc(strength * 30.0 / -50.0 - 5.0));
        p.drawText(QPoint(a - 6 * value.size() + kPlaces[band].valueX, y), value);
    }
    p.restore();
}

bool Inbox::append(const QByteArray &chunk)
{
    QMutexLocker lock(&m_mutex);
    m_pending.append(chunk);
    if (m_pending.size() > MaxBufferedBytes) {
        m_pending.clear();
        return false;
    }
    return true;
}

QByteArray Inbox::takeAll()
{
    QMutexLocker lock(&m_mutex);
    QByteArray taken;
    // Swapping empties the inbox without copying, so producers wait only briefly for the lock.
    taken.swap(m_pending);
    return taken;
}

int Inbox::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_pending.size();
}

// The callback runs inside the loop, which holds offsets into m_working, so it must not call feed
// or clear on this splitter.
void LineSplitter::feed(const QByteArray &bytes, const std::function<void(const QString &)> &statusLine)
{
    m_working.append(bytes);
    int start = 0;
    // Bytes searched by an earlier call hold no CR LF (a CR at their end may pair with a new LF).
    int from = m_searched;
    for (;;) {
        const int end = m_working.indexOf("\r\n", from);
        if (end < 0)
            break;
        // Only status lines are decoded; everything else is passed over as bytes.
        if (end - start >= kStatusLogLength
            && std::memcmp(m_working.constData() + start, kStatusLog, kStatusLogLength) == 0)
            statusLine(QString::fromUtf8(m_working.constData() + start, end - start));
        start = end + 2;
        from = start;
    }
    if (start > 0)
        m_working.remove(0, start);
    // Checked after the complete lines are gone, so a large chunk of whole lines is not thrown
    // away.
    if (m_working.size() > MaxBufferedBytes)
        m_working.clear();
    // Steps back one byte for a CR at the end: "abc" and CR leave 3 here, and an LF arriving next
    // completes the pair found at offset 3.
    m_searched = qMax(0, m_working.size() - 1);
}

} // namespace FreqJam
