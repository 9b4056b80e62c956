#pragma once
// One TLS client connection through mbedtls over the kit's TCP link: the broker channel and the
// "ssl" transport are both made of it. The server must chain to the CA bundle and match the host
// name; a client certificate is presented when one is loaded.
//
// Waits never block for long: the socket callbacks wait at most 100 ms of real time per call and
// the loops above them count the kit's clock and end at a kit thread's stop request. A write to
// the wake descriptor ends the current wait of jx_tls_read at once (for a thread that also has
// other work, such as a send queue).

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include <cstdint>

enum { JX_TLS_HANDSHAKE_LIMIT_MS = 10000 };

struct St_tls_t
{
    int32_t socket;   // -1 when none
    int32_t wakeFd;   // -1 when none
    int32_t woken;    // a wait ended because of the wake descriptor
    int32_t ownCert;  // a client certificate is loaded
    int32_t ready;    // initialised
    mbedtls_ssl_context ssl;
    mbedtls_ssl_config config;
    mbedtls_x509_crt ca;
    mbedtls_x509_crt clientCert;
    mbedtls_pk_context clientKey;
    mbedtls_ctr_drbg_context drbg;
    mbedtls_entropy_context entropy;
};

// Initialises every object and seeds the generator (personalisation may be null). 0; -1 when
// seeding failed or the wake descriptor could not be made (everything is freed again).
int jx_tls_init(St_tls_t *tls, const char *personalisation, bool wakeable);
// Parses the CA bundle (required) and, when both are given, the client certificate and key. 0; -1.
int jx_tls_load(St_tls_t *tls, const char *caFile, const char *certFile, const char *keyFile);
// TCP, TLS set-up with required peer verification against the CA bundle and host as the expected
// name, handshake within JX_TLS_HANDSHAKE_LIMIT_MS. 0; -1 (the socket is closed again).
int jx_tls_connect(St_tls_t *tls, const char *host, int32_t port);
// All bytes, or -1 (the connection failed or nothing moved for the silence limit).
int32_t jx_tls_write(St_tls_t *tls, const uint8_t *bytes, int32_t length);
// Bytes read (up to capacity); 0 when nothing came within waitMs of kit time, the wait was woken
// or a stop was requested; -1 when the connection is lost or closed.
int32_t jx_tls_read(St_tls_t *tls, uint8_t *buffer, int32_t capacity, int32_t waitMs);
// Ends the current (or the next) wait of jx_tls_read. Safe from any thread.
void jx_tls_wake(St_tls_t *tls);
// Sends the close-notify alert and closes the socket when it is open. 0.
int jx_tls_disconnect(St_tls_t *tls);
// Closes the socket and frees every object. Does nothing to an instance never initialised (zeroed).
void jx_tls_free(St_tls_t *tls);
