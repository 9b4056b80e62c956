// The AGNSS program's window on the offscreen platform with a settings store and key file of its
// own: language choice, first start, test-count and local-file limits, settings groups and the
// protected passwords, position offsets, status texts, the stop question, and a whole series
// against the simulated receiver (family "agnss") on a pseudo-terminal.

#include "../support/sharedcaptures.h"
#include "agnssclock.h"
#include "agnssconfig.h"
#include "agnssmainwindow.h"
#include "agnssserverthread.h"
#include "assistanceservice/assistanceservice.h"
#include "drawing.h"
#include "fakedialogs.h"
#include "loopbackports.h"
#include "mainwindowform.h"
#include "messageboxdriver.h"
#include "messagewidget.h"
#include "qtitlebar.h"
#include "recsim/simulator.h"
#include "rxnagnss.h"
#include "secretstore.h"
#include "serialdealthread.h"
#include "view.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// The same factor goes to the engine's ScaledClock and to the receivers' agnss.scale option, so
// window and simulator agree on how long a second lasts. Changing one alone would put time-outs
// and measured fix times out of step. With 40, the 120 s TestTimeOut of kIni passes in 120 / 40 =
// 3 s.
constexpr double kScale = 40.0;
// Put in the port list by useNoPort(), so that a start runs through its checks and its source and
// then ends at "Open Serial Failed", without a receiver.
const QString kNoPort = QStringLiteral("/dev/tessarox-no-such-port");
// Ends with a newline and with the AGNSS group still open, so a test can append a key such as
// "SaveRXFlag=1\n" and have it land in that group. The limit of 5 is what the rows of
// testCounts_data() are built around.
const QByteArray kIni = "[AGNSS]\nTestMaxNumber=5\nStartTime=20\nTestTimeOut=120\n";
// The lamp has no state to ask for, so the tests compare its whole style sheet as text; a change
// of spacing or image path in the window has to be repeated here and in kBlankLamp.
const QString kGreenLamp = QStringLiteral("border-radius:15px;background-image: url(:/ntrip/utripstatus1.png)");
const QString kBlankLamp = QStringLiteral("border-radius:15px;background-image: url(:/ntrip/utripstatus2.png)");

