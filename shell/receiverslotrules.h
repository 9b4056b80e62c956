#pragma once
// Rules of the main window's receiver slots that need no widgets: the receiver family of a product
// name, the reset commands of the time-to-first-fix buttons, and how a command request is written to
// the application log.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ReceiverSlotRules {

// Receiver family (eRecType) of a product name, from the seven product-name lists (families 1 to 7):
// the longest prefix of at least five characters that equals an entry of a list decides, the lower
// family winning for a prefix of equal length; 8 when none does. `name` is shortened in place to the
// matching prefix, or to its first four characters when nothing matched (shorter names stay).
int recTypeOf(const QStringList lists[], int listCount, QString &name);

// The reset command of a time-to-first-fix button: kind 2 warm, 3 hot, anything else cold.
QByteArray ttffCommand(int kind);

// True when a command request carries credentials (a password, user name, key or login of a
// correction service): such a request is never written to the log in clear.
bool carriesCredentials(const QByteArray &bytes);

// The text of a command request for the log: the bytes as text, or, for a request that carries
// credentials, only its command word and its length.
QString commandLogText(const QByteArray &bytes);

} // namespace ReceiverSlotRules
