#pragma once
// The kit's plain TCP link (IPv4): opening with a bounded connect, bounded receives and sends that
// never block. Every wait is counted on the kit's clock in slices of at most 100 ms and ends early
// at the calling kit thread's stop request, so a silent peer never keeps a thread (or a stop)
// hanging.
//
// Two kinds of reading:
//   - logging in (jx_ReadTCP, jx_ReadTCPExact): the peer must send something within the retry
//     budget, the blockTime of the last jx_OpenTCP (a process-wide setting, as only one service runs
//     at a time);
//   - a running stream (jx_ReceiveTCP): one wait of about a second; the service counts silence and
//     takes a stream that stayed silent for JX_TCP_SILENCE_LIMIT_MS as lost (casters may say
//     nothing until they have a position).
// A socket is closed only by the operation that owns it (connect or disconnect); a thread that
// sees a failure shuts the socket down, so a descriptor is never reused under another thread.

#include <cstdint>

enum {
    JX_TCP_CONNECT_LIMIT_MS = 5000,
    JX_TCP_RECEIVE_WAIT_MS = 1000,
    JX_TCP_SILENCE_LIMIT_MS = 30000,
    JX_TCP_RETRY_STEP_MS = 100,
    JX_TCP_WAIT_SLICE_MS = 100,
    JX_TCP_WRITE_CALLS = 6,
};

enum {
    JX_TCP_NOTHING = 0,   // jx_ReceiveTCP: nothing arrived within the wait
    JX_TCP_FAILED = -1,   // the socket failed (or the argument was unusable)
    JX_TCP_CLOSED = -2,   // jx_ReceiveTCP: the peer closed its side
};

// Stores blockTime (seconds, at least 1) as the retry budget, then jx_ConnectTCP. Socket or -1.
int jx_OpenTCP(const char *host, int32_t port, int32_t blockTime);
// Resolves host (a name when it starts with a letter, else a dotted address), connects within
// JX_TCP_CONNECT_LIMIT_MS. Socket or -1.
int jx_ConnectTCP(const char *host, int32_t port);
// SO_REUSEADDR on, no linger, receive time-out JX_TCP_RECEIVE_WAIT_MS, TCP_NODELAY on. 0; -1.
int InitTCP(int socket);
// Waits at most waitMs of kit time for data, then one receive of up to size bytes: the count,
// JX_TCP_NOTHING, JX_TCP_CLOSED or JX_TCP_FAILED.
int jx_ReceiveTCP(int socket, char *buffer, int32_t size, int32_t waitMs);
// One receive of up to *size bytes that waits until data comes or nothing came for the retry
// budget (a closed peer is retried in 100 ms steps within the same budget): the count (also in
// *size), or -1.
int jx_ReadTCP(int socket, char *buffer, int32_t *size);
// Exactly size bytes, each wait bounded by limitMs of silence (0: the retry budget). size, or -1.
int jx_ReadTCPExact(int socket, char *buffer, int32_t size, int32_t limitMs = 0);
// Up to JX_TCP_WRITE_CALLS non-blocking sends of what is not out yet: the bytes sent (0 when none).
int jx_WriteTCP(int socket, const char *bytes, int32_t length);
// All bytes, in as many jx_WriteTCP rounds as needed while the retry budget allows: length, or -1
// when nothing moved for the whole budget or the socket failed.
int jx_WriteTCPRetry(int socket, const char *bytes, int32_t length);
// Closes a socket above 0. 0.
int jx_CloseTCP(int socket);
// Ends both directions without giving the descriptor up. 0.
int jx_ShutdownTCP(int socket);
// Waits at most ms of kit time (0: the silence limit) for the socket to become readable, then one
// receive: the count, or -1 (printing why on standard output).
int jx_ReadTCPTimeout(int socket, char *buffer, int32_t size, int32_t ms);
// The retry budget in milliseconds.
int32_t jx_tcp_retry_budget_ms();
// Waits at most ms of kit time until the socket (and, when wakeFd >= 0, that descriptor) is ready
// for events: 1 ready, 0 not (time up, woken, or stop request), -1 failed. *woken tells whether
// wakeFd fired (it is drained).
int jx_tcp_wait(int socket, short events, int32_t ms, int wakeFd = -1, bool *woken = nullptr);

// ------------------------------------------------------------------ byte sources
// Where the protocol readers of the kit take their bytes from: a socket, or in tests and fuzz
// targets a scripted stream, so that what a reader makes of the bytes can be checked without the
// network. receive: one receive of up to size bytes that waits at most waitMs for the first one:
// the count, JX_TCP_NOTHING when nothing came, JX_TCP_CLOSED or JX_TCP_FAILED.
struct St_jx_source_t
{
    int (*receive)(void *user, char *buffer, int32_t size, int32_t waitMs);
    void *user;
};
// A source over a socket (jx_ReceiveTCP).
St_jx_source_t jx_tcp_socket_source(int socket);
// jx_ReadTCP over a source, with budgetMs as the retry budget: the count (also in *size), or -1.
int jx_source_read(const St_jx_source_t *source, char *buffer, int32_t *size, int32_t budgetMs);
// jx_ReadTCPExact over a source, each wait bounded by limitMs of silence: size, or -1.
int jx_source_read_exact(const St_jx_source_t *source, char *buffer, int32_t size, int32_t limitMs);
