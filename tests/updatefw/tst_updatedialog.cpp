// The update window: choosing receivers, the checks before anything is sent, one worker per
// receiver hooked to its router and let go again, the combined progress and the message view, and
// the main window's button that opens it. Receivers are simulated ones on pseudo-terminals, each
// wired to a SerialDevice and its router as the main window wires a slot.

#include "connectfixture.h"
#include "downloadthread.h"
#include "flowhelpers.h"
#include "menuwidget.h"
#include "packagebuilder.h"
#include "recsim/simulator.h"
#include "routedlink.h"
#include "updateclocks.h"
#include "updatefwdialog.h"
#include "updaterig.h"
#include "webenginetestmain.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

using namespace flowtest;

namespace {
const QString kSameName = QStringLiteral("仅支持相同名称产品的固件升级，请确认！");
const QString kNotSupported = QStringLiteral("不支持此产品的固件升级，请确认！");

// The CRC is bitwise, most significant bit first, with polynomial 0x1021, a start value of 0 and
// no final XOR. The single byte 0x01 enters as 0x0100, is shifted to 0x8000 by seven steps, and
// the eighth drops the top bit and leaves 0x1021. An empty input gives 0.
quint16 crc16(const char *data, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        // The cast to quint8 comes first because char may be signed: a byte such as 0xF0 would
        // otherwise be widened with its sign bits instead of entering the upper half as 0xF000.
        crc ^= static_cast<quint16>(static_cast<quint8>(data[i]) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

// Stores the value with its lowest byte first, whatever the host's byte order: 4000 (0x0FA0)
// becomes A0 0F 00 00. The array must already reach offset + 3; blockImage() passes a 32-byte
// header and offsets up to 28.
void putWord(QByteArray &bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A block image of one block: the sums and the header CRC of families 5 and 6, or the other kind
// table; the whole file is `size` bytes.
QByteArray blockImage(bool withSums, int size, char fill)
{
    // The whole image starts as fill bytes, so the payload from byte 32 on is ready at once. The
    // first 32 bytes are replaced by the header at the end.
    QByteArray image(size, fill);
    // The size has to be at least 32 to leave room for the header. An image of 4000 bytes carries
    // 3968 bytes of payload, which are 992 words for the sum.
    const int payload = size - 32;
    QByteArray header(32, '\0');
    putWord(header, 0, withSums ? 0xF0F1F2F3u : 0xA0A1A2A3u);
    // The sum runs over the payload's 32-bit words and wraps modulo 2^32. The header is not part
    // of it, so a changed header byte leaves the sum valid and a changed payload byte leaves the
    // header CRC valid; two refusal rows depend on that separation.
    quint32 sum = 0;
    for (int i = 0; i + 4 <= payload; i += 4)
        sum += PackageBuilder::word(image, 32 + i);
    // A tail shorter than a word is filled up with zero bytes and added as one more word. With a
    // payload of 10 bytes, two words come from the loop and the last two bytes, at 40 and 41 of
    // the image, make the third.
    if (payload % 4) {
        QByteArray last = image.mid(32 + payload - payload % 4) + QByteArray(4 - payload % 4, '\0');
        sum += PackageBuilder::word(last, 0);
    }
    putWord(header, 4, sum);
    putWord(header, 12, static_cast<quint32>(payload));
    // The CRC covers the first 28 header bytes, so it has to be computed after the kind, the sum
    // and the length are in place. It is 16 bits wide but stored as a 32-bit word, which leaves
    // bytes 30 and 31 at zero.
    putWord(header, 28, crc16(header.constData(), 28));
    image.replace(0, 32, header);
    return image;
}

// One receiver slot: a simulated receiver on a pty, its device and router, the main window's
// record of it, and a stand-in for the slot's decoder (what it is fed). The link goes first: its
// router hands what it still holds to the stand-in as it stops.
struct Receiver
{
    std::unique_ptr<recsim::Simulator> sim;
    RecInfo record;
    // Guards the decoded bytes between the router's consumer, which appends, and the test, which
    // reads. It is mutable so that the const reader can lock it.
    mutable QMutex mutex;
    QByteArray decoded;
    // Declared last on purpose: members are destroyed in reverse order, so the link ends while the
    // mutex and the decoded bytes its consumer uses still exist. Moving this line up would let a
    // late delivery write into destroyed members.
    std::unique_ptr<RoutedLink> link;

    // Hands out a copy taken under the lock, so bytes that arrive later do not change what the
    // caller is looking at.
    QByteArray decodedBytes() const
    {
        QMutexLocker locker(&mutex);
        return decoded;
    }
};

// Builds a powered simulator on a pseudo-terminal, opens a link to it at the same rate, and fills
// in a record as for an open serial slot. The slot counts from zero. The result is null when the
// pseudo-terminal cannot be made or the link does not route within five seconds, so callers check
// it before use.
std::unique_ptr<Receiver> connectReceiver(int slot, int family, const QString &product, const QString &simFamily,
                                          int rate, const QStringList &options = QStringList())
{
    auto rx = std::make_unique<Receiver>();
    recsim::Options simOptions;
    simOptions.rate = rate;
    simOptions.product = product;
    simOptions.families = QStringList{simFamily};
    simOptions.options.insert(QStringLiteral("xmodem.startIntervalMs"), QStringLiteral("20"));
    addOptions(simOptions, options);
    rx->sim = std::make_unique<recsim::Simulator>(simOptions);
    rx->sim->trigger(QStringLiteral("power"));
    const QString path = rx->sim->startPty();
    if (path.isEmpty())
        return nullptr;
    rx->link = std::make_unique<RoutedLink>(RoutedLink::Kind::Serial, slot);
    // The consumer keeps a plain pointer to the Receiver. That stays valid when the unique_ptr is
    // returned or moved, because the object itself remains where it was allocated.
    Receiver *raw = rx.get();
    rx->link->router()->AddDemanderFunc([raw](QByteArray bytes, int) {
        QMutexLocker locker(&raw->mutex);
        raw->decoded += bytes;
    }, QStringLiteral("DecoderObject"));
    tag_RECInfoA_t params;
    params.portName = path;
    params.baudRate = rate;
    rx->link->open(params);
    if (!rx->link->waitForRouting(5000))
        return nullptr;
    RecInfo &rec = rx->record;
    rec.portName = path;
    rec.baudRate = rate;
    rec.device = rx->link->device();
    // This is the link's own router, so a test can follow through the record whether the window
    // has hooked its worker to it or let it go.
    rec.station = rx->link->router();
    // Slots count from zero and names from one: slot 3 becomes Rover4, which the message view
    // later heads with <<4-Rover4>>.
    rec.name = QStringLiteral("Rover%1").arg(slot + 1);
    rec.connectType = SerialLink;
    rec.isOpen = true;
    rec.recType = family;
    rec.productName = product;
    return rx;
}

// A record without a link, for the choice of receivers.
RecInfo record(int family, const QString &product, bool open = true, const QString &name = QString())
{
    // No device or router is set here, so these records suit tests that choose receivers or show
    // messages without starting an update.
    RecInfo rec;
    rec.isOpen = open;
    rec.recType = family;
    rec.productName = product;
    rec.name = name;
    return rec;
}

// Looks a widget up by type and object name. The result is null when either does not match, so a
// widget renamed in the dialog has to be renamed in these tests too.
template<class T>
T *child(UpdateFwDialog &dialog, const char *name)
{
    return dialog.findChild<T *>(QLatin1String(name));
}

// Slots count from zero while the object names count from one: slot 0 is Rec1Check. The lookup
// works for disabled boxes as well, which the tests need to check that they are off.
QCheckBox *box(UpdateFwDialog &dialog, int slot)
{
    return dialog.findChild<QCheckBox *>(QStringLiteral("Rec%1Check").arg(slot + 1));
}

// Gives the text without its formatting, one line per text block. The line height is therefore
// checked separately, on the document itself.
QString viewText(UpdateFwDialog &dialog)
{
    return child<QTextBrowser>(dialog, "textBrowser")->toPlainText();
}

// The prompt is replaced by one that returns the path at once, so the click runs through the whole
// choice without a file dialog waiting for a person. The path is captured by value because the
// prompt stays installed after this function returns.
void choosePackage(UpdateFwDialog &dialog, const QString &path)
{
    dialog.setFilePrompt([path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    child<QPushButton>(dialog, "ChooseFwBtn")->click();
}

// Finds the button by the class name of its parent, so the title bar's header is not needed.
// isHidden() is asked instead of isVisible() because most dialogs here are not shown, and
// isVisible() would then be false for every button. Without a match the answer is false too, so a
// test that expects false first checks that the button was on.
bool closeEnabled(UpdateFwDialog &dialog)
{
    // The title bar's close button is the one button it shows.
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->parent() && QByteArray(button->parent()->metaObject()->className()) == "QTitleBar"
            && !button->isHidden())
            return button->isEnabled();
    }
    return false;
}

// Gives each worker a clock object of its own, so a test can afterwards replace one of them
// without touching the others. This belongs before the start, so that the flow's waits are scaled
// from the beginning.
void scaleClocks(UpdateFwDialog &dialog, double scale)
{
    for (int i = 0; i < UpdateFwDialog::SlotCount; ++i)
        dialog.worker(i)->setClock(std::make_shared<ScaledUpdateClock>(scale));
}

// The window ready to update one receiver in its slot with a soft reset, its clocks five times
// faster: false when the records are refused.
bool prepareOne(UpdateFwDialog &dialog, const Receiver &rx, int slot, const QString &package)
{
    scaleClocks(dialog, 5);
    // The other slots keep default records, which the window treats as having no receiver.
    RecInfo records[4];
    records[slot] = rx.record;
    // The records go in before the clicks: a successful setRecInfo() on an idle window clears the
    // selection, so a box ticked earlier would be lost.
    if (!dialog.setRecInfo(records, 4, QStringList()))
        return false;
    choosePackage(dialog, package);
    box(dialog, slot)->click();
    child<QRadioButton>(dialog, "SoftResetRadio")->click();
    return true;
}
} // namespace

// The test cases build their own dialogs and receivers. What they share is process-wide: the
// settings path, the working directory and environment variables. initTestCase() redirects or
// records the first two, and cleanup() puts things back after each test function and data row,
// also when a check failed half way.
class TstUpdateDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void choosingReceivers_data();
    void choosingReceivers();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void loaderEntryByFamily_data();
    void loaderEntryByFamily();
    void twoReceiversAtOnce();
    void lastStartedWorkerEndsTheUpdate_data();
    void lastStartedWorkerEndsTheUpdate();
    void stoppedIsNotFinishedAndANewStartResetsTheBar();
    void progressAndMessageView();
    void twoBoardsTheirOwnPartial();
    void reopenedWhileUpdating();
    void packageChoiceRemembered();
    void fileChoiceOffersEveryKind_data();
    void fileChoiceOffersEveryKind();
    void translations();
    void mainWindowOpensTheWindow();
    void namesFromTheConnectionDialog_data();
    void namesFromTheConnectionDialog();
    void mainWindowUpdatesWithMadeImages();

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_files;
    // The working directory at the start of the run. Main-window tests move into temporary
    // directories, and cleanup() comes back here.
    QString m_startDir;
};

void TstUpdateDialog::initTestCase()
{
    m_startDir = QDir::currentPath();
    QVERIFY(m_settings.isValid() && m_files.isValid());
    // The path has to be set before the first QSettings object is made, because objects that
    // already exist are not affected. From here on user-scope native settings land in the
    // temporary directory instead of the account that runs the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void TstUpdateDialog::cleanup()
{
    // Removes what is stored under this name, so a package path chosen in one test does not become
    // the starting state of the next.
    QSettings(QStringLiteral("UpdateFwDialog"), QString()).clear();
    // A main-window test that failed half way leaves neither its ports nor its working directory.
    qunsetenv("TESSAROX_EXTRA_PORTS");
    // The test function's own temporary directory is already gone when this runs, so the process
    // would otherwise stay in a directory that no longer exists.
    QDir::setCurrent(m_startDir);
}

void TstUpdateDialog::choosingReceivers_data()
{
    // A click toggles the box, so a slot listed twice is chosen and then released.
    QTest::addColumn<QList<int>>("clicks");       // slots, in order
    // Bit n stands for slot n: 0b10 is slot 1 alone, 0b100 is slot 2 alone.
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("lastMessage");

    QTest::newRow("same product twice") << QList<int>{0, 1} << 0b11 << QStringLiteral("AX8-A") << QString();
    // Slot 2 holds AX9 while slot 0 has fixed the product to AX8-A, so the second click must leave
    // both the mask and the product as they were.
    QTest::newRow("another product refused") << QList<int>{0, 2} << 0b1 << QStringLiteral("AX8-A") << kSameName;
    // The family is refused even as the first choice, so the refusal does not depend on another
    // product being chosen, and no product is left behind.
    QTest::newRow("family 8 refused") << QList<int>{3} << 0 << QString() << kNotSupported;
    // Slots 0 and 1 are ticked and then unticked, which empties the mask and frees the product.
    // The fifth click may therefore choose AX9 in slot 2 and leaves 0b100.
    QTest::newRow("unchecking all lets another product in") << QList<int>{0, 1, 0, 1, 2} << 0b100
                                                            << QStringLiteral("AX9") << QString();
    // After clicks on 0, 1 and 0 the mask is 0b10. Slot 1 still holds the product AX8-A, so the
    // click on slot 2 is refused.
    QTest::newRow("unchecking one keeps the product") << QList<int>{0, 1, 0, 2} << 0b10 << QStringLiteral("AX8-A")
                                                      << kSameName;
}

void TstUpdateDialog::choosingReceivers()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, mask);
    QFETCH(QString, product);
    QFETCH(QString, lastMessage);

    UpdateFwDialog dialog(nullptr);
    const RecInfo records[4] = {record(1, QStringLiteral("AX8-A"), true, QStringLiteral("Rover")),
                                record(1, QStringLiteral("AX8-A")), record(2, QStringLiteral("AX9")),
                                record(8, QStringLiteral("ZZ1"))};
    QVERIFY(dialog.setRecInfo(records, 4, QStringList()));
    QCOMPARE(box(dialog, 0)->text(), QStringLiteral("Rover"));
    QCOMPARE(box(dialog, 1)->text(), QStringLiteral("Receiver2")); // no name: the box keeps its own
    for (int slot : clicks)
        box(dialog, slot)->click();
    QCOMPARE(dialog.selectionMask(), mask);
    QCOMPARE(dialog.chosenProduct(), product);
    // A click has already changed the box by the time the window can refuse it, so the window has
    // to take the tick back. The boxes and the mask must agree in the end.
    for (int slot = 0; slot < 4; ++slot)
        QCOMPARE(box(dialog, slot)->isChecked(), bool(mask & (1 << slot)));
    if (lastMessage.isEmpty())
        QVERIFY(viewText(dialog).trimmed().isEmpty());
    else
        QCOMPARE(viewText(dialog).trimmed(), lastMessage);

    // A closed slot cannot be chosen; a count of 5 changes nothing.
    RecInfo closed[4] = {records[0], record(1, QStringLiteral("AX8-A"), false), records[2], records[3]};
    // The array has four entries, so a count of 5 must be turned away before a fifth is read. The
    // selection made above has to survive the refused call.
    QVERIFY(!dialog.setRecInfo(closed, 5, QStringList()));
    QCOMPARE(dialog.selectionMask(), mask);
    QVERIFY(dialog.setRecInfo(closed, 4, QStringList()));
    QVERIFY(!box(dialog, 1)->isEnabled());
    // An accepted call starts the choice afresh, also for slot 0, whose receiver is still open.
    QCOMPARE(dialog.selectionMask(), 0);
    QVERIFY(!box(dialog, 0)->isChecked());
}

void TstUpdateDialog::refusedBeforeAnythingIsSent_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QByteArray>("firmware");   // empty: no package chosen
    QTest::addColumn<QList<int>>("loaderSizes"); // entries 0 and 1 (0: missing, -1: a directory)
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("message");       // the refusal
    QTest::addColumn<QString>("reason");        // the file check's reason after it (empty: none)

