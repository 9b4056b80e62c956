// Start-up of the main program: the real binary in a scratch working directory (log file, quit on a
// timer), and the main window in-process reading its "config.ini" fixtures.
#include "applog.h"
#include "colorwidget.h"
#include "decoderobject.h"
#include "mainwindow.h"
#include "messageboxdriver.h"
#include "messagewidget.h"
#include "outputview.h"
#include "statusbarwidget.h"
#include "webenginetestmain.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A failed open is recorded as a test failure, but QVERIFY returns from this helper alone, so the
// calling test goes on with its next statement.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file object is destroyed on return, which flushes and closes the file, so a window or
    // child process started afterwards reads the complete fixture.
    file.write(bytes);
}

QByteArray readLog(const QString &dir)
{
    // The day may turn while the program runs: take every log file there is.
    QByteArray all;
    // QDir lists names in sorted order by default and the names carry the day as yyyyMMdd, so
    // yesterday's file comes before today's and the joined text stays in time order. The search
    // for lines in order relies on this. A missing directory gives an empty result.
    const QStringList files = QDir(dir + QStringLiteral("/log")).entryList({QStringLiteral("log_*.log")}, QDir::Files);
    for (const QString &name : files) {
        QFile file(dir + QStringLiteral("/log/") + name);
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

// The values cover the shapes the reader has to handle: a comma list of two names (VX8), single
// names, and keys that are present but empty (VX5, LZ7). Some keys are left out on purpose.
// configLists() checks how these come back, so a change here needs a matching change there.
const QByteArray FullConfig = "[DefaultLanguage]\nLanguage=EN\n"
                              "[ZVK]\nVX8=AX8-A,AX8-B\nVX5=\nOther=AXO\n"
                              "[KDW]\nLZ9=KD9\nLZ7=\n"
                              "[Timing]\nTiming=TM1\n"
                              "[UpdateFW]\nbootloader_kdw_115200=boot_a.bin\n";

// True when the grey overlay of the box's parent window is shown.
bool overlayShownBehind(const MessageWidget *box)
{
    const QWidget *parent = box->parentWidget();
    if (!parent)
        return false;
    // The overlay is recognised by the colour text in its style sheet, so a change to that text in
    // the window, even just in its spacing, makes this return false. Direct children are enough,
    // because the overlay is looked for on the parent window itself.
    for (const QWidget *child : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->styleSheet().contains(QStringLiteral("rgba(0,0,0,60%)")) && child->isVisible())
            return true;
    }
    return false;
}

} // namespace

// QtTest runs the private slots as tests, with init() and cleanup() around each data row. A slot
// ending in _data fills the rows for the test of the same name. The tests share nothing but the
// members below, which init() sets up afresh.
class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void programStartsLogsAndQuits_data();
    void programStartsLogsAndQuits();
    void configLists();
    void language_data();
    void language();
    void missingConfigWarnsAndRunsUntranslated();
    void toolkitTextsFollowTheLanguage_data();
    void toolkitTextsFollowTheLanguage();
    void initSubWindowsClearsDecoders();
    void portListReachesStatusBar();
    void attachedViews();

private:
    // Held by pointer so that each run gets a new directory; null between cleanup() and the next
    // init().
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    QStringList m_log;
    // Guards m_log, which the log observer appends to while a test may be reading it.
    QMutex m_logMutex;
};

// MainWindow gets no path from the tests, so the scratch directory is made the current one and
// "config.ini" is written there before a window is built. A test that writes no file gets the
// missing-file case.
void StartupTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_log.clear();
    // The observer captures this object and may be called from a thread other than the test's,
    // hence the lock around the append.
    AppLog::setObserver([this](AppLog::Level, const QString &line) {
        QMutexLocker lock(&m_logMutex);
        m_log.append(line);
    });
}

// The observer goes first, since it points into this object. The old working directory is restored
// before the temporary one is deleted, so the process is not left in a directory that no longer
// exists.
void StartupTest::cleanup()
{
    AppLog::setObserver(nullptr);
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

// The expected lines are a selection in order of appearance; other log lines may stand between
// them. An empty config means that no file is written.
void StartupTest::programStartsLogsAndQuits_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::newRow("with config.ini")
            << FullConfig
            << QStringList{QStringLiteral("[INFO] : start run Tessarox."), QStringLiteral("[INFO] : MainWindow loading"),
                           QStringLiteral("[INFO] : start read Config.ini"),
                           QStringLiteral("[INFO] : current language is English"),
                           QStringLiteral("[INFO] : MainWindow load OK")};
    QTest::newRow("without config.ini")
            << QByteArray()
            << QStringList{QStringLiteral("[INFO] : start run Tessarox."),
                           QStringLiteral("[WARNING] : The configuration file does not exist"),
                           QStringLiteral("[INFO] : MainWindow load OK")};
}

