/*
 * Exercises checksum, leap-second, MSM time, status-name, list and thread helpers, then the
 * ConsumerBuffer and WorkerSleep classes. A slot with a matching _data slot runs once for each
 * row, and its QFETCH names and types must repeat the columns declared there. The WorkerSleep
 * tests share runInThread(), which runs the sleeping side in a new thread and the waking side in
 * the test's own. They hand over through atomics, and read the plain result variables only after
 * the worker has ended.
 */
#include "commonhelpers.h"
#include "consumerbuffer.h"
#include "workersleep.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

class HelpersTest : public QObject
{
    Q_OBJECT
private slots:
    void checkValues_data();
    void checkValues();
    void verifyChecksum_data();
    void verifyChecksum();
    void leapSeconds_data();
    void leapSeconds();
    void msmEpoch_data();
    void msmEpoch();
    void countBitsIgnoresHighBits();
    void findBytesIsByteExact();
    void insStatusRoundTrip();
    void listsCompareAsSets();
    void threadHelpers();
    void consumerBufferRules();
    void workerSleepEndsOnWork();
    void workerSleepPauseEndsOnlyOnStop_data();
    void workerSleepPauseEndsOnlyOnStop();
    void workerSleepLosesNoWakeUp();
    void workerSleepTimesOut();
};

void HelpersTest::checkValues_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<quint32>("expected");
    // The same nine digits go through three CRCs with three different results, so calling the
    // wrong one cannot pass.
    QTest::newRow("crc24q check") << "crc24q" << QByteArray("123456789") << quint32(0xCDE703);
    QTest::newRow("receiver crc32 check") << "receiver" << QByteArray("123456789") << quint32(0x2DFD2D88);
    QTest::newRow("receiver crc32 abc") << "receiver" << QByteArray("abc") << quint32(0xCA6598D0);
    QTest::newRow("standard crc32 check") << "standard" << QByteArray("123456789") << quint32(0xCBF43926);
    QTest::newRow("nmea xor") << "nmea" << QByteArray("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")
                              << quint32(0x47);
}

void HelpersTest::checkValues()
{
    QFETCH(QString, algorithm);
    QFETCH(QByteArray, input);
    QFETCH(quint32, expected);
    quint32 actual = 0;
    // A new algorithm needs its own branch here, because a name that matches none of the three
    // falls through to nmeaChecksum().
    if (algorithm == "crc24q")
        actual = quint32(crc24q(0, reinterpret_cast<const unsigned char *>(input.constData()), input.size()));
    else if (algorithm == "receiver")
        actual = receiverCrc32(input);
    else if (algorithm == "standard")
        actual = standardCrc32(input.constData(), input.size());
    else
        actual = nmeaChecksum(input);
    // Comparing as base-16 text makes a failure print hex digits that can be held against the
    // table.
    QCOMPARE(QString::number(actual, 16), QString::number(expected, 16));
    // In the receiver rows, also rules out the standard CRC-32 of "123456789", which would mean
    // the two variants had been swapped.
    if (algorithm == "receiver")
        QVERIFY(actual != 0xCBF43926u);
}

