/*
 * Keeps the link to a receiver over the host's read and write callbacks: it learns the receiver's
 * identity and has it answer authentication commands. One thread per run follows the device state,
 * asks for the identity, then reads bytes, cuts them into frames and stores or dispatches what
 * they say. Requests run as worker jobs that register a reply record, write a command and wait
 * until the reading thread has parsed the answer into that record, so they need that thread
 * running. The device list, reply registry, worker and events all sit in the SDK context, which
 * must exist first.
 */
#include "jx_device.h"

#include "jx_context.h"
#include "jx_util.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Exactly eight characters: the format strings that carry a challenge have the length 8 written
// into them, so JX_CHALLENGE_LENGTH cannot change alone. A longer literal does not compile.
const char kJxProbeChallenge[JX_CHALLENGE_LENGTH + 1] = "TSXPROBE";

namespace {

const char kIdentityQuery[] = "\r\nPDTINFO\r\n$PDTINFO\r\n";
const char kVersionQuery[] = "\r\nVERSIONA\r\n";
const char kDigestCommand[] = "$JXAuth,1.0,10,0,";
const char kVerifyCommand[] = "$JXAuth,1.0,9,0,";
constexpr int32_t kChallengeWaitMs = 999;
constexpr int32_t kAuthWaitMs = 3000;
constexpr int32_t kWriteAttempts = 3;
constexpr int32_t kIdleMs = 10;
constexpr int32_t kPausedMs = 1000;

// Guards the links of the device list in the SDK context, not the fields of the devices in it.
pthread_mutex_t g_deviceListLock = PTHREAD_MUTEX_INITIALIZER;

// Takes the array itself, so a plain pointer does not compile. The NUL is not counted:
// kVersionQuery is an array of 13 and gives 12.
template<size_t N>
constexpr int32_t textLength(const char (&)[N])
{
    return int32_t(N - 1);
}

bool startsWith(const char *text, const char *prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

// The caller must hold the device's mutex. A device without a write callback gives -1, like a
// failed write.
int32_t writeHeld(St_device_t *device, const char *data, int32_t length)
{
    return device->write ? device->write(device->host, data, length) : -1;
}

// One write under the device's mutex, so bytes of different writers never interleave.
int32_t writeOnce(St_device_t *device, const char *data, int32_t length)
{
    jx_mutex_lock(device->mutex);
    const int32_t result = writeHeld(device, data, length);
    jx_mutex_unlock(device->mutex);
    return result;
}

// Up to three attempts while the receiver takes nothing.
int32_t writeRetried(St_device_t *device, const char *data, int32_t length, const char *who)
{
    int32_t result = 0;
    // The mutex is held over all attempts, so no other writer's bytes get between them. The
    // attempts follow each other without a pause; the last result is returned.
    jx_mutex_lock(device->mutex);
    for (int32_t attempt = 1; attempt <= kWriteAttempts; ++attempt) {
        result = writeHeld(device, data, length);
        JX_LOGD("%s : write auth cmd ret : [%d] (attempt %d)", who, result, attempt);
        if (result > 0)
            break;
    }
    jx_mutex_unlock(device->mutex);
    return result;
}

// The source need not be terminated, the field always is. Longer text is cut: 32 bytes take at
// most 31 characters. The size must be at least 1, or size - 1 would wrap around.
void copyField(char *field, size_t size, const char *start, size_t length)
{
    const size_t kept = length < size - 1 ? length : size - 1;
    memcpy(field, start, kept);
    field[kept] = '\0';
}

// The text after the n-th double quote of the frame, up to the next one (or the end).
bool quotedText(const char *frame, int32_t n, const char **start, size_t *length)
{
    const char *p = frame;
    // Each round moves just past one more quote, so with paired quotes an odd n lands inside a
    // value. In "A","B" n = 1 gives A and n = 3 gives B. Too few quotes leave the outputs
    // untouched.
    for (int32_t seen = 0; seen < n; ++seen) {
        p = strchr(p, '"');
        if (!p)
            return false;
        ++p;
    }
    const char *end = strchr(p, '"');
    *start = p;
    *length = end ? size_t(end - p) : strlen(p);
    return true;
}

// The registry calls this with the record a job registered as user. The copy is limited to that
// record's size; an empty dispatch leaves a zeroed record with filled at 0.
void copyReply(void *user, int32_t, const void *data, int32_t length)
{
    if (user && data && length > 0)
        memcpy(user, data, size_t(length) < sizeof(St_auth_reply_t) ? size_t(length) : sizeof(St_auth_reply_t));
}

void cb_defualt_memcpy(void *user, int32_t id, const void *data, int32_t length)
{
    JX_LOGD("cb memcpy id %d size is %d", id, length);
    copyReply(user, id, data, length);
}

St_device_t *firstDevice()
{
    pthread_mutex_lock(&g_deviceListLock);
    St_device_t *device = pstJxSDKContext->devices;
    pthread_mutex_unlock(&g_deviceListLock);
    return device;
}

// Field n (after the n-th comma) of a checksummed sentence: the checksum is no part of the last field.
void sentenceField(const char *frame, int32_t n, char *field, int32_t size)
{
    // Works on a copy because the star is overwritten and the frame must stay whole. In
    // "$PDTINFO,a,b,c,d,SN1,PN1*5A" field 5 is SN1 and field 6 is PN1, without the "*5A".
    char body[JX_DEVICE_FRAME_SIZE];
    snprintf(body, sizeof body, "%s", frame);
    if (char *star = strchr(body, '*'))
        *star = '\0';
    jx_text_field(body, ',', n, field, size);
}

// A "$JXAuth" command of the form head + length + "," + text + CR LF, refused when it would not fit.
int32_t authCommand(char *command, size_t size, const char *head, const char *text, int32_t length)
{
    // snprintf returns the length the whole command would need, so size or more means it was cut.
    // The digest head with the text ABCDEFGH makes 17 + 2 + 8 + 2 = 29 bytes.
    const int written = snprintf(command, size, "%s%d,%.*s\r\n", head, length, length, text);
    return written > 0 && size_t(written) < size ? written : -1;
}

// ------------------------------------------------------------------ jobs on "Worker_Thread"

void do_get_device_id(St_jobarg_t *args)
{
    // Failure is the result until a later step succeeds. The stored serial and product are copied
    // before the challenge is looked at, so the record holds them even when the challenge part
    // fails.
    args[JX_JOB_RESULT].value = -1;
    auto *device = static_cast<St_device_t *>(args[JX_JOB_POINTER0].pointer);
    auto *record = static_cast<St_device_info_t *>(args[JX_JOB_POINTER1].pointer);
    const auto *challenge = static_cast<const char *>(args[JX_JOB_POINTER2].pointer);
    if (!device || !record)
        return;
    copyField(record->serial, sizeof record->serial, device->info.serial, strnlen(device->info.serial, 32));
    copyField(record->product, sizeof record->product, device->info.product, strnlen(device->info.product, 32));
    JX_LOGI("%s: ==sn = [%s],pn = [%s],salt of %d characters", __func__, record->serial, record->product,
            challenge ? JX_CHALLENGE_LENGTH : 0);
    if (!challenge) {
        args[JX_JOB_RESULT].value = 0;
        return;
    }
    if (!device->write) {
        JX_LOGE("%s: pst_device write is null", __func__);
        return;
    }
    if (!jx_auth_text_ok(challenge, JX_CHALLENGE_LENGTH)) {
        JX_LOGE("%s: the challenge is not visible text without a comma: nothing written", __func__);
        return;
    }

    St_callbackmgr_t *replies = &pstJxSDKContext->receiverReplies;
    St_auth_reply_t reply{};
    // Registered before the command goes out, so a quick answer finds its record. The record is on
    // this stack: every path from here must unregister it, or a later dispatch would write into a
    // dead frame.
    jx_callbackmgr_register(replies, &reply, JX_REPLY_AUTH, copyReply);
    char command[64];
    const int32_t length = snprintf(command, sizeof command, "\r\n%s8,%.*s\r\n", kDigestCommand, JX_CHALLENGE_LENGTH,
                                    challenge);
    if (writeRetried(device, command, length, __func__) <= 0) {
        JX_LOGE("%s: The data write has failed or the write length is 0 ", __func__);
        jx_callbackmgr_unregister(replies, &reply, JX_REPLY_AUTH, copyReply);
        return;
    }
    const int waited = jx_callbackmgr_wait_for(replies, &reply, JX_REPLY_AUTH, copyReply, kChallengeWaitMs);
    jx_callbackmgr_unregister(replies, &reply, JX_REPLY_AUTH, copyReply);
    JX_LOGI("%s: wait cb return %d", __func__, waited);
    if (waited != 0)
        return;
    // 160 counts the hex digits of a 32-byte digest and a 48-byte signature. Both the device and
    // the caller's record keep their old values unless such a reply came.
    if (reply.filled && reply.type >= 0 && reply.length == 160) {
        memcpy(device->info.digest, reply.digest, sizeof reply.digest);
        memcpy(device->info.signature, reply.signature, sizeof reply.signature);
        memcpy(record->digest, reply.digest, sizeof reply.digest);
        memcpy(record->signature, reply.signature, sizeof reply.signature);
        args[JX_JOB_RESULT].value = 0;
    } else {
        JX_LOGE("%s: No target data was ever detected", __func__);
    }
}

// Sends a ready-made command and leaves the parsed reply in the caller's record.
// HandleDeviceOutput dispatches only replies parserAuth accepted, so a wait that ends with 0
// counts as success. Both outcomes of the write reach the unregister at the end.
void _process_jx_auth(St_jobarg_t *args)
{
    args[JX_JOB_RESULT].value = -1;
    auto *device = static_cast<St_device_t *>(args[JX_JOB_POINTER0].pointer);
    auto *reply = static_cast<St_auth_reply_t *>(args[JX_JOB_POINTER1].pointer);
    const auto *command = static_cast<const char *>(args[JX_JOB_POINTER2].pointer);
    const auto length = static_cast<int32_t>(args[JX_JOB_LENGTH].value);
    if (!device || !reply || !command)
        return;
    St_callbackmgr_t *replies = &pstJxSDKContext->receiverReplies;
    const int registered = jx_callbackmgr_register(replies, reply, JX_REPLY_AUTH, cb_defualt_memcpy);
    if (registered != 0) {
        JX_LOGE("%s : register_cb_func failed : [%d]", __func__, registered);
        return;
    }
    if (writeRetried(device, command, length, __func__) > 0) {
        const int waited = jx_callbackmgr_wait_for(replies, reply, JX_REPLY_AUTH, cb_defualt_memcpy, kAuthWaitMs);
        JX_LOGI("%s : decode process ret : [%d]", __func__, waited);
        args[JX_JOB_RESULT].value = waited == 0 ? 0 : -1;
    } else {
        JX_LOGE("write serial port error!");
    }
    jx_callbackmgr_unregister(replies, reply, JX_REPLY_AUTH, cb_defualt_memcpy);
}

// Fills the argument slots that both jobs unpack, so the two sides must change together. The job
// is on this stack and its result is read right after the submit, which therefore has to return
// only when the job is done.
int runJob(jx_job_fn function, St_device_t *device, void *record, const void *text, int32_t length)
{
    St_job_t job{};
    job.function = function;
    job.args[JX_JOB_LENGTH].value = length;
    job.args[JX_JOB_RESULT].value = -1;
    job.args[JX_JOB_POINTER0].pointer = device;
    job.args[JX_JOB_POINTER1].pointer = record;
    job.args[JX_JOB_POINTER2].pointer = const_cast<void *>(text);
    if (jx_worker_submit_wait(&pstJxSDKContext->worker, &job) != 0)
        return -1;
    return static_cast<int>(job.args[JX_JOB_RESULT].value);
}

// Digest (type 10) or verification (type 9) of a text through the first device; the reply record on success.
int askReceiver(const char *who, const char *head, size_t maxCommand, const char *text, int32_t length,
                St_auth_reply_t *reply, bool outputGiven = true)
{
    // outputGiven lets a caller's null output be refused here, before a command is sent.
    if (!text || length <= 0 || !reply || !outputGiven) {
        JX_LOGE("%s: Invalid pointer", who);
        return -1;
    }
    if (!jx_auth_text_ok(text, length)) {
        JX_LOGE("%s: the text is not visible text without a comma: nothing written", who);
        return -1;
    }
    char command[512];
    // The size includes the NUL. A limit of 127 leaves room for a digest text of 104 characters:
    // 17 for the head, 3 digits, a comma, the text and CR LF. A limit of 511 uses the whole
    // buffer.
    const int32_t commandLength = authCommand(command, maxCommand + 1 < sizeof command ? maxCommand + 1 : sizeof command,
                                              head, text, length);
    if (commandLength < 0) {
        JX_LOGE("%s: a text of %d characters makes the command longer than %d", who, length, int(maxCommand));
        return -1;
    }
    JX_LOGI("###%s: cmd : [%s%d,...] (%d bytes)", who, head, length, commandLength);
    St_device_t *device = firstDevice();
    if (!device)
        return -1;
    return get_jx_auth_result(device, command, commandLength, reply);
}

} // namespace

// A comma would shift the fields of the command and a CR or LF would end it early. The scan stops
// at the first refused byte, so a text that ends before length is refused at its NUL.
bool jx_auth_text_ok(const char *text, int32_t length)
{
    if (!text || length <= 0)
        return false;
    for (int32_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x21 || c > 0x7E || c == ',')
            return false;
    }
    return true;
}

