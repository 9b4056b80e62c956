#pragma once
// A pseudo-terminal pair for tests: the master side plays the far end of a serial line, the slave's
// path is what the program under test opens as its serial port. On Linux `tcgetattr` on the master
// reports the slave's termios, so the master side can see the speed the program set.

#include <QString>

class PtyPair
{
public:
    PtyPair() = default;
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // Opens a pair; the slave is put in raw mode at `initialRate` (50 bit/s by default: a rate no
    // program uses, so "no client has set a rate yet" can be told apart). The master is non-blocking.
    // The slave stays open on this side too, so the pair lives on when the program closes its side.
    bool open(int initialRate = 50);
    // Closes both sides: the slave's path vanishes (the port is gone).
    void close();
    bool isOpen() const { return m_master >= 0; }

    int masterFd() const { return m_master; }
    int slaveFd() const { return m_slave; }
    QString slavePath() const { return m_path; }

    // The slave's current output speed in bit/s (0 when unknown).
    int slaveRate() const;
    bool setSlaveRate(int rate);
    // Discards what waits in both directions.
    void flush();

    static int speedToRate(unsigned speed);
    static unsigned rateToSpeed(int rate); // 0 when the rate has no standard constant

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};
