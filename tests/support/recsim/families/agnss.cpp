/*
 * Simulates a GNSS receiver that obeys reset and aiding commands, takes binary assistance frames
 * and sends GGA sentences. The model has no clock of its own: receive() and output() are given the
 * time, receive() parses input and queues replies, and output() returns whatever is due, in time
 * order. A restart sets the times of the next fix, and these decide the quality of each GGA. The
 * functions at the end keep one model per Context, feed it and poll it from a repeating timer.
 */
#include "recsim/families/agnss.h"

#include "commonhelpers.h"
#include "recsim/sentences.h"

#include <QDateTime>
#include <QMetaType>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <memory>

// Lets a QVariant hold the model pointer; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::shared_ptr<recsim::families::AgnssReceiverModel>)

namespace recsim {
namespace families {

namespace {
constexpr qint64 kNever = -1;
// The largest 10-bit payload length plus 3 header bytes and 3 checksum bytes.
constexpr int kMaxFrame = 1023 + 6;

bool isEphemerisType(int type)
{
    return type == 1019 || type == 1020 || type == 1042 || type == 63 || type == 1044 || type == 1045 || type == 1046;
}

// The sign is dropped, as the caller adds the hemisphere letter: 31.5 with two degree digits gives
// "3130.00000".
QByteArray degreesMinutes(double value, int degreeDigits)
{
    const double a = std::fabs(value);
    const int degrees = int(a);
    const double minutes = (a - degrees) * 60;
    return QByteArray::number(degrees).rightJustified(degreeDigits, '0')
        + QByteArray::number(minutes, 'f', 5).rightJustified(8, '0');
}
} // namespace

AgnssReceiverModel::AgnssReceiverModel(const AgnssReceiverOptions &options)
    : m_options(options)
{
    // Written as a negation so that NaN is replaced as well.
    if (!(m_options.timeScale > 0))
        m_options.timeScale = 1.0;
}

qint64 AgnssReceiverModel::scaled(int ms) const
{
    // At scale 10, 1000 ms become 100. The minimum of 1 keeps the GGA time moving, without which
    // the loop in output() would not end.
    return qMax<qint64>(1, qint64(std::llround(ms / m_options.timeScale)));
}

// Only the first call acts, whether it comes from receive() or output(). No RTK time is set here;
// that takes a restart.
void AgnssReceiverModel::start(qint64 nowMs)
{
    if (m_started)
        return;
    m_started = true;
    // Running since before anyone listened: a fix already, output each second.
    m_nextGga = nowMs;
    m_fixAt = m_options.fix ? nowMs : kNever;
    m_rtkAt = kNever;
}

void AgnssReceiverModel::receive(const QByteArray &bytes, qint64 nowMs)
{
    start(nowMs);
    m_received += bytes;
    // m_received keeps the whole input, m_input only what is not parsed yet.
    m_input += bytes;
    absorb(nowMs);
}

void AgnssReceiverModel::absorb(qint64 nowMs)
{
    // Assistance frames first (binary, may hold line ends), then the command lines around them.
    int limit = m_input.size();
    int i = 0;
    // limit marks where an unfinished frame begins. Lines are taken only from before it, since a
    // line end behind it may be a byte of the frame.
    while ((i = m_input.indexOf(char(0xD3), i)) >= 0) {
        const auto *p = reinterpret_cast<const unsigned char *>(m_input.constData()) + i;
        const int available = m_input.size() - i;
        if (available < 3) {
            limit = i;
            break;
        }
        // Ten bits: the low two of the second byte, then the third. D3 00 13 announces 19 payload
        // bytes, so 25 in all.
        const int length = ((p[1] & 0x03) << 8) | p[2];
        if (available < length + 6) {
            if (available < kMaxFrame) {
                limit = i; // the rest of the frame is still on its way
                break;
            }
            ++i;
            continue;
        }
        const int crc = (p[3 + length] << 16) | (p[4 + length] << 8) | p[5 + length];
        // A wrong checksum means this 0xD3 starts no frame, so the search goes on one byte later
        // and the byte stays in the input.
        if (crc24q(0, p, 3 + length) != crc) {
            ++i;
            continue;
        }
        // The type is the first 12 payload bits: 3F B0 gives 0x3FB, which is 1019.
        const int type = length >= 2 ? (p[3] << 4) | (p[4] >> 4) : 0;
        if (isEphemerisType(type)) {
            ++m_ephemerisFrames;
            onEphemeris(nowMs);
        }
        // i stays put because the following bytes move up to it. Text on both sides of the frame
        // joins, so a command line that a frame interrupted becomes whole again.
        m_input.remove(i, length + 6);
    }
    for (;;) {
        const int end = m_input.indexOf('\n');
        if (end < 0 || end >= limit)
            break;
        QByteArray line = m_input.left(end);
        m_input.remove(0, end + 1);
        // Removing the line shifts the unfinished frame forward by the same amount.
        limit -= end + 1;
        line = line.trimmed();
        if (!line.isEmpty())
            handleLine(line, nowMs);
    }
    // Input that never completes a line or frame is dropped here, so the buffer stays bounded.
    if (m_input.size() > 64 * 1024)
        m_input.clear();
}

void AgnssReceiverModel::handleLine(const QByteArray &line, qint64 nowMs)
{
    // Noted before it is interpreted, so unknown commands are recorded too.
    m_commands << TimedBytes{nowMs, line};
    const QByteArray upper = line.toUpper();
    if (upper.startsWith("$RESET")) {
        // The text after the last comma selects the kind: H00 gives 1, H01 gives 2, and anything
        // else, or no comma at all, gives 0.
        const QByteArray mask = upper.mid(upper.lastIndexOf(',') + 1);
        restart(mask == "H00" ? 1 : mask == "H01" ? 2 : 0, nowMs);
    } else if (upper.startsWith("RESET")) {
        const QList<QByteArray> words = upper.simplified().split(' ');
        // "RESET" alone gives kind 1, one further word gives 2, more words give 0.
        restart(words.size() == 1 ? 1 : words.size() == 2 ? 2 : 0, nowMs);
    } else if (upper.startsWith("$AIDTIME") || upper.startsWith("$AIDPOS")) {
        (upper.startsWith("$AIDTIME") ? m_timeAided : m_positionAided) = true;
        // Both dialects record the aiding, but only dialect 1 answers it.
        if (m_options.dialect == 1 && m_options.acknowledge)
            schedule(nowMs + scaled(20), commandResponse(line));
    } else if (upper.startsWith("AGNSSSTATUSA") && m_options.dialect == 1 && m_options.statusReply) {
        const QByteArray body = QByteArray::number(m_ephemerisFrames) + ',' + (m_timeAided ? "1" : "0") + ','
            + (m_positionAided ? "1" : "0");
        schedule(nowMs + scaled(50), asciiLog("AGNSSSTATUSA,COM1,0,72.0,FINESTEERING,0,0,0,0,0", body));
    } else if (upper.startsWith("$AIDINFO") && m_options.dialect == 2 && m_options.statusReply) {
        schedule(nowMs + scaled(50), nmeaSentence("AIDINFO," + QByteArray::number(m_ephemerisFrames) + ','
                                                  + (m_timeAided ? "1" : "0") + ',' + (m_positionAided ? "1" : "0")));
    }
}

// kind is the index into the fix delay tables, 0 to 2. It is kept in m_kind so that onEphemeris()
// can look up the aided delay of the same restart.
void AgnssReceiverModel::restart(int kind, qint64 nowMs)
{
    ++m_restarts;
    m_events.clear(); // what was queued dies with the restart
    m_bootAt = nowMs;
    m_kind = kind;
    m_aided = false;
    m_timeAided = false;
    m_positionAided = false;
    m_ephemerisFrames = 0;
    m_fixAt = m_options.fix ? nowMs + scaled(m_options.fixDelayMs[kind]) : kNever;
    // The RTK delay counts from the fix, not from the restart; a negative one means RTK is never
    // reached.
    m_rtkAt = (m_fixAt != kNever && m_options.rtkDelayMs >= 0) ? m_fixAt + scaled(m_options.rtkDelayMs) : kNever;
    const qint64 bannerAt = nowMs + scaled(m_options.bannerDelayMs);
    if (m_options.banner) {
        const QByteArray banner = bannerText();
        // The split is counted from the start of the key word, so it can fall inside it. In the
        // banner with both words, dialect 2 finds "FWVer" at 19, and a split at 3 sends 22
        // characters first, ending in "FWV".
        const int word = qMax(0, banner.indexOf(m_options.dialect == 2 ? "FWVer" : "devicename"));
        if (m_options.bannerSplitAt >= 0) {
            schedule(bannerAt, banner.left(word + m_options.bannerSplitAt));
            schedule(bannerAt + scaled(30), banner.mid(word + m_options.bannerSplitAt));
        } else {
            schedule(bannerAt, banner);
        }
    }
    // Positions resume after the time of the banner, even when the banner itself is switched off.
    m_nextGga = bannerAt + scaled(200);
}

void AgnssReceiverModel::onEphemeris(qint64 nowMs)
{
    // Frames can only speed up a fix that is counted from a restart.
    if (m_bootAt < 0 || m_fixAt == kNever)
        return;
    m_aided = true;
    // The fix comes no sooner than the aided delay after the restart and 500 ms after the frame.
    // With a restart at 0, a delay of 5000, scale 1 and a frame at 4800, that is 5300. A further
    // frame at 4900 would give 5400 and changes nothing, as the time only moves earlier.
    const qint64 aided = qMax(m_bootAt + scaled(m_options.aidedFixDelayMs[m_kind]), nowMs + scaled(500));
    if (aided < m_fixAt) {
        m_fixAt = aided;
        if (m_rtkAt != kNever)
            m_rtkAt = m_fixAt + scaled(m_options.rtkDelayMs);
    }
}

void AgnssReceiverModel::schedule(qint64 due, const QByteArray &bytes)
{
    // Inserting behind entries with the same time keeps replies in the order they were scheduled.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), due,
                                     [](qint64 d, const TimedBytes &e) { return d < e.at; });
    m_events.insert(at, TimedBytes{due, bytes});
}

QByteArray AgnssReceiverModel::bannerText() const
{
    if (m_options.bothBannerWords)
        return "devicename:TXAG200 FWVer:R2.00Build2000 HWVer:V2.0\r\n";
    if (m_options.dialect == 2)
        return "FWVer:R2.00Build2000 HWVer:V2.0\r\n";
    return "devicename:TXAG100 SN:2310415000001 FW:R1.00Build1000\r\n";
}

QByteArray AgnssReceiverModel::ggaAt(qint64 at) const
{
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(at, Qt::UTC);
    // Hundredths are cut, not rounded: 987 ms give ".98".
    const QByteArray time = utc.toString(QStringLiteral("hhmmss")).toLatin1() + '.'
        + QByteArray::number(utc.time().msec() / 10).rightJustified(2, '0');
    const QByteArray talker = m_options.dialect == 2 ? "GN" : "GP";
    int quality = 0;
    // RTK is tested first, because the plain fix time has passed by then as well.
    if (m_rtkAt != kNever && at >= m_rtkAt)
        quality = 4;
    else if (m_fixAt != kNever && at >= m_fixAt)
        quality = 1;
    if (quality == 0)
        return nmeaSentence(talker + "GGA," + time + ",,,,,0,00,99.99,,M,,M,,");
    const QByteArray lat = degreesMinutes(m_options.latitude, 2) + (m_options.latitude >= 0 ? ",N" : ",S");
    const QByteArray lon = degreesMinutes(m_options.longitude, 3) + (m_options.longitude >= 0 ? ",E" : ",W");
    const QByteArray tail = quality == 4 ? ",1.0,0001" : ",,";
    return nmeaSentence(talker + "GGA," + time + ',' + lat + ',' + lon + ',' + QByteArray::number(quality)
                        + ",12,0.8," + QByteArray::number(m_options.altitude, 'f', 3) + ",M,"
                        + QByteArray::number(m_options.separation, 'f', 3) + ",M" + tail);
}

QByteArray AgnssReceiverModel::output(qint64 nowMs)
{
    start(nowMs);
    QByteArray out;
    for (;;) {
        const qint64 eventDue = m_events.empty() ? kNever : m_events.front().at;
        const bool ggaDue = m_nextGga >= 0 && m_nextGga <= nowMs;
        const bool eventIsDue = eventDue != kNever && eventDue <= nowMs;
        if (!ggaDue && !eventIsDue)
            break;
        // Takes the earlier of the two, and the queued event first when both fall on the same
        // time.
        if (eventIsDue && (!ggaDue || eventDue <= m_nextGga)) {
            out += m_events.front().bytes;
            m_events.pop_front();
        } else {
            // The sentence carries the time it was due, not the time of the call, so a late call
            // sends each missed sentence with its own time.
            out += ggaAt(m_nextGga);
            m_nextGga += scaled(1000);
        }
    }
    // The high bit is set on each byte, so no plain ASCII is left. The counter runs on across
    // calls, which makes the result independent of how output is split: a first byte '$' (36)
    // becomes 0xFC.
    if (m_options.garbled) {
        for (int i = 0; i < out.size(); ++i, ++m_outCount)
            out[i] = char(0x80 | ((uchar(out.at(i)) * 7 + m_outCount) & 0x7F));
    }
    return out;
}

// ---------------------------------------------------------------- the family

namespace {
using ModelPtr = std::shared_ptr<AgnssReceiverModel>;
const QString kModelKey = QStringLiteral("agnss/model");

bool yes(Context &ctx, const char *key, const char *fallback)
{
    // Only the exact word "no" switches an option off.
    return ctx.option(QString::fromLatin1(key), QString::fromLatin1(fallback)) != QLatin1String("no");
}

ModelPtr modelOf(Context &ctx)
{
    const QVariant stored = ctx.value(kModelKey);
    // Options are read only when the model is first made; later calls get the stored one.
    if (stored.canConvert<ModelPtr>())
        return stored.value<ModelPtr>();
    AgnssReceiverOptions o;
    o.dialect = ctx.option(QStringLiteral("agnss.dialect"), QStringLiteral("1")).toInt() == 2 ? 2 : 1;
    const QString banner = ctx.option(QStringLiteral("agnss.banner"), QStringLiteral("yes"));
    o.banner = banner != QLatin1String("no");
    o.bothBannerWords = banner == QLatin1String("both");
    o.acknowledge = yes(ctx, "agnss.ack", "yes");
    o.statusReply = yes(ctx, "agnss.status", "yes");
    o.fix = yes(ctx, "agnss.fix", "yes");
    bool ok = false;
    const double scale = ctx.option(QStringLiteral("agnss.scale"), QStringLiteral("1")).toDouble(&ok);
    o.timeScale = ok && scale > 0 ? scale : 1.0;
    const ModelPtr model = std::make_shared<AgnssReceiverModel>(o);
    ctx.setValue(kModelKey, QVariant::fromValue(model));
    return model;
}

void pump(Context &ctx)
{
    const QByteArray out = modelOf(ctx)->output(QDateTime::currentMSecsSinceEpoch());
    if (!out.isEmpty())
        ctx.send(out);
}

void tick(Context &ctx, int intervalMs)
{
    pump(ctx);
    // Each tick schedules the next, so a second start would double the polling; feed() guards
    // against that with "agnss/ticking".
    ctx.after(intervalMs, [intervalMs](Context &c) { tick(c, intervalMs); });
}

void feed(Context &ctx, const QByteArray &bytes)
{
    const ModelPtr model = modelOf(ctx);
    const bool first = !ctx.value(QStringLiteral("agnss/ticking")).toBool();
    model->receive(bytes, QDateTime::currentMSecsSinceEpoch());
    if (first) {
        ctx.setValue(QStringLiteral("agnss/ticking"), true);
        bool ok = false;
        double scale = ctx.option(QStringLiteral("agnss.scale"), QStringLiteral("1")).toDouble(&ok);
        if (!ok || scale <= 0)
            scale = 1;
        // Polls about four times per simulated second: 250 ms at scale 1, 25 ms at scale 10, and
        // not below 2 ms.
        tick(ctx, qMax(2, int(250 / scale)));
    } else {
        pump(ctx);
    }
}
} // namespace

Family agnss()
{
    Family f;
    f.name = QStringLiteral("agnss");
    // The first line it understands starts the receiver; from then on it reads raw bytes, since
    // assistance frames are binary.
    f.rules << Rule{QStringLiteral("agnss"), [](const QByteArray &) { return true; },
                    [](const QByteArray &line, Context &ctx) -> Replies {
                        ctx.setMode(QStringLiteral("agnss"));
                        // The line end is put back because absorb() recognises a command only by
                        // it. Output goes through ctx.send(), so the rule returns no replies.
                        feed(ctx, line + "\r\n");
                        return {};
                    },
                    QString()};
    f.raw << RawHandler{QStringLiteral("agnss"), [](const QByteArray &pending, Context &ctx) {
                            feed(ctx, pending);
                            // Claims all pending bytes, as the model keeps unfinished frames and
                            // lines itself.
                            return int(pending.size());
                        }};
    return f;
}

} // namespace families
} // namespace recsim