// The program runs as a separate process, so the observer set in init() sees none of its lines.
// What it logged is read back from the files in its working directory.
void StartupTest::programStartsLogsAndQuits()
{
    QFETCH(QByteArray, config);
    QFETCH(QStringList, expectedLines);
    if (!config.isEmpty())
        writeFile(m_dir->filePath(QStringLiteral("config.ini")), config);

    QProcess program;
    program.setWorkingDirectory(m_dir->path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program ends by itself after this many milliseconds, well within the 30 s wait below. If
    // it hangs, that wait returns false and the test fails.
    env.insert(QStringLiteral("TESSAROX_QUIT_AFTER_MS"), QStringLiteral("1500"));
    program.setProcessEnvironment(env);
    // The child's error output goes straight to the test's own, so its messages show up in the
    // test log.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TESSAROX_BINARY_DIR "/bin/Tessarox"), QStringList());
    QVERIFY(program.waitForStarted(10000));
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QStringList files = QDir(m_dir->filePath(QStringLiteral("log"))).entryList(QDir::Files);
    QVERIFY2(!files.isEmpty(), "no log file");
    // The date is taken after the program has ended. For a run that started and logged just before
    // midnight, the file has yesterday's name; a single file is therefore accepted whatever its
    // date.
    QVERIFY2(files.contains(QStringLiteral("log_%1.log").arg(today)) || files.size() == 1, qPrintable(files.join(' ')));
    const QByteArray log = readLog(m_dir->path());
    // Each search starts at the previous hit. A line that occurs only before that point counts as
    // missing, which is how the order is enforced.
    int position = 0;
    for (const QString &line : expectedLines) {
        const int found = log.indexOf(line.toUtf8(), position);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing in order: ") + line + QStringLiteral("\n") + log));
        position = found;
    }
    // "[date time] [file:line] [LEVEL] : message"
    QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d [^\\]]+\\] \\[[^\\]]*main\\.cpp:\\d+\\] \\[INFO\\] : start run Tessarox\\.$"),
                               QRegularExpression::MultilineOption)
                    .match(QString::fromUtf8(log))
                    .hasMatch());
}

void StartupTest::configLists()
{
    writeFile(m_dir->filePath(QStringLiteral("config.ini")), FullConfig);
    MainWindow window;
    QCOMPARE(window.language(), QStringLiteral("EN"));
    // The index passed to productNames() selects one key of the file: 1 is VX8, 2 the empty VX5, 3
    // Other, 4 LZ9 and 7 Timing.
    QCOMPARE(window.productNames(1), (QStringList{QStringLiteral("AX8-A"), QStringLiteral("AX8-B")}));
    QCOMPARE(window.productNames(2), QStringList{QString()}); // empty key: one empty name
    QCOMPARE(window.productNames(3), QStringList{QStringLiteral("AXO")});
    QCOMPARE(window.productNames(4), QStringList{QStringLiteral("KD9")});
    QCOMPARE(window.productNames(6), QStringList{QString()}); // absent key
    QCOMPARE(window.productNames(7), QStringList{QStringLiteral("TM1")});
    // The joined list follows the index order and leaves out the empty names that indexes 2 and 6
    // return on their own.
    const QStringList all{QStringLiteral("AX8-A"), QStringLiteral("AX8-B"), QStringLiteral("AXO"),
                          QStringLiteral("KD9"), QStringLiteral("TM1")};
    QCOMPARE(window.allProductNames(), all);
    for (QComboBox *combo : window.statusBarWidget()->m_productComboList) {
        // The five names follow a leading "AUTO", which makes six entries with "AUTO" selected.
        QCOMPARE(combo->count(), all.size() + 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("AUTO"));
        QCOMPARE(combo->itemText(1), all.first());
        QCOMPARE(combo->currentIndex(), 0);
    }
    // The path is read back instead of being taken from m_dir, as the two can differ when the
    // temporary directory is reached through a symbolic link.
    const QString cwd = QDir::currentPath();
    // The fixture names one boot loader file. The other entry has no file name, so just the
    // directory with its trailing slash remains.
    QCOMPARE(window.bootloaderFiles(), (QStringList{cwd + QStringLiteral("/bootloader/boot_a.bin"),
                                                    cwd + QStringLiteral("/bootloader/")}));
    QVERIFY(window.isMaximized());
    QCOMPARE(window.windowTitle(), QStringLiteral("Tessarox"));

    // A connected slot keeps showing its disconnect text through a retranslation.
    StatusBarWidget *bar = window.statusBarWidget();
    // Nothing but the button's text is changed here, and in the untranslated source language. The
    // retranslation has to turn it into the English text and set m_connectShown to 1, while slot 0
    // keeps its connect text.
    bar->m_connectBtnList[1]->setText(QStringLiteral(" 断开"));
    bar->onRetranslateUI();
    QCOMPARE(bar->m_connectShown[1], 1);
    QCOMPARE(bar->m_connectBtnList[1]->text(), QStringLiteral(" Disconnect"));
    QCOMPARE(bar->m_connectBtnList[0]->text(), QStringLiteral(" Connect"));
    QVERIFY(bar->styleSheet().endsWith(QStringLiteral("{font-family: Arial;}")));
}

