#pragma once
// Clears (variant 0, "$CFGCLR") or saves (variant 1, "$CFGSAVE") chosen groups of a timing
// receiver's configuration: "<command>,h<group mask>". No query; a set succeeds on the receiver's
// "$OK,CFGCLR" or "$OK,CFGSAVE".

#include "frame/cfgbasewidget1.h"

class QCheckBox;
class QFrame;
class QLabel;

class cfgClr_t : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgClr_t(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    void setVariant(int value) override;
    QString commandName() const { return m_command; }
    QString composedText() const { return m_composed; }

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

private:
    struct Group
    {
        int bit;
        QCheckBox *box;
    };
    QList<Group> m_groups;
    QLabel *m_commandLabel = nullptr;
    QLabel *m_note = nullptr;
    QString m_command;
    QString m_composed;
};
