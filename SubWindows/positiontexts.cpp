/*
 * Holds two read-only name tables indexed by the numeric code itself, so entry order carries the
 * meaning and callers must check the range before they index.
 */
#include "positiontexts.h"

const char *const ggaQualityNames[kGgaQualityNameCount] = {
    "Invalid", "Single", "PSRDIF or SBAS", "PPS & Valid", "RTK Fixed", "RTK Float", "INS", "Fixed Pos",
};

const char *const posTypeNames[kPosTypeNameCount] = {
    "NONE",         "FIXEDPOS",    "FIXEDHEIGHT", "DOPPLER_VELOCITY", "SINGLE",        "PSRDIFF",
    "SBAS",         "L1_FLOAT",    "IONOFREE_FLOAT", "NARROW_FLOAT",  "L1_INT",        "WIDE_INT",
    "NARROW_INT",   "INS",         "INS_PSRSP",   "INS_PSRDIFF",      "INS_RTKFLOA",   "INS_RTKFIXED",
    "PPP_CONVERAGE", "PPP",
};