void HelpersTest::verifyChecksum_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    // Kept without the star so that each row can add its own ending; the right checksum is 47, as
    // in the "nmea xor" row of checkValues_data().
    const QString gga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
    QTest::newRow("nmea good") << gga + "*47" << true;
    QTest::newRow("nmea bad") << gga + "*46" << false;
    QTest::newRow("nmea lower-case hex with CRLF") << QString("$GPGLL,4916.45,N,12311.12,W,225444,A,*1d\r\n") << true;
    QTest::newRow("nmea no star") << gga << false;
    QTest::newRow("nmea empty checksum") << gga + "*" << false;
    QTest::newRow("nmea checksum not hex") << gga + "*G7" << false;
    // A general number parser would read "+47" as 47, so this row demands two real hex digits.
    QTest::newRow("nmea signed checksum") << gga + "*+47" << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("other lead") << QString("GPGGA,1*47") << false;
    const QByteArray log = "BESTPOSA,COM1,0,55.0,FINESTEERING,2200,1.000,0,0,0;SOL_COMPUTED,SINGLE,1,2,3";
    // Padded with zeros to eight digits, since a small CRC would otherwise come out short: 0xabc
    // becomes "00000abc". The CRC covers the text between the '#' and the '*', neither of which is
    // in the hashed bytes.
    const QString crc = QString("%1").arg(receiverCrc32(log), 8, 16, QLatin1Char('0'));
    QTest::newRow("log good with CRLF") << "#" + log + "*" + crc + "\r\n" << true;
    QTest::newRow("log good upper case") << "#" + log + "*" + crc.toUpper() << true;
    // A correct CRC of the wrong kind must still be refused.
    QTest::newRow("log zlib crc") << "#" + log + "*" + QString::number(standardCrc32(log.constData(), log.size()), 16)
                                  << false;
}

void HelpersTest::verifyChecksum()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    // The leading :: is needed because this slot has the same name as the free function and hides
    // it inside the class.
    QCOMPARE(::verifyChecksum(line), valid);
}

void HelpersTest::leapSeconds_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("leap");
    // Days count from the GPS epoch, 6 January 1980. Day 542 is 1 July 1981, when the first leap
    // second took effect, so 541 and 542 test both sides of that step; 13509 and 13510 do the same
    // for 1 January 2017.
    QTest::newRow("before first") << 541 << 0;
    QTest::newRow("first") << 542 << 1;
    QTest::newRow("day before 2017") << 13509 << 17;
    QTest::newRow("2017") << 13510 << 18;
    QTest::newRow("week 2200") << 2200 * 7 << 18;
    // A day before the epoch gets the newest value, 18, and not 0.
    QTest::newRow("negative") << -1 << 18;
}

void HelpersTest::leapSeconds()
{
    QFETCH(int, day);
    QFETCH(int, leap);
    QCOMPARE(gpsLeapSeconds(day), leap);
}

void HelpersTest::msmEpoch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("field");
    QTest::addColumn<int>("seconds");
    // The 30-bit time of week in ms sits in the top 30 bits of the four bytes.
    QTest::newRow("gps msm7") << 1077 << (quint32(345600123) << 2) << 345600;
    // The shift by 2 puts the value into the top 30 bits: 1000 ms is stored as 4000 and must come
    // back as 1 s.
    QTest::newRow("galileo msm4") << 1094 << (quint32(1000) << 2) << 1;
    QTest::newRow("beidou adds 14 s") << 1127 << (quint32(10000) << 2) << 24;
    // GLONASS: day of week in the top 3 bits, 27-bit time of day in ms below.
    QTest::newRow("glonass day 2") << 1087 << ((quint32(2) << 29) | (quint32(3600000) << 2)) << 2 * 86400 + 3600 - 10782;
    // Day 0 and 5 s give 5 - 10782 = -10777. The result stays negative and is not wrapped into the
    // previous week. The 10782 equals three hours less 18 s.
    QTest::newRow("glonass early monday is negative") << 1081 << (quint32(5000) << 2) << 5 - 10782;
    // A type that is not an MSM gives 0 whatever its bytes hold, so all bits are set here.
    QTest::newRow("station message") << 1005 << quint32(0xFFFFFFFF) << 0;
}

void HelpersTest::msmEpoch()
{
    QFETCH(int, type);
    QFETCH(quint32, field);
    QFETCH(int, seconds);
    // Most significant byte first, the order in which RTCM messages carry their fields.
    const unsigned char bytes[4] = {static_cast<unsigned char>(field >> 24), static_cast<unsigned char>(field >> 16),
                                    static_cast<unsigned char>(field >> 8), static_cast<unsigned char>(field)};
    QCOMPARE(msmEpochSeconds(type, bytes), seconds);
}

