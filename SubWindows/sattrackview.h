#pragma once
// The signal-strength chart of the shown receiver (window id 3): per constellation every satellite's
// C/N0 as a group of coloured bars, one per signal, with the legend, the number of satellites
// received, the average and the average of the four strongest values; above it the total number of
// satellites of all fresh constellations. Normally one constellation, chosen by its button;
// maximised, four stacked bands. In the normal layout pointing at a bar names its signal.

#include "qcustomwindow.h"
#include "satsnapshotstore.h"
#include "satviewpaint.h"
#include "trackchart.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <memory>

class QLabel;
class QPainter;
class QPushButton;

class SatTrackView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int WindowId = 3;
    static constexpr int ImageLeft = 5;
    static constexpr int ImageTop = 90;
    static constexpr int BandCount = 4;

    explicit SatTrackView(QWidget *parent = nullptr);
    ~SatTrackView() override;

    // The clearing step: the next normal-layout render keeps the buttons as they are.
    void initPosInfo();

    void setClock(SatSnapshotStore::Clock clock);
    const SatSnapshotStore &store() const { return m_store; }
    // The constellations of the four maximised bands, top to bottom.
    QList<int> selection() const { return m_selection; }
    // The signal named by the last hover, empty when the pointer is on no signal's colour.
    QString hoverSignalName() const { return m_hoverName; }
    bool maximisedLayout() const { return m_maxLayout; }
    // Where the statistics line of the band drawn last stood (band coordinates).
    TrackChart::Header lastHeader() const { return m_lastHeader; }

signals:
    void windowHided(int id);

public slots:
    void onCloseWindow() override;
    // A constellation button was clicked (0 BDS ... 6 NavIC).
    void onCheckSysBtn(int system);
    void onRetranslateUI() override;
    void onGetCurRecIndex(int index);
    void onGetPosResult(int index, QVariant posResult);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QDateTime paintClock() const override;

private:
    struct Form;

    void render();
    // New data or a new choice for the picture: repaints its area when its render falls due.
    void repaintPicture();
    int msUntilPictureDue() const;
    void setButtonsToSelection();
    void checkOnly(int system);
    int firstChecked() const;
    void drawAxes(QPainter &painter, const TrackChart::Band &band, int system, bool maximised) const;
    void drawConstellation(QPainter &painter, const TrackChart::Band &band, int system, const SatInfoTable &table,
                           bool maximised) const;
    void lookUpHover(const QPoint &pos);

    std::unique_ptr<Form> ui;
    int m_chartHeight = 0; // H
    int m_limitX = 0;      // X
    bool m_maxLayout = false;
    QList<QPushButton *> m_buttons;
    QList<int> m_selection;
    SatSnapshotStore m_store;
    PictureRepaint m_pictureRepaint{this, [this] { return msUntilPictureDue(); }};
    QString m_hoverName;
    mutable TrackChart::Header m_lastHeader;
    QPixmap m_icons[kSatSystemCount];
};
