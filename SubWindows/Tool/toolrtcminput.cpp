/*
 * Lets the user choose one source of RTCM corrections, then starts, relays and stops it. The
 * constructor builds the form, and the first port list given to onPortAddedOrRemoved restores the
 * saved settings. InputCreateAndRel disables the parameter pages and calls the start method of the
 * chosen type, which creates its source on first use and ends an earlier run before starting a new
 * one. Bytes are relayed through bytesRead and states through rtcmInputEnd. That signal is also
 * connected back to this window, where level 0 leads to InputCancleAndDel and the pages are
 * enabled again. Source objects survive a stop and are reused.
 */
#include "toolrtcminput.h"

#include "applog.h"
#include "commonhelpers.h"
#include "msgtransferstation.h"
#include "ntripclient.h"
#include "rtcmdecode.h"
#include "rtcmforward.h"
#include "secretstore.h"
#include "serialdevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The form's texts live in the translation context "ToolRTCMInput", while tr() in the class looks
// in "ToolRtcmInput". A text moved from one to the other needs its catalogue entry moved too.
QString formText(const char *text)
{
    return QCoreApplication::translate("ToolRTCMInput", text);
}

QLabel *label(QWidget *parent, const char *objectName = nullptr)
{
    auto *l = new QLabel(parent);
    if (objectName)
        l->setObjectName(QLatin1String(objectName));
    return l;
}

// The object name is the key by which field() finds the edit later, so a renamed edit must be
// renamed at its lookups as well.
QLineEdit *edit(QWidget *parent, const char *objectName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(objectName));
    e->setMinimumHeight(30);
    return e;
}

QString defaultFilePrompt(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

// The cloud page's fields with their defaults (the same in every language; never stored).
struct CloudField
{
    const char *objectName;
    const char *label;
    // Null and "" differ here: "" is a real empty default, while null makes retranslateUi take the
    // text from cloudServiceHost().
    const char *value;
};
// The order counts: setupUi lays the fields out by index and hides the typing of entry 1, the
// password. A new entry put before it would move that echo mode to another field.
const CloudField kCloudFields[] = {
    {"lineEdit_sdk_user", "User:", ""},
    {"lineEdit_sdk_psw", "Password:", ""},
    {"lineEdit_sdk_devid", "Dev ID:", ""},
    {"lineEdit_sdk_MP", "Mount Point:", "RTCM33AUTO"},
    {"lineEdit_sdk_freq", "Freq:", ""},
    {"lineEdit_sdk_Authtype", "Auth Type:", "2000"},
    {"lineEdit_sdk_IP", "IP:", nullptr}, // the access point set in config.ini
    {"lineEdit_sdk_Port", "Port:", "8801"},
    {"lineEdit_sdk_blocktime", "Block Time:", "3"},
    {"lineEdit_sdk_coordsys", "Coordsys:", "1"},
};
// Sizes the label and edit arrays of the form, so a new table entry gets its widgets without
// further changes.
constexpr int kCloudFieldCount = int(sizeof(kCloudFields) / sizeof(kCloudFields[0]));

// The cloud service's access point: [CloudKit] ServiceHost of "config.ini", where the kit's other
// settings stand too.
QString cloudServiceHost()
{
    // The relative name is resolved against the process's working directory. A missing file or key
    // gives an empty host, not an error.
    QSettings config(QStringLiteral("config.ini"), QSettings::IniFormat);
    return config.value(QStringLiteral("CloudKit/ServiceHost"), QString()).toString();
}

} // namespace

// The form "ToolRTCMInput", built in code.
struct ToolRtcmInput::Form
{
    // Raw pointers suffice here: the widgets belong to their Qt parents, in the end to the window,
    // and the form only refers to them. They are null until setupUi has run.
    QWidget *central = nullptr;
    QLabel *typeLabel = nullptr;
    QComboBox *comboBox_Input_2 = nullptr;
    QFrame *frame = nullptr;
    // Indexed by InputType: ChangeInputType shows pages[k] for type k.
    QFrame *pages[4] = {};
    QLabel *serialLabel = nullptr, *baudLabel = nullptr;
    QComboBox *comboBox_serialname = nullptr, *comboBox_serialbaud = nullptr;
    QLabel *ntripLabels[5] = {};
    QLineEdit *host = nullptr, *port = nullptr, *mp = nullptr, *user = nullptr, *pass = nullptr;
    QCheckBox *checkBox_gga = nullptr;
    QLineEdit *lineEdit_hz = nullptr;
    QRadioButton *radio_GGA = nullptr, *radioPos = nullptr;
    QLineEdit *lat = nullptr, *lon = nullptr, *height = nullptr;
    QLabel *cloudLabels[kCloudFieldCount] = {};
    QLineEdit *cloudEdits[kCloudFieldCount] = {};
    QLabel *label_sdk = nullptr;
    QLineEdit *lineEdit_filein = nullptr;
    QPushButton *push_file = nullptr;
    QLabel *startTimeTitle = nullptr, *label_start_time = nullptr;
    QListWidget *listWidget_file = nullptr;
    QLabel *label_state = nullptr;
    QPushButton *ok = nullptr, *cancel = nullptr;