    // A small image without sums, used where the firmware itself is not the reason for the
    // refusal.
    const QByteArray small = blockImage(false, 4000, '\x11');
    const QList<int> loaders = {3000, 3000};
    const QString firmwareFailed = QStringLiteral("固件文件检校失败！");
    const QString tooLarge = QStringLiteral("原因：文件太大");
    QTest::newRow("no package") << 1 << QStringLiteral("AX8-A") << QByteArray() << loaders << true
                                << QStringLiteral("请先选择程序文件，请确认！") << QString();
    QTest::newRow("no receiver") << 1 << QStringLiteral("AX8-A") << small << loaders << false
                                 << QStringLiteral("请先选择接收机，请确认！") << QString();
    // Family 4 sends entry 1, as loaderEntryByFamily() shows, yet a missing entry 0 stops the
    // start. Both configured loaders have to exist, whichever one the family uses.
    QTest::newRow("family 4, entry 0 missing") << 4 << QStringLiteral("KD900") << small << QList<int>{0, 3000} << true
                                               << QStringLiteral("请检查bootloader文件夹下配置的loader文件是否存在！")
                                               << QString();
    // The mirror case: family 5 sends entry 0, and entry 1 is the missing one.
    QTest::newRow("family 5, entry 1 missing") << 5 << QStringLiteral("LZ7") << blockImage(true, 4000, '\x12')
                                               << QList<int>{3000, 0} << true
                                               << QStringLiteral("请检查bootloader文件夹下配置的loader文件是否存在！")
                                               << QString();
    // An empty loader name in the configuration names the loader folder itself.
    QTest::newRow("family 5, entry 0 a directory") << 5 << QStringLiteral("LZ7") << blockImage(true, 4000, '\x12')
                                                   << QList<int>{-1, 3000} << true << QStringLiteral("loader文件检校失败！")
                                                   << QStringLiteral("原因：不是普通文件（如目录、命名管道或设备）");
    // The size rows use round limits: a file of exactly 2 MiB is already refused, not just one
    // that is larger. The 1, 10 and 20 MiB rows do the same for a loader and for other families.
    QTest::newRow("family 4, a 2 MiB firmware") << 4 << QStringLiteral("KD900") << blockImage(false, 2 * 1024 * 1024, '\x13')
                                                << loaders << true << firmwareFailed << tooLarge;
    QTest::newRow("family 5, a loader of 1 MiB") << 5 << QStringLiteral("LZ7") << blockImage(true, 4000, '\x14')
                                                 << QList<int>{1024 * 1024, 3000} << true
                                                 << QStringLiteral("loader文件检校失败！") << tooLarge;
    // The image is sound in itself, with a valid sum and header CRC. Just its kind word belongs to
    // the other table, so the refusal must name the type and not a checksum.
    QTest::newRow("family 5, a firmware of the other kind table") << 5 << QStringLiteral("LZ7") << blockImage(false, 4000, 1)
                                                                   << loaders << true << firmwareFailed
                                                                   << QStringLiteral("原因：文件类型不符，不是此产品的固件");
    QTest::newRow("family 1, a firmware of 10 MiB") << 1 << QStringLiteral("AX8-A")
                                                    << blockImage(false, 10 * 1024 * 1024, '\x15') << loaders << true
                                                    << firmwareFailed << tooLarge;
    // One byte less than the 32-byte block header, so there is no complete header to judge.
    QTest::newRow("family 1, a firmware of 31 bytes") << 1 << QStringLiteral("AX8-A") << QByteArray(31, '\xA3')
                                                      << loaders << true << firmwareFailed
                                                      << QStringLiteral("原因：文件太短或内容不完整");
    {
        // The sum and the lower half of the CRC word stay correct. The word at 28 is now larger
        // than a 16-bit CRC can be, so a check that looked at its lower half alone would miss the
        // change.
        QByteArray badCrc = blockImage(true, 4000, '\x17');
        badCrc[30] = '\x01'; // the upper half of the header's CRC word is not zero
        QTest::newRow("family 5, a block header CRC that does not hold") << 5 << QStringLiteral("LZ7") << badCrc
                                                                        << loaders << true << firmwareFailed
                                                                        << QStringLiteral("原因：块头CRC校验错误");
        // Byte 100 lies in the payload and changes from 0x18 to 0x19, which changes the word sum.
        // The header, its stored sum and its CRC are untouched, so the check gets past the CRC and
        // fails at the sum.
        QByteArray badSum = blockImage(true, 4000, '\x18');
        badSum[100] = '\x19';
        QTest::newRow("family 5, a payload whose word sum does not hold") << 5 << QStringLiteral("LZ7") << badSum
                                                                         << loaders << true << firmwareFailed
                                                                         << QStringLiteral("原因：校验和或CRC校验错误");
    }
    {
        QList<PackageSection> sections = PackageBuilder::standardSections();
        // Building the package once gives its size without the extra payload, and the difference
        // to 20 MiB is then added to one section. The test body checks that the result has exactly
        // that size.
        const int rest = 20 * 1024 * 1024 - PackageBuilder::build(sections).size();
        sections[7].payload += QByteArray(rest, '\x16'); // 16-byte multiples keep the padding as it was
        const QByteArray package = PackageBuilder::build(sections);
        QTest::newRow("QD7A5, a package of 20 MiB") << 2 << QStringLiteral("QD7A5") << package << loaders << true
                                                    << firmwareFailed << tooLarge;
    }
}

