#pragma once
// A module's translation file installed for the life of its owner: ":/translations/<base>_en.qm"
// for "EN", otherwise "<base>_zh.qm". Once per owner and base, however often it is called; the
// module registers its resources before calling.

#include <QString>

class QObject;

void installModuleTranslator(QObject *owner, const QString &base, const QString &language);
