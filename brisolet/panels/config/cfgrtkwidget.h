#pragma once
// The RTK engine: the maximum age of corrections, the reliability, CN0 and multi-path thresholds,
// and the engine's mode (default dynamics, a reset of the solution, or no RTK results). One
// composition writes a CONFIG RTK line per chosen option; the query reads the listing's RTK lines
// as one block.

#include "frame/cfgbasewidget1.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class cfgRtkwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgRtkwidget(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~cfgRtkwidget() override;

    // Clears the seven options before a query, so that options the receiver no longer lists stay
    // cleared; the value controls keep their values.
    void prepareCmd() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QRadioButton *m_dynamic = nullptr;
    QCheckBox *m_timeout = nullptr;
    QLineEdit *m_timeoutValue = nullptr;
    QCheckBox *m_reliability = nullptr;
    QComboBox *m_rtkReliability = nullptr;
    QComboBox *m_adrReliability = nullptr;
    QCheckBox *m_cn0 = nullptr;
    QComboBox *m_cn0Level = nullptr;
    QCheckBox *m_multipath = nullptr;
    QComboBox *m_multipathLevel = nullptr;
    QRadioButton *m_reset = nullptr;
    QRadioButton *m_disable = nullptr;
    QString m_command;
};