// "xEN" and "ENGLISH" count as English while "en" does not: the value has to contain a capital
// "EN". Other values, and a missing key, give the code "CN", even where the file says "CH".
void StartupTest::language_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("connectText");
    QTest::newRow("EN") << QByteArray("[DefaultLanguage]\nLanguage=EN\n") << "EN" << " Connect";
    QTest::newRow("xEN") << QByteArray("[DefaultLanguage]\nLanguage=xEN\n") << "EN" << " Connect";
    QTest::newRow("ENGLISH") << QByteArray("[DefaultLanguage]\nLanguage=ENGLISH\n") << "EN" << " Connect";
    QTest::newRow("en is Chinese") << QByteArray("[DefaultLanguage]\nLanguage=en\n") << "CN" << " 连接";
    QTest::newRow("CH") << QByteArray("[DefaultLanguage]\nLanguage=CH\n") << "CN" << " 连接";
    QTest::newRow("absent key") << QByteArray("[ZVK]\nVX8=AX8\n") << "CN" << " 连接";
}

void StartupTest::language()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, code);
    QFETCH(QString, connectText);
    writeFile(m_dir->filePath(QStringLiteral("config.ini")), config);
    MainWindow window;
    QCOMPARE(window.language(), code);
    QCOMPARE(window.statusBarWidget()->m_connectBtnList[0]->text(), connectText);
    // Declared after the window, so it is released before the window's destructor runs. A line
    // logged from there while the mutex was still held would block in the observer.
    QMutexLocker lock(&m_logMutex);
    QVERIFY(m_log.contains(code == QStringLiteral("EN") ? QStringLiteral("current language is English")
                                                        : QStringLiteral("current language is Chinese")));
}

void StartupTest::missingConfigWarnsAndRunsUntranslated()
{
    // Has to exist before the window: the warning box is opened and answered while the constructor
    // runs, as the count right after it shows.
    MessageBoxDriver answerer;
    bool overlaySeen = false;
    // The flag is sticky, so one sighting of the overlay is enough if the inspector is called more
    // than once.
    answerer.setInspector([&overlaySeen](MessageWidget *box) { overlaySeen = overlaySeen || overlayShownBehind(box); });
    MainWindow window;
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.texts().first(), QStringLiteral("The configuration file does not exist"));
    QVERIFY(overlaySeen);
    {
        QMutexLocker lock(&m_logMutex);
        QVERIFY(m_log.contains(QStringLiteral("The configuration file does not exist")));
        QVERIFY(!m_log.contains(QStringLiteral("current language is English")));
        QVERIFY(m_log.contains(QStringLiteral("MainWindow load OK")));
    }
    // The code is "EN" although no English translation is loaded and no language line was logged,
    // so the code alone does not tell which texts are shown.
    QCOMPARE(window.language(), QStringLiteral("EN"));
    QVERIFY(window.allProductNames().isEmpty());
    QVERIFY(window.bootloaderFiles().isEmpty());
    for (QComboBox *combo : window.statusBarWidget()->m_productComboList)
        QCOMPARE(combo->count(), 1);
    // No translation installed: the source texts show.
    QCOMPARE(window.statusBarWidget()->m_connectBtnList[0]->text(), QStringLiteral(" 连接"));
}

