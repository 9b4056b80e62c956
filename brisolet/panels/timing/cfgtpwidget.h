#pragma once
// Time pulse of a timing receiver: "$CFGTP,<interval>,<width>,<switches>,<reference>,<alignment>,
// <antenna delay>,<RF delay>,<user delay>". The interval is the chosen list text (µs), the four
// switch boxes are packed into one number, reference and alignment are list indexes.

#include "timingfieldswidget.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class cfgTp_t : public TimingFieldsWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgTp_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

protected:
    // The width must stay below the chosen interval.
    void beforeCompose() override;

private:
    QComboBox *m_interval = nullptr;
    QLineEdit *m_width = nullptr;
    QCheckBox *m_switches[4] = {};
    QComboBox *m_ref = nullptr;
    QComboBox *m_timebase = nullptr;
    QLineEdit *m_antDelay = nullptr;
    QLineEdit *m_rfDelay = nullptr;
    QLineEdit *m_userDelay = nullptr;
    qint64 m_ruledInterval = -1;
};
