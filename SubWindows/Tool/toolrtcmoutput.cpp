/*
 * Sends the RTCM stream on to serial ports or an NTRIP caster and holds the window that sets this
 * up. OutPutCreateAndRel sorts the ticked ports into those a receiver already has open, whose
 * names leave with startRtcmOutput, and those opened here as SerialDevice threads. publishSinks
 * puts the running server and devices into a read-only snapshot guarded by m_sinkMutex, and
 * writeOutput takes that snapshot to write from the router's thread. Starting or stopping a sink
 * must therefore be followed by publishSinks. Failures arrive as rtcmInputEnd with a device slot,
 * or -1 for the whole output, and level 0 stops it.
 */
#include "toolrtcmoutput.h"

#include "applog.h"
#include "commonhelpers.h"
#include "ntripserver.h"
#include "rtcmforward.h"
#include "secretstore.h"
#include "serialdevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Must not contain #FF0000, because rowMarkedRed tells the two styles apart by that colour.
const char kNormalRow[] = " QCheckBox::indicator:checked { border: 2px solid #3461b6; background-color: #FFFFFF;"
                          " image: url(:/images/jiantou.png);} ";
const char kRedRow[] = " QCheckBox::indicator:checked { border: 2px solid #FF0000; background-color: #FFFFFF;"
                       " image: url(:/images/jiantou.png);} ";

// The form's own translation context, distinct from the "ToolRtcmOutput" that tr() uses in the
// class.
QString formText(const char *text)
{
    return QCoreApplication::translate("ToolRTCMOutput", text);
}

QLabel *label(QWidget *parent, const char *objectName)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(objectName));
    return l;
}

QLineEdit *edit(QWidget *parent, const char *objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(objectName));
    return e;
}

} // namespace

// The form "ToolRTCMOutput", built in code.
struct ToolRtcmOutput::Form
{
    // Refers to widgets that their Qt parents own. The arrays of RowCount entries belong together:
    // index r is the same line of the serial page in all four.
    QWidget *central = nullptr;
    QComboBox *comboBox_Input_2 = nullptr;
    QLabel *typeLabel = nullptr;
    QFrame *frame = nullptr;
    // In the order serial, NTRIP, TCP, file. The type list offers the first two, so the other two
    // pages stay hidden.
    QFrame *pages[4] = {};
    QCheckBox *checks[RowCount] = {};
    QComboBox *ports[RowCount] = {};
    QComboBox *bauds[RowCount] = {};
    QLabel *rowLabels[RowCount] = {};
    QLabel *hostLabel = nullptr, *portLabel = nullptr, *userLabel = nullptr, *passLabel = nullptr, *mpLabel = nullptr;
    QLineEdit *host = nullptr, *port = nullptr, *user = nullptr, *pass = nullptr, *mp = nullptr;
    QCheckBox *checkBox_gga = nullptr;
    QLineEdit *lineEdit_hz = nullptr, *lat = nullptr, *lon = nullptr, *height = nullptr;
    QRadioButton *radio_GGA = nullptr, *radioPos = nullptr;
    QLabel *tcpAddrLabel = nullptr, *tcpPortLabel = nullptr, *fileLabel = nullptr;
    QPushButton *fileButton = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

