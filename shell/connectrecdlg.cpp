/*
 * Runs a modal dialog in which the user puts together rows of serial or Telnet links. exec clears
 * the rows, shows the dialog and blocks in a local event loop; the OK and Cancel handlers record a
 * result and close, and closeEvent ends the loop so that exec can return it. Row counters limit
 * how many rows may be added beside the links already counted in m_connectedCnt. Meanwhile a
 * watcher thread feeds the port boxes with free serial ports, and it rests while the dialog is
 * hidden.
 */
#include "connectrecdlg.h"

#include "commonhelpers.h"
#include "serialDivCheckThread.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalMapper>

static void initConnectDialogResources()
{
    Q_INIT_RESOURCE(connect);
}

ConnectRecDlg::ConnectRecDlg(QWidget *parent)
    : QCustomWindow(parent)
{
    initConnectDialogResources();
    setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(QStringLiteral(":/imagesOther/recConnect.png")));

    m_portList.clear();
    for (QComboBox *combo : {PortComboBox, PortComboBox_2, PortComboBox_3, PortComboBox_4})
        combo->addItems(m_portList);

    // Index r means the same row in each of these lists, and the delete buttons, the row states
    // and the texts set per row rely on that order.
    m_serialFrameList = {SerialFrame_1, SerialFrame_2, SerialFrame_3, SerialFrame_4};
    m_telnetFrameList = {TelnetFrame_1, TelnetFrame_2, TelnetFrame_3, TelnetFrame_4};
    m_delSerialBtnList = {DelSerialBtn_1, DelSerialBtn_2, DelSerialBtn_3, DelSerialBtn_4};
    m_delTelnetBtnList = {DelTelnetBtn_1, DelTelnetBtn_2, DelTelnetBtn_3, DelTelnetBtn_4};
    m_portComboList = {PortComboBox, PortComboBox_2, PortComboBox_3, PortComboBox_4};
    m_baudComboList = {BaudComboBox, BaudComboBox_2, BaudComboBox_3, BaudComboBox_4};
    m_serialInfoList = {InfoLineEdit, InfoLineEdit_2, InfoLineEdit_3, InfoLineEdit_4};
    m_ipEditList = {IPLineEdit, IPLineEdit_2, IPLineEdit_3, IPLineEdit_4};
    m_telnetPortList = {PortLineEdit, PortLineEdit_2, PortLineEdit_3, PortLineEdit_4};
    m_telnetInfoList = {lineEdit, lineEdit_2, lineEdit_3, lineEdit_4};

    // Needs the frame lists filled above, since it hides the rows through them.
    resetRows();

    connect(AddSerialBtn, &QPushButton::clicked, this, &ConnectRecDlg::onAddSerialBtn);
    connect(AddTelnetBtn, &QPushButton::clicked, this, &ConnectRecDlg::onAddTelnetBtn);
    connect(OkPushBtn, &QPushButton::clicked, this, &ConnectRecDlg::onOkButton);
    connect(CancelPushBtn, &QPushButton::clicked, this, &ConnectRecDlg::onCancelBtn);
    connect(SerialRadioBtn, &QRadioButton::clicked, this, &ConnectRecDlg::onChooseConnectBtn);
    connect(TelnetRadioBtn, &QRadioButton::clicked, this, &ConnectRecDlg::onChooseConnectBtn);
    auto *serialMapper = new QSignalMapper(this);
    auto *telnetMapper = new QSignalMapper(this);
    for (int row = 0; row < RowCount; ++row) {
        serialMapper->setMapping(m_delSerialBtnList[row], row);
        connect(m_delSerialBtnList[row], &QPushButton::clicked, serialMapper, qOverload<>(&QSignalMapper::map));
        telnetMapper->setMapping(m_delTelnetBtnList[row], row);
        connect(m_delTelnetBtnList[row], &QPushButton::clicked, telnetMapper, qOverload<>(&QSignalMapper::map));
    }
    connect(serialMapper, &QSignalMapper::mappedInt, this, &ConnectRecDlg::onDelSerialBtn);
    connect(telnetMapper, &QSignalMapper::mappedInt, this, &ConnectRecDlg::onDelTelnetBtn);
    setPlaceholders();

    resize(840, 530);
    m_connectedCnt = 0;
    setWindowTitle(tr("接收机连接"));
    m_titleBar->setWindowButtons(QCustomAttrs::Close);
    m_result = ResultNone;

    // Owned by the dialog, so the watcher ends with it (it has no end condition of its own). It
    // looks at the ports only while the dialog shows.
    m_portCheckThread = new SerialDivAvailCheckThread(this);
    connect(m_portCheckThread, &SerialDivAvailCheckThread::PortDivChange, this, &ConnectRecDlg::onPortAddedOrRemoved);
    // Paused before it starts, so the thread goes straight to waiting and makes its first look
    // when showEvent resumes it.
    m_portCheckThread->setPaused(true);
    startThread(m_portCheckThread);
}

