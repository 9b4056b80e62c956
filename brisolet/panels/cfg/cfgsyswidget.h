#pragma once
// Constellation and signal panel ("$CFGSYS"). Variant 0 (family 5) offers four fixed
// constellation sets, one at a time; any other variant (family 4) one check box per signal,
// written as a hexadecimal signal mask.

#include "cfgkeypanel.h"

#include <QList>

class QCheckBox;
class QLabel;

class CFGSysWidget : public CfgKeyPanel
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGSysWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    void setVariant(int value) override;

    // The signal mask of the 18 signal boxes (hidden and disabled ones included).
    quint32 signalMask() const;

public slots:
    void onSetConfig();
    void onSetConfig01();
    void onSetConfig10();
    void onSetConfig101();
    void onSetConfig11();

public:
    // "$CFGSYS,<value>*hh": a preset value (variant 0) or a hexadecimal signal mask.
    bool parseReply(QString line) override;

private:
    struct SignalBit
    {
        QCheckBox *box;
        int bit;
    };
    void buildForm();
    void choosePreset(int preset);

    QList<SignalBit> m_signals;
    QCheckBox *m_presets[4] = {};
    QList<QLabel *> m_systemLabels;
};
