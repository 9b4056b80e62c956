#include "xmodemsender.h"

#include "commonhelpers.h"

#include <cstring>

XmodemSender::XmodemSender(const char *data, int length, bool skipStartRequest, int progressFrom, int progressTo)
    : m_data(data),
      m_length(qMax(0, length)),
      m_skipStart(skipStartRequest),
      m_progressFrom(progressFrom),
      m_progressTo(progressTo)
{
}

XmodemSender::Action XmodemSender::send(const QByteArray &bytes)
{
    Action a;
    a.kind = Action::Send;
    a.bytes = bytes;
    return a;
}

XmodemSender::Action XmodemSender::simple(Action::Kind kind)
{
    Action a;
    a.kind = kind;
    return a;
}

XmodemSender::Action XmodemSender::read(int ms, Action::Timeout timeout)
{
    Action a;
    a.kind = Action::Read;
    a.ms = ms;
    a.timeout = timeout;
    return a;
}

QByteArray XmodemSender::buildPacket(const char *data, int length, int offset, int blockNumber, bool crc)
{
    char p[3 + BlockSize + 2] = {};
    p[0] = static_cast<char>(STX);
    p[1] = static_cast<char>(blockNumber & 0xFF);
    p[2] = static_cast<char>(~blockNumber & 0xFF);
    char *field = p + 3;
    const int remaining = length - offset;
    const int copied = qBound(0, remaining, BlockSize);
    if (copied > 0)
        std::memcpy(field, data + offset, static_cast<size_t>(copied));
    if (copied < BlockSize)
        field[copied] = 0x1A;
    if (crc) {
        const quint16 value = crc16Xmodem(field, BlockSize);
        p[3 + BlockSize] = static_cast<char>(value >> 8);
        p[4 + BlockSize] = static_cast<char>(value & 0xFF);
        return QByteArray(p, 3 + BlockSize + 2);
    }
    quint8 sum = 0;
    for (int i = 0; i < BlockSize; ++i)
        sum = static_cast<quint8>(sum + static_cast<quint8>(field[i]));
    p[3 + BlockSize] = static_cast<char>(sum);
    return QByteArray(p, 3 + BlockSize + 1);
}

XmodemSender::Actions XmodemSender::start()
{
    Actions out;
    if (m_state != State::Idle)
        return out;
    out << simple(Action::ClearInput);
    m_remaining = m_length;
    if (m_skipStart) {
        m_crc = true;
        beginBlock(out);
        return out;
    }
    m_state = State::Start;
    out << read(StartWaitMs, Action::OwnTimeout);
    return out;
}

XmodemSender::Actions XmodemSender::onByte(quint8 byte)
{
    Actions out;
    switch (m_state) {
    case State::Start:
        if (byte == CrcRequest) {
            m_crc = true;
            beginBlock(out);
        } else if (byte == NAK) {
            m_crc = false;
            beginBlock(out);
        } else if (byte == CAN) {
            m_state = State::StartAfterCan;
            out << read(CanWaitMs, Action::OwnTimeout);
        } else {
            startCharacterCounted(out);
        }
        break;
    case State::StartAfterCan:
        if (byte == CAN) {
            out << send(QByteArray(1, static_cast<char>(ACK))) << simple(Action::ClearInput);
            finish(out, ReceiverCancelled);
        } else {
            // A lone CAN is an ordinary character; the byte after it is used up by the test.
            m_state = State::Start;
            startCharacterCounted(out);
        }
        break;
    case State::Reply:
        if (byte == ACK) {
            accept(out);
        } else if (byte == CAN) {
            m_state = State::ReplyAfterCan;
            out << read(CanWaitMs, Action::OwnTimeout);
        } else if (byte >= 0x80 || isLateStartRequest(byte)) {
            // Line noise (a receiver at another rate), or a start request the receiver sent
            // before the first packet reached it: no reply to this packet. Keep listening, but only
            // until this attempt's deadline, so neither can hold the transfer forever.
            out << read(ReplyWaitMs, Action::UntilDeadline);
        } else {
            attemptFailed(out); // NAK or any other reply
        }
        break;
    case State::ReplyAfterCan:
        if (byte == CAN) {
            out << send(QByteArray(1, static_cast<char>(ACK))) << simple(Action::ClearInput);
            finish(out, ReceiverCancelled);
        } else {
            // The byte after a lone CAN is used up by the test (an ACK there is lost).
            m_state = State::Reply;
            out << read(ReplyWaitMs, Action::UntilDeadline);
        }
        break;
    case State::Eot:
        if (byte == ACK) {
            // What the receiver says right behind the acknowledgement (a boot loader's prompt)
            // came in the same read; it belongs to the flow that follows.
            out << simple(Action::ReturnPending);
            finish(out, m_offset);
        } else if (m_eots < MaxEots) {
            sendEot(out);
        } else {
            out << simple(Action::ClearPending);
            finish(out, EndNotAcknowledged);
        }
        break;
    case State::Idle:
    case State::Done:
        break;
    }
    return out;
}

