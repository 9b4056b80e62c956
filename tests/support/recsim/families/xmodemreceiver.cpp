/*
 * Plays the receiving side of an XMODEM transfer. The progress of a transfer lives in Context
 * values under "xmodem/", so the XmodemReceiver itself stays constant and can be copied into
 * callbacks. begin() resets those values, enters the mode and starts two timer chains, one for
 * start requests and one for silence; the raw handler then cuts the incoming bytes into packets
 * and passes each whole one to takePacket(). A transfer closes through end(), which calls onEnd,
 * or abandon(), which does not. Both raise the generation number, by which timers still pending
 * know that they are out of date.
 */
#include "recsim/families/xmodemreceiver.h"

#include "commonhelpers.h"

#include <chrono>

namespace recsim {

namespace {
constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char EOT = 0x04;
constexpr char ACK = 0x06;
constexpr char NAK = 0x15;
constexpr char CAN = 0x18;

// Steady clock, so a change of the system time cannot end a transfer or delay an ACK. The values
// only make sense as differences.
qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// An option that is unset or not a whole number gives the fallback.
int intOption(Context &ctx, const char *key, int fallback)
{
    bool ok = false;
    const int value = ctx.option(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : fallback;
}

QString key(const char *name)
{
    return QStringLiteral("xmodem/") + QLatin1String(name);
}

int intValue(Context &ctx, const char *name)
{
    return ctx.value(key(name), 0).toInt();
}

void bump(Context &ctx, const char *name)
{
    ctx.setValue(key(name), intValue(ctx, name) + 1);
}

// Any value but "sum" means CRC. The option decides the start request, the packet length and the
// check, so it must not change during a transfer.
bool crcMode(Context &ctx)
{
    return ctx.option(QStringLiteral("xmodem.mode"), QStringLiteral("crc")) != QLatin1String("sum");
}

void sendStartRequest(Context &ctx)
{
    ctx.send(QByteArray(1, crcMode(ctx) ? 'C' : NAK));
}

// Start requests until the first block arrives (each begin() starts a new generation).
void scheduleStartRequest(Context &ctx, int generation)
{
    ctx.after(intOption(ctx, "xmodem.startIntervalMs", 1000), [generation](Context &c) {
        // A timer cannot be withdrawn once set, so an outdated one does nothing here and its chain
        // stops. The chain also stops once a packet has moved the state to "data".
        if (c.value(key("gen")).toInt() != generation || c.value(key("state")).toString() != QLatin1String("start"))
            return;
        sendStartRequest(c);
        scheduleStartRequest(c, generation);
    });
}

void end(Context &ctx, const XmodemReceiver &rx, XmodemReceiver::End how)
{
    // Indexed by the value of End, so the order must match the enum.
    static const char *const names[] = {"completed", "cancelled", "aborted"};
    ctx.setValue(key("state"), QStringLiteral("ended"));
    ctx.setValue(key("gen"), intValue(ctx, "gen") + 1); // stops the timers of this transfer
    ctx.setValue(key("result"), QString::fromLatin1(names[static_cast<int>(how)]));
    // Called last: the callback finds the result in place and may change the mode or begin a new
    // transfer without this function overwriting its state.
    if (rx.onEnd)
        rx.onEnd(ctx, how);
}

// Silence for xmodem.idleMs ends the transfer.
void scheduleWatchdog(Context &ctx, const XmodemReceiver &rx, int generation, int waitMs)
{
    // Takes a copy of rx, as the timer may run after the caller's object has gone.
    ctx.after(waitMs, [rx, generation](Context &c) {
        if (c.value(key("gen")).toInt() != generation || c.mode() != rx.mode)
            return;
        // The lower bound of 10 ms keeps a zero or negative option from re-arming the timer
        // without pause.
        const int idle = qMax(10, intOption(c, "xmodem.idleMs", 10000));
        // Bytes do not restart the timer, they only update "activity". With an idle time of 10000
        // ms and the last byte 4000 ms ago, the next look comes after the remaining 6000 ms.
        const qint64 quiet = steadyMs() - c.value(key("activity")).toLongLong();
        // Waiting for the first block, the receiver asks on and on; once blocks came, silence ends it.
        if (quiet >= idle && c.value(key("state")).toString() == QLatin1String("data"))
            end(c, rx, XmodemReceiver::End::Aborted);
        else
            scheduleWatchdog(c, rx, generation, static_cast<int>(quiet >= idle ? idle : idle - quiet));
    });
}

void acknowledge(Context &ctx, int packetLength)
{
    if (ctx.option(QStringLiteral("xmodem.pacing")) != QLatin1String("1") || ctx.rate() <= 0) {
        ctx.send(QByteArray(1, ACK));
        return;
    }
    // Ten bits a byte, rounded up to whole milliseconds: a packet of 1029 bytes at 115200 baud
    // takes 89.3 ms, so 90.
    const qint64 wireMs = (qint64(packetLength) * 10 * 1000 + ctx.rate() - 1) / ctx.rate();
    const qint64 due = ctx.value(key("packetStart")).toLongLong() + wireMs;
    // Only what is left of the wire time is waited for; a packet that took longer to arrive is
    // acknowledged without delay.
    ctx.schedule({Reply(QByteArray(1, ACK), static_cast<int>(qMax<qint64>(0, due - steadyMs())))});
}

// dataLength counts the data alone; the caller must have made sure that the three header bytes and
// the check bytes are there too.
bool blockIntact(const char *packet, int dataLength, bool crc)
{
    const quint8 number = static_cast<quint8>(packet[1]);
    const quint8 complement = static_cast<quint8>(packet[2]);
    // The third byte is the block number with all bits inverted, as 0x01 and 0xFE, so the two give
    // 0xFF.
    if ((number ^ complement) != 0xFF)
        return false;
    const char *data = packet + 3;
    // The CRC follows the data with its high byte first. The casts keep bytes from 0x80 up from
    // being extended with sign bits.
    if (crc) {
        const quint16 expected = static_cast<quint16>((static_cast<quint8>(data[dataLength]) << 8)
                                                      | static_cast<quint8>(data[dataLength + 1]));
        return crc16Xmodem(data, dataLength) == expected;
    }
    quint8 sum = 0;
    for (int i = 0; i < dataLength; ++i)
        sum = static_cast<quint8>(sum + static_cast<quint8>(data[i]));
    return sum == static_cast<quint8>(data[dataLength]);
}

// One whole packet at `packet`; false when the transfer has ended with it.
bool takePacket(Context &ctx, const XmodemReceiver &rx, const char *packet, int length, int dataLength)
{
    const bool crc = crcMode(ctx);
    // Set before the check, so even a damaged first packet stops the start requests and lets
    // silence end the transfer.
    ctx.setValue(key("state"), QStringLiteral("data"));
    if (!blockIntact(packet, dataLength, crc)) {
        bump(ctx, "naks");
        ctx.send(QByteArray(1, NAK));
        return true;
    }
    const int number = static_cast<quint8>(packet[1]);
    const int expect = ctx.value(key("expect"), 1).toInt();
    if (number == expect) {
        // "expect" stays as it is, so the repeat is taken as the same block. "nakDone" counts over
        // the whole transfer: when the number comes round again after 256 blocks, it is not
        // refused once more.
        if (number == intOption(ctx, "xmodem.nakBlock", -1) && intValue(ctx, "nakDone") < intOption(ctx, "xmodem.nakCount", 1)) {
            bump(ctx, "nakDone");
            bump(ctx, "naks");
            ctx.send(QByteArray(1, NAK));
            return true;
        }
        if (number == intOption(ctx, "xmodem.cancelBlock", -1)) {
            ctx.send(QByteArray(2, CAN));
            end(ctx, rx, XmodemReceiver::End::Cancelled);
            return false;
        }
        ctx.setValue(key("image"), ctx.value(key("image")).toByteArray() + QByteArray(packet + 3, dataLength));
        // Block numbers start at 1 and wrap within a byte, so 255 is followed by 0.
        ctx.setValue(key("expect"), (expect + 1) & 0xFF);
        bump(ctx, "blocks");
        acknowledge(ctx, length);
        return true;
    }
    if (number == ((expect - 1) & 0xFF)) { // our ACK was lost: take the repeat, keep nothing
        acknowledge(ctx, length);
        return true;
    }
    ctx.send(QByteArray(2, CAN)); // out of sequence: nothing sensible can follow
    end(ctx, rx, XmodemReceiver::End::Aborted);
    return false;
}
} // namespace

void XmodemReceiver::begin(Context &ctx) const
{
    // Raising the generation first makes the timers of an earlier transfer stop at their next run.
    const int generation = intValue(ctx, "gen") + 1;
    ctx.setValue(key("gen"), generation);
    ctx.setValue(key("state"), QStringLiteral("start"));
    ctx.setValue(key("expect"), 1);
    ctx.setValue(key("image"), QByteArray());
    ctx.setValue(key("naks"), 0);
    ctx.setValue(key("nakDone"), 0);
    ctx.setValue(key("blocks"), 0);
    ctx.setValue(key("eots"), 0);
    ctx.setValue(key("result"), QString());
    ctx.setValue(key("packetStart"), qint64(-1));
    ctx.setValue(key("activity"), steadyMs());
    ctx.setMode(mode);
    sendStartRequest(ctx);
    scheduleStartRequest(ctx, generation);
    scheduleWatchdog(ctx, *this, generation, intOption(ctx, "xmodem.idleMs", 10000));
}

// After a transfer that has already ended this changes nothing, so its result is kept.
void XmodemReceiver::abandon(Context &ctx) const
{
    if (ctx.value(key("state")).toString() == QLatin1String("ended"))
        return;
    ctx.setValue(key("state"), QStringLiteral("ended"));
    ctx.setValue(key("gen"), intValue(ctx, "gen") + 1);
    ctx.setValue(key("result"), QStringLiteral("abandoned"));
}

RawHandler XmodemReceiver::handler() const
{
    const XmodemReceiver rx = *this;
    return RawHandler{mode, [rx](const QByteArray &pending, Context &ctx) -> int {
                          if (ctx.value(key("state")).toString() == QLatin1String("ended"))
                              return pending.size(); // nobody listens any more
                          // Any byte counts as activity, noise included.
                          ctx.setValue(key("activity"), steadyMs());
                          const int size = pending.size();
                          int pos = 0;
                          while (pos < size) {
                              const char lead = pending.at(pos);
                              if (lead == STX || lead == SOH) {
                                  const int dataLength = lead == STX ? 1024 : 128;
                                  const int length = 3 + dataLength + (crcMode(ctx) ? 2 : 1);
                                  // Kept over several calls while a packet arrives in pieces, so
                                  // pacing counts from its first piece; -1 means that no packet is
                                  // open.
                                  if (ctx.value(key("packetStart")).toLongLong() < 0)
                                      ctx.setValue(key("packetStart"), steadyMs());
                                  if (size - pos < length)
                                      return pos; // the rest of the packet is on its way
                                  const QByteArray packet = pending.mid(pos, length);
                                  pos += length;
                                  const bool goesOn = takePacket(ctx, rx, packet.constData(), length, dataLength);
                                  // Cleared only after takePacket(), because acknowledge() reads
                                  // it.
                                  ctx.setValue(key("packetStart"), qint64(-1));
                                  if (!goesOn)
                                      return pos;
                              } else if (lead == EOT) {
                                  ++pos;
                                  bump(ctx, "eots");
                                  // The transfer stays open and further EOTs are counted, until
                                  // silence, a cancel or abandon() ends it.
                                  if (ctx.option(QStringLiteral("xmodem.eot")) == QLatin1String("silent"))
                                      continue;
                                  ctx.send(QByteArray(1, ACK));
                                  end(ctx, rx, End::Completed);
                                  return pos;
                              } else if (lead == CAN) {
                                  // A lone CAN stays unconsumed, so it is seen again together with
                                  // the next byte; only two in a row cancel.
                                  if (pos + 1 >= size)
                                      return pos; // a second CAN may follow
                                  if (pending.at(pos + 1) == CAN) {
                                      pos += 2;
                                      end(ctx, rx, End::Cancelled);
                                      return pos;
                                  }
                                  ++pos;
                              } else {
                                  ++pos; // line noise between packets
                              }
                          }
                          return pos;
                      }};
}

namespace families {

Family xmodem()
{
    // Static, so the event's lambda can use it without a capture and it outlives the returned
    // Family.
    static const XmodemReceiver rx{QStringLiteral("xmodem"), [](Context &ctx, XmodemReceiver::End) { ctx.setMode(QString()); }};
    Family f;
    f.name = QStringLiteral("xmodem");
    f.raw << rx.handler();
    f.events << EventHandler{QStringLiteral("xmodem.receive"), [](Context &ctx) { rx.begin(ctx); }};
    return f;
}

} // namespace families
} // namespace recsim
