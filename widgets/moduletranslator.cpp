/*
 * Loads translators as named children of an owner and installs them in the application. The
 * child's name is the record that a catalogue was already handled, so no separate list is kept,
 * and deleting the owner deletes its translators.
 */
#include "moduletranslator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const char kToolkitTranslatorName[] = "toolkitTranslator";

bool isEnglish(const QString &language)
{
    // The match is exact: "en" is not English here and gets the Chinese texts.
    return language == QLatin1String("EN");
}

} // namespace

void installModuleTranslator(QObject *owner, const QString &base, const QString &language)
{
    const QString name = base + QStringLiteral("Translator");
    if (!owner || owner->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *translator = new QTranslator(owner);
    translator->setObjectName(name);
    const QString suffix = isEnglish(language) ? QStringLiteral("_en.qm") : QStringLiteral("_zh.qm");
    // After a failed load the named child stays, so later calls return early and do not try again.
    if (translator->load(QStringLiteral(":/translations/") + base + suffix))
        QCoreApplication::installTranslator(translator);
}

QString toolkitChineseCatalogue()
{
    // The base module's catalogue holds every text of the dialogs and buttons the programs use.
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
}

bool installToolkitTranslator(QObject *owner, const QString &language)
{
    if (!owner || isEnglish(language))
        return true;
    const QLatin1String name(kToolkitTranslatorName);
    if (owner->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(owner);
    translator->setObjectName(name);
    if (!translator->load(toolkitChineseCatalogue())) {
        // Removing the child lets a later call try the load again.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
