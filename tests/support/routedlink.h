#pragma once
// A receiver link for tests, wired the way the main window wires a receiver slot: the device's bytes
// go to the router, the router's commands go straight to the device, a serial link's rate follows the
// router's OnChangeBaudRate, and the router thread starts when the link reports success.
// Destruction stops both, bounded.

#include "devicebase.h"
#include "msgtransferstation.h"

#include <atomic>
#include <memory>

class RoutedLink
{
public:
    enum class Kind { Serial, Tcp };

    RoutedLink(Kind kind, int index);
    ~RoutedLink();
    RoutedLink(const RoutedLink &) = delete;
    RoutedLink &operator=(const RoutedLink &) = delete;

    // Hands the device its parameters and starts its thread.
    void open(const tag_RECInfoA_t &params);
    // True once the router thread has started and emptied its buffers (it does so first), so a
    // command handed to the router from now on reaches the device.
    bool waitForRouting(int timeoutMs) const;

    Devicebase *device() const { return m_device.get(); }
    MsgTransferStation *router() const { return m_router.get(); }

private:
    std::unique_ptr<Devicebase> m_device;
    std::unique_ptr<MsgTransferStation> m_router;
    std::atomic<bool> m_routing{false};
};
