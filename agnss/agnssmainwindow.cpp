/*
 * Runs the window of the first-fix tests, from the entries in the form to the table of results. A
 * start copies the form into the shared configuration, starts the chosen source of assistance data
 * and last the serial engine. Data from the web service or a local file goes into the
 * configuration's store, where the engine picks it up. Results come back by polling: a timer
 * copies the result store and rebuilds the table. m_testState ties this together: 1 while a series
 * runs, 2 once it has ended and needs one last refresh, 0 when the timer has nothing to do.
 */
#include "agnssmainwindow.h"

#include "agnssclock.h"
#include "agnssconfig.h"
#include "agnssserverthread.h"
#include "drawing.h"
#include "filedialogs.h"
#include "mainwindowform.h"
#include "messagewidget.h"
#include "moduletranslator.h"
#include "rxnagnss.h"
#include "secretstore.h"
#include "serialDivCheckThread.h"
#include "serialdealthread.h"
#include "windowplacement.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTranslator>

namespace {

constexpr int kRefreshMs = 500;
constexpr int kMinLocalFile = 100;
// 50 × 1024 bytes, the 50K of the message shown for larger files.
constexpr int kMaxLocalFile = 51200;
constexpr int kStopWaitMs = 5000;
// π/4 and 5π/4, clockwise from north: north-east and its opposite, south-west. The sign of the
// horizontal error picks one of them, since offsetPosition is given the distance without its sign.
constexpr double kAzimuth45 = 0.7853981633974483;
constexpr double kAzimuth225 = 3.9269908169872414;

const QString kOrganisation = QStringLiteral("AGNSSInputSave");
const QString kGreenLamp = QStringLiteral("border-radius:15px;background-image: url(:/ntrip/utripstatus1.png)");
const QString kBlankLamp = QStringLiteral("border-radius:15px;background-image: url(:/ntrip/utripstatus2.png)");

// Tells loading and saving whether a field goes through SecretStore or is kept as plain text.
enum class Kind { Plain, Password };

// Ties one field of the form to its place in the settings. The pointer to member names the field
// without needing a form, so the table can be constant and serve loading and saving alike.
struct StoredEdit
{
    const char *group;
    const char *key;
    QLineEdit *Ui::MainWindow::*edit;
    Kind kind;
    const char *fallback; // used when nothing is stored; null keeps the form's own text
};

// A new row is enough to have a field loaded and saved. Its group decides when it is saved:
// "Other" with every save, "RX" and "Ntrip" only when that source was started.
const StoredEdit kStoredEdits[] = {
    {"RX", "RX_Url", &Ui::MainWindow::RX_Url_Edit, Kind::Plain, MainWindow::kDefaultServiceHost},
    {"RX", "RX_mid", &Ui::MainWindow::RX_mid_Edit, Kind::Plain, "midtest"},
    {"RX", "RX_did", &Ui::MainWindow::RX_did_Edit, Kind::Plain, "didtest"},
    {"RX", "RX_pw", &Ui::MainWindow::RX_pw_Edit, Kind::Password, ""},
    {"RX", "RX_cid", &Ui::MainWindow::RX_cid_Edit, Kind::Plain, ""},
    {"Ntrip", "Ntrip_Host", &Ui::MainWindow::Ntrip_Client_Host_Edit, Kind::Plain, ""},
    {"Ntrip", "Ntrip_port", &Ui::MainWindow::Ntrip_Client_port_Edit, Kind::Plain, ""},
    {"Ntrip", "Ntrip_User", &Ui::MainWindow::Ntrip_Client_User_Edit, Kind::Plain, ""},
    {"Ntrip", "Ntrip_Pass", &Ui::MainWindow::Ntrip_Client_Pass_Edit, Kind::Password, ""},
    {"Ntrip", "Ntrip_MP", &Ui::MainWindow::Ntrip_Client_MP_Edit, Kind::Plain, ""},
    {"Other", "TrueLon", &Ui::MainWindow::TrueLon, Kind::Plain, ""},
    {"Other", "TrueLat", &Ui::MainWindow::TrueLat, Kind::Plain, ""},
    {"Other", "TrueAlt", &Ui::MainWindow::TrueAlt, Kind::Plain, ""},
    // The form's 18 stays until the engineer stores another value: an empty field would hand
    // 0 leap seconds and shift every GPS time by 18 s.
    {"Other", "Leap_Edit", &Ui::MainWindow::Leap_Edit, Kind::Plain, nullptr},
    {"Other", "AccuracyThreshold", &Ui::MainWindow::AccuracyThreshold, Kind::Plain, ""},
    {"Other", "shuipingWuCha", &Ui::MainWindow::shuipingWuCha, Kind::Plain, ""},
    {"Other", "ChuiZhiWuCha", &Ui::MainWindow::ChuiZhiWuCha, Kind::Plain, ""},
    {"Other", "TimeWucha", &Ui::MainWindow::TimeWucha, Kind::Plain, ""},
};

// On failure *value becomes 0, not its earlier content, so callers must go by the return value.
// Empty text fails as well, which is how an unfilled field is told from a typed 0.
bool parseDouble(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}

// The item has no owner until setItem hands it to the table, which then deletes it.
QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

const char MainWindow::kDefaultServiceHost[] = "rxn.example.com";

// Resources of a static library are not registered by themselves.
static void initAgnssResources()
{
    // These macros do not work inside a namespace, so the function stands outside the unnamed one
    // above.
    Q_INIT_RESOURCE(agnss);
    Q_INIT_RESOURCE(agnss_translation);
}

MainWindow::MainWindow(int argc, char **argv, QWidget *parent, AgnssConfig *config)
    : QMainWindow(parent),
      ui(new Ui::MainWindow),
      m_config(config),
      m_dialogs(std::make_shared<FileDialogs>()),
      m_snapshot(new ResultSnapshot)
{
    initAgnssResources();
    // The web-service client is the configuration's first user: it reads "AgnssConfig.ini".
    m_rxnAgnss = new RXNAgnss(this, config);
    // From here on m_config is not null, and the rest of the class uses it without a check. The
    // web-service client was given the pointer as passed in, which may be null.
    if (!m_config)
        m_config = AgnssConfig::instance();
    ui->setupUi(this);

    // English needs exactly one argument other than "CH"; with no argument, or with several, the
    // window stays Chinese.
    m_english = argc == 2 && argv && argv[1] && QString::fromLocal8Bit(argv[1]) != QLatin1String("CH");
    if (m_english) {
        m_translator = new QTranslator(this);
        if (m_translator->load(QStringLiteral(":/en.qm")))
            QCoreApplication::installTranslator(m_translator);
        m_kitTranslator = new QTranslator(this);
        if (m_kitTranslator->load(QStringLiteral(":/translations/widgets_en.qm")))
            QCoreApplication::installTranslator(m_kitTranslator);
        // setupUi has already filled in the texts, before the translators were installed, so they
        // are set once more.
        ui->retranslateUi(this);
    }
    // The file dialogs and standard buttons speak the window's language too.
    if (!installToolkitTranslator(this, m_english ? QStringLiteral("EN") : QStringLiteral("CH")))
        qWarning() << "the toolkit's Chinese texts are missing:" << toolkitChineseCatalogue();

    m_localFilePath.clear();
    ui->Save_Path_Edit->setEnabled(false);

    m_messageWidget = new MessageWidget(this);
    m_messageWidget->onRetranslateUI();
    m_messageWidget->hide();

    setWindowTitle(tr("TTFF"));
    setWindowIcon(QIcon(QStringLiteral(":/ntrip/TTFF.png")));

    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &MainWindow::timeout);
    m_refreshTimer.start();

