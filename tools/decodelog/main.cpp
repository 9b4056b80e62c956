// decodelog: feeds a recorded raw-data file through the receiver decoder's parsers and prints one
// JSON object per epoch (a change of the record's time of day), for golden-file tests and
// cross-checks with other decoders.
//
//   decodelog [--family N] [--raw] [--report-held] FILE|-
//
// By default comment lines ("#" not followed by a capital letter, as in annotated captures) are
// skipped and bare LF line ends become CR LF; --raw feeds the bytes unchanged. The file is read
// in pieces, so its size does not matter; one that cannot be read to its end is an error (exit 1).
// --report-held writes the bytes read and the most bytes held at once to stderr at the end.

#include "logfeeder.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

void writeLine(const QByteArray &json)
{
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    std::fputc('\n', stdout);
}

int usage()
{
    std::fprintf(stderr, "usage: decodelog [--family N] [--raw] [--report-held] FILE|-\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int family = 8;
    bool raw = false;
    bool reportHeld = false;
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
        } else if (arg == QLatin1String("--report-held")) {
            reportHeld = true;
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
        std::fprintf(stderr, "decodelog: cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return 1;
    }
    LogFeeder feeder(family, raw, writeLine);
    QString error;
    const bool complete = feeder.readAll(file, &error);
    if (reportHeld)
        std::fprintf(stderr, "decodelog: read %lld bytes, held at most %lld bytes\n",
                     static_cast<long long>(feeder.bytesRead()), static_cast<long long>(feeder.mostBytesHeld()));
    std::fflush(stdout);
    if (!complete) {
        std::fprintf(stderr, "decodelog: cannot read %s to its end: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    return 0;
}
