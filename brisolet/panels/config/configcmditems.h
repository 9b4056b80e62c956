#pragma once
// Item table of the CONFIG command family (receiver families 1 and 2).

#include "frame/cfgiteminfo.h"

// Built on the first call with the titles in the language installed then; kept for the process.
// Its form-description map stays empty.
const CfgItemTable &configCmdItems();