    // Creates the widgets, their names and the layout, but hardly any text. The visible texts come
    // from retranslateUi, so that a language change can apply them again without rebuilding
    // anything.
    void setupUi(QMainWindow *window)
    {
        central = new QWidget(window);
        central->setObjectName(QStringLiteral("ToolRTCMInput"));
        auto *column = new QVBoxLayout(central);
        column->setContentsMargins(20, 10, 20, 20);
        auto *typeRow = new QHBoxLayout;
        typeLabel = label(central);
        comboBox_Input_2 = new QComboBox(central);
        comboBox_Input_2->setObjectName(QStringLiteral("comboBox_Input_2"));
        comboBox_Input_2->setMinimumSize(200, 32);
        typeRow->addWidget(typeLabel);
        typeRow->addWidget(comboBox_Input_2, 1);
        column->addLayout(typeRow);

        frame = new QFrame(central);
        frame->setObjectName(QStringLiteral("frame"));
        auto *pageColumn = new QVBoxLayout(frame);
        // The order must follow InputType: serial, NTRIP, cloud, file.
        const char *const names[] = {"frame_serial_2", "frame_Ntrip_2", "frame_sdk", "frame_file_2"};
        for (int k = 0; k < 4; ++k) {
            pages[k] = new QFrame(frame);
            pages[k]->setObjectName(QLatin1String(names[k]));
            pageColumn->addWidget(pages[k]);
        }
        // Takes up the spare height below the pages, so that the single visible page stays at the
        // top of the frame.
        pageColumn->addStretch(1);

        auto *serial = new QFormLayout(pages[0]);
        serialLabel = label(pages[0]);
        baudLabel = label(pages[0]);
        comboBox_serialname = new QComboBox(pages[0]);
        comboBox_serialname->setObjectName(QStringLiteral("comboBox_serialname"));
        comboBox_serialname->setMinimumHeight(30);
        comboBox_serialbaud = new QComboBox(pages[0]);
        comboBox_serialbaud->setObjectName(QStringLiteral("comboBox_serialbaud"));
        comboBox_serialbaud->setMinimumHeight(30);
        serial->addRow(serialLabel, comboBox_serialname);
        serial->addRow(baudLabel, comboBox_serialbaud);

        auto *ntrip = new QGridLayout(pages[1]);
        host = edit(pages[1], "Ntrip_Client_Host_Edit");
        port = edit(pages[1], "Ntrip_Client_port_Edit");
        mp = edit(pages[1], "Ntrip_Client_MP_Edit");
        user = edit(pages[1], "Ntrip_Client_User_Edit");
        pass = edit(pages[1], "Ntrip_Client_Pass_Edit");
        pass->setEchoMode(QLineEdit::Password);
        // Same order as ntripTexts in retranslateUi, since label k and edit k share grid row k.
        QLineEdit *const ntripEdits[5] = {host, port, mp, user, pass};
        for (int k = 0; k < 5; ++k) {
            ntripLabels[k] = label(pages[1]);
            ntrip->addWidget(ntripLabels[k], k, 0);
            // Each edit spans columns 1 to 3, because row 7 needs these three columns for
            // latitude, longitude and height side by side.
            ntrip->addWidget(ntripEdits[k], k, 1, 1, 3);
        }
        checkBox_gga = new QCheckBox(pages[1]);
        checkBox_gga->setObjectName(QStringLiteral("checkBox_gga"));
        lineEdit_hz = edit(pages[1], "lineEdit_hz");
        ntrip->addWidget(checkBox_gga, 5, 0);
        ntrip->addWidget(lineEdit_hz, 5, 1, 1, 3);
        // Both radio buttons have the same parent, which makes Qt treat them as exclusive:
        // checking one unchecks the other without a button group.
        radio_GGA = new QRadioButton(pages[1]);
        radio_GGA->setObjectName(QStringLiteral("radio_GGA"));
        radioPos = new QRadioButton(pages[1]);
        radioPos->setObjectName(QStringLiteral("radioPos"));
        ntrip->addWidget(radio_GGA, 6, 0, 1, 2);
        ntrip->addWidget(radioPos, 6, 2, 1, 2);
        lat = edit(pages[1], "lineEdit_Lat");
        lon = edit(pages[1], "lineEdit_Lon");
        height = edit(pages[1], "lineEdit_Height");
        ntrip->addWidget(lat, 7, 1);
        ntrip->addWidget(lon, 7, 2);
        ntrip->addWidget(height, 7, 3);

        auto *cloud = new QGridLayout(pages[2]);
        for (int k = 0; k < kCloudFieldCount; ++k) {
            cloudLabels[k] = label(pages[2]);
            cloudEdits[k] = edit(pages[2], kCloudFields[k].objectName);
            // Two fields stand in a row, each as a label and an edit. Field 5, for example, goes
            // to row 5 / 2 = 2 with its label in column (5 % 2) * 2 = 2 and its edit in column 3.
            cloud->addWidget(cloudLabels[k], k / 2, (k % 2) * 2);
            cloud->addWidget(cloudEdits[k], k / 2, (k % 2) * 2 + 1);
        }
        // Index 1 is lineEdit_sdk_psw in kCloudFields.
        cloudEdits[1]->setEchoMode(QLineEdit::Password);
        label_sdk = label(pages[2], "label_sdk");
        label_sdk->setWordWrap(true);
        // The first row below the fields, rounded up for an odd count: 10 fields fill rows 0 to 4,
        // and (10 + 1) / 2 gives 5.
        cloud->addWidget(label_sdk, (kCloudFieldCount + 1) / 2, 0, 1, 4);

        auto *file = new QGridLayout(pages[3]);
        lineEdit_filein = edit(pages[3], "lineEdit_filein");
        push_file = new QPushButton(pages[3]);
        push_file->setObjectName(QStringLiteral("push_file"));
        startTimeTitle = label(pages[3]);
        label_start_time = label(pages[3], "label_start_time");
        listWidget_file = new QListWidget(pages[3]);
        listWidget_file->setObjectName(QStringLiteral("listWidget_file"));
        file->addWidget(lineEdit_filein, 0, 0);
        file->addWidget(push_file, 0, 1);
        file->addWidget(startTimeTitle, 1, 0);
        file->addWidget(label_start_time, 1, 1);
        file->addWidget(listWidget_file, 2, 0, 1, 2);

        column->addWidget(frame, 1);
        label_state = label(central, "label_state");
        // Without this the label would guess the format and could render a message containing tags
        // as rich text.
        label_state->setTextFormat(Qt::PlainText);
        column->addWidget(label_state);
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
        // The window takes ownership of the central widget and with it of the whole form.
        window->setCentralWidget(central);
    }

