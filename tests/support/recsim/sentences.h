#pragma once
// Receiver line builders with correct checksums, for the simulated receiver's replies and streams.

#include <QByteArray>

namespace recsim {

// "$" + body + "*" + two upper-case hex digits of the NMEA XOR checksum + CR LF.
// `body` is the text between "$" and "*" (a leading "$" is tolerated and not covered).
QByteArray nmeaSentence(const QByteArray &body);

// The receivers' ASCII log: "#" + header + ";" + body + "*" + eight lower-case hex digits of the
// receivers' CRC-32 over the text between "#" and "*" + CR LF. `header` is the log name and its
// nine header fields separated by commas (a leading "#" is tolerated).
QByteArray asciiLog(const QByteArray &header, const QByteArray &body);

// Sets the checksum of one "$..." or "#..." line (with or without its line end, with or without a
// checksum already): the result carries the correct checksum and the original line end (CR LF when
// it had none). Other lines come back unchanged.
QByteArray fixChecksum(const QByteArray &line);

// fixChecksum applied to every line of a text (lines end at LF; a CR before it is kept).
QByteArray fixChecksums(const QByteArray &text);

// The usual command acknowledgement "$command,<command>,response: OK*hh\r\n".
QByteArray commandResponse(const QByteArray &command, const QByteArray &response = "OK");

// A text capture of receiver output as the receiver sent it: the capture's comment lines ("#" alone
// or "# ...") and empty lines dropped, every line ended with CR LF.
QByteArray receiverOutputOf(const QByteArray &capture);

} // namespace recsim
