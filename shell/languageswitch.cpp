/*
 * Decides whether a language choice changes anything, stores the chosen code in the INI file of
 * the working directory and replaces the running process with a fresh one. The functions share no
 * state and open no windows: results go back as return values and, for the restart, as an optional
 * error text. restartApplication() chains currentInstance() and startInstance() and quits only
 * after the start has succeeded.
 */
#include "languageswitch.h"

#include "applog.h"
#include "startarguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

namespace LanguageSwitch {

bool choiceSwitches(const QString &currentLanguage, bool englishChosen)
{
    // The language in force is spelled "CN" here, while the code that targetCode() yields is "CH";
    // the two spellings are not interchangeable.
    const bool chineseInForce = currentLanguage == QLatin1String("CN");
    return englishChosen ? chineseInForce : !chineseInForce;
}

QString targetCode(const QString &languageButtonText)
{
    return languageButtonText == QLatin1String("CH") ? QStringLiteral("EN") : QStringLiteral("CH");
}

QString configFilePath()
{
    return QDir::currentPath() + QStringLiteral("/config.ini");
}

WriteResult writeLanguage(const QString &configFile, const QString &code)
{
    // QSettings would create a file that does not exist, so the check has to come before it is
    // built.
    if (!QFileInfo(configFile).isFile())
        return WriteResult::FileMissing;
    QSettings settings(configFile, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(QStringLiteral("DefaultLanguage/Language"), code);
    // Writes the file now, so that the status read next covers the write itself and not just the
    // parsing.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        TXLOG_WARNING << "cannot write the language to " << configFile;
        return WriteResult::WriteFailed;
    }
    return WriteResult::Written;
}

Instance currentInstance()
{
    Instance instance;
    instance.program = QCoreApplication::applicationFilePath();
    // The user's arguments only: the new instance adds the web-engine switches itself. (arguments()
    // also starts with the program path, which is not an argument of the new instance.)
    instance.arguments =
        StartArguments::recorded() ? StartArguments::userArguments() : QCoreApplication::arguments().mid(1);
    // configFilePath() depends on the working directory, so the new instance has to start in the
    // same one to find the same file.
    instance.workingDirectory = QDir::currentPath();
    return instance;
}

bool startInstance(const Instance &instance, QString *errorMessage)
{
    qint64 pid = 0;
    if (QProcess::startDetached(instance.program, instance.arguments, instance.workingDirectory, &pid))
        return true;
    TXLOG_WARNING << "restart failed, cannot start " << instance.program;
    if (errorMessage)
        *errorMessage = QCoreApplication::translate("LanguageSwitch",
                                                    "The program could not be restarted (%1 cannot be started). "
                                                    "It keeps running in the current language.")
                            .arg(QDir::toNativeSeparators(instance.program));
    return false;
}

bool restartApplication(QString *errorMessage)
{
    if (!startInstance(currentInstance(), errorMessage))
        return false;
    TXLOG_INFO << "new instance started, exit";
    // Only asks the event loop to end: the function still returns true to its caller, whose
    // remaining code runs first.
    QCoreApplication::exit(0);
    return true;
}

} // namespace LanguageSwitch
