#pragma once
// The line-colour chooser: a strip of twelve round colour buttons that pops up above the status bar.
// It keeps the colour index of each receiver slot, marks the current slot's colour and hands a picked
// colour on by sendCurColor (to the status bar's colour label and the map's track).

#include "qcustomwindow.h"
#include "ui_colorwidget.h"

#include <QList>
#include <QStringList>

class QPushButton;

class ColorWidget : public QCustomWindow, public Ui::ColorWidget
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 4;

    explicit ColorWidget(QWidget *parent);
    ~ColorWidget() override;

    // Selects the slot served (0 to 3; other values are ignored) and checks its colour's button.
    void setCurrentSlot(int slot);
    int currentSlot() const { return m_curSlot; }
    // Colour index and colour text of a slot (0 to 3).
    int slotColorIndex(int slot) const;
    QString slotColor(int slot) const;
    // The twelve colours, in button order.
    static QStringList colors();

signals:
    void sendCurColor(int index, QString sColor);

public slots:
    void onChooseColor(int i);
    void onCloseWindow() override;
    void onRetranslateUI() override;

private:
    QList<QPushButton *> m_buttonList;
    int m_curSlot = 0;
    QStringList m_colorList;
    int m_slotColorIndex[SlotCount] = {0, 0, 0, 0};
};
