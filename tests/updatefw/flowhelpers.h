#pragma once
// What the update-flow tests check on every row: the image as the boot loader keeps it, the link
// rates the receiver's end saw, readable send texts, the messages shown; a row's options for the
// simulator; and the rig's link to the simulated receiver with its clock's speed-ups.

#include "recsim/simulator.h"
#include "updateclocks.h"
#include "updaterig.h"

#include <QByteArray>
#include <QDebug>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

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

// Has the fwupdate program write its image for the family and product to path: the image's bytes,
// empty when the program failed or its file check did not pass.
inline QByteArray makeImageWithTool(const QString &path, int family, const QString &product)
{
    QStringList arguments{QStringLiteral("--make-image"), path, QStringLiteral("--family"), QString::number(family)};
    if (!product.isEmpty())
        arguments << QStringLiteral("--product") << product;
    QProcess tool;
    tool.start(QStringLiteral(TESSAROX_BINARY_DIR "/bin/fwupdate"), arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        qWarning() << "fwupdate" << arguments << "failed:" << tool.readAllStandardError();
        return QByteArray();
    }
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    if (!out.contains(QStringLiteral("file check passed (0)"))) {
        qWarning() << "fwupdate" << arguments << "printed:" << out;
        return QByteArray();
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline int count(const QList<QByteArray> &sends, const QByteArray &bytes)
{
    int n = 0;
    for (const QByteArray &b : sends)
        n += b == bytes ? 1 : 0;
    return n;
}

// The worker's messages as one text, without the progress lines of a long transfer, which would
// crowd the rest out of a failure's text.
inline QString withoutProgress(const QStringList &messages)
{
    QStringList shown;
    for (const QString &line : messages) {
        if (!line.startsWith(QLatin1String("       progress:")))
            shown << line;
    }
    return shown.join(QLatin1Char('\n'));
}

// The first message of expected the worker did not show, or of unexpected it did, described;
// empty when the messages are as expected.
inline QString messageMismatch(const QStringList &got, const QStringList &expected, const QStringList &unexpected)
{
    for (const QString &m : expected) {
        if (got.contains(m))
            continue;
        return QStringLiteral("missing \"%1\" in:\n%2").arg(m, withoutProgress(got));
    }
    for (const QString &m : unexpected) {
        if (got.contains(m))
            return QStringLiteral("unexpected \"%1\"").arg(m);
    }
    return QString();
}

// The worker's outcome against the row's, with the messages it showed when they differ, so a
// failure says where the flow ended.
inline QString outcomeMismatch(int got, int expected, const QStringList &messages)
{
    if (got == expected)
        return QString();
    return QStringLiteral("outcome %1, expected %2, after:\n%3").arg(got).arg(expected).arg(withoutProgress(messages));
}

// Opens the rig's link to the simulated receiver: over loopback TCP, or on its pty at baud.
// A line carries each byte at the rate in force when it was sent, while the simulator learns its
// pty's rate only when it reads. So that a simulator reading late (on a loaded machine) never
// counts the worker's bytes at the rate that followed them, each rate switch of the worker waits,
// within a bound, until the simulator has read all the worker sent.
inline void holdRateSwitchesUntilRead(UpdateRig &rig, recsim::Simulator &sim)
{
    auto before = std::make_shared<std::atomic<int>>(0); // bytes the simulator had before the worker
    QObject::connect(&rig.worker(), &QThread::started, &rig.worker(),
                     [&sim, before] { *before = sim.received().size(); }, Qt::DirectConnection);
    QObject::connect(rig.router(), &MsgTransferStation::OnChangeBaudRate, &rig.worker(),
                     [&rig, &sim, before](int) {
                         if (QThread::currentThread() != &rig.worker())
                             return;
                         int sent = 0;
                         for (const QByteArray &bytes : rig.sends())
                             sent += bytes.size();
                         const QDeadlineTimer limit(5000);
                         while (sim.received().size() < *before + sent && !limit.hasExpired())
                             QThread::msleep(2);
                     },
                     Qt::DirectConnection);
}

inline bool openLink(UpdateRig &rig, recsim::Simulator &sim, bool tcp, int baud)
{
    if (tcp) {
        const quint16 port = sim.startTcp();
        return port != 0 && rig.openTcp(port);
    }
    const QString path = sim.startPty();
    if (path.isEmpty() || !rig.openSerial(path, baud))
        return false;
    holdRateSwitchesUntilRead(rig, sim);
    return true;
}

// Runs the clock at scale from the moment the worker shows the message on (never when empty).
inline void speedUpAfter(UpdateRig &rig, const std::shared_ptr<ScaledUpdateClock> &clock, const QString &message,
                         int scale)
{
    if (message.isEmpty())
        return;
    QObject::connect(&rig.worker(), &DownLoadThread::sendMessage, &rig.worker(),
                     [clock, message, scale](int, const QString &text) {
                         if (text == message)
                             clock->setScale(scale);
                     },
                     Qt::DirectConnection);
}

// Stops the update in its transfer, once the progress lies between above and below.
inline void stopInTransfer(UpdateRig &rig, int above, int below)
{
    QObject::connect(&rig.worker(), &DownLoadThread::sendProcessBar, &rig.worker(),
                     [&rig, above, below](int, int percent) {
                         if (percent > above && percent < below)
                             rig.worker().onStopUpdateThread();
                     },
                     Qt::DirectConnection);
}

} // namespace flowtest
