#pragma once
// Sends one image to a receiver's boot loader by XMODEM-1K with the update worker's means: bytes
// leave by the worker's sendCmdRequestnew, replies come from its readByte, progress goes to its
// messages and progress bar, every wait runs on its clock and ends at once when the user stops.
// The protocol itself is XmodemSender.

#include <QString>

class DownLoadThread;

// Returns the bytes covered by accepted blocks, or a negative XmodemSender::Result. productName
// "QD7A5" starts in CRC mode at once (that flow has already seen the start request).
int xmodem1kSend(const char *data, int length, DownLoadThread *worker, int progressFrom, int progressTo,
                 const QString &productName);