    // Applies the texts in the current language. It runs once at the end of the constructor and
    // again at each language change, so whatever it sets on an edit replaces what the user typed
    // there.
    void retranslateUi()
    {
        typeLabel->setText(formText("输入类型："));
        serialLabel->setText(formText("串口："));
        baudLabel->setText(formText("波特率："));
        const char *const ntripTexts[5] = {"Ntrip Caster Host:", "Port:", "Mount Point:", "User ID:", "Password:"};
        for (int k = 0; k < 5; ++k)
            ntripLabels[k]->setText(formText(ntripTexts[k]));
        checkBox_gga->setText(formText("GGA位置上报："));
        lineEdit_hz->setPlaceholderText(formText("频率:单位秒"));
        radio_GGA->setText(formText("Current Serial GGA"));
        radioPos->setText(formText("Lat/Lon/Height"));
        lat->setPlaceholderText(QStringLiteral("Lat"));
        lon->setPlaceholderText(QStringLiteral("Lon"));
        height->setPlaceholderText(QStringLiteral("Height"));
        for (int k = 0; k < kCloudFieldCount; ++k) {
            // The cloud labels bypass formText and read the same in each language.
            cloudLabels[k]->setText(QLatin1String(kCloudFields[k].label));
            // The host is read from config.ini on each call, so an edited file takes effect at the
            // next language change.
            cloudEdits[k]->setText(kCloudFields[k].value ? QString::fromLatin1(kCloudFields[k].value)
                                                         : cloudServiceHost());
        }
        label_sdk->setText(formText("说明:此连接方式仅支持部分芯片、模组版本，具体请联系工作人员."));
        push_file->setText(formText("选择文件"));
        startTimeTitle->setText(formText("起始时间(周秒)："));
        ok->setText(formText("确认"));
        cancel->setText(formText("取消"));
    }
};

// The settings store the chosen baud rate as a position in this list. Changing the order or
// inserting in the middle would make a stored position name another rate, so new rates belong at
// the end.
const QStringList &ToolRtcmInput::baudList()
{
    static const QStringList list{QStringLiteral("115200"), QStringLiteral("460800"), QStringLiteral("921600"),
                                  QStringLiteral("230400"), QStringLiteral("9600")};
    return list;
}

