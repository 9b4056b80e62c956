// Firmware file checks by table: block images with and without sums, packages, size limits, the
// order of the tests, and files that cannot be read. Fixtures are built here, byte by byte.

#include "commonhelpers.h"
#include "firmwarecheck.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// qToLittleEndian fixes the byte order, so the fixtures are the same on any host: 0x11223344
// becomes 44 33 22 11.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Adds the payload up as little-endian 32-bit words, modulo 2^32. A last word that is not full
// counts as if zeros followed it: 01 02 03 04 05 gives 0x04030201 + 0x00000005 = 0x04030206.
quint32 wordSum(const QByteArray &payload)
{
    // Only this copy is padded. block() writes the payload and its length as they are, so a 5-byte
    // payload stays 5 bytes in the file.
    QByteArray padded = payload;
    while (padded.size() % 4)
        padded += '\0';
    quint32 sum = 0;
    for (int i = 0; i < padded.size(); i += 4)
        sum += qFromLittleEndian<quint32>(padded.constData() + i);
    return sum;
}

// Describes one block for block(). The defaults give a correct header, and each fault field spoils
// one thing alone, so a row can tell which test of the check answers.
struct Block
{
    quint32 kind = 0xF0F1F2F3;
    QByteArray payload;
    qint64 sumDelta = 0;      // added to the right word sum
    qint64 declaredExtra = 0; // added to the payload length field
    bool breakCrc = false;
    quint32 crcUpper = 0;     // set in the upper half of the CRC word
};

// Builds a 32-byte header and puts the payload right behind it. The header holds the kind at 0,
// the word sum at 4, a fixed word at 8, the payload length at 12, 12 filler bytes at 16 and the
// CRC word at 28.
QByteArray block(const Block &b)
{
    QByteArray header;
    header += le32(b.kind);
    // The cast makes a negative sumDelta wrap, so adding it modulo 2^32 subtracts: -5 turns
    // 0x04030206 into 0x04030201.
    header += le32(wordSum(b.payload) + static_cast<quint32>(b.sumDelta));
    header += le32(0x11223344);
    header += le32(static_cast<quint32>(b.payload.size() + b.declaredExtra));
    header += QByteArray(12, '\x5A');
    // Taken after the sum and length faults are in the header, so a block with a wrong sum or
    // length still has a right CRC and gets past the CRC test.
    quint32 crc = crc16Xmodem(header.constData(), 28);
    // Flips one bit in each byte of the 16-bit CRC. The result is sure to differ and the upper
    // half of the word stays clear.
    if (b.breakCrc)
        crc ^= 0x0101;
    header += le32(crc | (b.crcUpper << 16));
    return header + b.payload;
}

// Repeatable bytes that depend on the position. 37 is odd, so the pattern takes all 256 values
// before it repeats.
QByteArray payloadOf(int size, int seed = 1)
{
    QByteArray p(size, '\0');
    for (int i = 0; i < size; ++i)
        p[i] = char((i * 37 + seed) & 0xFF);
    return p;
}

// Builds a 48-byte header with the product name from 4, the payload length at 36 and the payload's
// CRC-32 at 40, then the payload. lengthDelta falsifies the length field only; the CRC stays that
// of the whole payload.
QByteArray package(const QByteArray &product, const QByteArray &payload, qint64 lengthDelta = 0)
{
    QByteArray header(48, '\0');
    header.replace(0, 4, le32(0x504B4731));
    // Replacing as many bytes as are put in keeps the header at 48 bytes. The name may take up to
    // 32 bytes before it runs into the length field at 36.
    header.replace(4, product.size(), product);
    header.replace(36, 4, le32(static_cast<quint32>(payload.size() + lengthDelta)));
    header.replace(40, 4, le32(standardCrc32(payload.constData(), payload.size())));
    return header + payload;
}

// The finished block is 32 bytes longer than payloadSize, which the rows at the size limits count
// on.
Block sized(int payloadSize, quint32 kind = 0xF0F1F2F3)
{
    Block b;
    b.kind = kind;
    b.payload = payloadOf(payloadSize);
    return b;
}

