#pragma once
// Item table of the $CFG receivers: list 0 for family 5, list 1 for family 4 (without the
// interference-detection row), and the generic form descriptions shared by both lists.

#include "frame/cfgiteminfo.h"

struct CfgCmdItems
{
    CfgItemTable list0;   // family 5, 27 rows
    CfgItemTable list1;   // family 4, 26 rows
    // The descriptions of the generic form rows, by key (title, plus "_LZ7"/"_LZ9" where the
    // row's suffix flag is set). Both lists hold the same map.
    const QMap<QString, CfgFormDesc> &forms() const { return list0.forms; }
};

// Built on the first call with the titles in the language installed then; kept for the process.
const CfgCmdItems &cfgCmdItems();

// Fills an empty table: the 27 rows of list 0, the 26 of list 1, then the 14 descriptions.
void buildCfgCmdItems(CfgCmdItems &table);