// The new device belongs to the list in the SDK context. The info is copied, while host and the
// callbacks are kept as given and must stay valid as long as the device is used. On -1 nothing was
// added.
int register_device(const St_device_info_t *info, void *host, jx_device_status_cb status, jx_device_read_cb read,
                    jx_device_write_cb write, void *user1, void *user2, void *user3)
{
    if (!info)
        return -1;
    auto *device = new (std::nothrow) St_device_t();
    if (!device) {
        JX_LOGE("Device  init error : no memory");
        return -1;
    }
    memcpy(&device->info, info, sizeof device->info);
    device->host = host;
    device->status = status;
    device->read = read;
    device->write = write;
    device->user[0] = user1;
    device->user[1] = user2;
    device->user[2] = user3;
    // The mutex and the state must be ready before the device is linked: other threads can find it
    // once the list lock is released.
    if (jx_mutex_create(&device->mutex) != 0) {
        JX_LOGE("Device Mutex init error");
        delete device;
        return -1;
    }
    device->state = JX_DEVICE_IDENTITY_WANTED;
    pthread_mutex_lock(&g_deviceListLock);
    // last points at the link to fill: the list head, or the next field of the last device.
    // Appending keeps the earliest device first, the one firstDevice returns.
    St_device_t **last = &pstJxSDKContext->devices;
    while (*last)
        last = &(*last)->next;
    *last = device;
    pthread_mutex_unlock(&g_deviceListLock);
    return 0;
}

