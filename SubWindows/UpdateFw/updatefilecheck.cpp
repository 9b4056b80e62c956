/*
 * Judges an update file in two steps: the content check for the family and product comes first and
 * its failure code wins, then a good file is measured against the flow's size limit.
 */
#include "updatefilecheck.h"

#include "downloadthread.h"
#include "firmwarecheck.h"

#include <QFileInfo>

namespace UpdateFileCheck {
namespace {
int checkForFlow(const QString &path, int family, const QString &productName, qint64 flowLimit)
{
    const int code = checkFirmwareFile(path, family, productName);
    if (code != FirmwareCheck::Good)
        return code;
    // Strictly less: a file of exactly flowLimit bytes is already TooLarge.
    return QFileInfo(path).size() < flowLimit ? int(FirmwareCheck::Good) : int(FirmwareCheck::TooLarge);
}
} // namespace

int firmware(const QString &path, int family, const QString &productName)
{
    return checkForFlow(path, family, productName, DownLoadThread::imageLimit(family, productName));
}

int loader(const QString &path, int family, const QString &productName)
{
    return checkForFlow(path, family, productName, DownLoadThread::LoaderImageLimit);
}
} // namespace UpdateFileCheck
