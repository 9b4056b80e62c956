#pragma once
// The kit's log: each line is built in the caller's own buffer and handed, whole, to the debug
// sinks the host registered under id 0. The kit keeps no file of its own.
//
// Lines of the kit's own tag carry the prefix "[time] [module] [tag] [level] LOG: "; the time is
// UTC+8 whatever the computer's zone. Raw lines (level 100) carry the data unchanged.

#include "jx_callbackmgr.h"

#include <cstdint>

enum {
    JX_LOG_VERBOSE = 1,
    JX_LOG_DEBUG = 2,
    JX_LOG_INFO = 3,
    JX_LOG_WARN = 4,
    JX_LOG_ERROR = 5,
    JX_LOG_SPECIAL = 99,
    JX_LOG_RAW = 100,
};

enum { JX_LOG_LINE_MAX = 2048 };

// The dispatch result: 0, or 2 when no debug registry exists.
int jx_log_print(const char *module, const char *tag, int32_t level, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
int jx_log_raw(const char *module, const char *tag, int32_t level, const char *data, int32_t length);
// Creates the debug registry when it does not exist yet, then registers the sink.
void register_debug_callback(void *user, int32_t id, jx_callback_fn callback);
const char *jx_log_level_letter(int32_t level);

// What the log has seen of receiver output across reads, so a "$JXAUTH," reply split over two
// reads still has its data kept out of the log.
struct St_log_redactor_t
{
    int32_t headMatched; // characters of "$JXAUTH," matched so far
    int32_t commas;      // commas seen after the head
    int32_t hidden;      // data characters hidden in the current run
};
// One raw line (module "SDK", tag "FW") for a read of receiver output: the data of "$JXAUTH,"
// replies is replaced by its length, and output that is not text is written as hex with its length.
int jx_log_receiver_read(St_log_redactor_t *redactor, const char *data, int32_t length);
// "%d-%02d-%02d %d:%d:%d:%llu" in UTC+8; output holds at least 64 bytes.
void jx_log_time_text(char *output);

// The kit's messages: "function:line " and the text, module "SDK", tag "JXSDK".
#define JX_LOG(level, format, ...) \
    jx_log_print("SDK", "JXSDK", level, "%s:%d " format, __func__, __LINE__, ##__VA_ARGS__)
#define JX_LOGD(format, ...) JX_LOG(JX_LOG_DEBUG, format, ##__VA_ARGS__)
#define JX_LOGI(format, ...) JX_LOG(JX_LOG_INFO, format, ##__VA_ARGS__)
#define JX_LOGW(format, ...) JX_LOG(JX_LOG_WARN, format, ##__VA_ARGS__)
#define JX_LOGE(format, ...) JX_LOG(JX_LOG_ERROR, format, ##__VA_ARGS__)