// The array of receiver records is kept as a plain pointer and not owned: it must outlive this
// window. The code accepts a null pointer and then has no receiver for the cloud source.
ToolRtcmInput::ToolRtcmInput(RecInfo *records, QWidget *parent)
    : RtcmToolWindow(parent)
    , ui(std::make_unique<Form>())
    , m_records(records)
    , m_filePrompt(defaultFilePrompt)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("RTCM Input"));
    ui->radio_GGA->setChecked(true);
    setMinimumSize(700, 560);
    resize(760, 640);
    // Keeps the window 50 pixels smaller than its parent in both directions: a parent of 1000 x
    // 800 allows at most 950 x 750. Parents of 300 pixels or less in either direction set no
    // limit.
    if (parent && parent->width() > 300 && parent->height() > 300)
        setMaximumSize(parent->width() - 50, parent->height() - 50);
    // The list is filled before the combo box is connected below, so the insertions do not call
    // ChangeInputType. The first page is therefore shown by the direct call with 0.
    fillTypeList();
    ui->comboBox_serialbaud->addItems(baudList());
    ChangeInputType(0);
    ui->lat->setText(QStringLiteral("Lat"));
    ui->lon->setText(QStringLiteral("Lon"));
    ui->height->setText(QStringLiteral("Height"));

    connect(ui->comboBox_Input_2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ToolRtcmInput::ChangeInputType);
    connect(ui->ok, &QPushButton::clicked, this, [this] { Close(true); });
    connect(ui->cancel, &QPushButton::clicked, this, [this] { Close(false); });
    // The window listens to its own signal, so an end reported by a source and one emitted by a
    // start method take the same path to rtcmInputEndSLOT.
    connect(this, &ToolRtcmInput::rtcmInputEnd, this, &ToolRtcmInput::rtcmInputEndSLOT);
    connect(ui->push_file, &QPushButton::clicked, this, &ToolRtcmInput::ChoicePlayRTCMFile);
    m_titleBar->setWindowButtons(0x4);
    ui->retranslateUi();
}

// The sources must have ended before the members go: a thread still running while its object is
// destroyed would bring the program down.
ToolRtcmInput::~ToolRtcmInput()
{
    stopSources();
}

// Sources never created are skipped, so this may be called at any time and more than once.
void ToolRtcmInput::stopSources()
{
    // Takes the adapter's consumer off the router first, so that the router no longer passes
    // messages to an adapter that is ending. The name must equal the one given in startCloud.
    if (m_cloudAdapter && m_records && m_records[0].station)
        m_records[0].station->RemoveDemanderFunc(QStringLiteral("SDKCloudChip"));
    if (m_cloudAdapter)
        quitThread(m_cloudAdapter.get(), -1, true);
    if (m_ntripClient)
        quitThread(m_ntripClient.get(), -1, true);
    if (m_replay)
        quitThread(m_replay.get(), -1, true);
    if (m_serialDevice)
        quitThread(m_serialDevice.get(), -1, false);
}

// The position of an entry is its InputType, and InputCreateAndRel and the stored "InputType" both
// depend on it. Also called by onRetranslateUI after clearing the list, since the entries are
// translated.
void ToolRtcmInput::fillTypeList()
{
    ui->comboBox_Input_2->addItem(tr("串口"));
    ui->comboBox_Input_2->addItem(QStringLiteral("Ntrip Client"));
    ui->comboBox_Input_2->addItem(tr("云芯一体化"));
    ui->comboBox_Input_2->addItem(tr("文件"));
}

QComboBox *ToolRtcmInput::typeCombo() const { return ui->comboBox_Input_2; }
QComboBox *ToolRtcmInput::portCombo() const { return ui->comboBox_serialname; }
QComboBox *ToolRtcmInput::baudCombo() const { return ui->comboBox_serialbaud; }
QFrame *ToolRtcmInput::pagesFrame() const { return ui->frame; }
QLabel *ToolRtcmInput::stateLabel() const { return ui->label_state; }
QLabel *ToolRtcmInput::startTimeLabel() const { return ui->label_start_time; }
QListWidget *ToolRtcmInput::fileTypes() const { return ui->listWidget_file; }
QPushButton *ToolRtcmInput::okButton() const { return ui->ok; }
QPushButton *ToolRtcmInput::cancelButton() const { return ui->cancel; }
// Searches all descendants by object name and gives null for an unknown name. getCloudChipParam
// uses the result unchecked, so its names must match those in kCloudFields.
QLineEdit *ToolRtcmInput::field(const char *objectName) const
{
    return findChild<QLineEdit *>(QLatin1String(objectName));
}

