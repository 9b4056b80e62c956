#pragma once
// What the update-flow tests check on every row: the image as the boot loader keeps it, the link
// rates the receiver's end saw, readable send texts; and a row's options for the simulator.

#include "recsim/simulator.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace flowtest {

// An image as XMODEM-1K delivers it: 0x1A after the data, zeros to the end of the last block.
inline QByteArray padded(const QByteArray &image)
{
    QByteArray out = image + char(0x1A);
    out += QByteArray((1024 - out.size() % 1024) % 1024, '\0');
    return out;
}

inline QString visible(const QByteArray &bytes)
{
    QString out = QString::fromLatin1(bytes);
    out.replace(QLatin1String("\r"), QLatin1String("\\r"));
    out.replace(QLatin1String("\n"), QLatin1String("\\n"));
    out.replace(QChar(0), QLatin1String("\\0"));
    return out;
}

// The link rates of the chunks the receiver read, runs collapsed.
inline QList<int> linkRates(const recsim::Simulator &sim)
{
    QList<int> rates;
    for (const recsim::ReceivedChunk &chunk : sim.receivedChunks()) {
        if (rates.isEmpty() || rates.last() != chunk.linkRate)
            rates << chunk.linkRate;
    }
    return rates;
}

// "key=value" strings into simulator options.
inline void addOptions(recsim::Options &options, const QStringList &pairs)
{
    for (const QString &kv : pairs)
        options.options.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline int count(const QList<QByteArray> &sends, const QByteArray &bytes)
{
    int n = 0;
    for (const QByteArray &b : sends)
        n += b == bytes ? 1 : 0;
    return n;
}

} // namespace flowtest
