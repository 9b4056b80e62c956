#pragma once
// How a firmware update worker is hooked to its receiver's router for one update, and let go again
// when it reports done. The update dialog and the test rig use exactly these two steps.
//
//   attach: the worker's consumer is registered as "UpdateFW", its outgoing bytes are connected to
//           the router's update road (unique connection), and the router enters update mode: the
//           receiver's bytes reach the worker alone, and only the worker's bytes reach the receiver.
//   detach: the consumer is removed, update mode is left, the connection is undone.
// Both run in the router's thread (the GUI thread).

class DownLoadThread;
class MsgTransferStation;

namespace UpdateHookup {
// False when the router refused the consumer (the name is taken or the table is full); the router
// is then left unchanged.
bool attach(DownLoadThread *worker, MsgTransferStation *router);
void detach(DownLoadThread *worker, MsgTransferStation *router);
} // namespace UpdateHookup
