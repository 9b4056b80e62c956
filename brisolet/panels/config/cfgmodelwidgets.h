#pragma once
// The ionosphere model (CONFIG IONMODE), the pseudorange multipath mitigation of the raw
// observations (CONFIG MMP) and the geoid undulation (CONFIG UNDULATION): one option line each.

#include "cfgoptionlinewidget.h"

class QLineEdit;
class QRadioButton;

class cfgIonModewidget : public CfgOptionLineWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgIonModewidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgIonModewidget() override;

    bool parseReply(QString line) override;

protected:
    QString composeLine(QList<QLineEdit *> *used) const override;

private:
    QRadioButton *m_gps = nullptr;
    QRadioButton *m_galileo = nullptr;
};

class cfgMMPwidget : public CfgOptionLineWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgMMPwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgMMPwidget() override;

    bool parseReply(QString line) override;

protected:
    QString composeLine(QList<QLineEdit *> *used) const override;

private:
    QRadioButton *m_disable = nullptr;
    QRadioButton *m_enable = nullptr;
};

class cfgUndulationwidget : public CfgOptionLineWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgUndulationwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgUndulationwidget() override;

    bool parseReply(QString line) override;

protected:
    QString composeLine(QList<QLineEdit *> *used) const override;
    // With the built-in grid chosen, a value typed by the user is dropped again.
    void userChanged() override;

private:
    QRadioButton *m_auto = nullptr;
    QRadioButton *m_user = nullptr;
    QLineEdit *m_value = nullptr;
};
