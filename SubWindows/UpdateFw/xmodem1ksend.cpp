/*
 * Runs the XmodemSender state machine against the update worker. Each pass carries out the actions
 * the sender returned, then waits for one reply and feeds it back as a byte, a timeout or a stop,
 * which yields the next actions. The sender makes the protocol decisions, while this loop keeps
 * the reply deadline. A Finish action ends it and supplies the return value.
 */
#include "xmodem1ksend.h"

#include "applog.h"
#include "downloadthread.h"
#include "xmodemsender.h"

int xmodem1kSend(const char *data, int length, DownLoadThread *worker, int progressFrom, int progressTo,
                 const QString &productName)
{
    XmodemSender sender(data, length, productName == QLatin1String("QD7A5"), progressFrom, progressTo);
    UpdateClock &clock = worker->clock();
    qint64 deadline = 0;

    // A stop already requested makes the sender answer with Finish alone, so not even the input is
    // cleared.
    XmodemSender::Actions actions = worker->stopRequested() ? sender.onStop() : sender.start();
    for (;;) {
        const XmodemSender::Action *read = nullptr;
        for (const XmodemSender::Action &action : qAsConst(actions)) {
            switch (action.kind) {
            case XmodemSender::Action::Send:
                worker->sendToReceiver(action.bytes);
                break;
            case XmodemSender::Action::ClearInput:
                worker->clearReceived();
                worker->clearPending();
                break;
            case XmodemSender::Action::ClearPending:
                worker->clearPending();
                break;
            case XmodemSender::Action::ReturnPending:
                worker->returnPending();
                break;
            case XmodemSender::Action::Pause:
                clock.sleepMs(action.ms);
                break;
            case XmodemSender::Action::Progress:
                worker->showMessage(action.text);
                worker->showProgress(action.percent);
                break;
            case XmodemSender::Action::Read:
                // Only noted here, as the wait must follow the whole list. It points into actions,
                // so its fields are read before actions is assigned again.
                read = &action;
                break;
            case XmodemSender::Action::Finish:
                TXLOG_INFO << "Upgrade index= " << worker->index() << " xmodem result= " << action.result
                           << " failures= " << sender.failures();
                return action.result;
            }
        }
        if (!read) // cannot happen: every answer ends in a read or a finish
            return XmodemSender::TooManyFailures;

        // Bytes that are no reply must not extend the wait. If the wait were 1000 ms and began at
        // 5000, the deadline is 6000; noise at 5400 leaves 600 ms, and after 6000 the timeout is
        // 0, not negative.
        int timeoutMs = read->ms;
        const qint64 now = clock.nowMs();
        if (read->timeout == XmodemSender::Action::StartDeadline)
            deadline = now + read->ms;
        else if (read->timeout == XmodemSender::Action::UntilDeadline)
            timeoutMs = static_cast<int>(qMax<qint64>(0, deadline - now));

        if (worker->stopRequested()) {
            actions = sender.onStop();
            continue;
        }
        const int value = worker->readByte(timeoutMs);
        if (value == DownLoadThread::ReadStopped)
            actions = sender.onStop();
        else if (value == DownLoadThread::ReadTimedOut)
            actions = sender.onTimeout();
        else
            actions = sender.onByte(static_cast<quint8>(value));

        // A stop between two actions: nothing more is sent.
        if (worker->stopRequested() && !sender.finished())
            actions = sender.onStop();
    }
}