// A socket file at path, bound by a socket kept open for the test's life; -1 when none was made.
int bindSocketFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    // A path that fills sun_path is refused too, which leaves room for the closing zero that the
    // zeroed structure supplies.
    if (native.size() >= int(sizeof address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // It is bind() that creates the file at the path. The caller owns the returned descriptor and
    // has to close it.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// stat() follows links, so a link reports the type of its target. 0 stands for a path that cannot
// be examined and equals no type in the table.
mode_t fileTypeAt(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}
} // namespace

class TstFirmwareChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void files_data();
    void files();
    void missingFile();
    void notRegularFiles_data();
    void notRegularFiles();
    void crc32CheckValue();

private:
    // Shared by files() and missingFile(): the first writes only image.bin here, so the names the
    // second asks for do not exist.
    QTemporaryDir m_dir;
};

// Runs before the other tests. When it fails, Qt Test runs none of them, so they need not check
// the directory again.
void TstFirmwareChecks::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Codes by the rows: 0 good, 2 too short, 3 above a size limit, 4 bad header CRC, 5 wrong kind or
// product, 6 wrong sum, length or CRC of the contents. Where a file has two faults, the code also
// pins which test comes first.
void TstFirmwareChecks::files_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    const QString any = QStringLiteral("LZ7M1");
    const int oneMiB = 1024 * 1024;

    QTest::newRow("family 5: 1,048,576 bytes pass the size test") << 5 << any << block(sized(oneMiB - 32)) << 0;
    // The stray byte could also pass for a header cut short, which is code 2; 3 shows that the
    // file size is tested before the blocks are walked.
    QTest::newRow("family 5: one byte more") << 5 << any << block(sized(oneMiB - 32)) + 'x' << 3;
    {
        Block b;
        b.kind = 0xF8F9FAFB;
        b.payload = QByteArray::fromHex("0102030405");
        QTest::newRow("family 6: payload 5 sums two words") << 6 << any << block(b) << 0;
        // The second word is 0x00000005, so taking 5 away leaves the sum of the first word alone,
        // 0x04030201.
        b.sumDelta = -5; // only the first word
        QTest::newRow("family 6: payload 5 summed as one word") << 6 << any << block(b) << 6;
    }
    {
        Block b = sized(100);
        // The low half holds the right CRC, yet the code is 4: the whole 32-bit word has to match.
        b.crcUpper = 0x0001;
        QTest::newRow("family 5: CRC in the low half, upper half set") << 5 << any << block(b) << 4;
        b = sized(100);
        b.breakCrc = true;
        QTest::newRow("family 5: bad header CRC") << 5 << any << block(b) << 4;
        b = sized(100, 0xA0A1A2A3);
        QTest::newRow("family 5: kind of the other table") << 5 << any << block(b) << 5;
        // b keeps its wrong kind from the row before, so this block has both faults and the answer
        // 4 shows the order.
        b.breakCrc = true;
        QTest::newRow("family 5: bad CRC and bad kind: the CRC first") << 5 << any << block(b) << 4;
        b = sized(100);
        b.sumDelta = 1;
        QTest::newRow("family 5: bad word sum") << 5 << any << block(b) << 6;
        b = sized(100);
        // The field reads 100 + 1,048,577 - 100 = 1,048,577 while the file has 132 bytes. Code 3
        // instead of 2 means the limit is tested before the payload is looked for.
        b.declaredExtra = oneMiB + 1 - 100;
        QTest::newRow("family 5: block payload above 1 MiB") << 5 << any << block(b) << 3;
        b = sized(100);
        b.declaredExtra = 1;
        QTest::newRow("family 5: payload cut short") << 5 << any << block(b) << 2;
    }
    QTest::newRow("family 5: two blocks") << 5 << any << block(sized(64, 0xF3F4F5F6)) + block(sized(1000, 0xF7F8F9FA))
                                          << 0;
    // 31 bytes are one short of a header, so the rest after a good block is reported and not
    // passed over.
    QTest::newRow("family 5: a header cut short after a block") << 5 << any << block(sized(64)) + QByteArray(31, '\0')
                                                                << 2;
    {
        // A wrong sum and a wrong CRC together, and still code 0: the format without sums looks at
        // neither.
        Block b = sized(100, 0xB0B1B2B3);
        b.sumDelta = 7;
        b.breakCrc = true;
        QTest::newRow("family 4: second table, no sums, no CRC") << 4 << QStringLiteral("LZ9X") << block(b) << 0;
        QTest::newRow("family 1: same format") << 1 << QStringLiteral("VX8A") << block(b) + block(sized(5, 0xA5A6A7A8))
                                               << 0;
        QTest::newRow("family 4: kind of the sums table") << 4 << QStringLiteral("LZ9X") << block(sized(100)) << 5;
        Block big = sized(200, 0xA0A1A2A3);
        // One byte above 10 MiB in the length field of a 232-byte file; as for family 5, the limit
        // comes before the missing payload.
        big.declaredExtra = 10 * oneMiB + 1 - 200;
        QTest::newRow("family 4: block payload above 10 MiB") << 4 << QStringLiteral("LZ9X") << block(big) << 3;
    }
    // 10 MiB - 31 bytes of payload and 32 of header make 10,485,761 bytes, one too many.
    QTest::newRow("family 4: file above 10 MiB") << 4 << QStringLiteral("LZ9X") << block(sized(10 * oneMiB - 31, 0xA0A1A2A3))
                                                << 3;

    const QByteArray payload = payloadOf(5000, 3);
    // The header may carry more than the product asked for: QD7A5-RTK is accepted for QD7A5.
    QTest::newRow("package: good") << 2 << QStringLiteral("QD7A5") << package("QD7A5-RTK", payload) << 0;
    // Family 4 takes block images for other products, so here the product name decides the format.
    QTest::newRow("package: family 4 named QD7A5 too") << 4 << QStringLiteral("QD7A5") << package("QD7A5", payload) << 0;
    QTest::newRow("package: another product's") << 2 << QStringLiteral("QD7A5") << package("QD7A4", payload) << 5;
    {
        QByteArray changed = package("QD7A5", payload);
        // Byte 100 lies behind the 48-byte header, so the payload no longer matches the CRC-32
        // while the header is intact.
        changed[100] = char(changed.at(100) ^ 0x40);
        QTest::newRow("package: a changed byte") << 2 << QStringLiteral("QD7A5") << changed << 6;
    }
    QTest::newRow("package: wrong length field") << 2 << QStringLiteral("QD7A5") << package("QD7A5", payload, 1) << 6;
    QTest::newRow("package: 40 bytes") << 2 << QStringLiteral("QD7A5") << QByteArray(40, 'Q') << 2;

    const QByteArray b31(31, '\xF0');
    QTest::newRow("31 bytes, with sums") << 5 << any << b31 << 2;
    QTest::newRow("31 bytes, without sums") << 1 << any << b31 << 2;
    QTest::newRow("31 bytes, package") << 1 << QStringLiteral("QD7A5") << b31 << 2;
    QTest::newRow("empty file") << 6 << any << QByteArray() << 2;
}