    // Builds the widgets and layouts once. The translated texts follow in retranslateUi, so a
    // language change need not rebuild the form.
    void setupUi(QMainWindow *window)
    {
        central = new QWidget(window);
        central->setObjectName(QStringLiteral("ToolRTCMOutput"));
        auto *column = new QVBoxLayout(central);
        column->setContentsMargins(20, 10, 20, 20);
        auto *typeRow = new QHBoxLayout;
        typeLabel = label(central, "label_type");
        comboBox_Input_2 = new QComboBox(central);
        comboBox_Input_2->setObjectName(QStringLiteral("comboBox_Input_2"));
        comboBox_Input_2->setMinimumSize(200, 32);
        typeRow->addWidget(typeLabel);
        typeRow->addWidget(comboBox_Input_2, 1);
        column->addLayout(typeRow);

        frame = new QFrame(central);
        frame->setObjectName(QStringLiteral("frame"));
        auto *pageColumn = new QVBoxLayout(frame);
        const char *const pageNames[] = {"frame_serial_2", "frame_Ntrip_2", "frame_TCP_2", "frame_file_2"};
        for (int k = 0; k < 4; ++k) {
            pages[k] = new QFrame(frame);
            pages[k]->setObjectName(QLatin1String(pageNames[k]));
            pageColumn->addWidget(pages[k]);
        }
        pageColumn->addStretch(1);

        auto *serial = new QGridLayout(pages[0]);
        // Four names here and four below, so RowCount must not exceed 4 unless both tables grow
        // with it.
        const char *const portNames[] = {"comboBox_serialname", "comboBox_serialname_2", "comboBox_serialname_3",
                                         "comboBox_serialname_4"};
        const char *const baudNames[] = {"comboBox_serialbaud", "comboBox_serialbaud_2", "comboBox_serialbaud_3",
                                         "comboBox_serialbaud_4"};
        for (int row = 0; row < RowCount; ++row) {
            checks[row] = new QCheckBox(pages[0]);
            // The names count from 1 while the rows count from 0: row 0 is checkBox_1.
            checks[row]->setObjectName(QStringLiteral("checkBox_%1").arg(row + 1));
            rowLabels[row] = new QLabel(pages[0]);
            ports[row] = new QComboBox(pages[0]);
            ports[row]->setObjectName(QLatin1String(portNames[row]));
            ports[row]->setMinimumSize(220, 32);
            bauds[row] = new QComboBox(pages[0]);
            bauds[row]->setObjectName(QLatin1String(baudNames[row]));
            bauds[row]->setMinimumSize(160, 32);
            serial->addWidget(checks[row], row, 0);
            serial->addWidget(rowLabels[row], row, 1);
            serial->addWidget(ports[row], row, 2);
            serial->addWidget(bauds[row], row, 3);
        }
        serial->setColumnStretch(2, 1);

        auto *ntrip = new QFormLayout(pages[1]);
        hostLabel = label(pages[1], "label_host");
        host = edit(pages[1], "Ntrip_Client_Host_Edit");
        portLabel = label(pages[1], "label_port");
        port = edit(pages[1], "Ntrip_Client_port_Edit");
        userLabel = label(pages[1], "label_user");
        user = edit(pages[1], "Ntrip_Client_User_Edit");
        // Typed text is masked because this field takes the server's password; its label reads
        // "Password:" for the same reason.
        user->setEchoMode(QLineEdit::Password);
        passLabel = label(pages[1], "label_pass");
        pass = edit(pages[1], "Ntrip_Client_Pass_Edit");
        pass->setEchoMode(QLineEdit::Password);
        mpLabel = label(pages[1], "label_mp");
        mp = edit(pages[1], "Ntrip_Client_MP_Edit");
        ntrip->addRow(hostLabel, host);
        ntrip->addRow(portLabel, port);
        ntrip->addRow(userLabel, user);
        ntrip->addRow(passLabel, pass);
        ntrip->addRow(mpLabel, mp);
        checkBox_gga = new QCheckBox(pages[1]);
        checkBox_gga->setObjectName(QStringLiteral("checkBox_gga"));
        lineEdit_hz = edit(pages[1], "lineEdit_hz");
        radio_GGA = new QRadioButton(pages[1]);
        radio_GGA->setObjectName(QStringLiteral("radio_GGA"));
        radioPos = new QRadioButton(pages[1]);
        radioPos->setObjectName(QStringLiteral("radioPos"));
        lat = edit(pages[1], "lineEdit_Lat");
        lon = edit(pages[1], "lineEdit_Lon");
        height = edit(pages[1], "lineEdit_Height");
        // The constructor hides these widgets again. They exist because the page has the same
        // fields as the input window's NTRIP page.
        for (QWidget *w : std::initializer_list<QWidget *>{checkBox_gga, lineEdit_hz, radio_GGA, radioPos, lat, lon,
                                                           height})
            ntrip->addRow(w);

        auto *tcp = new QFormLayout(pages[2]);
        tcpAddrLabel = label(pages[2], "label_tcp_address");
        tcpPortLabel = label(pages[2], "label_tcp_port");
        // These edits have no member in the form and can be reached only by their object names.
        tcp->addRow(tcpAddrLabel, edit(pages[2], "lineEdit_tcp_address"));
        tcp->addRow(tcpPortLabel, edit(pages[2], "lineEdit_tcp_port"));

        auto *file = new QHBoxLayout(pages[3]);
        fileLabel = label(pages[3], "label_file");
        fileButton = new QPushButton(QStringLiteral("..."), pages[3]);
        file->addWidget(fileLabel);
        file->addWidget(edit(pages[3], "lineEdit_file"), 1);
        file->addWidget(fileButton);

        column->addWidget(frame, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        ok = new QPushButton(central);
        ok->setObjectName(QStringLiteral("pushButton_ok_2"));
        cancel = new QPushButton(central);
        cancel->setObjectName(QStringLiteral("pushButton_cancle_2"));
        for (QPushButton *b : {ok, cancel}) {
            b->setFixedSize(130, 36);
            b->setStyleSheet(QStringLiteral("background-color: #3461b6; color: white; border: none;"));
            buttons->addWidget(b);
        }
        column->addLayout(buttons);
        window->setCentralWidget(central);
    }

    void retranslateUi()
    {
        typeLabel->setText(formText("输出类型："));
        for (QLabel *l : rowLabels)
            l->setText(formText("串口："));
        hostLabel->setText(formText("Ntrip Caster Host:"));
        portLabel->setText(formText("Port:"));
        userLabel->setText(formText("Password:"));
        passLabel->setText(formText("Password:"));
        mpLabel->setText(formText("Mount Point:"));
        tcpAddrLabel->setText(formText("TCP Server Address:"));
        tcpPortLabel->setText(formText("Port:"));
        fileLabel->setText(formText("文件导入"));
        ok->setText(formText("确认"));
        cancel->setText(formText("取消"));
    }
};

// Rates a port can be opened with; the first is preselected in a fresh row. lockBaud can show a
// receiver's rate only if it stands in this list.
const QStringList &ToolRtcmOutput::baudList()
{
    static const QStringList list{QStringLiteral("115200"), QStringLiteral("460800"), QStringLiteral("921600"),
                                  QStringLiteral("230400"), QStringLiteral("9600"),   QStringLiteral("19200"),
                                  QStringLiteral("38400"),  QStringLiteral("57600")};
    return list;
}

// The receiver records are not owned and must outlive the window. m_sinks starts as an empty
// snapshot, never null, so writeOutput can use it unchecked before any output has started.
ToolRtcmOutput::ToolRtcmOutput(RecInfo *records, QWidget *parent)
    : RtcmToolWindow(parent)
    , ui(std::make_unique<Form>())
    , m_records(records)
    , m_sinks(std::make_shared<const Sinks>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("RTCM Output"));
    setObjectName(QStringLiteral("ToolRtcmOutput"));
    setMinimumSize(766, 577);
    resize(807, 1113);
    if (parent && parent->width() > 300 && parent->height() > 300)
        setMaximumSize(parent->width() - 50, parent->height() - 50);
    // The server needs neither a user nor a position: its password stands in the user field.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->pass, ui->passLabel, ui->checkBox_gga, ui->lineEdit_hz,
                                                       ui->radio_GGA, ui->radioPos, ui->lat, ui->lon, ui->height})
        w->hide();

    ui->comboBox_Input_2->addItem(tr("串口"));
    ui->comboBox_Input_2->addItem(QStringLiteral("Ntrip Server"));
    // The rows get their baud rates here, but their ports only with the first
    // onPortAddedOrRemoved.
    for (int row = 0; row < RowCount; ++row) {
        ui->bauds[row]->addItems(baudList());
        ui->checks[row]->setChecked(false);
        ui->checks[row]->setStyleSheet(QLatin1String(kNormalRow));
        // Connected while the port lists are still empty, so filling them later already sets the
        // baud box of each row. The row is captured by value, as the loop variable is gone when
        // the signal comes.
        connect(ui->ports[row], &QComboBox::currentTextChanged, this, [this, row] { lockBaud(row); });
    }
    // Connected after the two entries were added, so they cause no call; ChangeInputType(0) below
    // shows the first page instead.
    connect(ui->comboBox_Input_2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ToolRtcmOutput::ChangeInputType);
    connect(ui->ok, &QPushButton::clicked, this, [this] { Close(true); });
    connect(ui->cancel, &QPushButton::clicked, this, [this] { Close(false); });
    connect(this, &ToolRtcmOutput::rtcmInputEnd, this, &ToolRtcmOutput::rtcmInputEndSLOT);
    ChangeInputType(0);
    m_titleBar->setWindowButtons(0x4);
    ui->retranslateUi();
}

