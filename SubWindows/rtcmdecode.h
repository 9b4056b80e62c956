#pragma once
// Replays a recorded RTCM 3 file as a live correction stream: valid frames are grouped into epochs
// by their MSM epoch time and one epoch is emitted per interval (one second by default).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

class QIODevice;

class RTCMDecode : public QThread
{
    Q_OBJECT
public:
    static constexpr int ReadSize = 10240;
    static constexpr int MaxQueuedEpochs = 10;

    RTCMDecode();
    ~RTCMDecode() override;

    // Set while the thread is stopped.
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    // Time between two emitted epochs, waited in ten steps so a stop takes effect within a step.
    void setEpochInterval(int milliseconds) { m_epochIntervalMs = qMax(0, milliseconds); }

    // Cuts frames from the pending bytes into epochs and reads more of the file, until more than
    // MaxQueuedEpochs epochs are queued or the file is exhausted. At the end of the file, bytes
    // that can no longer complete a frame are dropped, so the pending bytes then run empty.
    void fillEpochList(QByteArray &pending, QByteArray &epoch, int &epochTime, QIODevice &file);
    QList<QByteArray> &epochQueue() { return m_epochQueue; }

    // Lists the message types found in the first ReadSize bytes (in order of appearance) and the
    // first non-zero epoch time; true when such a time was found.
    static bool scanFileHead(QIODevice &file, QStringList &types, int &firstEpochTime);

signals:
    void ConnectState(QString text, uint level = 0);
    void bytesRead(QByteArray data);

protected:
    void run() override;

private:
    bool waitInterval();

    QString m_fileName;
    QList<QByteArray> m_epochQueue;
    int m_epochIntervalMs = 1000;
};