// An unreadable capture gives an empty array instead of an error; initTestCase() catches that
// through ephemerides().
QByteArray capture()
{
    QFile file(sharedCapture(QStringLiteral("rtcm3/gpsd-rtcm3.2.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window with a configuration rooted in a directory of its own.
struct WindowBench
{
    // Member order matters here: members are destroyed in reverse, so the window goes before the
    // config it holds a bare pointer to, before the argument strings, and before the directory
    // with its log and results is deleted.
    QTemporaryDir programDir;
    std::unique_ptr<AgnssConfig> config;
    // Owns the bytes that the pointers in arguments refer to, so it has to outlive the window and
    // must not change once the pointers are taken.
    std::vector<QByteArray> argumentBytes;
    std::vector<char *> arguments;
    std::unique_ptr<MainWindow> window;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();

    explicit WindowBench(const QStringList &args = {}, const QByteArray &ini = kIni)
    {
        QFile file(programDir.filePath(QStringLiteral("AgnssConfig.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write(ini);
        file.close();
        config = std::make_unique<AgnssConfig>(programDir.path());
        config->setResultDir(programDir.filePath(QStringLiteral("results")));
        // Takes the place of argv[0], so the count passed on is one more than the number of args:
        // QStringList{"EN"} gives 2, an empty list gives 1.
        argumentBytes.push_back("TessaroxAGNSS");
        for (const QString &arg : args)
            argumentBytes.push_back(arg.toLocal8Bit());
        // A second loop, run after the last push_back, so that no pointer is taken while the list
        // is still growing.
        for (QByteArray &bytes : argumentBytes)
            arguments.push_back(bytes.data());
        // Closes the array with a null pointer as argv has it; the count given to the window comes
        // from argumentBytes and leaves this entry out.
        arguments.push_back(nullptr);
        window = std::make_unique<MainWindow>(int(argumentBytes.size()), arguments.data(), nullptr, config.get());
        // The bench keeps its own share of the dialogs object, through which a test sets the
        // answer before a click and reads the captions, filters and directories afterwards.
        window->setFileDialogs(dialogs);
        window->setEngineClock(std::make_shared<ScaledClock>(kScale));
        window->show();
    }

    Ui::MainWindow *ui() const { return window->form(); }

    // Waits for the port watcher's first list, then puts a port in the list that cannot be opened.
    bool useNoPort()
    {
        // The list fills even on a machine without serial ports, because initTestCase() names the
        // simulated receivers in TESSAROX_EXTRA_PORTS before the first window is made.
        if (!QTest::qWaitFor([this] { return ui()->COM_comboBox->count() > 0; }, 5000))
            return false;
        window->onPortAddedOrRemoved({kNoPort});
        return true;
    }

    // Reads the log afresh on each call, so a test can look at it between steps. A log that cannot
    // be opened gives an empty array, just like an empty one.
    QByteArray toolLog() const
    {
        QFile file(programDir.filePath(QStringLiteral("TTFFlog.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Returns the full path, ready to be used as the dialogs' answer. The QFile closes as the
    // function returns, so the bytes are on disk by the time the caller has the path.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = programDir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
};

// The buttons are reached through the title bar's children because the tests know no names for
// them; their tool tips are what carries the language.
QStringList titleBarTips(MessageWidget *box)
{
    QStringList tips;
    for (QTitleBar *bar : box->findChildren<QTitleBar *>()) {
        for (QPushButton *button : bar->findChildren<QPushButton *>())
            tips << button->toolTip();
    }
    return tips;
}

// The capture cut down as the config does it for a caster or a local file: filter mode 1, and 31,
// the mask with no system box cleared. That makes the result directly comparable with
// takeAgnssData(). File and filter are run again on each call.
QByteArray ephemerides()
{
    return filterRtcm(capture(), 1, 31);
}

} // namespace

// Qt Test runs initTestCase() once, then the test slots in the order declared, with init() and
// cleanup() around each data row. The settings store, key file and two receivers are shared by all
// tests, while each test builds its own WindowBench.
class AgnssWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void languages_data();
    void languages();
    void toolkitTextsFollowTheLanguage_data();
    void toolkitTextsFollowTheLanguage();
    void chartWindowFollowsLanguage_data();
    void chartWindowFollowsLanguage();
    void firstStart();
    void emptyLeapSecondsHandZero();
    void testCounts_data();
    void testCounts();
    void localFiles_data();
    void localFiles();
    void localSourceWithoutFile();
    void settingsGroups_data();
    void settingsGroups();
    void passwordsStoredProtected();
    void legacyPasswordRewritten();
    void offsets_data();
    void offsets();
    void statusTexts_data();
    void statusTexts();
    void serviceFailureTexts_data();
    void serviceFailureTexts();
    void unreachableServiceSaysSo_data();
    void unreachableServiceSaysSo();
    void saveDirectory();
    void serviceDataKept_data();
    void serviceDataKept();
    void serviceDataFromStandIn();
    void seriesAgainstSimulatedReceiver();
    void stopQuestion();
    void newSeriesRightAfterStop();
    void progressTextInPeriodicMode();

private:
    // Must match the path QSettings itself arrives at for this store; initTestCase() compares the
    // two.
    QString settingsFile() const { return m_home.filePath(QStringLiteral("AGNSSInputSave.conf")); }
    // Bypasses QSettings on purpose: the password tests have to see the bytes on disk, not values
    // that QSettings has parsed or still holds in memory.
    QByteArray settingsBytes() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Chooses the port and source, fills in count and true position and clicks Begin. True means
    // that the series was running when the click returned.
    bool startSeries(WindowBench &bench, const QString &port, int tests, bool withFile);

    // Declared first and so destroyed last, after the receivers. It holds both the settings store
    // and the key file, so values protected by one window can be read by the next within the same
    // run.
    QTemporaryDir m_home;
    std::unique_ptr<recsim::Simulator> m_receiver;
    QString m_port;
    std::unique_ptr<recsim::Simulator> m_slowReceiver;
    QString m_slowPort;
};

// A failed check here makes Qt Test skip all the tests. The paths for settings and key are set
// first, since a window reads the store and may rewrite passwords as soon as it is built.
void AgnssWindowTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set for both formats, before the first QSettings object exists: a path set later does not
    // reach objects already made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
    SecretStore::setKeyFilePath(m_home.filePath(QStringLiteral("keys/secret.key")));
    // Proves that the redirection took effect. Without it the windows of this test would read and
    // write the settings of the person running it.
    QCOMPARE(QSettings(QStringLiteral("AGNSSInputSave"), QString()).fileName(), settingsFile());
    // An empty result would let several later comparisons pass by matching nothing with nothing.
    QVERIFY(!ephemerides().isEmpty());

    // 115200 is the rate the window preselects, as firstStart() checks, so startSeries() can leave
    // the baud list alone.
    m_receiver = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TXAG100"));
    m_receiver->addFamily(QStringLiteral("agnss"));
    m_receiver->setOption(QStringLiteral("agnss.scale"), QString::number(kScale));
    // The pseudo-terminals get their names at run time, so the names are kept for startSeries() to
    // look up in the port list.
    m_port = m_receiver->startPty();
    QVERIFY(!m_port.isEmpty());
    // A receiver that never finds a fix: each of its tests lasts until the time-out (3 s here).
    m_slowReceiver = std::make_unique<recsim::Simulator>(115200, QStringLiteral("TXAG100"));
    m_slowReceiver->addFamily(QStringLiteral("agnss"));
    m_slowReceiver->setOption(QStringLiteral("agnss.scale"), QString::number(kScale));
    m_slowReceiver->setOption(QStringLiteral("agnss.fix"), QStringLiteral("no"));
    m_slowPort = m_slowReceiver->startPty();
    QVERIFY(!m_slowPort.isEmpty());
    // The window's port watcher lists the simulated receivers.
    qputenv("TESSAROX_EXTRA_PORTS", (m_port + QLatin1Char(':') + m_slowPort).toLocal8Bit());
}

// Runs before each data row as well, so each window starts from the built-in defaults unless the
// test writes a store of its own or starts a window earlier. firstStart() depends on the file
// being absent.
void AgnssWindowTest::init()
{
    QFile::remove(settingsFile());
}

// Also runs after a failed test, so a store left half written does not outlive it.
void AgnssWindowTest::cleanup()
{
    QFile::remove(settingsFile());
}

// The rule behind the rows: exactly one argument other than "CH" gives English. No argument, "CH",
// or more than one gives Chinese, so "EN" twice is Chinese.
void AgnssWindowTest::languages_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("english");
    QTest::newRow("EN") << QStringList{QStringLiteral("EN")} << true;
    QTest::newRow("another word") << QStringList{QStringLiteral("fr")} << true;
    QTest::newRow("CH") << QStringList{QStringLiteral("CH")} << false;
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("two") << QStringList{QStringLiteral("EN"), QStringLiteral("EN")} << false;
}

// Samples one text of each kind (button, label, placeholder, table header, message box), then some
// that must read the same in both languages, so a translation added by mistake shows up too.
void AgnssWindowTest::languages()
{
    QFETCH(QStringList, args);
    QFETCH(bool, english);
    WindowBench bench(args);
    Ui::MainWindow *ui = bench.ui();
    QCOMPARE(bench.window->isEnglish(), english);
    QCOMPARE(ui->radioButton_RX->text(), english ? QStringLiteral("RX Service") : QStringLiteral("RX服务"));
    QCOMPARE(ui->Begin->text(), english ? QStringLiteral("Start") : QStringLiteral("开始"));
    QCOMPARE(ui->Ntrip_Cilent_host_label_3->text(),
             english ? QStringLiteral("Accuracy Threshould:") : QStringLiteral("精度阙值："));
    QCOMPARE(ui->RX_pw_Edit->placeholderText(), english ? QStringLiteral("Single line input") : QStringLiteral("单行输入"));
    QCOMPARE(ui->tableWidget->horizontalHeaderItem(2)->text(),
             english ? QStringLiteral("RTK Time") : QStringLiteral("RTK时间"));
    // Texts without a translation stay as they are.
    QCOMPARE(ui->Ntrip_Cilent_host_label->text(), QStringLiteral("Caster Host："));
    QCOMPARE(ui->radioButton_NoPut->text(), QStringLiteral("No Input"));
    QCOMPARE(ui->hand_time->text(), QStringLiteral("手动时间"));
    QCOMPARE(ui->push_zxt->text(), english ? QStringLiteral("Line Chart") : QStringLiteral("折线图"));
    QCOMPARE(bench.window->windowTitle(), QStringLiteral("TTFF"));

    // The question box's title bar and the warning for a bad test count.
    QVERIFY(titleBarTips(bench.window->messageWidget()).contains(english ? QStringLiteral("Close") : QStringLiteral("关闭")));
    // 0 is below the smallest count accepted, so the click ends in the warning box and no port or
    // source is needed.
    ui->TestCount->setText(QStringLiteral("0"));
    // Has to exist before the click: the box is answered while click() is still running, and its
    // texts are compared right afterwards.
    MessageBoxDriver driver;
    QString title;
    // The title is copied while the box is open, because the driver's texts() gives only the
    // message.
    driver.setInspector([&title](MessageWidget *box) { title = box->windowTitle(); });
    ui->Begin->click();
    QCOMPARE(driver.texts(), QStringList{english ? QStringLiteral("Abnormal input value of test Number")
                                                 : QStringLiteral("最大测试次数不得超过设定值")});
    QCOMPARE(title, english ? QStringLiteral("Abnormal input value") : QStringLiteral("数值异常"));
}

// The same five argument lists as in languages_data(), so the toolkit's own texts must switch by
// the same rule as the window's.
void AgnssWindowTest::toolkitTextsFollowTheLanguage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("lookIn");
    QTest::newRow("EN") << QStringList{QStringLiteral("EN")} << "Cancel" << "Look in:";
    QTest::newRow("another word") << QStringList{QStringLiteral("fr")} << "Cancel" << "Look in:";
    QTest::newRow("CH") << QStringList{QStringLiteral("CH")} << "取消" << "查找范围：";
    QTest::newRow("none") << QStringList{} << "取消" << "查找范围：";
    QTest::newRow("two") << QStringList{QStringLiteral("EN"), QStringLiteral("EN")} << "取消" << "查找范围：";
}

// Checks texts that come from Qt's translations and not from the program's, first with the window
// alive and then after it is gone.
void AgnssWindowTest::toolkitTextsFollowTheLanguage()
{
    QFETCH(QStringList, args);
    {
        // Lives in an inner block so that the window is destroyed before the last check of this
        // test.
        WindowBench bench(args);
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QTEST(buttons.button(QDialogButtonBox::Cancel)->text(), "cancel");
        // The toolkit's own file dialog, as the window's file choices show on a desktop without a
        // native one.
        QFileDialog dialog(bench.window.get());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The label is found by the object name it has inside Qt's own dialog, which is there only
        // when the dialog is built from widgets; hence the option set just before, and the check
        // before the text is read.
        auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QTEST(lookIn->text(), "lookIn");
    }
    // With no translator installed, translate() gives back its source text. In the Chinese rows
    // this would still read "取消" if the window left its translator behind.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// The ten texts stand in the order in which the test collects them: four list items, two buttons,
// two axis titles, chart title, average. The average has a space after the colon in English and
// none in Chinese.
void AgnssWindowTest::chartWindowFollowsLanguage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("texts"); // list items, buttons, axis titles, chart title, average
    QTest::newRow("EN") << QStringList{QStringLiteral("EN")}
                        << QStringList{"Power-on time", "TTFF from reset", "TTFF from devicename", "RTK fix time",
                                       "Choose File", "Export Picture", "Test number", "Time (s)",
                                       "Time to first fix (from reset)", "Average time: 8.722"};
    QTest::newRow("CH") << QStringList{QStringLiteral("CH")}
                        << QStringList{"开机时间", "首点定位时间reset", "GGA首次定位device", "RTK FIX时间", "选择文件",
                                       "导出图片", "测试次数", "时间", "首点定位时间(from reset)", "平均时间:8.722"};
}

void AgnssWindowTest::chartWindowFollowsLanguage()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, texts);
    WindowBench bench(args);
    // The chart window is taken from the main window only after this click has opened it.
    bench.ui()->push_zxt->click();
    Drawing *drawing = bench.window->drawing();
    QVERIFY(drawing);
    QVERIFY(drawing->isVisible());
    QStringList shown;
    for (int i = 0; i < drawing->comboBox()->count(); ++i)
        shown << drawing->comboBox()->itemText(i);
    shown << drawing->findChild<QPushButton *>(QStringLiteral("pushButton"))->text()
          << drawing->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->text()
          << drawing->view()->axisX()->titleText() << drawing->view()->axisY()->titleText();
    // Title and average are read after the file is loaded and a list item chosen. Index 1 is "TTFF
    // from reset", which belongs to the title "Time to first fix (from reset)"; 8.722 is the
    // average for that item in this Result.log.
    drawing->loadFile(QStringLiteral(TESSAROX_TEST_DATA_DIR "/agnss/fix/20240305140700/Result.log"));
    drawing->comboBox()->setCurrentIndex(1);
    shown << drawing->view()->titleText() << drawing->view()->averageText();
    QCOMPARE(shown, texts);
}

// init() has removed the store, so the values seen here are the window's own defaults or come from
// the bench's config.
void AgnssWindowTest::firstStart()
{
    WindowBench bench;
    Ui::MainWindow *ui = bench.ui();
    QCOMPARE(ui->Leap_Edit->text(), QStringLiteral("18"));
    QCOMPARE(ui->RX_Url_Edit->text(), QString::fromLatin1(MainWindow::kDefaultServiceHost));
    // The example.com domain is reserved for documentation, so a window started with its defaults
    // does not address a real service.
    QVERIFY(ui->RX_Url_Edit->text().endsWith(QLatin1String(".example.com")));
    QCOMPARE(ui->RX_mid_Edit->text(), QStringLiteral("midtest"));
    QCOMPARE(ui->RX_did_Edit->text(), QStringLiteral("didtest"));
    // Fields without a default. The object name is printed because a bare failure inside the loop
    // would not say which field it was.
    for (QLineEdit *edit : {ui->RX_pw_Edit, ui->RX_cid_Edit, ui->Ntrip_Client_Host_Edit, ui->Ntrip_Client_Pass_Edit,
                            ui->TrueLat, ui->TimeWucha})
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    // The default of 10 lies above the bench's TestMaxNumber of 5, which is why each test that
    // wants a start to succeed enters a count first.
    QCOMPARE(ui->TestCount->text(), QStringLiteral("10"));
    QCOMPARE(ui->CeShiJianGe->text(), QStringLiteral("1"));
    QCOMPARE(ui->RX_pw_Edit->echoMode(), QLineEdit::Password);
    QCOMPARE(ui->Ntrip_Client_Pass_Edit->echoMode(), QLineEdit::Password);
    QVERIFY(ui->radioButton_RX->isChecked());
    // isVisibleTo() asks whether the frame would show within its window. Of these two source
    // frames, the one belonging to the checked source shows and the other is hidden.
    QVERIFY(ui->frame_RX->isVisibleTo(bench.window.get()));
    QVERIFY(!ui->frame_Ntrip->isVisibleTo(bench.window.get()));
    QVERIFY(ui->cool_reset->isChecked());
    QCOMPARE(ui->Baud_comboBox->currentText(), QStringLiteral("115200"));
    QCOMPARE(ui->Baud_comboBox->count(), 4);
    QVERIFY(!ui->Now_Test_Seq->isEnabled());
    QVERIFY(!ui->Save_Path_Edit->isEnabled());
    QCOMPARE(ui->Save_Path_Edit->text(), bench.programDir.filePath(QStringLiteral("results")));
    QCOMPARE(ui->push_Status->styleSheet(), kBlankLamp);
    QVERIFY(!ui->hand_time->isVisibleTo(bench.window.get())); // HandTime is off
    QVERIFY(ui->push_zxt->isVisibleTo(bench.window.get()));
    // 600 px high, unless the layout needs more.
    QCOMPARE(bench.window->height(), qMax(600, bench.window->minimumSizeHint().height()));
    QVERIFY(bench.toolLog().contains("MainWindow:程序初始化完成"));
    QVERIFY(!QFile::exists(settingsFile())); // nothing is written by a start-up
}

// Starts twice from one window. The first start hands over the default 18, so the 0 after the
// second must come from the emptied field and not from an untouched config.
void AgnssWindowTest::emptyLeapSecondsHandZero()
{
    WindowBench bench;
    QVERIFY(bench.useNoPort());
    Ui::MainWindow *ui = bench.ui();
    ui->radioButton_NoPut->click();
    ui->TestCount->setText(QStringLiteral("2"));
    ui->Begin->click();
    QCOMPARE(bench.config->leapSeconds(), 18);
    ui->Leap_Edit->clear();
    ui->Begin->click();
    QCOMPARE(bench.config->leapSeconds(), 0);
    QCOMPARE(ui->label_serial_error->text(), QStringLiteral("Open Serial Failed"));
    // The test state reads 0 when no series has begun or one has fully ended, 1 while one runs,
    // and 2 once a start has failed at the port or a series has been told to stop. As the second
    // click shows, 2 does not block a new start.
    QCOMPARE(bench.window->testState(), 2);
}

// Accepted counts run from 1 to TestMaxNumber inclusive. The rows "5" and "6" follow from kIni and
// have to move with it.
void AgnssWindowTest::testCounts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("not a number") << "x" << false;
    QTest::newRow("TestMaxNumber+1") << "6" << false;
    QTest::newRow("TestMaxNumber") << "5" << true;
    QTest::newRow("1") << "1" << true;
}

void AgnssWindowTest::testCounts()
{
    QFETCH(QString, count);
    QFETCH(bool, accepted);
    WindowBench bench;
    QVERIFY(bench.useNoPort());
    Ui::MainWindow *ui = bench.ui();
    // No assistance source, so only the count check and the port can influence what the test sees.
    ui->radioButton_NoPut->click();
    // One stored result beforehand; otherwise an empty list after the click would prove nothing.
    bench.config->storeResult(0, TtffResult());
    ui->TestCount->setText(count);
    MessageBoxDriver driver;
    ui->Begin->click();
    // A refused count raises exactly one warning box, an accepted one none; the driver answers it,
    // so the click returns in either case.
    QCOMPARE(driver.answered(), accepted ? 0 : 1);
    // Every attempt that reaches the count check empties the stored results.
    ResultSnapshot *snapshot = new ResultSnapshot;
    bench.config->copyResults(snapshot);
    QCOMPARE(snapshot->resultCount, 0);
    // An accepted count is handed to the config, so "5" gives 5. After a refused one such as "6"
    // the config must hold 0, not the refused number.
    QCOMPARE(snapshot->testCount, accepted ? count.toInt() : 0);
    delete snapshot;
    // A refused count starts nothing; an accepted one goes on to the port.
    QCOMPARE(ui->label_serial_error->text(), accepted ? QStringLiteral("Open Serial Failed") : QString());
    QCOMPARE(bench.window->testState(), accepted ? 2 : 0);
}

// Both limits are inclusive: 100 bytes and 51200 bytes (50 × 1024) are taken, one byte less or
// more is refused. The sizes are those of the whole file, before any filtering.
void AgnssWindowTest::localFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");
    QTest::newRow("99 bytes") << 99 << "File too small(100B)" << false;
    QTest::newRow("100 bytes") << 100 << "Local file loaded successfully" << true;
    QTest::newRow("51200 bytes") << 51200 << "Local file loaded successfully" << true;
    QTest::newRow("51201 bytes") << 51201 << "File too large(50K)" << false;
}

void AgnssWindowTest::localFiles()
{
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(bool, stored);
    WindowBench bench;
    // One GPS ephemeris first, filled up with bytes that are no frame.
    const QByteArray frames = ephemerides();
    // 67 bytes are one whole RTCM 3 frame: 3 bytes of header, 61 of GPS ephemeris message, 3 of
    // checksum.
    QByteArray content = frames.left(67);
    // Brings the file to the exact size of the row, for example 99 - 67 = 32 filler bytes. An 'x'
    // is not the 0xD3 that opens an RTCM 3 frame, so the filter finds nothing in the filler.
    content += QByteArray(size - content.size(), 'x');
    bench.dialogs->answer = bench.writeFile(QStringLiteral("eph.dat"), content);
    // Despite its name, radioButton_TCP selects the local file as the source, and push_zxt_2 opens
    // the file choice.
    bench.ui()->radioButton_TCP->click();
    QVERIFY(bench.ui()->frame_TCP->isVisibleTo(bench.window.get()));
    bench.ui()->push_zxt_2->click();
    QCOMPARE(bench.dialogs->captions, QStringList{QStringLiteral("Open Result log")});
    QCOMPARE(bench.dialogs->filters, QStringList{QStringLiteral("Result Files (*.*)")});
    QCOMPARE(bench.ui()->Ntrip_Client_Host_Edit_3->text(), bench.dialogs->answer);
    QCOMPARE(bench.ui()->label_error->text(), text);
    int flag = 0;
    // For an accepted file only the ephemeris comes back and the filler is gone, which shows that
    // local files pass through the filter. A refused file leaves nothing to hand out.
    QCOMPARE(bench.config->takeAgnssData(&flag), stored ? frames.left(67) : QByteArray());
}

// Two ways of having no file, with different results: no file chosen stops the start, a chosen
// file that has since gone does not.
void AgnssWindowTest::localSourceWithoutFile()
{
    WindowBench bench;
    QVERIFY(bench.useNoPort());
    bench.ui()->radioButton_TCP->click();
    bench.ui()->TestCount->setText(QStringLiteral("2"));
    bench.ui()->Begin->click();
    QCOMPARE(bench.ui()->label_error->text(), QStringLiteral("please select local file"));
    QCOMPARE(bench.window->testState(), 0);
    // No engine exists yet, so the missing file was noticed before the start got as far as the
    // port.
    QVERIFY(!bench.window->engine());

    // A file that vanished: its text, and the start goes on.
    bench.dialogs->answer = bench.writeFile(QStringLiteral("gone.dat"), QByteArray(200, 'x'));
    bench.ui()->push_zxt_2->click();
    // Removed after it was chosen, so the choice itself still finds a file of acceptable size (200
    // bytes) and only the start misses it.
    QFile::remove(bench.dialogs->answer);
    bench.ui()->Begin->click();
    QCOMPARE(bench.ui()->label_error->text(), QStringLiteral("RX file not exist"));
    QCOMPARE(bench.ui()->label_serial_error->text(), QStringLiteral("Open Serial Failed"));
}

// A start writes the group of its own source plus "Other" for the web service and the caster, and
// nothing for the other two. The group names stand in alphabetical order because the test sorts
// what it finds. Mode 0 keeps data as received, mode 1 filters it.
void AgnssWindowTest::settingsGroups_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("filterMode");
    QTest::newRow("web service") << "radioButton_RX" << QStringList{"Other", "RX"} << 0;
    QTest::newRow("caster") << "radioButton_Ntrip" << QStringList{"Ntrip", "Other"} << 1;
    QTest::newRow("local file") << "radioButton_TCP" << QStringList{} << 1;
    QTest::newRow("no input") << "radioButton_NoPut" << QStringList{} << 1;
}

void AgnssWindowTest::settingsGroups()
{
    QFETCH(QString, source);
    QFETCH(QStringList, groups);
    QFETCH(int, filterMode);
    WindowBench bench;
    QVERIFY(bench.useNoPort());
    Ui::MainWindow *ui = bench.ui();
    ui->TrueLat->setText(QStringLiteral("31.5"));
    ui->TrueLon->setText(QStringLiteral("121.25"));
    // An unreachable caster address and service: the sources only start.
    ui->Ntrip_Client_Host_Edit->setText(QStringLiteral("127.0.0.1"));
    ui->Ntrip_Client_port_Edit->setText(QStringLiteral("1"));
    ui->RX_Url_Edit->setText(QStringLiteral("http://127.0.0.1:1"));
    // One box cleared, so the mask expected below differs from the full 31 and cannot be a default
    // that was never updated.
    ui->checkBox_BDS->setChecked(false);
    // Chosen in every row, though only the local-file row needs it; without it that start would
    // stop at "please select local file".
    bench.dialogs->answer = bench.writeFile(QStringLiteral("eph.dat"), ephemerides());
    ui->push_zxt_2->click();
    ui->TestCount->setText(QStringLiteral("2"));
    bench.window->findChild<QRadioButton *>(source)->click();
    // Values that no row expects. If the start did not set the filter itself, the 7s would still
    // be there and the comparison would fail.
    bench.config->setRtcmFilter(7, 7);
    ui->Begin->click();

    // QSettings objects for the same store share their data within a process, so the groups just
    // written are visible here even before they reach the disk.
    QSettings settings(QStringLiteral("AGNSSInputSave"), QString());
    QStringList written = settings.childGroups();
    written.sort();
    QCOMPARE(written, groups);
    if (groups.contains(QStringLiteral("Other"))) {
        QCOMPARE(settings.value(QStringLiteral("Other/TrueLat")).toString(), QStringLiteral("31.5"));
        QCOMPARE(settings.value(QStringLiteral("Other/TrueLon")).toString(), QStringLiteral("121.25"));
        QCOMPARE(settings.value(QStringLiteral("Other/Leap_Edit")).toString(), QStringLiteral("18"));
    }
    // Without an assistance source there is nothing to filter, so that row makes no claim about
    // the filter.
    if (source != QLatin1String("radioButton_NoPut")) {
        QCOMPARE(bench.config->filterMode(), filterMode);
        QCOMPARE(bench.config->systemMask(), 31 & ~AgnssBds);
    }
    // The next start with the caster hands filter mode 1 and the mask again.
    ui->radioButton_Ntrip->click();
    ui->checkBox_QZSS->setChecked(false);
    ui->Begin->click();
    QCOMPARE(bench.config->filterMode(), 1);
    QCOMPARE(bench.config->systemMask(), 31 & ~AgnssBds & ~AgnssQzss);
    // The caster's client is there once a start with that source has been made, whichever source
    // the row used first.
    QVERIFY(bench.window->ntripClient());
    QCOMPARE(bench.window->ntripClient()->objectName(), QStringLiteral("nNtripConAgnss"));
}

// Covers the whole path of a password: typed, stored by a start, absent from log and file in
// readable form, and shown again by a second window that shares the key file.
void AgnssWindowTest::passwordsStoredProtected()
{
    const QString servicePassword = QStringLiteral("Svc-Secret-93");
    const QString casterPassword = QStringLiteral("Caster-Secret-27");
    {
        WindowBench bench;
        QVERIFY(bench.useNoPort());
        Ui::MainWindow *ui = bench.ui();
        ui->TestCount->setText(QStringLiteral("2"));
        ui->RX_Url_Edit->setText(QStringLiteral("http://127.0.0.1:1"));
        ui->RX_pw_Edit->setText(servicePassword);
        ui->Ntrip_Client_Host_Edit->setText(QStringLiteral("127.0.0.1"));
        ui->Ntrip_Client_port_Edit->setText(QStringLiteral("1"));
        ui->Ntrip_Client_User_Edit->setText(QStringLiteral("rover"));
        ui->Ntrip_Client_Pass_Edit->setText(casterPassword);
        // Two starts are needed, since each stores only the group of the source selected at the
        // time: RX here, Ntrip after the switch below.
        ui->Begin->click();
        ui->radioButton_Ntrip->click();
        ui->Begin->click();
        QVERIFY(!bench.toolLog().contains(servicePassword.toUtf8()));
        QVERIFY(!bench.toolLog().contains(casterPassword.toUtf8()));
    }
    // Read after the bench is gone, when its window can no longer write to the store.
    const QByteArray file = settingsBytes();
    // The two keys must be present first; otherwise a file that held no passwords at all would
    // pass the checks that follow.
    QVERIFY(file.contains("RX_pw="));
    QVERIFY(file.contains("Ntrip_Pass="));
    QVERIFY(!file.contains(servicePassword.toUtf8()));
    QVERIFY(!file.contains(casterPassword.toUtf8()));
    // The Base64 form of "user:password" is what HTTP Basic authentication sends, and it decodes
    // at once, so it must not be in the file either.
    QVERIFY(!file.contains(QByteArray("rover:" + casterPassword.toUtf8()).toBase64()));
    QSettings settings(QStringLiteral("AGNSSInputSave"), QString());
    QVERIFY(SecretStore::isProtected(settings.value(QStringLiteral("RX/RX_pw")).toString()));
    QVERIFY(SecretStore::isProtected(settings.value(QStringLiteral("Ntrip/Ntrip_Pass")).toString()));

    // The next start of the program shows them again.
    WindowBench again;
    // Both values have gone through the store and back; a new window with the same key file is
    // enough to recover them.
    QCOMPARE(again.ui()->RX_pw_Edit->text(), servicePassword);
    QCOMPARE(again.ui()->Ntrip_Client_Pass_Edit->text(), casterPassword);
    QCOMPARE(again.ui()->Ntrip_Client_User_Edit->text(), QStringLiteral("rover"));
}

// Starts from a store with readable passwords. The window has to show them unchanged and, without
// any click, replace them in the file with protected values.
void AgnssWindowTest::legacyPasswordRewritten()
{
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Ntrip]\nNtrip_Pass=legacy-clear-pw\n[RX]\nRX_pw=old-service-pw\n");
    }
    WindowBench bench;
    QCOMPARE(bench.ui()->Ntrip_Client_Pass_Edit->text(), QStringLiteral("legacy-clear-pw"));
    QCOMPARE(bench.ui()->RX_pw_Edit->text(), QStringLiteral("old-service-pw"));
    // The window is still open at this point, so the rewriting belongs to its start-up and does
    // not wait for a start of a series or for closing.
    const QByteArray file = settingsBytes();
    QVERIFY(!file.contains("legacy-clear-pw"));
    QVERIFY(!file.contains("old-service-pw"));
    QSettings settings(QStringLiteral("AGNSSInputSave"), QString());
    QVERIFY(SecretStore::isProtected(settings.value(QStringLiteral("Ntrip/Ntrip_Pass")).toString()));
}

