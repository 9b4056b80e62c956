/*
 * Checks the language switch at two levels: some tests call the switch and translator functions
 * directly, others start the peer program as a real process that switches and restarts itself.
 * Each process test writes a "config.ini" into a fresh temporary directory, runs the peer there
 * and then reads the "peer.log" its instances append to. A restarted instance is detached and no
 * longer belongs to the test's QProcess, so tests that expect one poll the log with a time limit
 * before they compare its lines. Environment variables set how many restarts the peer makes and
 * which program it starts.
 */
#include "languageswitch.h"
#include "moduletranslator.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// Qt Test runs each _data slot to fill the table for the slot of the same name. The class has no
// data members, and tests that need files make their own directory, so no test depends on another
// having run.
class LanguageSwitchTest : public QObject
{
    Q_OBJECT
private slots:
    void choiceSwitches_data();
    void choiceSwitches();
    void targetCode_data();
    void targetCode();
    void writesOnlyAnExistingFile();
    void restartsAsNewInstance();
    void threeRestartsKeepTheArguments();
    void missingProgramKeepsRunning();
    void startInstanceReportsFailure();
    void toolkitDialogsSpeakTheLanguage_data();
    void toolkitDialogsSpeakTheLanguage();
    void restartedInstanceSpeaksTheNewLanguage();

private:
    static QStringList logLines(const QString &dir);
    static void writeConfig(const QString &dir, const QString &language);
};

// Gives an empty list while there is no log yet, so it can be polled before the first instance has
// written. The newline at the end of the log adds no empty entry.
QStringList LanguageSwitchTest::logLines(const QString &dir)
{
    QFile file(dir + QStringLiteral("/peer.log"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Replaces the whole file. The quotes around A1,A2 matter: without them QSettings would read the
// comma as a list separator, and the value would not come back as one string. A failed QVERIFY
// here marks the test as failed but returns only from this helper, not from the calling test.
void LanguageSwitchTest::writeConfig(const QString &dir, const QString &language)
{
    QFile file(dir + QStringLiteral("/config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(QStringLiteral("[DefaultLanguage]\nLanguage=%1\n\n[ZVK]\nVX8=\"A1,A2\"\n").arg(language).toUtf8());
}

// "english" is the language picked and "switches" the expected answer, true only where the pick
// differs from the current language.
void LanguageSwitchTest::choiceSwitches_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("switches");
    QTest::newRow("English while Chinese") << "CN" << true << true;
    QTest::newRow("English while English") << "EN" << true << false;
    QTest::newRow("Chinese while Chinese") << "CN" << false << false;
    QTest::newRow("Chinese while English") << "EN" << false << true;
}

void LanguageSwitchTest::choiceSwitches()
{
    QFETCH(QString, current);
    QFETCH(bool, english);
    QTEST(LanguageSwitch::choiceSwitches(current, english), "switches");
}

// The button's code names the language in force, and the code to write is the other one.
void LanguageSwitchTest::targetCode_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    QTest::newRow("Chinese in force") << "CH" << "EN";
    QTest::newRow("English in force") << "EN" << "CH";
}

void LanguageSwitchTest::targetCode()
{
    QFETCH(QString, button);
    QTEST(LanguageSwitch::targetCode(button), "code");
}

void LanguageSwitchTest::writesOnlyAnExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // With no file the call reports it and, as the next line checks, does not create one.
    QCOMPARE(LanguageSwitch::writeLanguage(path, QStringLiteral("EN")), LanguageSwitch::WriteResult::FileMissing);
    QVERIFY(!QFile::exists(path));

    writeConfig(dir.path(), QStringLiteral("CH"));
    QCOMPARE(LanguageSwitch::writeLanguage(path, QStringLiteral("EN")), LanguageSwitch::WriteResult::Written);
    // Reads the file through a fresh object instead of relying on the returned result alone.
    QSettings config(path, QSettings::IniFormat);
    config.setIniCodec("UTF-8");
    QCOMPARE(config.value(QStringLiteral("DefaultLanguage/Language")).toString(), QStringLiteral("EN"));
    // The rest of the file is kept.
    QCOMPARE(config.value(QStringLiteral("ZVK/VX8")).toString(), QStringLiteral("A1,A2"));
}

