#include "moduletranslator.h"

#include <QCoreApplication>
#include <QTranslator>

void installModuleTranslator(QObject *owner, const QString &base, const QString &language)
{
    const QString name = base + QStringLiteral("Translator");
    if (!owner || owner->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *translator = new QTranslator(owner);
    translator->setObjectName(name);
    const QString suffix = language == QLatin1String("EN") ? QStringLiteral("_en.qm") : QStringLiteral("_zh.qm");
    if (translator->load(QStringLiteral(":/translations/") + base + suffix))
        QCoreApplication::installTranslator(translator);
}
