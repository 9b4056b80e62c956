/*
 * Turns one NMEA sentence at a time into a comma-separated text with a message id. A sentence must
 * pass the checksum before it is split at its commas and routed by its address. GSV sentences
 * gather in a cycle object, the only state kept between sentences; other accepted sentences become
 * a message at once. Such a message first closes the GSV cycle, so the satellite text leaves ahead
 * of it. A sentence refused for its checksum, field count or type changes nothing and leaves the
 * cycle open.
 */
#include "nmeatexts.h"

#include "commonhelpers.h"

#include <charconv>
#include <cmath>

namespace ostrevan {
namespace {

constexpr std::size_t kMaxText = 4095; // the caller's text area holds 4096 bytes with the NUL

// The fields are views into the caller's line, so they hold only while that line lives; whatever
// outlasts the call is copied with str(). Empty fields are kept, and an empty body still gives one
// empty field, so field 0 always exists.
std::vector<std::string_view> splitFields(std::string_view body)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = body.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(body.substr(start));
            return fields;
        }
        fields.push_back(body.substr(start, comma - start));
        start = comma + 1;
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool toDouble(std::string_view text, double &value)
{
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole field must be a number: "12x" fails because parsing stops before the end.
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

bool toInt(std::string_view text, int &value)
{
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Fixed notation with at most `decimals` digits after the point, trailing zeros dropped.
std::string formatDecimal(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A value too long for the buffer in fixed notation, such as 1e100, gives an empty text.
    if (result.ec != std::errc())
        return std::string();
    std::string text(buffer, result.ptr);
    // Only digits after a point may go: "48.11730000" becomes "48.1173" and "12.00000000" becomes
    // "12", while a text without a point, such as "100", keeps its zeros.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A tiny negative value rounds to "-0.000000" and is trimmed to "-0"; the sign is dropped
    // here.
    if (text == "-0")
        text = "0";
    return text;
}

std::string join(const std::vector<std::string> &values, char separator)
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            out.push_back(separator);
        out += values[i];
    }
    return out;
}

std::string str(std::string_view view) { return std::string(view); }

// Field i, or empty when the sentence is shorter.
std::string_view at(const std::vector<std::string_view> &fields, std::size_t i)
{
    return i < fields.size() ? fields[i] : std::string_view();
}

// Only "W" negates, so "003.1" with "W" gives "-3.1"; an empty or unreadable value stays empty
// instead of becoming 0.
std::string signedValue(std::string_view value, std::string_view direction)
{
    double v = 0;
    if (!toDouble(value, v))
        return std::string();
    if (direction == "W")
        v = -v;
    return formatDecimal(v, 6);
}

} // namespace

bool nmeaChecksumOk(std::string_view line)
{
    if (line.size() < 4 || line.front() != '$')
        return false;
    const std::size_t star = line.find('*');
    // The first star must be the third character from the end, so a second star or trailing bytes
    // such as a CR fail the sentence.
    if (star == std::string_view::npos || line.size() - star != 3)
        return false;
    const int high = hexDigit(line[star + 1]);
    const int low = hexDigit(line[star + 2]);
    if (high < 0 || low < 0)
        return false;
    return nmeaChecksum(line.data() + 1, int(star - 1)) == (high << 4 | low);
}

std::string decimalDegrees(std::string_view value, std::string_view hemisphere)
{
    double v = 0;
    if (!toDouble(value, v))
        return std::string();
    // The digits above the last two before the point are whole degrees and the rest is minutes:
    // 4807.038 gives d = 48 and 7.038 / 60 = 0.1173, so "48.1173", or "-48.1173" for "S".
    const double d = std::floor(v / 100.0);
    double degrees = d + (v - 100.0 * d) / 60.0;
    if (hemisphere == "S" || hemisphere == "W")
        degrees = -degrees;
    return formatDecimal(degrees, 8);
}

std::string talkerSystem(std::string_view talker)
{
    if (talker == "GP")
        return "GPS";
    if (talker == "GL")
        return "GLO";
    if (talker == "GA")
        return "GAL";
    if (talker == "GB" || talker == "BD")
        return "BDS";
    if (talker == "GQ" || talker == "QZ")
        return "QZSS";
    if (talker == "GI")
        return "NAVIC";
    return "GN";
}

