#pragma once
// Collector of the configuration window: registered as the consumer "ConfigurationThread" on the
// main receiver's router, it hands the receiver's bytes to the configuration library every 50 ms, so
// the panels can read the receiver's replies.

#include "libraryfeedthread.h"

class ConfigurationThread : public LibraryFeedThread
{
    Q_OBJECT

public:
    ConfigurationThread() = default;

protected:
    void loopStarted() override;
    void loopEnded() override;
};
