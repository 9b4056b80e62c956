// The English user interface shows no Chinese: every text the program shows in Chinese (the Chinese
// sources of its tr() calls, translate() calls and forms) has a non-empty English translation in the
// context it is looked up in, and no English translation holds Chinese characters. Read from the
// source tree: the translation sources of every module and the code and forms that use them.

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString kRoot = QStringLiteral(TESSAROX_SOURCE_DIR);

// Code that is not part of the program's user interface.
bool skipped(const QString &relative)
{
    static const QStringList prefixes = {QStringLiteral("build"), QStringLiteral("tests/"), QStringLiteral("bench/"),
                                         QStringLiteral("tools/"), QStringLiteral("platform/"), QStringLiteral(".")};
    for (const QString &prefix : prefixes) {
        if (relative.startsWith(prefix))
            return true;
    }
    return false;
}

bool hasHan(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(text).hasMatch();
}

struct Message
{
    QString context;
    QString source;
    QString translation;
    QString file;
};

QList<Message> readTs(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            current = Message{context, QString(), QString(), path};
        else if (xml.name() == QLatin1String("source"))
            current.source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            current.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages.append(current);
        }
    }
    return messages;
}

bool isEnglishFile(const QString &path)
{
    static const QRegularExpression english(QStringLiteral("(_en|_EN|English|/en)\\.ts$"));
    return english.match(path).hasMatch();
}

QStringList filesUnder(const QStringList &suffixes)
{
    QStringList files;
    QDirIterator it(kRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(kRoot).relativeFilePath(path);
        if (skipped(relative))
            continue;
        for (const QString &suffix : suffixes) {
            if (path.endsWith(suffix))
                files << relative;
        }
    }
    files.sort();
    return files;
}

// A C string literal's text (escapes of quote, backslash and n only, as the code uses).
QString unescape(QString text)
{
    text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return text;
}

// The text of adjacent string literals ("abc" "def" gives abc def without the quotes).
QString joinLiterals(const QString &literals)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QString text;
    for (auto it = literal.globalMatch(literals); it.hasNext();)
        text += unescape(it.next().captured(1));
    return text;
}

// Texts the Parts keep in Chinese in the English interface as well (they give no English form): no
// English entry, or one that repeats the text.
struct KeptChinese
{
    const char *context;
    const char *text;
};
const KeptChinese kKeptChinese[] = {
    // The AGNSS tool's hidden manual-time option and chart button.
    {"MainWindow", "手动时间"},
    {"MainWindow", "折线图"},
    // The INS panel's axis labels and angle placeholders.
    {"CFGInsWidgetH", "X轴："},
    {"CFGInsWidgetH", "Y轴："},
    {"CFGInsWidgetH", "Z轴："},
    {"CFGInsWidgetH", "航向角"},
    {"CFGInsWidgetH", "俯仰角"},
    {"CFGInsWidgetH", "横滚角"},
    // The lever-arm panel's Y and Z labels (its X label has an English form).
    {"CFGInsImutoantWidgetH", "Y方向"},
    {"CFGInsImutoantWidgetH", "Z方向"},
    // The mode panel's coordinate and time placeholders.
    {"cfgModewidget", "纬度"},
    {"cfgModewidget", "经度"},
    {"cfgModewidget", "海拔高"},
    {"cfgModewidget", "时间"},
};

bool keptChinese(const QString &context, const QString &text)
{
    for (const KeptChinese &kept : kKeptChinese) {
        if (context == QLatin1String(kept.context) && text == QString::fromUtf8(kept.text))
            return true;
    }
    return false;
}

struct Use
{
    QString where; // file:line
    QString context;
    QString text;
    bool marker = false; // QT_TRANSLATE_NOOP: its context only marks the text; the lookup names its own
};

// The tr(), QObject::tr(), translate() and QT_TRANSLATE_NOOP() uses of a source file. A tr() call
// is looked up in the class of the member function it stands in.
QList<Use> usesInCode(const QString &relative)
{
    QFile file(kRoot + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Comments hold no user texts; a "//" inside a string literal is left alone.
    for (QString &line : lines) {
        int quotes = 0;
        for (int i = 0; i + 1 < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('"') && (i == 0 || line.at(i - 1) != QLatin1Char('\\')))
                ++quotes;
            if (quotes % 2 == 0 && line.at(i) == QLatin1Char('/') && line.at(i + 1) == QLatin1Char('/')) {
                line.truncate(i);
                break;
            }
        }
    }
    const QString text = lines.join(QLatin1Char('\n'));
    static const QRegularExpression definition(
        QStringLiteral("^(?:[\\w:<>,]+[\\s*&]+)*?([A-Za-z_]\\w*)::~?[A-Za-z_]\\w*\\s*\\("),
        QRegularExpression::MultilineOption);
    // The text may be split into adjacent literals ("abc" "def").
    static const QRegularExpression trCall(
        QStringLiteral("(QObject::)?\\btr\\(\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)"));
    static const QRegularExpression translateCall(QStringLiteral(
        "(\\btranslate|QT_TRANSLATE_NOOP)\\(\\s*\"(\\w+)\"\\s*,\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)"));

    // Start of each function definition and its class.
    QList<QPair<int, QString>> definitions;
    for (auto it = definition.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        definitions.append({int(m.capturedStart()), m.captured(1)});
    }
    const auto classAt = [&definitions](int position) {
        QString cls;
        for (const auto &d : definitions) {
            if (d.first > position)
                break;
            cls = d.second;
        }
        return cls;
    };
    const auto lineOf = [&text](int position) { return text.leftRef(position).count(QLatin1Char('\n')) + 1; };

    QList<Use> uses;
    for (auto it = trCall.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString context = m.captured(1).isEmpty() ? classAt(int(m.capturedStart())) : QStringLiteral("QObject");
        uses.append({relative + QLatin1Char(':') + QString::number(lineOf(int(m.capturedStart()))), context,
                     joinLiterals(m.captured(2))});
    }
    for (auto it = translateCall.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        uses.append({relative + QLatin1Char(':') + QString::number(lineOf(int(m.capturedStart()))), m.captured(2),
                     joinLiterals(m.captured(3)), m.captured(1) == QLatin1String("QT_TRANSLATE_NOOP")});
    }
    return uses;
}

