#pragma once
// The solution-engine panels: the position engine mode (CONFIG PVTALG) and the reset of one
// solution engine (CONFIG ALGRESET, an item without a query).

#include "frame/cfgbasewidget1.h"

class QRadioButton;

class cfgAlgPVTwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgAlgPVTwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgAlgPVTwidget() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    QRadioButton *m_single = nullptr;
    QRadioButton *m_auto = nullptr;
    QRadioButton *m_multi = nullptr;
};

class cfgAlgResetwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgAlgResetwidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);
    ~cfgAlgResetwidget() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

private:
    // The radio buttons in form order, each with its command.
    QList<QPair<QRadioButton *, QString>> m_choices;
};
