#pragma once
// Base of the RTCM monitor's two tool windows: a drag or resize ends where the user left it, without
// the window base's pull back into the parent or its maximise when dropped above the top edge.

#include "qcustomwindow.h"

#include <QMouseEvent>

// The pictures and translations of the RTCM tools, the icons of the output window they share and
// the cloud adapter's texts.
inline void initRtcmToolsResources()
{
    Q_INIT_RESOURCE(rtcmtools);
    Q_INIT_RESOURCE(TxRtcmTools_translations);
    Q_INIT_RESOURCE(connect);
    Q_INIT_RESOURCE(TxCloudAdapter_translations);
}

class RtcmToolWindow : public QCustomWindow
{
public:
    explicit RtcmToolWindow(QWidget *parent)
        : QCustomWindow(parent)
    {
        initRtcmToolsResources();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_resizeEdges = 0;
        m_bNormalStored = false;
        m_bTitleDblClicked = false;
        unsetCursor();
        QMainWindow::mouseReleaseEvent(event);
    }
};
