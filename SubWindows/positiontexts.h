#pragma once
// Fix-type names of the position views (map and attitude windows): by GGA fix quality and by the
// decoder's position-type index. The texts are the receivers' own and are not translated.

constexpr int kGgaQualityNameCount = 8; // GGA fix quality 0 to 7
constexpr int kPosTypeNameCount = 20;   // position type index 0 to 19

extern const char *const ggaQualityNames[kGgaQualityNameCount];
extern const char *const posTypeNames[kPosTypeNameCount];
