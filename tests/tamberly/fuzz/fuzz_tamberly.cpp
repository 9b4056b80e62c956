// libFuzzer target over the byte cutter, every line parser of the table pages and the MSM reader.
// Input: the first byte sets the chunk size the stream is fed in; the rest is the stream.

#include "frame/streamcutter.h"
#include "pages/msmsummary.h"
#include "tables/family/lineparsers.h"
#include "tables/family/tabledescriptors.h"
#include "tables/nmea/gsvstore.h"

#include <cstddef>
#include <cstdint>

using namespace lineparse;

namespace {

LineRule logRule(const char *prefix)
{
    return LineRule{prefix, 0, false, 0, LineRule::Body::AfterSemicolon, LineRule::Count::Exact};
}

struct Parsers
{
    SatVis2Stacker satvis2;
    EphemerisBurst gps{"#GPSEPHEMERISA,", 32, 20, true};
    EphemerisBurst glo{"#GLOEPHEMA,", 29, 20, false};
    GsvStore gsv;
};

void parseLine(Parsers &p, const QString &line, bool visible)
{
    for (int i = 0; i < fixedTableCount(); ++i) {
        const FixedTableDesc &desc = fixedTableAt(i);
        const FixedResult r = parseFixed(desc.rule, *desc.rowCount, line, visible);
        if (r.values.size() > *desc.rowCount)
            __builtin_trap();
    }
    parseSvnum(line, visible);
    for (ObservationKind kind : {ObservationKind::Range, ObservationKind::Rangeh, ObservationKind::Obsvm})
        parseObservations(kind, 200, line, visible);
    static const SatListSpec lists[] = {{logRule("#BESTSATSA,"), 4, 1, true},
                                        {logRule("#SATVISA,"), 7, 3, false},
                                        {logRule("#SATXYZ2A,"), 10, 1, false}};
    for (const SatListSpec &spec : lists) {
        const SatListResult r = parseSatList(spec, 70, line, visible);
        if (r.rows.size() > 70)
            __builtin_trap();
    }
    const SatVis2Stacker::Result s = p.satvis2.feed(line, visible);
    if (s.firstRow + s.rows.size() > SatVis2Stacker::kRows && !s.rows.isEmpty())
        __builtin_trap();
    parseDop(logRule("#PSRDOPA,"), line, visible);
    parseRtkdata(40, line, visible);
    p.gps.feed(line, visible);
    p.glo.feed(line, visible);
    // The table is rebuilt only after a stored sentence, as the page does.
    if (p.gsv.feed(line, visible) == Outcome::Taken)
        p.gsv.rows();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int chunk = 1 + data[0];
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));

    // The MSM reader also sees raw, possibly malformed frames that the cutter would never pass on.
    parseMsmFrame(stream);

    Parsers parsers;
    StreamCutter cutter;
    for (int pos = 0; pos < stream.size(); pos += chunk) {
        for (const StreamCutter::Piece &piece : cutter.feed(stream.mid(pos, chunk))) {
            if (piece.kind == StreamCutter::Kind::Frame) {
                if (const auto summary = parseMsmFrame(piece.bytes))
                    msmSummaryLine(*summary);
                continue;
            }
            const QString line = QString::fromUtf8(piece.bytes);
            parseLine(parsers, line, true);
            parseLine(parsers, line, false);
        }
    }
    return 0;
}
