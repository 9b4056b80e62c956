/*
 * Carries bytes from the caller's thread through m_input to the line decoder on this object's own
 * thread, and emits a record when one is due. onUpdataBuffer only appends and wakes the loop;
 * run() swaps the input out, parses it under m_workMutex and emits after unlocking. Where both
 * mutexes are held, m_workMutex is taken first; keep that order or two threads can deadlock.
 * Family and antenna are atomics copied into the decoder before each parse, so a change counts
 * from the next one.
 */
#include "decoderobject.h"

#include "logparsers.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>

namespace {
constexpr int kLoopSleepMs = 50;
constexpr qint64 kEmitIntervalMs = 1000;
} // namespace

void registerPosResultInfoMetaType()
{
    qRegisterMetaType<PosResultInfo>("PosResultInfo");
}

DecoderObject::DecoderObject(QObject *parent)
    : QThread(parent)
    , m_posTypeNames(::positionTypeNames())
{
    registerPosResultInfoMetaType();
    // The callback captures this, so whoever holds a copy must not call it once the object is
    // gone.
    m_demander = [this](QByteArray ba, int index) { onUpdataBuffer(ba, index); };
    // GGA sentences leave from the decoder thread; receivers get them queued.
    m_decoder.context().ggaSink = [this](const QByteArray &sentence) { emit sendGGAData(sentence); };
}

DecoderObject::~DecoderObject()
{
    // run() uses the members, so it has to end before they are destroyed; the request is set
    // before the wake-up so that the woken loop sees it.
    requestInterruption();
    m_sleep.interrupt();
    wait();
}

void DecoderObject::setRecPara(int index, int recType)
{
    qDebug() << "setRecPara" << index;
    m_recIndex = index;
    m_recType = recType;
}

void DecoderObject::initPosInfo()
{
    QMutexLocker workLock(&m_workMutex);
    {
        QMutexLocker inputLock(&m_inputMutex);
        m_input.clear();
    }
    m_decoder.reset();
}

int DecoderObject::posTypeIndex(const QString &name)
{
    return positionTypeIndex(name);
}

void DecoderObject::onUpdataBuffer(QByteArray ba, int m_curIndex)
{
    Q_UNUSED(m_curIndex)
    if (ba.isEmpty() || ba.size() > LineDecoder::kMaxChunk)
        return;
    {
        QMutexLocker lock(&m_inputMutex);
        m_input.append(ba);
    }
    m_sleep.work();
}

void DecoderObject::onGetCurAntIndex(int index)
{
    if (index == 0 || index == 1)
        m_curAnt = index;
}

void DecoderObject::onDecodeBuffer(QStringList list)
{
    QList<QByteArray> lines;
    lines.reserve(list.size());
    for (const QString &line : qAsConst(list))
        lines.append(line.toLatin1());
    // Parses in the caller's thread, so the lock keeps it apart from run(). These lines bypass
    // m_input and the held-back lines.
    QMutexLocker lock(&m_workMutex);
    m_decoder.setFamily(m_recType);
    m_decoder.context().currentAntenna = m_curAnt;
    m_decoder.decodeLines(lines);
}

void DecoderObject::run()
{
    QElapsedTimer sinceEmission;
    sinceEmission.start();
    {
        QMutexLocker workLock(&m_workMutex);
        QMutexLocker inputLock(&m_inputMutex);
        m_input.clear();
        m_decoder.reset();
        m_decoder.clearPending();
    }
    m_sleep.reset();

    while (m_runFlag.load() != 0) {
        QByteArray input;
        {
            QMutexLocker lock(&m_inputMutex);
            // Swapping holds the input lock only briefly, so the producer does not wait for
            // parsing.
            input.swap(m_input);
        }
        QVariant record;
        {
            QMutexLocker lock(&m_workMutex);
            if (!input.isEmpty()) {
                m_decoder.setFamily(m_recType);
                m_decoder.context().currentAntenna = m_curAnt;
                m_decoder.feed(input);
            }
            if (m_decoder.context().newData && sinceEmission.elapsed() >= kEmitIntervalMs) {
                sinceEmission.restart();
                record = QVariant::fromValue(m_decoder.takeRecord(m_curAnt.load() == 1 ? 1 : 0));
            }
        }
        // Sent outside the lock, so a receiver may call back (initPosInfo) without a deadlock.
        if (record.isValid())
            emit sendPosResultInfo(m_recIndex, record);
        // Bytes that arrive during this pause gather in m_input and are parsed together on the
        // next turn.
        if (isInterruptionRequested() || m_sleep.pause(kLoopSleepMs) == WorkerSleep::Woken::Stop)
            break;
        // Nothing to parse: sleep until bytes come, or until a record with new data falls due.
        int dueInMs = -1;
        {
            QMutexLocker lock(&m_inputMutex);
            if (!m_input.isEmpty())
                continue;
        }
        {
            QMutexLocker lock(&m_workMutex);
            // With the last emission 400 ms ago the wait is 600 ms; an overdue record gives 0.
            // Without new data dueInMs stays -1, no deadline.
            if (m_decoder.context().newData)
                dueInMs = int(qBound<qint64>(0, kEmitIntervalMs - sinceEmission.elapsed(), kEmitIntervalMs));
        }
        if (m_sleep.untilWork(dueInMs) == WorkerSleep::Woken::Stop)
            break;
    }
}
