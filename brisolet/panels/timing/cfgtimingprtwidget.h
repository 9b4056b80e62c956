#pragma once
// Baud rates of a timing receiver's two serial ports: "$CFGPRT,<1|2>,0,<baud>,," per ticked port,
// both protocol fields left empty. The item's query asks for both ports, so a query awaits two
// "$CFGPRT" replies; a set awaits one "$OK,CFGPRT" per line sent.

#include "frame/cfgbasewidget1.h"

class QCheckBox;
class QComboBox;

class cfgPrt_t : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgPrt_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    // Before every query: two replies awaited.
    void prepareCmd() override;
    QString composedText() const { return m_composed; }

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    // "$CFGPRT,<port>,<x>,<baud>,<in>,<out>*hh" (7 parts at ",", "*" and blank): port "2" sets COM2,
    // any other COM1; a baud rate that is no option leaves the list as it was.
    bool parseReply(QString line) override;

private:
    // The port list and baud index a reply line sets (index -1: none); false when it is no reply.
    bool readLine(const QString &line, QComboBox **target, int *baudIndex) const;
    void readQueryReplies();

    QCheckBox *m_com1 = nullptr;
    QCheckBox *m_com2 = nullptr;
    QComboBox *m_baud1 = nullptr;
    QComboBox *m_baud2 = nullptr;
    QString m_composed;
};
