// QD7A5 packages: reading the section chain, comparing it with the board's version list and
// cutting the partial package, on packages the test builds byte by byte (PackageBuilder); hostile
// packages; and where the update worker puts the partial package.

#include "downloadthread.h"
#include "firmwarecheck.h"
#include "firmwarepackage.h"
#include "packagebuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace FirmwarePackage;

namespace {
// Writes the low byte first: 0x30 becomes 30 00 00 00. The four bytes must already exist, and no
// CRC that covers them is brought up to date.
void putWord(QByteArray &bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Callers use the result as an index straight away, so the name has to be in the list; -1 is not
// caught there.
int indexOf(const QList<PackageSection> &sections, const QByteArray &name)
{
    for (int i = 0; i < sections.size(); ++i) {
        if (sections.at(i).name == name)
            return i;
    }
    return -1;
}

// The board's sections: the package's, with the given ones at another version.
QByteArray boardText(const QList<PackageSection> &package, const QList<QByteArray> &differing)
{
    QList<PackageSection> board = package;
    // The named sections report 0.9 and the others keep the package's version, so just these
    // differ in the comparison.
    for (const QByteArray &name : differing)
        board[indexOf(board, name)].version = "0.9";
    return "\r\nUpdating...\r\n" + PackageBuilder::versionList(board) + "\r\nCC";
}

// Cuts out one 80-byte section header. Near the end of the package mid() gives fewer bytes instead
// of failing.
QByteArray section(const QByteArray &package, int offset)
{
    return package.mid(offset, 80);
}

// Returns the path, or a null string when the file cannot be opened or is not written in full. The
// file is closed on return, so it can be read at once.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A file that cannot be read gives an empty array, which then fails the comparison with the
// contents a test expects.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The tests share no members; each builds its packages itself. They go from the plain functions
// slice(), matchReceiverVersions() and parse() up to DownLoadThread, which puts the partial
// package into a file.
class TstFirmwarePackage : public QObject
{
    Q_OBJECT

private slots:
    void onlyKernelDiffers();
    void slicing_data();
    void slicing();
    void versionList_data();
    void versionList();
    void hostilePackages_data();
    void hostilePackages();
    void partialPackageStaysAway_data();
    void partialPackageStaysAway();
    void workersHaveTheirOwnPartial();
};

// Checks a partial package byte by byte: first the chain of sections, then each header, payload
// and padding, then the file header, and last that parse() and checkFirmwareFile() accept it.
void TstFirmwarePackage::onlyKernelDiffers()
{
    const QList<PackageSection> sections = PackageBuilder::standardSections();
    const QByteArray package = PackageBuilder::build(sections);
    QByteArray partial;
    QCOMPARE(slice(package, boardText(sections, {"KERNEL"}), &partial), 0);

    // KERNEL, ENV-1, ENV-2, each header copied but for its next offset and its CRC.
    const QList<QByteArray> order = {"KERNEL", "ENV-1", "ENV-2"};
    QCOMPARE(PackageBuilder::chainNames(partial), order);
    // The first section header follows the 48-byte file header. offset then moves from section to
    // section in step with the chain.
    int offset = 48;
    for (int i = 0; i < order.size(); ++i) {
        const PackageSection &s = sections.at(indexOf(sections, order.at(i)));
        // Payloads are filled up to a multiple of 16: 20 bytes give (20 + 15) / 16 * 16 = 32, and
        // 32 stays 32.
        const int padded = (s.payload.size() + 15) / 16 * 16;
        QByteArray header = section(partial, offset);
        // Next offsets count from the start of the package, and 0 marks the last section. With a
        // padded payload of 32 the first section points to 48 + 80 + 32 = 160.
        const quint32 next = i + 1 < order.size() ? quint32(offset + 80 + padded) : 0;
        QCOMPARE(PackageBuilder::word(header, 52), next);
        const quint32 crc = PackageBuilder::word(header, 76);
        // The header's CRC is computed with its own field at zero, so the stored value is read
        // first and the field then cleared, in this copy only.
        putWord(header, 76, 0);
        QCOMPARE(crc, PackageBuilder::crc32(header));
        // Everything else as in the package.
        QByteArray original;
        for (int at = 48; at + 80 <= package.size();) {
            // Comparing the closing zero as well keeps a name from matching a longer one that
            // starts with it, such as VX5 and VX5_BOOTLOADER.
            if (package.mid(at + 8, s.name.size() + 1) == s.name + '\0') {
                original = section(package, at);
                break;
            }
            // Follows the chain of the full package, where the sections lie at other offsets than
            // in the partial one.
            at = int(PackageBuilder::word(package, at + 52));
            if (at == 0)
                break;
        }
        QVERIFY(!original.isEmpty());
        // Bytes 0 to 51 and 56 to 75 have to be the same. That leaves out just the next offset at
        // 52 and the CRC at 76.
        QCOMPARE(header.left(52), original.left(52));
        QCOMPARE(header.mid(56, 20), original.mid(56, 20));
        QCOMPARE(partial.mid(offset + 80, s.payload.size()), s.payload);
        // The filler behind the payload has to be zeros; it is part of what the file header's
        // CRC-32 covers.
        QCOMPARE(partial.mid(offset + 80 + s.payload.size(), padded - s.payload.size()),
                 QByteArray(padded - s.payload.size(), '\0'));
        offset += 80 + padded;
    }
    // The sections end exactly where the package ends, so no stray bytes follow the last one.
    QCOMPARE(offset, partial.size());

    // The file header: length and CRC-32 of what follows, the rest carried.
    QCOMPARE(PackageBuilder::word(partial, 36), quint32(partial.size() - 48));
    QCOMPARE(PackageBuilder::word(partial, 40), PackageBuilder::crc32(partial.mid(48)));
    // The first 36 bytes, the product name among them, and the last 4 bytes of the file header
    // come unchanged from the full package.
    QCOMPARE(partial.left(36), package.left(36));
    QCOMPARE(partial.mid(44, 4), package.mid(44, 4));

    // It reads back and passes the check the update window makes.
    Package again;
    QCOMPARE(parse(partial, &again), 3);
    QVERIFY(again.has(Kernel) && again.has(Env1) && again.has(Env2) && !again.has(Gsp));
    QTemporaryDir dir;
    const QString path = writeFile(dir.filePath(QStringLiteral("partial.pkg")), partial);
    QVERIFY(!path.isEmpty());
    QCOMPARE(checkFirmwareFile(path, 2, QStringLiteral("QD7A5")), 0);
}

// Results of slice(): 0 a partial package was made, 1 nothing to update, 2 a package of only ten
// sections, -4 a package that cannot be used, -5 a version list that cannot be used.
void TstFirmwarePackage::slicing_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QByteArray>("bootText");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<QByteArray>>("sections"); // of the partial package

    const QList<PackageSection> std = PackageBuilder::standardSections();
    const QByteArray package = PackageBuilder::build(std);
    const QList<QByteArray> env = {"ENV-1", "ENV-2"};

    QTest::newRow("all equal: nothing written") << package << boardText(std, {}) << 1 << QList<QByteArray>();
    // U-BOOT counts as a difference but is not put into the partial package itself; only the two
    // ENV sections that go with every update are left.
    QTest::newRow("only U-BOOT: ENV-1 and ENV-2") << package << boardText(std, {"U-BOOT"}) << 0 << env;
    // VX5 brings its boot loader along, placed before it, although the board's boot loader version
    // is equal.
    QTest::newRow("VX5: its boot loader and VX5 before ENV-1") << package << boardText(std, {"VX5"}) << 0
                                                            << QList<QByteArray>{"VX5_BOOTLOADER", "VX5", "ENV-1", "ENV-2"};
    // The differing sections are named with WEB first and GSP last. The result keeps the package's
    // fixed order and ends with the ENV sections.
    QTest::newRow("several, in the fixed order") << package << boardText(std, {"WEB", "U-BOOT-2", "ROOTFS_DIFF", "GSP"})
                                                 << 0
                                                 << QList<QByteArray>{"U-BOOT-2", "GSP", "WEB", "ROOTFS_DIFF", "ENV-1", "ENV-2"};
    // The ENV sections follow other updates but do not start one: a difference in ENV-1 alone
    // leaves nothing to do.
    QTest::newRow("ENV-1 alone does not count") << package << boardText(std, {"ENV-1"}) << 1 << QList<QByteArray>();
    QTest::newRow("VX5_BOOTLOADER alone is not read") << package << boardText(std, {"VX5_BOOTLOADER"}) << 1
                                                      << QList<QByteArray>();
    {
        QList<PackageSection> board = std;
        // The version stays equal and only the number differs, which is enough to have the section
        // sent.
        board[indexOf(board, "ROOTFS")].number = 99;
        QTest::newRow("another number, same version") << package
            << "Updating " + PackageBuilder::versionList(board) << 0 << QList<QByteArray>{"ROOTFS", "ENV-1", "ENV-2"};
    }
    {
        QList<PackageSection> sections = std;
        // A four-part version is compared before a two-part one. Parts left over from the first
        // comparison would make 1.0 look different.
        sections[indexOf(sections, "KERNEL")].version = "1.2.3.4";
        sections[indexOf(sections, "GSP")].version = "1.0";
        const QByteArray pkg = PackageBuilder::build(sections);
        QTest::newRow("1.2.3.4 then 1.0, compared alone: equal") << pkg << boardText(sections, {}) << 1
                                                                 << QList<QByteArray>();
        QList<PackageSection> board = sections;
        // Every part of the board's version agrees, but the package has one more, and that counts
        // as a difference.
        board[indexOf(board, "KERNEL")].version = "1.2.3";
        QTest::newRow("1.2.3 is not 1.2.3.4") << pkg << "Updating " + PackageBuilder::versionList(board) << 0
                                              << QList<QByteArray>{"KERNEL", "ENV-1", "ENV-2"};
    }
    {
        // The board names a section the table does not know: skipped.
        QByteArray text = PackageBuilder::versionList(std);
        // The searched text must match what versionList() writes for GSP. If the standard sections
        // change, replace() finds nothing and the row no longer tests an unknown name.
        text.replace("GSP,6,1.0.6", "XYZ,6,0.1");
        QTest::newRow("unknown name skipped") << package << "Updating " + text << 1 << QList<QByteArray>();
    }
    QTest::newRow("ten sections") << PackageBuilder::build(std.mid(0, 10)) << boardText(std, {"KERNEL"}) << 2
                                  << QList<QByteArray>();
    {
        QByteArray text = PackageBuilder::versionList(std);
        text.chop(1); // drop ";"
        // Twelve sections of name, number and version make 36 fields. Cutting at the last comma
        // drops the final version and leaves 35.
        text = text.left(text.lastIndexOf(',')) + ';'; // 35 fields
        QTest::newRow("35 fields") << package << text << -5 << QList<QByteArray>();
    }
    QTest::newRow("no version list") << package << QByteArray("Updating...;CC") << -5 << QList<QByteArray>();
    {
        QList<PackageSection> broken = std;
        // One section with a header size other than 80 makes the whole package unusable, even
        // though KERNEL is the section that differs.
        broken[3].headerSize = 81;
        QTest::newRow("header size 81") << PackageBuilder::build(broken) << boardText(std, {"KERNEL"}) << -4
                                        << QList<QByteArray>();
    }
    QTest::newRow("no sections") << PackageBuilder::build({}) << boardText(std, {"KERNEL"}) << -4 << QList<QByteArray>();
}

void TstFirmwarePackage::slicing()
{
    QFETCH(QByteArray, package);
    QFETCH(QByteArray, bootText);
    QFETCH(int, result);
    QFETCH(QList<QByteArray>, sections);

    // The marker shows that slice() leaves the caller's array alone unless it returns 0.
    QByteArray partial = "untouched";
    QCOMPARE(slice(package, bootText, &partial), result);
    if (result == 0) {
        QCOMPARE(PackageBuilder::chainNames(partial), sections);
        QCOMPARE(PackageBuilder::word(partial, 40), PackageBuilder::crc32(partial.mid(48)));
    } else {
        QCOMPARE(partial, QByteArray("untouched"));
    }
}

// Tests matchReceiverVersions() alone. It returns 0 for a list it could read, even when nothing
// differs; the differences are only in the flags.
void TstFirmwarePackage::versionList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("flagged"); // slots

