#pragma once
// A CONFIG panel that turns one receiver function on or off with two radio buttons.
// Clicking a button writes "CONFIG <KEY> ENABLE \r\n" or "CONFIG <KEY> DISABLE \r\n" into the
// shared editor; the reply line "$CONFIG,<KEY>,CONFIG <KEY> ENABLE*hh" sets the buttons.

#include "frame/cfgbasewidget1.h"

class QRadioButton;

struct CfgSwitchTexts
{
    QString format;        // help line
    QString description;   // prompt inside the frame
    QString enable;        // radio_Yes
    QString disable;       // radio_No
};

class CfgSwitchWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    QString key() const { return m_key; }
    // The command the buttons stand for now.
    QString composeCommand() const;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

protected:
    CfgSwitchWidget(QWidget *parent, QTextBrowser *textbrower, const QString &key, const CfgSwitchTexts &texts);

private:
    QString m_key;
    QRadioButton *m_radioYes = nullptr;
    QRadioButton *m_radioNo = nullptr;
};
