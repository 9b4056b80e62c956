/*
 * Builds the text of a series' result files in memory and writes bytes to disk with every stage
 * checked. resultLogText() turns a snapshot's recorded moments into seconds and averages, while
 * moduleDataText() joins ready-made pieces. writeFile() knows neither format: the caller passes it
 * the bytes and the open mode.
 */
#include "resultfiles.h"

#include "agnssconfig.h"

#include <QFile>

namespace AgnssResultFiles {

namespace {
const char kLineEnd[] = "\r\r\n";

QString number(double value)
{
    // Six significant digits: 12.3456789 becomes 12.3457, and 1234567 becomes 1.23457e+06.
    return QString::number(value, 'g', 6);
}

// Seconds between two recorded moments, or -1 unless both were reached.
double secondsBetween(qint64 from, qint64 to)
{
    // A negative moment means not reached, while 0 is a valid one. Moments of 1500 and 31750 give
    // 30.25.
    if (from < 0 || to < 0)
        return -1;
    return double(to - from) / 1000.0;
}
} // namespace

QByteArray resultLogText(const ResultSnapshot &snapshot, bool rtkCheck)
{
    // The widths are minimums that pad on the left: "Seq" is filled to 12, longer titles print
    // whole.
    QString text = QStringLiteral("%1 %2  %3  %4  %5 %6 %7")
                       .arg(QStringLiteral("Seq"), 12)
                       .arg(QStringLiteral("GPS Time(Week Second)"), 18)
                       .arg(QStringLiteral("TTFF(from reset)"), 12)
                       .arg(QStringLiteral("TTFF(from devicename)"), 12)
                       .arg(QStringLiteral("Power On time"), 12)
                       .arg(QStringLiteral("RTK Fix Time"), 12)
                       .arg(QStringLiteral("distance to set"), 12)
        + QLatin1String(kLineEnd);
    double ttffSum = 0, rtkSum = 0;
    int ttffCount = 0, rtkCount = 0;
    // The clamp keeps the index within the slots; a negative count gives no rows.
    const int rows = qBound(0, snapshot.resultCount, kAgnssResultSlots);
    for (int i = 0; i < rows; ++i) {
        const TtffResult &r = snapshot.results[i];
        const double ttff = secondsBetween(r.resetTime, r.firstFixTime);
        const double ttffBanner = secondsBetween(r.bannerTime, r.firstFixTime);
        const double powerOn = secondsBetween(r.resetTime, r.bannerTime);
        const double rtk = rtkCheck ? secondsBetween(r.resetTime, r.rtkFixTime) : -1;
        // A row without a first fix is still printed, with -1, but stays out of both sum and
        // count: 30.25, -1 and 31.75 average to 31.
        if (ttff != -1) {
            ttffSum += ttff;
            ++ttffCount;
        }
        if (rtk != -1) {
            rtkSum += rtk;
            ++rtkCount;
        }
        text += QStringLiteral("%1%2%3%4%5%6%7")
                    .arg(QString::number(i + 1), 12)
                    .arg(QStringLiteral("%1:%2").arg(r.gpsWeek).arg(r.gpsSecond), 18)
                    .arg(number(ttff), 12)
                    .arg(number(ttffBanner), 12)
                    .arg(number(powerOn), 12)
                    .arg(number(rtk), 12)
                    .arg(number(r.distance), 12)
            + QLatin1String(kLineEnd);
    }
    text += QStringLiteral("Average TTFF time %1").arg(number(ttffCount ? ttffSum / ttffCount : -1))
        + QLatin1String(kLineEnd);
    text += QStringLiteral("average RTK Fix time %1").arg(number(rtkCount ? rtkSum / rtkCount : -1))
        + QLatin1String(kLineEnd);
    return text.toUtf8();
}

QByteArray moduleDataText(const QByteArray &perTestOutput, const QString &sendTimeText, const QString &bannerTimeText)
{
    return perTestOutput + sendTimeText.toLocal8Bit() + bannerTimeText.toLocal8Bit();
}

bool writeFile(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode, QString *error)
{
    QFile file(path);
    if (!file.open(mode)) {
        *error = file.errorString();
        return false;
    }
    // write() may only fill QFile's buffer; flush() brings out an error such as a full disk.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    file.close();
    // close() returns nothing, so its failure shows only in error().
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace AgnssResultFiles