void Jx_DeviceThreadFunc(void *argument)
{
    auto *device = static_cast<St_device_t *>(argument);
    if (!device) {
        JX_LOGE("NULL in device thread init");
        return;
    }
    // A fresh cutter for every run: modules of an earlier run must not be added twice.
    CPBuf_Clear(&device->rx);
    const int refused = CPBuf_AddReceiverModules(&device->rx, device->modules);
    if (refused == 1 || refused == 2) {
        JX_LOGE("%s", refused == 1 ? "Add NMEA module failed" : "Add Norvane module failed");
        return;
    }
    // Only a stop state is turned back; with another state the exchange does nothing. Without this
    // a second run would leave the loop at once.
    int32_t stopped = JX_DEVICE_STOP;
    device->state.compare_exchange_strong(stopped, JX_DEVICE_IDENTITY_WANTED); // left so by an earlier stop

    // One byte more than the callback is offered, so the NUL fits behind a full read of 2,047.
    char read[JX_DEVICE_READ_MAX + 1];
    while (device->state >= 0 && !jx_task_stop_requested()) {
        const int32_t state = device->state;
        if (state == JX_DEVICE_IDENTITY_WANTED) {
            if (device->info.product[0] && device->info.serial[0]) {
                jx_sleep(kIdleMs);
                continue;
            }
            // The state advances only if it is still the one this round began with. A plain store
            // could overwrite a stop set during the write, and the loop would go on.
            int32_t expected = JX_DEVICE_IDENTITY_WANTED;
            if (writeOnce(device, kIdentityQuery, textLength(kIdentityQuery)) >= 0)
                device->state.compare_exchange_strong(expected, JX_DEVICE_READING);
            else
                jx_sleep(kIdleMs); // the receiver takes nothing: ask again after a pause
        } else if (state == JX_DEVICE_READING) {
            const int32_t count = device->read ? device->read(device->host, read, JX_DEVICE_READ_MAX) : 0;
            if (count > JX_DEVICE_READ_MAX) {
                JX_LOGE("Error read buf size is %d, out of range %d", count, JX_DEVICE_READ_MAX);
                continue;
            }
            if (count <= 0) {
                jx_sleep(kIdleMs); // an empty source must not be polled without pause
                continue;
            }
            read[count] = '\0';
            jx_device_feed(device, read, count);
        } else if (state == JX_DEVICE_PAUSED) {
            JX_LOGI("Device Status is %d", state);
            jx_sleep(kPausedMs);
        } else {
            jx_sleep(kIdleMs);
        }
    }
}

