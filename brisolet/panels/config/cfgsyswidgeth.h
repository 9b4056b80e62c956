#pragma once
// Masks of whole satellite systems and of single signals, with a value per system. One
// composition writes a block of "mask"/"unmask" lines; the query "mask" is answered by the
// confirmation "mask,response: OK" and the receiver's "$CONFIG,MASK" lines, in either order, so
// the reply is collected for a while before it is judged.

#include "frame/cfgbasewidget1.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QTimer;

class CFGSysWidgetH : public CfgBaseWidget1
{
    Q_OBJECT

public:
    // How long a query's reply is collected, from its first bytes on.
    static constexpr qint64 kCollectWindowMs = 1000;

    Q_INVOKABLE explicit CFGSysWidgetH(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~CFGSysWidgetH() override;

    // Unticks every box and empties every value box.
    void clearMaskControls();

public slots:
    void onSetCfg();
    void onCheckBoxChangeGPS();
    void onCheckBoxChangeGPS_L2();
    void onCheckBoxChangeBDS();
    void onCheckBoxChangeGAL();
    void onCheckBoxChangeGLO();
    void onCheckBoxChangeQZSS();
    void onUpdateBuffer(QByteArray data) override;

protected:
    void requestReset() override;

private:
    struct Band
    {
        QCheckBox *box = nullptr;
        QString word;        // after "mask " / "unmask "
        QString replyName;   // the name in a "$CONFIG,MASK" line that ticks the box
        bool nameContained = false;   // the reply name may stand inside a longer name
    };
    struct MaskSystem
    {
        QCheckBox *box = nullptr;
        QLineEdit *value = nullptr;
        QString word;         // command and reply word of the whole system
        QString unmaskAll;    // the part when none of its signals is masked
        QList<Band> bands;
    };
    enum SystemIndex { Gps, Bds, Glo, Gal, Qzss, Irnss };

    void followSystemBox(SystemIndex index);
    QString composeGps();
    QString composeBands(const MaskSystem &system) const;
    bool confirmationFollowsLines() const;
    void onWindowTimer();
    void decideQuery();
    void applyName(const QString &name, int fieldCount, const QString &value);

    QList<MaskSystem> m_systems;
    QString m_command;
    qint64 collectStart = 0;
    bool m_collecting = false;
    QTimer *m_windowTimer = nullptr;
};
