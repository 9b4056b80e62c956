#pragma once
// The sky plot of the shown receiver (window id 2): every satellite of a checked and fresh
// constellation as its constellation's icon at its azimuth and elevation, labelled with its PRN.
// Above the plot the user picks the antenna whose record every receiver decoder sends (master or
// slave of a dual-antenna receiver) and the constellations to show.

#include "qcustomwindow.h"
#include "satsnapshotstore.h"
#include "satviewpaint.h"

#include <QList>
#include <QPixmap>
#include <QVariant>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QPainter;
class QPushButton;

class SatDistView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int WindowId = 2;
    // Where the cached image stands in the window.
    static constexpr int ImageLeft = 5;
    static constexpr int ImageTop = 70;

    explicit SatDistView(QWidget *parent = nullptr);
    ~SatDistView() override;

    // The clearing step: back to the master antenna (announced when it was the slave). The stored
    // satellites stay.
    void initPosInfo();

    // Replaces the clock of the freshness tests and of the render cycle.
    void setClock(SatSnapshotStore::Clock clock);
    const SatSnapshotStore &store() const { return m_store; }
    // The drawing frame, whose size the rendered image takes.
    QFrame *drawingFrame() const;

signals:
    void windowHided(int id);
    // 0 master antenna, 1 slave antenna; only when the choice differs from the last one announced.
    void sendCurAnt(int antenna);

public slots:
    void onCloseWindow() override;
    void onRetranslateUI() override;
    // A constellation box changed: show the change.
    void onChooseSysSatShow();
    void onGetCurRecIndex(int index);
    void onGetPosResult(int index, QVariant posResult);
    // Paging between the boxes of the first four and of the last three constellations.
    void NextOtherSys();
    void LastOtherSys();

protected:
    void paintEvent(QPaintEvent *event) override;
    QDateTime paintClock() const override;

private:
    struct Form;

    void onAntennaChosen();
    void layOutBoxes();
    void render();
    // New data or a new choice for the picture: repaints its area when its render falls due.
    void repaintPicture();
    int msUntilPictureDue() const;
    void drawBackground(QPainter &painter) const;
    void drawSatellites(QPainter &painter) const;

    std::unique_ptr<Form> ui;
    int m_radius = 0;
    int m_lastAnt = 0;
    QList<QCheckBox *> m_boxes;
    SatSnapshotStore m_store;
    PictureRepaint m_pictureRepaint{this, [this] { return msUntilPictureDue(); }};
    QImage m_background; // the grid of the current frame size
    QPixmap m_icons[kSatSystemCount];
};