// Each row goes through a real file, so reading it is tested along with the checks on the bytes.
void TstFirmwareChecks::files()
{
    QFETCH(int, family);
    QFETCH(QString, product);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);

    const QString path = m_dir.filePath(QStringLiteral("image.bin"));
    QFile file(path);
    // Every row uses the same name; Truncate keeps the tail of a longer earlier image out of a
    // shorter one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    // Closing writes out what is still buffered, before the check opens the path itself.
    file.close();
    QCOMPARE(checkFirmwareFile(path, family, product), code);
}

void TstFirmwareChecks::missingFile()
{
    QCOMPARE(checkFirmwareFile(m_dir.filePath(QStringLiteral("none.pkg")), 2, QStringLiteral("QD7A5")), 1);
    QCOMPARE(checkFirmwareFile(m_dir.filePath(QStringLiteral("none.bin")), 5, QStringLiteral("LZ7")), 1);
}

// Code 7 is for a path that exists but is no regular file. The casts give each value the type of
// its column, which QFETCH relies on.
void TstFirmwareChecks::notRegularFiles_data()
{
    QTest::addColumn<QString>("kind"); // what stands at the checked path
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("product");
    QTest::addColumn<mode_t>("type");  // its file type, links followed
    QTest::addColumn<int>("code");

    const QString lz7 = QStringLiteral("LZ7M1");
    const QString qd7a5 = QStringLiteral("QD7A5");
    QTest::newRow("named pipe without a writer") << QStringLiteral("fifo") << 5 << lz7 << mode_t(S_IFIFO) << 7;
    QTest::newRow("named pipe, package") << QStringLiteral("fifo") << 2 << qd7a5 << mode_t(S_IFIFO) << 7;
    QTest::newRow("directory") << QStringLiteral("directory") << 5 << lz7 << mode_t(S_IFDIR) << 7;
    QTest::newRow("device /dev/null") << QStringLiteral("/dev/null") << 1 << QStringLiteral("VX8A") << mode_t(S_IFCHR) << 7;
    QTest::newRow("socket") << QStringLiteral("socket") << 5 << lz7 << mode_t(S_IFSOCK) << 7;
    QTest::newRow("link to a named pipe") << QStringLiteral("link to fifo") << 5 << lz7 << mode_t(S_IFIFO) << 7;
    // The counterpart to the row above: a link as such is no reason for code 7, only what it leads
    // to.
    QTest::newRow("link to a good image") << QStringLiteral("link to image") << 5 << lz7 << mode_t(S_IFREG) << 0;
}

