#pragma once
// Timing thresholds "$CFGTIMTH,<quality 2 threshold>,<blank-window wait>,<f3>,<f4>" and the
// measurement filter "$CFGPMF,<cut-off angle>,<minimum satellites>,<lowest C/N0>" of a timing
// receiver. The two further $CFGTIMTH fields are not shown; they go back as the receiver last
// reported them.

#include "timingfieldswidget.h"

class QComboBox;
class QLineEdit;

class cfgTimth_t : public TimingFieldsWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgTimth_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

private:
    QLineEdit *m_timTP = nullptr;
    QLineEdit *m_nanTa = nullptr;
};

class cfgPmf_t : public TimingFieldsWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgPmf_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

private:
    QLineEdit *m_maskAngle = nullptr;
    QComboBox *m_minSatNum = nullptr;
    QLineEdit *m_cn0th = nullptr;
};