// The azimuths are in radians: 0.785… is π/4 (45°) and 3.926… is 5π/4 (225°). A negative
// horizontal offset is the same distance in the opposite direction. The vertical offset is added
// to the height, 12.5 + 2.5 = 15.0, and text that is no number counts as no offset.
void AgnssWindowTest::offsets_data()
{
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<double>("azimuth"); // -1: not moved
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("valid");
    QTest::newRow("+10 m toward 45°") << "10" << "" << "31.2" << 0.7853981633974483 << 12.5 << true;
    QTest::newRow("-10 m toward 225°") << "-10" << "2.5" << "31.2" << 3.9269908169872414 << 15.0 << true;
    QTest::newRow("no offset") << "0" << "0" << "31.2" << -1.0 << 12.5 << true;
    QTest::newRow("offset not a number") << "ten" << "up" << "31.2" << -1.0 << 12.5 << true;
    QTest::newRow("empty latitude: nothing moves") << "10" << "3" << "" << -1.0 << 12.5 << false;
}

// The position is handed to the config during the start, so it can be read even though the port
// then fails to open.
void AgnssWindowTest::offsets()
{
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QFETCH(QString, latitude);
    QFETCH(double, azimuth);
    QFETCH(double, height);
    QFETCH(bool, valid);
    WindowBench bench;
    QVERIFY(bench.useNoPort());
    Ui::MainWindow *ui = bench.ui();
    ui->radioButton_NoPut->click();
    ui->TestCount->setText(QStringLiteral("1"));
    ui->TrueLon->setText(QStringLiteral("121.4"));
    ui->TrueLat->setText(latitude);
    ui->TrueAlt->setText(QStringLiteral("12.5"));
    ui->shuipingWuCha->setText(horizontal);
    ui->ChuiZhiWuCha->setText(vertical);
    ui->TimeWucha->setText(QStringLiteral("3"));
    ui->Begin->click();

    TruePosition position;
    bench.config->truePosition(&position);
    QCOMPARE(position.valid, valid);
    // Checked before the early return: the time offset is handed on even when the position is not
    // valid.
    QCOMPARE(bench.config->timeOffset(), 3);
    if (!valid)
        return;
    // Without an offset the expected position is the one typed in, compared exactly.
    double lon = 121.4, lat = 31.2;
    // The distance is always the positive 10; the sign typed by the user is already in the
    // azimuth. Note the order of arguments: offsetPosition() takes longitude first,
    // positionDistance() below takes latitude first.
    if (azimuth >= 0)
        offsetPosition(121.4, 31.2, azimuth, 10, &lon, &lat);
    QCOMPARE(position.longitude, lon);
    QCOMPARE(position.latitude, lat);
    QCOMPARE(position.height, height);
    // The expected position came from offsetPosition() itself, so this block checks that function
    // by other means: the distance must be 10 m to within 1 cm, and both coordinates must have
    // moved the right way.
    if (azimuth >= 0) {
        // 10 m away, north-east for +10 and south-west for -10.
        QVERIFY(std::fabs(positionDistance(31.2, 121.4, 0, lat, lon, 0) - 10) < 0.01);
        const bool northEast = horizontal.toDouble() > 0;
        QCOMPARE(lat > 31.2, northEast);
        QCOMPARE(lon > 121.4, northEast);
    }
}

