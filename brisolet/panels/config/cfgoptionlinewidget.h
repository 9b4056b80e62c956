#pragma once
// A CONFIG panel that sets one receiver option with one "CONFIG <KEY> ..." line: the user's
// choice composes the line, the query reads the option's one listing line
// "$CONFIG,<KEY>,CONFIG <KEY> <value>*hh", and a set is confirmed by the echo of the line sent.

#include "frame/cfgbasewidget1.h"

class QLineEdit;

class CfgOptionLineWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    QString key() const { return m_key; }

public slots:
    // A user's choice: the line the controls stand for replaces the editor's content.
    void onSetConfig();
    void onUpdateBuffer(QByteArray data) override;

protected:
    // lowerCaseKey: the receiver may list the key in lower case; looked for when the upper-case
    // key is absent.
    CfgOptionLineWidget(QWidget *parent, QTextBrowser *editor, const QString &key, bool lowerCaseKey);

    // The line the controls stand for (empty when nothing is chosen) and the edits whose values
    // it carries.
    virtual QString composeLine(QList<QLineEdit *> *used) const = 0;
    // What a user's choice does before the line is composed.
    virtual void userChanged() {}

private:
    void compose();

    QString m_key;
    bool m_lowerCaseKey = false;
    QString m_command;
};