// Takes the complete list of present ports, not a difference. The settings are restored on the
// first call rather than in the constructor, because a stored port name can only be selected once
// the combo box holds the ports.
void ToolRtcmInput::onPortAddedOrRemoved(QStringList ports)
{
    // An unchanged list leaves the combo box alone, which also avoids needless selection signals.
    if (ports != m_portList) {
        // The chosen port stays chosen by its name while it is still there.
        const QString chosen = ui->comboBox_serialname->currentText();
        ui->comboBox_serialname->clear();
        ui->comboBox_serialname->addItems(ports);
        if (ports.contains(chosen))
            ui->comboBox_serialname->setCurrentText(chosen);
        m_portList = ports;
    }
    // Only once: a later change of the ports must not overwrite what the user has entered since.
    if (!m_settingsRestored) {
        readCurrentSetting();
        m_settingsRestored = true;
    }
}

// An index outside 0 to 3, such as the -1 of an empty combo box, hides all four pages.
void ToolRtcmInput::ChangeInputType(int index)
{
    qDebug() << "Change InputType index= " << index;
    for (int k = 0; k < 4; ++k)
        ui->pages[k]->setVisible(k == index);
}

// The returned type says which source was chosen, not that it started. A start that fails emits
// rtcmInputEnd with level 0, and the connected slot has already enabled the pages again when this
// method returns.
int ToolRtcmInput::InputCreateAndRel()
{
    ui->frame->setEnabled(false);
    switch (ui->comboBox_Input_2->currentIndex()) {
    case SerialInput:
        return startSerial();
    case NtripInput:
        return startNtrip();
    case CloudInput:
        return startCloud();
    case FileInput:
        return startFile();
    // No valid selection, usually -1: nothing was started, so nothing would enable the pages again
    // later.
    default:
        ui->frame->setEnabled(true);
        return ui->comboBox_Input_2->currentIndex();
    }
}

// Reads either from a port of its own or, without opening anything, through a receiver that
// already holds the port. The two cases differ in the signal: startRtcmInput(1, 0) for its own
// port and startRtcmInput(2, slot) for the receiver in that slot.
int ToolRtcmInput::startSerial()
{
    const QString port = ui->comboBox_serialname->currentText();
    // A port that is an open receiver's serial link is read through that receiver's router.
    const int slot = RtcmRoutes::openSerialSlot(m_records, port);
    // A serial port can normally be opened only once, so a second SerialDevice on the receiver's
    // port would fail. Slot 0 is valid; only a negative result means that no receiver has the
    // port.
    if (slot >= 0) {
        emit startRtcmInput(2, slot);
        TXLOG_INFO << "RTCM input type serial(inuse) start.";
        return SerialInput;
    }
    if (!m_serialDevice) {
        m_serialDevice = std::make_unique<SerialDevice>(nullptr);
        // Connected only when the object is created. Connecting at each start would deliver the
        // bytes once more for every restart.
        connect(m_serialDevice.get(), &Devicebase::errorOccurred, this, &ToolRtcmInput::errorOccurredSLOT);
        connect(m_serialDevice.get(), &Devicebase::bytesRead, this, &ToolRtcmInput::bytesRead);
    }
    // A combo box without a selection gives an empty text. Level 0 then runs the stop path at
    // once.
    if (port.isEmpty() || port == QLatin1String(" ")) {
        emit rtcmInputEnd(tr("The serial port number cannot be null."), 0);
        return SerialInput;
    }
    tag_RECInfoA_t params;
    params.portName = port;
    params.baudRate = ui->comboBox_serialbaud->currentText().toInt(nullptr, 10);
    params.tcpPort = 0;
    m_serialDevice->setParametersContext(params);
    // An earlier run must be over here: start() on a thread that still runs does nothing, and the
    // new port would not be opened.
    quitThread(m_serialDevice.get(), -1, false);
    m_serialDevice->start();
    emit startRtcmInput(1, 0);
    return SerialInput;
}

// Starts the NTRIP client with the caster's address and login, and sets whether and from where a
// position is reported to the caster. The signal carries type 3, which is a code of startRtcmInput
// and not an InputType.
int ToolRtcmInput::startNtrip()
{
    if (!m_ntripClient) {
        m_ntripClient = std::make_unique<NtripClient>();
        connect(m_ntripClient.get(), &NtripClient::bytesRead, this, &ToolRtcmInput::bytesRead);
        connect(m_ntripClient.get(), &NtripClient::ConnectState, this, &ToolRtcmInput::rtcmInputEnd);
    }
    // The earlier run ends before its parameters are replaced, so the client does not read them
    // while they change.
    quitThread(m_ntripClient.get(), -1, true);
    qDebug() << "开启NtripClient";
    m_ntripClient->setParametersContext(ui->host->text(), ui->port->text(), ui->user->text(), ui->pass->text(),
                                        ui->mp->text());
    bool periodValid = false;
    const int period = ui->lineEdit_hz->text().toInt(&periodValid, 10);
    // Three cases: reporting off is a period of 0; with radio_GGA the flag is true and the
    // coordinates stay 0, as the sentences arrive through writeNtripClientBytes; with radioPos the
    // flag is false and the typed position is passed, longitude before latitude.
    if (!ui->checkBox_gga->isChecked())
        m_ntripClient->setGGAReport(0, true, 0, 0, 0);
    else if (periodValid && ui->radio_GGA->isChecked())
        m_ntripClient->setGGAReport(quint32(qMax(0, period)), true, 0, 0, 0);
    else if (periodValid)
        m_ntripClient->setGGAReport(quint32(qMax(0, period)), false, ui->lon->text().toDouble(),
                                    ui->lat->text().toDouble(), ui->height->text().toDouble());
    m_ntripClient->start();
    // The listener gets the period only when the position comes from a receiver; 0 tells it that a
    // fixed position is used.
    emit startRtcmInput(3, ui->radio_GGA->isChecked() ? period : 0);
    return NtripInput;
}