void LanguageSwitchTest::restartsAsNewInstance()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeConfig(dir.path(), QStringLiteral("CH"));

    QProcess old;
    old.setWorkingDirectory(dir.path());
    // "beta gamma" is a single argument with a space; it has to reach the second instance unsplit.
    old.start(QStringLiteral(RESTART_PEER), {QStringLiteral("--alpha"), QStringLiteral("beta gamma")});
    // This waits for the first instance only. Its exit code 0 means that it managed to start the
    // next one.
    QVERIFY(old.waitForFinished(20000));
    QCOMPARE(old.exitStatus(), QProcess::NormalExit);
    QCOMPARE(old.exitCode(), 0);

    // The detached instance writes its line on its own time.
    QTRY_COMPARE_WITH_TIMEOUT(logLines(dir.path()).size(), 3, 20000);
    const QStringList lines = logLines(dir.path());
    // The user's arguments and, once, the switch the program adds for itself.
    const QString args = QStringLiteral("args=--alpha|beta gamma|--no-sandbox");
    // The peer logs its current directory with links resolved, so the expected path has to be the
    // canonical one; the temporary directory may be reached through a link.
    QCOMPARE(lines.at(0), QStringLiteral("start run generation=0 language=CH cwd=%1 %2").arg(QDir(dir.path()).canonicalPath(), args));
    QCOMPARE(lines.at(1), QStringLiteral("config written=1"));
    // The second instance has the same directory and arguments, with the switch still there once:
    // a restart that passed on the added switch as well would show it twice. Generation 1 has
    // reached the default of one restart, so the chain ends here with three lines.
    QCOMPARE(lines.at(2), QStringLiteral("start run generation=1 language=EN cwd=%1 %2").arg(QDir(dir.path()).canonicalPath(), args));

    QSettings config(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    QCOMPARE(config.value(QStringLiteral("DefaultLanguage/Language")).toString(), QStringLiteral("EN"));
}

void LanguageSwitchTest::threeRestartsKeepTheArguments()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeConfig(dir.path(), QStringLiteral("CH"));

    QProcess first;
    first.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Generations 0, 1 and 2 switch and restart, and generation 3 stops. The later instances
    // inherit the variable from the one before.
    env.insert(QStringLiteral("TX_PEER_RESTARTS"), QStringLiteral("3"));
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(RESTART_PEER), {QStringLiteral("-x"), QStringLiteral("two words")});
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);

    // Four instances, each logging its start; each of the first three switched and restarted.
    const auto starts = [&dir] {
        // The log also holds a "config written" line for each switch, so seven lines in all; only
        // the four start lines are kept.
        QStringList lines = logLines(dir.path());
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString &line) { return !line.startsWith(QLatin1String("start run")); }),
                    lines.end());
        return lines;
    };
    QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 4, 30000);
    const QStringList lines = starts();
    // Cuts off the front of the line, where generation and language differ between instances, and
    // keeps the arguments.
    const auto argsOf = [](const QString &line) { return line.mid(line.indexOf(QLatin1String(" args="))); };
    QCOMPARE(argsOf(lines.at(0)), QStringLiteral(" args=-x|two words|--no-sandbox"));
    for (int generation = 1; generation < 4; ++generation) {
        QVERIFY(lines.at(generation).startsWith(QStringLiteral("start run generation=%1 ").arg(generation)));
        // Comparing each later instance with the first shows an argument that is lost, split or
        // added at any of the restarts.
        QCOMPARE(argsOf(lines.at(generation)), argsOf(lines.at(0)));
    }
    QVERIFY(lines.at(3).contains(QLatin1String("language=EN"))); // CH, EN, CH, EN
}

void LanguageSwitchTest::missingProgramKeepsRunning()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeConfig(dir.path(), QStringLiteral("CH"));

    QProcess old;
    old.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The directory "missing" does not exist, so the start has to fail. The peer then logs the
    // message, stays up for 300 ms, logs again and ends with 7.
    env.insert(QStringLiteral("TX_PEER_PROGRAM"), dir.filePath(QStringLiteral("missing/Tessarox")));
    old.setProcessEnvironment(env);
    old.start(QStringLiteral(RESTART_PEER), QStringList());
    QVERIFY(old.waitForFinished(20000));
    QCOMPARE(old.exitStatus(), QProcess::NormalExit);
    QCOMPARE(old.exitCode(), 7); // its own code after staying up, not the restart's 0

    const QStringList lines = logLines(dir.path());
    // No polling is needed: no second instance was started, and the first has ended, so the log is
    // complete. The lines are the start, the written config, the message and the sign of life.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("start run generation=0 language=CH")));
    // The message has to name the program that could not be started.
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("message: ")) && lines.at(2).contains(QStringLiteral("missing/Tessarox")),
             qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), QStringLiteral("still running"));
}

void LanguageSwitchTest::startInstanceReportsFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    LanguageSwitch::Instance instance;
    instance.program = dir.filePath(QStringLiteral("no-such-program"));
    // The working directory exists, so the missing program is what makes the start fail.
    instance.workingDirectory = dir.path();
    QVERIFY(!LanguageSwitch::startInstance(instance, &error));
    QVERIFY(!error.isEmpty());
}

