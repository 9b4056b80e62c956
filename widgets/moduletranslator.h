#pragma once
// A module's translation file installed for the life of its owner: ":/translations/<base>_en.qm"
// for "EN", otherwise "<base>_zh.qm". Once per owner and base, however often it is called; the
// module registers its resources before calling.

#include <QString>

class QObject;

void installModuleTranslator(QObject *owner, const QString &base, const QString &language);

// The toolkit's own texts (file dialogs, standard buttons, the dialogs' own questions) in the
// program's language, for the life of owner: Chinese ("CN", "CH" or anything but "EN") loads the
// toolkit's Chinese catalogue from the system's translations directory; English needs none, the
// toolkit's texts are English. Once per owner. Returns false when the Chinese catalogue is not
// installed there: the dialogs then stay English.
bool installToolkitTranslator(QObject *owner, const QString &language);

// The file of the toolkit's Chinese catalogue that installToolkitTranslator loads (whether or not it
// exists).
QString toolkitChineseCatalogue();
