/*
 * Turns a receiver's byte stream into calls of the line parsers. feed() adds bytes to m_work,
 * splitLines() cuts complete lines off its front and cleans those with binary content, and the
 * lines queue in m_pending until one that is neither GSV nor GSA releases them. dispatchLine()
 * then picks the rule table of the family and runs the first parser whose test matches. What the
 * parsers find collects in the shared context until takeRecord() copies it out. The family has to
 * be set first, since the initial 0 selects no table.
 */
#include "linedecoder.h"

#include "logparsers.h"
#include "nmeaparsers.h"
#include "obsparsers.h"

#include <cstring>

namespace {

// Length of the valid UTF-8 sequence starting at p (2 to 4), 0 when none starts there.
int utf8SequenceLength(const unsigned char *p, const unsigned char *end, uint32_t *codePoint)
{
    const unsigned char lead = p[0];
    int length = 0;
    uint32_t cp = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only code points past
    // 0x10FFFF, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 for 0, the surrogate range and values past
    // 0x10FFFF.
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    *codePoint = cp;
    return length;
}

// Text of the bytes as the parsers see it: decoded as UTF-8 up to the first zero byte, then held as
// Latin-1 (bytes of broken sequences and characters beyond Latin-1 become '?').
// textEqualsBytes tells whether the decoded text has exactly as many characters as the bytes.
QByteArray decodedText(const char *data, int size, bool *textEqualsBytes)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(data);
    const unsigned char *end = p + size;
    const void *zero = std::memchr(p, '\0', static_cast<size_t>(size));
    bool equal = zero == nullptr;
    if (zero)
        end = static_cast<const unsigned char *>(zero);
    QByteArray text;
    text.reserve(static_cast<int>(end - p));
    while (p < end) {
        if (*p < 0x80) {
            text.append(static_cast<char>(*p++));
            continue;
        }
        uint32_t cp = 0;
        const int length = utf8SequenceLength(p, end, &cp);
        if (length == 0) {
            // One '?' per broken byte keeps the text as long as the bytes, so broken bytes alone
            // leave equal true.
            text.append('?');
            ++p;
            continue;
        }
        equal = false;
        // Past 0xFFFF two '?' are written, as many as the UTF-16 units such a character takes.
        if (cp <= 0xFF)
            text.append(static_cast<char>(cp));
        else
            text.append(cp > 0xFFFF ? "??" : "?");
        p += length;
    }
    if (textEqualsBytes)
        *textEqualsBytes = equal;
    return text;
}

bool isPlainAscii(const char *data, int size)
{
    // Eight bytes at a time: no byte with its top bit set and no zero byte.
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // memcpy because data may not be aligned for a 64-bit read.
        std::memcpy(&word, data + i, 8);
        const uint64_t highBits = word & 0x8080808080808080ull;
        // A zero byte minus 0x01 becomes 0xFF and ~0x00 keeps its top bit, so it is marked; 0x41
        // becomes 0x40 and is not. A borrow can mark a wrong byte only when a lower one is zero,
        // so the yes or no stays right.
        const uint64_t zeroBytes = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
        if (highBits | zeroBytes)
            return false;
    }
    for (; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == 0 || c >= 0x80)
            return false;
    }
    return true;
}

// A line that is not plain text (a zero byte, a multi-byte character) keeps only its part from
// the last '$' or '#' after its first byte; without one it is dropped (null result).
QByteArray takeLine(const char *data, int size)
{
    if (isPlainAscii(data, size))
        return QByteArray(data, size);
    bool equal = false;
    QByteArray text = decodedText(data, size, &equal);
    // A line whose only oddity is broken bytes is kept whole, with '?' in their place.
    if (equal || size < 3)
        return text;
    // Searching the raw bytes works because '$' and '#' never occur inside a valid multi-byte
    // sequence. Binary data followed by a "$GNGGA" sentence thus keeps just the sentence.
    for (int i = size - 1; i >= 1; --i) {
        if (data[i] == '$' || data[i] == '#')
            return decodedText(data + i, size - i, nullptr);
    }
    return QByteArray();
}

using Parser = void (*)(DecoderContext &, const QByteArray &);

enum class Test { StartsWith, Type, Gyoacc };

struct Rule
{
    Test test;
    const char *text;
    Parser parser;
};

