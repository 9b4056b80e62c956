/*
 * Ties an update worker to its receiver's router for one update and unties it again, both steps
 * finding the consumer by the same name.
 */
#include "updatehookup.h"

#include "downloadthread.h"
#include "msgtransferstation.h"

namespace UpdateHookup {

bool attach(DownLoadThread *worker, MsgTransferStation *router)
{
    if (!worker || !router)
        return false;
    // Registration comes first because it alone can be refused: returning here leaves no
    // connection or update mode to undo.
    if (router->AddDemanderFunc(worker->demanderFunc(), QStringLiteral("UpdateFW")) < 0)
        return false;
    QObject::connect(worker, &DownLoadThread::sendCmdRequestnew, router, &MsgTransferStation::onUpdateToReceiveBuffer,
                     Qt::UniqueConnection);
    router->SetUpdateFlag(true);
    return true;
}

void detach(DownLoadThread *worker, MsgTransferStation *router)
{
    if (!worker || !router)
        return;
    router->RemoveDemanderFunc(QStringLiteral("UpdateFW"));
    router->SetUpdateFlag(false);
    QObject::disconnect(worker, &DownLoadThread::sendCmdRequestnew, router, &MsgTransferStation::onUpdateToReceiveBuffer);
}

} // namespace UpdateHookup
