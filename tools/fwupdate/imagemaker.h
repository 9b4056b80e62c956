#pragma once
// Images for trying an update with no real firmware at hand: what the update window's file check
// takes for the receivers of a family and product name, and the simulated boot loaders accept.
// Their contents mean nothing to any receiver.
//
//   block image (families 5 and 6: with word sums and header CRCs; other families: without):
//       two blocks of different kinds, payloads of 12,000 and 5,001 bytes
//   package (product QD7A5): the eleven sections in slot order, numbered 1 to 11, version "1.0"

#include <QByteArray>
#include <QString>

namespace ImageMaker {
// The image for the family (an eRecType value) and product name, as the file check chooses its format.
QByteArray make(int family, const QString &productName);
} // namespace ImageMaker