// Three steps in a fixed order: withdraw the sinks, stop the threads, then let the members be
// destroyed. The wait() calls matter, because destroying a thread object that still runs would
// abort the program.
ToolRtcmOutput::~ToolRtcmOutput()
{
    {
        // From here on a new writeOutput call finds no sink. The inner block releases the lock
        // before the waits below, so a writer is not held up by them.
        QMutexLocker lock(&m_sinkMutex);
        m_sinks = std::make_shared<const Sinks>();
    }
    if (m_server) {
        m_server->requestInterruption();
        m_server->quit();
        m_server->wait();
    }
    for (auto &device : m_devices) {
        if (device) {
            device->quit();
            device->wait();
        }
    }
}

QComboBox *ToolRtcmOutput::typeCombo() const { return ui->comboBox_Input_2; }
QFrame *ToolRtcmOutput::settingsFrame() const { return ui->frame; }
QCheckBox *ToolRtcmOutput::rowCheck(int row) const { return row >= 0 && row < RowCount ? ui->checks[row] : nullptr; }
QComboBox *ToolRtcmOutput::rowPort(int row) const { return row >= 0 && row < RowCount ? ui->ports[row] : nullptr; }
QComboBox *ToolRtcmOutput::rowBaud(int row) const { return row >= 0 && row < RowCount ? ui->bauds[row] : nullptr; }
QPushButton *ToolRtcmOutput::okButton() const { return ui->ok; }
QPushButton *ToolRtcmOutput::cancelButton() const { return ui->cancel; }
// The slot counts the devices opened here, not the rows of the form. If only row 2 needs a new
// port, its device is in slot 0.
SerialDevice *ToolRtcmOutput::device(int slot) const
{
    return slot >= 0 && slot < RowCount ? m_devices[slot].get() : nullptr;
}
QLineEdit *ToolRtcmOutput::ntripEdit(const char *objectName) const
{
    return findChild<QLineEdit *>(QLatin1String(objectName));
}
// Reads the mark back from the style sheet, so there is no separate flag that could differ from
// what is shown.
bool ToolRtcmOutput::rowMarkedRed(int row) const
{
    return row >= 0 && row < RowCount && ui->checks[row]->styleSheet().contains(QLatin1String("#FF0000"));
}

