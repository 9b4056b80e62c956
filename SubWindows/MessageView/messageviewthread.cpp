#include "messageviewthread.h"

#include "applog.h"

#include <QDebug>
#include <QMutexLocker>
#include <cstring>

MessageviewThread::MessageviewThread()
    : m_buffer(new char[BufferSize])
{
    m_demander = [this](QByteArray data, int index) { onUpdataBuffer(data, index); };
}

MessageviewThread::~MessageviewThread()
{
    requestInterruption();
    quit();
    wait();
}

void MessageviewThread::onUpdataBuffer(QByteArray data, int index)
{
    Q_UNUSED(index)
    const int size = data.size();
    if (size >= BufferSize)
        return;
    QMutexLocker lock(&m_mutex);
    int length = m_length.load();
    if (length + size >= BufferSize)
        length = 0;
    std::memcpy(m_buffer.get() + length, data.constData(), size_t(size));
    m_length.store(length + size);
}

void MessageviewThread::resetBuffer()
{
    QMutexLocker lock(&m_mutex);
    m_length.store(0);
}

void MessageviewThread::run()
{
    TXLOG_INFO << "Messageview Thread startup";
    qDebug() << "MessageviewThread" << QThread::currentThreadId();
    while (true) {
        if (m_length.load() > 0) {
            QByteArray bytes;
            {
                QMutexLocker lock(&m_mutex);
                bytes = QByteArray(m_buffer.get(), m_length.load());
                m_length.store(0);
            }
            emit sendDatatoUI(bytes);
        }
        if (isInterruptionRequested())
            break;
        msleep(50);
    }
    TXLOG_INFO << "Messageview Thread end-of-run";
}