void TstUpdateDialog::refusedBeforeAnythingIsSent()
{
    QFETCH(int, family);
    QFETCH(QString, product);
    QFETCH(QByteArray, firmware);
    QFETCH(QList<int>, loaderSizes);
    QFETCH(bool, choose);
    QFETCH(QString, message);
    QFETCH(QString, reason);

    // The row is about the limit itself. A change in the package builder that moved the size by a
    // few bytes would otherwise turn it into a different case without notice.
    if (product == QLatin1String("QD7A5"))
        QCOMPARE(firmware.size(), 20 * 1024 * 1024);
    QTemporaryDir dir;
    QStringList loaders;
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("loader%1.bin").arg(i));
        // A positive size writes a valid image, of the kind table that fits the family. For -1 a
        // directory takes the loader's name, and for 0 nothing is made, while the path still goes
        // into the list.
        if (loaderSizes.at(i) > 0)
            QVERIFY(writeFile(path, blockImage(family != 4, loaderSizes.at(i), char('a' + i))));
        else if (loaderSizes.at(i) < 0)
            QVERIFY(QDir(dir.path()).mkdir(QFileInfo(path).fileName()));
        loaders << path;
    }
    // The simulated boot loader is the same for each family in the table: these rows end before a
    // byte is sent, so its protocol does not matter.
    auto rx = connectReceiver(0, family, product, QStringLiteral("boot-generic"), 115200);
    QVERIFY(rx);
    UpdateFwDialog dialog(nullptr);
    // One record and a count of 1 are enough; the array need not cover the four slots.
    QVERIFY(dialog.setRecInfo(&rx->record, 1, loaders));
    if (!firmware.isEmpty()) {
        const QString path = dir.filePath(QStringLiteral("fw.pkg"));
        QVERIFY(writeFile(path, firmware));
        choosePackage(dialog, path);
    }
    if (choose)
        box(dialog, 0)->click();
    child<QPushButton>(dialog, "StartUpdateBtn")->click();

    // A refusal that comes from the file check has its reason on the next line; the others stand
    // alone.
    const QString expected = reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
    // Just the end of the view is compared, so lines written by checks that passed earlier may
    // stand before the refusal.
    QVERIFY2(viewText(dialog).trimmed().endsWith(expected), qPrintable(viewText(dialog)));
    QVERIFY(!dialog.isUpdating());
    QCOMPARE(child<QPushButton>(dialog, "StartUpdateBtn")->text(), QStringLiteral("开始"));
    // A refusal must leave the link as it was: no update flag on the router, no consumer named
    // UpdateFW, and no worker thread running.
    QVERIFY(!rx->record.station->updateFlag());
    QVERIFY(!rx->record.station->demanderNames().contains(QStringLiteral("UpdateFW")));
    QVERIFY(!dialog.worker(0)->isRunning());
    QTest::qWait(50); // a byte handed to the router would have left by now
    // Connecting sends nothing by itself, so a single byte here would come from the refused start.
    QVERIFY(rx->sim->received().isEmpty());
}