bool matches(const Rule &rule, const QByteArray &line)
{
    switch (rule.test) {
    case Test::StartsWith:
        return line.startsWith(rule.text);
    case Test::Type:
        // Compares characters 3 to 5 only, so the talker does not matter: "$GPGGA" and "$GNGGA"
        // both match GGA.
        return line.size() >= 6 && std::memcmp(line.constData() + 3, rule.text, 3) == 0;
    case Test::Gyoacc:
        return line.size() >= 7 && std::memcmp(line.constData() + 1, "GYOACC", 6) == 0;
    }
    return false;
}

#define STARTS(text, parser) Rule{Test::StartsWith, text, parser}
#define TYPE(text, parser) Rule{Test::Type, text, parser}

// The first match wins, and a prefix also accepts longer names: "#BESTPOS" takes "#BESTPOSA". The
// comma in "#INSPVAA," ends the name and prevents that.
const Rule kFamilyA[] = {   // families 1 to 3
    STARTS("#INSPVAA,", parseINSPVA), STARTS("#RAWIMUXA", parseRAWIMUX), STARTS("#SATVISA", parseSATVIS),
    STARTS("#SATVIS2A", parseSATVIS2), STARTS("#OBSVMA", parseOBSVM), STARTS("#OBSVHA", parseOBSVH),
    STARTS("#RANGEA", parseRANGE), STARTS("#RANGEHA", parseRANGEH), STARTS("#SATELLITE", parseSATELLITE),
    STARTS("#SATSINFO", parseSATSINFO),
    TYPE("GGA", parseGGA), TYPE("GST", parseGST), TYPE("RMC", parseRMC), TYPE("GSV", parseGSV),
    TYPE("GSA", parseGSA), TYPE("HDT", parseHDT),
    STARTS("#BESTPOS", parseBESTPOS), STARTS("#BESTVEL", parseBESTVEL), STARTS("#BESTNAV", parseBESTNAV),
    STARTS("#HEADING", parseHEADING), STARTS("#NRVHEADING", parseNRVHEADING),
};

// No '#' log has a rule here, and this is the only table with the GYOACC test.
const Rule kFamilyB[] = {   // families 4 to 6
    TYPE("GGA", parseGGA), TYPE("GST", parseGST), TYPE("RMC", parseRMC), TYPE("GSV", parseGSV),
    TYPE("GSA", parseGSA), TYPE("HDT", parseHDT), Rule{Test::Gyoacc, "GYOACC", parseGYOACC},
};

const Rule kFamilyTiming[] = {   // family 7
    STARTS("#INSPVAA,", parseINSPVA), STARTS("#OBSVMA", parseOBSVM), STARTS("#OBSVHA", parseOBSVH),
    STARTS("#RANGEA", parseRANGE), STARTS("#RANGEHA", parseRANGEH),
    TYPE("HDT", parseHDT), TYPE("GGA", parseGGA), TYPE("GST", parseGST), TYPE("RMC", parseRMC),
    TYPE("GSV", parseGSV), TYPE("GSA", parseGSA),
};

const Rule kFamilyOther[] = {   // family 8: unlisted products and playback
    TYPE("GGA", parseGGA), TYPE("GST", parseGST), TYPE("RMC", parseRMC), TYPE("GSV", parseGSV),
    TYPE("GSA", parseGSA), TYPE("HDT", parseHDT),
    STARTS("#INSPVAA,", parseINSPVA), STARTS("#RAWIMUXA", parseRAWIMUX), STARTS("#SATVISA", parseSATVIS),
    STARTS("#SATVIS2A", parseSATVIS2), STARTS("#OBSVMA", parseOBSVM), STARTS("#OBSVHA", parseOBSVH),
    STARTS("#RANGEA", parseRANGE), STARTS("#RANGEHA", parseRANGEH), STARTS("#BESTVELA", parseBESTVEL),
    STARTS("#BESTPOS", parseBESTPOS), STARTS("#BESTNAV", parseBESTNAV), STARTS("#HEADING", parseHEADING),
    STARTS("#NRVHEADING", parseNRVHEADING),
};

#undef STARTS
#undef TYPE

template<size_t N>
bool dispatchWith(const Rule (&rules)[N], DecoderContext &ctx, const QByteArray &line)
{
    // True means that a test matched and its parser ran, not that the parser accepted the line.
    for (const Rule &rule : rules) {
        if (matches(rule, line)) {
            rule.parser(ctx, line);
            return true;
        }
    }
    return false;
}