    // Owned by the window, so a window that goes (in tests, several in one process) takes its
    // watcher with it; in the program both live until the process ends.
    m_portWatcher = new SerialDivCheckThread(this);
    m_portWatcher->setChangeLogged(false);
    connect(m_portWatcher, &SerialDivCheckThread::PortDivChange, this, &MainWindow::onPortAddedOrRemoved);
    // Started only after the connection, so that the first list of ports is not missed.
    m_portWatcher->start();

    ui->frame_RX->show();
    ui->radioButton_RX->setChecked(true);
    ui->frame_Ntrip->hide();
    ui->frame_TCP->hide();
    ui->Now_Test_Seq->setEnabled(false);
    ui->Run_Time->setEnabled(false);
    ui->cool_reset->setChecked(true);
    ui->Baud_comboBox->addItems(
        {QStringLiteral("115200"), QStringLiteral("230400"), QStringLiteral("460800"), QStringLiteral("921600")});

    loadSettings();

    connect(ui->checkBox_SendTime, &QCheckBox::toggled, this, &MainWindow::SendTorP);
    connect(ui->checkBox_SendPos, &QCheckBox::toggled, this, &MainWindow::SendTorP);
    connect(ui->checkBox_IfRTK, &QCheckBox::toggled, this, &MainWindow::SendTorP);
    connect(ui->Begin, &QPushButton::clicked, this, &MainWindow::BeginToAgnss);
    // setChecked does not emit clicked, so these handlers run for the user's choices only. That is
    // why the frames for the initial choice are shown and hidden by hand above.
    for (QRadioButton *source : {ui->radioButton_RX, ui->radioButton_Ntrip, ui->radioButton_TCP, ui->radioButton_NoPut})
        connect(source, &QRadioButton::clicked, this, &MainWindow::currentAngss);
    for (QRadioButton *reset : {ui->cool_reset, ui->hot_reset, ui->wen_reset})
        connect(reset, &QRadioButton::clicked, this, &MainWindow::currentReset);
    // The chart button stays visible: it is the way to the result charts.
    connect(ui->push_zxt, &QPushButton::clicked, this, &MainWindow::ShowDarwing);