void TstUpdateDialog::loaderEntryByFamily_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("entry");
    QTest::newRow("family 4: entry 1") << 4 << 1;
    QTest::newRow("family 5: entry 0") << 5 << 0;
    QTest::newRow("family 6: entry 0") << 6 << 0;
}

void TstUpdateDialog::loaderEntryByFamily()
{
    QFETCH(int, family);
    QFETCH(int, entry);

    QTemporaryDir dir;
    // Family 4 takes images of the table without sums; families 5 and 6 need the one with them.
    // The loaders and the firmware must be of the same kind here to pass the check before the
    // start.
    const bool sums = family != 4;
    // The two loaders differ in size and fill, so sending the wrong entry shows in the image the
    // simulator kept.
    const QByteArray loaders[2] = {blockImage(sums, 2000, 'L'), blockImage(sums, 2500, 'M')};
    const QStringList loaderPaths = {dir.filePath(QStringLiteral("kdw.bin")), dir.filePath(QStringLiteral("lz9.bin"))};
    QVERIFY(writeFile(loaderPaths[0], loaders[0]) && writeFile(loaderPaths[1], loaders[1]));
    const QByteArray firmware = blockImage(sums, 3000, 'F');
    const QString firmwarePath = dir.filePath(QStringLiteral("fw.pkg"));
    QVERIFY(writeFile(firmwarePath, firmware));

    auto rx = connectReceiver(2, family, QStringLiteral("KD900"), QStringLiteral("boot-loader"), 115200);
    QVERIFY(rx);
    UpdateFwDialog dialog(nullptr);
    scaleClocks(dialog, 5);
    RecInfo records[4];
    records[2] = rx->record;
    QVERIFY(dialog.setRecInfo(records, 4, loaderPaths));
    choosePackage(dialog, firmwarePath);
    box(dialog, 2)->click();
    child<QRadioButton>(dialog, "SoftResetRadio")->click();
    child<QPushButton>(dialog, "StartUpdateBtn")->click();
    QVERIFY(dialog.isUpdating());
    QCOMPARE(dialog.worker(2)->loaderFile().fileName(), loaderPaths.at(entry));
    QVERIFY(spinUntil([&] { return !dialog.isUpdating(); }, 30000));
    QVERIFY2(viewText(dialog).contains(QStringLiteral("8. 固件升级成功！")), qPrintable(viewText(dialog)));
    // The simulator keeps the loader and the firmware apart, so the test sees both transfers and
    // that neither took the other's file. They are compared in padded() form, not with the length
    // the files have on disk.
    QVERIFY(rx->sim->value(QStringLiteral("loader/loader")).toByteArray() == padded(loaders[entry]));
    QVERIFY(rx->sim->value(QStringLiteral("loader/firmware")).toByteArray() == padded(firmware));
}

void TstUpdateDialog::twoReceiversAtOnce()
{
    QTemporaryDir dir;
    const QByteArray firmware = blockImage(false, 6000, 'G');
    const QString firmwarePath = dir.filePath(QStringLiteral("fw.pkg"));
    QVERIFY(writeFile(firmwarePath, firmware));
    auto first = connectReceiver(0, 1, QStringLiteral("AX8-A"), QStringLiteral("boot-generic"), 115200);
    auto second = connectReceiver(3, 1, QStringLiteral("AX8-A"), QStringLiteral("boot-generic"), 460800);
    QVERIFY(first && second);

    UpdateFwDialog dialog(nullptr);
    scaleClocks(dialog, 5);
    // The second worker's time runs slower: it finishes well after the first.
    dialog.worker(3)->setClock(std::make_shared<ScaledUpdateClock>(2));
    RecInfo records[4];
    records[0] = first->record;
    records[3] = second->record;
    QVERIFY(dialog.setRecInfo(records, 4, QStringList()));
    choosePackage(dialog, firmwarePath);
    box(dialog, 0)->click();
    box(dialog, 3)->click();
    child<QRadioButton>(dialog, "SoftResetRadio")->click();
    // Shows that the close button is found and on before the update. Without this the later check
    // that it is off could pass because no button was found.
    QVERIFY(closeEnabled(dialog));
    child<QPushButton>(dialog, "StartUpdateBtn")->click();

    // Updating: both hooked, the controls and the close button off.
    QVERIFY(dialog.isUpdating());
    // The click returns with both routers already hooked, so no waiting is needed before these
    // checks.
    for (Receiver *rx : {first.get(), second.get()}) {
        QVERIFY(rx->record.station->updateFlag());
        QVERIFY(rx->record.station->demanderNames().contains(QStringLiteral("UpdateFW")));
    }
    QCOMPARE(child<QPushButton>(dialog, "StartUpdateBtn")->text(), QStringLiteral("停止"));
    QVERIFY(!child<QPushButton>(dialog, "ChooseFwBtn")->isEnabled());
    QVERIFY(!child<QRadioButton>(dialog, "SoftResetRadio")->isEnabled());
    QVERIFY(!child<QRadioButton>(dialog, "HardResetRadio")->isEnabled());
    QVERIFY(!box(dialog, 0)->isEnabled() && !box(dialog, 3)->isEnabled());
    QVERIFY(!closeEnabled(dialog));

    // The first done: still updating, the close button still off, the first let go.
    QVERIFY(spinUntil([&] { return dialog.doneMask() == 0b1; }, 30000));
    QVERIFY(dialog.isUpdating());
    QVERIFY(!closeEnabled(dialog));
    // A worker that ends is let go at once and not when the whole update ends; the second router
    // must still be held.
    QVERIFY(!first->record.station->updateFlag());
    QVERIFY(!first->record.station->demanderNames().contains(QStringLiteral("UpdateFW")));
    QVERIFY(second->record.station->updateFlag());

    QVERIFY(spinUntil([&] { return !dialog.isUpdating(); }, 30000));
    // Bits 0 and 3. The mask keeps its value after the update has ended.
    QCOMPARE(dialog.doneMask(), 0b1001);
    QVERIFY(closeEnabled(dialog));
    QCOMPARE(child<QPushButton>(dialog, "StartUpdateBtn")->text(), QStringLiteral("开始"));
    QVERIFY(child<QPushButton>(dialog, "ChooseFwBtn")->isEnabled());
    QVERIFY(box(dialog, 0)->isEnabled() && box(dialog, 3)->isEnabled());
    QCOMPARE(child<QProgressBar>(dialog, "ProgressBar")->value(), 100);
    QCOMPARE(child<QLabel>(dialog, "ValueLabel")->text(), QStringLiteral("100%"));
    const QString view = viewText(dialog);
    // The check of the file is reported once, before the first receiver's block, although two
    // receivers use it.
    QVERIFY2(view.startsWith(QStringLiteral("固件文件检校通过！\n\n<<1-Rover1>>\n")), qPrintable(view));
    QVERIFY(view.contains(QStringLiteral("<<4-Rover4>>\n")));
    QCOMPARE(view.count(QStringLiteral("5. 固件升级成功！")), 2);

    for (Receiver *rx : {first.get(), second.get()}) {
        QVERIFY2(rx->sim->value(QStringLiteral("xmodem/image")).toByteArray() == padded(firmware), "image not byte-exact");
        // Let go: the decoder is fed again, the ordinary road reaches the receiver.
        QVERIFY(!rx->record.station->updateFlag());
        QVERIFY(!rx->record.station->demanderNames().contains(QStringLiteral("UpdateFW")));
        // Remembers how much the decoder had been fed so far, so the answer is looked for in new
        // bytes and an earlier one cannot satisfy the check.
        const int before = rx->decodedBytes().size();
        QVERIFY(rx->record.station->onToReceiveBuffer(MsgTransferStation::baudProbe));
        QVERIFY(spinUntil([&] { return rx->decodedBytes().mid(before).contains("$PDTINFO,"); }, 5000));
    }
}