// A code has a meaning only together with its slot: 1 is a wrong mountpoint for authState, a
// refused connection for errorSome_V and "Connecting..." for onRXNStateUpdate. Codes from 200 up
// are HTTP status codes.
void AgnssWindowTest::statusTexts_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // empty: nothing shown
    QTest::newRow("caster OK") << "connectState" << 3 << "Connect Caster OK";
    QTest::newRow("caster no data") << "connectState" << 2 << "Connect ButNo Data";
    QTest::newRow("mountpoint") << "authState" << 1 << "MonutPoint is Wrong";
    QTest::newRow("credentials") << "authState" << 2 << "user or password is Wrong";
    QTest::newRow("timed out") << "errorSome_V" << 0 << "Ntrip connect failed";
    QTest::newRow("refused") << "errorSome_V" << 1 << "";
    QTest::newRow("service connecting") << "onRXNStateUpdate" << 1 << "Connecting...";
    QTest::newRow("service connected") << "onRXNStateUpdate" << 2 << "Connected, Waiting Data...";
    QTest::newRow("service data") << "onRXNStateUpdate" << 5 << "EPH Data Ready";
    QTest::newRow("service 200") << "onRXNStateUpdate" << 200 << "";
    QTest::newRow("service 204") << "onRXNStateUpdate" << 204 << "No Data";
    QTest::newRow("service 400") << "onRXNStateUpdate" << 400 << "Bad Request";
    QTest::newRow("service 401") << "onRXNStateUpdate" << 401 << "Username Or Password Error";
    QTest::newRow("service 500") << "onRXNStateUpdate" << 500 << "Internal Server Error";
    QTest::newRow("service 503") << "onRXNStateUpdate" << 503 << "Service Unavailable";
}

