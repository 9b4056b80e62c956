/*
 * Lets the user pick a line colour for one receiver slot at a time. setCurrentSlot names the slot
 * and draws the tick, so it has to run before the strip is shown; a click then reaches
 * onChooseColor through a signal mapper, is stored for that slot, sent out and hides the strip.
 */
#include "colorwidget.h"

#include <QDebug>
#include <QIcon>
#include <QPushButton>
#include <QSignalMapper>

// The pictures of the chooser, the connection dialog and the output window (static library).
static void initConnectResources()
{
    // The linker can drop resource data kept in a static library unless something refers to it;
    // without this call the tick picture might not load.
    Q_INIT_RESOURCE(connect);
}

ColorWidget::ColorWidget(QWidget *parent)
    : QCustomWindow(parent)
{
    initConnectResources();
    setupUi(this);
    // A palette strip, not a window: no title bar.
    m_titleWidget->hide();

    m_curSlot = 0;
    for (int &index : m_slotColorIndex)
        index = 0;
    m_colorList = colors();
    m_buttonList = {colorBtn_1, colorBtn_2, colorBtn_3, colorBtn_4, colorBtn_5,  colorBtn_6,
                    colorBtn_7, colorBtn_8, colorBtn_9, colorBtn_10, colorBtn_11, colorBtn_12};

    // Buttons and colours are paired by position: colorBtn_3 is mapped to 2 and so sends
    // "#ffcc00". Both lists must keep the same order and length.
    auto *mapper = new QSignalMapper(this);
    for (int k = 0; k < m_colorList.size(); ++k) {
        mapper->setMapping(m_buttonList[k], k);
        connect(m_buttonList[k], &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    }
    connect(mapper, &QSignalMapper::mappedInt, this, &ColorWidget::onChooseColor);
}

ColorWidget::~ColorWidget() = default;

QStringList ColorWidget::colors()
{
    return {QStringLiteral("#f60000"), QStringLiteral("#ff9600"), QStringLiteral("#ffcc00"), QStringLiteral("#66cc00"),
            QStringLiteral("#00a800"), QStringLiteral("#00c9a6"), QStringLiteral("#00ccff"), QStringLiteral("#0074f6"),
            QStringLiteral("#0006f6"), QStringLiteral("#7200ff"), QStringLiteral("#d800ff"), QStringLiteral("#ff007e")};
}

int ColorWidget::slotColorIndex(int slot) const
{
    // The -1 for a slot out of range becomes an empty string in slotColor.
    return (slot >= 0 && slot < SlotCount) ? m_slotColorIndex[slot] : -1;
}

QString ColorWidget::slotColor(int slot) const
{
    const int index = slotColorIndex(slot);
    return index >= 0 ? m_colorList.value(index) : QString();
}

void ColorWidget::setCurrentSlot(int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    m_curSlot = slot;
    for (int k = 0; k < m_buttonList.size(); ++k)
        m_buttonList[k]->setIcon(k == m_slotColorIndex[slot] ? QIcon(QStringLiteral(":/imagesSub/checked.png")) : QIcon());
}

void ColorWidget::onChooseColor(int i)
{
    qDebug() << "choose color index" << i;
    if (i < 0 || i >= m_colorList.size())
        return;
    // Stored before the signal goes out, so a receiver that asks slotColor gets the new colour.
    m_slotColorIndex[m_curSlot] = i;
    emit sendCurColor(m_curSlot, m_colorList[i]);
    hide();
}

void ColorWidget::onCloseWindow() {}

void ColorWidget::onRetranslateUI() {}
