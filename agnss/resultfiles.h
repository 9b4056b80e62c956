#pragma once
// Formats and file helpers of a series' result files: per test "n/ModuleData.txt" and
// "n/RTCMData.log", per series "ModuleAllData.txt" and "Result.log".

#include <QByteArray>
#include <QIODevice>
#include <QString>

struct ResultSnapshot;

namespace AgnssResultFiles {

// "Result.log": a header, one row per stored record, the two average lines; every line ends in
// CR CR LF (the chart reader relies on the second CR).
QByteArray resultLogText(const ResultSnapshot &snapshot, bool rtkCheck);

// "ModuleData.txt": the test's receiver output, then the send-time and banner-time texts in the
// local 8-bit encoding, with nothing between them.
QByteArray moduleDataText(const QByteArray &perTestOutput, const QString &sendTimeText, const QString &bannerTimeText);

// Writes bytes to path (mode WriteOnly replaces, Append appends); false with *error set when the
// file cannot be opened or written whole.
bool writeFile(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode, QString *error);

} // namespace AgnssResultFiles