std::string systemIdName(std::string_view systemId)
{
    static const char *const kNames[] = {"GPS", "GLO", "GAL", "BDS", "QZSS", "NAVIC"};
    // Exactly one hexadecimal digit is accepted; "0", "7" or "01" gives an empty name, which makes
    // the GSA branch fall back to the talker.
    if (systemId.size() != 1)
        return std::string();
    const int id = hexDigit(systemId[0]);
    if (id < 1 || id > 6)
        return std::string();
    return kNames[id - 1];
}

void GsvCycle::feed(const std::vector<std::string_view> &fields, std::vector<Message> &out)
{
    // $xxGSV,total,number,count{,prn,elevation,azimuth,cn0}[,signal]
    if (fields.size() < 4 || fields[0].size() != 5)
        return;
    const std::size_t groupFields = fields.size() - 4;
    // Satellites come in groups of four fields, with at most one signal field after them: 20
    // fields are four satellites without a signal, 21 the same with one. Any other remainder is a
    // damaged sentence.
    if (groupFields % 4 > 1)
        return;
    int total = 0;
    int number = 0;
    if (!toInt(fields[1], total) || !toInt(fields[2], number) || total < 1 || total > 99 || number < 1
        || number > total)
        return;
    const std::string_view talker = fields[0].substr(0, 2);
    const std::string_view signal = groupFields % 4 == 1 ? fields.back() : std::string_view();
    // The slash keeps a key from ever being empty, so it can't match the empty m_key that means no
    // sequence is in progress.
    const std::string key = str(talker) + "/" + str(signal);

    // Part 1 always starts afresh, dropping an unfinished sequence. The finish() call must come
    // before the assignments, since it also resets the key and the counters.
    if (number == 1) {
        if (m_done.count(key))
            finish(out); // the same sequence again: a new cycle
        m_key = key;
        m_total = total;
        m_next = 1;
        m_pending.clear();
    } else if (key != m_key || number != m_next || total != m_total) {
        // A gap, a changed total or a part of another sequence drops what was gathered. After 1 of
        // 3, a 3 of 3 finds m_next at 2 and is refused; with the key cleared, later parts are
        // refused too until a new part 1.
        m_key.clear();
        m_pending.clear();
        return;
    }

    const std::string system = talkerSystem(talker);
    // Stopping at whole groups leaves the signal field out of the satellites. Slots with an empty
    // number are skipped, and without a signal field the line ends in a comma.
    for (std::size_t g = 0; g + 4 <= groupFields; g += 4) {
        const std::string_view prn = fields[4 + g];
        if (prn.empty())
            continue;
        m_pending.push_back(system + "," + str(prn) + "," + str(fields[5 + g]) + "," + str(fields[6 + g]) + ","
                            + str(fields[7 + g]) + "," + str(signal));
    }
    ++m_next;
    if (number == total) {
        // Lines join the cycle only once the last part is in, so a partly received sequence never
        // reaches the output. Its key is recorded even if it held no satellites, so a repeat still
        // starts a new cycle.
        m_lines.insert(m_lines.end(), m_pending.begin(), m_pending.end());
        m_done.insert(m_key);
        m_key.clear();
        m_pending.clear();
    }
}

void GsvCycle::finish(std::vector<Message> &out)
{
    if (!m_lines.empty()) {
        Message message;
        message.id = IdGsv;
        for (const std::string &line : m_lines) {
            // The line feed counts too: with 4090 characters held, a 5-character line needs 6 and
            // would make 4096, so this line and all later ones are left out.
            const std::size_t needed = line.size() + (message.text.empty() ? 0 : 1);
            if (message.text.size() + needed > kMaxText)
                break; // whole lines only
            if (!message.text.empty())
                message.text.push_back('\n');
            message.text += line;
        }
        out.push_back(std::move(message));
    }
    clear();
}

void GsvCycle::clear()
{
    m_lines.clear();
    m_done.clear();
    m_key.clear();
    m_pending.clear();
    m_total = 0;
    m_next = 0;
}