// Couples the cloud adapter with the router of receiver 0 in both directions: the router feeds the
// adapter's consumer, and the adapter's output goes back into the router. No startRtcmInput is
// emitted, since the corrections take this direct way.
int ToolRtcmInput::startCloud()
{
    // The record must be open as well as present; its station pointer alone is not taken as a sign
    // of a connected receiver.
    MsgTransferStation *router = m_records && m_records[0].isOpen ? m_records[0].station : nullptr;
    if (!router) {
        emit rtcmInputEnd(tr("使用云芯一体请先连接接收机"), 0);
        return CloudInput;
    }
    if (!m_cloudAdapter) {
        m_cloudAdapter = std::make_unique<StaticCloudChipIntegration>();
        // The monitor sees what goes to the receiver.
        connect(m_cloudAdapter.get(), &StaticCloudChipIntegration::sendToDevice, this, &ToolRtcmInput::bytesRead);
        connect(m_cloudAdapter.get(), &StaticCloudChipIntegration::ConnectState, this, &ToolRtcmInput::rtcmInputEnd);
    }
    quitThread(m_cloudAdapter.get(), -1, true);
    // Registered under a fixed name, which stopSources and InputCancleAndDel use to remove it.
    router->AddDemanderFunc(m_cloudAdapter->consumer(), QStringLiteral("SDKCloudChip"));
    // Made at each start, because the router is looked up anew each time. UniqueConnection keeps a
    // second start with the same router from sending the corrections twice, and QueuedConnection
    // has them handled in the router's own thread.
    connect(m_cloudAdapter.get(), &StaticCloudChipIntegration::sendToDevice, router,
            &MsgTransferStation::onToReceiveBuffer, Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    m_cloudAdapter->setParametersContext(getCloudChipParam());
    m_cloudAdapter->start();
    return CloudInput;
}

CloudChipParam ToolRtcmInput::getCloudChipParam() const
{
    // Base 10 is fixed, so "08" gives 8 and "0x10" gives 0. An empty field also gives 0.
    const auto number = [this](const char *name) { return field(name)->text().toInt(nullptr, 10); };
    CloudChipParam param;
    param.mountpoint = field("lineEdit_sdk_MP")->text();
    param.freq = number("lineEdit_sdk_freq");
    param.authType = number("lineEdit_sdk_Authtype");
    param.ip = field("lineEdit_sdk_IP")->text();
    param.port = number("lineEdit_sdk_Port");
    param.user = field("lineEdit_sdk_user")->text();
    param.pwd = field("lineEdit_sdk_psw")->text();
    param.devId = field("lineEdit_sdk_devid")->text();
    param.blockTime = number("lineEdit_sdk_blocktime");
    param.coordsys = number("lineEdit_sdk_coordsys");
    return param;
}

// Replays a recorded file. The path is passed on as it stands in the edit, typed or chosen, and a
// failure to read it can only come back through ConnectState.
int ToolRtcmInput::startFile()
{
    if (!m_replay) {
        m_replay = std::make_unique<RTCMDecode>();
        connect(m_replay.get(), &RTCMDecode::bytesRead, this, &ToolRtcmInput::bytesRead);
        connect(m_replay.get(), &RTCMDecode::ConnectState, this, &ToolRtcmInput::rtcmInputEnd);
    }
    quitThread(m_replay.get(), -1, true);
    m_replay->setFileName(ui->lineEdit_filein->text());
    m_replay->start();
    return FileInput;
}

// The user's stop and the reaction to a level-0 state. The objects are kept, and as the start
// methods pass -1 to quitThread, a run still ending here is waited for there.
void ToolRtcmInput::InputCancleAndDel()
{
    TXLOG_INFO << "RTCM Input Cancle And Del";
    ui->frame->setEnabled(true);
    if (m_ntripClient)
        quitThread(m_ntripClient.get(), 1, true);
    if (m_replay)
        quitThread(m_replay.get(), 1, true);
    if (m_serialDevice)
        quitThread(m_serialDevice.get(), 1, false);
    if (m_cloudAdapter) {
        quitThread(m_cloudAdapter.get(), 1, true);
        if (m_records && m_records[0].station)
            m_records[0].station->RemoveDemanderFunc(QStringLiteral("SDKCloudChip"));
    }
}

// Levels other than 0 are only logged here; the source goes on running.
void ToolRtcmInput::rtcmInputEndSLOT(QString text, uint level)
{
    TXLOG_INFO << "rtcmInputEndSLOT level= " << level << " " << RtcmRoutes::reportText(text).toUtf8().constData();
    if (level == 0)
        InputCancleAndDel();
}

// Treats a device error of any state as the end of the input, whereas the output window reacts to
// state 0 only.
void ToolRtcmInput::errorOccurredSLOT(int index, int state)
{
    Q_UNUSED(index)
    Q_UNUSED(state)
    const QString text = tr("Please check if the serial port is in use.");
    emit rtcmInputEnd(text, 0);
    TXLOG_INFO << text.toUtf8().constData();
}

// Takes position sentences for the caster. They are dropped unless the NTRIP client exists and
// runs, so the caller need not know which source is active.
void ToolRtcmInput::writeNtripClientBytes(QByteArray gga)
{
    if (m_ntripClient && m_ntripClient->isRunning())
        m_ntripClient->storeGGA(gga);
}

// Lets the user pick a recording and shows its start time and message types as a preview. The file
// is only looked into here; startFile begins the replay.
void ToolRtcmInput::ChoicePlayRTCMFile()
{
    // Cleared before the dialog opens, so a cancelled choice leaves no file selected.
    ui->lineEdit_filein->clear();
    const QString name =
            m_filePrompt(this, tr("打开文件"), QString(), QStringLiteral("log file(*.log);all file(*.*)"));
    if (name.isEmpty())
        return;
    ui->lineEdit_filein->setText(name);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        ui->label_state->setText(tr("打开文件失败"));
        return;
    }
    ui->listWidget_file->clear();
    QStringList types;
    int firstEpoch = 0;
    // A start epoch of 0 counts as not found, even when the scan itself succeeds, and leads to the
    // error text.
    if (RTCMDecode::scanFileHead(file, types, firstEpoch) && firstEpoch != 0) {
        ui->label_start_time->setText(QString::number(firstEpoch));
        ui->listWidget_file->addItems(types);
        ui->label_state->clear();
    } else {
        ui->label_state->setText(tr("文件内容有误，请检测回放文件"));
    }
}

