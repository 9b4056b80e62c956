#pragma once
// One receiver's decoder: collects the bytes its router hands over, cuts and parses them in its own
// thread at most every 50 ms and sends the selected antenna's position record about once a second.
// With no bytes coming and no record due it sleeps until bytes arrive or it is stopped (run flag
// cleared and quit(), or interruption request).

#include "linedecoder.h"
#include "posresultinfo.h"
#include "workersleep.h"

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <functional>

class DecoderObject : public QThread
{
    Q_OBJECT

public:
    // The consumer callback a router calls with every inbound chunk and the receiver index.
    using DemanderFunc = std::function<void(QByteArray, int)>;

    explicit DecoderObject(QObject *parent = nullptr);
    ~DecoderObject() override;

    // Registered with the router under the name "DecoderObject"; bound to onUpdataBuffer.
    DemanderFunc m_demander;
    // The loop runs while this is non-zero; the owner clears it before quitting the thread.
    std::atomic_int m_runFlag{1};

    // Receiver index sent with every record, and the receiver family that selects the parsers.
    void setRecPara(int index, int recType);
    int receiverIndex() const { return m_recIndex; }
    int receiverFamily() const { return m_recType; }
    int currentAntenna() const { return m_curAnt; }

    // Empties both buffers and re-initialises both records (clearing the views' source).
    void initPosInfo();

    // Index of a position type name of the solution logs, -1 when unknown.
    static int posTypeIndex(const QString &name);
    QStringList positionTypeNames() const { return m_posTypeNames; }

signals:
    void sendPosResultInfo(int index, QVariant posResult);
    void sendGGAData(QByteArray ba);

public slots:
    void onUpdataBuffer(QByteArray ba, int m_curIndex);
    void onGetCurAntIndex(int index);
    void onDecodeBuffer(QStringList list);

protected:
    void run() override;

private:
    QMutex m_inputMutex;          // guards m_input
    QByteArray m_input;           // bytes received since the last loop turn
    QMutex m_workMutex;           // guards the line decoder (work buffer, records, pending lines)
    LineDecoder m_decoder;
    WorkerSleep m_sleep;
    std::atomic_int m_recIndex{-1};
    std::atomic_int m_recType{0};
    std::atomic_int m_curAnt{0};
    QStringList m_posTypeNames;
};
