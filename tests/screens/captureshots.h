#pragma once
// The frame of the screenshot programs that show a recorded capture in the main window: their
// arguments "<output dir> [capture]", the pictures they save and the pauses that let the windows
// settle.

#include "connectfixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include <cstdio>

// Saves the widget's picture at path and names it on stdout.
inline bool save(QWidget *widget, const QString &path)
{
    if (!widget->grab().save(path))
        return false;
    std::printf("screenshot: %s\n", qPrintable(path));
    return true;
}

inline void pause(int ms)
{
    connecttest::waitUntil([] { return false; }, ms);
}

// The output directory (made) and the capture's bytes, the capture defaulting to defaultCapture:
// 0 when both are at hand, else the exit code (2 for the usage, 1 otherwise) after a message.
inline int readShotArguments(int argc, char *argv[], const QString &defaultCapture, QString *outDir,
                             QByteArray *capture)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output dir> [capture]\n", argv[0]);
        return 2;
    }
    *outDir = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString capturePath =
        argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : defaultCapture;
    QFile file(capturePath);
    if (!file.open(QIODevice::ReadOnly) || !QDir().mkpath(*outDir)) {
        std::fprintf(stderr, "cannot read %s or make %s\n", qPrintable(capturePath), qPrintable(*outDir));
        return 1;
    }
    *capture = file.readAll();
    return 0;
}