// The state ends the loop after its current round, and the 100 ms leave time for one of its 10 ms
// pauses. The handle is cleared only when stopTask succeeds, so a failed stop can be repeated.
void jx_device_thread_stop()
{
    JxSDKContext *context = pstJxSDKContext;
    if (St_device_t *device = firstDevice())
        device->state = JX_DEVICE_STOP;
    jx_sleep(100);
    if (context->deviceThread && stopTask(context->deviceThread) == 0)
        context->deviceThread = nullptr;
}

void jx_device_feed(St_device_t *device, const char *bytes, int32_t count)
{
    if (!device || !bytes || count <= 0)
        return;
    jx_log_receiver_read(&device->logRedactor, bytes, count);
    // Draining the cutter after each piece keeps its buffer from filling up. A read of 2,047 bytes
    // becomes 31 pieces of 64 and one of 63. A refused piece drops the rest of this read.
    for (int32_t offset = 0; offset < count; offset += JX_DEVICE_PIECE) {
        const int32_t piece = count - offset < JX_DEVICE_PIECE ? count - offset : JX_DEVICE_PIECE;
        if (CPBuf_Receive(&device->rx, bytes + offset, piece) != 0) {
            JX_LOGE("cpbuf rcv  %d failed", piece);
            break;
        }
        while (CPBuf_HasFrame(&device->rx) == 1)
            HandleDeviceOutput(device);
    }
}