XmodemSender::Actions XmodemSender::onTimeout()
{
    Actions out;
    switch (m_state) {
    case State::Start:
        cancel(out, NoStartRequest);
        break;
    case State::StartAfterCan:
        m_state = State::Start;
        startCharacterCounted(out);
        break;
    case State::Reply:
        attemptFailed(out);
        break;
    case State::ReplyAfterCan:
        m_state = State::Reply;
        out << read(ReplyWaitMs, Action::UntilDeadline);
        break;
    case State::Eot:
        out << simple(Action::ClearPending);
        finish(out, EndNotAcknowledged);
        break;
    case State::Idle:
    case State::Done:
        break;
    }
    return out;
}

XmodemSender::Actions XmodemSender::onStop()
{
    Actions out;
    if (m_state != State::Done)
        finish(out, StoppedByUser); // nothing more is sent
    return out;
}

// A receiver asks for CRC mode again and again until the first packet reaches it, so a "C" can
// arrive after the packet has left. Taken as a refusal, it would send block 1 twice, and the
// receiver's answer to the repeat would arrive as the answer to block 2.
bool XmodemSender::isLateStartRequest(quint8 byte) const
{
    return byte == CrcRequest && m_crc && m_block == 1;
}

void XmodemSender::startCharacterCounted(Actions &out)
{
    ++m_startCharacters;
    if (m_startCharacters >= MaxStartCharacters)
        cancel(out, NoStartRequest);
    else
        out << read(StartWaitMs, Action::OwnTimeout);
}

void XmodemSender::beginBlock(Actions &out)
{
    if (m_remaining < 0) {
        m_eots = 0;
        sendEot(out);
        return;
    }
    m_packet = buildPacket(m_data, m_length, m_offset, m_block, m_crc);
    m_sends = 0;
    sendBlock(out);
}

void XmodemSender::sendBlock(Actions &out)
{
    ++m_sends;
    m_state = State::Reply;
    Action pause = simple(Action::Pause);
    pause.ms = SendPauseMs;
    out << simple(Action::ClearInput) << send(m_packet) << pause << read(ReplyWaitMs, Action::StartDeadline);
}

void XmodemSender::attemptFailed(Actions &out)
{
    ++m_failures;
    if (m_failures > MaxFailures || m_sends >= MaxSendsPerBlock)
        cancel(out, TooManyFailures);
    else
        sendBlock(out);
}

void XmodemSender::accept(Actions &out)
{
    ++m_block;
    m_offset += BlockSize;
    m_remaining -= BlockSize;
    const int acknowledged = qMin(m_offset, m_length);
    Action progress = simple(Action::Progress);
    if (m_length > 0) {
        const int percent = static_cast<int>(qint64(acknowledged) * 100 / m_length);
        progress.text = QString::asprintf("       progress: %d/%d (%d%%)", acknowledged, m_length, percent);
        progress.percent =
            m_progressFrom + static_cast<int>(qint64(m_progressTo - m_progressFrom) * acknowledged / m_length);
    } else {
        // An empty image: one block of padding; nothing to divide by.
        progress.text = QString::asprintf("       progress: %d/%d (%d%%)", 0, 0, 100);
        progress.percent = m_progressTo;
    }
    out << progress;
    beginBlock(out);
}

void XmodemSender::sendEot(Actions &out)
{
    ++m_eots;
    m_state = State::Eot;
    out << send(QByteArray(1, static_cast<char>(EOT))) << read(EotWaitMs, Action::OwnTimeout);
}

void XmodemSender::cancel(Actions &out, int code)
{
    const QByteArray can(1, static_cast<char>(CAN));
    out << send(can) << send(can) << simple(Action::ClearInput);
    finish(out, code);
}

void XmodemSender::finish(Actions &out, int code)
{
    m_state = State::Done;
    m_result = code;
    Action done = simple(Action::Finish);
    done.result = code;
    out << done;
}
