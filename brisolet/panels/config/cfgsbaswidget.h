#pragma once
// SBAS corrections (CONFIG SBAS): off, or on with a chosen correction system, and the SBAS
// time-out; the mode and the time-out are separate lines, each confirmed by its own echo.

#include "frame/cfgbasewidget1.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class cfgSBASwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgSBASwidget(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~cfgSBASwidget() override;

    // The correction systems: the system word is the button's object name without "rdio_".
    static const QStringList &systems();

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    // Takes one SBAS line; the controls change only when the whole listing was good.
    bool parseReply(QString line) override;

protected:
    void applyRead() override;
    void requestReset() override;

private:
    QRadioButton *m_disable = nullptr;
    QRadioButton *m_enable = nullptr;
    QButtonGroup *m_systems = nullptr;
    QCheckBox *m_timeout = nullptr;
    QLineEdit *m_timeoutValue = nullptr;
    QList<std::function<void()>> m_readSteps;
    QString m_command;
};
