/*
 * Shows four receiver rows and turns their clicks into signals that carry the row index. The
 * constructor sorts the form's widgets into parallel lists, so one slot number reaches every
 * widget of a row. The text of the connect button doubles as the connection state: port updates
 * and language changes read it back, so whoever changes that text changes what they decide.
 * setSlotLink() should be told of a link before the next port update, which uses it to tell a
 * vanished serial port from a network address.
 */
#include "statusbarwidget.h"

#include "portname.h"

#include <QDateTime>
#include <QDebug>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalMapper>

namespace {

void trace(const char *marker)
{
    qDebug() << marker << QDateTime::currentDateTime();
}

const QSize ButtonIconSize(22, 22);

} // namespace

StatusBarWidget::StatusBarWidget(QWidget *parent)
    : QWidget(parent)
{
    // The program's pictures live in this static library: register them before the form uses them.
    Q_INIT_RESOURCE(tessarox);
    // Creates the form's widgets; the lists below copy their pointers and would hold garbage if
    // filled earlier.
    setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    trace("StatusBarWidget4");

    UpButton->setText(QString());
    UpButton->setFixedSize(30, 30);
    UpButton->setIcon(QIcon(QStringLiteral(":/imagesStatus/up_arrow.png")));
    UpButton->setIconSize(QSize(15, 15));

    // Position in a list is the slot number, so the widgets ending in _1 belong to slot 0. Keep
    // the same order in all the lists, or a click on one row would act on another.
    m_frameList = {frame_1, frame_2, frame_3, frame_4};
    m_recNameEditList = {RecLineEdit_1, RecLineEdit_2, RecLineEdit_3, RecLineEdit_4};
    m_portOrIpComboList = {NameOrIPCombo_1, NameOrIPCombo_2, NameOrIPCombo_3, NameOrIPCombo_4};
    m_baudOrPortComboList = {BaudOrPortCombo_1, BaudOrPortCombo_2, BaudOrPortCombo_3, BaudOrPortCombo_4};
    m_connectBtnList = {ConnectButton_1, ConnectButton_2, ConnectButton_3, ConnectButton_4};
    m_deleteBtnList = {DeleteButton_1, DeleteButton_2, DeleteButton_3, DeleteButton_4};
    m_radioBtnList = {radioButton_1, radioButton_2, radioButton_3, radioButton_4};
    m_productComboList = {ProductCombo_1, ProductCombo_2, ProductCombo_3, ProductCombo_4};
    m_colorBtnList = {ColorButton_1, ColorButton_2, ColorButton_3, ColorButton_4};
    m_colorLabelList = {ColorLabel_1, ColorLabel_2, ColorLabel_3, ColorLabel_4};
    m_ttffColdBtnList = {TTFFColdBtn_1, TTFFColdBtn_2, TTFFColdBtn_3, TTFFColdBtn_4};
    m_ttffWarmBtnList = {TTFFWarmBtn_1, TTFFWarmBtn_2, TTFFWarmBtn_3, TTFFWarmBtn_4};
    m_ttffHotBtnList = {TTFFHotBtn_1, TTFFHotBtn_2, TTFFHotBtn_3, TTFFHotBtn_4};
    trace("StatusBarWidget5");

    // Brings the rows to their unconnected state. The port box holds a single empty entry until
    // onPortAddedOrRemoved() delivers the first list.
    for (int slot = 0; slot < SlotCount; ++slot) {
        trace("StatusBarWidget5_11111");
        m_portOrIpComboList[slot]->clear();
        m_portOrIpComboList[slot]->insertItem(0, QString());
        m_baudOrPortComboList[slot]->clear();
        m_baudOrPortComboList[slot]->insertItems(0, baudEntries());
        m_productComboList[slot]->clear();
        m_productComboList[slot]->insertItem(0, QStringLiteral("AUTO"));
        m_connectShown[slot] = 0;
        trace("StatusBarWidget5_2");
        m_connectBtnList[slot]->setIcon(QIcon(QStringLiteral(":/imagesStatus/Disconnect.png")));
        m_connectBtnList[slot]->setIconSize(ButtonIconSize);
        m_deleteBtnList[slot]->hide();
        m_colorBtnList[slot]->setIcon(QIcon(QStringLiteral(":/imagesStatus/colorBox.png")));
        m_colorBtnList[slot]->setIconSize(ButtonIconSize);
        trace("StatusBarWidget5_3");
    }
    trace("StatusBarWidget5_1");

    // Each mapper replaces a button's plain click with the slot number set for that button; as
    // children of this widget they are deleted with it.
    auto *connectMapper = new QSignalMapper(this);
    auto *radioMapper = new QSignalMapper(this);
    auto *colorMapper = new QSignalMapper(this);
    for (int slot = 0; slot < SlotCount; ++slot) {
        connectMapper->setMapping(m_connectBtnList[slot], slot);
        connect(m_connectBtnList[slot], &QPushButton::clicked, connectMapper, qOverload<>(&QSignalMapper::map));
        radioMapper->setMapping(m_radioBtnList[slot], slot);
        connect(m_radioBtnList[slot], &QRadioButton::clicked, radioMapper, qOverload<>(&QSignalMapper::map));
        colorMapper->setMapping(m_colorBtnList[slot], slot);
        connect(m_colorBtnList[slot], &QPushButton::clicked, colorMapper, qOverload<>(&QSignalMapper::map));
        // Each TTFF button knows its slot and kind, so no lookup of the sender is needed.
        connect(m_ttffColdBtnList[slot], &QPushButton::clicked, this, [this, slot] { emit sendTTFFCmd(slot, 1); });
        // The kind numbers must agree with ReceiverSlotRules::ttffCommand(), where 2 and 3 have
        // their own cases and 1 falls to the default.
        connect(m_ttffWarmBtnList[slot], &QPushButton::clicked, this, [this, slot] { emit sendTTFFCmd(slot, 2); });
        connect(m_ttffHotBtnList[slot], &QPushButton::clicked, this, [this, slot] { emit sendTTFFCmd(slot, 3); });
    }
    // Connect and colour clicks are passed straight on as signals, while a radio click goes
    // through onChooseRadioBtn() first, so the four buttons are already set when chooseBtnClick()
    // is sent.
    connect(connectMapper, &QSignalMapper::mappedInt, this, &StatusBarWidget::connectBtnClick);
    connect(radioMapper, &QSignalMapper::mappedInt, this, &StatusBarWidget::onChooseRadioBtn);
    connect(colorMapper, &QSignalMapper::mappedInt, this, &StatusBarWidget::chooseLineColor);

    adjustSize();
    UpButton->show();
    // Only the first row is visible at the start; the others exist, hidden, and still take part in
    // port and language updates.
    for (int slot = 1; slot < SlotCount; ++slot)
        m_frameList[slot]->hide();
    m_frameList[0]->show();
}

