#pragma once
// Feeds a recorded raw-data file to the decoder piece by piece, so a file of any size is decoded
// in the same small amount of memory, and hands on one JSON record per epoch. Plain C++ over
// Qt Core, no event loop.

#include "linedecoder.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Drops annotation comment lines ("#" not followed by a capital letter) and ends every line with
// CR LF, one chunk at a time: the outcome does not depend on where the chunks are cut. Holds
// nothing but the state of the line it is in.
class CaptureLines
{
public:
    // Appends the prepared form of data[0, size) to out.
    void add(const char *data, int size, QByteArray &out);
    // The input has ended: completes an unfinished line that is not empty.
    void finish(QByteArray &out);

private:
    enum class State { LineStart, AfterHash, Comment, Text };
    State m_state = State::LineStart;
    bool m_heldCr = false;  // a CR that is dropped if the line ends right behind it
    bool m_textOut = false; // some byte of the current line has been written
};

class LogFeeder
{
public:
    static constexpr int ReadSize = 65536;

    using RecordSink = std::function<void(const QByteArray &json)>;

    // family: the receiver family of the decoder's parsers (1 to 8). raw: the bytes go to the
    // decoder unchanged (no comment lines dropped, no CR added). onRecord gets each epoch's record
    // as one line of JSON (an epoch ends when the primary record's time of day changes).
    LogFeeder(int family, bool raw, RecordSink onRecord);
    LogFeeder(const LogFeeder &) = delete; // the decoder calls back into this object
    LogFeeder &operator=(const LogFeeder &) = delete;

    // Reads in to its end and decodes everything, the last epoch included. False, with a reason
    // in error, when in cannot be read to its end; the epochs before the failure have been handed on.
    bool readAll(QIODevice &in, QString *error);

    // The same steps for bytes at hand: add them piece by piece, then finish.
    void add(const char *data, int size);
    void finish();

    // The decoder's state (a fixed clock for repeatable runs, say).
    DecoderContext &context() { return m_decoder.context(); }

    qint64 bytesRead() const { return m_bytesRead; }
    // The most bytes held at once in the read buffer, the bytes waiting for the decoder and the
    // decoder's work buffer.
    qint64 mostBytesHeld() const { return m_mostHeld; }

private:
    void feedDecoder(bool all);
    void noteHeld(qint64 inReadBuffer);

    LineDecoder m_decoder;
    bool m_raw;
    RecordSink m_onRecord;
    CaptureLines m_lines;
    QByteArray m_waiting; // prepared bytes not yet handed to the decoder
    qint64 m_bytesRead = 0;
    qint64 m_mostHeld = 0;
};
