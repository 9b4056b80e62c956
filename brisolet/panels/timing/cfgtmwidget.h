#pragma once
// Timing mode of a timing receiver: "$CFGTM,<mode>,<survey time>,<accuracy>,<lat>,<lon>,<height>".
// The mode is the list index (single-point, fixed position, surveyed position, surveyed and saved).

#include "timingfieldswidget.h"

class QComboBox;
class QLineEdit;

class cfgTm_t : public TimingFieldsWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgTm_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

private:
    QComboBox *m_mode = nullptr;
    QLineEdit *m_duration = nullptr;
    QLineEdit *m_accuracy = nullptr;
    QLineEdit *m_lat = nullptr;
    QLineEdit *m_lon = nullptr;
    QLineEdit *m_hgt = nullptr;
};