// Measures the entries in the box's own font and adds the fixed chrome: a longest text of 60
// pixels gives 60 + 82 = 142. An empty box gives the chrome alone.
int StatusBarWidget::contentWidth(const QComboBox *combo)
{
    int text = 0;
    const QFontMetrics metrics = combo->fontMetrics();
    for (int i = 0; i < combo->count(); ++i)
        text = qMax(text, metrics.horizontalAdvance(combo->itemText(i)));
    // The current text of an editable box need not be one of its entries, so it is measured
    // separately.
    text = qMax(text, metrics.horizontalAdvance(combo->currentText()));
    // The box's left padding and drop-down button (style sheet) and its frame.
    return text + ComboChromeWidth;
}

// The order matters: onRetranslateUI() writes these texts back by index, so the boxes must have
// been filled from this same list.
QStringList StatusBarWidget::baudEntries()
{
    return {QStringLiteral("AUTO"), QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
            QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("230400"), QStringLiteral("460800"),
            QStringLiteral("921600")};
}

// Unlocks the row's inputs and puts the connect text back. Since that text is the state, the next
// port update no longer takes the slot for open and does not report the same loss again.
void StatusBarWidget::setSlotIdle(int slot)
{
    m_connectBtnList[slot]->setText(tr(" 连接"));
    m_connectBtnList[slot]->setIcon(QIcon(QStringLiteral(":/imagesStatus/Disconnect.png")));
    m_portOrIpComboList[slot]->setEnabled(true);
    m_baudOrPortComboList[slot]->setEnabled(true);
    m_recNameEditList[slot]->setEnabled(true);
    m_productComboList[slot]->setEnabled(true);
    m_connectShown[slot] = 0;
}

void StatusBarWidget::setSlotLink(int slot, int kind, const QString &name)
{
    // An index outside 0 to 3 is ignored. A valid one replaces the slot's previous link, which
    // stays recorded even after the slot goes idle.
    if (slot < 0 || slot >= SlotCount)
        return;
    m_slotLinks[slot] = {kind, name};
}

void StatusBarWidget::onPortAddedOrRemoved(QStringList ports)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        QComboBox *combo = m_portOrIpComboList[slot];
        // Must be read before the box is cleared below; the selection is restored from this copy.
        const QString cur = combo->currentText();
        const SlotLink &link = m_slotLinks[slot];
        const bool open = m_connectBtnList[slot]->text() == tr(" 断开");
        // The recorded link kind decides; the look of the name counts only while no link has been
        // recorded (kind 0).
        const bool serialLink = link.kind == SerialLinkKind || (link.kind == 0 && isSerialPortName(cur));
        // A slot open on COM3 when the new list holds only COM1 goes idle here, and the signal
        // carries "COM3". The row is reset first, so directly connected receivers find it idle.
        if (open && serialLink && !ports.contains(cur)) {
            setSlotIdle(slot);
            emit sendRecConnectStatue(slot, cur);
        }
        // A network slot shows its address here; an entry that is no serial name (an address put
        // there before) stays as well.
        const bool address = !cur.isEmpty() && !ports.contains(cur)
                             && ((link.kind == TcpLinkKind && cur == link.name) || !isSerialPortName(cur));
        combo->clear();
        combo->insertItems(0, ports);
        // An address is not in the port list, so it is added again behind the ports and selected;
        // otherwise each port change would wipe it from the box.
        if (address) {
            combo->addItem(cur);
            combo->setCurrentIndex(combo->count() - 1);
        } else if (ports.contains(cur)) {
            combo->setCurrentIndex(ports.indexOf(cur));
        } else {
            // The former port is gone: an empty entry is chosen if the new list has one.
            const int empty = combo->findText(QString());
            if (empty >= 0)
                combo->setCurrentIndex(empty);
        }
    }
}

