#pragma once
// Checks a loader or firmware file before an update starts: recognises the format by the receivers'
// family and product name, bounds the size, walks the structure and verifies the integrity values.
// Reads only; plain code without widgets.
//
// Block image (every family except the QD7A5 board): blocks of a 32-byte little-endian header
// (kind word, word sum of the payload, -, payload length, -, CRC-16/XMODEM of header bytes 0-27 in
// the low half of the last word) and the payload. Families 5 and 6 check the CRC and the sum and
// have their own kind table. Package (QD7A5): a 48-byte header naming the product at offset 4, the
// payload length at 36 and the payload's standard CRC-32 at 40.

#include <QByteArray>
#include <QString>

class QFile;

namespace FirmwareCheck {
enum Code {
    Good = 0,
    CannotOpen = 1,
    TooShort = 2,      // under 32 bytes, or a header or payload cut short
    TooLarge = 3,      // the file or a block payload beyond the format's limit
    BadHeaderCrc = 4,
    WrongKind = 5,     // a block kind not in the table, or a package for another product
    BadIntegrity = 6,  // a block's word sum, or the package's length or CRC-32
    NotRegularFile = 7, // a directory, named pipe, device or socket: refused unread
};

enum class Format { BlocksWithSums, Package, Blocks };

Format formatFor(int family, const QString &productName);
qint64 sizeLimit(Format format);
// The check of a file's bytes (the file is read whole, within the format's limit, before this).
int checkBytes(const QByteArray &bytes, Format format);
// The 32-bit sum of little-endian words of a block's payload; a last partial word is padded with zeros.
quint32 wordSum(const char *p, qint64 length);
// Opens path for reading into file only when it is a regular file (links followed): Good, or
// CannotOpen or NotRegularFile with nothing opened. The open never waits.
int openRegularFile(const QString &path, QFile &file);
} // namespace FirmwareCheck

// One of the codes above for the file at path; family is an eRecType value. Only a regular file
// (or a link to one) is opened and read: anything else is refused at once, since it could block
// the caller (a named pipe with no writer) or never end (a device).
int checkFirmwareFile(const QString &path, int family, const QString &productName);
// The standard CRC-32 (reflected 0xEDB88320, initial value all ones, final inversion).
unsigned calcCrc32(const char *data, unsigned length);
