/*
 * Opens a pseudo-terminal pair, keeps both descriptors and translates between bit rates and
 * termios speed constants. open() picks a pty whose number has no serial lock file, sets the slave
 * raw at the wanted rate and only then stores the descriptors. The other methods work on those
 * descriptors and treat -1 as closed.
 */
#include "ptypair.h"

#include <QList>
#include <QPair>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
struct SpeedEntry
{
    speed_t speed;
    int rate;
};
// The termios constants are codes, not bit rates (on Linux B9600 is 13), so both directions go
// through this table.
const SpeedEntry kSpeeds[] = {
    {B50, 50},           {B75, 75},           {B110, 110},         {B134, 134},         {B150, 150},
    {B200, 200},         {B300, 300},         {B600, 600},         {B1200, 1200},       {B1800, 1800},
    {B2400, 2400},       {B4800, 4800},       {B9600, 9600},       {B19200, 19200},     {B38400, 38400},
    {B57600, 57600},     {B115200, 115200},   {B230400, 230400},   {B460800, 460800},   {B500000, 500000},
    {B576000, 576000},   {B921600, 921600},   {B1000000, 1000000}, {B1152000, 1152000}, {B1500000, 1500000},
    {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000}, {B3500000, 3500000}, {B4000000, 4000000},
};
} // namespace

PtyPair::~PtyPair()
{
    close();
}

int PtyPair::speedToRate(unsigned speed)
{
    for (const SpeedEntry &e : kSpeeds) {
        if (e.speed == speed)
            return e.rate;
    }
    return 0;
}

unsigned PtyPair::rateToSpeed(int rate)
{
    for (const SpeedEntry &e : kSpeeds) {
        if (e.rate == rate)
            return e.speed;
    }
    // This value equals B0, which asks for a hang-up, so callers test for 0 before they set a
    // speed.
    return 0;
}

namespace {
// Qt SerialPort locks a port with "LCK..pts_N" in the first usable of these directories. A pty
// number is reused as soon as a pty is closed, possibly while another process still holds the lock
// of the old pty of that number (a vanished port not yet closed): such a number is skipped.
bool lockFileExists(const char *path)
{
    // "/dev/pts/7" becomes "pts_7", so the file looked for is "/var/lock/LCK..pts_7" and its like
    // in the other directories.
    QString name = QString::fromLocal8Bit(path);
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    static const char *const dirs[] = {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp"};
    for (const char *dir : dirs) {
        const QByteArray file = QByteArray(dir) + "/LCK.." + name.toLocal8Bit();
        if (::access(file.constData(), F_OK) == 0)
            return true;
    }
    return false;
}
} // namespace

bool PtyPair::open(int initialRate)
{
    // Reopening drops the earlier pair first, so its descriptors do not leak.
    close();
    char name[256] = {};
    int master = -1;
    int slave = -1;
    QList<QPair<int, int>> skipped;
    for (int attempt = 0;; ++attempt) {
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
            // After a skipped pair the variable still holds that pair's descriptor, which is
            // closed below; -1 marks the failure.
            master = -1;
            break;
        }
        // After 16 skipped pairs the next one is taken even if its number is locked, so the search
        // ends.
        if (attempt >= 16 || !lockFileExists(name))
            break;
        skipped << qMakePair(master, slave); // keep it open so that the next pty gets another number
    }
    for (const auto &fds : skipped) {
        ::close(fds.second);
        ::close(fds.first);
    }
    if (master < 0)
        return false;
    struct termios t;
    if (::tcgetattr(slave, &t) == 0) {
        ::cfmakeraw(&t);
        // CLOCAL ignores modem control lines and CREAD enables receiving. A rate missing from the
        // table leaves the pty's own speed in place.
        t.c_cflag |= CLOCAL | CREAD;
        const speed_t speed = rateToSpeed(initialRate);
        if (speed != 0) {
            ::cfsetispeed(&t, speed);
            ::cfsetospeed(&t, speed);
        }
        ::tcsetattr(slave, TCSANOW, &t);
    }
    // The master must not block the test on a read. Close-on-exec keeps child processes started by
    // exec from holding the pair open after close().
    const int flags = ::fcntl(master, F_GETFL);
    ::fcntl(master, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    m_master = master;
    m_slave = slave;
    m_path = QString::fromLocal8Bit(name);
    return true;
}

void PtyPair::close()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    // With both at -1 a second call does nothing, as when the destructor follows an explicit
    // close().
    m_slave = -1;
    m_master = -1;
}

int PtyPair::slaveRate() const
{
    if (m_master < 0)
        return 0;
    struct termios t;
    if (::tcgetattr(m_master, &t) != 0)
        return 0;
    return speedToRate(::cfgetospeed(&t));
}

bool PtyPair::setSlaveRate(int rate)
{
    const speed_t speed = rateToSpeed(rate);
    if (m_slave < 0 || speed == 0)
        return false;
    // The current settings are read first so that only the speed changes and raw mode stays.
    struct termios t;
    if (::tcgetattr(m_slave, &t) != 0)
        return false;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    return ::tcsetattr(m_slave, TCSANOW, &t) == 0;
}

void PtyPair::flush()
{
    if (m_slave >= 0)
        ::tcflush(m_slave, TCIOFLUSH);
}