// A port that a receiver has open keeps the receiver's baud rate, so the row shows that rate and
// cannot be changed. For a receiver at 460800 the box shows 460800 and is disabled; choosing a
// free port enables it again.
void ToolRtcmOutput::lockBaud(int row)
{
    const int slot = RtcmRoutes::openSerialSlot(m_records, ui->ports[row]->currentText());
    if (slot >= 0) {
        ui->bauds[row]->setCurrentText(QString::number(m_records[slot].baudRate));
        ui->bauds[row]->setEnabled(false);
    } else {
        ui->bauds[row]->setEnabled(true);
    }
}

// Takes the full list of ports. An unchanged list leaves the rows untouched, and the settings are
// read on the first call only, so later calls do not overwrite the user's entries.
void ToolRtcmOutput::onPortAddedOrRemoved(QStringList ports)
{
    if (ports != m_portList) {
        for (QComboBox *combo : ui->ports) {
            // Clearing and refilling changes the current text, so lockBaud runs and the baud box
            // fits the newly selected port.
            combo->clear();
            combo->addItems(ports);
        }
        m_portList = ports;
    }
    if (!m_settingsLoaded) {
        readSettings();
        m_settingsLoaded = true;
    }
}

// Any index without a page, such as -1, hides them all.
void ToolRtcmOutput::ChangeInputType(int index)
{
    TXLOG_INFO << "Change InputType index= " << index;
    for (int k = 0; k < 4; ++k)
        ui->pages[k]->setVisible(k == index);
}