// Stores the type, the serial choice and the NTRIP page. The cloud values and the replay file are
// not kept. Keys and group must match those in readCurrentSetting.
void ToolRtcmInput::saveCurrentSetting()
{
    qDebug() << "ToolRtcmInput开始save";
    // The first argument is the organization and the second, left empty, the application. Both
    // methods must use the same pair to reach the same store.
    QSettings settings(QStringLiteral("ToolRtcmInput"), QString());
    settings.setValue(QStringLiteral("InputType"), ui->comboBox_Input_2->currentIndex());
    // The port by its name: a position names another port once the list changes.
    settings.setValue(QStringLiteral("COM"), ui->comboBox_serialname->currentText());
    // Stored as a position in baudList(), unlike the port above, because that list is fixed.
    settings.setValue(QStringLiteral("BaudRate"), ui->comboBox_serialbaud->currentIndex());
    settings.beginGroup(QStringLiteral("Ntrip"));
    settings.setValue(QStringLiteral("Ntrip_Host"), ui->host->text());
    settings.setValue(QStringLiteral("Ntrip_port"), ui->port->text());
    settings.setValue(QStringLiteral("Ntrip_User"), ui->user->text());
    // The password goes through SecretStore and must be read back by it, not by value().
    SecretStore::write(settings, QStringLiteral("Ntrip_Pass"), ui->pass->text());
    settings.setValue(QStringLiteral("Ntrip_MP"), ui->mp->text());
    settings.setValue(QStringLiteral("GGA_Report"), ui->checkBox_gga->isChecked());
    settings.setValue(QStringLiteral("GGA_Report_v"), ui->lineEdit_hz->text());
    settings.setValue(QStringLiteral("pos_lon"), ui->lon->text());
    settings.setValue(QStringLiteral("pos_lat"), ui->lat->text());
    settings.setValue(QStringLiteral("pos_height"), ui->height->text());
    // One flag covers both radio buttons: true for the fixed position, false for the receiver's
    // sentences.
    settings.setValue(QStringLiteral("RadioStatus"), ui->radioPos->isChecked());
    settings.endGroup();
    qDebug() << "ToolRtcmInput结束savesave";
    TXLOG_INFO << "Tool RTCM Input saveCurrentSetting over.";
}