void NmeaTexts::feedSentence(std::string_view line, std::vector<Message> &out)
{
    if (!nmeaChecksumOk(line))
        return;
    const std::vector<std::string_view> f = splitFields(line.substr(1, line.find('*') - 1));
    const std::string_view address = f[0];

    Message message;
    // Tested before the five-character rule, which would refuse this six-character address.
    if (address == "GYOACC") {
        // Time in field 2, angular rates in 3-5, accelerations in 7-9.
        if (f.size() != 15)
            return;
        message.id = IdGyoacc;
        message.text = join({str(f[2]), str(f[3]), str(f[4]), str(f[5]), str(f[7]), str(f[8]), str(f[9])}, ',');
    } else {
        if (address.size() != 5)
            return;
        const std::string_view talker = address.substr(0, 2);
        const std::string_view type = address.substr(2);
        if (type == "GSV") {
            m_gsv.feed(f, out);
            return;
        }
        if (type == "GGA") {
            if (f.size() < 15)
                return;
            message.id = IdGga;
            // Fields 10 and 12 are left out, and each coordinate merges with its hemisphere, so
            // fourteen fields become ten values.
            message.text = join({str(f[1]), decimalDegrees(f[2], f[3]), decimalDegrees(f[4], f[5]), str(f[6]),
                                 str(f[7]), str(f[8]), str(f[9]), str(f[11]), str(f[13]), str(f[14])},
                                ',');
        } else if (type == "RMC") {
            if (f.size() < 12)
                return;
            message.id = IdRmc;
            // Fields 12 and 13 may be absent; at() then gives empty values, so the text has ten
            // values for short and long sentences alike.
            message.text = join({str(f[1]), str(f[2]), decimalDegrees(f[3], f[4]), decimalDegrees(f[5], f[6]),
                                 str(f[7]), str(f[8]), str(f[9]), signedValue(f[10], f[11]), str(at(f, 12)),
                                 str(at(f, 13))},
                                ',');
        } else if (type == "GSA") {
            if (f.size() != 18 && f.size() != 19)
                return;
            message.id = IdGsa;
            std::vector<std::string> values;
            for (std::size_t i = 1; i <= 17; ++i)
                values.push_back(str(f[i]));
            // The system ID wins over the talker, as a "GN" talker doesn't name one system: ID 3
            // gives "GAL". Without a usable ID the talker decides, and "GN" stays "GN".
            std::string system = f.size() == 19 ? systemIdName(f[18]) : std::string();
            if (system.empty())
                system = talkerSystem(talker);
            values.push_back(system);
            message.text = join(values, ',');
        } else if (type == "GLL") {
            if (f.size() < 7)
                return;
            message.id = IdGll;
            message.text = join({decimalDegrees(f[1], f[2]), decimalDegrees(f[3], f[4]), str(f[5]), str(f[6]),
                                 str(at(f, 7))},
                                ',');
        } else if (type == "GST") {
            if (f.size() != 9)
                return;
            message.id = IdGst;
            message.text = join({str(f[1]), str(f[2]), str(f[3]), str(f[4]), str(f[5]), str(f[6]), str(f[7]),
                                 str(f[8])},
                                ',');
        } else if (type == "GBS") {
            if (f.size() < 9)
                return;
            message.id = IdGbs;
            message.text = join({str(f[1]), str(f[2]), str(f[3]), str(f[4]), str(f[5]), str(f[6]), str(f[7]),
                                 str(f[8]), str(at(f, 9)), str(at(f, 10))},
                                ',');
        } else if (type == "VTG") {
            if (f.size() < 9)
                return;
            message.id = IdVtg;
            // Takes every second field, leaving out the ones between the numbers; field 9 is empty
            // when absent.
            message.text = join({str(f[1]), str(f[3]), str(f[5]), str(f[7]), str(at(f, 9))}, ',');
        } else if (type == "ZDA") {
            if (f.size() != 7)
                return;
            message.id = IdZda;
            message.text = join({str(f[1]), str(f[2]), str(f[3]), str(f[4]), str(f[5]), str(f[6])}, ',');
        } else {
            return;
        }
    }
    if (message.text.size() > kMaxText)
        return; // a sentence that long is no real output
    // Must run before the push so that satellites gathered earlier keep their place in the output.
    // It stands after every refusal, so a rejected sentence can't split a GSV cycle.
    m_gsv.finish(out);
    out.push_back(std::move(message));
}

} // namespace ostrevan