// Sorts the ticked rows by who has the port open. With COM3 held by a receiver in row 0 and COM5
// at 115200 in row 2, used is [COM3], fresh is [COM5], bauds is [115200] and rows is [2].
ToolRtcmOutput::PortSplit ToolRtcmOutput::splitOutputPorts() const
{
    PortSplit split;
    const QStringList receiverPorts = RtcmRoutes::openSerialPorts(m_records);
    for (int row = 0; row < RowCount; ++row) {
        const QString port = ui->ports[row]->currentText();
        if (!ui->checks[row]->isChecked() || port.isEmpty())
            continue;
        // The row's baud rate is left out here, since the receiver that holds the port has set it
        // already.
        if (receiverPorts.contains(port)) {
            split.used.append(port);
        } else {
            // fresh, bauds and rows grow together: entry k of each describes the same port, and k
            // becomes its device slot.
            split.fresh.append(port);
            split.bauds.append(ui->bauds[row]->currentText());
            split.rows.append(row);
        }
    }
    return split;
}

// Starts the chosen output. The argument is the type returned by the input window's
// InputCreateAndRel. The number sent with startRtcmOutput says where the data goes: 1 for receiver
// ports only, 2 for sinks opened here only, 3 for both.
void ToolRtcmOutput::OutPutCreateAndRel(int inputResult)
{
    // The cloud source feeds receiver 0 alone: nothing is passed on, so no output starts.
    if (inputResult == 2)
        return;
    // Disabled until InputCancleAndDel, so the rows cannot change while m_rowMap refers to them.
    ui->frame->setEnabled(false);
    const int type = ui->comboBox_Input_2->currentIndex();
    TXLOG_INFO << "RTCM OutPut Create And Rel currentType= " << type;

    if (type == 1) {
        if (!m_server) {
            m_server = std::make_unique<NtripServer>();
            // Connected once, when the server is created. The added -1 means that the message
            // concerns no single device.
            connect(m_server.get(), &NtripServer::ConnectState, this,
                    [this](QString text, uint level) { emit rtcmInputEnd(text, level, -1); });
        }
        // The earlier run must be over before the parameters change and start() is called, as
        // start() has no effect on a running thread.
        quitThread(m_server.get(), -1, true);
        m_server->setParametersContext(ui->host->text(), ui->port->text(), ui->user->text(), ui->mp->text());
        m_server->start();
        // Must come after start(), because only running sinks are taken into the snapshot.
        publishSinks();
        emit startRtcmOutput(2, QStringList());
        TXLOG_INFO << "RTCM output type NtripServer start";
        return;
    }
    if (type != 0)
        return;

    const PortSplit split = splitOutputPorts();
    // Remembered so that a later error in a device slot can be shown on the right row.
    m_rowMap = split.rows;
    // No ticked row has a port. Level 0 with -1 goes through the normal stop, which enables the
    // settings again.
    if (split.used.isEmpty() && split.fresh.isEmpty()) {
        TXLOG_INFO << "RTCM output list_use and list_new size are 0";
        emit rtcmInputEnd(tr("Please check the serial port number."), 0, -1);
        return;
    }
    // All chosen ports are open already, so no device is needed and the receivers' side does the
    // writing, told by the names in the signal.
    if (split.fresh.isEmpty()) {
        TXLOG_INFO << "RTCM output start Current serial port in use";
        emit startRtcmOutput(1, split.used);
        return;
    }
    TXLOG_INFO << "RTCM output start new serial port needs to be opened";
    // Slots are filled from 0 without gaps, whatever rows the ports come from, and an existing
    // device is reused with new parameters.
    for (int k = 0; k < split.fresh.size() && k < RowCount; ++k) {
        std::unique_ptr<SerialDevice> &device = m_devices[k];
        if (!device) {
            // The device is created with its slot number. errorOccurredSLOT passes the index it
            // receives on as the slot to stop.
            device = std::make_unique<SerialDevice>(k, nullptr);
            device->setOnlyWriteFlag(true);
            connect(device.get(), &Devicebase::errorOccurred, this, &ToolRtcmOutput::errorOccurredSLOT);
        }
        const QString port = split.fresh.at(k);
        // Catches a port entry that is only a blank; empty ones were left out by splitOutputPorts.
        // The -1 also stops the devices that earlier rounds of this loop have started.
        if (port.isEmpty() || port == QLatin1String(" ")) {
            TXLOG_INFO << "RTCM output start wrong The serial port number cannot be null.";
            emit rtcmInputEnd(tr("The serial port number cannot be null."), 0, -1);
            return;
        }
        tag_RECInfoA_t params;
        params.portName = port;
        params.baudRate = split.bauds.at(k).toInt(nullptr, 10);
        params.tcpPort = 0;
        device->setParametersContext(params);
        // Ends the device's previous run, so that start() really begins a new one with the port
        // just set.
        quitThread(device.get(), -1, false);
        device->start();
    }
    // Once after the loop, so the writer sees all new devices together and not a growing set.
    publishSinks();
    emit startRtcmOutput(split.used.isEmpty() ? 2 : 3, split.used);
}

