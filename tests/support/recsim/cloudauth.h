#pragma once
// The test-only authentication scheme shared by the simulated cloud-chip receivers (recsim family
// "cloud") and the test cloud service. Real receivers and the real service use their own secret
// scheme; this one only has to behave like it from the kit's side:
//
//   per-receiver key   K = HMAC-SHA256(secret, serial number)         (secret: defaultSecret(), or
//                                                                       recsim option "cloud.secret")
//   digest of text     D = HMAC-SHA256(K, text)                        32 bytes
//   signature of text  S = HMAC-SHA384(K, text)                        48 bytes
//
// Receiver commands and replies (hex digits upper case; the kit accepts either case):
//   "$JXAuth,1.0,10,0,<n>,<text>"  ->  "$JXAUTH,1.0,10,0,160,<hex D><hex S>"
//       text: the probe challenge, the service's 8-character login salt, the MQTT challenge, or
//       the hex text of a request to sign. The login therefore carries D and S over the salt, and
//       the MQTT password is made from D over the MQTT challenge.
//   "$JXAuth,1.0,9,0,<n>,<R><Sx>"  ->  "$JXAUTH,1.0,9,0,160,<R><Sx>" when Sx is the hex text of
//       S over R (R: 64 hex characters, the signed head of a service message; Sx: 96 hex
//       characters, the service's signature), otherwise "$JXAUTH,1.0,9,-3,0," (wrong signature).
//   A command that does not fit this form gets status -2 and no data.
//
// A test service signs its replies with S over R and checks a login with D and S over its salt,
// using the key of the serial number the kit logs in with. The kit refuses to write texts that
// are not visible ASCII without a comma, so a test service sends a salt of 8 such characters.

#include <QByteArray>

namespace cloudauth {

QByteArray defaultSecret();
QByteArray receiverKey(const QByteArray &serial, const QByteArray &secret = defaultSecret());
QByteArray digest(const QByteArray &key, const QByteArray &text);
QByteArray signature(const QByteArray &key, const QByteArray &text);
// hex(D) + hex(S): the 160 data characters of a type-10 reply.
QByteArray replyData(const QByteArray &key, const QByteArray &text);
// R + Sx as the kit sends it for verification: R the hex text of the first 32 bytes of a message
// (64 characters), Sx the hex text of S over R (96 characters).
QByteArray verificationText(const QByteArray &key, const QByteArray &head32);
// True when text is R + Sx with Sx the hex text of S over R.
bool verify(const QByteArray &key, const QByteArray &text);

} // namespace cloudauth