    connect(m_rxnAgnss, &RXNAgnss::ephDataReady, this, &MainWindow::onRTCMReady);
    connect(m_rxnAgnss, &RXNAgnss::stateUpdate, this, &MainWindow::onRXNStateUpdate);
    connect(m_rxnAgnss, &RXNAgnss::requestFailed, this, &MainWindow::onRXNRequestFailed);
    connect(ui->Save_Path_Button, &QPushButton::clicked, this, &MainWindow::SlotSaveFilePath);

    ui->Save_Path_Edit->setText(m_config->resultDir());
    setLamp(false);
    m_config->writeTtffLog(QStringLiteral("MainWindow"), QStringLiteral("程序初始化完成"));

    int sendTime = 0, sendCycle = 0;
    // readModes writes through all three pointers without a check, so the two values not needed
    // here still get a variable.
    m_config->readModes(&m_testMode, &sendTime, &sendCycle);

    // Without HandTime in the configuration the timer stays null and the controls are hidden;
    // BeginToAgnss tests the pointer before using it.
    if (m_config->handTime() != 0) {
        m_handTimeTimer = new QTimer(this);
        connect(m_handTimeTimer, &QTimer::timeout, this, [this] {
            if (m_config->handTime() != 0)
                m_config->addManualSecond();
        });
    } else {
        ui->hand_time->hide();
        ui->dateTimeEdit->hide();
    }

    connect(ui->push_zxt_2, &QPushButton::clicked, this, &MainWindow::import_RX_File);
    // Never narrower than the texts of the chosen language need.
    resize(qMax(width(), sizeHint().width()), 600);
}

// Stops whatever can still write to the form before the form is deleted: the refresh timer, then
// the assistance client, then the engine. Both threads are asked to end and waited for before
// their objects are deleted.
MainWindow::~MainWindow()
{
    m_refreshTimer.stop();
    // Bounded: the caster client aborts its socket and the engine ends at its next tick.
    if (m_ntripClient) {
        if (!m_ntripClient->stopClient(kStopWaitMs))
            qWarning() << "The NTRIP assistance client did not stop in time";
        delete m_ntripClient;
        m_ntripClient = nullptr;
    }
    if (m_serialDeal) {
        m_serialDeal->stopTest();
        if (!m_serialDeal->wait(kStopWaitMs))
            qWarning() << "The test engine did not stop in time";
        delete m_serialDeal;
        m_serialDeal = nullptr;
    }
    // The chart was made without a parent, so nothing else deletes it; it is null, and the delete
    // does nothing, when it was never opened.
    delete m_drawing;
    delete m_messageWidget;
    delete ui;
}

// The clock is kept for an engine that does not exist yet and passed on when openSerialAndStart
// makes one. A null clock is stored but leaves an existing engine on the clock it has.
void MainWindow::setEngineClock(std::shared_ptr<AgnssClock> clock)
{
    m_engineClock = std::move(clock);
    if (m_serialDeal && m_engineClock)
        m_serialDeal->setClock(m_engineClock);
}

// Null is ignored, so m_dialogs can be used everywhere without a check. A chart window already
// made gets the new dialogs too; a later one gets them in ShowDarwing.
void MainWindow::setFileDialogs(std::shared_ptr<FileDialogs> dialogs)
{
    if (!dialogs)
        return;
    m_dialogs = std::move(dialogs);
    if (m_drawing)
        m_drawing->setFileDialogs(m_dialogs);
}