void TstUpdateDialog::lastStartedWorkerEndsTheUpdate_data()
{
    QTest::addColumn<int>("chosen");  // slots ticked before the start
    QTest::addColumn<int>("blocked"); // slots whose router already holds an update consumer
    QTest::addColumn<int>("tick");    // a slot whose box is ticked while updating (-1: none)
    QTest::addColumn<int>("started");

    // Slot 2 is open and has the same product, so the window would accept it when idle. A tick
    // that got through would make the update wait for a worker that was not started.
    QTest::newRow("one chosen, another receiver ticked while updating") << 0b010 << 0 << 2 << 0b010;
    // The opposite danger: if the running slot dropped out of the selection, its end might no
    // longer count as the end of the update.
    QTest::newRow("one chosen, the chosen one unticked while updating") << 0b010 << 0 << 1 << 0b010;
    // Slot 2's router already has a consumer named UpdateFW, so the worker for it cannot be
    // hooked. The mask of started slots is then 0b010 although 0b110 was chosen.
    QTest::newRow("two chosen, one refused by its router") << 0b110 << 0b100 << -1 << 0b010;
}

void TstUpdateDialog::lastStartedWorkerEndsTheUpdate()
{
    QFETCH(int, chosen);
    QFETCH(int, blocked);
    QFETCH(int, tick);
    QFETCH(int, started);

    QTemporaryDir dir;
    const QByteArray firmware = blockImage(false, 5000, 'K');
    const QString firmwarePath = dir.filePath(QStringLiteral("fw.bin"));
    QVERIFY(writeFile(firmwarePath, firmware));
    // Two open receivers of one product, each with its own boot loader.
    std::unique_ptr<Receiver> receivers[3];
    RecInfo records[4];
    // Slot 0 stays empty throughout, so the slot numbers used here do not start at the first box.
    for (int slot : {1, 2}) {
        receivers[slot] = connectReceiver(slot, 1, QStringLiteral("AX8-A"), QStringLiteral("boot-generic"), 115200);
        QVERIFY(receivers[slot]);
        records[slot] = receivers[slot]->record;
        // Takes the consumer's name before the window does. A result of zero or more means that it
        // was registered.
        if (blocked & (1 << slot))
            QVERIFY(records[slot].station->AddDemanderFunc([](QByteArray, int) {}, QStringLiteral("UpdateFW")) >= 0);
    }

    UpdateFwDialog dialog(nullptr);
    scaleClocks(dialog, 5);
    QVERIFY(dialog.setRecInfo(records, 4, QStringList()));
    choosePackage(dialog, firmwarePath);
    for (int slot : {1, 2}) {
        if (chosen & (1 << slot))
            box(dialog, slot)->click();
    }
    child<QRadioButton>(dialog, "SoftResetRadio")->click();
    child<QPushButton>(dialog, "StartUpdateBtn")->click();
    QVERIFY(dialog.isUpdating());
    // What the window waits for is the set of started workers, which can be smaller than the set
    // of chosen receivers.
    QCOMPARE(dialog.startedMask(), started);

    if (tick >= 0) {
        // No box can change while updating: the boxes are off, and a tick that reaches the
        // window anyway is undone.
        for (int slot = 0; slot < UpdateFwDialog::SlotCount; ++slot)
            QVERIFY2(!box(dialog, slot)->isEnabled(), qPrintable(QStringLiteral("box %1 enabled").arg(slot + 1)));
        QCheckBox *ticked = box(dialog, tick);
        const bool wasChecked = ticked->isChecked();
        // Qt ignores click() on a disabled button, so that call alone would prove little.
        // setChecked() does change a disabled box, and the direct call to the handler then stands
        // for a tick that got through; the window must restore the old state.
        ticked->click();
        ticked->setChecked(!wasChecked);
        dialog.onRecCheckBox(tick);
        QCOMPARE(ticked->isChecked(), wasChecked);
        QCOMPARE(dialog.selectionMask(), chosen);
    }

    QVERIFY2(spinUntil([&] { return !dialog.isUpdating(); }, 60000),
             qPrintable(QStringLiteral("still updating; view:\n") + viewText(dialog)));
    // The mask is cut down to the started slots, so the row with a refused router does not depend
    // on how the refused slot is marked.
    QCOMPARE(dialog.doneMask() & started, started);
    // The bar must reach 100 in the refused row too, where slot 2 was chosen but made no progress.
    QCOMPARE(child<QProgressBar>(dialog, "ProgressBar")->value(), 100);
    QCOMPARE(child<QLabel>(dialog, "ValueLabel")->text(), QStringLiteral("100%"));
    QCOMPARE(child<QPushButton>(dialog, "StartUpdateBtn")->text(), QStringLiteral("开始"));
    QVERIFY(closeEnabled(dialog));
    QVERIFY(box(dialog, 1)->isEnabled() && box(dialog, 2)->isEnabled());
    QVERIFY(!box(dialog, 0)->isEnabled()); // no receiver there
    QVERIFY(viewText(dialog).contains(QStringLiteral("5. 固件升级成功！")));
    QVERIFY(receivers[1]->sim->value(QStringLiteral("xmodem/image")).toByteArray() == padded(firmware));
    QVERIFY(!receivers[1]->record.station->updateFlag());
    // The refused receiver got no image, and the consumer that was there first is still
    // registered: the window must not remove an entry that is not its own when it lets the routers
    // go.
    if (blocked & 0b100) {
        // The refused receiver was left as it was.
        QVERIFY(receivers[2]->sim->value(QStringLiteral("xmodem/image")).toByteArray().isEmpty());
        QVERIFY(receivers[2]->record.station->demanderNames().contains(QStringLiteral("UpdateFW")));
    }

    // Opened again: idle, nothing chosen.
    QVERIFY(dialog.setRecInfo(records, 4, QStringList()));
    QCOMPARE(dialog.selectionMask(), 0);
    QCOMPARE(child<QProgressBar>(dialog, "ProgressBar")->value(), 0);
    QCOMPARE(child<QPushButton>(dialog, "StartUpdateBtn")->text(), QStringLiteral("开始"));
}

void TstUpdateDialog::stoppedIsNotFinishedAndANewStartResetsTheBar()
{
    QTemporaryDir dir;
    const QByteArray firmware = blockImage(false, 60000, 'S');
    const QString firmwarePath = dir.filePath(QStringLiteral("fw.bin"));
    QVERIFY(writeFile(firmwarePath, firmware));
    // A transfer that takes a while, so the stop finds it under way.
    auto rx = connectReceiver(0, 1, QStringLiteral("AX8-A"), QStringLiteral("boot-generic"), 115200,
                              {QStringLiteral("xmodem.pacing=1")});
    QVERIFY(rx);
    UpdateFwDialog dialog(nullptr);
    QVERIFY(prepareOne(dialog, *rx, 0, firmwarePath));
    auto *start = child<QPushButton>(dialog, "StartUpdateBtn");
    auto *bar = child<QProgressBar>(dialog, "ProgressBar");
    start->click();
    // A value above 10 puts the stop well inside the transfer and leaves a number that clearly
    // differs from 0 for the check after the next start.
    QVERIFY2(spinUntil([&] { return bar->value() > 10; }, 60000), qPrintable(viewText(dialog)));
    QCOMPARE(start->text(), QStringLiteral("停止"));
    // The same button starts and stops, depending on whether an update runs.
    start->click();
    QVERIFY2(spinUntil([&] { return !dialog.isUpdating(); }, 60000), qPrintable(viewText(dialog)));

    const QString view = viewText(dialog);
    QVERIFY2(view.contains(QStringLiteral("用户结束升级")), qPrintable(view)); // the flow's stop message
    // The closing line and the elapsed time belong to a flow that ran to its end, so a stopped one
    // must show neither.
    QVERIFY2(!view.contains(QStringLiteral("升级结束")), qPrintable(view));
    QVERIFY2(!view.contains(QStringLiteral("升级用时")), qPrintable(view));
    const int stoppedAt = bar->value();
    QVERIFY(stoppedAt > 10 && stoppedAt < 100);
    QVERIFY(!rx->record.station->updateFlag());

    // A new start begins at 0, not where the last one stopped.
    start->click();
    QVERIFY(dialog.isUpdating());
    // Checked straight after the click, before the event loop can deliver progress from the new
    // worker. The 0 therefore comes from the start itself.
    QCOMPARE(bar->value(), 0);
    QCOMPARE(child<QLabel>(dialog, "ValueLabel")->text(), QStringLiteral("0%"));
    // The second update is stopped and awaited as well, so no worker is still running when the
    // dialog and the receiver are destroyed.
    start->click();
    QVERIFY2(spinUntil([&] { return !dialog.isUpdating(); }, 60000), qPrintable(viewText(dialog)));
}

