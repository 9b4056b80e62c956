#pragma once
// The attitude window (window id 9): the attitude instrument of the shown receiver (roll, pitch,
// heading) and, while the window is maximised, a values panel with position, attitude, velocity,
// the six inertial sensor values, the fix type and the INS status.

#include "attitudedial.h"
#include "qcustomwindow.h"
#include "rendercycle.h"

#include <QVariant>
#include <memory>

class QFrame;
class QLabel;
struct PosResultInfo;

class AttitudeView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int WindowId = 9;

    // What the window shows of the last accepted record; an unset value (the largest double, -1)
    // stays unset and is written "-".
    struct Shown
    {
        double lon = 0, lat = 0, height = 0;
        double velE = 0, velN = 0, velUp = 0;
        double roll = 0, pitch = 0, heading = 180.0;
        double accX = 0, accY = 0, accZ = 0;
        double gyroX = 0, gyroY = 0, gyroZ = 0;
        int ggaQuality = 0, posTypeIndex = 0, insStatus = 0;
    };

    explicit AttitudeView(QWidget *parent = nullptr);
    ~AttitudeView() override;

    // The clearing step: the shown values back to their start (heading 180); no repaint.
    void initPosInfo();

    // The fix type written in the values panel: the position type's name when it is 1 to 19, else
    // the GGA quality's name when it is 0 to 7, else "None".
    static QString fixTypeText(int posTypeIndex, int ggaQuality);

    void setClock(RenderCycle::Clock clock);
    int currentIndex() const { return m_curIndex; }
    const Shown &shown() const { return m_shown; }
    QFrame *dialFrame() const;
    const QImage &dialImage() const { return m_image; }

signals:
    void windowHided(int id);

public slots:
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void onGetCurRecIndex(int index);
    void onGetPosResult(int index, QVariant var);

protected:
    void paintEvent(QPaintEvent *event) override;
    QDateTime paintClock() const override;

private:
    struct Form;

    void render(const QSize &frame);
    void writeValues();

    std::unique_ptr<Form> ui;
    RenderCycle m_cycle;
    int m_curIndex = 0;
    Shown m_shown;
};
