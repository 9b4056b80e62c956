#pragma once
// The signal group (systems and frequencies tracked) of the master antenna and, optionally, of
// the slave antenna: one "CONFIG SIGNALGROUP <master> [<slave>]" line. The receiver restarts
// and keeps the setting on its own.

#include "frame/cfgbasewidget1.h"

class QComboBox;

class cfgSignalGroupWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgSignalGroupWidget(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~cfgSignalGroupWidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QComboBox *m_master = nullptr;
    QComboBox *m_slave = nullptr;
    QString m_command;
};
