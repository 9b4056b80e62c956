#pragma once
// Assisted positioning (CONFIG AGNSS) on or off.

#include "cfgswitchwidget.h"

class cfgAGNSSWidget : public CfgSwitchWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgAGNSSWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
};
