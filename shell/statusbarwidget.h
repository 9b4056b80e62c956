#pragma once
// The bar along the bottom of the main window: four receiver slots, one row each. It turns clicks into
// signals carrying the slot index (0-3), keeps the rows' port lists current and resets a connected
// serial slot whose port has vanished. The main window writes link state into the public widgets.

#include "ui_statusbarwidget.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class StatusBarWidget : public QWidget, public Ui::StatusBarWidget
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 4;
    enum LinkKind { SerialLinkKind = 1, TcpLinkKind = 2 }; // the values of eConnectType

    explicit StatusBarWidget(QWidget *parent = nullptr);

    QList<QFrame *> m_frameList;
    QList<QLineEdit *> m_recNameEditList;
    QList<QComboBox *> m_portOrIpComboList;
    QList<QComboBox *> m_baudOrPortComboList;
    QList<QPushButton *> m_connectBtnList;
    QList<QPushButton *> m_deleteBtnList;
    QList<QRadioButton *> m_radioBtnList;
    QList<QComboBox *> m_productComboList;
    QList<QPushButton *> m_colorBtnList;
    QList<QLabel *> m_colorLabelList;
    QList<QPushButton *> m_ttffColdBtnList;
    QList<QPushButton *> m_ttffWarmBtnList;
    QList<QPushButton *> m_ttffHotBtnList;
    int m_connectShown[SlotCount] = {0, 0, 0, 0}; // 1: the connect button shows the disconnect text

    // The kind of the slot's last link (1 serial, 2 TCP; 0 before the first) and its port name or
    // address, told by the main window when it starts a connection: a vanished port is decided by
    // the link, not by the look of its name.
    void setSlotLink(int slot, int kind, const QString &name);

signals:
    void connectBtnClick(int index);
    void deleteBtnClick(int index);
    void chooseBtnClick(int index);
    void chooseLineColor(int index);
    void sendRecConnectStatue(int index, QString portName);
    void sendTTFFCmd(int index, int kind); // kind 1 cold, 2 warm, 3 hot start

public slots:
    void onChooseRadioBtn(int index);
    void onRetranslateUI();
    void onGetCurLineColor(int index, QString color);
    void onPortAddedOrRemoved(QStringList ports);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct SlotLink
    {
        int kind = 0;
        QString name;
    };

    static QStringList baudEntries();
    // Width a combo box needs to show its longest entry whole.
    static int contentWidth(const QComboBox *combo);
    static constexpr int ComboChromeWidth = 20 + 50 + 12;
    void setSlotIdle(int slot);

    SlotLink m_slotLinks[SlotCount];
};
