/*
 * Cuts a byte stream from the receiver into complete frames of four kinds: two checksummed text
 * formats, plain text lines and binary messages. CPBuf_Receive appends bytes, CPBuf_HasFrame lets
 * each module search the shared buffer and selects the earliest complete frame, and CPBuf_GetData
 * copies that frame out and drops it with everything before it. Each module keeps its own
 * positions into the same bytes, so whenever the bytes shift, all modules must be reset and search
 * again from the front.
 */
#include "jx_cpbuf.h"

#include "checksums.h"
#include "jx_log.h"
#include "jx_util.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// ------------------------------------------------------------------ character classes

using ClassTable = std::array<uint8_t, 256>;

// Gives a 256-entry lookup with letters, digits and the extra characters set to 1. Indexing goes
// through unsigned char, because a plain char above 127 may be negative.
constexpr ClassTable makeClass(const char *extra)
{
    ClassTable table{};
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = 1;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = 1;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = 1;
    for (const char *p = extra; *p; ++p)
        table[static_cast<unsigned char>(*p)] = 1;
    return table;
}

// Only the NMEA class contains '*', as its scan tests the class before looking for the checksum
// mark. The Norvane scan tests '*' separately, and plain text must reject it, so a checksummed '$'
// sentence is not also taken as plain text.
constexpr ClassTable kNmeaClass = makeClass(",-./*");
constexpr ClassTable kNorvaneClass = makeClass(",-./;\"_");
constexpr ClassTable kPlainClass = makeClass(",-./");

constexpr int kNmeaMax = 200;
constexpr int kNorvaneMax = 8192;
constexpr int kPlainMax = 260;
constexpr int kBinaryHeader = 28;
constexpr int kBinaryCrc = 4;
constexpr int kBinaryMinMessage = 10;
constexpr int kBinaryMaxMessage = 8192;

bool inClass(const St_module_t *module, char c)
{
    return module->classTable[static_cast<unsigned char>(c)] != 0;
}

// ------------------------------------------------------------------ module base

void baseReset(St_module_t *module, const char *buffer, int32_t length)
{
    module->view = buffer;
    module->viewLength = length;
    module->frameStart = 0;
    module->scanPos = 0;
    module->found = 0;
    module->headerFound = 0;
}

// Appending moves nothing, so the positions stay valid and the next search resumes where it
// stopped.
void baseDataAdded(St_module_t *module, int32_t count)
{
    module->viewLength += count;
}

bool baseEnoughData(const St_module_t *module)
{
    return module->viewLength - module->frameStart >= module->minLength;
}

// Gives up the current start position, so the next search cannot settle on the same byte again.
void baseSkipByte(St_module_t *module)
{
    module->frameStart += 1;
    module->scanPos = module->frameStart;
    module->headerFound = 0;
    module->found = 0;
}

// Returns 0 when copied, 1 when the frame does not fit or destination is null, and -1 when no
// frame was found. The three outputs are set for 0 and 1, so the caller can still drop a frame it
// could not take.
int baseGet(St_module_t *module, char *destination, int32_t capacity, int32_t *length, int32_t *offset,
            int32_t *consumed)
{
    if (!module->found || !module->ops->find(module)) {
        JX_LOGD("%s get data failed", module->name);
        module->ops->skipByte(module);
        return -1;
    }
    JX_LOGD("%s get data", module->name);
    *length = module->scanPos - module->frameStart;
    *offset = module->frameStart;
    *consumed = module->scanPos;
    // The closing NUL needs a byte too: a 100-byte frame needs a capacity of at least 101.
    if (*length >= capacity || !destination)
        return 1;
    memcpy(destination, module->view + module->frameStart, size_t(*length));
    destination[*length] = '\0';
    JX_LOGD("%s get data done", module->name);
    return 0;
}

// ------------------------------------------------------------------ text modules

