#pragma once
// The position overlay: a small translucent panel over the work area with the shown receiver's
// position as text. The map window prepares every text; the panel formats only the coordinates
// and the satellite count. It has no title bar and is moved by dragging it with the left button.
// Like the sky plot it shows nothing of a receiver that is no longer the main one or whose link
// has ended: it empties then, and waits for the next main receiver's positions.

#include "qcustomwindow.h"

#include <QPoint>
#include <memory>

class QLabel;

class LocateView : public QCustomWindow
{
    Q_OBJECT

public:
    explicit LocateView(QWidget *parent = nullptr);
    ~LocateView() override;

    // The value label of a row (0 longitude ... 8 satellites in use), for tests.
    QLabel *valueLabel(int row) const;

public slots:
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void locateInformation(double lon, double lat, QString hgt, QString vel, QString type, QString utc,
                           QString acc3D, QString acc2D, uint sats);
    // The main receiver announced (every connection announces it, also of the same index): another
    // one than before empties the panel; positions are shown again from now on.
    void onGetCurRecIndex(int index);
    // The main receiver's link has ended: the panel empties and shows no position until the next
    // announcement (a position still on its way from the ended link is not shown). While the
    // replay is shown, a link's end changes nothing.
    void onMainLinkEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Form;

    void clearValues();

    std::unique_ptr<Form> ui;
    QPoint m_dragOffset;
    bool m_dragging = false;
    int m_shownIndex = -1;
    bool m_holding = false; // after the link's end, until the next announcement
};
