/*
 * Runs one cloud session per thread run: it opens the log, registers with the kit, applies
 * settings, initialises and connects, then idles until interrupted and shuts the kit down.
 * Receiver bytes collect in a buffer that the kit empties through the read callback, while the
 * kit's own output leaves as a sendToDevice signal. The static callbacks find the adapter through
 * a global pointer guarded by the registration lock. They take that lock first and the buffer or
 * log lock second; keep this order, or threads can deadlock.
 */
#include "staticcloudchipintegration.h"

#include "cloudkitsettings.h"
#include "jx_device.h"
#include "jx_log.h"
#include "jx_sdk.h"
#include "toollogfile.h"

#include <QDebug>

#include <cstdarg>
#include <cstring>
#include <vector>

namespace {

// The kit keeps one device and one debug sink for the life of the process; the callbacks reach the
// registered adapter only through this pointer.
std::mutex g_registrationLock;
// Set at the start of each run and cleared by the destructor of the adapter it points to, so it
// outlives the run itself.
StaticCloudChipIntegration *g_registered = nullptr;
// Becomes true only after a successful registration, so a failed one is tried again by the next
// run.
bool g_kitRegistered = false;

const char kLogFileName[] = "CloudChipSDKcommon.log";

} // namespace

StaticCloudChipIntegration::StaticCloudChipIntegration()
    : m_receiverBuffer(new char[ReceiverBufferSize])
{
    // ":/translations/cloudkit_en.qm" and "cloudkit_zh.qm" for the owner's translator.
    Q_INIT_RESOURCE(TxCloudAdapter_translations);
    // The consumer captures this, so copies handed out must not be called once the adapter is
    // destroyed.
    m_consumer = [this](QByteArray bytes, int index) { appendReceiverBytes(bytes, index); };
}

StaticCloudChipIntegration::~StaticCloudChipIntegration()
{
    // A run ends within one 100 ms step of the request plus the kit's stop.
    requestInterruption();
    wait();
    {
        // Taking the lock waits for a callback in progress, and clearing the pointer keeps later
        // ones out; only then may the buffer be freed. If another adapter has registered since,
        // its pointer is left alone.
        std::lock_guard<std::mutex> locker(g_registrationLock);
        if (g_registered == this)
            g_registered = nullptr;
    }
    delete[] m_receiverBuffer;
}

void StaticCloudChipIntegration::setParametersContext(CloudChipParam param)
{
    // The run reads the parameters without a lock, so a change during a run is silently ignored.
    if (isRunning())
        return;
    m_param = param;
}

void StaticCloudChipIntegration::setSettingsFile(const QString &path)
{
    if (!isRunning())
        m_settingsFile = path;
}

void StaticCloudChipIntegration::appendReceiverBytes(QByteArray bytes, int)
{
    const int size = bytes.size();
    if (size <= 0 || size >= ReceiverBufferSize)
        return;
    std::lock_guard<std::mutex> locker(m_bufferLock);
    int32_t pending = m_pending.load();
    // With 1,048,000 bytes pending, a chunk of 600 would reach 1,048,600, past the limit of
    // 1,048,576, so the old bytes are given up and the chunk starts at offset 0. Pending therefore
    // never exceeds 1,048,575.
    if (pending + size >= ReceiverBufferSize)
        pending = 0;
    memcpy(m_receiverBuffer + pending, bytes.constData(), size_t(size));
    m_pending = pending + size;
}

// Hands out the oldest bytes first and moves the rest to the front. With 1,000 pending and a
// capacity of 300 it returns 300 and shifts the other 700 down to offset 0.
int32_t StaticCloudChipIntegration::takeReceiverBytes(char *buffer, int32_t capacity)
{
    std::lock_guard<std::mutex> locker(m_bufferLock);
    const int32_t pending = m_pending.load();
    const int32_t moved = capacity < pending ? capacity : pending;
    if (moved <= 0)
        return 0;
    memcpy(buffer, m_receiverBuffer, size_t(moved));
    memmove(m_receiverBuffer, m_receiverBuffer + moved, size_t(pending - moved));
    m_pending = pending - moved;
    return moved;
}

