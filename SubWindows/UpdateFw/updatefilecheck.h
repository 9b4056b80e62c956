#pragma once
// The check of an update's files before any receiver is touched, as the update window runs it on
// its start button and fwupdate before it opens the link: the file check for the receivers' family
// and product name, and a size the family's flow sends (once begun, a flow takes an image that
// fills its read as too large, after the receiver was already reset). Plain code without widgets.

#include <QString>

namespace UpdateFileCheck {
// A FirmwareCheck code for the firmware file (family: an eRecType value). A family without an
// update flow has no firmware to take: TooLarge.
int firmware(const QString &path, int family, const QString &productName);
// A FirmwareCheck code for the loader file of the second product line's flow.
int loader(const QString &path, int family, const QString &productName);
} // namespace UpdateFileCheck