    const QByteArray list = PackageBuilder::versionList(PackageBuilder::standardSections());
    QTest::newRow("no #version") << QByteArray("UBOOT1,1,1.0.1;") << -1 << QList<int>();
    // Without any semicolon the list has no end, as when the text stopped halfway, and it is
    // refused.
    QTest::newRow("no ;") << QByteArray(list).replace(';', ',') << -1 << QList<int>();
    QTest::newRow("36 fields, all equal") << list << 0 << QList<int>();
    // Only the semicolon before #version is left. It does not end the list, which is then read to
    // the end of the text.
    QTest::newRow("; before #version: the text to its end") << "x;" + QByteArray(list).replace(';', ',') << 0
                                                            << QList<int>();
    // The last version has the closing semicolon attached, and it must not count as part of it.
    // The equal list above covers the same point: there VX5 is not flagged.
    QTest::newRow("the last triple compares without the ;") << QByteArray(list).replace("VX5,11,1.0.11;", "VX5,11,2.0;")
                                                            << 0 << QList<int>{Vx5};
    // "five" is read as 0 and differs from the package's 5, so KERNEL alone is flagged and the
    // rest of the list is still compared.
    QTest::newRow("not a number reads as 0") << QByteArray(list).replace("KERNEL,5,", "KERNEL,five,") << 0
                                             << QList<int>{Kernel};
}