void AgnssWindowTest::statusTexts()
{
    QFETCH(QString, slot);
    QFETCH(int, code);
    QFETCH(QString, text);
    WindowBench bench;
    // A marker text, so that a slot that shows nothing can be told from one that clears the label.
    bench.ui()->label_error->setText(QStringLiteral("before"));
    // Called by name, so renaming a slot or changing its int parameter fails here at run time, not
    // when compiling. Window and test share a thread, so the call is complete when it returns.
    QVERIFY(QMetaObject::invokeMethod(bench.window.get(), slot.toLatin1().constData(), Q_ARG(int, code)));
    QCOMPARE(bench.ui()->label_error->text(), text.isEmpty() ? QStringLiteral("before") : text);
    if (slot == QLatin1String("onRXNStateUpdate") && !text.isEmpty())
        QVERIFY(bench.toolLog().contains("onRXNStateUpdate:" + text.toUtf8()));
    // Engine messages have a label of their own and do not overwrite the source's status in
    // label_error.
    bench.window->SlotReciveError(QStringLiteral("engine text"));
    QCOMPARE(bench.ui()->label_serial_error->text(), QStringLiteral("engine text"));
}

// The detail appears only in the texts for unreachable, redirected and too slow. The other rows
// still pass "Connection refused", so a text that wrongly included it would fail the comparison.
void AgnssWindowTest::serviceFailureTexts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("text");
    const QStringList en{QStringLiteral("EN")};
    const QStringList ch{QStringLiteral("CH")};
    const QString refused = QStringLiteral("Connection refused");
    QTest::newRow("unreachable, EN") << en << int(RXNAgnss::Unreachable) << refused
                                     << "Cannot reach the RX service: Connection refused";
    QTest::newRow("unreachable, CH") << ch << int(RXNAgnss::Unreachable) << refused
                                     << "无法连接RX服务：Connection refused";
    QTest::newRow("no HTTP, EN") << en << int(RXNAgnss::NotHttp) << refused
                                 << "The RX service's reply is not an HTTP reply";
    QTest::newRow("header, EN") << en << int(RXNAgnss::HeaderTooLong) << refused
                                << "The RX service's reply header is too long; request aborted";
    QTest::newRow("body, EN") << en << int(RXNAgnss::BodyTooLarge) << refused
                              << "The RX service's reply is larger than 1024 KB; request aborted";
    QTest::newRow("body, CH") << ch << int(RXNAgnss::BodyTooLarge) << refused << "RX服务的回复超过1024 KB，已中止请求";
    QTest::newRow("cut short, EN") << en << int(RXNAgnss::Incomplete) << refused
                                   << "The RX service closed the connection before its reply was complete";
    QTest::newRow("cut short, CH") << ch << int(RXNAgnss::Incomplete) << refused << "RX服务未回复完整即断开连接";
    QTest::newRow("redirected, EN") << en << int(RXNAgnss::Redirected) << "HTTP 301"
                                    << "The RX service answered with a redirection (HTTP 301), which is not followed; "
                                       "request aborted";
    QTest::newRow("redirected, CH") << ch << int(RXNAgnss::Redirected) << "HTTP 301"
                                    << "RX服务回复了重定向（HTTP 301），不跟随，已中止请求";
    QTest::newRow("too slow, EN") << en << int(RXNAgnss::TimedOut) << "not whole within 30000 ms"
                                  << "The RX service's reply timed out (not whole within 30000 ms); request aborted";
    QTest::newRow("too slow, CH") << ch << int(RXNAgnss::TimedOut) << "not whole within 30000 ms"
                                  << "RX服务的回复超时（not whole within 30000 ms），已中止请求";
}

