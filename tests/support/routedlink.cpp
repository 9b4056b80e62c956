#include "routedlink.h"

#include "commonhelpers.h"
#include "serialdevice.h"
#include "tcpclientdevice.h"

#include <QTest>

RoutedLink::RoutedLink(Kind kind, int index)
    : m_router(std::make_unique<MsgTransferStation>(index))
{
    if (kind == Kind::Serial)
        m_device = std::make_unique<SerialDevice>(index, nullptr);
    else
        m_device = std::make_unique<TcpClientDevice>(index, nullptr);
    MsgTransferStation *router = m_router.get();
    QObject::connect(m_device.get(), &Devicebase::bytesRead, router, &MsgTransferStation::onUpdataBuffer,
                     Qt::DirectConnection);
    QObject::connect(router, &MsgTransferStation::OnWriteRead, m_device.get(), &Devicebase::writeBytes,
                     Qt::DirectConnection);
    // Rate changes of the router (its rate check, a firmware update) reopen a serial port, as the
    // main window wires a serial slot; a TCP link has no rate.
    if (kind == Kind::Serial)
        QObject::connect(router, &MsgTransferStation::OnChangeBaudRate, m_device.get(), &Devicebase::setReInitFlag,
                         Qt::DirectConnection);
    QObject::connect(m_device.get(), &Devicebase::successOccurred, router, [router] { startThread(router); });
    // The router reports its rate recognition (or that it skips it) only after emptying its buffers.
    QObject::connect(router, &MsgTransferStation::Baudraterecognition, router, [this] { m_routing = true; },
                     Qt::DirectConnection);
}

RoutedLink::~RoutedLink()
{
    m_router->stop();
    quitThread(m_device.get(), 5000, false);
}

void RoutedLink::open(const tag_RECInfoA_t &params)
{
    m_device->setParametersContext(params);
    m_device->start();
}

bool RoutedLink::waitForRouting(int timeoutMs) const
{
    MsgTransferStation *router = m_router.get();
    return QTest::qWaitFor([this, router] { return m_routing && router->isRunning(); }, timeoutMs);
}