bool isGsvOrGsa(const QByteArray &line)
{
    if (line.size() < 6)
        return false;
    const char *type = line.constData() + 3;
    return std::memcmp(type, "GSV", 3) == 0 || std::memcmp(type, "GSA", 3) == 0;
}

} // namespace

QList<QByteArray> splitLines(QByteArray &buffer)
{
    QList<QByteArray> lines;
    const char *data = buffer.constData();
    const int size = buffer.size();
    int start = 0;
    while (start < size) {
        const void *lf = nullptr;
        int from = start;
        // Find the next CR LF.
        int end = -1;
        while (from < size) {
            lf = std::memchr(data + from, '\n', static_cast<size_t>(size - from));
            if (!lf)
                break;
            const int pos = static_cast<int>(static_cast<const char *>(lf) - data);
            // A LF without a CR before it stays inside the line: "A\nB\r\nC" yields "A\nB\r\n" and
            // leaves "C". The test pos > start keeps the look-back within the current line.
            if (pos > start && data[pos - 1] == '\r') {
                end = pos + 1;
                break;
            }
            from = pos + 1;
        }
        if (end < 0)
            break;
        QByteArray line = takeLine(data + start, end - start);
        if (!line.isNull())
            lines.append(line);
        start = end;
    }
    // Removed once, after the loop, because data points into buffer while lines are being cut.
    if (start > 0)
        buffer.remove(0, start);
    // One slice goes per call: a remainder of 100,050 bytes keeps 50, one of 250,000 keeps
    // 150,000.
    if (buffer.size() > LineDecoder::kMaxUnfinishedLine)
        buffer.remove(0, LineDecoder::kMaxUnfinishedLine);
    return lines;
}

bool dispatchLine(DecoderContext &ctx, int family, const QByteArray &line)
{
    // Done before the family is looked at, so even a line that no parser takes closes the GSA
    // block.
    if (!isGsvOrGsa(line))
        ctx.gsaBlockOpen = false;
    switch (family) {
    case 1: case 2: case 3:
        return dispatchWith(kFamilyA, ctx, line);
    case 4: case 5: case 6:
        return dispatchWith(kFamilyB, ctx, line);
    case 7:
        return dispatchWith(kFamilyTiming, ctx, line);
    case 8:
        return dispatchWith(kFamilyOther, ctx, line);
    default:
        return false;
    }
}

void LineDecoder::feed(const QByteArray &bytes)
{
    m_work.append(bytes);
    // Trimming comes before cutting, so an overflow can cost whole old lines and the front of
    // another.
    if (m_work.size() > kMaxWorkBuffer)
        m_work.remove(0, m_work.size() - kMaxWorkBuffer);
    m_pending.append(splitLines(m_work));
    if (!m_pending.isEmpty()) {
        // Finds the last line that is not GSV or GSA; everything up to it is dispatched in order.
        // For GGA, GSV, RMC, GSV, GSV that is index 2, so three lines go out and two wait for the
        // rest of their burst. With only GSV and GSA lines last ends at -1 and all wait.
        int last = m_pending.size() - 1;
        while (last >= 0 && isGsvOrGsa(m_pending.at(last)))
            --last;
        if (last >= 0) {
            for (int i = 0; i <= last; ++i)
                dispatchLine(m_ctx, m_family, m_pending.at(i));
            m_pending.erase(m_pending.begin(), m_pending.begin() + last + 1);
        }
    }
    // Of 300 held lines the oldest 44 are dropped without being parsed.
    if (m_pending.size() > kMaxPendingLines)
        m_pending.erase(m_pending.begin(), m_pending.end() - kMaxPendingLines);
}

void LineDecoder::decodeLines(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines)
        dispatchLine(m_ctx, m_family, line);
}

void LineDecoder::flushPending()
{
    // The list is emptied before parsing, so callbacks run by the parsers already see it empty. An
    // unfinished line in m_work is not touched.
    const QList<QByteArray> pending = m_pending;
    m_pending.clear();
    decodeLines(pending);
}

PosResultInfo LineDecoder::takeRecord(int antenna)
{
    // antenna indexes the array unchecked and must be 0 or 1. The copy has to be made before the
    // tables are reset.
    PosResultInfo &rec = m_ctx.records[antenna];
    PosResultInfo copy = rec;
    rec.gsvSats.reset();
    rec.logSats.reset();
    rec.satsUsed = -1;
    m_ctx.newData = false;
    return copy;
}

void LineDecoder::reset()
{
    m_work.clear();
    m_ctx.resetRecords();
    m_ctx.newData = false;
}
