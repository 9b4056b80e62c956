#pragma once
// NMEA version of a timing receiver: "$CFGNMEA,h51" (4.1) or "$CFGNMEA,h52" (4.11). A reply with
// any other code than h51 reads as 4.11.

#include "timingfieldswidget.h"

class QComboBox;

class cfgNemawidget_t : public TimingFieldsWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgNemawidget_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

public slots:
    void onSetConfig() { onSetCfg(); }

private:
    QComboBox *m_version = nullptr;
};