void MainWindow::loadSettings()
{
    QSettings settings(kOrganisation, QString());
    for (const StoredEdit &stored : kStoredEdits) {
        QLineEdit *edit = ui->*stored.edit;
        settings.beginGroup(QLatin1String(stored.group));
        const QString key = QLatin1String(stored.key);
        // A stored value wins even when it is empty. The fallback counts only for a key that was
        // never stored, and a row without a fallback then keeps the text from the form.
        if (settings.contains(key))
            edit->setText(stored.kind == Kind::Password ? SecretStore::read(settings, key)
                                                        : settings.value(key).toString());
        else if (stored.fallback)
            edit->setText(QString::fromUtf8(stored.fallback));
        settings.endGroup();
    }
    setupResultTable();
}

void MainWindow::setupResultTable()
{
    QTableWidget *table = ui->tableWidget;
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    QFont font(QStringLiteral("SimHei"), 12);
    font.setWeight(75);
    table->horizontalHeader()->setFont(font);
    table->horizontalHeader()->setHighlightSections(false);
    // The columns must exist before they get labels: labels beyond the column count are ignored.
    table->setColumnCount(3);
    // The headers follow the language, from the labels the translation file carries.
    table->setHorizontalHeaderLabels({tr("次数"), tr("首点定位时间"), tr("RTK时间")});
    table->setColumnWidth(0, 60);
    table->verticalHeader()->setHidden(true);
    table->setWindowTitle(QStringLiteral("Agnss_r"));
}

// Group 0 stores the web-service fields and 1 the caster fields; the common "Other" fields are
// stored with either. The fields of the source that was not chosen keep their stored values.
void MainWindow::saveSettings(int group)
{
    QSettings settings(kOrganisation, QString());
    const char *chosen = group == 0 ? "RX" : group == 1 ? "Ntrip" : nullptr;
    for (const StoredEdit &stored : kStoredEdits) {
        const bool other = qstrcmp(stored.group, "Other") == 0;
        if (!other && !(chosen && qstrcmp(stored.group, chosen) == 0))
            continue;
        const QString text = (ui->*stored.edit)->text();
        settings.beginGroup(QLatin1String(stored.group));
        if (stored.kind == Kind::Password) {
            // Only ever in protected form; when that cannot be made the stored value stays.
            if (!SecretStore::write(settings, QLatin1String(stored.key), text))
                m_config->writeTtffLog(QStringLiteral("MainWindow"),
                                       QStringLiteral("cannot store the password of %1 protected").arg(stored.key));
        } else {
            settings.setValue(QLatin1String(stored.key), text);
        }
        settings.endGroup();
    }
    settings.sync();
}

