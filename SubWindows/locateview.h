#pragma once
// The position overlay: a small translucent panel over the work area with the shown receiver's
// position as text. The map window prepares every text; the panel formats only the coordinates
// and the satellite count. It has no title bar and is moved by dragging it with the left button.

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

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Form;

    std::unique_ptr<Form> ui;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
