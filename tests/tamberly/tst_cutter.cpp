// The byte cutter: chunk sequences to the lines and frames it offers.

#include "linemaker.h"
#include "frame/streamcutter.h"

#include <QtTest>

using Pieces = QList<QByteArray>; // "L" or "F" followed by the piece's bytes
// Pieces is an alias of this type, so the one declaration serves both the chunks and the expected
// column.
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

QByteArray lf() { return QByteArrayLiteral("\r\n"); }

QByteArray sampleFrame()
{
    return linemaker::frame(QByteArray::fromHex("43f0012345"));
}

// A frame whose payload holds CR LF: cut after those bytes it still has to come out whole.
QByteArray frameWithCrLf()
{
    return linemaker::frame(QByteArray::fromHex("43f00d0a0d0a1122"));
}

// Feeds the chunks in order to the caller's cutter, so bytes left over from one chunk are still
// there for the next. The result is one flat list: it shows what came out and in which order, not
// which chunk released it.
Pieces run(StreamCutter &cutter, const QList<QByteArray> &chunks)
{
    Pieces out;
    for (const QByteArray &chunk : chunks) {
        for (const StreamCutter::Piece &piece : cutter.feed(chunk))
            out << (piece.kind == StreamCutter::Kind::Line ? QByteArray("L") : QByteArray("F")) + piece.bytes;
    }
    return out;
}

} // namespace

class TstCutter : public QObject
{
    Q_OBJECT
private slots:
    // Rows with a zero byte in the literal pass its length to QByteArray; without it the bytes
    // would end at the zero.
    void chunks_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<Pieces>("expected");

        QTest::newRow("CR at chunk end, LF next") << QList<QByteArray>{"$GPGGA,1*00\r", "\n"}
                                                  << Pieces{"L$GPGGA,1*00\r\n"};
        QTest::newRow("final CR waits") << QList<QByteArray>{"abc\r"} << Pieces{};
        QTest::newRow("two lines in one chunk") << QList<QByteArray>{"one\r\ntwo\r\n"} << Pieces{"Lone\r\n", "Ltwo\r\n"};
        QTest::newRow("line in pieces") << QList<QByteArray>{"on", "e", "\r\ntw", "o\r\n"}
                                        << Pieces{"Lone\r\n", "Ltwo\r\n"};
        // The bytes "xyz" before the frame are in no expected piece: the cutter drops what
        // precedes a valid frame without a line end.
        QTest::newRow("garbage, frame, line")
            << QList<QByteArray>{"xyz" + sampleFrame() + "line" + lf()}
            << Pieces{"F" + sampleFrame(), "Lline\r\n"};
        QTest::newRow("frame between lines")
            << QList<QByteArray>{"a\r\n" + sampleFrame() + "b\r\n"} << Pieces{"La\r\n", "F" + sampleFrame(), "Lb\r\n"};
        // One flipped bit in the last CRC byte turns the frame back into ordinary bytes, so they
        // stay in the line with "zz" and "ok".
        QByteArray bad = sampleFrame();
        bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 0x01);
        QTest::newRow("bad CRC is no frame") << QList<QByteArray>{"zz" + bad + "ok\r\n"}
                                             << Pieces{"Lzz" + bad + "ok\r\n"};
        // The frame has 3 header, 5 payload and 3 CRC bytes, 11 in total. The cuts at 4 and 7 fall
        // inside the payload; the last chunk brings one payload byte and the CRC.
        const QByteArray frame = sampleFrame();
        QTest::newRow("frame split across chunks") << QList<QByteArray>{frame.left(4), frame.mid(4, 3), frame.mid(7)}
                                                   << Pieces{"F" + frame};
        // Bytes 5 and 6 of this frame, counted from 0, are CR LF, so left(7) ends exactly where a
        // line would end.
        const QByteArray crlf = frameWithCrLf();
        QTest::newRow("first part of frame holds CR LF")
            << QList<QByteArray>{"L1\r\n" + crlf.left(7), crlf.mid(7) + "L2\r\n"}
            << Pieces{"LL1\r\n", "F" + crlf, "LL2\r\n"};
        QTest::newRow("length bytes not yet here") << QList<QByteArray>{crlf.left(2), crlf.mid(2)} << Pieces{"F" + crlf};
        // A stray preamble announces 2 payload bytes: the line waits for them, then goes on as a line.
        QTest::newRow("stray preamble")
            << QList<QByteArray>{QByteArray("\xD3\x00\x02" "ab\r\n", 7), "x\r\n"}
            << Pieces{QByteArray("L\xD3\x00\x02" "ab\r\n", 8), "Lx\r\n"};
        // With its reserved bits set it cannot start a frame: nothing waits for it.
        QTest::newRow("implausible preamble") << QList<QByteArray>{QByteArray("\xD3\xFC\x02" "ab\r\n", 7)}
                                              << Pieces{QByteArray("L\xD3\xFC\x02" "ab\r\n", 8)};
    }

    void chunks()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(Pieces, expected);
        StreamCutter cutter;
        QCOMPARE(run(cutter, chunks), expected);
    }

    // A chunk of kMaxPending bytes without a line end is already dropped whole. Then kMaxPending /
    // 2 + 10 and kMaxPending / 2 bytes together pass the limit: the newer chunk stays, and CR LF
    // completes it to a line of kMaxPending / 2 + 2 bytes.
    void pendingBytesAreBounded()
    {
        StreamCutter cutter;
        QVERIFY(cutter.feed(QByteArray(StreamCutter::kMaxPending, 'a')).empty());
        QCOMPARE(cutter.pendingBytes(), 0);

        cutter.feed(QByteArray(StreamCutter::kMaxPending / 2 + 10, 'a'));
        cutter.feed(QByteArray(StreamCutter::kMaxPending / 2, 'b'));
        QCOMPARE(cutter.pendingBytes(), StreamCutter::kMaxPending / 2); // the older bytes were discarded
        const auto pieces = cutter.feed("\r\n");
        QCOMPARE(int(pieces.size()), 1);
        QCOMPARE(pieces.front().bytes.size(), StreamCutter::kMaxPending / 2 + 2);
    }

    void clearForgetsPartialLine()
    {
        StreamCutter cutter;
        cutter.feed("partial");
        cutter.clear();
        const auto pieces = cutter.feed("line\r\n");
        QCOMPARE(int(pieces.size()), 1);
        QCOMPARE(pieces.front().bytes, QByteArray("line\r\n"));
    }
};

QTEST_APPLESS_MAIN(TstCutter)
#include "tst_cutter.moc"