void TstFirmwareChecks::notRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, family);
    QFETCH(QString, product);
    QFETCH(mode_t, type);
    QFETCH(int, code);

    // A fresh directory for each row, since mkfifo, mkdir and link all fail on a name that is
    // already there.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("firmware.bin"));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    const QString image = dir.filePath(QStringLiteral("image.bin"));
    int socketFd = -1;
    // Holds the address of socketFd, not its value, so a descriptor assigned later is closed on
    // every way out, including the early returns of QVERIFY and QCOMPARE.
    const std::unique_ptr<int, void (*)(int *)> socketCloser(&socketFd, [](int *fd) {
        if (*fd >= 0)
            ::close(*fd);
    });
    if (kind.contains(QLatin1String("fifo")))
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    if (kind == QLatin1String("fifo")) {
        path = fifo;
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("firmware.bin")));
    } else if (kind.startsWith(QLatin1Char('/'))) {
        path = kind;
    } else if (kind == QLatin1String("socket")) {
        socketFd = bindSocketFile(path);
        QVERIFY(socketFd >= 0);
    } else if (kind == QLatin1String("link to fifo")) {
        QVERIFY(QFile::link(fifo, path));
    } else if (kind == QLatin1String("link to image")) {
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(block(sized(3000))) == 3032);
        file.close();
        QVERIFY(QFile::link(image, path));
    } else {
        QFAIL("unknown kind of file");
    }
    QCOMPARE(fileTypeAt(path), type); // the fixture is what the row says

    // The check runs aside, so that one that blocks fails the test instead of hanging it.
    auto result = std::make_shared<std::atomic<int>>(-1);
    // The thread works on its own copies and shares only the atomic. Its starting value -1 is no
    // code of the table, so a check that never stored a result cannot pass.
    std::unique_ptr<QThread> check(QThread::create([result, path, family, product] {
        *result = checkFirmwareFile(path, family, product);
    }));
    check->start();
    if (!check->wait(20000)) {
        // Let a check blocked on the pipe go: a writer comes and leaves at once.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // With O_NONBLOCK the open fails instead of waiting when nobody reads the pipe, or when
        // this row made no pipe; then there is nothing to close.
        if (writer >= 0)
            ::close(writer);
        // A QThread must not be destroyed while it runs, so the thread has to end before QFAIL
        // returns from the function.
        check->wait();
        QFAIL("the check did not return within 20 s: it waits on what stands at the path");
    }
    QCOMPARE(result->load(), code);
}

// 0xCBF43926 is the published check value of CRC-32 for these nine digits, so this pins
// polynomial, bit order, start value and final XOR. No bytes at all give 0.
void TstFirmwareChecks::crc32CheckValue()
{
    QCOMPARE(calcCrc32("123456789", 9), 0xCBF43926u);
    QCOMPARE(calcCrc32("", 0), 0u);
}

// Runs the tests without an application object. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TstFirmwareChecks)
#include "tst_firmwarechecks.moc"
