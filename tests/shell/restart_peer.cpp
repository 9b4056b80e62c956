// Plays the main program around a language switch. Started in a directory holding "config.ini":
// with Language CH it switches to English the way the language menu does (writes the file,
// starts a copy of itself, ends with exit code 0); with Language EN it is the restarted instance
// and only writes its line. Every instance appends its lines to "peer.log" in the working directory.
//
// Like the program it hands its toolkit the web-engine switch after the user's arguments.
// TX_PEER_PROGRAM names another program file to start instead of itself (a missing one makes the
// restart fail); TX_PEER_RESTARTS (default 1) is how many restarts in a row the chain makes, each
// switching the language; TX_PEER_GENERATION counts the instances and stops a runaway chain.
// TX_PEER_TOOLKIT_TEXTS=1 makes each instance install the toolkit's texts of its language, as the
// program does at start, and write the text its dialogs' Cancel button would show.

#include "languageswitch.h"
#include "moduletranslator.h"
#include "startarguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTextStream>
#include <QTimer>

namespace {

void appendLine(const QString &line)
{
    QFile file(QDir::currentPath() + QStringLiteral("/peer.log"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&file) << line << '\n';
}

void switchLanguage(const QString &current)
{
    const QString button = current.contains(QLatin1String("EN")) ? QStringLiteral("EN") : QStringLiteral("CH");
    const auto written =
        LanguageSwitch::writeLanguage(LanguageSwitch::configFilePath(), LanguageSwitch::targetCode(button));
    appendLine(QStringLiteral("config written=%1").arg(written == LanguageSwitch::WriteResult::Written));
    QString error;
    bool started = false;
    const QString program = qEnvironmentVariable("TX_PEER_PROGRAM");
    if (program.isEmpty()) {
        started = LanguageSwitch::restartApplication(&error);
    } else {
        LanguageSwitch::Instance instance = LanguageSwitch::currentInstance();
        instance.program = program;
        started = LanguageSwitch::startInstance(instance, &error);
        if (started)
            QCoreApplication::exit(0);
    }
    if (!started) {
        appendLine(QStringLiteral("message: ") + error);
        // Still up: prove it a moment later, then end with a code of our own.
        QTimer::singleShot(300, [] {
            appendLine(QStringLiteral("still running"));
            QCoreApplication::exit(7);
        });
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> args = StartArguments::extend(argc, argv, true);
    int count = int(args.size()) - 1;
    QCoreApplication app(count, args.data());
    const int generation = qEnvironmentVariableIntValue("TX_PEER_GENERATION");
    qputenv("TX_PEER_GENERATION", QByteArray::number(generation + 1));

    QSettings config(LanguageSwitch::configFilePath(), QSettings::IniFormat);
    config.setIniCodec("UTF-8");
    const QString language = config.value(QStringLiteral("DefaultLanguage/Language"), QStringLiteral("CH")).toString();
    appendLine(QStringLiteral("start run generation=%1 language=%2 cwd=%3 args=%4")
                   .arg(generation)
                   .arg(language, QDir::currentPath(), QCoreApplication::arguments().mid(1).join(QLatin1Char('|'))));
    if (qEnvironmentVariableIsSet("TX_PEER_TOOLKIT_TEXTS")) {
        // The program's rule: "EN" anywhere in the setting is English, everything else Chinese.
        installToolkitTranslator(&app, language.contains(QLatin1String("EN")) ? QStringLiteral("EN") : QStringLiteral("CN"));
        appendLine(QStringLiteral("toolkit %1 cancel=%2").arg(language, QCoreApplication::translate("QPlatformTheme", "Cancel")));
    }
    bool ok = false;
    int restarts = qEnvironmentVariableIntValue("TX_PEER_RESTARTS", &ok);
    if (!ok)
        restarts = 1;
    if (generation >= qMin(restarts, 5))
        return 0;
    QTimer::singleShot(0, [language] { switchLanguage(language); });
    return app.exec();
}