// Takes one frame into device->frame, which the next one overwrites. The frames drive the
// start-up: a "$PDTINFO," line without checksum causes the version query, the "#VERSIONA" log
// causes the probe in HandleNorvaneZVK, and an accepted "$JXAUTH," reply signals deviceReady.
void HandleDeviceOutput(St_device_t *device)
{
    if (!device)
        return;
    int32_t type = 0;
    int32_t length = 0;
    if (CPBuf_GetData(&device->rx, &type, device->frame, sizeof device->frame, &length) < 0)
        return;
    const char *frame = device->frame;
    JxSDKContext *context = pstJxSDKContext;
    switch (type) {
    case JX_MODULE_NMEA:
        if (startsWith(frame, "$PDTINFO")) {
            sentenceField(frame, 5, device->info.serial, sizeof device->info.serial);
            sentenceField(frame, 6, device->info.product, sizeof device->info.product);
        } else if (frame[0] == '$' && length >= 7 && memcmp(frame + 3, "GGA,", 4) == 0) {
            // The test skips "$" and two talker characters, so "$GPGGA," and "$GNGGA," both get
            // here. Its 3 + 4 characters explain the minimum length of 7.
            jx_callbackmgr_dispatch(&context->receiverReplies, JX_REPLY_GGA, frame, length);
        }
        break;
    case JX_MODULE_NORVANE:
        HandleNorvaneZVK(device, length);
        break;
    case JX_MODULE_PLAINTXT:
        if (startsWith(frame, "$PDTINFO,")) {
            const int32_t written = writeOnce(device, kVersionQuery, textLength(kVersionQuery));
            JX_LOGI("Get PlainTxt: write ret [%d]", written);
        } else if (startsWith(frame, "$JXAUTH,")) {
            St_auth_reply_t reply{};
            // Only the result 0 is dispatched. After a refused or unusable reply a waiting job
            // runs into its time limit.
            if (parserAuth(frame, length, &reply) == 0) {
                const int dispatched = jx_callbackmgr_dispatch(&context->receiverReplies, JX_REPLY_AUTH, &reply,
                                                               sizeof reply);
                JX_LOGI("jx_call back func return %d", dispatched);
                jx_event_signal(&context->deviceReady);
                if (context->ENetStatus == JX_NET_RECONNECTING) {
                    JX_LOGI("jx_fpost pstJxSDKContext->stReconnectSemaphore");
                    jx_event_signal(&context->stReconnectSemaphore);
                }
            }
        }
        break;
    default:
        break;
    }
}

