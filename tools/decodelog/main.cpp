// decodelog: feeds a recorded raw-data file through the receiver decoder's parsers and prints one
// JSON object per epoch (a change of the record's time of day), for golden-file tests and
// cross-checks with other decoders.
//
//   decodelog [--family N] [--raw] FILE|-
//
// By default comment lines ("#" not followed by a capital letter, as in annotated captures) are
// skipped and bare LF line ends become CR LF; --raw feeds the bytes unchanged.

#include "jsonrecord.h"
#include "linedecoder.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

bool isCommentLine(const QByteArray &line)
{
    if (!line.startsWith('#'))
        return false;
    return line.size() == 1 || line.at(1) < 'A' || line.at(1) > 'Z';
}

QByteArray prepare(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 32);
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        const bool complete = end >= 0;
        if (!complete)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (isCommentLine(line) || (line.isEmpty() && !complete))
            continue;
        out += line;
        out += "\r\n";
    }
    return out;
}

void writeLine(const QByteArray &json)
{
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    std::fputc('\n', stdout);
}

int usage()
{
    std::fprintf(stderr, "usage: decodelog [--family N] [--raw] FILE|-\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int family = 8;
    bool raw = false;
    QString path;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--family") && i + 1 < args.size()) {
            bool ok = false;
            family = args.at(++i).toInt(&ok);
            if (!ok)
                return usage();
        } else if (arg == QLatin1String("--raw")) {
            raw = true;
        } else if (path.isEmpty() && (arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-')))) {
            path = arg;
        } else {
            return usage();
        }
    }
    if (path.isEmpty())
        return usage();

    QFile file;
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        std::fprintf(stderr, "decodelog: cannot read %s\n", qPrintable(path));
        return 1;
    }
    QByteArray bytes = file.readAll();
    if (!raw)
        bytes = prepare(bytes);

    LineDecoder decoder;
    decoder.setFamily(family);
    DecoderContext &ctx = decoder.context();
    // An epoch ends when a parser is about to write another time of day into the primary record.
    ctx.beforeTimeChange = [&decoder, &ctx](int antenna) {
        if (antenna == 0 && ctx.newData)
            writeLine(recordToJson(decoder.takeRecord(0)));
    };
    for (int offset = 0; offset < bytes.size(); offset += LineDecoder::kMaxChunk)
        decoder.feed(bytes.mid(offset, LineDecoder::kMaxChunk));
    decoder.flushPending();
    if (ctx.newData)
        writeLine(recordToJson(decoder.takeRecord(0)));
    std::fflush(stdout);
    return 0;
}
