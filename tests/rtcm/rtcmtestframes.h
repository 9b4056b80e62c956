#pragma once
// Frame builders and an independent frame walk for the RTCM tests. The CRC here is a plain bitwise
// CRC-24Q, deliberately not the program's table-driven one.

#include "rtcmplainscan.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVector>
#include <functional>

namespace RtcmTest {

inline quint64 getBits(const QByteArray &payload, int pos, int len)
{
    quint64 v = 0;
    for (int i = pos; i < pos + len; ++i)
        v = (v << 1) | ((quint8(payload.at(i / 8)) >> (7 - i % 8)) & 1u);
    return v;
}

inline void setBits(QByteArray &payload, int pos, int len, quint64 value)
{
    for (int i = 0; i < len; ++i) {
        const int bit = pos + i;
        const bool on = (value >> (len - 1 - i)) & 1u;
        const quint8 c = quint8(payload.at(bit / 8));
        const quint8 m = quint8(0x80 >> (bit % 8));
        payload[bit / 8] = char(on ? (c | m) : (c & ~m));
    }
}

inline QByteArray frame(const QByteArray &payload)
{
    QByteArray f;
    f.append(char(0xD3));
    f.append(char((payload.size() >> 8) & 0x03));
    f.append(char(payload.size() & 0xFF));
    f.append(payload);
    const quint32 crc = bitwiseCrc24q(reinterpret_cast<const unsigned char *>(f.constData()), f.size());
    f.append(char(crc >> 16));
    f.append(char(crc >> 8));
    f.append(char(crc));
    return f;
}

// A message of the given type with a payload of `length` bytes (at least 2).
inline QByteArray plainFrame(int type, int length, char fill = 0x55)
{
    QByteArray payload(length, fill);
    setBits(payload, 0, 12, quint64(type));
    return frame(payload);
}

// An MSM header: epoch field (30 bits, raw), multiple message bit and `sats` satellites in the mask.
inline QByteArray msmFrame(int type, quint32 epochField, bool multi, int sats, int length = 40)
{
    QByteArray payload(length, 0);
    setBits(payload, 0, 12, quint64(type));
    setBits(payload, 12, 12, 7);
    setBits(payload, 24, 30, epochField);
    setBits(payload, 54, 1, multi ? 1 : 0);
    quint64 mask = 0;
    for (int s = 0; s < sats; ++s)
        mask |= quint64(1) << (63 - 2 * s);
    if (length * 8 >= 137)
        setBits(payload, 73, 64, mask);
    return frame(payload);
}

inline QByteArray corrupt(QByteArray f)
{
    f[f.size() - 1] = char(f.at(f.size() - 1) ^ 0x01);
    return f;
}

// What a test that found no captures says: it fails rather than run on an empty stream.
constexpr const char *kNoCaptures = "no captures in " TESSAROX_SHARED_DATA_DIR "/rtcm3";

// Captures of the shared data folder, '#' comment lines at the start removed.
inline QStringList captureFiles()
{
    QDir dir(QStringLiteral(TESSAROX_SHARED_DATA_DIR "/rtcm3"));
    QStringList files;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(".log")) || name.endsWith(QLatin1String(".rtcm3")))
            files.append(dir.filePath(name));
    }
    return files;
}

inline QByteArray readCapture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = file.readAll();
    int pos = 0;
    while (pos < data.size() && data.at(pos) == '#') {
        const int eol = data.indexOf('\n', pos);
        pos = eol < 0 ? data.size() : eol + 1;
    }
    return data.mid(pos);
}

// Walks a whole byte string: CRC-valid frames in order (preamble found, one-byte resync on a bad CRC).
inline QVector<QByteArray> walkFrames(const QByteArray &data)
{
    QVector<QByteArray> frames;
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    int i = 0;
    while (i < data.size()) {
        if (p[i] != 0xD3 || i + 3 > data.size()) {
            ++i;
            continue;
        }
        const int len = ((p[i + 1] & 3) << 8) | p[i + 2];
        if (i + len + 6 > data.size()) {
            ++i; // can never complete
            continue;
        }
        const quint32 crc = (quint32(p[i + len + 3]) << 16) | (quint32(p[i + len + 4]) << 8) | p[i + len + 5];
        if (bitwiseCrc24q(p + i, len + 3) != crc) {
            ++i;
            continue;
        }
        frames.append(data.mid(i, len + 6));
        i += len + 6;
    }
    return frames;
}

inline int frameType(const QByteArray &f)
{
    return int(getBits(f.mid(3), 0, 12));
}

} // namespace RtcmTest
