#pragma once
// The receiver-output frame cutter: a fixed 8,192-byte buffer and pluggable parser modules (NMEA
// sentences, the receivers' ASCII logs, plain text lines, binary frames). Each module scans the
// shared buffer on its own for its frame kind; the cutter hands out the complete, checked frame
// that starts first and drops the bytes up to its end. Bytes no module can use are skipped and
// eventually dropped. No allocation, no locking: a CPBuf belongs to one thread.

#include <cstdint>

enum {
    JX_CPBUF_SIZE = 8192,
    JX_CPBUF_MAX_FILL = JX_CPBUF_SIZE - 1, // a NUL always follows the last byte
    JX_CPBUF_KEEP = 2048,                  // bytes kept when the buffer would overflow
    JX_CPBUF_MAX_PIECE = JX_CPBUF_MAX_FILL - JX_CPBUF_KEEP, // longest piece one receive takes
    JX_CPBUF_MODULES = 10,
};

enum {
    JX_MODULE_NMEA = 1,
    JX_MODULE_NORVANE = 3,   // the receivers' ASCII logs
    JX_MODULE_PLAINTXT = 7,  // "$" text lines without checksum
    JX_MODULE_BINARY = 8,    // the receivers' binary frames
};

struct St_module_t;

struct St_module_ops_t
{
    void (*reset)(St_module_t *module, const char *buffer, int32_t length);
    void (*dataAdded)(St_module_t *module, int32_t count);
    int (*find)(St_module_t *module); // 1: a complete, checked frame waits; 0: none yet
    // Copies the found frame when it fits destination with its NUL. 0 copied; 1 found but too
    // long (not copied); -1 no frame (the module resynchronises). Length, offset of its first
    // byte and bytes consumed up to its end are reported for 0 and 1.
    int (*get)(St_module_t *module, char *destination, int32_t capacity, int32_t *length, int32_t *offset,
               int32_t *consumed);
    bool (*enoughData)(const St_module_t *module);
    void (*skipByte)(St_module_t *module); // resynchronise: the candidate starts one byte later
};

struct St_module_t
{
    int32_t type;
    char name[32];
    const char *view;     // the CPBuf's buffer
    int32_t viewLength;   // bytes of it the module knows of
    int32_t frameStart;   // where the current candidate begins
    int32_t scanPos;      // checked up to here; after a found frame, just past it
    int32_t minLength;
    int32_t maxLength;
    int32_t found;
    const St_module_ops_t *ops;
    // module data
    int32_t headerFound;
    char startChar;                  // text modules: '$' or '#'
    const uint8_t *classTable;       // text modules: 256 entries, 1 for a byte allowed inside a frame
    int (*scanEnd)(St_module_t *module); // text modules: 1 frame ends here, 0 more data needed, -1 resynchronise
};

struct CPBuf
{
    char buffer[JX_CPBUF_SIZE];
    St_module_t *current;
    int32_t fill;
    St_module_t *modules[JX_CPBUF_MODULES];
};

// 0; -3 null module; -1 null buffer. A full table takes nothing; the module is reset either way.
int CPBuf_AddModule(CPBuf *buffer, St_module_t *module);
// 0; -1 null buffer; -2 null bytes or a negative count; -3 a piece longer than JX_CPBUF_MAX_PIECE.
int CPBuf_Receive(CPBuf *buffer, const char *bytes, int32_t count);
// 1 when a module reports a complete frame (the one starting first becomes current); 0 none; -1 null.
int CPBuf_HasFrame(CPBuf *buffer);
// Copies the current frame into destination (capacity bytes, NUL included) and drops the bytes up
// to its end. The frame length; -1 no frame or the get failed; -2 the current module no longer
// reports one; -3 the frame does not fit the destination: dropped, logged, its length reported.
int CPBuf_GetData(CPBuf *buffer, int32_t *type, char *destination, int32_t capacity, int32_t *length);
int CPBuf_ResetModules(CPBuf *buffer); // 0; -1 null
// Forgets the modules and the buffered bytes.
void CPBuf_Clear(CPBuf *buffer);

enum { JX_RECEIVER_MODULES = 4 };
// Sets up the four modules of receiver output (NMEA, ASCII logs, plain text, binary: in this order)
// in modules[0..3] and adds them. 0; otherwise the position (1 to 4) of the module refused.
int CPBuf_AddReceiverModules(CPBuf *buffer, St_module_t *modules);

// Fill a zeroed module of each kind.
void jx_module_setup_nmea(St_module_t *module);
void jx_module_setup_norvane(St_module_t *module);
void jx_module_setup_plaintxt(St_module_t *module);
void jx_module_setup_binary(St_module_t *module);