// The start character followed by minLength - 1 class characters. Positions before it are skipped.
bool findHeader(St_module_t *module)
{
    int32_t pos = module->frameStart;
    for (; pos < module->viewLength; ++pos) {
        if (module->view[pos] != module->startChar)
            continue;
        // Stopping here leaves frameStart on the start character, so the bytes before it may be
        // dropped but the partial header survives. For NMEA (minLength 9), a '$' at 20 with 28
        // bytes in view has to wait, as 29 are needed.
        if (pos + module->minLength > module->viewLength)
            break; // wait for the rest of a possible header
        bool header = true;
        for (int32_t i = 1; i < module->minLength && header; ++i)
            header = inClass(module, module->view[pos + i]);
        if (header) {
            module->frameStart = pos;
            module->scanPos = pos + 1;
            module->headerFound = 1;
            if (module->type == JX_MODULE_NORVANE)
                JX_LOGD("norvane Get Header ");
            return true;
        }
    }
    module->frameStart = pos;
    module->scanPos = pos;
    return false;
}

// scanEnd answers 1 for a full frame, 0 for more bytes needed and -1 for a bad frame. On 0 the
// header and scanPos are kept, so the next call continues the scan; on -1 the search restarts one
// byte further on, as a real start may lie inside the rejected text.
int textFind(St_module_t *module)
{
    if (module->found)
        return 1;
    for (;;) {
        if (!module->headerFound && !findHeader(module))
            return 0;
        const int end = module->scanEnd(module);
        if (end > 0) {
            module->found = 1;
            JX_LOGD("%s report has data", module->name);
            return 1;
        }
        if (end == 0)
            return 0;
        module->ops->skipByte(module);
    }
}

int nmeaScanEnd(St_module_t *module)
{
    const char *view = module->view;
    const int32_t start = module->frameStart;
    int32_t i = module->scanPos;
    // The four bytes of look-ahead cover two checksum digits, CR and LF after a '*', so the reads
    // below stay inside the view.
    for (; i + 4 < module->viewLength; ++i) {
        const char c = view[i];
        if (!inClass(module, c) || i - start > module->maxLength)
            return -1;
        if (c != '*')
            continue;
        if (view[i + 3] != '\r' || view[i + 4] != '\n')
            return -1;
        uint32_t given = 0;
        // The CR checked above ends this loop after at most two digits.
        for (int32_t k = i + 1; k < module->viewLength && jx_hex_digit(view[k]) >= 0 && given <= 0x0FFFFFFFu; ++k)
            given = given * 16 + uint32_t(jx_hex_digit(view[k]));
        // The checksum covers what lies between '$' and '*'. With '*' 65 bytes after the start,
        // that is 64 bytes, and the frame is 70 bytes long including CR LF.
        if (given != nmeaChecksum(view + start + 1, i - start - 1))
            return -1;
        module->scanPos = i + 5;
        return 1;
    }
    // Position i has not been judged yet, so the next call starts with it once more bytes are in.
    module->scanPos = i;
    return 0;
}

int norvaneScanEnd(St_module_t *module)
{
    const char *view = module->view;
    const int32_t start = module->frameStart;
    int32_t i = module->scanPos;
    // Ten bytes of look-ahead: eight checksum digits, CR and LF.
    for (; i + 10 < module->viewLength; ++i) {
        const char c = view[i];
        if (c != '*' && !inClass(module, c)) {
            JX_LOGD("norvane no alpha data [%.16s], [0x%x], ", view + start, static_cast<unsigned char>(c));
            JX_LOGD("norvane Get error ");
            return -1;
        }
        if (i - start > module->maxLength) {
            JX_LOGD("norvane max data outof range");
            return -1;
        }
        if (c != '*')
            continue;
        // Eight class characters, then CR LF; a checksum that is not eight hex digits never matches.
        uint32_t given = 0;
        bool hex = true;
        for (int32_t k = i + 1; k <= i + 8; ++k) {
            if (!inClass(module, view[k]))
                return -1;
            const int digit = jx_hex_digit(view[k]);
            hex = hex && digit >= 0;
            given = given * 16 + uint32_t(digit < 0 ? 0 : digit);
        }
        if (view[i + 9] != '\r' || view[i + 10] != '\n')
            return -1;
        // The CRC is taken over the bytes between '#' and '*', leaving both out. Eight hex digits
        // fill the 32 bits of given exactly, so nothing is shifted out.
        const uint32_t crc = receiverCrc32(view + start + 1, i - start - 1);
        if (!hex || crc != given) {
            JX_LOGD("norvane crc 0x%08x, given %.8s", crc, view + i + 1);
            return -1;
        }
        module->scanPos = i + 10; // through the CR; the LF is skipped by the next search
        return 1;
    }
    module->scanPos = i;
    return 0;
}