// Fills the form from the store, with defaults for missing keys. The port list must already be in
// the combo box.
void ToolRtcmInput::readCurrentSetting()
{
    QSettings settings(QStringLiteral("ToolRtcmInput"), QString());
    const int type = settings.value(QStringLiteral("InputType"), 0).toInt();
    // The check drops a stored type that the list does not have. Selecting another type emits
    // currentIndexChanged, and this brings up its page.
    if (type >= 0 && type < ui->comboBox_Input_2->count())
        ui->comboBox_Input_2->setCurrentIndex(type);

    // A name chooses that port wherever it stands now; a number stored by an earlier version is
    // read once as the position it was (the next save stores the name).
    const QString stored = settings.value(QStringLiteral("COM"), 0).toString();
    // For example, "COM7" is no number and is looked up by name, while "2" is taken as position 2.
    // With nothing stored the default 0 becomes "0", the first port.
    bool isNumber = false;
    const int storedIndex = stored.toInt(&isNumber, 10);
    const int portIndex = isNumber ? storedIndex : ui->comboBox_serialname->findText(stored);
    // A port that is no longer there selects nothing instead of silently taking another one.
    ui->comboBox_serialname->setCurrentIndex(portIndex >= 0 && portIndex < ui->comboBox_serialname->count() ? portIndex
                                                                                                             : -1);
    const int baud = settings.value(QStringLiteral("BaudRate"), 0).toInt();
    if (baud >= 0 && baud < ui->comboBox_serialbaud->count())
        ui->comboBox_serialbaud->setCurrentIndex(baud);

    settings.beginGroup(QStringLiteral("Ntrip"));
    ui->host->setText(settings.value(QStringLiteral("Ntrip_Host"), QStringLiteral("127.0.0.1")).toString());
    ui->port->setText(settings.value(QStringLiteral("Ntrip_port"), QStringLiteral("8888")).toString());
    ui->user->setText(settings.value(QStringLiteral("Ntrip_User"), QString()).toString());
    ui->pass->setText(SecretStore::read(settings, QStringLiteral("Ntrip_Pass")));
    ui->mp->setText(settings.value(QStringLiteral("Ntrip_MP"), QStringLiteral("MountPoint")).toString());
    ui->checkBox_gga->setChecked(settings.value(QStringLiteral("GGA_Report"), false).toBool());
    ui->lineEdit_hz->setText(settings.value(QStringLiteral("GGA_Report_v"), QString()).toString());
    ui->lon->setText(settings.value(QStringLiteral("pos_lon"), QStringLiteral("0.0")).toString());
    ui->lat->setText(settings.value(QStringLiteral("pos_lat"), QStringLiteral("0.0")).toString());
    ui->height->setText(settings.value(QStringLiteral("pos_height"), QStringLiteral("0.0")).toString());
    // Only true needs handling: the constructor has already checked radio_GGA.
    if (settings.value(QStringLiteral("RadioStatus"), false).toBool())
        ui->radioPos->setChecked(true);
    settings.endGroup();
    qDebug() << "initWidget" << portIndex << "initWidgetcount" << ui->comboBox_serialname->count();
}

// Saving comes before closing. Cancel writes nothing, but it does not put the edits back either: a
// later start reads what they show.
void ToolRtcmInput::Close(bool accepted)
{
    if (accepted)
        saveCurrentSetting();
    close();
    TXLOG_INFO << "Tool RTCM Input close dialog.";
}

// Only hides the window, so a running source keeps delivering while the window is out of sight.
void ToolRtcmInput::onCloseWindow()
{
    hide();
}

void ToolRtcmInput::onRetranslateUI()
{
    qDebug() << "onRetranslateUI ToolRtcmInput";
    // The cloud page's values are applied again with the texts; the user's other entries stay.
    ui->retranslateUi();
    setWindowTitle(QStringLiteral("RTCM Input"));
    const int index = ui->comboBox_Input_2->currentIndex();
    {
        // Clearing the combo box would signal index -1 and hide the pages. With the signals
        // blocked, the visible page stays and still fits the restored index.
        const QSignalBlocker block(ui->comboBox_Input_2);
        ui->comboBox_Input_2->clear();
        fillTypeList();
        if (index >= 0 && index <= 3)
            ui->comboBox_Input_2->setCurrentIndex(index);
    }
    m_titleBar->onRetranslateUI();
    // May be null, unlike the title bar, which is used unchecked.
    if (minWidget)
        minWidget->onRetranslateUI();
}
