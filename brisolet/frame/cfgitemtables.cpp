/*
 * Picks the item table and form-key suffix for a receiver family number; families 1 and 2 share
 * one table, and the returned pointers refer to shared tables that callers must not delete.
 */
#include "cfgitemtables.h"

#include "panels/cfg/cfgcmditems.h"
#include "panels/config/configcmditems.h"
#include "timingcmditems.h"

const CfgItemTable *cfgItemTableForFamily(int recType)
{
    switch (recType) {
    case 1:
    case 2:
        return &configCmdItems();
    case 4:
        return &cfgCmdItems().list1;
    case 5:
        return &cfgCmdItems().list0;
    case 7:
        return &timingCmdItems();
    default:
        return nullptr;
    }
}

QString cfgFormKeySuffix(int recType)
{
    if (recType == 4)
        return QStringLiteral("_LZ9");
    if (recType == 5)
        return QStringLiteral("_LZ7");
    return QString();
}
