#pragma once
// Inertial navigation: on or off, and each of the installation angles, the extrapolation time,
// the alignment velocity threshold, the offset of the INS position output, the initial heading
// and the initial attitude by a line of its own. One composition writes up to seven CONFIG INS
// and CONFIG INSSOL lines; the query reads the listing's INS and INSSOL lines as one block.

#include "frame/cfgbasewidget1.h"

class QCheckBox;
class QLineEdit;

class CFGInsWidgetH : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CFGInsWidgetH(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~CFGInsWidgetH() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    bool parseReply(QString line) override;

private:
    // One option box with its value fields, in command order.
    struct Group
    {
        QCheckBox *box = nullptr;
        QString prefix;            // the command line up to its values
        QList<QLineEdit *> fields;
    };
    enum GroupIndex { Angle, Timeout, Velocity, Offset, Azimuth, Attitude };

    void setGroup(GroupIndex index, const QStringList &values);

    QCheckBox *m_enable = nullptr;
    QList<Group> m_groups;
    QString m_command;
};