ConnectRecDlg::~ConnectRecDlg()
{
    // If the dialog is deleted while exec still waits, this ends the loop, which lives on exec's
    // stack; exec then notices through its QPointer that the dialog is gone.
    if (m_eventLoop)
        m_eventLoop->exit(0);
    if (m_portCheckThread)
        m_portCheckThread->stop();
}

void ConnectRecDlg::showEvent(QShowEvent *event)
{
    m_portCheckThread->setPaused(false);
    QCustomWindow::showEvent(event);
}

void ConnectRecDlg::hideEvent(QHideEvent *event)
{
    m_portCheckThread->setPaused(true);
    QCustomWindow::hideEvent(event);
}

void ConnectRecDlg::setPlaceholders()
{
    for (int row = 0; row < RowCount; ++row) {
        m_serialInfoList[row]->setPlaceholderText(tr("备注"));
        m_telnetInfoList[row]->setPlaceholderText(tr("备注"));
        m_ipEditList[row]->setPlaceholderText(tr("IP地址"));
        m_telnetPortList[row]->setPlaceholderText(tr("端口"));
    }
}

// Hides the rows and forgets their states, but leaves what was typed in the fields. The add
// buttons are not touched here; exec sets them afterwards through onChooseConnectBtn.
void ConnectRecDlg::resetRows()
{
    m_serialCnt = 0;
    m_telnetCnt = 0;
    m_serialStateList.clear();
    m_telnetStateList.clear();
    for (QFrame *frame : qAsConst(m_serialFrameList))
        frame->hide();
    for (QFrame *frame : qAsConst(m_telnetFrameList))
        frame->hide();
}

void ConnectRecDlg::traceRows() const
{
    qDebug() << m_serialCnt << m_connectedCnt << "rec frame";
}

int ConnectRecDlg::exec()
{
    m_result = ResultNone;
    resetRows();
    m_portCheckThread->onPortAddedOrRemoved();
    show();
    raise();
    traceRows();
    // Each kind starts with one row, whichever is selected; onChooseConnectBtn then greys out the
    // kind not in use.
    addRow(m_serialFrameList, m_serialCnt, AddSerialBtn);
    addRow(m_telnetFrameList, m_telnetCnt, AddTelnetBtn);
    onChooseConnectBtn();

    // The dialog can be destroyed while the loop runs. Members may be read after the loop only if
    // this pointer is still set.
    QPointer<ConnectRecDlg> self(this);
    QEventLoop loop;
    m_eventLoop = &loop;
    loop.exec();
    if (!self)
        return ResultNone;
    // The loop is a local variable, so the pointer must be cleared before exec returns; otherwise
    // a later closeEvent or the destructor would use a dead object.
    m_eventLoop = nullptr;
    return m_result;
}

void ConnectRecDlg::addRow(const QList<QFrame *> &frames, qint32 &count, QPushButton *addButton)
{
    // onChooseConnectBtn enables the button by link kind alone, so a click can arrive with no
    // place left; it ends here and turns the button off again.
    if (m_connectedCnt + count >= RowCount) {
        addButton->setEnabled(false);
        return;
    }
    // Shows the first hidden row, not the one after the last: if the second of three rows was
    // deleted, the next add brings the second back. isHidden tells of the row's own flag, whatever
    // the state of the dialog around it.
    for (QFrame *frame : frames) {
        if (frame->isHidden()) {
            frame->show();
            break;
        }
    }
    ++count;
    if (m_connectedCnt + count >= RowCount)
        addButton->setEnabled(false);
    adjustSize();
    keepInsideParent();
}

void ConnectRecDlg::keepInsideParent()
{
    // A dialog grown by its rows moves up rather than run past the main window's bottom edge.
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    // With a parent 700 high and a dialog 530 high at y 250, the lowest allowed top is 170, so the
    // dialog moves up to 170. One taller than its parent gets 0.
    const int top = qBound(0, y(), qMax(0, parent->height() - height()));
    if (top != y())
        move(x(), top);
}