// Has no checksum to test: a line is accepted when only class characters stand between '$' and CR
// LF.
int plainScanEnd(St_module_t *module)
{
    const char *view = module->view;
    const int32_t start = module->frameStart;
    int32_t i = module->scanPos;
    for (; i + 1 < module->viewLength; ++i) {
        const char c = view[i];
        if (c == '\r') {
            if (view[i + 1] != '\n')
                return -1;
            module->scanPos = i + 1; // through the CR
            return 1;
        }
        if (!inClass(module, c))
            return -1;
        if (i - start > module->maxLength) {
            JX_LOGD("Plaintxt size %d is max than %d", i - start, module->maxLength);
            return -1;
        }
    }
    module->scanPos = i;
    return 0;
}

const St_module_ops_t kTextOps = {baseReset, baseDataAdded, textFind, baseGet, baseEnoughData, baseSkipByte};

// ------------------------------------------------------------------ binary module

int binaryFind(St_module_t *module)
{
    if (module->found)
        return 1;
    const auto *view = reinterpret_cast<const uint8_t *>(module->view);
    int32_t pos = module->frameStart;
    // More than 28 bytes must remain, which also keeps the length bytes at offsets 8 and 9 within
    // the view.
    for (; module->viewLength - pos > kBinaryHeader; ++pos) {
        if (view[pos] != 0xAA || view[pos + 1] != 0x44 || view[pos + 2] != 0x12 || view[pos + 3] != 0x1C)
            continue;
        // Low byte first: 0x2C 0x00 gives a message of 44 bytes and a frame of 28 + 44 + 4 = 76.
        const int32_t message = view[pos + 8] | view[pos + 9] << 8;
        // The range test keeps a chance match of the four start bytes from making the search wait
        // for a huge frame.
        if (message < kBinaryMinMessage || message > kBinaryMaxMessage)
            continue;
        const int32_t total = kBinaryHeader + message + kBinaryCrc;
        if (pos + total > module->viewLength)
            break; // wait for the whole frame
        const uint8_t *crcBytes = view + pos + kBinaryHeader + message;
        const uint32_t given = uint32_t(crcBytes[0]) | uint32_t(crcBytes[1]) << 8 | uint32_t(crcBytes[2]) << 16
            | uint32_t(crcBytes[3]) << 24;
        // The CRC spans header and message, start bytes included, unlike the text formats. On a
        // mismatch the search moves on by one byte, since a real frame may begin inside the false
        // one.
        if (receiverCrc32(module->view + pos, kBinaryHeader + message) == given) {
            module->frameStart = pos;
            module->scanPos = pos + total;
            module->found = 1;
            return 1;
        }
    }
    module->frameStart = pos;
    module->scanPos = pos;
    return 0;
}

const St_module_ops_t kBinaryOps = {baseReset, baseDataAdded, binaryFind, baseGet, baseEnoughData, baseSkipByte};

void setupModule(St_module_t *module, int32_t type, const char *name, int32_t minLength, int32_t maxLength,
                 const St_module_ops_t *ops)
{
    module->type = type;
    snprintf(module->name, sizeof module->name, "%s", name);
    module->minLength = minLength;
    module->maxLength = maxLength;
    module->ops = ops;
}