void StartupTest::toolkitTextsFollowTheLanguage_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("lookIn");
    QTest::newRow("CH") << QByteArray("[DefaultLanguage]\nLanguage=CH\n") << "取消" << "查找范围：";
    QTest::newRow("EN") << QByteArray("[DefaultLanguage]\nLanguage=EN\n") << "Cancel" << "Look in:";
    QTest::newRow("absent key") << QByteArray("[ZVK]\nVX8=AX8\n") << "取消" << "查找范围：";
    // No file: the program runs with the code "EN" and the toolkit's own texts.
    QTest::newRow("no config.ini") << QByteArray() << "Cancel" << "Look in:";
}

void StartupTest::toolkitTextsFollowTheLanguage()
{
    QFETCH(QByteArray, config);
    if (!config.isEmpty())
        writeFile(m_dir->filePath(QStringLiteral("config.ini")), config);
    MessageBoxDriver answerer; // the missing file's warning
    {
        MainWindow window;
        // Created after the window, because the button takes its text when it is built and the
        // translation has to be installed by then.
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QTEST(buttons.button(QDialogButtonBox::Cancel)->text(), "cancel");
        QFileDialog dialog(&window);
        // Makes Qt build the dialog from its own widgets; a native dialog would have no
        // "lookInLabel" to find.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QTEST(lookIn->text(), "lookIn");
    }
    // The texts end with the window that installed them.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void StartupTest::initSubWindowsClearsDecoders()
{
    writeFile(m_dir->filePath(QStringLiteral("config.ini")), FullConfig);
    MainWindow window;
    // A new window owns a decoder for every slot, and none of them runs before a connection.
    for (int slot = 0; slot < MainWindow::SlotCount; ++slot) {
        QVERIFY(window.decoder(slot));
        QVERIFY(!window.decoder(slot)->isRunning());
    }
    // A running decoder (as after a connection) is stopped by the window's destruction.
    window.decoder(2)->m_runFlag = 1;
    window.decoder(2)->start();
    window.initSubWindows();
    // As this is released before the window is destroyed, a decoder thread that logs while it is
    // being stopped can still get the mutex.
    QMutexLocker lock(&m_logMutex);
    QVERIFY(m_log.contains(QStringLiteral("initSubWindows")));
}

void StartupTest::portListReachesStatusBar()
{
    // The port watcher also lists the existing paths named here (how simulated receivers appear).
    qputenv("TESSAROX_EXTRA_PORTS", "/dev/null");
    writeFile(m_dir->filePath(QStringLiteral("config.ini")), FullConfig);
    {
        MainWindow window;
        // The list arrives some time after construction, so each box is polled for up to 10 s.
        for (QComboBox *combo : window.statusBarWidget()->m_portOrIpComboList)
            QTRY_VERIFY_WITH_TIMEOUT(combo->findText(QStringLiteral("/dev/null")) >= 0, 10000);
    }
    // Removed once the window is gone, so windows built by later tests do not list this path.
    qunsetenv("TESSAROX_EXTRA_PORTS");
}

void StartupTest::attachedViews()
{
    writeFile(m_dir->filePath(QStringLiteral("config.ini")), FullConfig);
    MainWindow window;
    OutputView *output = window.outputView();
    QVERIFY(output);
    QVERIFY(!output->isVisible());
    ColorWidget *colors = window.colorWidget();
    QVERIFY(colors);
    QVERIFY(!colors->isVisible());

    // The main receiver reaches the output window.
    QMetaObject::invokeMethod(&window, "sendMainRecIndex", Q_ARG(int, 2));
    QCOMPARE(output->currentIndex(), 2);

    // A picked colour reaches the slot's colour label.
    colors->setCurrentSlot(3);
    // The signal is emitted directly, which checks the connection to the status bar without a
    // colour dialog.
    emit colors->sendCurColor(3, QStringLiteral("#0006f6"));
    QCOMPARE(window.statusBarWidget()->m_colorLabelList[3]->styleSheet(), QStringLiteral("background-color: #0006f6;"));

    // Clearing the views empties the output window (hidden here: its text is kept, not laid out).
    output->onUpdateBuffer(QStringLiteral("$GPGGA,shown*00\r\n"), 2);
    // The text does not have to be there when onUpdateBuffer() returns, so the test waits for it.
    // Without this wait the emptiness check below could pass before the text had arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!output->keptText().isEmpty(), 5000);
    window.initSubWindows();
    QTRY_VERIFY_WITH_TIMEOUT(output->keptText().isEmpty() && output->visiblePane()->toPlainText().isEmpty(), 5000);
}

// Supplies main() for this test. The moc file included below holds the meta-object code that a
// Q_OBJECT class defined in a .cpp file needs.
TESSAROX_WEBENGINE_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
