/*
 * Runs one TLS client connection over a non-blocking socket. The calls go in the order init, load,
 * connect, then reads and writes, then disconnect and free, all on one St_tls_t whose ready and
 * socket fields tell each call whether it may run. mbedtls does the record work and reaches the
 * socket through two callbacks that report "try again" instead of blocking, and the loops in
 * connect, write and read turn that answer into time limits and stop checks. A wake travels
 * through an event descriptor into the woken flag, which the read loop consumes.
 */
#include "jx_tls.h"

#include "jx_log.h"
#include "jx_os.h"
#include "jx_tcp.h"

#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Whole milliseconds of the kit's counter, used here only as differences between two calls.
int64_t nowMs()
{
    return jx_micro_counter() / 1000;
}

// True when the mbedtls call has not failed but must be repeated; a handshake goes both ways, so
// either code can come up.
bool again(int result)
{
    return result == MBEDTLS_ERR_SSL_WANT_READ || result == MBEDTLS_ERR_SSL_WANT_WRITE;
}

// One short wait per call: the loops above count the time and see stop requests.
int sendCallback(void *context, const unsigned char *bytes, size_t length)
{
    auto *tls = static_cast<St_tls_t *>(context);
    // MSG_NOSIGNAL turns a write to a closed peer into EPIPE; without it SIGPIPE could end the
    // process.
    const ssize_t sent = ::send(tls->socket, bytes, length, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent >= 0)
        return int(sent);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return MBEDTLS_ERR_SSL_WANT_WRITE;
    return errno == EPIPE || errno == ECONNRESET ? MBEDTLS_ERR_NET_CONN_RESET : MBEDTLS_ERR_NET_SEND_FAILED;
}

int receiveCallback(void *context, unsigned char *buffer, size_t length)
{
    auto *tls = static_cast<St_tls_t *>(context);
    pollfd fds[2] = {{tls->socket, POLLIN, 0}, {tls->wakeFd, POLLIN, 0}};
    // The 100 ms slice is what gives the handshake and read loops their regular turn to check the
    // time and the stop request.
    const int ready = ::poll(fds, tls->wakeFd >= 0 ? 2 : 1, JX_TCP_WAIT_SLICE_MS);
    if (ready < 0)
        return errno == EINTR ? MBEDTLS_ERR_SSL_WANT_READ : MBEDTLS_ERR_NET_RECV_FAILED;
    // Reading resets the event counter to 0 and the next read fails with EAGAIN, which ends the
    // loop. Left undrained, the descriptor would stay readable and every later poll would return
    // at once.
    if (tls->wakeFd >= 0 && (fds[1].revents & POLLIN)) {
        uint64_t count = 0;
        while (::read(tls->wakeFd, &count, sizeof count) > 0) {
        }
        tls->woken = 1;
    }
    // Any event counts, not just POLLIN: after a hang-up or an error it is recv that tells which
    // one it was.
    if (!fds[0].revents)
        return MBEDTLS_ERR_SSL_WANT_READ;
    const ssize_t got = ::recv(tls->socket, buffer, length, MSG_DONTWAIT);
    if (got >= 0)
        return int(got); // 0: the peer closed
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return MBEDTLS_ERR_SSL_WANT_READ;
    return errno == ECONNRESET ? MBEDTLS_ERR_NET_CONN_RESET : MBEDTLS_ERR_NET_RECV_FAILED;
}

// Setting -1 makes a second call harmless and lets read, write and disconnect see that there is no
// connection.
void closeSocket(St_tls_t *tls)
{
    if (tls->socket >= 0)
        ::close(tls->socket);
    tls->socket = -1;
}

} // namespace

int jx_tls_init(St_tls_t *tls, const char *personalisation, bool wakeable)
{
    if (!tls)
        return -1;
    memset(tls, 0, sizeof *tls);
    // 0 is a valid descriptor number, so the zeroed fields need an explicit "none".
    tls->socket = -1;
    tls->wakeFd = -1;
    mbedtls_ssl_init(&tls->ssl);
    mbedtls_ssl_config_init(&tls->config);
    mbedtls_x509_crt_init(&tls->ca);
    mbedtls_x509_crt_init(&tls->clientCert);
    mbedtls_pk_init(&tls->clientKey);
    mbedtls_ctr_drbg_init(&tls->drbg);
    mbedtls_entropy_init(&tls->entropy);
    // Set once every object is initialised and before the first step that can fail, because
    // jx_tls_free does nothing while ready is 0 and the failure paths below rely on it.
    tls->ready = 1;
    JX_LOGI("\n  . Seeding the random number generator...");
    const auto *custom = reinterpret_cast<const unsigned char *>(personalisation);
    const int seeded = mbedtls_ctr_drbg_seed(&tls->drbg, mbedtls_entropy_func, &tls->entropy, custom,
                                             personalisation ? strlen(personalisation) : 0);
    if (seeded != 0) {
        // Without a seeded generator no key exchange is worth anything: no connection.
        JX_LOGE(" failed\n  ! mbedtls_ctr_drbg_seed returned %d", seeded);
        jx_tls_free(tls);
        return -1;
    }
    if (wakeable) {
        // Non-blocking, so that neither the draining loop in receiveCallback nor the write in
        // jx_tls_wake can hang.
        tls->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (tls->wakeFd < 0) {
            jx_tls_free(tls);
            return -1;
        }
    }
    JX_LOGI(" ok");
    return 0;
}

