#pragma once
// NMEA sentences to the stand-in's message texts (the forms listed in ostrevan.h). Plain C++.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevan {

struct Message
{
    uint32_t id = 0;
    std::string text;
};

enum MessageId : uint32_t {
    IdGga = 1, IdRmc, IdGsa, IdGsv, IdGll, IdGst, IdGbs, IdVtg, IdZda,
    IdGyoacc = 41,
};

// The sentence's checksum: "*" and exactly two hexadecimal digits ending the line, equal to the
// XOR of the bytes between "$" and "*". line runs from "$" to before CR LF.
bool nmeaChecksumOk(std::string_view line);

// Signed decimal degrees from ddmm.mmmm / dddmm.mmmm and a hemisphere ("S" and "W" negative);
// empty when the value is empty or not a number.
std::string decimalDegrees(std::string_view value, std::string_view hemisphere);

// System name of a talker ("GP" "GPS", "GL" "GLO", "GA" "GAL", "GB"/"BD" "BDS", "GQ"/"QZ" "QZSS",
// "GI" "NAVIC", otherwise "GN") and of an NMEA system ID (1-6, otherwise empty).
std::string talkerSystem(std::string_view talker);
std::string systemIdName(std::string_view systemId);

// Keeps the GSV sentences of one cycle: every GSV sequence (talker and signal, numbered 1..n)
// between two other messages. The cycle ends when another message comes or a sequence already in
// it starts again; then its satellites leave as one text, one line per satellite signal.
class GsvCycle
{
public:
    // One checked GSV sentence split into fields (field 0 the address). May end the previous cycle.
    void feed(const std::vector<std::string_view> &fields, std::vector<Message> &out);
    // Ends the cycle: its complete sequences leave as one message; an unfinished sequence is dropped.
    void finish(std::vector<Message> &out);
    void clear();

private:
    std::vector<std::string> m_lines;   // lines of the complete sequences of this cycle
    std::set<std::string> m_done;       // sequences complete in this cycle
    std::string m_key;                  // sequence in progress ("" none)
    int m_total = 0;
    int m_next = 0;
    std::vector<std::string> m_pending; // its lines so far
};

// Decodes checked sentences (from "$" to before CR LF) into messages.
class NmeaTexts
{
public:
    void feedSentence(std::string_view line, std::vector<Message> &out);
    // Another kind of message came: the GSV cycle is over.
    void endCycle(std::vector<Message> &out) { m_gsv.finish(out); }
    void clear() { m_gsv.clear(); }

private:
    GsvCycle m_gsv;
};

} // namespace ostrevan