int32_t StaticCloudChipIntegration::statusCallback()
{
    return 0;
}

int32_t StaticCloudChipIntegration::readCallback(void *, char *buffer, int32_t capacity)
{
    // Held during the copy as well, so the destructor cannot free the buffer halfway through. The
    // atomic count lets an empty poll return without taking the buffer lock.
    std::lock_guard<std::mutex> locker(g_registrationLock);
    if (!g_registered || !buffer || capacity <= 0 || g_registered->m_pending.load() == 0)
        return 0;
    return g_registered->takeReceiverBytes(buffer, capacity);
}

int32_t StaticCloudChipIntegration::writeCallback(void *, const char *data, int32_t length)
{
    std::lock_guard<std::mutex> locker(g_registrationLock);
    if (!g_registered || !data || length <= 0)
        return 0;
    // QByteArray copies the bytes, so the signal does not depend on the kit's buffer. Slots
    // connected directly run while the registration lock is held: they must not delete the adapter
    // or re-enter these callbacks, since the mutex is not recursive.
    emit g_registered->sendToDevice(QByteArray(data, length));
    return length;
}

void StaticCloudChipIntegration::debugSink(void *, int32_t, const void *text, int32_t length)
{
    std::lock_guard<std::mutex> locker(g_registrationLock);
    if (g_registered && text && length > 0)
        g_registered->writeSinkLine(static_cast<const char *>(text), length);
}

// Needs a length of at least 1, which debugSink ensures, because the last byte is inspected. The
// precision bounds the output, so the text needs no terminating zero; a line break is added when
// it lacks one.
void StaticCloudChipIntegration::writeSinkLine(const char *text, int32_t length)
{
    std::lock_guard<std::mutex> locker(m_logLock);
    if (!m_logFile)
        return;
    // The text is an argument, never the format: receiver data may hold "%".
    const bool ended = text[length - 1] == '\n';
    writeLogFile(m_logFile, "%.*s%s", int(length), text, ended ? "" : "\n");
}

void StaticCloudChipIntegration::logLine(const char *format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    // Lines longer than 1,023 characters are cut to fit the buffer.
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> locker(m_logLock);
    if (m_logFile)
        writeLogFile(m_logFile, "%s", line);
}

// Resets the pointer under the lock, so kit lines arriving later are dropped instead of being
// written to a closed file.
void StaticCloudChipIntegration::closeLog()
{
    std::lock_guard<std::mutex> locker(m_logLock);
    if (m_logFile) {
        fclose(m_logFile);
        m_logFile = nullptr;
    }
}

// Makes this adapter the callbacks' target even when the kit was registered by an earlier one. The
// lock is released before the kit is called, because a callback made from within that call would
// block on it.
bool StaticCloudChipIntegration::registerWithKit()
{
    {
        std::lock_guard<std::mutex> locker(g_registrationLock);
        g_registered = this;
        if (g_kitRegistered)
            return true;
    }
    logLine("starting invoke register_device \n");
    register_debug_callback(nullptr, 0, debugSink);
    St_device_info_t info{};
    const int registered =
        register_device(&info, nullptr, statusCallback, readCallback, writeCallback, nullptr, nullptr, nullptr);
    logLine("invoke register_device success,ret = %d\n", registered);
    if (registered != 0) {
        logLine("invoke jx_deviceid_init error,ret = %d\n", registered);
        return false;
    }
    std::lock_guard<std::mutex> locker(g_registrationLock);
    g_kitRegistered = true;
    return true;
}

