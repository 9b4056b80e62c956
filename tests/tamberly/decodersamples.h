#pragma once
// Texts of the messages the decoding library's stand-in carries in its test frames, one per
// message, in the field order of the shipped message files; and the helpers that put the shipped
// files into a working directory.

#include "ostrevanframe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QVector>

namespace decodersamples {

struct Sample
{
    const char *name; // tree name whose file lays the text out
    uint32_t id;
    const char *text;
};

inline const QVector<Sample> &samples()
{
    static const QVector<Sample> list = {
        {"SNRSTAT", 42, "2200,3600.000,28,44.6,42.1,40.3,43.8,51,22"},
        {"IMURAW", 43, "2200,3600.000,0.012,-0.034,9.806,0.10,-0.05,0.02,36.5,0"},
        {"NAVATT", 44, "2200,3600.000,1.25,-0.48,123.40,0.05,0.05,0.20,1"},
        {"INSPVA", 45, "2200,3600.000,31.1968567,121.4092283,21.93,0.012,-0.004,0.001,1.25,-0.48,123.40,INS_RTKFIXED"},
        {"CWOUT", 36, "2200,3600.000,L1,1575.42,12.5,200,1"},
        {"OSNMA", 35, "2200,3600.000,3,7,1,0"},
        {"Receiver Information", 82, "KD900-R,HW2.1,FW3.0.12,2310415000001,2024-01-01,86400"},
        {"Ionosphere Information", 79,
         "GPS,1.1176e-08,7.4506e-09,-5.9605e-08,-5.9605e-08,90112,0,-196608,-65536"},
        {"Ionosphere Information", 79, "BDS,1.0245e-08,2.2352e-08,-6.5565e-07,1.3709e-06,116736,81920,-393216,-131072"},
        {"TGD Information", 80, "GPS,-11.64"},
        {"TGD Information", 80, "BDS,2.10"},
        {"TGD Information", 80, "GAL,-1.86"},
        {"TGD Information", 80, "QZS,-4.66"},
        {"TGD Information", 80, "GLO,0.93"},
        {"TGD(GPS) Information", 80, "GPS,2\n1,-11.64,,-10.71,-12.10,518400\n2,-6.52,,-5.12,-7.45,518400"},
        {"TGD(QZSS) Information", 80, "QZS,1\n194,-4.66,,-3.92,-5.01,518400"},
        {"TGD(BDS) Information", 80, "BDS,2\n19,2.10,-0.80,,,518400\n20,1.40,-1.20,,,518400"},
        {"TGD(GAL) Information", 80, "GAL,1\n11,-1.86,-2.10,,,518400"},
        {"Signal Information", 81,
         "2200,3600.000,24,2\n0,GPS,1,L1C,45.0,1200.5,21234567.123,111589345.25,-1234.5\n"
         "1,BDS,19,B1I,41.5,860.0,23456789.456,122145678.50,876.2"},
    };
    return list;
}

inline QByteArray frame(uint32_t id, const QByteArray &text)
{
    return QByteArray::fromStdString(ostrevan::testFrame(id, text.toStdString()));
}

inline QString shippedDir()
{
    return QStringLiteral(TESSAROX_SOURCE_DIR "/resources/tamberly/MessageConfig");
}

// Copies the shipped message files into "<dir>/MessageConfig" (as scripts/run installs them).
inline bool installMessageFiles(const QString &dir)
{
    QDir target(dir);
    if (!target.mkpath(QStringLiteral("MessageConfig")))
        return false;
    const QDir source(shippedDir());
    const QStringList files = source.entryList(QDir::Files);
    for (const QString &file : files) {
        const QString to = dir + QStringLiteral("/MessageConfig/") + file;
        QFile::remove(to);
        if (!QFile::copy(source.filePath(file), to))
            return false;
    }
    return !files.isEmpty();
}

} // namespace decodersamples
