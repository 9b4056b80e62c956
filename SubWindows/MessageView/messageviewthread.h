#pragma once
// Collector of the message window: registered as the consumer "MessageViewThread" on the main
// receiver's router (and fed replayed bytes by the window), it hands the bytes to the message-view
// library every 50 ms.

#include "libraryfeedthread.h"

class MessageviewThread final : public LibraryFeedThread
{
    Q_OBJECT

public:
    MessageviewThread() = default;
    // Stops the loop while this object is whole: its last turn logs through loopEnded().
    ~MessageviewThread() override;

protected:
    void loopStarted() override;
    void loopEnded() override;
};