// Takes the identity from the values that the 3rd, 7th and 9th quote open. The probe is sent
// without waiting for its answer: this runs on the thread that reads the receiver, and a wait here
// would keep the answer from being read.
void HandleNorvaneZVK(St_device_t *device, int32_t)
{
    if (!device || !startsWith(device->frame, "#VERSIONA"))
        return;
    St_device_info_t &info = device->info;
    // Cleared first, so a value absent from this log ends up empty and nothing of an earlier
    // identity stays beside the new one.
    info.product[0] = info.serial[0] = info.firmware[0] = info.efuse[0] = '\0';
    const char *start = nullptr;
    size_t length = 0;
    if (quotedText(device->frame, 3, &start, &length))
        copyField(info.firmware, sizeof info.firmware, start, length);
    if (quotedText(device->frame, 7, &start, &length)) {
        // Only the first 32 characters count. "AB12-345678" has 11 with the dash at 4: the product
        // is AB12 and the serial the other 11 - 4 - 1 = 6. Without a dash the serial stays empty.
        const size_t considered = length < 32 ? length : 32;
        const char *dash = static_cast<const char *>(memchr(start, '-', considered));
        if (dash) {
            copyField(info.product, sizeof info.product, start, size_t(dash - start));
            copyField(info.serial, sizeof info.serial, dash + 1, considered - size_t(dash - start) - 1);
        } else {
            copyField(info.product, sizeof info.product, start, considered);
        }
    }
    if (quotedText(device->frame, 9, &start, &length))
        copyField(info.efuse, sizeof info.efuse, start, length);
    JX_LOGI("Get pn:sn:efuseid:version=%s:%s:%s:%s", info.product, info.serial, info.efuse, info.firmware);

    char probe[48];
    const int32_t probeLength =
        snprintf(probe, sizeof probe, "%s8,%s\r\n", kDigestCommand, kJxProbeChallenge);
    const int32_t written = writeOnce(device, probe, probeLength);
    JX_LOGI("jx_auth_key_construct: probe of %d bytes written, ret [%d]", probeLength, written);
}

