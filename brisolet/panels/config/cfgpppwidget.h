#pragma once
// Precise point positioning (CONFIG PPP): switched on with one of three correction services or
// off, the coordinate datum, the time-out and the convergence thresholds; one command at a time.

#include "frame/cfgbasewidget1.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

class cfgPPPwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgPPPwidget(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~cfgPPPwidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;
    void onRetranslateUI();

public:
    // Takes one PPP line; the controls change only when the whole listing was good.
    bool parseReply(QString line) override;

protected:
    void applyRead() override;
    void requestReset() override;

private:
    QRadioButton *m_b2b = nullptr;
    QRadioButton *m_e6 = nullptr;
    QRadioButton *m_ssr = nullptr;
    QRadioButton *m_disable = nullptr;
    QRadioButton *m_datum = nullptr;
    QRadioButton *m_wgs84 = nullptr;
    QRadioButton *m_original = nullptr;
    QRadioButton *m_timeout = nullptr;
    QLineEdit *m_timeoutValue = nullptr;
    QRadioButton *m_converge = nullptr;
    QLineEdit *m_horizontal = nullptr;
    QLineEdit *m_vertical = nullptr;
    QButtonGroup *m_options = nullptr;
    QButtonGroup *m_datums = nullptr;
    // What the lines read so far set, in their order.
    QList<std::function<void()>> m_readSteps;
    QString m_command;
};