void TstUpdateDialog::progressAndMessageView()
{
    UpdateFwDialog dialog(nullptr);
    RecInfo records[4] = {record(1, QStringLiteral("AX8-A"), true, QStringLiteral("A")),
                          record(1, QStringLiteral("AX8-A"), true, QStringLiteral("B")), RecInfo(), RecInfo()};
    QVERIFY(dialog.setRecInfo(records, 4, QStringList()));
    box(dialog, 0)->click();
    box(dialog, 1)->click();

    // The slots that receive the workers' signals are called directly, so the arithmetic and the
    // text can be checked without a link. The bar shows the mean of the chosen receivers: (40 +
    // 60) / 2 = 50.
    dialog.onGetProcessBarPos(0, 40);
    dialog.onGetProcessBarPos(1, 60);
    QCOMPARE(child<QProgressBar>(dialog, "ProgressBar")->value(), 50);
    QCOMPARE(child<QLabel>(dialog, "ValueLabel")->text(), QStringLiteral("50%"));
    dialog.onGetProcessBarPos(1, 61);
    // 101 / 2 is 50.5, and the fraction is dropped, not rounded up.
    QCOMPARE(child<QProgressBar>(dialog, "ProgressBar")->value(), 50); // (40 + 61) / 2

    dialog.onGetMessage(0, QStringLiteral("1. start"));
    dialog.onGetMessage(1, QStringLiteral("1. start"));
    dialog.onGetMessage(1, QStringLiteral("       progress: 1024/3000 (34%)"));
    dialog.onGetMessage(1, QStringLiteral("       progress: 2048/3000 (68%)"));
    dialog.onGetMessage(1, QStringLiteral("       progress: 3000/3000 (100%)"));
    // Each receiver has its own block, headed by its number and name, and a line goes to the block
    // of its slot. Of the three progress lines the last one is left, because each replaced the one
    // before it.
    QCOMPARE(viewText(dialog), QStringLiteral("<<1-A>>\n1. start\n\n<<2-B>>\n1. start\n       progress: 3000/3000 (100%)\n\n"));
    // The progress line goes with the next line, whatever it is.
    dialog.onGetMessage(1, QStringLiteral("2. sent"));
    QCOMPARE(viewText(dialog), QStringLiteral("<<1-A>>\n1. start\n\n<<2-B>>\n1. start\n2. sent\n\n"));
    // Slot -1 stands for the window as a whole: the line goes to the end of the view without a
    // receiver's heading.
    dialog.onGetMessage(-1, QStringLiteral("general"));
    QVERIFY(viewText(dialog).endsWith(QStringLiteral("2. sent\n\ngeneral\n")));
    // There are four slots, so 7 belongs to none of them and the message must be dropped.
    dialog.onGetMessage(7, QStringLiteral("ignored"));
    QVERIFY(!viewText(dialog).contains(QStringLiteral("ignored")));
    // The view keeps its 36-pixel lines.
    const QTextBlockFormat format = child<QTextBrowser>(dialog, "textBrowser")->document()->lastBlock().blockFormat();
    QCOMPARE(format.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(format.lineHeight(), qreal(UpdateFwDialog::LineHeight));
}

void TstUpdateDialog::twoBoardsTheirOwnPartial()
{
    QTemporaryDir dir;
    QTemporaryDir temp;
    // Qt takes its temporary directory from this variable on Unix, so it has to be set before the
    // workers write their partial packages. The directory then holds nothing else and can be
    // checked for leftovers.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QList<PackageSection> sections = PackageBuilder::standardSections();
    const QByteArray package = PackageBuilder::build(sections);
    const QString packagePath = dir.filePath(QStringLiteral("fw.pkg"));
    QVERIFY(writeFile(packagePath, package));
    // Makes a board whose versions equal the package's except for the named section, so that
    // section alone counts as changed.
    auto versions = [&sections](const QByteArray &differing) {
        QList<PackageSection> board = sections;
        for (PackageSection &s : board) {
            if (s.name == differing)
                s.version = "0.1";
        }
        return QStringLiteral("pkg.versions=") + QString::fromLatin1(PackageBuilder::versionList(board));
    };
    // The two boards lack different sections of one package. If the workers shared a partial file,
    // one board would get the other's sections.
    auto first = connectReceiver(1, 2, QStringLiteral("QD7A5"), QStringLiteral("boot-package"), 460800,
                                 {versions("KERNEL")});
    auto second = connectReceiver(2, 2, QStringLiteral("QD7A5"), QStringLiteral("boot-package"), 460800,
                                  {versions("WEB")});
    QVERIFY(first && second);

    UpdateFwDialog dialog(nullptr);
    scaleClocks(dialog, 5);
    RecInfo records[4];
    records[1] = first->record;
    records[2] = second->record;
    QVERIFY(dialog.setRecInfo(records, 4, QStringList()));
    choosePackage(dialog, packagePath);
    box(dialog, 1)->click();
    box(dialog, 2)->click();
    child<QRadioButton>(dialog, "SoftResetRadio")->click();
    child<QPushButton>(dialog, "StartUpdateBtn")->click();
    QVERIFY(spinUntil([&] { return !dialog.isUpdating(); }, 30000));
    QCOMPARE(viewText(dialog).count(QStringLiteral("6. 固件升级成功！")), 2);

    // The word at 36 is the length behind the 48-byte package header. Cutting at 48 plus that
    // length removes the padding the transfer added at the end.
    auto partialOf = [](const Receiver &rx) {
        const QByteArray kept = rx.sim->value(QStringLiteral("pkg/image")).toByteArray();
        return kept.left(48 + int(PackageBuilder::word(kept, 36)));
    };
    // ENV-1 and ENV-2 are in both partial packages although their versions are equal on the board;
    // just the first section follows from the difference.
    QCOMPARE(PackageBuilder::chainNames(partialOf(*first)), (QList<QByteArray>{"KERNEL", "ENV-1", "ENV-2"}));
    QCOMPARE(PackageBuilder::chainNames(partialOf(*second)), (QList<QByteArray>{"WEB", "ENV-1", "ENV-2"}));
    QVERIFY(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("fw.pkg")});
    qunsetenv("TMPDIR");
}

void TstUpdateDialog::reopenedWhileUpdating()
{
    QTemporaryDir dir;
    const QByteArray firmware = blockImage(false, 5000, 'H');
    const QString firmwarePath = dir.filePath(QStringLiteral("fw.pkg"));
    QVERIFY(writeFile(firmwarePath, firmware));
    auto rx = connectReceiver(1, 3, QStringLiteral("AX5-C"), QStringLiteral("boot-generic"), 115200);
    QVERIFY(rx);
    UpdateFwDialog dialog(nullptr);
    QVERIFY(prepareOne(dialog, *rx, 1, firmwarePath));
    child<QPushButton>(dialog, "StartUpdateBtn")->click();
    QVERIFY(dialog.isUpdating());
    // Waits until progress is shown, so the window is opened again in the middle of the transfer.
    QVERIFY(spinUntil([&] { return viewText(dialog).contains(QStringLiteral("progress:")); }, 20000));

    // The main window opens it again meanwhile, with other records.
    RecInfo other[4] = {record(2, QStringLiteral("AX9"), true, QStringLiteral("X")), RecInfo(), RecInfo(), RecInfo()};
    // The count is checked during an update as well. The call below has a valid count and returns
    // true, but its records must not replace the ones in use.
    QVERIFY(!dialog.setRecInfo(other, 5, QStringList()));
    QVERIFY(dialog.setRecInfo(other, 4, QStringList()));
    QCOMPARE(dialog.selectionMask(), 0b10);
    QCOMPARE(dialog.chosenProduct(), QStringLiteral("AX5-C"));
    QVERIFY(box(dialog, 1)->isChecked());
    QCOMPARE(child<QPushButton>(dialog, "StartUpdateBtn")->text(), QStringLiteral("停止"));

    QVERIFY(spinUntil([&] { return !dialog.isUpdating(); }, 30000));
    QVERIFY(viewText(dialog).contains(QStringLiteral("5. 固件升级成功！")));
    QVERIFY(closeEnabled(dialog));
    QVERIFY(!rx->record.station->updateFlag());
    QVERIFY(rx->sim->value(QStringLiteral("xmodem/image")).toByteArray() == padded(firmware));
    // Idle again: the next showing takes the new records.
    QVERIFY(dialog.setRecInfo(other, 4, QStringList()));
    QCOMPARE(dialog.selectionMask(), 0);
    QCOMPARE(box(dialog, 0)->text(), QStringLiteral("X"));
}