// One button both starts and stops. A start checks the entries, starts the source of assistance
// data and fills the configuration; the engine comes last, so that it finds the parameters of this
// series from its first test on.
void MainWindow::BeginToAgnss()
{
    if (m_testState == 1) {
        const int answer = m_messageWidget->exec(this, tr("Testing"), tr("Are you sure you want to stop testing?"),
                                                 MessageWidget::AcceptButton | MessageWidget::RejectButton,
                                                 MessageWidget::AcceptButton);
        // The series may end by itself while the question is open, so the state is tested again
        // after the answer.
        if (answer == MessageWidget::Accepted && m_testState == 1)
            TestFinished();
        return;
    }

    double lon = 0, lat = 0, alt = 0, horizontal = 0, vertical = 0;
    const bool lonOk = parseDouble(ui->TrueLon->text(), &lon);
    const bool latOk = parseDouble(ui->TrueLat->text(), &lat);
    const bool altOk = parseDouble(ui->TrueAlt->text(), &alt);
    const bool horizontalOk = parseDouble(ui->shuipingWuCha->text(), &horizontal);
    const bool verticalOk = parseDouble(ui->ChuiZhiWuCha->text(), &vertical);
    const int timeOffset = ui->TimeWucha->text().trimmed().toInt();
    // The position counts only when all three numbers can be read. Otherwise the offsets are
    // skipped and the configuration is told that there is no true position.
    const bool positionValid = lonOk && latOk && altOk;
    if (positionValid) {
        // Moves the reference point diagonally by the given error. 100 shifts it about 70.7 m east
        // and 70.7 m north, -100 as far west and south; 0 or unreadable text leaves it in place.
        if (horizontalOk && horizontal != 0) {
            const double azimuth = horizontal > 0 ? kAzimuth45 : kAzimuth225;
            double movedLon = lon, movedLat = lat;
            offsetPosition(lon, lat, azimuth, qAbs(horizontal), &movedLon, &movedLat);
            lon = movedLon;
            lat = movedLat;
        }
        if (verticalOk && vertical != 0)
            alt += vertical;
    }

    ui->label_error->clear();
    ui->label_serial_error->clear();

    // Must come before setTestCount, because clearing also sets the test count to 0.
    m_config->clearResults();
    if (m_config->setTestCount(ui->TestCount->text().trimmed().toInt()) == 0) {
        m_messageWidget->exec(this, tr("数值异常"), tr("最大测试次数不得超过设定值"), MessageWidget::AcceptButton,
                              MessageWidget::AcceptButton);
        return;
    }

    // Adds one bit per ticked system, so GPS and BDS give 1 + 2 = 3. Both the web-service request
    // and the RTCM filter use it.
    int mask = 0;
    if (ui->checkBox_GPS->isChecked())
        mask |= AgnssGps;
    if (ui->checkBox_BDS->isChecked())
        mask |= AgnssBds;
    if (ui->checkBox_GLO->isChecked())
        mask |= AgnssGlonass;
    if (ui->checkBox_GAL->isChecked())
        mask |= AgnssGalileo;
    if (ui->checkBox_QZSS->isChecked())
        mask |= AgnssQzss;

    if (ui->radioButton_RX->isChecked()) {
        m_rxnAgnss->setUrl(ui->RX_Url_Edit->text());
        m_rxnAgnss->setMid(ui->RX_mid_Edit->text());
        m_rxnAgnss->setDid(ui->RX_did_Edit->text());
        m_rxnAgnss->setPw(ui->RX_pw_Edit->text());
        m_rxnAgnss->setCid(ui->RX_cid_Edit->text());
        m_rxnAgnss->start(unsigned(mask));
        // Mode 0 stores the reply as it comes: the choice of systems already went out with the
        // request.
        m_config->setRtcmFilter(0, mask);
        saveSettings(0);
    } else if (ui->radioButton_Ntrip->isChecked()) {
        // The client is made on first use and kept for later series, so its signals are connected
        // once and no message arrives twice.
        if (!m_ntripClient) {
            m_ntripClient = new NtripConAgnss(this, m_config);
            m_ntripClient->setObjectName(QStringLiteral("nNtripConAgnss"));
            connect(m_ntripClient, &NtripConAgnss::errorSome, this, &MainWindow::errorSome_V);
            connect(m_ntripClient, &NtripConAgnss::SignalconnectState, this, &MainWindow::connectState);
            connect(m_ntripClient, &NtripConAgnss::SignalauthState, this, &MainWindow::authState);
        }
        m_config->setRtcmFilter(1, mask);
        // A client still running from an earlier series ends first; its parameters are set while stopped.
        if (!m_ntripClient->stopClient(kStopWaitMs))
            qWarning() << "The NTRIP assistance client did not stop in time";
        m_ntripClient->setParams(ui->Ntrip_Client_Host_Edit->text(), ui->Ntrip_Client_port_Edit->text(),
                                 ui->Ntrip_Client_User_Edit->text(), ui->Ntrip_Client_Pass_Edit->text(),
                                 ui->Ntrip_Client_MP_Edit->text());
        // The caster keeps its own pace whatever the engine's clock: a shorter window would hold too
        // few of its frames to be handed over.
        m_ntripClient->setHandOverPeriod(NtripConAgnss::kHandOverMs);
        m_ntripClient->start();
        saveSettings(1);
    } else if (ui->radioButton_TCP->isChecked()) {
        // Leaves before the engine is touched, so the button keeps its caption and no series
        // begins.
        if (m_localFilePath.isEmpty()) {
            ui->label_error->setText(QStringLiteral("please select local file"));
            return;
        }
        m_config->setRtcmFilter(1, mask);
        // Read again at each start, even if the import already loaded it: the chosen systems may
        // have changed, and storing the data again marks it as new for this series.
        loadLocalFile();
    }

    m_config->setTimeOffset(timeOffset);
    m_config->setTruePosition(positionValid, lon, lat, alt, ui->AccuracyThreshold->text());
    m_config->setLeapSeconds(ui->Leap_Edit->text().trimmed().toInt());

    // The time entered is taken once at the start; from then on the timer moves it forward by one
    // second per second.
    if (ui->hand_time->isChecked() && m_handTimeTimer) {
        m_config->setManualTime(ui->dateTimeEdit->dateTime());
        m_handTimeTimer->start(1000);
    }
    // The field is in seconds, which the configuration turns into milliseconds. Text that is not a
    // whole number gives 0.
    m_config->setWaitTime(ui->CeShiJianGe->text().trimmed().toInt());

    if (openSerialAndStart(ui->COM_comboBox->currentText(), ui->Baud_comboBox->currentText().toInt())) {
        ui->Now_Test_Seq->clear();
        ui->Run_Time->clear();
        // Set only once the port is open. On failure TestFinished also stops the source started
        // above, which would otherwise go on without a series.
        m_testState = 1;
    } else {
        TestFinished();
    }
}