// Only the table's address is stored, so the class table must outlive the module.
void setupText(St_module_t *module, int32_t type, const char *name, int32_t minLength, int32_t maxLength,
               char startChar, const ClassTable &classes, int (*scanEnd)(St_module_t *))
{
    setupModule(module, type, name, minLength, maxLength, &kTextOps);
    module->startChar = startChar;
    module->classTable = classes.data();
    module->scanEnd = scanEnd;
}

// ------------------------------------------------------------------ buffer

void resetAll(CPBuf *buffer)
{
    for (St_module_t *module : buffer->modules) {
        if (module)
            module->ops->reset(module, buffer->buffer, buffer->fill);
    }
}

// Costs a full new search in every module, because all their positions refer to the bytes before
// the move. memmove is needed as the two ranges may overlap.
void dropFront(CPBuf *buffer, int32_t count)
{
    if (count > buffer->fill)
        count = buffer->fill;
    memmove(buffer->buffer, buffer->buffer + count, size_t(buffer->fill - count));
    buffer->fill -= count;
    buffer->buffer[buffer->fill] = '\0';
    resetAll(buffer);
}

} // namespace

void jx_module_setup_nmea(St_module_t *module)
{
    setupText(module, JX_MODULE_NMEA, "NMEA", 9, kNmeaMax, '$', kNmeaClass, nmeaScanEnd);
}

void jx_module_setup_norvane(St_module_t *module)
{
    setupText(module, JX_MODULE_NORVANE, "Norvane", 10, kNorvaneMax, '#', kNorvaneClass, norvaneScanEnd);
}

void jx_module_setup_plaintxt(St_module_t *module)
{
    setupText(module, JX_MODULE_PLAINTXT, "PlainTxt", 2, kPlainMax, '$', kPlainClass, plainScanEnd);
}

void jx_module_setup_binary(St_module_t *module)
{
    setupModule(module, JX_MODULE_BINARY, "Norvanebinary", kBinaryHeader, kBinaryMaxMessage, &kBinaryOps);
}

// The buffer keeps only the pointer, so the module must outlive its use here and have its ops set
// beforehand. The reset points it at the bytes already buffered, which it then searches too.
int CPBuf_AddModule(CPBuf *buffer, St_module_t *module)
{
    if (!buffer)
        return -1;
    if (!module || !module->ops)
        return -3;
    for (int index = 0; index < JX_CPBUF_MODULES; ++index) {
        if (!buffer->modules[index]) {
            buffer->modules[index] = module;
            JX_LOGD("add module %s at index %d", module->name, index);
            break;
        }
    }
    module->ops->reset(module, buffer->buffer, buffer->fill);
    return 0;
}

// modules must point to at least JX_RECEIVER_MODULES elements. A failure returns the 1-based
// position of the module that could not be added; null modules give 1 as well.
int CPBuf_AddReceiverModules(CPBuf *buffer, St_module_t *modules)
{
    if (!modules)
        return 1;
    void (*const setups[JX_RECEIVER_MODULES])(St_module_t *) = {jx_module_setup_nmea, jx_module_setup_norvane,
                                                                 jx_module_setup_plaintxt, jx_module_setup_binary};
    for (int index = 0; index < JX_RECEIVER_MODULES; ++index) {
        // Clears the fields that a setup leaves alone, such as the text-only ones of the binary
        // module.
        memset(&modules[index], 0, sizeof modules[index]);
        setups[index](&modules[index]);
        if (CPBuf_AddModule(buffer, &modules[index]) != 0)
            return index + 1;
    }
    return 0;
}