// Builds a new snapshot instead of changing the current one, which a writer may be reading at this
// moment. It holds plain pointers; they stay valid because a stop keeps the server and device
// objects, which go only with this window.
void ToolRtcmOutput::publishSinks()
{
    auto sinks = std::make_shared<Sinks>();
    if (m_server && m_server->isRunning())
        sinks->server = m_server.get();
    for (auto &device : m_devices) {
        if (device && device->isRunning())
            sinks->devices.append(device.get());
    }
    // Taken only for the exchange of the pointer, after the list is complete, so a writer waits as
    // briefly as possible.
    QMutexLocker lock(&m_sinkMutex);
    m_sinks = std::move(sinks);
}

// Called with each piece of the stream. It touches neither widgets nor members other than the
// snapshot, which lets it run outside the window's thread.
void ToolRtcmOutput::writeOutput(const QByteArray &chunk)
{
    std::shared_ptr<const Sinks> sinks;
    {
        // Copying the shared pointer keeps the snapshot alive for this call, even if publishSinks
        // replaces it meanwhile. The writes then happen without the lock.
        QMutexLocker lock(&m_sinkMutex);
        sinks = m_sinks;
    }
    // A running server takes the data alone; the serial devices get it only when there is no
    // server.
    if (sinks->server) {
        sinks->server->writeBytes(chunk);
        return;
    }
    for (SerialDevice *device : sinks->devices)
        device->writeBytes(chunk);
}

void ToolRtcmOutput::markRow(int row, bool red)
{
    if (row >= 0 && row < RowCount)
        ui->checks[row]->setStyleSheet(QLatin1String(red ? kRedRow : kNormalRow));
}

// Stops one device or everything. A seq from 0 to RowCount - 1 stops that device and marks its row
// red while the other devices go on; any other value, such as -1, stops all and removes the marks.
// The server is stopped in both cases.
void ToolRtcmOutput::InputCancleAndDel(int seq)
{
    TXLOG_INFO << "RTCM Output Cancle And Del seq= " << seq << " start";
    ui->frame->setEnabled(true);
    // The router thread stops writing to what is about to stop.
    if (m_server && m_server->isRunning())
        quitThread(m_server.get(), -1, true);
    TXLOG_INFO << "RTCM Output Cancle And Del seq= " << seq << " mid";
    if (seq >= 0 && seq < RowCount) {
        if (m_devices[seq]) {
            // Translates the slot into the row: with fresh ports from rows 1 and 3, m_rowMap is
            // [1, 3] and an error in slot 1 marks row 3. The size check covers a slot left from an
            // earlier start with more ports.
            if (seq < m_rowMap.size())
                markRow(m_rowMap.at(seq), true);
            quitThread(m_devices[seq].get(), -1, false);
        }
    } else {
        for (auto &device : m_devices)
            quitThread(device.get(), -1, false);
        for (int row = 0; row < RowCount; ++row)
            markRow(row, false);
    }
    // Leaves in the snapshot only what still runs, so after a single failure the remaining ports
    // continue to receive data.
    publishSinks();
    TXLOG_INFO << "RTCM Output Cancle And Del seq= " << seq << " end";
}