void TstUpdateDialog::packageChoiceRemembered()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fw.pkg"));
    // The content is no valid firmware, which does not matter here: the file is checked when the
    // update starts, not when it is chosen.
    QVERIFY(writeFile(path, "x"));
    // A start value that cannot come from the window. It tells a prompt that was not called apart
    // from one called with an empty folder.
    QString askedIn = QStringLiteral("unasked");
    {
        UpdateFwDialog dialog(nullptr);
        QCOMPARE(child<QLineEdit>(dialog, "FileNameEdit")->text(), QString());
        dialog.setFilePrompt([&](QWidget *, const QString &title, const QString &folder, const QString &filter) {
            askedIn = folder;
            // A wrong title or filter gives an empty path, which counts as a cancelled choice. The
            // mistake then shows at the file name check below.
            return title == QStringLiteral("打开文件") && filter == UpdateFwDialog::packageFilter() ? path : QString();
        });
        child<QPushButton>(dialog, "ChooseFwBtn")->click();
        QCOMPARE(askedIn, QString());
        QCOMPARE(child<QLineEdit>(dialog, "FileNameEdit")->text(), path);
        // Cancelled: nothing changes.
        dialog.setFilePrompt([&](QWidget *, const QString &, const QString &folder, const QString &) {
            askedIn = folder;
            return QString();
        });
        child<QPushButton>(dialog, "ChooseFwBtn")->click();
        // The second question opens in the folder of the package chosen before. Cancelling must
        // keep both the path and the field.
        QCOMPARE(askedIn, dir.path());
        QCOMPARE(child<QLineEdit>(dialog, "FileNameEdit")->text(), path);
    }
    {
        UpdateFwDialog dialog(nullptr);
        // A new dialog has no state of its own yet, so the path can come from the stored settings
        // alone.
        QCOMPARE(child<QLineEdit>(dialog, "FileNameEdit")->text(), path);
    }
    QFile::remove(path);
    UpdateFwDialog dialog(nullptr);
    QCOMPARE(child<QLineEdit>(dialog, "FileNameEdit")->text(), QString()); // a file that is gone is not offered
}

void TstUpdateDialog::fileChoiceOffersEveryKind_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("firmwareEntry"); // the first entry, the one the dialog opens with, shows it
    QTest::newRow("package") << QStringLiteral("AX8_V2.1.0.pkg") << true;
    QTest::newRow("block image") << QStringLiteral("fw.bin") << true;
    QTest::newRow("loader image") << QStringLiteral("loader.bin") << true;
    QTest::newRow("an image without a suffix") << QStringLiteral("firmware") << false;
}

