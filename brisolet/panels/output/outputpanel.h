#pragma once
// What the two output panels of the CONFIG receivers share: the port text of their port combo and
// the stop command.

#include <QString>

namespace OutputPanel {

// Stops the receiver's message output; sent at once, no reply awaited.
inline QString stopCommand()
{
    return QStringLiteral("unlog\r\n");
}

// Port combo index -> the port of a command line: " com1" .. " com3"; "当前" (index 0) and any
// other index give no port, so the line applies to the port the receiver talks on.
inline QString portText(int index)
{
    return index >= 1 && index <= 3 ? QStringLiteral(" com%1").arg(index) : QString();
}

} // namespace OutputPanel