void TstFirmwarePackage::versionList()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(QList<int>, flagged);

    Package package;
    // The standard package fills every slot, so each flag below has a section to be compared with.
    QCOMPARE(parse(PackageBuilder::build(PackageBuilder::standardSections()), &package), SlotCount);
    Flags flags{};
    QCOMPARE(matchReceiverVersions(text, package, flags), result);
    // Looks at all slots, so a flag set where none belongs fails the row as well as a missing one.
    for (int slot = 0; slot < SlotCount; ++slot)
        QCOMPARE(flags[slot], flagged.contains(slot) ? 1 : 0);
}

// Starts from a sound package of three sections and spoils one field in each row. count is what
// parse() returns: -1 for a refused package, otherwise the number of known sections.
void TstFirmwarePackage::hostilePackages_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<int>("count");

    const QList<PackageSection> std = PackageBuilder::standardSections();
    const QByteArray good = PackageBuilder::build(std.mid(0, 3));
    // The first section lies at 48 and its next offset at 48 + 52 = 100, which gives the place of
    // the second; the same step from there finds the third.
    const int second = int(PackageBuilder::word(good, 48 + 52));
    const int third = int(PackageBuilder::word(good, second + 52));

    QTest::newRow("good") << good << 3;
    QByteArray p = good;
    // Sends the chain from the second section back to the first. Followed blindly, it would never
    // end.
    putWord(p, second + 52, quint32(48));
    QTest::newRow("next offset points back") << p << -1;
    p = good;
    putWord(p, second + 52, quint32(second));
    QTest::newRow("next offset points to itself") << p << -1;
    p = good;
    putWord(p, second + 52, quint32(good.size()));
    QTest::newRow("next offset at the end of the file") << p << -1;
    p = good;
    // Adding a header's 80 bytes to this offset in 32 bits wraps round to 64, which would look
    // like a place inside the file.
    putWord(p, second + 52, 0xFFFFFFF0u);
    QTest::newRow("next offset far beyond the file") << p << -1;
    p = good;
    putWord(p, second + 52, quint32(good.size() - 40));
    // Only 40 of the 80 header bytes are left here. The non-zero byte sets this apart from the
    // zeroed header of the "no section" row, which is not an error.
    p[good.size() - 40] = 1;
    QTest::newRow("header in the last 79 bytes") << p << -1;
    p = good;
    // As a 32-bit sum, this length plus the 80-byte header is 79, so a bounds test that wraps
    // would let it pass.
    putWord(p, third + 44, 0xFFFFFFFFu);
    QTest::newRow("payload length overflows") << p << -1;
    p = good;
    // Behind the third header there are good.size() - third - 80 bytes; the field asks for one
    // more.
    putWord(p, third + 44, quint32(good.size() - third - 79));
    QTest::newRow("payload one byte past the end") << p << -1;
    p = good;
    // Fills the whole 24-byte name field and leaves no closing zero. The section is not counted
    // but the chain goes on behind it, hence 2 instead of 3.
    for (int i = 0; i < 24; ++i)
        p[second + 8 + i] = 'K';
    QTest::newRow("name without a zero byte: skipped") << p << 2;
    QTest::newRow("shorter than the file header") << good.left(47) << -1;
    QTest::newRow("file header only") << good.left(48) << -1;
    QTest::newRow("no section") << good.left(48) + QByteArray(80, '\0') << 0;
    {
        // A chain of more headers than any package has.
        QList<PackageSection> many;
        // X is no known section, so none of these is counted. Still, one header above MaxSections
        // is refused, while exactly MaxSections give 0: the limit is on headers walked, not on
        // sections recognised.
        for (int i = 0; i < MaxSections + 1; ++i) {
            PackageSection s;
            s.name = "X";
            s.number = 1;
            many << s;
        }
        QTest::newRow("too many sections") << PackageBuilder::build(many) << -1;
        many.removeLast();
        QTest::newRow("as many sections as allowed") << PackageBuilder::build(many) << 0;
    }
}

