#pragma once
// Solution smoothing: the smoothing time of the RTK height and of the heading, and smoothing of
// the pseudorange velocity on or off, as one to three "CONFIG SMOOTH" lines.

#include "frame/cfgbasewidget1.h"

class QCheckBox;
class QLineEdit;

class cfgSmoothwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgSmoothwidget(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~cfgSmoothwidget() override;

public slots:
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

public:
    // Takes one SMOOTH line; the boxes change only when the whole listing was good.
    bool parseReply(QString line) override;

protected:
    void applyRead() override;
    void requestReset() override;

private:
    struct SmoothRead
    {
        bool rtkHeight = false;
        QString rtkHeightTime;
        bool heading = false;
        QString headingTime;
        bool velocity = false;
    };

    QCheckBox *m_rtkHeight = nullptr;
    QLineEdit *m_rtkHeightTime = nullptr;
    QCheckBox *m_heading = nullptr;
    QLineEdit *m_headingTime = nullptr;
    QCheckBox *m_velocity = nullptr;
    SmoothRead m_read;
    QString m_command;
};