void AgnssWindowTest::serviceFailureTexts()
{
    QFETCH(QStringList, args);
    QFETCH(int, failure);
    QFETCH(QString, detail);
    QFETCH(QString, text);
    WindowBench bench(args);
    // The signal is emitted straight from the window's own service object, which tests the wiring
    // and the texts without a network. The slot runs within the emit, so the label can be read on
    // the next line.
    emit bench.window->webService()->requestFailed(failure, detail);
    QCOMPARE(bench.ui()->label_error->text(), text);
    QVERIFY(bench.toolLog().contains("onRXNStateUpdate:" + text.toUtf8()));
}

void AgnssWindowTest::unreachableServiceSaysSo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("text");
    QTest::newRow("EN") << QStringList{QStringLiteral("EN")} << "Cannot reach the RX service: Connection refused";
    // The toolkit's own reason speaks the window's language too.
    QTest::newRow("CH") << QStringList{QStringLiteral("CH")} << "无法连接RX服务：连接被拒绝";
}

void AgnssWindowTest::unreachableServiceSaysSo()
{
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    WindowBench bench(args);
    QVERIFY(bench.useNoPort());
    // A loopback port with nothing listening refuses the connection at once, so the test need not
    // wait for a network time-out.
    bench.ui()->RX_Url_Edit->setText(QStringLiteral("http://127.0.0.1:%1").arg(freeLoopbackPort()));
    bench.ui()->TestCount->setText(QStringLiteral("1"));
    bench.ui()->Begin->click();
    // The refusal arrives through the event loop, after the port has already failed. The two
    // messages go to different labels, so neither hides the other.
    QTRY_COMPARE_WITH_TIMEOUT(bench.ui()->label_error->text(), text, 10000);
}