void ConnectRecDlg::deleteRow(const QList<QFrame *> &frames, qint32 &count, QPushButton *addButton, int row)
{
    // The last row of a kind cannot be deleted, and a row already hidden is ignored so that the
    // count stays equal to the rows shown.
    if (count <= 1 || row < 0 || row >= frames.size() || frames[row]->isHidden())
        return;
    frames[row]->hide();
    --count;
    addButton->setEnabled(true);
    // Gives back the height of a row before the layout settles the final size: 530 becomes 380,
    // while 250 stops at 130.
    resize(840, qMax(height() - 150, 130));
    adjustSize();
}

void ConnectRecDlg::onAddSerialBtn()
{
    traceRows();
    addRow(m_serialFrameList, m_serialCnt, AddSerialBtn);
}

void ConnectRecDlg::onAddTelnetBtn()
{
    addRow(m_telnetFrameList, m_telnetCnt, AddTelnetBtn);
}

void ConnectRecDlg::onDelSerialBtn(int row)
{
    deleteRow(m_serialFrameList, m_serialCnt, AddSerialBtn, row);
}

void ConnectRecDlg::onDelTelnetBtn(int row)
{
    deleteRow(m_telnetFrameList, m_telnetCnt, AddTelnetBtn, row);
}

// The serial button alone decides, as the two kinds exclude each other. Rows of the other kind
// stay visible but disabled, so switching back finds them unchanged.
void ConnectRecDlg::onChooseConnectBtn()
{
    const bool serial = SerialRadioBtn->isChecked();
    AddSerialBtn->setEnabled(serial);
    AddTelnetBtn->setEnabled(!serial);
    for (QFrame *frame : qAsConst(m_serialFrameList))
        frame->setEnabled(serial);
    for (QFrame *frame : qAsConst(m_telnetFrameList))
        frame->setEnabled(!serial);
}

void ConnectRecDlg::onOkButton()
{
    const bool serial = SerialRadioBtn->isChecked();
    QList<qint32> &states = serial ? m_serialStateList : m_telnetStateList;
    const QList<QFrame *> &frames = serial ? m_serialFrameList : m_telnetFrameList;
    // One entry per row, in row order: with the first and third of four rows shown the list is 1,
    // 0, 1, 0. Rows deleted in the middle thus keep their index. The other kind's list stays as
    // resetRows left it, empty.
    states.clear();
    for (QFrame *frame : frames)
        states.append(frame->isHidden() ? 0 : 1);
    // Set before close, because closing ends the loop and exec then returns this value.
    m_result = ResultOk;
    close();
}

void ConnectRecDlg::onCancelBtn()
{
    m_result = ResultCancel;
    close();
}

// Leaves m_result alone, so closing this way makes exec return the ResultNone it began with,
// distinct from ResultCancel.
void ConnectRecDlg::onCloseWindow()
{
    close();
}

void ConnectRecDlg::closeEvent(QCloseEvent *event)
{
    // Null when the dialog is closed outside exec; there is then no loop to end.
    if (m_eventLoop)
        m_eventLoop->exit(0);
    event->accept();
}

// The watcher emits from its own thread, but the dialog lives in the main one, so the call arrives
// queued and may touch the widgets.
void ConnectRecDlg::onPortAddedOrRemoved(QStringList ports)
{
    if (ports.isEmpty()) {
        m_portList.clear();
        for (QComboBox *combo : qAsConst(m_portComboList))
            combo->clear();
        return;
    }
    if (isSameList(m_portList, ports))
        return;
    m_portList = ports;
    for (QComboBox *combo : qAsConst(m_portComboList)) {
        // The choice is kept by name because its index can shift: with ttyS0 and ttyUSB0 listed
        // and the second chosen, losing ttyS0 moves ttyUSB0 from 1 to 0. If the chosen port itself
        // is gone, the first one is taken. Signals are blocked so that the refill does not look
        // like a user's choice.
        const QString current = combo->currentText();
        const bool blocked = combo->blockSignals(true);
        combo->clear();
        combo->addItems(ports);
        const int found = combo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(found >= 0 ? found : 0);
        combo->blockSignals(blocked);
    }
}

void ConnectRecDlg::onRetranslateUI()
{
    // The baud choices are saved by index and put back after retranslateUi, so a language change
    // cannot alter them.
    QList<int> bauds;
    for (QComboBox *combo : qAsConst(m_baudComboList))
        bauds << combo->currentIndex();
    retranslateUi(this);
    for (int row = 0; row < RowCount; ++row)
        m_baudComboList[row]->setCurrentIndex(bauds[row]);
    // The title and placeholders are set in code, so they must be translated again here, after
    // retranslateUi has written its own texts.
    setWindowTitle(tr("接收机连接"));
    setPlaceholders();
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}
