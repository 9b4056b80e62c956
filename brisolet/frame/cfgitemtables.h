#pragma once
// The item table of each receiver family (eRecType) and its form-description key suffix.

#include "cfgiteminfo.h"

// Null for a family without an item table.
const CfgItemTable *cfgItemTableForFamily(int recType);

// "_LZ9" for family 4, "_LZ7" for family 5, empty otherwise.
QString cfgFormKeySuffix(int recType);