void TstUpdateDialog::fileChoiceOffersEveryKind()
{
    QFETCH(QString, file);
    QFETCH(bool, firmwareEntry);
    // Every entry's patterns, as the file dialog reads them: the text between the last brackets.
    QList<QStringList> entries;
    // The filter is one string with entries separated by two semicolons, and the patterns stand in
    // the last pair of brackets. For an entry X (*.a *.b) the brackets are at 2 and 10, so seven
    // characters from position 3 are taken and split into *.a and *.b.
    for (const QString &entry : UpdateFwDialog::packageFilter().split(QStringLiteral(";;"))) {
        const int open = entry.lastIndexOf(QLatin1Char('('));
        const int close = entry.lastIndexOf(QLatin1Char(')'));
        QVERIFY2(open >= 0 && close > open, qPrintable(entry));
        entries << entry.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QVERIFY(entries.size() >= 2);
    // An image without a suffix must not match the first entry, so the last one, which shows all
    // files, is what makes it selectable.
    QCOMPARE(QDir::match(entries.first(), file), firmwareEntry);
    QCOMPARE(entries.last(), QStringList{QStringLiteral("*")}); // all files
    QVERIFY(QDir::match(entries.last(), file));
}

void TstUpdateDialog::translations()
{
    UpdateFwDialog dialog(nullptr);
    // The Chinese source text is itself the key for the translation, so any change to the worker's
    // message has to be made here too.
    const char *success = "6. 固件升级成功！";
    dialog.setLanguage(QStringLiteral("EN"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Receiver Upgrade"));
    QCOMPARE(child<QPushButton>(dialog, "StartUpdateBtn")->text(), QStringLiteral("Start"));
    // The workers' own texts too.
    QCOMPARE(QCoreApplication::translate("DownLoadThread", success), QStringLiteral("6. Firmware upgrade succeeded!"));
    // Going back to Chinese also matters for the tests that follow, since they compare Chinese
    // texts. Without a translation the lookup returns the source text unchanged.
    dialog.setLanguage(QStringLiteral("CN"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("接收机升级"));
    QCOMPARE(QCoreApplication::translate("DownLoadThread", success), QString::fromUtf8(success));
}

void TstUpdateDialog::mainWindowOpensTheWindow()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    QVERIFY(connecttest::writeConfig(work.path()));
    recsim::Simulator sim(115200, QStringLiteral("KD900"));
    const QString pty = sim.startPty();
    QVERIFY(!pty.isEmpty());
    // Adds the pseudo-terminal to the ports the program offers. It has to be set before the main
    // window is made and uses the port list.
    qputenv("TESSAROX_EXTRA_PORTS", pty.toUtf8());

    // Must exist before the first click: the notice is a message box that would otherwise wait for
    // a person.
    MessageBoxDriver boxes;
    {
        MainWindow window;
        window.resize(1600, 900);
        window.show();
        QPushButton *button = window.menuWidget()->DownloadButton;
        // No receiver: a notice, no window.
        button->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please connect the receiver first.")});
        // The update window is made on first use, so a refused click must not leave one behind.
        QVERIFY(!window.findChild<UpdateFwDialog *>());

        QVERIFY(connecttest::connectSerialFromStatusBar(window, pty, QStringLiteral("115200")));
        QVERIFY(connecttest::waitUntil([&] { return window.recInfo(0).recType == 4; }, 20000));

        // The results start with values the checks below would reject: firstEnabled is false and
        // secondEnabled true. A timer that did not find the window can therefore not pass as
        // success.
        UpdateFwDialog *seen = nullptr;
        bool grayShown = false;
        QPoint place;
        QString firstBox;
        bool firstEnabled = false;
        bool secondEnabled = true;
        // The click below blocks in the window's own event loop, so the look at the window is
        // scheduled beforehand and runs inside that loop. It copies what it sees, because the
        // window is closed again when the click returns.
        QTimer::singleShot(300, &window, [&] {
            seen = window.findChild<UpdateFwDialog *>();
            if (!seen)
                return;
            grayShown = window.grayWidget()->isVisible();
            place = seen->pos();
            firstBox = box(*seen, 0)->text();
            firstEnabled = box(*seen, 0)->isEnabled();
            secondEnabled = box(*seen, 1)->isEnabled();
            seen->onCloseWindow(); // the title bar's close button
        });
        button->click(); // returns when the window has closed
        QVERIFY(seen);
        QVERIFY(grayShown);
        // A quarter of the width and a tenth of the height: a main window of 1600 by 900 puts it
        // at (400, 90).
        QCOMPARE(place, QPoint(window.width() / 4, window.height() / 10));
        QCOMPARE(firstBox, window.recInfo(0).name);
        QVERIFY(firstEnabled);
        QVERIFY(!secondEnabled);
        QVERIFY(!window.grayWidget()->isVisible());
        QVERIFY(!seen->isVisible());
        QCOMPARE(seen->result(), 1);
        QCOMPARE(seen->windowTitle(), QStringLiteral("Receiver Upgrade")); // the program's language: English

        // Made once.
        QTimer::singleShot(300, &window, [&] { seen->onCloseWindow(); });
        button->click();
        // The second click must show the same object again. A count of 2 would mean that each
        // opening leaves another window with its workers behind.
        QCOMPARE(window.findChildren<UpdateFwDialog *>().size(), 1);
    }
    qunsetenv("TESSAROX_EXTRA_PORTS");
    QDir::setCurrent(previous);
}

void TstUpdateDialog::namesFromTheConnectionDialog_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("name"); // the record's name, as the update window shows it

    QTest::newRow("serial, with a remark") << true << QStringLiteral("rover") << QStringLiteral("rover");
    // An empty remark leaves the slot's default name, numbered from one.
    QTest::newRow("serial, without") << true << QString() << QStringLiteral("Receiver1");
    QTest::newRow("TCP, with a remark") << false << QStringLiteral("base") << QStringLiteral("base");
    QTest::newRow("TCP, without") << false << QString() << QStringLiteral("Receiver1");
}

void TstUpdateDialog::namesFromTheConnectionDialog()
{
    QFETCH(bool, serial);
    QFETCH(QString, remark);
    QFETCH(QString, name);

    // cleanup() restores the working directory and the port list.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir::setCurrent(work.path()));
    QVERIFY(connecttest::writeConfig(work.path()));
    recsim::Simulator sim(115200, QStringLiteral("AX8-A"));
    QString pty;
    quint16 port = 0;
    if (serial) {
        pty = sim.startPty();
        QVERIFY(!pty.isEmpty());
        qputenv("TESSAROX_EXTRA_PORTS", pty.toUtf8());
    } else {
        port = sim.startTcp();
        // Port 0 means that the server could not listen.
        QVERIFY(port != 0);
    }

    MessageBoxDriver boxes;
    {
        MainWindow window;
        window.resize(1600, 900);
        window.show();
        if (serial)
            connecttest::connectSerialFromDialog(window, pty, QStringLiteral("115200"), remark);
        else
            connecttest::connectTcpFromDialog(window, {{QStringLiteral("127.0.0.1"), port, remark}});
        QVERIFY2(connecttest::waitUntil([&] { return connecttest::slotShowsOpen(window, 0); }, 20000),
                 "the receiver did not connect from the dialog");
        // The name is followed through three places: the record, the status bar and the box in the
        // update window. They must agree, whether the remark was given or left empty.
        QCOMPARE(window.recInfo(0).name, name);
        QCOMPARE(window.statusBarWidget()->m_recNameEditList[0]->text(), name);

        QString shown;
        QTimer::singleShot(300, &window, [&] {
            if (UpdateFwDialog *dialog = window.findChild<UpdateFwDialog *>()) {
                shown = box(*dialog, 0)->text();
                dialog->onCloseWindow();
            }
        });
        window.menuWidget()->DownloadButton->click(); // returns when the window has closed
        QCOMPARE(shown, name);
    }
}


// The second product line's update as a person tries it: the shipped configuration with the loader
// names and the product added, the loaders and the firmware made by fwupdate, the simulated receiver
// connected in the main window at its rate, the update window started from the main window.
void TstUpdateDialog::mainWindowUpdatesWithMadeImages()
{
    // cleanup() restores the working directory and the port list.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir::setCurrent(work.path()));
    const QString config = work.filePath(QStringLiteral("config.ini"));
    QVERIFY(QFile::copy(QStringLiteral(TESSAROX_SOURCE_DIR "/resources/tessarox/config.ini"), config));
    // QFile::copy() takes over the permissions of the source, which may be read-only. Without the
    // owner's write permission the settings below could not be saved.
    QVERIFY(QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner));
    {
        QSettings settings(config, QSettings::IniFormat);
        // Makes sure that the key replaced below is one the shipped configuration really has; a
        // renamed key would otherwise be added silently and have no effect.
        QVERIFY(settings.contains(QStringLiteral("UpdateFW/bootloader_kdw_115200")));
        settings.setValue(QStringLiteral("UpdateFW/bootloader_kdw_115200"), QStringLiteral("loader.bin"));
        settings.setValue(QStringLiteral("UpdateFW/bootloader_kdw_LZ9_115200"), QStringLiteral("loader-lz9.bin"));
        // Adds the product to the configuration, so the main window recognises the simulated
        // receiver as family 5 further down.
        settings.setValue(QStringLiteral("KDW/LZ7"), QStringLiteral("LZ7A2"));
        settings.setValue(QStringLiteral("DefaultLanguage/Language"), QStringLiteral("EN"));
        // Written out and checked before the main window reads the file; the closing bracket also
        // ends this object's hold on it.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("bootloader")));
    const QByteArray loader = makeImageWithTool(work.filePath(QStringLiteral("bootloader/loader.bin")), 5, QStringLiteral("LZ7A2"));
    QVERIFY(!loader.isEmpty());
    // This loader is not sent to a family 5 receiver, but the start is refused when either
    // configured file is missing. Its content is therefore checked for being there and not
    // compared later.
    QVERIFY(!makeImageWithTool(work.filePath(QStringLiteral("bootloader/loader-lz9.bin")), 4, QStringLiteral("LZ9A1")).isEmpty());
    const QString firmwarePath = work.filePath(QStringLiteral("fw5.bin"));
    const QByteArray firmware = makeImageWithTool(firmwarePath, 5, QStringLiteral("LZ7A2"));
    QVERIFY(!firmware.isEmpty());

    recsim::Options options;
    options.rate = 460800;
    options.product = QStringLiteral("LZ7A2");
    options.families = QStringList{QStringLiteral("boot-loader")};
    recsim::Simulator sim(options);
    const QString pty = sim.startPty();
    QVERIFY(!pty.isEmpty());
    QVERIFY(sim.trigger(QStringLiteral("power")));
    qputenv("TESSAROX_EXTRA_PORTS", pty.toUtf8());

    MessageBoxDriver boxes;
    MainWindow window;
    window.resize(1600, 900);
    window.show();
    QVERIFY(connecttest::connectSerialFromStatusBar(window, pty, QStringLiteral("460800")));
    // Family 5 is known only after the receiver has answered and its product was found in the
    // configuration, so the update window is not opened before that.
    QVERIFY(connecttest::waitUntil([&] { return window.recInfo(0).recType == 5; }, 20000));

    // The window runs modally: it is driven from inside its loop, and closed once the update ended
    // (or, should it never end, after a stop).
    QString shown;
    bool started = false;
    QElapsedTimer elapsed;
    QTimer poll;
    // Each tick looks at the state afresh: no visible window yet, first sight of it, updating, or
    // ended. The timer keeps firing inside the modal loop, which is what lets the test press
    // buttons while the click that opened the window has not returned.
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        UpdateFwDialog *dialog = window.findChild<UpdateFwDialog *>();
        if (!dialog || !dialog->isVisible())
            return;
        if (!started) {
            // Set before the clicks, so a tick that arrives while they are being handled cannot
            // start the update a second time.
            started = true;
            elapsed.start();
            choosePackage(*dialog, firmwarePath);
            box(*dialog, 0)->click();
            child<QRadioButton>(*dialog, "SoftResetRadio")->click();
            child<QPushButton>(*dialog, "StartUpdateBtn")->click();
            return;
        }
        if (dialog->isUpdating()) {
            // After two minutes the update is stopped so the modal loop can end. The text then
            // lacks the success line, and the test fails with the view's content instead of
            // hanging.
            if (elapsed.hasExpired(120000))
                child<QPushButton>(*dialog, "StartUpdateBtn")->click(); // stop
            return;
        }
        // The text is read before the window closes and the timer is stopped first, so no further
        // tick acts on a closed window.
        shown = viewText(*dialog);
        poll.stop();
        dialog->onCloseWindow();
    });
    poll.start(100);
    window.menuWidget()->DownloadButton->click(); // returns when the window has closed
    QVERIFY(started);
    // The message is in English because the configuration above sets the language to EN.
    QVERIFY2(shown.contains(QStringLiteral("8. Firmware upgrade succeeded!")), qPrintable(shown));
    // The image from loader.bin, entry 0, must have arrived. It was made separately from the
    // firmware, and the simulator keeps them under two names, so an exchange of the two would show
    // if their contents differ.
    QVERIFY(sim.value(QStringLiteral("loader/loader")).toByteArray() == padded(loader));
    QVERIFY(sim.value(QStringLiteral("loader/firmware")).toByteArray() == padded(firmware));
}

TESSAROX_WEBENGINE_TEST_MAIN(TstUpdateDialog)
#include "tst_updatedialog.moc"
