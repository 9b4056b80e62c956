#pragma once
// Plain text rules of the receiver's command replies, shared by the panel base and the host.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace CfgReply {

// Position of key in buffer; when key is absent, of fallbackKey (if given); -1 when neither is there.
int findKey(const QByteArray &buffer, const QByteArray &key, const QByteArray &fallbackKey = QByteArray());

// Buffer text (UTF-8) split at every CR LF, empty parts kept.
QStringList splitLines(const QByteArray &buffer);

// Reply line split at every comma, asterisk and blank, empty parts kept.
QStringList splitFields(const QString &line);

// One acknowledgement line: "$command,<command>,response: <response>*hh".
struct Ack
{
    bool valid = false;   // the line has the "$command," prefix and a response field
    QString command;      // the echoed command text
    QString response;     // the response field, blanks trimmed
};
Ack parseAck(const QString &line);

// True only when the acknowledgement's response field reads OK (letter case ignored);
// "OK" anywhere else in the line, such as inside an echoed name, does not count.
bool isAccepted(const Ack &ack);

// Same command text, ignoring letter case and runs of blanks.
bool sameCommand(const QString &a, const QString &b);

// True when the acknowledgement line answers the sent command line: its echoed command is the
// same text; a malformed acknowledgement without its response field answers the command it
// begins with.
bool echoesCommand(const QString &ackLine, const QString &sentLine);

// The command lines of a sent text (line ends removed, empty lines dropped).
QStringList commandLines(const QString &sentText);

// Stored command of a CONFIG listing line "$CONFIG,<key>,<command>*hh"; empty when the line
// is not a listing line.
QString listingCommand(const QString &line);

// Key field of a CONFIG listing line "$CONFIG,<key>,...", as written; empty when the line is
// not one.
QString listingKey(const QString &line);

// Editor text to the bytes that go to the receiver: every line end becomes exactly one CR LF, and
// a last line without one gets its CR LF.
QString toWireText(const QString &editorText);

} // namespace CfgReply

// ---- Replies of the $CFG command set ----
namespace CfgReply {

// One "$NAME,<fields>*hh" line of a $CFG receiver, checked.
struct CfgLine
{
    bool valid = false;    // begins with "$", ends in "*" and two hex digits that match the line
    QString name;          // "$CFGNAV"
    QString body;          // the text between the name's "," and "*" (empty when no fields)
    QStringList fields;    // body split at ",", empty parts kept; empty list when no fields
};
// line: one reply line without its line end. A missing or wrong checksum makes it invalid.
CfgLine parseCfgLine(const QString &line);

// True when a reply line ends in its checksum and the checksum matches: "$...*hh" (two hex
// digits, NMEA XOR) or a receiver log "#...*hhhhhhhh" (eight hex digits, the receivers' CRC-32 over
// the text between "#" and "*"). line: one reply line without its line end.
bool checksumMatches(const QString &line);

// The command name of a sent line, upper case without "$" ("$cfgmsg,0,1\r\n" -> "CFGMSG").
QString cfgCommandName(const QString &sentLine);

// Outcome of a $CFG set so far.
enum class AckState { Waiting, Accepted, Refused };
// Reads the complete lines of buffer in arrival order. A "$OK,<name>" line answers the first
// sent line of that name still unanswered, a bare "$OK" the first unanswered line; a "$FAIL" line
// for a sent command (or a bare "$FAIL") refuses the set at once. Acknowledgements of other
// commands, and lines whose checksum is wrong, answer nothing. Accepted once every sent line has
// its "$OK" (with nothing recorded as sent, one "$OK" of any name is needed).
AckState tallyAcks(const QByteArray &buffer, const QStringList &sentLines);

} // namespace CfgReply
