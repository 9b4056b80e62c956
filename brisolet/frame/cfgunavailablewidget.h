#pragma once
// Stand-in page for an item whose panel is not part of this build yet: it says so and
// takes part in no request.

#include "cfgbasewidget1.h"

class QLabel;

class CfgUnavailableWidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit CfgUnavailableWidget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    static QString unavailableText();

public slots:
    void onUpdateBuffer(QByteArray data) override;

private:
    QLabel *m_label = nullptr;
};
