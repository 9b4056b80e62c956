#pragma once
// XMODEM-1K sender as a state machine without port, thread or timer. It is fed what happened
// (a reply byte, a time-out, a stop by the user) and answers with the actions to carry out, in
// order: bytes to send, input to discard, a pause, progress to report, then either a read (wait
// for the next reply byte) or the end with its result. The driver (xmodem1ksend.h) carries the
// actions out with the update worker's means; tests feed it directly.
//
// Packets: STX, block number, its complement, 1024 data bytes (a short last block gets 0x1A after
// its data and zeros after that), then the CRC-16/XMODEM of the data (high byte first) in CRC mode
// or the 8-bit sum of the data in checksum mode. An image whose length is a multiple of 1024 ends
// with one block of padding.

#include <QByteArray>
#include <QString>
#include <QVector>

class XmodemSender
{
public:
    static constexpr quint8 STX = 0x02;
    static constexpr quint8 EOT = 0x04;
    static constexpr quint8 ACK = 0x06;
    static constexpr quint8 NAK = 0x15;
    static constexpr quint8 CAN = 0x18;
    static constexpr quint8 CrcRequest = 'C';

    // Results: the bytes covered by accepted blocks (0 or more), or one of these.
    enum Result {
        ReceiverCancelled = -1, // two CAN bytes from the receiver
        NoStartRequest = -2,    // no usable "C" or NAK to start
        TooManyFailures = -4,   // a block refused too often, or too many failed attempts in all
        EndNotAcknowledged = -5,
        StoppedByUser = -6,
    };

    static constexpr int BlockSize = 1024;
    static constexpr int StartWaitMs = 2000;   // per start-request character
    static constexpr int CanWaitMs = 1000;     // for the second CAN
    static constexpr int ReplyWaitMs = 15000;  // per attempt, from its first read
    static constexpr int SendPauseMs = 50;     // after each packet, before reading the reply
    static constexpr int EotWaitMs = 2000;
    static constexpr int MaxStartCharacters = 16;
    static constexpr int MaxFailures = 20;     // failed attempts over the whole transfer
    static constexpr int MaxSendsPerBlock = 25;
    static constexpr int MaxEots = 10;

    struct Action
    {
        enum Kind {
            Send,         // bytes to the receiver
            ClearInput,   // discard the received bytes (receive buffer and read queue)
            ClearPending, // discard only the read queue
            ReturnPending, // hand the read queue's unread bytes back to the receive buffer
            Pause,        // wait ms
            Progress,     // text and progress bar value
            Read,         // wait for one reply byte (see timeout), then call onByte or onTimeout
            Finish,       // the transfer has ended with result
        };
        // How a Read's time-out counts.
        enum Timeout {
            OwnTimeout,    // ms from now
            StartDeadline, // ms from now, and this becomes the attempt's deadline
            UntilDeadline, // until the attempt's deadline (ms is the full length, for reference)
        };

        Kind kind = Finish;
        QByteArray bytes;
        int ms = 0;
        Timeout timeout = OwnTimeout;
        QString text;
        int percent = 0;
        int result = 0;
    };
    using Actions = QVector<Action>;

    // data must stay valid while the sender is used. skipStartRequest: use CRC mode at once (the
    // caller has already seen the receiver's request). Progress fills progressFrom..progressTo.
    XmodemSender(const char *data, int length, bool skipStartRequest, int progressFrom, int progressTo);

    Actions start();
    Actions onByte(quint8 byte);
    Actions onTimeout();
    Actions onStop();

    bool finished() const { return m_state == State::Done; }
    int result() const { return m_result; }
    bool crcMode() const { return m_crc; }
    int failures() const { return m_failures; }
    int blockNumber() const { return m_block; }
    int sendsOfBlock() const { return m_sends; }
    int offset() const { return m_offset; }

    // The packet of one block (for tests and the simulated receiver's checks).
    static QByteArray buildPacket(const char *data, int length, int offset, int blockNumber, bool crc);

private:
    enum class State { Idle, Start, StartAfterCan, Reply, ReplyAfterCan, Eot, Done };

    void beginBlock(Actions &out);
    void sendBlock(Actions &out);
    void attemptFailed(Actions &out);
    void accept(Actions &out);
    void sendEot(Actions &out);
    void startCharacterCounted(Actions &out);
    bool isLateStartRequest(quint8 byte) const;
    void cancel(Actions &out, int code);
    void finish(Actions &out, int code);

    static Action send(const QByteArray &bytes);
    static Action simple(Action::Kind kind);
    static Action read(int ms, Action::Timeout timeout);

    const char *m_data;
    int m_length;
    bool m_skipStart;
    int m_progressFrom;
    int m_progressTo;

    State m_state = State::Idle;
    bool m_crc = true;
    int m_startCharacters = 0;
    int m_block = 1;
    int m_offset = 0;
    int m_remaining = 0;
    int m_failures = 0;
    int m_sends = 0;
    int m_eots = 0;
    int m_result = 0;
    QByteArray m_packet;
};
