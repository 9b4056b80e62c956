#pragma once
// The lever arm from the receiver's IMU to its main antenna: three offsets and their three
// errors, in metres, as one "CONFIG IMUTOANT OFFSET" line.

#include "frame/cfgbasewidget1.h"

#include <array>

class QLineEdit;

class CFGInsImutoantWidgetH : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGInsImutoantWidgetH(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~CFGInsImutoantWidgetH() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    // X, Y, Z offsets, then the X, Y, Z errors: the command's order.
    std::array<QLineEdit *, 6> m_fields{};
    QString m_command;
};
