/*
 * In both panels a user change leads to onSetCfg, which writes the command, while received bytes
 * enter through onUpdateBuffer and parseReply moves the controls to the values read.
 */
#pragma once
// The antenna offset from the ground mark (CONFIG ANTENNADELTAHEN) and the anti-jamming mode
// (CONFIG ANTIJAM).

#include "frame/cfgbasewidget1.h"

class QLineEdit;
class QRadioButton;

class cfgAntennaDeltahenWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgAntennaDeltahenWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgAntennaDeltahenWidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    // Returns false and leaves the fields unchanged unless the line has exactly eight fields.
    bool parseReply(QString line) override;

private:
    // Height, east, north is the order in both the command and the reply.
    QLineEdit *m_height = nullptr;
    QLineEdit *m_east = nullptr;
    QLineEdit *m_north = nullptr;
};

class cfgAntiJamWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgAntiJamWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgAntiJamWidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    // With none of the three checked, the command written is DISABLE.
    QRadioButton *m_auto = nullptr;
    QRadioButton *m_force = nullptr;
    QRadioButton *m_close = nullptr;
};
