#pragma once
// The language switch of the main window: the language written to "config.ini" and the restart
// of the program as a new detached instance. The main window asks the user and shows the
// messages; everything else is here.

#include <QString>
#include <QStringList>

namespace LanguageSwitch {

// Whether a choice in the language menu changes anything: "English" switches only while the
// Chinese language is in force (currentLanguage "CN"), "Chinese" only while it is not.
bool choiceSwitches(const QString &currentLanguage, bool englishChosen);

// The code to write for the language button's text: "EN" when it reads "CH", otherwise "CH".
QString targetCode(const QString &languageButtonText);

// "<working directory>/config.ini".
QString configFilePath();

enum class WriteResult {
    Written,     // [DefaultLanguage] Language now holds the code
    FileMissing, // the file does not exist; nothing was written (the program never creates it)
    WriteFailed, // the file exists but could not be rewritten
};

// Sets [DefaultLanguage] Language (INI, UTF-8) in configFile when that file exists.
WriteResult writeLanguage(const QString &configFile, const QString &code);

// A program instance to start.
struct Instance
{
    QString program;
    QStringList arguments; // without the program path
    QString workingDirectory;
};

// The running instance: its executable file, its arguments and the current working directory.
Instance currentInstance();

// Starts instance detached. Returns false when it did not start, with a message for the user.
bool startInstance(const Instance &instance, QString *errorMessage);

// Starts a copy of the running instance and, when it started, ends the event loop with exit
// code 0. When it did not start, the running program stays and errorMessage says why.
bool restartApplication(QString *errorMessage);

} // namespace LanguageSwitch
