// Family "mode": the receiver's working mode.
//   "mode"          -> the log "#MODE,COM1,0,55.0,FINESTEERING,2200,1000.000,0,0,18;<mode words>,
//                      HEADING2 <heading sub-mode>*crc" (13 fields split at ",", ";" and "*")
//   "MODE <words>"  -> "$command,<command>,response: OK*hh" and the words are stored as sent;
//                      "MODE HEADING2 <sub-mode>" stores the mode and the sub-mode. Taken are
//                      ROVER [STATIC | UAV DEFAULT | UAV HIGHDYN | AUTOMOTIVE | SURVEY [MOW]],
//                      BASE [id] <lat> <lon> <height>, BASE [id] TIME <seconds> [<distance>],
//                      HEADING2 FIXLENGTH|STATIC|VARIABLELENGTH|LOWDYNAMIC|TRACTOR (any case);
//                      anything else -> response "PARSING FAILED", nothing stored
// A fresh receiver is a surveying rover with the heading sub-mode FIXLENGTH.
// Options (Context::option):
//   "mode.ack"        "normal" (default) | "error" (every MODE refused) | "none" (unanswered)
//   "mode.log"        "normal" (default) | "none" (the query unanswered)
//   "mode.chunkSize"  split each reply into chunks of this size (default 0: whole)
// State (Context::value): "mode/words", "mode/heading".

#include "recsim/family.h"
#include "recsim/sentences.h"

#include <QRegularExpression>

namespace recsim {
namespace families {

namespace {

const QString kWordsKey = QStringLiteral("mode/words");
const QString kHeadingKey = QStringLiteral("mode/heading");
const QByteArray kDefaultWords = "MODE ROVER SURVEY";
const QByteArray kDefaultHeading = "FIXLENGTH";

bool isNumber(const QByteArray &word, double min, double max)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!form.match(QString::fromLatin1(word)).hasMatch())
        return false;
    const double value = word.toDouble();
    return value >= min && value <= max;
}

bool isBaseId(const QByteArray &word)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,4}$"));
    return form.match(QString::fromLatin1(word)).hasMatch() && word.toInt() <= 4095;
}

// The words after "MODE"; choice words in any case.
bool acceptedMode(const QList<QByteArray> &w)
{
    const QByteArray kind = w.value(0).toUpper();
    if (kind == "ROVER") {
        const QByteArray rest = w.mid(1).join(' ').toUpper();
        return QList<QByteArray>{"", "STATIC", "UAV DEFAULT", "UAV HIGHDYN", "AUTOMOTIVE", "SURVEY", "SURVEY MOW"}
            .contains(rest);
    }
    if (kind == "HEADING2")
        return w.size() == 2
            && QList<QByteArray>{"FIXLENGTH", "STATIC", "VARIABLELENGTH", "LOWDYNAMIC", "TRACTOR"}.contains(w.at(1).toUpper());
    if (kind != "BASE")
        return false;
    // An identifier may stand before the position or before TIME.
    QList<QByteArray> rest = w.mid(1);
    if (rest.size() >= 2 && isBaseId(rest.at(0)) && (rest.size() == 4 || rest.at(1).toUpper() == "TIME"))
        rest.removeFirst();
    if (!rest.isEmpty() && rest.first().toUpper() == "TIME")
        return (rest.size() == 2 || rest.size() == 3) && isNumber(rest.at(1), 1, 86400)
            && (rest.size() == 2 || isNumber(rest.at(2), 0, 10));
    return rest.size() == 3 && isNumber(rest.at(0), -90, 90) && isNumber(rest.at(1), -180, 180)
        && isNumber(rest.at(2), -1000, 10000);
}

Reply shaped(Context &ctx, const QByteArray &bytes)
{
    Reply reply(bytes);
    reply.chunkSize = ctx.option(QStringLiteral("mode.chunkSize"), QStringLiteral("0")).toInt();
    return reply;
}

Replies modeLog(const QByteArray &, Context &ctx)
{
    if (ctx.option(QStringLiteral("mode.log"), QStringLiteral("normal")) == QLatin1String("none"))
        return {};
    const QByteArray words = ctx.value(kWordsKey, QString::fromLatin1(kDefaultWords)).toString().toLatin1();
    const QByteArray heading = ctx.value(kHeadingKey, QString::fromLatin1(kDefaultHeading)).toString().toLatin1();
    return {shaped(ctx, asciiLog("MODE,COM1,0,55.0,FINESTEERING,2200,1000.000,0,0,18", words + ",HEADING2 " + heading))};
}

Replies setMode(const QByteArray &line, Context &ctx)
{
    const QString ack = ctx.option(QStringLiteral("mode.ack"), QStringLiteral("normal"));
    if (ack == QLatin1String("none"))
        return {};
    const QByteArray command = line.trimmed();
    const QList<QByteArray> words = command.simplified().split(' ');
    const QList<QByteArray> modeWords = words.mid(1);
    if (ack == QLatin1String("error") || !acceptedMode(modeWords))
        return {shaped(ctx, commandResponse(command, "PARSING FAILED"))};
    if (modeWords.first().toUpper() == "HEADING2") {
        ctx.setValue(kWordsKey, QStringLiteral("MODE HEADING2"));
        ctx.setValue(kHeadingKey, QString::fromLatin1(modeWords.at(1).toUpper()));
    } else {
        ctx.setValue(kWordsKey, QString::fromLatin1(words.join(' ')));
    }
    return {shaped(ctx, commandResponse(command))};
}

} // namespace

Family mode()
{
    Family f;
    f.name = QStringLiteral("mode");
    f.rules << Rule{QStringLiteral("mode"), lineIs("mode"), modeLog, QString()};
    f.rules << Rule{QStringLiteral("MODE <words>"), matchesRegex(QStringLiteral("^\\s*MODE\\s+\\S")), setMode, QString()};
    return f;
}

} // namespace families
} // namespace recsim
