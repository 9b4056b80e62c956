#pragma once
// RTCM output panel of the CONFIG receivers: which RTCM 3 messages the receiver outputs, on which
// port and at which period, on two pages (observations; station and auxiliary messages, the
// latter always every 60 s); "unlog" stops the output.

#include "frame/cfgbasewidget1.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;

class BaseRTCMConfig1Widget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit BaseRTCMConfig1Widget(QWidget *parent = nullptr, QTextBrowser *textbrower = nullptr);

    // Shows page 1 (firstPage) or page 2, clears the editor and composes the page shown.
    void switchPage(bool firstPage);
    bool firstPageShown() const { return m_firstPage; }
    // The boxes of page 1 or 2 in box order.
    QList<QCheckBox *> pageBoxes(int page) const;
    // The period text of a rate combo index ("1" .. "0.02"; empty for any other index).
    static QString periodText(int index);

    // The command lines composed by the last onSetCfg.
    QStringList cfgLines;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

private:
    void buildForm();
    QFrame *buildObservationPage();
    QFrame *buildStationPage();
    QCheckBox *addMessage(QFrame *page, QGridLayout *grid, int number, bool every60s, int row, int column);

    bool m_firstPage = true;
    QFrame *m_page1 = nullptr;
    QFrame *m_page2 = nullptr;
    QList<QCheckBox *> m_boxes[2];
    QComboBox *m_portCombo = nullptr;
    QPushButton *m_stopButton = nullptr;
    QPushButton *m_upButton = nullptr;
    QPushButton *m_downButton = nullptr;
    QLabel *m_pageLabel = nullptr;
};