void StatusBarWidget::onChooseRadioBtn(int index)
{
    qDebug() << "onChooseRadioBtn" << index << m_radioBtnList[index]->isChecked();
    // setChecked() does not emit clicked(), so setting the buttons here cannot call this slot
    // again.
    for (int slot = 0; slot < SlotCount; ++slot)
        m_radioBtnList[slot]->setChecked(slot == index);
    emit chooseBtnClick(index);
}

void StatusBarWidget::onGetCurLineColor(int index, QString color)
{
    if (index < 0 || index >= SlotCount)
        return;
    m_colorLabelList[index]->setStyleSheet(QStringLiteral("background-color: ") + color + QStringLiteral(";"));
}

void StatusBarWidget::onRetranslateUI()
{
    // Saves the connection state before retranslateUi() replaces the button texts. The text is
    // compared in both languages because tr() may already answer in the new language while the
    // button still shows the old one.
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString text = m_connectBtnList[slot]->text();
        if (text == QStringLiteral(" 断开") || text == QStringLiteral(" Disconnect")) {
            m_connectShown[slot] = 1;
            qDebug() << "111111";
        } else {
            m_connectShown[slot] = 0;
        }
    }
    retranslateUi(this);
    const QStringList bauds = baudEntries();
    // Changing the item texts in place keeps the selected rate, which clearing and refilling would
    // lose. The second bound protects a box with fewer entries.
    for (int slot = 0; slot < SlotCount; ++slot) {
        for (int i = 0; i < bauds.size() && i < m_baudOrPortComboList[slot]->count(); ++i)
            m_baudOrPortComboList[slot]->setItemText(i, bauds.at(i));
    }
    const QString buttons = QStringLiteral(
            "QPushButton#ConnectButton_1,#ConnectButton_2,#ConnectButton_3,#ConnectButton_4,"
            "#ColorButton_1,#ColorButton_2,#ColorButton_3,#ColorButton_4,"
            "#DeleteButton_1,#DeleteButton_2,#DeleteButton_3,#DeleteButton_4");
    // The language is recognised by the freshly translated delete text, so this has to follow
    // retranslateUi().
    const bool english = m_deleteBtnList[0]->text() == QStringLiteral(" Delete");
    setStyleSheet(styleSheet() + buttons
                  + (english ? QStringLiteral("{font-family: Arial;}") : QStringLiteral("{font-family: SimHei;}")));
    // Puts back the state saved at the top, now in the new language.
    for (int slot = 0; slot < SlotCount; ++slot)
        m_connectBtnList[slot]->setText(m_connectShown[slot] == 1 ? tr(" 断开") : tr(" 连接"));
}

void StatusBarWidget::paintEvent(QPaintEvent *event)
{
    const QRect r = rect();
    const int w = r.width();
    // One tenth of the bar, at least 100 pixels. At a width of 1200 this is 120 and the port box
    // may grow to 200; at 500 it is 100, and the qMax() below keeps the upper limit from falling
    // to 83, under the lower one.
    const int s = qMax(w / 10, 100);
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The port and rate boxes as wide as their longest entry, within a share of the bar; a
        // longer port name is elided in its middle (the whole name is the tool tip).
        const int portWidth = qBound(s, contentWidth(m_portOrIpComboList[slot]), qMax(s, w / 6));
        const int rateWidth = qBound(s, contentWidth(m_baudOrPortComboList[slot]), qMax(s, w / 6));
        const QList<QPair<QWidget *, int>> sized = {
            {m_recNameEditList[slot], s}, {m_portOrIpComboList[slot], portWidth}, {m_baudOrPortComboList[slot], rateWidth},
            {m_connectBtnList[slot], s},  {m_colorBtnList[slot], s},             {m_productComboList[slot], s},
            {m_deleteBtnList[slot], s}};
        for (const auto &entry : sized) {
            // Widths are set only when they differ: setting them on each paint could ask for a new
            // layout and so for another paint.
            if (entry.first->minimumWidth() != entry.second || entry.first->maximumWidth() != entry.second)
                entry.first->setFixedWidth(entry.second);
        }
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    // The panel starts 15 pixels below the top and a 30-pixel circle centred on its upper edge
    // makes the bump, which at width 1000 spans x 485 to 515. Uniting the paths gives one outline,
    // and the strip beside the bump stays transparent.
    QPainterPath panel;
    panel.addRect(r.x(), r.y() + 15, w, r.height() - 15);
    QPainterPath bump;
    bump.addEllipse(r.x() + w / 2 - 15, r.y(), 30, 30);
    painter.fillPath(panel.united(bump), QColor(230, 230, 230));
    event->accept();
}