void TstFirmwarePackage::hostilePackages()
{
    QFETCH(QByteArray, package);
    QFETCH(int, count);
    // A copy of exactly this size: a read past its end is a read outside the allocation.
    const QByteArray exact(package.constData(), package.size());
    // parse() also works without a place for the result, and then just checks and counts.
    QCOMPARE(parse(exact, nullptr), count);
    QByteArray partial;
    const int sliced = slice(exact, PackageBuilder::versionList(PackageBuilder::standardSections()), &partial);
    // Holds for the "good" row too: it has only three sections, and the board's list names the
    // same versions.
    QVERIFY(sliced != 0);
}

// The user's folder holds an img.pkg in both rows, once as a file beside the package and once as
// the chosen package itself. Neither may be overwritten.
void TstFirmwarePackage::partialPackageStaysAway_data()
{
    QTest::addColumn<QString>("packageName");
    QTest::newRow("img.pkg beside fw.pkg") << QStringLiteral("fw.pkg");
    QTest::newRow("the package is img.pkg") << QStringLiteral("img.pkg");
}

void TstFirmwarePackage::partialPackageStaysAway()
{
    QFETCH(QString, packageName);
    QTemporaryDir dir;
    QTemporaryDir temp;
    QVERIFY(dir.isValid() && temp.isValid());
    // QDir::tempPath() reads TMPDIR on Unix, so the worker's file lands in a directory this test
    // owns and can inspect. It has to be set before the worker cuts the package.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));

    const QList<PackageSection> sections = PackageBuilder::standardSections();
    const QByteArray package = PackageBuilder::build(sections);
    const QString packagePath = writeFile(dir.filePath(packageName), package);
    const QByteArray usersImg = "the user's own img.pkg";
    if (packageName != QLatin1String("img.pkg"))
        QVERIFY(!writeFile(dir.filePath(QStringLiteral("img.pkg")), usersImg).isEmpty());

    DownLoadThread worker;
    worker.setParameters(0, nullptr, QString(), packagePath, 2, QStringLiteral("QD7A5"), false, 115200, false);
    QCOMPARE(worker.slicePackage(boardText(sections, {"KERNEL"})), 0);
    // Kept in a variable because the worker's own path is empty once removePartialPackage() has
    // run.
    const QString partialPath = worker.partialPackagePath();
    QVERIFY(QFileInfo(partialPath).absolutePath() == QDir(temp.path()).absolutePath());
    QCOMPARE(PackageBuilder::chainNames(readFile(partialPath)), (QList<QByteArray>{"KERNEL", "ENV-1", "ENV-2"}));
    QCOMPARE(worker.sectionFlags()[Kernel], 1);

    // The user's files are as they were.
    QCOMPARE(readFile(packagePath), package);
    if (packageName != QLatin1String("img.pkg"))
        QCOMPARE(readFile(dir.filePath(QStringLiteral("img.pkg"))), usersImg);
    // Counts the files in the user's folder, so anything the worker left beside the package would
    // show, whatever its name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), packageName == QLatin1String("img.pkg") ? 1 : 2);

    worker.removePartialPackage();
    QVERIFY(!QFile::exists(partialPath));
    QVERIFY(worker.partialPackagePath().isEmpty());
    QVERIFY(QDir(temp.path()).entryList(QDir::Files).isEmpty());
    // The next test must not use this directory for temporary files: it is deleted when this
    // function ends.
    qunsetenv("TMPDIR");
}

