#include "cfgitemtables.h"

#include "panels/config/configcmditems.h"
#include "timingcmditems.h"

const CfgItemTable *cfgItemTableForFamily(int recType)
{
    switch (recType) {
    case 1:
    case 2:
        return &configCmdItems();
    case 7:
        return &timingCmdItems();
    default:
        // Families 4 and 5 get the $CFG table once its panels exist.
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