// The chosen directory is never created here; the test only follows its path into the field and
// the config.
void AgnssWindowTest::saveDirectory()
{
    WindowBench bench;
    bench.dialogs->answer = bench.programDir.filePath(QStringLiteral("chosen"));
    bench.ui()->Save_Path_Button->click();
    QCOMPARE(bench.dialogs->captions, QStringList{QStringLiteral("Open Directory")});
    QCOMPARE(bench.dialogs->directories, QStringList{QStringLiteral("/")});
    QCOMPARE(bench.ui()->Save_Path_Edit->text(), bench.dialogs->answer);
    QCOMPARE(bench.config->resultDir(), bench.dialogs->answer);
}

// The third row has saving switched on but no data: an empty reply must not leave an empty file
// behind.
void AgnssWindowTest::serviceDataKept_data()
{
    QTest::addColumn<int>("saveFlag");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("kept in a file") << 1 << ephemerides().left(300);
    QTest::newRow("not kept") << 0 << ephemerides().left(300);
    QTest::newRow("empty reply") << 1 << QByteArray();
}

void AgnssWindowTest::serviceDataKept()
{
    QFETCH(int, saveFlag);
    QFETCH(QByteArray, data);
    WindowBench bench({}, kIni + "SaveRXFlag=" + QByteArray::number(saveFlag) + "\n");
    bench.config->setRtcmFilter(0, 1); // as for the web service: stored as received
    // Called directly, in the place of a reply from the web service.
    bench.window->onRTCMReady(data);
    const QStringList files =
        QDir(bench.programDir.path()).entryList({QStringLiteral("ephdata_*.dat")}, QDir::Files);
    // && binds tighter than ?:, so one file is expected only when saving is on and there is data.
    QCOMPARE(files.size(), saveFlag && !data.isEmpty() ? 1 : 0);
    if (!files.isEmpty()) {
        QVERIFY(QRegularExpression(QStringLiteral("^ephdata_\\d{14}\\.dat$")).match(files.first()).hasMatch());
        QFile file(bench.programDir.filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), data);
    }
    int flag = 0;
    // The config receives the data whether or not a copy is kept in a file.
    QCOMPARE(bench.config->takeAgnssData(&flag), data);
}

// A whole request over HTTP to a service on the loopback address, from the click on Begin to data
// in the config, a saved file and a log without the password.
void AgnssWindowTest::serviceDataFromStandIn()
{
    AssistanceService service;
    // The client id and password are typed into the window below; "midtest" and "didtest" are its
    // defaults, so those two fields need no entry.
    service.setAccount(QStringLiteral("cid-1"), QStringLiteral("midtest"), QStringLiteral("didtest"),
                       QStringLiteral("Svc-Pw-5"));
    QVERIFY(service.listenPlain());
    WindowBench bench({}, kIni + "SaveRXFlag=1\n");
    QVERIFY(bench.useNoPort());
    Ui::MainWindow *ui = bench.ui();
    ui->RX_Url_Edit->setText(QStringLiteral("http://127.0.0.1:%1").arg(service.port()));
    ui->RX_cid_Edit->setText(QStringLiteral("cid-1"));
    ui->RX_pw_Edit->setText(QStringLiteral("Svc-Pw-5"));
    // Four systems are switched off, which leaves mask 1. That is the mask used further down to
    // rebuild the request and the frames expected in answer to it.
    ui->checkBox_GLO->setChecked(false);
    ui->checkBox_GAL->setChecked(false);
    ui->checkBox_BDS->setChecked(false);
    ui->checkBox_QZSS->setChecked(false);
    ui->TestCount->setText(QStringLiteral("1"));
    ui->Begin->click();
    // The port fails, the series ends and the service is stopped; the request under way is still read.
    QTRY_COMPARE_WITH_TIMEOUT(ui->label_error->text(), QStringLiteral("EPH Data Ready"), 10000);
    QVERIFY(!bench.window->webService()->isActive());
    const QByteArray frames = AssistanceService::ephemerisFrames(RXNAgnss::requestBody(1));
    int flag = 0;
    QCOMPARE(bench.config->takeAgnssData(&flag), frames);
    QCOMPARE(QDir(bench.programDir.path()).entryList({QStringLiteral("ephdata_*.dat")}, QDir::Files).size(), 1);
    // The password does travel in the request header, which makes its absence from the log below a
    // meaningful check.
    QVERIFY(service.requests().at(0).contains("Authorization:RXN-BASIC cId=cid-1,mId=midtest,dId=didtest,pw=Svc-Pw-5"));
    QVERIFY(bench.toolLog().contains("onRXNStateUpdate:EPH Data Ready"));
    QVERIFY(!bench.toolLog().contains("Svc-Pw-5"));
}

// Common start for the tests against a simulated receiver. The true position is always entered;
// withFile decides between the ephemeris file and no source at all.
bool AgnssWindowTest::startSeries(WindowBench &bench, const QString &port, int tests, bool withFile)
{
    Ui::MainWindow *ui = bench.ui();
    // The port watcher fills the list some time after the window appears, and the port cannot be
    // picked before it is listed.
    if (!QTest::qWaitFor([&] { return ui->COM_comboBox->findText(port) >= 0; }, 5000))
        return false;
    ui->COM_comboBox->setCurrentText(port);
    if (withFile) {
        bench.dialogs->answer = bench.writeFile(QStringLiteral("eph.dat"), ephemerides());
        ui->radioButton_TCP->click();
        ui->push_zxt_2->click();
    } else {
        ui->radioButton_NoPut->click();
    }
    ui->TestCount->setText(QString::number(tests));
    ui->TrueLat->setText(QStringLiteral("31.2304"));
    ui->TrueLon->setText(QStringLiteral("121.4737"));
    ui->TrueAlt->setText(QStringLiteral("12.5"));
    ui->Begin->click();
    return bench.window->testState() == 1;
}