void StaticCloudChipIntegration::run()
{
    {
        // Append mode keeps the lines of earlier runs.
        FILE *file = fopen(kLogFileName, "a");
        if (!file) {
            emit ConnectState(tr("common.log文件打开失败"), 0);
            return;
        }
        std::lock_guard<std::mutex> locker(m_logLock);
        m_logFile = file;
    }
    // These UTF-8 copies live until the run returns, so the pointers given to the kit stay valid
    // through its cleanup.
    const QByteArray mountpoint = m_param.mountpoint.toUtf8();
    const QByteArray ip = m_param.ip.toUtf8();
    const QByteArray user = m_param.user.toUtf8();
    const QByteArray pwd = m_param.pwd.toUtf8();
    const QByteArray devId = m_param.devId.toUtf8();
    logLine("Starting to call cloud chip integration\n");
    logLine("user=\"%s\" pwd=\"%s\" devId=\"%s\" \n", user.constData(), "******", devId.constData());
    logLine("mountpoint=\"%s\" freq=\"%d\" authtype=\"%d\" \n", mountpoint.constData(), m_param.freq,
            m_param.authType);
    logLine("ip=\"%s\" port=\"%d\"\n", ip.constData(), m_param.port);
    logLine("block_time=\"%d\" coordsys=\"%d\"\n", m_param.blockTime, m_param.coordsys);

    if (!registerWithKit()) {
        emit ConnectState(tr("注册失败"), 0);
        closeLog();
        return;
    }
    {
        std::lock_guard<std::mutex> locker(m_bufferLock);
        // Discards bytes collected before this run, so the new session does not begin with old
        // receiver data.
        m_pending = 0;
    }

    St_jx_settings_t settings;
    QString settingsError;
    // Not fatal: the run goes on without these settings. The kit is asked only if the file could
    // be read, so an empty error text means that the kit refused them.
    if (!cloudkitsettings::read(m_settingsFile, &settings, &settingsError) || jx_sdk_settings(&settings) != 0)
        logLine("kit settings from %s not used: %s\n", qPrintable(m_settingsFile),
                settingsError.isEmpty() ? "refused by the kit" : qPrintable(settingsError));

    logLine("starting invok jx_sdk_init...\n");
    // The texts reach the kit whole: its own limit refuses what is too long, nothing is cut here.
    const int initialised = jx_sdk_init(user.constData(), pwd.constData(), devId.constData(), mountpoint.constData(),
                                        m_param.freq, m_param.authType);
    qDebug() << "jx_sdk_u_init" << initialised;
    bool failed = false;
    if (initialised != 0) {
        logLine("invoke jx_sdk_init error,ret = %d\n", initialised);
        emit ConnectState(tr("初始化失败"), 0);
        failed = true;
    } else {
        logLine("invok jx_sdk_init success\n");
        logLine("starting invok jx_sdk_config...\n");
        // The order is fixed: block time first, then coordinate system.
        const int32_t config[2] = {m_param.blockTime, m_param.coordsys};
        jx_sdk_config(config);
        logLine("starting invok jx_connect_service...\n");
        const int connected = jx_connect_service(ip.constData(), m_param.port);
        if (connected != 0) {
            logLine("invoke jx_connect_service error,ret = %d,There may not be the service\n", connected);
            // Result 6004 is reported as failed authentication, every other non-zero result as a
            // failed connection.
            emit ConnectState(connected == 6004 ? tr("鉴权失败") : tr("连接服务失败"), 0);
            failed = true;
        }
    }
    // A failed start skips the wait and goes straight to the shutdown below.
    while (!failed && !isInterruptionRequested())
        msleep(100);
    // Every run that called init ends the kit's threads: none may go on writing to the receiver or
    // logging into a closed file.
    logLine("jx_sdk_stop ret = %d\n", jx_sdk_stop());
    logLine("jx_sdk_cleanup ret = %d\n", jx_sdk_cleanup());
    // Closed last, so that the results of stop and cleanup still reach the log.
    closeLog();
}
