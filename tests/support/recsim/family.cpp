/*
 * Builds the matchers and simple handlers that families put in their rules, and keeps the
 * process-wide table of families by name. Matchers prepare their pattern once and carry it in the
 * returned function. Lookups first make sure that the built-in families are registered, then read
 * the table under its mutex.
 */
#include "recsim/family.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace recsim {

void registerBuiltinFamilies(); // recsim/families/families.cpp

// Ends at a blank, tab, comma or "*", so "$cfgtm*2a" gives "$CFGTM". An empty line gives an empty
// word.
QByteArray commandWord(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    int end = 0;
    while (end < trimmed.size() && trimmed.at(end) != ' ' && trimmed.at(end) != ',' && trimmed.at(end) != '\t'
           && trimmed.at(end) != '*')
        ++end;
    return trimmed.left(end).toUpper();
}

Matcher commandIs(const QByteArray &word)
{
    const QByteArray wanted = word.toUpper();
    return [wanted](const QByteArray &line) { return commandWord(line) == wanted; };
}

Matcher lineIs(const QByteArray &text)
{
    const QByteArray wanted = text.trimmed().toUpper();
    return [wanted](const QByteArray &line) { return line.trimmed().toUpper() == wanted; };
}

Matcher startsWith(const QByteArray &prefix)
{
    // The line is trimmed but the prefix is not, so a prefix that begins with a blank cannot
    // match.
    const QByteArray wanted = prefix.toUpper();
    return [wanted](const QByteArray &line) { return line.trimmed().toUpper().startsWith(wanted); };
}

Matcher matchesRegex(const QString &pattern)
{
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    // The line is not trimmed and a match anywhere in it counts, so a pattern needs its own
    // anchors.
    return [re](const QByteArray &line) { return re.match(QString::fromLatin1(line)).hasMatch(); };
}

Handler fixedReply(const QByteArray &bytes, int delayMs)
{
    return [bytes, delayMs](const QByteArray &, Context &) { return Replies{Reply(bytes, delayMs)}; };
}

Handler noReply()
{
    return [](const QByteArray &, Context &) { return Replies{}; };
}

namespace {
struct Registry
{
    QMutex mutex;
    QMap<QString, Family> families;
    QStringList order;
    bool builtinsDone = false;
};

Registry &registry()
{
    // Created on first use, so registration works during static initialization too.
    static Registry r;
    return r;
}

void ensureBuiltins()
{
    Registry &r = registry();
    {
        QMutexLocker locker(&r.mutex);
        if (r.builtinsDone)
            return;
        // Set before the lock is released, so only one caller registers the built-ins. The
        // registration itself runs unlocked, since registerFamily() takes this same non-recursive
        // mutex.
        r.builtinsDone = true;
    }
    registerBuiltinFamilies();
}
} // namespace

void registerFamily(const Family &family)
{
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    // A replaced family keeps its place in the order.
    if (!r.families.contains(family.name))
        r.order << family.name;
    r.families.insert(family.name, family);
}

bool findFamily(const QString &name, Family *family)
{
    ensureBuiltins();
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    // On failure *family is left as it was.
    auto it = r.families.constFind(name);
    if (it == r.families.constEnd())
        return false;
    *family = it.value();
    return true;
}

QStringList familyNames()
{
    ensureBuiltins();
    Registry &r = registry();
    QMutexLocker locker(&r.mutex);
    return r.order;
}

} // namespace recsim