// The translatable strings of a form, looked up in the form's class.
QList<Use> usesInForm(const QString &relative)
{
    QList<Use> uses;
    QFile file(kRoot + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly))
        return uses;
    QXmlStreamReader xml(&file);
    QString formClass;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("class") && formClass.isEmpty()) {
            formClass = xml.readElementText();
        } else if (xml.name() == QLatin1String("string")) {
            const bool untranslated = xml.attributes().value(QStringLiteral("notr")) == QLatin1String("true");
            const QString text = xml.readElementText();
            if (!untranslated)
                uses.append({relative, formClass, text});
        }
    }
    return uses;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyChineseTextHasEnglish();
    void englishHoldsNoChinese();
    void pairsMatch();

private:
    QHash<QPair<QString, QString>, QString> m_english; // (context, source) -> translation
    QSet<QString> m_translatedTexts;                   // sources with an English translation somewhere
    QList<Message> m_allEnglish;
    QList<Message> m_allChinese;
};

void TranslationsTest::initTestCase()
{
    const QStringList tsFiles = filesUnder({QStringLiteral(".ts")});
    QVERIFY2(tsFiles.size() >= 12, qPrintable(tsFiles.join(QLatin1Char(' '))));
    for (const QString &relative : tsFiles) {
        const QList<Message> messages = readTs(kRoot + QLatin1Char('/') + relative);
        QVERIFY2(!messages.isEmpty(), qPrintable(relative));
        if (isEnglishFile(relative)) {
            m_allEnglish += messages;
            for (const Message &m : messages) {
                if (!m.translation.isEmpty()) {
                    m_english.insert({m.context, m.source}, m.translation);
                    m_translatedTexts.insert(m.source);
                }
            }
        } else {
            m_allChinese += messages;
        }
    }
}

void TranslationsTest::everyChineseTextHasEnglish()
{
    QList<Use> uses;
    for (const QString &relative : filesUnder({QStringLiteral(".cpp"), QStringLiteral(".h")}))
        uses += usesInCode(relative);
    for (const QString &relative : filesUnder({QStringLiteral(".ui")}))
        uses += usesInForm(relative);
    // The Chinese files' own texts are shown in the Chinese interface as well.
    for (const Message &m : qAsConst(m_allChinese))
        uses.append({m.file, m.context, m.source});
    QVERIFY(uses.size() > 500);

    QStringList missing;
    for (const Use &use : qAsConst(uses)) {
        if (!hasHan(use.text) || keptChinese(use.context, use.text))
            continue;
        if (use.context.isEmpty()) {
            missing << use.where + QStringLiteral(": no context found for \"") + use.text + QLatin1Char('"');
            continue;
        }
        if (use.marker ? !m_translatedTexts.contains(use.text) : m_english.value({use.context, use.text}).isEmpty())
            missing << use.where + QStringLiteral(" [") + use.context + QStringLiteral("] \"") + use.text + QLatin1Char('"');
    }
    missing.removeDuplicates();
    for (const QString &line : qAsConst(missing))
        qWarning("no English: %s", qPrintable(line));
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 texts without English").arg(missing.size())));
}

void TranslationsTest::englishHoldsNoChinese()
{
    QStringList chinese;
    for (const Message &m : qAsConst(m_allEnglish)) {
        // A kept text may stand in the English file as itself.
        const bool kept = m.translation == m.source && keptChinese(m.context, m.source);
        if (hasHan(m.translation) && !kept)
            chinese << m.file + QStringLiteral(" [") + m.context + QStringLiteral("] ") + m.translation;
    }
    for (const QString &line : qAsConst(chinese))
        qWarning("Chinese in English: %s", qPrintable(line));
    QVERIFY2(chinese.isEmpty(), qPrintable(QStringLiteral("%1 English translations hold Chinese").arg(chinese.size())));
}

void TranslationsTest::pairsMatch()
{
    // Each Chinese translation file has its English partner beside it.
    for (const QString &relative : filesUnder({QStringLiteral(".ts")})) {
        if (isEnglishFile(relative))
            continue;
        QString partner = relative;
        partner.replace(QRegularExpression(QStringLiteral("(_zh|_CH|Chinese)\\.ts$")), QString());
        const QDir dir(QFileInfo(kRoot + QLatin1Char('/') + relative).path());
        bool found = false;
        for (const QString &name : dir.entryList({QStringLiteral("*.ts")})) {
            const QString candidate = QDir(kRoot).relativeFilePath(dir.filePath(name));
            found = found || (isEnglishFile(candidate) && candidate.startsWith(partner));
        }
        QVERIFY2(found, qPrintable(relative + QStringLiteral(" has no English partner")));
    }
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
