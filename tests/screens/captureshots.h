#pragma once
// The frame of the screenshot programs that show a recorded capture in the main window: their
// arguments "<output dir> [capture]", the pictures they save and the pauses that let the windows
// settle.

#include "connectfixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdio>

// How a picture series looks, from the environment: TESSAROX_SHOT_LANGUAGE "CH" or "EN" (the
// default) and TESSAROX_SHOT_SIZE, the main window's size as "WIDTHxHEIGHT" (default 1920x1080;
// the virtual display is made as large).
struct ShotLook
{
    QByteArray language = "EN";
    QSize size{1920, 1080};
};

inline ShotLook shotLook()
{
    ShotLook look;
    if (qgetenv("TESSAROX_SHOT_LANGUAGE") == "CH")
        look.language = "CH";
    const QList<QByteArray> size = qgetenv("TESSAROX_SHOT_SIZE").split('x');
    if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0)
        look.size = QSize(size[0].toInt(), size[1].toInt());
    return look;
}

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