// Belongs between jx_tls_init and jx_tls_connect, which hands the parsed chain, certificate and
// key to the TLS configuration.
int jx_tls_load(St_tls_t *tls, const char *caFile, const char *certFile, const char *keyFile)
{
    if (!tls || !tls->ready)
        return -1;
    if (!caFile || !*caFile) {
        JX_LOGE(" failed\n  ! no CA bundle is set");
        return -1;
    }
    const int parsed = mbedtls_x509_crt_parse_file(&tls->ca, caFile);
    // A positive result is the number of certificates in the bundle that could not be parsed: 2
    // means two were skipped and the others are usable, so only a negative one is an error.
    if (parsed < 0) {
        JX_LOGE(" failed\n  !  mbedtls_x509_crt_parse cacertPem returned -0x%x\n", unsigned(-parsed));
        return -1;
    }
    JX_LOGI(" ok (%d skipped)", parsed);
    // With just one of the two paths given, the client certificate is left out and the load still
    // succeeds.
    if (certFile && *certFile && keyFile && *keyFile) {
        // Stricter than for the bundle: a positive count fails too, as the client's own file has
        // to parse completely.
        const int cert = mbedtls_x509_crt_parse_file(&tls->clientCert, certFile);
        if (cert != 0) {
            JX_LOGE(" failed\n  !  mbedtls_x509_crt_parse caServerCrt returned %d\n", cert);
            return -1;
        }
        // No password is passed, so an encrypted key file fails here.
        const int key = mbedtls_pk_parse_keyfile(&tls->clientKey, keyFile, nullptr);
        if (key != 0) {
            JX_LOGE(" failed\n  !  mbedtls_pk_parse_key caServerKey returned %d\n", key);
            return -1;
        }
        tls->ownCert = 1;
        JX_LOGI(" ok");
    }
    return 0;
}

