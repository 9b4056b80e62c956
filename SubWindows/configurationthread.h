#pragma once
// Collector of the configuration window: registered as the consumer "ConfigurationThread" on the
// main receiver's router, it hands the receiver's bytes to the configuration library every 50 ms, so
// the panels can read the receiver's replies.

#include "libraryfeedthread.h"

class ConfigurationThread final : public LibraryFeedThread
{
    Q_OBJECT

public:
    ConfigurationThread() = default;
    // Stops the loop while this object is whole: its last turn logs through loopEnded().
    ~ConfigurationThread() override;

protected:
    void loopStarted() override;
    void loopEnded() override;
};
