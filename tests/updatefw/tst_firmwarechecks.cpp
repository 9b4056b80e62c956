// Firmware file checks by table: block images with and without sums, packages, size limits, the
// order of the tests, and files that cannot be read. Fixtures are built here, byte by byte.

#include "commonhelpers.h"
#include "firmwarecheck.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

quint32 wordSum(const QByteArray &payload)
{
    QByteArray padded = payload;
    while (padded.size() % 4)
        padded += '\0';
    quint32 sum = 0;
    for (int i = 0; i < padded.size(); i += 4)
        sum += qFromLittleEndian<quint32>(padded.constData() + i);
    return sum;
}

struct Block
{
    quint32 kind = 0xF0F1F2F3;
    QByteArray payload;
    qint64 sumDelta = 0;      // added to the right word sum
    qint64 declaredExtra = 0; // added to the payload length field
    bool breakCrc = false;
    quint32 crcUpper = 0;     // set in the upper half of the CRC word
};

QByteArray block(const Block &b)
{
    QByteArray header;
    header += le32(b.kind);
    header += le32(wordSum(b.payload) + static_cast<quint32>(b.sumDelta));
    header += le32(0x11223344);
    header += le32(static_cast<quint32>(b.payload.size() + b.declaredExtra));
    header += QByteArray(12, '\x5A');
    quint32 crc = crc16Xmodem(header.constData(), 28);
    if (b.breakCrc)
        crc ^= 0x0101;
    header += le32(crc | (b.crcUpper << 16));
    return header + b.payload;
}

QByteArray payloadOf(int size, int seed = 1)
{
    QByteArray p(size, '\0');
    for (int i = 0; i < size; ++i)
        p[i] = char((i * 37 + seed) & 0xFF);
    return p;
}

QByteArray package(const QByteArray &product, const QByteArray &payload, qint64 lengthDelta = 0)
{
    QByteArray header(48, '\0');
    header.replace(0, 4, le32(0x504B4731));
    header.replace(4, product.size(), product);
    header.replace(36, 4, le32(static_cast<quint32>(payload.size() + lengthDelta)));
    header.replace(40, 4, le32(standardCrc32(payload.constData(), payload.size())));
    return header + payload;
}

Block sized(int payloadSize, quint32 kind = 0xF0F1F2F3)
{
    Block b;
    b.kind = kind;
    b.payload = payloadOf(payloadSize);
    return b;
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
    void crc32CheckValue();

private:
    QTemporaryDir m_dir;
};

void TstFirmwareChecks::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TstFirmwareChecks::files_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    const QString any = QStringLiteral("LZ7M1");
    const int oneMiB = 1024 * 1024;

    QTest::newRow("family 5: 1,048,576 bytes pass the size test") << 5 << any << block(sized(oneMiB - 32)) << 0;
    QTest::newRow("family 5: one byte more") << 5 << any << block(sized(oneMiB - 32)) + 'x' << 3;
    {
        Block b;
        b.kind = 0xF8F9FAFB;
        b.payload = QByteArray::fromHex("0102030405");
        QTest::newRow("family 6: payload 5 sums two words") << 6 << any << block(b) << 0;
        b.sumDelta = -5; // only the first word
        QTest::newRow("family 6: payload 5 summed as one word") << 6 << any << block(b) << 6;
    }
    {
        Block b = sized(100);
        b.crcUpper = 0x0001;
        QTest::newRow("family 5: CRC in the low half, upper half set") << 5 << any << block(b) << 4;
        b = sized(100);
        b.breakCrc = true;
        QTest::newRow("family 5: bad header CRC") << 5 << any << block(b) << 4;
        b = sized(100, 0xA0A1A2A3);
        QTest::newRow("family 5: kind of the other table") << 5 << any << block(b) << 5;
        b.breakCrc = true;
        QTest::newRow("family 5: bad CRC and bad kind: the CRC first") << 5 << any << block(b) << 4;
        b = sized(100);
        b.sumDelta = 1;
        QTest::newRow("family 5: bad word sum") << 5 << any << block(b) << 6;
        b = sized(100);
        b.declaredExtra = oneMiB + 1 - 100;
        QTest::newRow("family 5: block payload above 1 MiB") << 5 << any << block(b) << 3;
        b = sized(100);
        b.declaredExtra = 1;
        QTest::newRow("family 5: payload cut short") << 5 << any << block(b) << 2;
    }
    QTest::newRow("family 5: two blocks") << 5 << any << block(sized(64, 0xF3F4F5F6)) + block(sized(1000, 0xF7F8F9FA))
                                          << 0;
    QTest::newRow("family 5: a header cut short after a block") << 5 << any << block(sized(64)) + QByteArray(31, '\0')
                                                                << 2;
    {
        Block b = sized(100, 0xB0B1B2B3);
        b.sumDelta = 7;
        b.breakCrc = true;
        QTest::newRow("family 4: second table, no sums, no CRC") << 4 << QStringLiteral("LZ9X") << block(b) << 0;
        QTest::newRow("family 1: same format") << 1 << QStringLiteral("VX8A") << block(b) + block(sized(5, 0xA5A6A7A8))
                                               << 0;
        QTest::newRow("family 4: kind of the sums table") << 4 << QStringLiteral("LZ9X") << block(sized(100)) << 5;
        Block big = sized(200, 0xA0A1A2A3);
        big.declaredExtra = 10 * oneMiB + 1 - 200;
        QTest::newRow("family 4: block payload above 10 MiB") << 4 << QStringLiteral("LZ9X") << block(big) << 3;
    }
    QTest::newRow("family 4: file above 10 MiB") << 4 << QStringLiteral("LZ9X") << block(sized(10 * oneMiB - 31, 0xA0A1A2A3))
                                                << 3;

    const QByteArray payload = payloadOf(5000, 3);
    QTest::newRow("package: good") << 2 << QStringLiteral("QD7A5") << package("QD7A5-RTK", payload) << 0;
    QTest::newRow("package: family 4 named QD7A5 too") << 4 << QStringLiteral("QD7A5") << package("QD7A5", payload) << 0;
    QTest::newRow("package: another product's") << 2 << QStringLiteral("QD7A5") << package("QD7A4", payload) << 5;
    {
        QByteArray changed = package("QD7A5", payload);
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

void TstFirmwareChecks::files()
{
    QFETCH(int, family);
    QFETCH(QString, product);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);

    const QString path = m_dir.filePath(QStringLiteral("image.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    QCOMPARE(checkFirmwareFile(path, family, product), code);
}

void TstFirmwareChecks::missingFile()
{
    QCOMPARE(checkFirmwareFile(m_dir.filePath(QStringLiteral("none.pkg")), 2, QStringLiteral("QD7A5")), 1);
    QCOMPARE(checkFirmwareFile(m_dir.filePath(QStringLiteral("none.bin")), 5, QStringLiteral("LZ7")), 1);
}

void TstFirmwareChecks::crc32CheckValue()
{
    QCOMPARE(calcCrc32("123456789", 9), 0xCBF43926u);
    QCOMPARE(calcCrc32("", 0), 0u);
}

QTEST_APPLESS_MAIN(TstFirmwareChecks)
#include "tst_firmwarechecks.moc"