int jx_tls_connect(St_tls_t *tls, const char *host, int32_t port)
{
    if (!tls || !tls->ready || !host)
        return -1;
    JX_LOGI("  . Connecting to tcp/%s/%d...", host, port);
    // Drops a socket left from an earlier connect, so its descriptor does not leak when the field
    // is overwritten.
    closeSocket(tls);
    tls->socket = jx_ConnectTCP(host, port);
    if (tls->socket < 0) {
        JX_LOGE(" failed\n  ! mbedtls_net_connect returned %d\n", MBEDTLS_ERR_NET_CONNECT_FAILED);
        return -1;
    }
    JX_LOGI(" ok");
    JX_LOGI("  . Setting up the SSL/TLS structure...");
    int result = mbedtls_ssl_config_defaults(&tls->config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                             MBEDTLS_SSL_PRESET_DEFAULT);
    if (result != 0) {
        JX_LOGE(" failed\n  ! mbedtls_ssl_config_defaults returned %d\n", result);
        closeSocket(tls);
        return -1;
    }
    // With this mode the handshake itself fails when the server's chain does not lead to the CA
    // bundle or the name set below does not match.
    mbedtls_ssl_conf_authmode(&tls->config, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(&tls->config, &tls->ca, nullptr);
    mbedtls_ssl_conf_rng(&tls->config, mbedtls_ctr_drbg_random, &tls->drbg);
    if (tls->ownCert && mbedtls_ssl_conf_own_cert(&tls->config, &tls->clientCert, &tls->clientKey) != 0) {
        JX_LOGE(" failed\n  ! the client certificate and key do not go together\n");
        closeSocket(tls);
        return -1;
    }
    result = mbedtls_ssl_setup(&tls->ssl, &tls->config);
    if (result != 0) {
        JX_LOGE(" failed\n  ! mbedtls_ssl_setup returned %d\n", result);
        closeSocket(tls);
        return -1;
    }
    // The name serves twice: it is sent to the server as the requested host and compared with the
    // names in its certificate.
    result = mbedtls_ssl_set_hostname(&tls->ssl, host);
    if (result != 0) {
        JX_LOGE(" failed\n  ! mbedtls_ssl_set_hostname returned %d\n", result);
        closeSocket(tls);
        return -1;
    }
    // From here mbedtls holds pointers into this instance (the configuration, and tls itself for
    // the callbacks), so the structure must not be moved or copied while in use.
    mbedtls_ssl_set_bio(&tls->ssl, tls, sendCallback, receiveCallback, nullptr);

    JX_LOGI("  . Performing the SSL/TLS handshake...");
    const int64_t start = nowMs();
    while ((result = mbedtls_ssl_handshake(&tls->ssl)) != 0) {
        // A stop request and the time limit leave by the same path as a real failure, so the
        // logged code may then be just "want read" or "want write".
        if (!again(result) || jx_task_stop_requested() || nowMs() - start >= JX_TLS_HANDSHAKE_LIMIT_MS) {
            char reason[128];
            mbedtls_strerror(result, reason, sizeof reason);
            JX_LOGE(" failed\n  ! mbedtls_ssl_handshake returned -0x%x (%s)\n", unsigned(-result), reason);
            closeSocket(tls);
            return -1;
        }
    }
    JX_LOGI("\n ok");
    JX_LOGI("  . Verifying peer X.509 certificate...");
    const uint32_t flags = mbedtls_ssl_get_verify_result(&tls->ssl);
    if (flags != 0) {
        JX_LOGE(" failed\n  ! the server certificate is not trusted (0x%x)", flags);
        closeSocket(tls);
        return -1;
    }
    JX_LOGI(" ok");
    // Forgets a wake that was drained during the handshake; otherwise the first jx_tls_read could
    // end early.
    tls->woken = 0;
    return 0;
}

// The limit is on silence, not on the whole transfer: each accepted part restarts the clock, so a
// slow but moving peer can take longer than 30 s. After -1 some bytes may already be out, and the
// socket stays open until jx_tls_disconnect or jx_tls_free.
int32_t jx_tls_write(St_tls_t *tls, const uint8_t *bytes, int32_t length)
{
    if (!tls || !tls->ready || tls->socket < 0 || !bytes || length <= 0)
        return -1;
    int32_t written = 0;
    int64_t quietSince = nowMs();
    while (written < length) {
        // One call takes at most one record: with 16384-byte records, 40000 bytes go as 16384,
        // 16384 and 7232. After "try again" mbedtls expects the same pointer and length, which
        // holds because written moves only on success.
        const int result = mbedtls_ssl_write(&tls->ssl, bytes + written, size_t(length - written));
        if (result > 0) {
            written += result;
            quietSince = nowMs();
            continue;
        }
        if (!again(result) || jx_task_stop_requested() || nowMs() - quietSince >= JX_TCP_SILENCE_LIMIT_MS)
            return -1;
        // sendCallback does not wait, so without this poll a full send buffer would make the loop
        // spin.
        pollfd fd{tls->socket, POLLOUT, 0};
        ::poll(&fd, 1, JX_TCP_WAIT_SLICE_MS);
    }
    return written;
}

int32_t jx_tls_read(St_tls_t *tls, uint8_t *buffer, int32_t capacity, int32_t waitMs)
{
    if (!tls || !tls->ready || tls->socket < 0 || !buffer || capacity <= 0)
        return -1;
    const int64_t start = nowMs();
    // Each round tries to read before looking at the clock, so even a waitMs of 0 gets bytes that
    // are already there. The time is checked between slices: with waitMs 250 and a silent peer,
    // the rounds end near 100, 200 and 300 ms and the third returns 0.
    for (;;) {
        const int result = mbedtls_ssl_read(&tls->ssl, buffer, size_t(capacity));
        if (result > 0)
            return result;
        if (!again(result))
            return -1; // closed (0, close-notify, end of stream) or failed
        // Checked only when no data came, so received bytes go first; the flag then stays set and
        // cuts short the next wait that finds nothing.
        if (tls->woken) {
            tls->woken = 0;
            return 0;
        }
        if (jx_task_stop_requested() || nowMs() - start >= waitMs)
            return 0;
    }
}

// Touches only the event descriptor, never the TLS objects or woken, which belong to the reading
// thread. The instance must not be freed while another thread may still call this.
void jx_tls_wake(St_tls_t *tls)
{
    if (!tls || !tls->ready || tls->wakeFd < 0)
        return;
    const uint64_t one = 1;
    // Wakes add up in one counter, so several before a drain end a single wait. The result can be
    // ignored: a counter too full to add to is readable anyway.
    const ssize_t written = ::write(tls->wakeFd, &one, sizeof one);
    (void)written;
}

// Ends the connection only; certificates, generator and wake descriptor stay until jx_tls_free.
int jx_tls_disconnect(St_tls_t *tls)
{
    if (!tls || !tls->ready || tls->socket < 0)
        return 0;
    // One attempt: a peer that takes nothing must not hold the disconnect up.
    mbedtls_ssl_close_notify(&tls->ssl);
    closeSocket(tls);
    return 0;
}

void jx_tls_free(St_tls_t *tls)
{
    // A zeroed instance holds no descriptor: its zeros are no sockets to close.
    if (!tls || !tls->ready)
        return;
    // Closes without a close-notify; a caller that wants the peer told calls jx_tls_disconnect
    // first.
    closeSocket(tls);
    if (tls->wakeFd >= 0)
        ::close(tls->wakeFd);
    tls->wakeFd = -1;
    mbedtls_x509_crt_free(&tls->ca);
    mbedtls_x509_crt_free(&tls->clientCert);
    mbedtls_pk_free(&tls->clientKey);
    mbedtls_ssl_free(&tls->ssl);
    mbedtls_ssl_config_free(&tls->config);
    mbedtls_ctr_drbg_free(&tls->drbg);
    mbedtls_entropy_free(&tls->entropy);
    // Makes a second free do nothing and the other calls refuse the instance until it is
    // initialised again.
    tls->ready = 0;
}
