#pragma once
// The trajectory window (window id 8): the recent horizontal positions of the shown receiver as
// dots on a metric grid around a centre point, the newest one highlighted. The user zooms in fixed
// steps, centres on the newest point, clears the history and chooses how much of it is shown.

#include "qcustomwindow.h"
#include "rendercycle.h"
#include "trajectoryplot.h"

#include <QVariant>
#include <memory>

class QComboBox;
class QFrame;
class QPainter;
class QPushButton;

class RecTrajView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int WindowId = 8;

    explicit RecTrajView(QWidget *parent = nullptr);
    ~RecTrajView() override;

    // The clearing step: the history emptied, the scale back to 5 m; the centre stays until the
    // next point sets it anew.
    void initPosInfo();

    void setClock(RenderCycle::Clock clock);
    int currentIndex() const { return m_curIndex; }
    double scale() const { return m_scale; }
    int showWindowSecs() const { return m_showWindow; }
    int outerRadius() const { return m_outerRadius; }
    const TrajectoryPlot::Store &store() const { return m_store; }
    QFrame *plotFrame() const;
    const QImage &plotImage() const { return m_image; }
    // Where the plot image stands in the window.
    QPoint plotOrigin() const;

signals:
    void windowHided(int id);

public slots:
    void onCloseWindow() override;
    void onRetranslateUI() override;
    void onZoomInBtn();
    void onZoomOutBtn();
    void onCenterInBtn();
    void onClearAllBtn();
    void onDragViewBtn();
    void onShowTimeCombo(int index);
    void onGetCurRecIndex(int index);
    void onGetPosResult(int index, QVariant posResult);

protected:
    void paintEvent(QPaintEvent *event) override;
    QDateTime paintClock() const override;

private:
    struct Form;

    void redrawSoon();
    void render(const QSize &frame);
    void drawGrid(QPainter &painter, const QSize &frame);
    void drawTrack(QPainter &painter, const QSize &frame) const;

    std::unique_ptr<Form> ui;
    RenderCycle m_cycle;
    int m_outerRadius = 0;
    int m_curIndex = -1;
    int m_showWindow = 0;
    double m_scale = TrajectoryPlot::StartScale;
    TrajectoryPlot::Store m_store;
};
