/*
 * Runs the two resource initialisers once per process, however many callers or threads ask.
 */
#include "satviewresources.h"

#include <QtGlobal>
#include <mutex>

static void initSatViewResourcesOnce()
{
    Q_INIT_RESOURCE(views);
    Q_INIT_RESOURCE(TxPositionViews_translations);
}

void initSatViewResources()
{
    static std::once_flag once;
    std::call_once(once, initSatViewResourcesOnce);
}
