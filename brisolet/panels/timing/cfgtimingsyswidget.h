#pragma once
// Satellite systems and signals a timing receiver uses: "$CFGGNSS,h<mask>". A signal counts only
// while its system is ticked; a reply ticks a system when any bit of its group is set.

#include "frame/cfgbasewidget1.h"

#include <QList>

class QCheckBox;
class QFrame;

class CFGSysWidget_t : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGSysWidget_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    quint32 mask() const;
    QString composedText() const { return m_composed; }

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    // "$CFGGNSS,h<hex>*hh" (3 parts at "," and "*"); a value that is no hexadecimal number fails.
    bool parseReply(QString line) override;

private:
    struct Signal
    {
        QCheckBox *box;
        int bit;
    };
    struct System
    {
        QCheckBox *box;
        quint32 group;   // the bits a reply must touch to tick the system
        QList<Signal> signals_;
    };
    QList<System> m_systems;
    QString m_composed;
};
