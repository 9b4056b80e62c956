#pragma once
// The receiver as the kit's partner in cloud-chip mode: registration with the host's read and
// write callbacks, "Device_Thread" that reads and cuts the receiver's output, the identity
// exchange ("$PDTINFO", "VERSIONA") and the authentication commands "$JXAuth" with their replies
// "$JXAUTH,".

#include "jx_cpbuf.h"
#include "jx_log.h"
#include "jx_os.h"

#include <atomic>
#include <cstdint>

struct St_device_info_t
{
    uint8_t reserved0[8];
    char serial[32];
    char product[32];
    char firmware[32];
    uint8_t digest[32];
    uint8_t signature[48];
    uint8_t reserved1[48];
    char efuse[104];
};
static_assert(sizeof(St_device_info_t) == 336, "the device information record is 336 bytes");

// What parserAuth makes of a "$JXAUTH," reply.
struct St_auth_reply_t
{
    char version[8];
    int16_t type;
    int16_t status;
    int32_t length;
    uint8_t digest[32];
    uint8_t signature[48];
    int16_t filled;
};
static_assert(sizeof(St_auth_reply_t) == 100, "the authentication reply record is 100 bytes");

typedef int32_t (*jx_device_status_cb)(void);
// Receiver output: bytes placed, 0 when none, negative on error.
typedef int32_t (*jx_device_read_cb)(void *host, char *buffer, int32_t capacity);
// Bytes for the receiver: bytes taken, 0 or negative on failure.
typedef int32_t (*jx_device_write_cb)(void *host, const char *data, int32_t length);

enum { JX_DEVICE_FRAME_SIZE = 1024, JX_DEVICE_READ_MAX = 2047, JX_DEVICE_PIECE = 64 };

enum {
    JX_DEVICE_IDENTITY_WANTED = 0,
    JX_DEVICE_READING = 1,
    JX_DEVICE_PAUSED = 2,
    JX_DEVICE_STOP = -1,
};

struct St_device_t
{
    St_device_info_t info;
    char frame[JX_DEVICE_FRAME_SIZE];
    CPBuf rx;
    void *host;
    jx_device_status_cb status;
    jx_device_read_cb read;
    jx_device_write_cb write;
    void *user[3];
    St_device_t *next;
    St_mutex_t mutex; // every write callback call of this device
    std::atomic<int32_t> state;
    St_module_t modules[JX_RECEIVER_MODULES]; // the parser modules of rx
    St_log_redactor_t logRedactor; // receiver reads in the kit log
};

// Ids of the receiver-reply registry.
enum { JX_REPLY_GGA = 10000, JX_REPLY_AUTH = 149 };

int register_device(const St_device_info_t *info, void *host, jx_device_status_cb status, jx_device_read_cb read,
                    jx_device_write_cb write, void *user1, void *user2, void *user3);
void Jx_DeviceThreadFunc(void *device);
// Stops "Device_Thread" (the first device's state becomes -1) and clears its handle.
void jx_device_thread_stop();
// What "Device_Thread" does with one read of receiver output: logs it, feeds it to the device's
// frame cutter in pieces of at most 64 bytes and handles every frame as soon as it is complete.
void jx_device_feed(St_device_t *device, const char *bytes, int32_t count);
void HandleDeviceOutput(St_device_t *device);
void HandleNorvaneZVK(St_device_t *device, int32_t length);
// 0 accepted; -1 malformed; any other value: not usable.
int parserAuth(const char *frame, int32_t length, St_auth_reply_t *reply);

int get_device_identity(St_device_t *device, St_device_info_t *record);
// Runs the identity and, with a challenge (JX_CHALLENGE_LENGTH bytes), the receiver's answer to it
// on "Worker_Thread". 0; -1.
enum { JX_CHALLENGE_LENGTH = 8 };
int get_device_id(St_device_t *device, const char *challenge, St_device_info_t *record);
int get_jx_auth_result(St_device_t *device, const char *command, int32_t length, St_auth_reply_t *reply);
int sdk_device_option_cmd_sha256(const char *text, int32_t length, uint8_t *output);   // 0; -1
int sdk_device_option_cmd_sign(const char *text, int32_t length, uint8_t *output);     // 48; -1
int sdk_device_option_cmd_verify(const char *text, int32_t length);                    // 48; -1

// The text the kit may put into a "$JXAuth" command: visible ASCII without a comma.
bool jx_auth_text_ok(const char *text, int32_t length);
// The fixed challenge of the probe that follows the identity.
extern const char kJxProbeChallenge[JX_CHALLENGE_LENGTH + 1];
