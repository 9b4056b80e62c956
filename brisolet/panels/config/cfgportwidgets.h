#pragma once
// The receiver's ports: the baud rates of the serial ports COM1 to COM3 ("Config comN <rate>",
// one line per checked port) and the address of the Ethernet port ETH1 (CONFIG ETH1, by DHCP
// or typed in).

#include "frame/cfgbasewidget1.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CfgComWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CfgComWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~CfgComWidget() override;

    static const QStringList &baudRates();

public slots:
    void onSetComCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QCheckBox *m_checks[3] = {};
    QComboBox *m_rates[3] = {};
};

class cfgEth1widget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgEth1widget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgEth1widget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QRadioButton *m_dhcp = nullptr;
    QRadioButton *m_manual = nullptr;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_gateway = nullptr;
    QLineEdit *m_netmask = nullptr;
    QLineEdit *m_dns = nullptr;
};