void HelpersTest::countBitsIgnoresHighBits()
{
    QCOMPARE(countBits(0xFF), 8);
    // 0x1F0 has five bits set, but the one above the low byte is not counted, which leaves the
    // four of 0xF0.
    QCOMPARE(countBits(0x1F0), 4);
    QCOMPARE(countBits(0), 0);
}

void HelpersTest::findBytesIsByteExact()
{
    const char data[] = {'A', '\0', 'C', 'x', 'A', '\0', 'B'};
    const char pattern[] = {'A', '\0', 'B'};
    // A comparison that stopped at the zero byte would already match "A" at offset 0; the full
    // three bytes match only at offset 4.
    QCOMPARE(findBytes(data, 7, pattern, 3), data + 4);
    const char missing[] = {'A', '\0', 'D'};
    QCOMPARE(findBytes(data, 7, missing, 3), nullptr);
    // With two bytes to search and three to find, the search must give up without reading past the
    // end.
    QCOMPARE(findBytes(data, 2, pattern, 3), nullptr);
}

void HelpersTest::insStatusRoundTrip()
{
    QCOMPARE(insStatusName(11), QString("INITIALIZING_BIASES"));
    QCOMPARE(insStatusName(5), QString("INS_INACTIVE"));
    QCOMPARE(insStatusCode("ins_aligning"), 0);
    // Codes 4 and 5 are not in this round trip; 5 is checked above from code to name only.
    for (int code : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12})
        QCOMPARE(insStatusCode(insStatusName(code)), code);
}

void HelpersTest::listsCompareAsSets()
{
    // Order does not matter, but case does, and so does the number of repeats: one "COM1" is not
    // the same list as two.
    QVERIFY(isSameList({"COM3", "COM1"}, {"COM1", "COM3"}));
    QVERIFY(!isSameList({"COM1"}, {"com1"}));
    QVERIFY(!isSameList({"COM1"}, {"COM1", "COM1"}));
}

void HelpersTest::threadHelpers()
{
    QThread thread;
    QVERIFY(quitThread(&thread, 10, true)); // not running: returns at once
    startThread(&thread);
    QVERIFY(thread.isRunning());
    startThread(&thread); // already running: left alone
    // The thread has to be finished before it goes out of scope, as destroying a running QThread
    // aborts the program.
    QVERIFY(quitThread(&thread, 2000, true));
    QVERIFY(!thread.isRunning());
    // Passes by returning: a null thread must be ignored.
    startThread(nullptr);
}

void HelpersTest::consumerBufferRules()
{
    ConsumerBuffer buffer;
    // The sizes below are built from the capacity because the limit is exclusive: a buffer holds
    // at most cap - 1 bytes.
    const int cap = ConsumerBuffer::Capacity;
    QVERIFY(buffer.append(QByteArray(600000, 'a')) == ConsumerBuffer::Appended::Whole);
    // Inbound: a chunk that would reach the capacity discards what is pending.
    QVERIFY(buffer.append(QByteArray(1500000, 'b')) == ConsumerBuffer::Appended::DiscardedPending);
    QCOMPARE(buffer.size(), 1500000);
    // A chunk as large as the capacity could not fit even in an empty buffer, so it is dropped and
    // the pending bytes are kept.
    QVERIFY(buffer.append(QByteArray(cap, 'c')) == ConsumerBuffer::Appended::DroppedChunk);
    QCOMPARE(buffer.size(), 1500000);
    QVERIFY(buffer.append(QByteArray(cap - 1 - 1500000, 'd')) == ConsumerBuffer::Appended::Whole);
    QCOMPARE(buffer.size(), cap - 1);
    const QByteArray all = buffer.takeAll();
    QCOMPARE(all.size(), cap - 1);
    // A first byte of 'b' shows that the 600000 'a' bytes went when the second chunk arrived.
    QCOMPARE(all.front(), 'b');
    QCOMPARE(all.back(), 'd');
    QCOMPARE(buffer.size(), 0);

    // Outbound: a chunk that does not fit is refused and what is queued stays.
    QVERIFY(buffer.tryAppend(QByteArray(cap - 10, 'e')));
    // cap - 10 plus 10 would reach the capacity and is refused; the 9 bytes that follow stop at
    // cap - 1 and fit.
    QVERIFY(!buffer.tryAppend(QByteArray(10, 'f')));
    QVERIFY(buffer.tryAppend(QByteArray(9, 'g')));
    QCOMPARE(buffer.size(), cap - 1);
    buffer.clear();
    QCOMPARE(buffer.takeAll(), QByteArray());

    // Put back: in front of what arrived since, and only where it fits.
    QVERIFY(buffer.append("later") == ConsumerBuffer::Appended::Whole);
    QVERIFY(buffer.putBack("unread,"));
    QCOMPARE(buffer.takeAll(), QByteArray("unread,later"));
    QVERIFY(buffer.tryAppend(QByteArray(cap - 5, 'h')));
    // The same limit holds in front: cap - 5 plus 5 is refused, plus 4 fits.
    QVERIFY(!buffer.putBack("12345"));
    QVERIFY(buffer.putBack("1234"));
    QCOMPARE(buffer.takeAll().left(5), QByteArray("1234h"));
}

