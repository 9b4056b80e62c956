#pragma once
// Line writer of the tools' plain log files ("NtripClient.log", "CloudChipSDKcommon.log").

#include <cstdio>

// Writes "[YYYY-MM-DD hh:mm:ss]: " and the formatted text with one write call (the callers' formats
// end in "\n"). Returns -1 for a null stream or a text that cannot be formatted, otherwise the number
// of whole lines written (1, or 0 when the write failed). No flush; the owner closes the stream.
int writeLogFile(FILE *file, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
