#pragma once
// Item table of the timing receivers (family 7).

#include "cfgiteminfo.h"

// Built on the first call with the titles in the language installed then; kept for the process.
const CfgItemTable &timingCmdItems();