// Makes the engine on first use and keeps it, so its signals are connected once. A port that
// cannot be opened returns false before the engine is started or the button changes.
bool MainWindow::openSerialAndStart(const QString &portName, int baud)
{
    if (!m_serialDeal) {
        m_serialDeal = new SerialDealThread(this, m_config);
        if (m_engineClock)
            m_serialDeal->setClock(m_engineClock);
        // A series that ended just before a new one started reports its end late: that report
        // must not end the new series.
        connect(m_serialDeal, &QThread::finished, this, [this] {
            if (m_serialDeal && !m_serialDeal->isRunning())
                TestFinished();
        });
        connect(m_serialDeal, &SerialDealThread::ReciveError, this, &MainWindow::SlotReciveError);
    }
    if (!m_serialDeal->openPort(portName, baud)) {
        ui->label_serial_error->setText(tr("Open Serial Failed"));
        return false;
    }
    m_serialDeal->setSendData(!ui->radioButton_NoPut->isChecked());
    if (!m_serialDeal->isRunning())
        m_serialDeal->start();
    // The present caption tells the language: the Chinese start caption becomes the Chinese stop
    // caption, and anything else becomes English.
    ui->Begin->setText(ui->Begin->text() == QStringLiteral("开始") ? QStringLiteral("停止") : QStringLiteral("Stop"));
    return true;
}

// Reached from the stop question, from a start that failed and from the end of the engine's
// thread, so it can run twice for one series. Each step therefore tests its state first; the
// caption changes only in state 1, which the first call ends.
void MainWindow::TestFinished()
{
    if (m_testState == 1)
        ui->Begin->setText(ui->Begin->text() == QStringLiteral("停止") ? QStringLiteral("开始") : QStringLiteral("Start"));
    if (m_messageWidget->isVisible())
        m_messageWidget->close(); // the stop question, unconfirmed
    // Not 0 yet: the timer still has to show the last records, and then sets 0 itself.
    m_testState = 2;
    if (m_rxnAgnss->isActive())
        m_rxnAgnss->stop();
    if (m_serialDeal)
        m_serialDeal->stopTest();
    if (m_ntripClient && m_ntripClient->isRunning())
        m_ntripClient->requestStop();
}

void MainWindow::setLamp(bool green)
{
    ui->push_Status->setStyleSheet(green ? kGreenLamp : kBlankLamp);
}