void LanguageSwitchTest::toolkitDialogsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("replace");
    // In the order of the columns after "language": cancel, yes, look in, save, replace. The %1
    // stays in the last text because the test compares it before a file name is filled in.
    const QStringList chinese{QStringLiteral("取消"), QStringLiteral("是(&Y)"), QStringLiteral("查找范围："),
                              QStringLiteral("保存(&S)"), QStringLiteral("%1 已存在。\n您想要替换它吗？")};
    // The main window's code, the code of "config.ini" and of the AGNSS program's argument.
    for (const char *code : {"CN", "CH"}) {
        QTest::newRow(code) << QString::fromLatin1(code) << chinese[0] << chinese[1] << chinese[2] << chinese[3]
                            << chinese[4];
    }
    QTest::newRow("EN") << "EN" << "Cancel" << "&Yes" << "Look in:" << "&Save"
                        << "%1 already exists.\nDo you want to replace it?";
}

void LanguageSwitchTest::toolkitDialogsSpeakTheLanguage()
{
    QFETCH(QString, language);
    // Only Chinese needs the catalogue file. Checking it first gives a failure that says what to
    // install, not a mismatch of button texts.
    if (language != QLatin1String("EN")) {
        QVERIFY2(QFileInfo::exists(toolkitChineseCatalogue()),
                 qPrintable(QStringLiteral("the toolkit's Chinese catalogue %1 is missing: install the Debian package "
                                           "qttranslations5-l10n (scripts/packages.txt)")
                                .arg(toolkitChineseCatalogue())));
    }
    {
        // Owns the installed translator and ends with this block, so that the check after it sees
        // the texts removed. The dialogs are declared later and are destroyed before it.
        QObject owner;
        // Has to come before the dialogs, which take their texts when their buttons are made.
        QVERIFY(installToolkitTranslator(&owner, language));

        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QTEST(buttons.button(QDialogButtonBox::Cancel)->text(), "cancel");
        QMessageBox question;
        question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QTEST(question.button(QMessageBox::Yes)->text(), "yes");

        // The toolkit's own file dialog, as the programs' dialogs are on a desktop without a native one.
        QFileDialog dialog(nullptr, QStringLiteral("t"), QDir::tempPath());
        // The label and button box looked up below belong to Qt's own dialog; a native one would
        // not have them.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Makes the accepting button read "Save" instead of "Open".
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // The two are found by the names Qt gives them inside its dialog, so they are checked
        // before use.
        QVERIFY(lookIn && box);
        QTEST(lookIn->text(), "lookIn");
        QStringList texts;
        // The order of the buttons depends on the platform's style, so the texts are collected and
        // searched, not compared by position.
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        QFETCH(QString, save);
        QFETCH(QString, cancel);
        QVERIFY2(texts.contains(save) && texts.contains(cancel), qPrintable(texts.join(QLatin1Char('|'))));
        // Its question before a file is replaced.
        QTEST(QFileDialog::tr("%1 already exists.\nDo you want to replace it?"), "replace");
        // Twice for one owner installs it once.
        QVERIFY(installToolkitTranslator(&owner, language));
        // English needs no translator, since the texts built into Qt are English; the call still
        // returns true, and the count stays 0.
        QCOMPARE(owner.findChildren<QTranslator *>().size(), language == QLatin1String("EN") ? 0 : 1);
    }
    // The texts go with their owner.
    QDialogButtonBox after(QDialogButtonBox::Cancel);
    QCOMPARE(after.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

void LanguageSwitchTest::restartedInstanceSpeaksTheNewLanguage()
{
    QVERIFY2(QFileInfo::exists(toolkitChineseCatalogue()),
             "the toolkit's Chinese catalogue is missing: install the Debian package qttranslations5-l10n");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeConfig(dir.path(), QStringLiteral("CH"));

    QProcess old;
    old.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TX_PEER_TOOLKIT_TEXTS"), QStringLiteral("1"));
    // Two restarts make three instances: generation 0 in Chinese, 1 in English and 2 in Chinese
    // again.
    env.insert(QStringLiteral("TX_PEER_RESTARTS"), QStringLiteral("2"));
    old.setProcessEnvironment(env);
    old.start(QStringLiteral(RESTART_PEER), QStringList());
    QVERIFY(old.waitForFinished(20000));
    QCOMPARE(old.exitCode(), 0);

    // Chinese, switched to English, switched back: each instance's dialogs speak the language it
    // started in.
    const auto toolkitLines = [&dir] {
        // Each instance writes a start line and a toolkit line; the filter leaves the latter, one
        // for each instance.
        QStringList lines = logLines(dir.path());
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString &line) { return !line.startsWith(QLatin1String("toolkit")); }),
                    lines.end());
        return lines;
    };
    QTRY_COMPARE_WITH_TIMEOUT(toolkitLines().size(), 3, 30000);
    // The order is fixed, because an instance writes its toolkit line before it switches and
    // starts the next one. The outer parentheses keep the macro from splitting the list at its
    // commas.
    QCOMPARE(toolkitLines(), (QStringList{QStringLiteral("toolkit CH cancel=取消"), QStringLiteral("toolkit EN cancel=Cancel"),
                                          QStringLiteral("toolkit CH cancel=取消")}));
}

// Gives the tests a full QApplication, which the dialogs need.
QTEST_MAIN(LanguageSwitchTest)
#include "tst_languageswitch.moc"
