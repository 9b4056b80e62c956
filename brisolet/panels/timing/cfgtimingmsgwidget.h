#pragma once
// Messages a timing receiver outputs: one "$CFGMSG,<class>,<id>,<period>" line per ticked message,
// read back from the receiver's "#LOGLISTA" log. Periods: "0" (no rate chosen), "1" (1HZ),
// "0.2" (5HZ), "0.1" (10HZ). A message that the last "#LOGLISTA" listed and that the user unticks
// gets its stop, the period "0". A set succeeds when every sent line has its "$OK,CFGMSG".

#include "frame/cfgbasewidget1.h"

#include <QSet>

class QFrame;

class cfgMsg_t : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgMsg_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    QString composedText() const { return m_composed; }

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    // "#LOGLISTA,<header>;<entry>,...,<entry>,<x>*<crc>": every field from number 10 to the third
    // from last is an entry "<name> <port> <rate>". A query only ticks boxes and sets rates.
    bool parseReply(QString line) override;

protected:
    void applyRead() override;

private:
    void buildForm();

    QFrame *m_frame = nullptr;
    QString m_composed;
    QSet<QString> m_listed;       // messages the receiver's last good "#LOGLISTA" listed
    QSet<QString> m_readListed;   // those of the reply being read
};
