#pragma once
// The real receiver captures the project carries in tests/data/captures (the CMake variable
// TESSAROX_SHARED_DATA names that folder). A test that reads one fails when it is missing and names
// the path it looked at: it never skips, nor runs on fewer rows.
//
//   QFile file(sharedCapture("nmea/gpsd-nmea-rtk.log"));
//
// Header only, so that every test target can use it: from tests/<area>/ include it as
// "../support/sharedcaptures.h".

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#ifdef QT_TESTLIB_LIB
#include <QTest>
#endif
#include <cstdio>
#include <cstdlib>

#ifndef TESSAROX_SHARED_DATA_DIR
#error "this target does not know the captures folder: define TESSAROX_SHARED_DATA_DIR"
#endif

// The captures folder itself.
inline QString sharedCaptureDir()
{
    return QStringLiteral(TESSAROX_SHARED_DATA_DIR);
}

// The full path of a capture below the captures folder ("nmea/...", "rtcm3/...", "fuzz/...").
// When that is not a readable, non-empty file, the running test fails with the path and the caller
// goes on with a file it cannot read; outside a test function (a screenshot program, a global) the
// process ends with exit code 1.
inline QString sharedCapture(const QString &relative)
{
    const QString path = sharedCaptureDir() + QLatin1Char('/') + relative;
    const QFileInfo info(path);
    if (info.isFile() && info.isReadable() && info.size() > 0)
        return path;
    const QByteArray message = "shared capture not found: " + path.toLocal8Bit()
        + " (the captures are part of the checkout, in tests/data/captures)";
#ifdef QT_TESTLIB_LIB
    if (QTest::currentTestFunction()) {
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        return path;
    }
#endif
    std::fprintf(stderr, "%s\n", message.constData());
    std::exit(1);
}