// Fields 1 to 5 are version, type, status, length and data. The record is filled before the checks
// run, so its contents count only when 0 is returned. The result 1 means readable but not usable.
int parserAuth(const char *frame, int32_t length, St_auth_reply_t *reply)
{
    if (!frame || !reply || length <= 0)
        return -1;
    reply->filled = 1;
    // Field n: the text after the n-th comma, up to the next comma or the end of the frame.
    auto field = [&](int32_t n, int32_t *fieldLength) -> const char * {
        // In "$JXAUTH,1.0,10," the first comma is at 7, so field 1 starts at 8 and is 3 long. Too
        // few commas give null. The search is bounded by length, not by a NUL.
        int32_t pos = 0;
        for (int32_t seen = 0; seen < n; ++pos) {
            if (pos >= length)
                return nullptr;
            if (frame[pos] == ',')
                ++seen;
        }
        int32_t end = pos;
        while (end < length && frame[end] != ',')
            ++end;
        *fieldLength = end - pos;
        return frame + pos;
    };
    auto number = [&](int32_t n) -> int64_t {
        int32_t fieldLength = 0;
        const char *text = field(n, &fieldLength);
        // An absent or empty field reads as 0. At most 15 characters are kept, which cannot
        // overflow 64 bits, so an oversized number still fails the range checks below.
        char digits[16] = {};
        if (text)
            copyField(digits, sizeof digits, text, size_t(fieldLength));
        return strtoll(digits, nullptr, 10);
    };
    int32_t versionLength = 0;
    if (const char *version = field(1, &versionLength))
        copyField(reply->version, sizeof reply->version, version, size_t(versionLength));
    const int64_t type = number(2);
    const int64_t status = number(3);
    const int64_t length64 = number(4);
    reply->type = static_cast<int16_t>(type);
    reply->status = static_cast<int16_t>(status);
    reply->length = static_cast<int32_t>(length64);
    int32_t dataLength = 0;
    const char *data = field(5, &dataLength);
    while (data && dataLength > 0 && (data[dataLength - 1] == '\r' || data[dataLength - 1] == '\n'))
        --dataLength; // the line end is no part of the data

    if (type < 0) {
        JX_LOGE("decode process %s : line : [%d] ", __func__, __LINE__);
        return -1;
    }
    // Numbers the record cannot hold as they are would turn into other types and lengths.
    if (type > INT16_MAX || status < INT16_MIN || status > INT16_MAX || length64 < INT32_MIN || length64 > INT32_MAX) {
        JX_LOGE("decode process %s : line : [%d] ", __func__, __LINE__);
        return -1;
    }
    if (reply->status == -1 || reply->status == -2)
        return 1;
    if (reply->status < -2)
        return -1;
    // Hex digits are decoded only from data that holds them, whatever the length field says.
    auto decode = [&](int32_t digestDigits, bool signature) -> bool {
        // 64 hex digits of digest come first, then 96 of signature. The length is checked here
        // because jx_hex_decode is told only how many bytes to produce.
        const int32_t needed = signature ? 160 : 64;
        if (!data || dataLength < needed)
            return false;
        if (jx_hex_decode(data, digestDigits / 2, reply->digest) != 0)
            return false;
        return !signature || jx_hex_decode(data + 64, 48, reply->signature) == 0;
    };
    switch (type) {
    case 1:
        return reply->status == 1 ? 0 : -1;
    case 9:
        if (dataLength != 160) {
            JX_LOGE("auth9 Length does not match ");
            return -1;
        }
        if (!decode(64, true))
            return -1;
        return reply->length >= 160 ? 0 : 1;
    case 10:
        // A length field of 64 announces a digest alone. It is decoded, but the result is 1, so
        // HandleDeviceOutput does not dispatch such a reply.
        if (reply->length != 64 && reply->length != 160) {
            JX_LOGE("auth10 Length does not match ");
            return -1;
        }
        if (!decode(64, reply->length == 160))
            return -1;
        return reply->length == 160 ? 0 : 1;
    default:
        return reply->length >= 160 ? 0 : 1;
    }
}

// Copies the stored identity without asking the receiver; the other fields of the record are left
// alone.
int get_device_identity(St_device_t *device, St_device_info_t *record)
{
    if (!device || !record)
        return -1;
    copyField(record->serial, sizeof record->serial, device->info.serial, strnlen(device->info.serial, 32));
    copyField(record->product, sizeof record->product, device->info.product, strnlen(device->info.product, 32));
    return 0;
}

int get_device_id(St_device_t *device, const char *challenge, St_device_info_t *record)
{
    return runJob(do_get_device_id, device, record, challenge, challenge ? JX_CHALLENGE_LENGTH : 0);
}

int get_jx_auth_result(St_device_t *device, const char *command, int32_t length, St_auth_reply_t *reply)
{
    const int result = runJob(_process_jx_auth, device, reply, command, length);
    JX_LOGI("%s: job result %d", __func__, result);
    return result == 0 ? 0 : -1;
}

// output must hold 32 bytes and is written only on success.
int sdk_device_option_cmd_sha256(const char *text, int32_t length, uint8_t *output)
{
    St_auth_reply_t reply{};
    if (askReceiver(__func__, kDigestCommand, 127, text, length, &reply, output != nullptr) != 0)
        return -1;
    memcpy(output, reply.digest, sizeof reply.digest);
    return 0;
}

// Sends the same command as the digest request, as the reply carries both. output must hold 48
// bytes.
int sdk_device_option_cmd_sign(const char *text, int32_t length, uint8_t *output)
{
    St_auth_reply_t reply{};
    if (askReceiver(__func__, kDigestCommand, 127, text, length, &reply, output != nullptr) != 0)
        return -1;
    memcpy(output, reply.signature, sizeof reply.signature);
    return int(sizeof reply.signature);
}

// 48 is only the success value; nothing is handed out. The longer limit of 511 bytes allows a text
// of 489 characters.
int sdk_device_option_cmd_verify(const char *text, int32_t length)
{
    St_auth_reply_t reply{};
    return askReceiver(__func__, kVerifyCommand, 511, text, length, &reply) == 0 ? 48 : -1;
}