int CPBuf_Receive(CPBuf *buffer, const char *bytes, int32_t count)
{
    if (!buffer)
        return -1;
    if (!bytes || count < 0)
        return -2;
    if (count > JX_CPBUF_MAX_PIECE)
        return -3;
    // When the piece would overfill the buffer, only the newest JX_CPBUF_KEEP bytes stay and the
    // older ones are lost. The source offset is not negative only while JX_CPBUF_MAX_FILL less
    // JX_CPBUF_MAX_PIECE is no smaller than about JX_CPBUF_KEEP, so change these constants
    // together.
    if (buffer->fill + count > JX_CPBUF_MAX_FILL) {
        memmove(buffer->buffer, buffer->buffer + buffer->fill - JX_CPBUF_KEEP, JX_CPBUF_KEEP);
        buffer->fill = JX_CPBUF_KEEP;
        memcpy(buffer->buffer + buffer->fill, bytes, size_t(count));
        buffer->fill += count;
        buffer->buffer[buffer->fill] = '\0';
        resetAll(buffer);
        return 0;
    }
    memcpy(buffer->buffer + buffer->fill, bytes, size_t(count));
    buffer->fill += count;
    buffer->buffer[buffer->fill] = '\0';
    for (St_module_t *module : buffer->modules) {
        if (module)
            module->ops->dataAdded(module, count);
    }
    return 0;
}

int CPBuf_HasFrame(CPBuf *buffer)
{
    if (!buffer)
        return -1;
    // Bytes before the smallest frameStart are of no use to any module. They are dropped only once
    // they exceed JX_CPBUF_KEEP, since each drop makes all modules search again. Without modules
    // the value stays -1 and nothing is dropped.
    int32_t smallestStart = -1;
    for (St_module_t *module : buffer->modules) {
        if (module && (smallestStart < 0 || module->frameStart < smallestStart))
            smallestStart = module->frameStart;
    }
    if (smallestStart > JX_CPBUF_KEEP)
        dropFront(buffer, smallestStart);

    // Of the modules with a complete frame, the one whose frame starts first: taking a later frame
    // first would drop the earlier one with the bytes before it.
    St_module_t *first = nullptr;
    for (St_module_t *module : buffer->modules) {
        // find has to run before the comparison because it moves frameStart. With complete frames
        // at 120 and 40, the one at 40 is chosen.
        if (module && module->minLength <= buffer->fill && module->ops->find(module)
            && (!first || module->frameStart < first->frameStart))
            first = module;
    }
    if (!first)
        return 0;
    buffer->current = first;
    return 1;
}

// Call after CPBuf_HasFrame has returned 1, which selects the module. Returns the frame length, -1
// without a selected module or when the copy step fails, -2 when the frame is no longer there, and
// -3 when it does not fit.
int CPBuf_GetData(CPBuf *buffer, int32_t *type, char *destination, int32_t capacity, int32_t *length)
{
    if (!buffer || !buffer->current)
        return -1;
    St_module_t *module = buffer->current;
    // Bytes received since CPBuf_HasFrame may have shifted the buffer and reset the module, so the
    // frame is looked up again; if nothing has changed, find returns at once.
    if (!module->ops->find(module)) {
        buffer->current = nullptr;
        return -2;
    }
    if (type)
        *type = module->type;
    int32_t frameLength = 0;
    int32_t offset = 0;
    int32_t consumed = 0;
    const int got = module->ops->get(module, destination, capacity, &frameLength, &offset, &consumed);
    if (got < 0 || consumed <= 0) {
        buffer->fill = 0;
        buffer->buffer[0] = '\0';
        resetAll(buffer);
        JX_LOGE("Erro for get data, return len is %d", consumed);
        return -1;
    }
    // Done before the fit is judged, so a frame too large for the caller cannot block the ones
    // behind it. length is still set then, and a capacity of length + 1 would have been enough.
    dropFront(buffer, consumed);
    if (length)
        *length = frameLength;
    if (got > 0) {
        JX_LOGE("frame of %d bytes (%s) does not fit %d bytes: dropped", frameLength, module->name, capacity);
        return -3;
    }
    return frameLength;
}

// Keeps the buffered bytes; the modules just search them again from the front.
int CPBuf_ResetModules(CPBuf *buffer)
{
    if (!buffer)
        return -1;
    resetAll(buffer);
    return 0;
}

// Wipes the module pointers along with the bytes, so modules must be added again before frames can
// be found.
void CPBuf_Clear(CPBuf *buffer)
{
    if (!buffer)
        return;
    memset(buffer, 0, sizeof *buffer);
}
