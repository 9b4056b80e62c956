/*
 * Decides whether an update may go ahead and, for a transfer alone, also loads the image. check()
 * runs its tests in order and returns at the first failure, so passed stays false and refusal
 * names a single cause. The file checks and readTransferImage() answer with FirmwareCheck codes,
 * which refused() and reason() turn into that line.
 */
#include "preflight.h"

#include "downloadthread.h"
#include "firmwarecheck.h"
#include "updatefilecheck.h"

#include <QFile>

namespace Preflight {
namespace {
// The smallest image any format takes: one block header.
constexpr int SmallestImage = 32;

QString refused(const char *what, const QString &path, int code)
{
    return QStringLiteral("%1 \"%2\" refused: %3 (file check %4)")
        .arg(QLatin1String(what), path, reason(code))
        .arg(code);
}

// Reads the image for the transfer alone, opened only as a regular file; a FirmwareCheck code.
int readTransferImage(const QString &path, QByteArray *image)
{
    QFile file;
    const int opened = FirmwareCheck::openRegularFile(path, file);
    if (opened != FirmwareCheck::Good)
        return opened;
    // Turns an oversized file away before reading any of it. The limit itself counts as too large,
    // so the biggest image taken is ImageBufferSize - 1 bytes.
    if (file.size() >= DownLoadThread::ImageBufferSize)
        return FirmwareCheck::TooLarge;
    // A file that grew since its size was taken fills the read: still too large.
    *image = file.read(DownLoadThread::ImageBufferSize);
    if (image->size() >= DownLoadThread::ImageBufferSize)
        return FirmwareCheck::TooLarge;
    // A read that fails or stops early yields fewer bytes than the file's size, so a partial image
    // is not taken for a whole one. An image of exactly 32 bytes still passes.
    if (image->size() < SmallestImage || image->size() < file.size())
        return FirmwareCheck::TooShort;
    return FirmwareCheck::Good;
}
} // namespace

QString reason(int code)
{
    switch (code) {
    case FirmwareCheck::Good:
        return QStringLiteral("passed");
    case FirmwareCheck::CannotOpen:
        return QStringLiteral("cannot be opened (missing, unreadable, or a link that leads nowhere)");
    case FirmwareCheck::TooShort:
        return QStringLiteral("too short, or a header or payload is cut short");
    case FirmwareCheck::TooLarge:
        return QStringLiteral("too large for the receivers' update");
    case FirmwareCheck::BadHeaderCrc:
        return QStringLiteral("a block header's CRC-16 is wrong");
    case FirmwareCheck::WrongKind:
        return QStringLiteral("not an image for this family and product (block kind or package product)");
    case FirmwareCheck::BadIntegrity:
        return QStringLiteral("a word sum, length or CRC-32 is wrong");
    case FirmwareCheck::NotRegularFile:
        return QStringLiteral("not a regular file (a directory, named pipe, device or socket)");
    default:
        break;
    }
    // Reached by codes without a case of their own, so the refusal line has text for them too.
    return QStringLiteral("unknown result");
}

Verdict check(const Request &request)
{
    Verdict verdict;
    // False only for a transfer alone with no family or product given; request.family then says
    // nothing about the image.
    const bool checkFamily = !request.xmodemOnly || request.familyGiven;
    if (checkFamily && DownLoadThread::flowFor(request.family, request.productName) == DownLoadThread::Flow::None) {
        verdict.refusal = QStringLiteral("receivers of family %1 have no firmware update").arg(request.family);
        return verdict;
    }
    if (!request.loader.isEmpty()) {
        const int code = UpdateFileCheck::loader(request.loader, request.family, request.productName);
        if (code != FirmwareCheck::Good) {
            verdict.refusal = refused("loader image", request.loader, code);
            return verdict;
        }
    }
    if (checkFamily) {
        const int code = UpdateFileCheck::firmware(request.image, request.family, request.productName);
        if (code != FirmwareCheck::Good) {
            verdict.refusal = refused("firmware image", request.image, code);
            return verdict;
        }
    }
    if (request.xmodemOnly) {
        const int code = readTransferImage(request.image, &verdict.transferImage);
        if (code != FirmwareCheck::Good) {
            // A short read may already have put bytes here; a refused verdict carries none.
            verdict.transferImage.clear();
            verdict.refusal = refused("firmware image", request.image, code);
            return verdict;
        }
    }
    // Set only here, once each test that applies has passed.
    verdict.passed = true;
    return verdict;
}
} // namespace Preflight