// Works from one snapshot, so counts and records agree even while the engine stores the next
// result. In state 0 it returns at once, and the finished table stays as it is.
void MainWindow::timeout()
{
    if (m_testState == 0) {
        m_lampCount = 0;
        return;
    }
    m_config->copyResults(m_snapshot.get());
    const ResultSnapshot &snapshot = *m_snapshot;

    // The lamp changes at each tick, blank first and then green, so it blinks while a series runs.
    setLamp(m_lampCount % 2 == 1);
    ++m_lampCount;

    if (snapshot.resultCount <= snapshot.testCount)
        ui->Now_Test_Seq->setText(QString::number(snapshot.resultCount));

    QTableWidget *table = ui->tableWidget;
    // The table is rebuilt from nothing at each tick. It has one row per planned test, and rows
    // without a record stay empty: 3 results of 20 give 20 rows with 3 filled.
    table->clearContents();
    table->setRowCount(snapshot.testCount);
    // Only %1 is replaced; the percent sign after it is plain text, so a progress of 40 ends in
    // "40%".
    if (m_testMode == 2)
        ui->label_serial_error->setText(QStringLiteral("当前测试进度为%1%").arg(m_config->progress()));

    double sum = 0;
    int successes = 0;
    // Keeps the index inside the snapshot's array whatever the count says.
    const int shown = qMin(snapshot.resultCount, kAgnssResultSlots);
    for (int i = 0; i < shown; ++i) {
        const TtffResult &r = snapshot.results[i];
        if (i < table->rowCount())
            table->setItem(i, 0, centredItem(QString::number(i + 1)));
        // A moment that has not come is -1, so both must be above 0 before they are subtracted. A
        // reset at 1,000 ms and a fix at 33,456 ms show as 32.46.
        if (r.firstFixTime > 0 && r.resetTime > 0) {
            const double ttff = double(r.firstFixTime - r.resetTime) / 1000.0;
            if (i < table->rowCount())
                table->setItem(i, 1, centredItem(QString::number(ttff, 'f', 2)));
            if (r.valid) {
                // Adds the value as rounded for the table, so the average agrees with the figures
                // on show: 1.23 and 2.35 give 1.79. Records not marked valid are listed but not
                // averaged.
                sum += QString::number(ttff, 'f', 2).toDouble();
                ++successes;
            }
        }
        if (r.rtkFixTime > 0 && r.resetTime > 0 && i < table->rowCount())
            table->setItem(i, 2, centredItem(QString::number(double(r.rtkFixTime - r.resetTime) / 1000.0, 'f', 2)));
    }
    // Without a valid fix there is nothing to divide by, and the field keeps its text.
    if (snapshot.resultCount > 0 && successes > 0)
        ui->Run_Time->setText(QString::number(sum / successes, 'f', 2));

    // This was the refresh after the end, so polling can stop. The lamp stays green only when
    // every planned test left a record; a series stopped at 3 of 10 ends blank.
    if (m_testState == 2) {
        m_testState = 0;
        setLamp(snapshot.resultCount == snapshot.testCount);
    }
}

// Serves three check boxes. It reads all of them instead of asking which one changed, so the
// configuration matches the form after any click.
void MainWindow::SendTorP()
{
    m_config->setSendTimePos(ui->checkBox_SendTime->isChecked(), ui->checkBox_SendPos->isChecked());
    m_config->setRtkCheck(ui->checkBox_IfRTK->isChecked());
}

// Type 0 is also the configuration's default, which fits the button checked at start-up, before
// any click has called this.
void MainWindow::currentReset()
{
    if (ui->cool_reset->isChecked())
        m_config->setResetType(0);
    else if (ui->hot_reset->isChecked())
        m_config->setResetType(1);
    else if (ui->wen_reset->isChecked())
        m_config->setResetType(2);
}

// With the fourth choice, no assistance data, all three frames are hidden.
void MainWindow::currentAngss()
{
    ui->frame_RX->setVisible(ui->radioButton_RX->isChecked());
    ui->frame_Ntrip->setVisible(ui->radioButton_Ntrip->isChecked());
    ui->frame_TCP->setVisible(ui->radioButton_TCP->isChecked());
}

void MainWindow::loadLocalFile()
{
    QFile file(m_localFilePath);
    if (m_localFilePath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ui->label_error->setText(tr("RX file not exist"));
        return;
    }
    const qint64 size = file.size();
    // The size is tested before anything is read, so a huge file is never loaded into memory.
    // Sizes from 100 to 51,200 bytes pass, both ends included.
    if (size < kMinLocalFile) {
        ui->label_error->setText(tr("File too small(100B)"));
        return;
    }
    if (size > kMaxLocalFile) {
        ui->label_error->setText(tr("File too large(50K)"));
        return;
    }
    m_config->setAgnssData(file.readAll());
    ui->label_error->setText(tr("Local file loaded successfully"));
}

void MainWindow::import_RX_File()
{
    const QString path = m_dialogs->openFileName(this, tr("Open Result log"), QString(), tr("Result Files (*.*)"));
    // A cancelled dialog keeps the file chosen earlier.
    if (path.isEmpty())
        return;
    m_localFilePath = path;
    ui->Ntrip_Client_Host_Edit_3->setText(path);
    // Loaded at once, so that a wrong file shows its message now and not only when a series
    // starts.
    loadLocalFile();
}

