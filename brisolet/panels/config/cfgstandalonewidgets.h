/*
 * Two editing panels share the CfgBaseWidget1 base: each takes incoming bytes through
 * onUpdateBuffer and a single reply line through parseReply, and each has a slot of its own for
 * the setting direction.
 */
#pragma once
// The stand-alone position mode (CONFIG STANDALONE) and the base station antenna's name, serial
// number, setup identifier and type (CONFIG BASEANTENNAMODEL).

#include "frame/cfgbasewidget1.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class cfgArtkwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    // Q_INVOKABLE on the constructor lets Qt's meta-object system create the panel from its
    // staticMetaObject, which is what the command table stores; the argument types are part of
    // that contract.
    Q_INVOKABLE explicit cfgArtkwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgArtkwidget() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QRadioButton *m_dynamic = nullptr;
    QRadioButton *m_on = nullptr;
    QRadioButton *m_init = nullptr;
    QRadioButton *m_off = nullptr;
    QLineEdit *m_lat = nullptr;
    QLineEdit *m_lon = nullptr;
    QLineEdit *m_height = nullptr;
    QLineEdit *m_time = nullptr;
};

class cfgBaseAntennaModelWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgBaseAntennaModelWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgBaseAntennaModelWidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    // The controls start as null pointers, so they may be used only once they have been assigned.
    QLineEdit *m_name = nullptr;
    QLineEdit *m_serial = nullptr;
    QLineEdit *m_setupId = nullptr;
    QComboBox *m_type = nullptr;
};
