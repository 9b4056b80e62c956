#pragma once
// What fwupdate checks before it opens the link, so that nothing reaches a receiver unless the
// update window would start the same update: every image given must pass the window's own check
// for the family and product name (updatefilecheck.h). A refused image ends the program at once,
// with the check's reason; no link is opened, no byte sent.
//
// With --xmodem the image goes straight to a waiting XMODEM-1K receiver. Given --family, it must
// pass the window's check for that family and product like any other; without one the format is
// unknown, and the image only has to be a regular file within the sizes any update sends (at least
// a block header's 32 bytes, less than the largest image a flow reads). The image is then read
// here, through the check's own open, so the transfer never opens anything itself.

#include <QByteArray>
#include <QString>

namespace Preflight {
struct Request
{
    bool xmodemOnly = false;
    bool familyGiven = false; // --xmodem: check the image as this family's
    int family = 1;
    QString productName;
    QString image;
    QString loader; // empty when the flow sends none
};

struct Verdict
{
    bool passed = false;
    QString refusal;          // why not, as one line
    QByteArray transferImage; // --xmodem: the image, read whole
};

Verdict check(const Request &request);
// What a FirmwareCheck code means, for the refusal line.
QString reason(int code);
} // namespace Preflight