void MainWindow::SlotSaveFilePath()
{
    const QString dir = m_dialogs->existingDirectory(this, tr("Open Directory"), QStringLiteral("/"),
                                                     QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (dir.isEmpty())
        return;
    ui->Save_Path_Edit->setText(dir);
    // The results follow the new directory from the next call of resultDir(), which creates it
    // when it is missing.
    m_config->setResultDir(dir);
}

// The chart window is made on first use and kept. It is placed only while hidden, so one the user
// has moved stays where it is and just comes to the front.
void MainWindow::ShowDarwing()
{
    if (!m_drawing) {
        m_drawing = new Drawing;
        m_drawing->setFileDialogs(m_dialogs);
    }
    // Inside the work area of this window's screen: the chart is taller than a small screen.
    if (!m_drawing->isVisible() && screen())
        WindowPlacement::placeTopLevel(m_drawing, screen()->availableGeometry());
    m_drawing->show();
    m_drawing->raise();
}

// The watcher sends the whole list, not the change, so the box is filled anew.
void MainWindow::onPortAddedOrRemoved(const QStringList &ports)
{
    m_portList = ports;
    ui->COM_comboBox->clear();
    ui->COM_comboBox->addItems(ports);
}

void MainWindow::onRTCMReady(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    // The copy on disk is made before filtering, so it shows exactly what the service sent. A
    // failed write is only logged; the data still reaches the store.
    if (m_config->saveRxFlag() != 0) {
        const QString name = QStringLiteral("ephdata_")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".dat");
        QFile file(QDir(m_config->programDir()).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
            m_config->writeTtffLog(QStringLiteral("onRTCMReady"), QStringLiteral("cannot write ") + file.fileName());
    }
    m_config->setAgnssData(data);
}

void MainWindow::showSourceText(const QString &text)
{
    ui->label_error->setText(text);
}

// Small numbers are stages of the request, those from 204 up are HTTP status codes. A state not
// listed leaves both the label and the log as they are.
void MainWindow::onRXNStateUpdate(int state)
{
    qDebug() << "RXNState:" << state;
    QString text;
    switch (state) {
    case 1: text = tr("Connecting..."); break;
    case 2: text = tr("Connected, Waiting Data..."); break;
    case 5: text = tr("EPH Data Ready"); break;
    case 204: text = tr("No Data"); break;
    case 400: text = tr("Bad Request"); break;
    case 401: text = tr("Username Or Password Error"); break;
    case 500: text = tr("Internal Server Error"); break;
    case 503: text = tr("Service Unavailable"); break;
    default: return;
    }
    showSourceText(text);
    m_config->writeTtffLog(QStringLiteral("onRXNStateUpdate"), text);
}

// An unlisted failure returns before anything is shown, so the last message is not replaced by an
// empty one. The detail goes into the text only where a message has a place for it.
void MainWindow::onRXNRequestFailed(int failure, const QString &detail)
{
    QString text;
    switch (failure) {
    case RXNAgnss::Unreachable: text = tr("无法连接RX服务：%1").arg(detail); break;
    case RXNAgnss::NotHttp: text = tr("RX服务的回复不是HTTP回复"); break;
    case RXNAgnss::HeaderTooLong: text = tr("RX服务的回复头过长，已中止请求"); break;
    case RXNAgnss::BodyTooLarge:
        // The limit is in bytes and the message in KB, so the text follows the constant when that
        // changes.
        text = tr("RX服务的回复超过%1 KB，已中止请求").arg(ServiceReplyReader::kMaxBody / 1024);
        break;
    case RXNAgnss::Incomplete: text = tr("RX服务未回复完整即断开连接"); break;
    case RXNAgnss::Redirected: text = tr("RX服务回复了重定向（%1），不跟随，已中止请求").arg(detail); break;
    case RXNAgnss::TimedOut: text = tr("RX服务的回复超时（%1），已中止请求").arg(detail); break;
    default: return;
    }
    showSourceText(text);
    m_config->writeTtffLog(QStringLiteral("onRXNStateUpdate"), text);
}

// Only states 2 and 3 have a text; any other leaves the last message on show.
void MainWindow::connectState(int state)
{
    if (state == 2)
        showSourceText(tr("Connect ButNo Data"));
    else if (state == 3)
        showSourceText(tr("Connect Caster OK"));
}

void MainWindow::authState(int state)
{
    if (state == 1)
        showSourceText(tr("MonutPoint is Wrong"));
    else if (state == 2)
        showSourceText(tr("user or password is Wrong"));
}

void MainWindow::errorSome_V(int code)
{
    if (code == 0)
        showSourceText(QStringLiteral("Ntrip connect failed"));
}

// The engine is a thread of its own, but its signal is delivered in the window's thread, where the
// label may be changed.
void MainWindow::SlotReciveError(const QString &text)
{
    ui->label_serial_error->setText(text);
}