// Only state 0 is reported as a failure; other states are ignored. The index goes along as seq, so
// just this device is stopped.
void ToolRtcmOutput::errorOccurredSLOT(int index, int state)
{
    if (state == 0)
        emit rtcmInputEnd(tr("Please check if the serial port is in use."), 0, index);
}

// Receives the window's own signal, so all failures end in one place. Other levels change nothing
// here.
void ToolRtcmOutput::rtcmInputEndSLOT(QString text, uint level, int seq)
{
    Q_UNUSED(text)
    if (level == 0)
        InputCancleAndDel(seq);
}

// Stores the type and the NTRIP fields only. The ticked rows, their ports and baud rates are not
// kept and must be chosen again after a restart.
void ToolRtcmOutput::saveSettings()
{
    QSettings settings(QStringLiteral("ToolRtcmOutput"), QString());
    settings.setValue(QStringLiteral("InputType"), ui->comboBox_Input_2->currentIndex());
    settings.beginGroup(QStringLiteral("Ntrip"));
    settings.setValue(QStringLiteral("Ntrip_Host"), ui->host->text());
    settings.setValue(QStringLiteral("Ntrip_port"), ui->port->text());
    // The user field holds the server's password: both it and the hidden password stand protected.
    SecretStore::write(settings, QStringLiteral("Ntrip_User"), ui->user->text());
    SecretStore::write(settings, QStringLiteral("Ntrip_Pass"), ui->pass->text());
    settings.setValue(QStringLiteral("Ntrip_MP"), ui->mp->text());
    settings.endGroup();
}

// Counterpart of saveSettings with the same store, group and keys. Values written by SecretStore
// must also be read through it.
void ToolRtcmOutput::readSettings()
{
    QSettings settings(QStringLiteral("ToolRtcmOutput"), QString());
    const int type = settings.value(QStringLiteral("InputType"), 0).toInt();
    // A stored type that the list does not offer is ignored, and the current one stays. A
    // different valid type switches the page through ChangeInputType.
    if (type >= 0 && type < ui->comboBox_Input_2->count())
        ui->comboBox_Input_2->setCurrentIndex(type);
    settings.beginGroup(QStringLiteral("Ntrip"));
    ui->host->setText(settings.value(QStringLiteral("Ntrip_Host"), QStringLiteral("127.0.0.1")).toString());
    ui->port->setText(settings.value(QStringLiteral("Ntrip_port"), QStringLiteral("8888")).toString());
    // A clear value of an earlier installation is read and written back protected at once.
    ui->user->setText(SecretStore::read(settings, QStringLiteral("Ntrip_User")));
    ui->pass->setText(SecretStore::read(settings, QStringLiteral("Ntrip_Pass")));
    ui->mp->setText(settings.value(QStringLiteral("Ntrip_MP"), QStringLiteral("MountPoint")).toString());
    settings.endGroup();
}

// The settings are written before the window closes. Cancel skips this but leaves the edits as
// they are, and the next start uses them.
void ToolRtcmOutput::Close(bool accepted)
{
    if (accepted)
        saveSettings();
    close();
    TXLOG_INFO << "Tool RTCM Output close dialog.";
}

// Hiding keeps the object and its threads alive, so the output goes on without a visible window.
void ToolRtcmOutput::onCloseWindow()
{
    hide();
}

void ToolRtcmOutput::onRetranslateUI()
{
    ui->retranslateUi();
    setWindowTitle(QStringLiteral("RTCM Output"));
    const int index = ui->comboBox_Input_2->currentIndex();
    // Holds back currentIndexChanged until the end of the method. Otherwise clear() would report
    // -1 and hide the page in use.
    const QSignalBlocker block(ui->comboBox_Input_2);
    ui->comboBox_Input_2->clear();
    ui->comboBox_Input_2->addItem(tr("串口"));
    ui->comboBox_Input_2->addItem(QStringLiteral("Ntrip Server"));
    // Restores the choice by position, which works because the entries are added in the same order
    // as in the constructor.
    if (index == 0 || index == 1)
        ui->comboBox_Input_2->setCurrentIndex(index);
    m_titleBar->onRetranslateUI();
    // Translated only if it exists.
    if (minWidget)
        minWidget->onRetranslateUI();
}