namespace {

using Woken = WorkerSleep::Woken;

// Runs body in a thread of its own; false (after ending the thread) when it does not finish in
// time, which is how a sleep that misses its wake-up shows.
bool runInThread(const std::function<void(QThread *)> &body, const std::function<void(QThread *)> &meanwhile,
                 WorkerSleep &sleep)
{
    QThread *thread = nullptr;
    // The lambda captures the thread variable by reference, so it must be assigned before start();
    // the body would otherwise be handed a null pointer.
    std::unique_ptr<QThread> owner(QThread::create([&] { body(thread); }));
    thread = owner.get();
    thread->start();
    // Runs in the calling thread. A QVERIFY that fails inside it leaves only that lambda, so the
    // wait below still takes place.
    meanwhile(thread);
    if (thread->wait(10000))
        return true;
    sleep.interrupt();
    thread->quit();
    // Waits without a limit because the body uses variables on the caller's stack, which must not
    // go away while it runs.
    thread->wait();
    return false;
}

} // namespace

void HelpersTest::workerSleepEndsOnWork()
{
    WorkerSleep sleep;
    std::atomic<int> asleep{0};
    Woken first = Woken::Timeout;
    Woken second = Woken::Timeout;
    Woken third = Woken::Timeout;
    const bool ended = runInThread(
        [&](QThread *) {
            sleep.reset();
            // Set after reset() because the reset forgets earlier work; a work() sent before it
            // would be lost and the first sleep would not end.
            asleep = 1;
            first = sleep.untilWork();   // ended by the work() below, whenever it comes
            second = sleep.untilWork(0); // that work was taken: nothing more
            sleep.work();
            third = sleep.untilWork();   // work announced before the sleep counts at once
        },
        [&](QThread *) {
            QVERIFY(QTest::qWaitFor([&] { return asleep.load() == 1; }, 5000));
            sleep.work();
        },
        sleep);
    QVERIFY2(ended, "an idle sleep did not end on work()");
    QCOMPARE(int(first), int(Woken::Work));
    QCOMPARE(int(second), int(Woken::Timeout));
    QCOMPARE(int(third), int(Woken::Work));
}

void HelpersTest::workerSleepPauseEndsOnlyOnStop_data()
{
    QTest::addColumn<bool>("quitThread");
    QTest::newRow("the thread's quit()") << true;
    QTest::newRow("interrupt()") << false;
}