// Two workers use the same package at the same time but hear different version lists, so each
// needs a file of its own.
void TstFirmwarePackage::workersHaveTheirOwnPartial()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<PackageSection> sections = PackageBuilder::standardSections();
    const QString packagePath = writeFile(dir.filePath(QStringLiteral("fw.pkg")), PackageBuilder::build(sections));

    DownLoadThread first;
    DownLoadThread second;
    first.setParameters(0, nullptr, QString(), packagePath, 2, QStringLiteral("QD7A5"), false, 115200, false);
    second.setParameters(1, nullptr, QString(), packagePath, 2, QStringLiteral("QD7A5"), false, 115200, false);
    QCOMPARE(first.slicePackage(boardText(sections, {"KERNEL"})), 0);
    QCOMPARE(second.slicePackage(boardText(sections, {"WEB"})), 0);
    QVERIFY(first.partialPackagePath() != second.partialPackagePath());
    // Read only after the second worker has made its file, so this also shows that the second did
    // not write over the first.
    QCOMPARE(PackageBuilder::chainNames(readFile(first.partialPackagePath())),
             (QList<QByteArray>{"KERNEL", "ENV-1", "ENV-2"}));
    QCOMPARE(PackageBuilder::chainNames(readFile(second.partialPackagePath())), (QList<QByteArray>{"WEB", "ENV-1", "ENV-2"}));
    const QString firstPath = first.partialPackagePath();
    // A worker that goes takes its partial package with it.
    auto third = std::make_unique<DownLoadThread>();
    third->setParameters(2, nullptr, QString(), packagePath, 2, QStringLiteral("QD7A5"), false, 115200, false);
    QCOMPARE(third->slicePackage(boardText(sections, {"GSP"})), 0);
    // Taken before reset(), since the worker cannot be asked once it is destroyed.
    const QString thirdPath = third->partialPackagePath();
    QVERIFY(QFile::exists(thirdPath));
    // The destructor has to delete the file without a call to removePartialPackage(), and must not
    // touch those of the other workers.
    third.reset();
    QVERIFY(!QFile::exists(thirdPath));
    QVERIFY(QFile::exists(firstPath));
}

// Creates a QCoreApplication for the tests, without the GUI. The moc include has to follow the
// class it describes.
QTEST_GUILESS_MAIN(TstFirmwarePackage)
#include "tst_firmwarepackage.moc"
