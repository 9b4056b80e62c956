/*
 * Takes a file from its path to a single result code. checkFirmwareFile opens it through
 * openRegularFile, lets formatFor choose the layout, reads it whole and hands the bytes to
 * checkBytes, which passes them to the block walk or the package check. The first test that fails
 * decides the code, so the order of the tests is part of the result. Nothing is kept between
 * calls.
 */
#include "firmwarecheck.h"

#include "commonhelpers.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FirmwareCheck {
namespace {
constexpr int HeaderSize = 32;
constexpr int PackageHeaderSize = 48;
constexpr qint64 OneMiB = 1024 * 1024;

// Kinds are compared as little-endian words, so 0xF0F1F2F3 stands in the file as the bytes F3 F2
// F1 F0.
const quint32 kKindsWithSums[] = {0xF0F1F2F3, 0xF1F2F3F4, 0xF2F3F4F5, 0xF3F4F5F6, 0xF4F5F6F7,
                                  0xF5F6F7F8, 0xF6F7F8F9, 0xF7F8F9FA, 0xF8F9FAFB};
const quint32 kKinds[] = {0xA0A1A2A3, 0xA1A2A3A4, 0xA2A3A4A5, 0xA3A4A5A6, 0xA4A5A6A7,
                          0xA5A6A7A8, 0xA6A7A8A9, 0xA7A8A9AA, 0xB0B1B2B3};

quint32 word(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

template<size_t N>
bool inTable(quint32 kind, const quint32 (&table)[N])
{
    for (quint32 k : table) {
        if (k == kind)
            return true;
    }
    return false;
}


// Good is reached only when a payload ends exactly at the end of the bytes: a block with a
// 100-byte payload fills 132 bytes, and a 133rd would be read as the start of a cut header. Empty
// input would count as good here; checkBytes refuses it beforehand.
int checkBlocks(const QByteArray &bytes, bool withSums)
{
    const qint64 payloadLimit = withSums ? OneMiB : 10 * OneMiB;
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    qint64 pos = 0;
    for (;;) {
        if (pos == size)
            return Good;
        if (size - pos < HeaderSize)
            return TooShort;
        const char *header = data + pos;
        // Tested before the kind and the length, so a damaged header is reported as such and its
        // fields are not used.
        if (withSums && word(header + 28) != crc16Xmodem(header, 28))
            return BadHeaderCrc;
        if (!(withSums ? inTable(word(header), kKindsWithSums) : inTable(word(header), kKinds)))
            return WrongKind;
        // Held in 64 bits: a stored length near 4 GiB stays positive and the comparisons below
        // cannot wrap.
        const qint64 length = word(header + 12);
        if (length > payloadLimit)
            return TooLarge;
        pos += HeaderSize;
        if (size - pos < length)
            return TooShort;
        if (withSums && wordSum(data + pos, length) != word(header + 4))
            return BadIntegrity;
        pos += length;
    }
}

int checkPackage(const QByteArray &bytes)
{
    // checkBytes guarantees only 32 bytes, while the fields read below reach up to byte 43.
    if (bytes.size() < PackageHeaderSize)
        return TooShort;
    if (bytes.mid(4, 5) != "QD7A5")
        return WrongKind;
    const char *payload = bytes.constData() + PackageHeaderSize;
    const int length = bytes.size() - PackageHeaderSize;
    // Everything after the header counts as payload: a 1048-byte file must store 1000 as its
    // length, and one appended byte fails the check.
    const bool good = word(bytes.constData() + 40) == calcCrc32(payload, static_cast<unsigned>(length))
        && word(bytes.constData() + 36) == static_cast<quint32>(length);
    return good ? Good : BadIntegrity;
}
} // namespace

// The sum wraps at 32 bits. Six bytes 01 00 00 00 02 01 give 1 + 0x0102 = 259.
quint32 wordSum(const char *p, qint64 length)
{
    quint32 sum = 0;
    qint64 i = 0;
    for (; i + 4 <= length; i += 4)
        sum += word(p + i);
    if (i < length) {
        // The tail is copied out because reading a whole word there would run past the payload.
        char last[4] = {0, 0, 0, 0};
        for (int k = 0; i + k < length; ++k)
            last[k] = p[i + k];
        sum += word(last);
    }
    return sum;
}

Format formatFor(int family, const QString &productName)
{
    // The family goes first: a family 5 or 6 receiver gets the summed blocks whatever its product
    // name.
    if (family == 5 || family == 6)
        return Format::BlocksWithSums;
    if (productName == QLatin1String("QD7A5"))
        return Format::Package;
    return Format::Blocks;
}

qint64 sizeLimit(Format format)
{
    switch (format) {
    case Format::BlocksWithSums:
        return OneMiB;
    case Format::Package:
        return 20 * OneMiB;
    case Format::Blocks:
        break;
    }
    return 10 * OneMiB;
}

int checkBytes(const QByteArray &bytes, Format format)
{
    // A file of exactly the limit still passes.
    if (bytes.size() > sizeLimit(format))
        return TooLarge;
    if (bytes.size() < HeaderSize)
        return TooShort;
    switch (format) {
    case Format::BlocksWithSums:
        return checkBlocks(bytes, true);
    case Format::Package:
        return checkPackage(bytes);
    case Format::Blocks:
        break;
    }
    return checkBlocks(bytes, false);
}
} // namespace FirmwareCheck

namespace FirmwareCheck {
// Opens path for reading only when it is a regular file (links followed): CannotOpen or
// NotRegularFile otherwise. Nothing else is opened at all (opening a device can act on it);
// the open itself never waits, and what was opened is looked at again, in case the path was
// replaced in between.
int openRegularFile(const QString &path, QFile &file)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return CannotOpen;
    if (!S_ISREG(st.st_mode))
        return NotRegularFile;
    // O_NONBLOCK matters if a pipe took the path's place after stat: a plain open would wait for a
    // writer.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return CannotOpen;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return CannotOpen;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return NotRegularFile;
    }
    // From here the QFile owns the descriptor and closes it; until this succeeds, each failure
    // path must close it itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return CannotOpen;
    }
    return Good;
}
} // namespace FirmwareCheck

int checkFirmwareFile(const QString &path, int family, const QString &productName)
{
    using namespace FirmwareCheck;
    QFile file;
    const int opened = openRegularFile(path, file);
    if (opened != Good)
        return opened;
    const Format format = formatFor(family, productName);
    if (file.size() > sizeLimit(format))
        return TooLarge;
    // One byte beyond the limit is read so a file that grew meanwhile is still refused.
    const QByteArray bytes = file.read(sizeLimit(format) + 1);
    // Reported with the code that a truncated file of that format would get.
    if (bytes.size() < file.size()) // a read error
        return format == Format::Package ? BadIntegrity : TooShort;
    return checkBytes(bytes, format);
}

unsigned calcCrc32(const char *data, unsigned length)
{
    return standardCrc32(data, static_cast<int>(length));
}