// Three aided tests from start to finish, checked in the labels, the table, the average, the
// result file and the bytes that reached the receiver.
void AgnssWindowTest::seriesAgainstSimulatedReceiver()
{
    WindowBench bench;
    Ui::MainWindow *ui = bench.ui();
    QVERIFY(startSeries(bench, m_port, 3, true));
    QCOMPARE(ui->label_error->text(), QStringLiteral("Local file loaded successfully"));
    QCOMPARE(ui->Begin->text(), QStringLiteral("停止"));

    // The lamp blinks while the series runs.
    QTRY_COMPARE_WITH_TIMEOUT(ui->push_Status->styleSheet(), kGreenLamp, 5000);
    // Ample room: even three tests that all ran into the 120 s time-out would take 3 × 3 = 9 s at
    // this scale, apart from the pauses between them.
    QTRY_COMPARE_WITH_TIMEOUT(bench.window->testState(), 0, 60000);
    QCOMPARE(ui->label_serial_error->text(), QStringLiteral("The test is complete and saved successfully."));
    QCOMPARE(ui->Begin->text(), QStringLiteral("开始"));
    QCOMPARE(ui->tableWidget->rowCount(), 3);
    QCOMPARE(ui->Now_Test_Seq->text(), QStringLiteral("3"));
    double sum = 0;
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(ui->tableWidget->item(row, 0)->text(), QString::number(row + 1));
        bool ok = false;
        // The table holds scaled seconds, so a value of 8 took 8 / 40 = 0.2 s of real time.
        const double ttff = ui->tableWidget->item(row, 1)->text().toDouble(&ok);
        QVERIFY(ok);
        // An aided cold start of the simulated receiver: 8 s after its reset, well before the time-out.
        QVERIFY2(ttff > 7.5 && ttff < 60, qPrintable(QString::number(ttff)));
        QVERIFY(!ui->tableWidget->item(row, 2)); // no RTK wanted
        sum += ttff;
    }
    // The average is rebuilt from the texts in the table and must match to two decimals: 8.1, 8.2
    // and 8.4 would give 24.7 / 3, shown as 8.23.
    QCOMPARE(ui->Run_Time->text(), QString::number(sum / 3, 'f', 2));
    // After a completed series the lamp stays lit; stopQuestion() has the opposite case.
    QCOMPARE(ui->push_Status->styleSheet(), kGreenLamp);
    QVERIFY(QFile::exists(bench.window->engine()->seriesDirectory() + QStringLiteral("/Result.log")));
    // Searched as one piece, so the file's frames must have arrived whole, in order and with
    // nothing in between.
    QVERIFY(m_receiver->received().contains(ephemerides()));
}

void AgnssWindowTest::stopQuestion()
{
    WindowBench bench;
    Ui::MainWindow *ui = bench.ui();
    // Five tests of 3 s each against the receiver without a fix: the series cannot finish by
    // itself while the questions are being asked.
    QVERIFY(startSeries(bench, m_slowPort, 5, false));

    // Cancel: the series goes on.
    {
        // false makes the driver press Cancel. It lives in its own block so that it is gone before
        // the second question, which must stay open unanswered.
        MessageBoxDriver cancel(false);
        QString question;
        cancel.setInspector([&question](MessageWidget *box) { question = box->windowTitle(); });
        ui->Begin->click();
        QCOMPARE(cancel.texts(), QStringList{QStringLiteral("Are you sure you want to stop testing?")});
        QCOMPARE(question, QStringLiteral("Testing"));
    }
    QCOMPARE(bench.window->testState(), 1);
    QVERIFY(bench.window->engine()->isRunning());

    // The engine ends while the question is open: the question goes, the series ends.
    QTimer endEngine;
    // The second click does not return while the question is open, so the engine can be stopped
    // only from the question's event loop; a timer that looks every 20 ms does that. The timer is
    // declared after the bench and destroyed before it, so the lambda never sees a window that is
    // gone.
    connect(&endEngine, &QTimer::timeout, this, [&] {
        if (bench.window->messageWidget()->isVisible()) {
            // Stopped first, so that the engine is told to end only once.
            endEngine.stop();
            bench.window->engine()->stopTest();
        }
    });
    endEngine.start(20);
    ui->Begin->click(); // returns once the question is gone
    QVERIFY(!bench.window->messageWidget()->isVisible());
    // Stopping passes through 2 before the engine's report of its end brings the state to 0, which
    // is waited for below.
    QCOMPARE(bench.window->testState(), 2);
    QCOMPARE(ui->Begin->text(), QStringLiteral("开始"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.window->testState(), 0, 5000);
    // Stopped before its tests ended: the lamp stays blank.
    QCOMPARE(ui->push_Status->styleSheet(), kBlankLamp);
}

void AgnssWindowTest::newSeriesRightAfterStop()
{
    WindowBench bench;
    Ui::MainWindow *ui = bench.ui();
    QVERIFY(startSeries(bench, m_slowPort, 5, false));
    // The same pointer is used after the restart, so the test relies on the window keeping one
    // engine for both series.
    SerialDealThread *engine = bench.window->engine();
    // Makes sure the first series has really reached the receiver; stopping one that had hardly
    // begun would not test the overlap.
    QTRY_VERIFY_WITH_TIMEOUT(engine->testState() >= SerialDealThread::WaitForBanner, 5000);

    // Stopped and started again at once: the new start waits for the old series to end, whose
    // report of its end arrives only after the new series has begun.
    bench.window->TestFinished();
    ui->Begin->click();
    QCOMPARE(bench.window->testState(), 1);
    QVERIFY(engine->isRunning());
    // Delivers whatever the old series still had queued, in particular its report of its end. That
    // report must not be taken for the end of the new series, so state, engine and button are
    // checked again afterwards.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(bench.window->testState(), 1);
    QVERIFY(engine->isRunning());
    QCOMPARE(ui->Begin->text(), QStringLiteral("停止"));
    bench.window->TestFinished();
    // Waits for the series to end before the bench, and with it the window and config, is
    // destroyed.
    QTRY_COMPARE_WITH_TIMEOUT(bench.window->testState(), 0, 5000);
}

void AgnssWindowTest::progressTextInPeriodicMode()
{
    WindowBench bench({}, kIni + "TestMode=2\n");
    Ui::MainWindow *ui = bench.ui();
    // The receiver without a fix keeps the series running long enough for several ticks to be
    // seen.
    QVERIFY(startSeries(bench, m_slowPort, 2, false));
    // Each tick shows the engine's progress, which it counts itself.
    const QRegularExpression progress(QStringLiteral("^当前测试进度为(\\d+)%$"));
    QTRY_VERIFY_WITH_TIMEOUT(progress.match(ui->label_serial_error->text()).hasMatch(), 5000);
    // Overwrites the text so that the second wait succeeds only if a later tick writes the
    // progress again, not because the first text was still there.
    ui->label_serial_error->setText(QStringLiteral("other"));
    QTRY_VERIFY_WITH_TIMEOUT(progress.match(ui->label_serial_error->text()).hasMatch(), 5000);
    bench.window->TestFinished();
    QTRY_COMPARE_WITH_TIMEOUT(bench.window->testState(), 0, 5000);
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AgnssWindowTest)
#include "tst_agnss_window.moc"