void HelpersTest::workerSleepPauseEndsOnlyOnStop()
{
    // Within this test the flag hides the quitThread() helper of the same name.
    QFETCH(bool, quitThread);
    WorkerSleep sleep;
    std::atomic<int> step{0};
    Woken paused = Woken::Work;
    Woken later = Woken::Work;
    const bool ended = runInThread(
        [&](QThread *) {
            sleep.reset();
            step = 1;
            // Ten minutes is far beyond the 10 s that runInThread() waits, so a pause that misses
            // the stop shows as a failure and not as a time-out.
            paused = sleep.pause(600000); // a work() does not end it; the stop does
            later = sleep.untilWork();    // a stopped run sleeps no more
        },
        [&](QThread *thread) {
            QVERIFY(QTest::qWaitFor([&] { return step.load() == 1; }, 5000));
            sleep.work();
            // Leaves the pause time to end wrongly on the work() above; paused would then hold
            // something other than Stop.
            QTest::qWait(20);
            if (quitThread)
                thread->quit();
            else
                sleep.interrupt();
        },
        sleep);
    QVERIFY2(ended, "a pause did not end on the stop");
    QCOMPARE(int(paused), int(Woken::Stop));
    QCOMPARE(int(later), int(Woken::Stop));

    // A new run sleeps again, and work announced before its reset belongs to the old run.
    sleep.reset();
    // Sleeping for 0 ms only polls. Timeout means that the reset cleared both the stop and the
    // work() that no sleep had taken.
    QCOMPARE(int(sleep.untilWork(0)), int(Woken::Timeout));
}

void HelpersTest::workerSleepLosesNoWakeUp()
{
    // A producer announcing work just as the worker goes to sleep, over and over: every
    // announcement ends exactly one sleep, and a quit while the worker is busy ends the next one.
    constexpr int Rounds = 2000;
    WorkerSleep sleep;
    // Starts at -1 so that 0 can tell the producer that the reset is done.
    std::atomic<int> taken{-1};
    std::atomic<bool> quitSent{false};
    Woken afterQuit = Woken::Work;
    const bool ended = runInThread(
        [&](QThread *) {
            sleep.reset();
            taken = 0;
            for (int i = 0; i < Rounds; ++i) {
                if (sleep.untilWork() != Woken::Work)
                    return;
                ++taken;
            }
            // Keeps the worker awake until quit() has been called, so the next sleep begins with
            // the stop already pending.
            while (!quitSent.load())
                QThread::yieldCurrentThread();
            afterQuit = sleep.untilWork();
        },
        [&](QThread *thread) {
            QVERIFY(QTest::qWaitFor([&] { return taken.load() == 0; }, 5000));
            QDeadlineTimer deadline(10000);
            for (int i = 0; i < Rounds && !deadline.hasExpired(); ++i) {
                sleep.work();
                // Holds the producer in step: after announcement i it waits until taken is i + 1,
                // so two announcements never stand for one sleep.
                while (taken.load() <= i && !deadline.hasExpired())
                    QThread::yieldCurrentThread();
            }
            // Also frees a worker still asleep after a lost wake-up: that sleep ends with Stop,
            // the body returns early and taken stays below Rounds.
            thread->quit();
            // Set after quit(), since the worker takes the flag as proof that the quit has been
            // sent.
            quitSent = true;
        },
        sleep);
    QVERIFY2(ended, qPrintable(QStringLiteral("a wake-up was lost after %1 of %2").arg(taken.load()).arg(Rounds)));
    QCOMPARE(taken.load(), Rounds);
    QCOMPARE(int(afterQuit), int(Woken::Stop));
}

void HelpersTest::workerSleepTimesOut()
{
    WorkerSleep sleep;
    // Both start as Work so that a sleep that never ran cannot pass for a time-out.
    Woken idle = Woken::Work;
    Woken paused = Woken::Work;
    QVERIFY(runInThread(
        [&](QThread *) {
            sleep.reset();
            idle = sleep.untilWork(20);
            paused = sleep.pause(20);
        },
        [](QThread *) {}, sleep));
    QCOMPARE(int(idle), int(Woken::Timeout));
    QCOMPARE(int(paused), int(Woken::Timeout));
}

// Gives the tests a QCoreApplication without a GUI. The moc include after it is needed because a
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(HelpersTest)
#include "tst_helpers.moc"
