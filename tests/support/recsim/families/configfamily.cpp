/*
 * Answers the receiver's configuration and output-log commands from one table of settings and one
 * list of active logs. settings() builds the constant table once; listing() walks it to print the
 * configuration, and setting() checks a command against it. What a command changes is kept in the
 * Context under the keys of stateKey(), and the listing falls back to the table's default where
 * nothing is stored. Log lines pass isLogLine() and logLine() into a stored list that logList()
 * prints and unlog() empties. Replies go through shaped(), which applies the delay and chunk
 * options, and config() ties matchers to handlers.
 */
#include "recsim/families/configfamily.h"

#include "recsim/sentences.h"

#include <QRegularExpression>
#include <functional>

namespace recsim {
namespace families {

namespace {

// Settings are stored as "config/<KEY>" or "config/<KEY>/<SLOT>" with the key in capitals, so they
// cannot collide with the log list's "config/loglist" below.
const QByteArray kStatePrefix = "config/";

// The words of a command after its key; a word in double quotes ("MY ANT") is one word and keeps
// its quotes.
using Values = QList<QByteArray>;

// One setting of the receiver's configuration table.
struct Setting
{
    // Must be in capitals: setting() upper-cases the command's key and findSetting() compares it
    // exactly.
    QByteArray key;
    // The key's lines in listing order, as (slot, what a fresh receiver lists). A key with one
    // line has the slot "". A line with nothing to list at first is listed once it is set.
    QList<QPair<QByteArray, QByteArray>> defaults;
    // True when the receiver takes these values.
    std::function<bool(const Values &)> accepts;
    // The line of the key that a command replaces (none: the key's only line).
    std::function<QByteArray(const Values &)> slotOf;
    // The values as the receiver lists them (none: as sent).
    std::function<Values(const Values &)> stored;
    // False for a command that acts once and changes no setting (none: every command is kept).
    std::function<bool(const Values &)> kept;
    // When false, the key is left out of the listing, and setting() acknowledges its commands
    // without storing anything.
    bool listed = true;
    // The key of the listing lines when it differs from the command's ("NMEAVERSION" lists
    // "CONFIG NMEA0183 ...").
    QByteArray listKey;
};

// Used for the head of a listing line and in configDefaults(). Command lookup, stored state and
// the "config.refuse" option go by Setting::key instead.
QByteArray listedKey(const Setting &s)
{
    return s.listKey.isEmpty() ? s.key : s.listKey;
}

// --- value rules (receivers read words in any case) ---
bool is(const QByteArray &word, const QByteArray &expected)
{
    // Only the received word is upper-cased, so the expected text must already be in capitals; the
    // same holds for the choices of oneOf().
    return word.toUpper() == expected;
}

bool oneOf(const QByteArray &word, const QList<QByteArray> &choices)
{
    return choices.contains(word.toUpper());
}

bool number(const QByteArray &word, double min, double max)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!form.match(QString::fromLatin1(word)).hasMatch())
        return false;
    const double value = word.toDouble();
    return value >= min && value <= max;
}

bool integer(const QByteArray &word, qint64 min, qint64 max)
{
    bool ok = false;
    const qint64 value = word.toLongLong(&ok);
    // toLongLong() reads "+5" as 5, so the plus sign is refused separately. Text such as "1.0" or
    // a number too large for 64 bits leaves ok false.
    return ok && !word.startsWith('+') && value >= min && value <= max;
}

// Up to 31 printable characters without quote, comma or asterisk; blanks only when quoted.
bool antennaText(const QByteArray &word, bool quotedAllowed)
{
    // The quotes come off before the length check, so a quoted word may be 33 bytes long in all,
    // and a pair of quotes around nothing is refused as empty. A lone quote character is too short
    // to count as quoted and fails in the loop below.
    QByteArray text = word;
    const bool quoted = quotedAllowed && text.size() >= 2 && text.startsWith('"') && text.endsWith('"');
    if (quoted)
        text = text.mid(1, text.size() - 2);
    if (text.isEmpty() || text.size() > 31)
        return false;
    // Bytes above 0x7F are refused whether char is signed or not: as signed values they are
    // negative and fall below 0x20, as unsigned ones they exceed 0x7E.
    for (const char c : qAsConst(text)) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == ',' || c == '*' || (c == ' ' && !quoted))
            return false;
    }
    return true;
}

bool ipv4(const QByteArray &word)
{
    const QList<QByteArray> parts = word.split('.');
    if (parts.size() != 4)
        return false;
    // The count of four is not enough: split() keeps empty parts, so "1..2.3" also yields four and
    // is refused here for the empty one.
    for (const QByteArray &part : parts) {
        if (part.isEmpty() || part.size() > 3 || !integer(part, 0, 255))
            return false;
    }
    return true;
}

std::function<bool(const Values &)> anyValues()
{
    return [](const Values &v) { return !v.isEmpty(); };
}

std::function<bool(const Values &)> singleChoice(const QList<QByteArray> &choices)
{
    // The choices are captured by copy because the returned function lives on in the settings
    // table, long after this call has ended.
    return [choices](const Values &v) { return v.size() == 1 && oneOf(v.at(0), choices); };
}

QByteArray firstWordSlot(const Values &v)
{
    // Serves as slotOf where each command's first word names its line. The word must match a slot
    // in the key's defaults, or the value would be stored where listing() never looks; setting()
    // runs accepts first, which keeps other words out.
    return v.value(0).toUpper();
}

Setting simple(const QByteArray &key, const QByteArray &values, std::function<bool(const Values &)> accepts)
{
    Setting s;
    s.key = key;
    // One line in the slot "": simple("COM1", "115200", rate) gives "CONFIG COM1 115200", stored
    // under "config/COM1" once a command changes it. The default is the whole command text, in the
    // form setting() stores.
    s.defaults = {{QByteArray(), "CONFIG " + key + ' ' + values}};
    s.accepts = std::move(accepts);
    return s;
}

// ---- The option panels' settings: ionosphere model, multipath, geoid undulation, IMU lever arm,
// network ports ICOM1-3, signal group, PPS, PPP, protocol versions and SBAS. Listed before the
// serial ports, in this order. ----

bool undulationValue(const QByteArray &word)
{
    // The pattern adds a limit that number() lacks, at most four decimals: "12.3456" passes and
    // "12.34567" does not. The range is still checked by number().
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,4})?$"));
    return is(word, "AUTO") || (form.match(QString::fromLatin1(word)).hasMatch() && number(word, -1000, 1000));
}

// "0" switches a time-out off; otherwise it lies within min..max.
bool timeoutValue(const QByteArray &word, qint64 min, qint64 max)
{
    // With 90 and 180 as limits, "0", "90" and "180" pass, while "60" fails.
    return integer(word, 0, 0) || integer(word, min, max);
}

Setting icom(const QByteArray &key)
{
    // The number of words selects the form: "DISABLE" alone, protocol and port, or protocol, IPv4
    // address and port. Ports run from 1 to 65535, so port 0 is refused.
    return simple(key, "DISABLE", [](const Values &v) {
        if (v.size() == 1)
            return is(v.at(0), "DISABLE");
        const bool protocol = oneOf(v.value(0), {"TCP", "UDP"});
        if (v.size() == 2)
            return protocol && integer(v.at(1), 1, 65535);
        return v.size() == 3 && protocol && ipv4(v.at(1)) && integer(v.at(2), 1, 65535);
    });
}

QList<Setting> optionPanelSettings()
{
    QList<Setting> t;
    Setting nmea = simple("NMEA0183", "V410", singleChoice({"V410", "V411"}));
    // The command keeps its own name: "CONFIG NMEA0183 V411" is stored under "config/NMEA0183" and
    // listed as "CONFIG,NMEAVERSION,CONFIG NMEA0183 V411".
    nmea.listKey = "NMEAVERSION";
    t << nmea;
    Setting b1cb2a = simple("RTCMB1CB2A", "ENABLE", singleChoice({"ENABLE", "DISABLE"}));
    // The listing spells this key with a small "a". The command key has to stay in capitals to be
    // found, so the spelling is given as listKey.
    b1cb2a.listKey = "RTCMB1CB2a";
    t << b1cb2a;
    t << simple("IONMODE", "GPSK8", singleChoice({"GPSK8", "GALNTCM"}));
    t << simple("MMP", "DISABLE", singleChoice({"ENABLE", "DISABLE"}));
    t << simple("UNDULATION", "AUTO", [](const Values &v) { return v.size() == 1 && undulationValue(v.at(0)); });
    t << simple("IMUTOANT", "OFFSET 0.000 0.000 0.000 0.000 0.000 0.000", [](const Values &v) {
        if (v.size() != 7 || !is(v.at(0), "OFFSET"))
            return false;
        for (int i = 1; i < 7; ++i) {
            if (!number(v.at(i), -100, 100))
                return false;
        }
        return true;
    });
    Setting icom1 = icom("ICOM1");
    // Replaces just the fresh line that icom() set to DISABLE; the rule for accepted values stays
    // the shared one.
    icom1.defaults = {{QByteArray(), "CONFIG ICOM1 TCP 3001"}};
    t << icom1 << icom("ICOM2") << icom("ICOM3");
    t << simple("SIGNALGROUP", "2", [](const Values &v) {
        // The size is tested before v.at(1) is read, since a command with one value has no second
        // word to look at.
        return (v.size() == 1 || v.size() == 2) && integer(v.at(0), 0, 8) && (v.size() == 1 || oneOf(v.at(1), {"0", "5", "6"}));
    });
    t << simple("PPS", "ENABLE GPS POSITIVE 500000 1000 0 0", [](const Values &v) {
        // Either "DISABLE" alone or all seven values: an ENABLE with some of them left out is
        // refused rather than filled up from defaults.
        if (v.size() == 1)
            return is(v.at(0), "DISABLE");
        const auto delay = [](const QByteArray &w) { return integer(w, -32768, 32767); };
        return v.size() == 7 && oneOf(v.at(0), {"ENABLE", "ENABLE2", "ENABLE3"}) && oneOf(v.at(1), {"GPS", "BDS", "GAL", "GLO"})
            && oneOf(v.at(2), {"POSITIVE", "NEGATIVE"}) && integer(v.at(3), 0, 999999999)
            && oneOf(v.at(4), {"50", "100", "200", "500", "1000", "2000", "5000", "10000", "20000"}) && delay(v.at(5))
            && delay(v.at(6));
    });

    Setting ppp;
    ppp.key = "PPP";
    ppp.defaults = {{"MODE", "CONFIG PPP ENABLE B2B-PPP"},
                    {"DATUM", "CONFIG PPP DATUM PPPORIGINAL"},
                    {"TIMEOUT", "CONFIG PPP TIMEOUT 120"},
                    {"CONVERGE", "CONFIG PPP CONVERGE 10 15"}};
    ppp.accepts = [](const Values &v) {
        const QByteArray what = v.value(0).toUpper();
        if (what == "ENABLE")
            return v.size() == 2 && oneOf(v.at(1), {"B2B-PPP", "E6-HAS", "SSR-RX"});
        if (what == "DATUM")
            return v.size() == 2 && oneOf(v.at(1), {"WGS84", "PPPORIGINAL"});
        if (what == "TIMEOUT")
            return v.size() == 2 && timeoutValue(v.at(1), 90, 180);
        if (what == "CONVERGE")
            return v.size() == 3 && number(v.at(1), 0, 10000) && number(v.at(2), 0, 10000);
        return v.size() == 1 && what == "DISABLE";
    };
    // ENABLE and DISABLE share the slot "MODE", so one replaces the other in the listing while
    // datum, time-out and convergence lines stay. "CONFIG PPP TIMEOUT 90" goes to
    // "config/PPP/TIMEOUT" instead.
    ppp.slotOf = [](const Values &v) {
        const QByteArray what = firstWordSlot(v);
        return QList<QByteArray>{"DATUM", "TIMEOUT", "CONVERGE"}.contains(what) ? what : QByteArray("MODE");
    };
    // The receiver lists the service in capitals ("B2B-PPP").
    ppp.stored = [](const Values &v) {
        // Applies to each word, so "ppp enable e6-has" is listed as "CONFIG PPP ENABLE E6-HAS".
        // Settings without a stored function keep the case in which the values were sent.
        Values upper;
        for (const QByteArray &word : v)
            upper << word.toUpper();
        return upper;
    };
    t << ppp;

    Setting sbas;
    sbas.key = "SBAS";
    sbas.defaults = {{"MODE", "CONFIG SBAS DISABLE"}, {"TIMEOUT", "CONFIG SBAS TIMEOUT 1200"}};
    sbas.accepts = [](const Values &v) {
        const QByteArray what = v.value(0).toUpper();
        if (what == "ENABLE")
            return v.size() == 2
                && oneOf(v.at(1), {"AUTO", "WAAS", "GAGAN", "MSAS", "EGNOS", "SDCM", "ASECNA", "KASS", "SPAN", "BDS"});
        if (what == "TIMEOUT")
            return v.size() == 2 && timeoutValue(v.at(1), 120, 1800);
        return v.size() == 1 && what == "DISABLE";
    };
    // As with PPP, the service line and the time-out are replaced independently: SBAS DISABLE
    // leaves a time-out set earlier in the listing.
    sbas.slotOf = [](const Values &v) { return is(v.value(0), "TIMEOUT") ? QByteArray("TIMEOUT") : QByteArray("MODE"); };
    t << sbas;
    return t;
}

// ---- end of the option panels' settings ----

const QList<Setting> &settings()
{
    // Built on first use and constant from then on, so the pointers findSetting() hands out stay
    // valid and one receiver's commands cannot alter another's defaults. The order of the
    // insertions is the order of the listing.
    static const QList<Setting> table = [] {
        const QList<QByteArray> onOff = {"ENABLE", "DISABLE"};
        QList<Setting> t;
        t << simple("ANTENNA", "POWERON", anyValues());
        Setting rtk;
        rtk.key = "RTK";
        // The empty texts reserve a place: once "CONFIG RTK MMPL 1" is accepted its line appears
        // last among the RTK lines, whatever the order of the commands. A slot that accepts and
        // slotOf can produce must be named here to be listed.
        rtk.defaults = {{"MODE", ""},
                        {"TIMEOUT", "CONFIG RTK TIMEOUT 300"},
                        {"RELIABILITY", ""},
                        {"CN0THD", ""},
                        {"MMPL", ""}};
        rtk.accepts = [](const Values &v) {
            const QByteArray what = v.value(0).toUpper();
            if (what == "TIMEOUT")
                return v.size() == 2 && integer(v.at(1), 0, 1800);
            if (what == "RELIABILITY")
                return v.size() == 3 && integer(v.at(1), 1, 4) && integer(v.at(2), 1, 4);
            if (what == "CN0THD" || what == "MMPL")
                return v.size() == 2 && integer(v.at(1), 0, 1);
            // These three fall into the slot "MODE". DISABLE and USER_DEFAULTS become the listed
            // mode line, whereas RESET is acknowledged and dropped by the kept rule below.
            return v.size() == 1 && oneOf(what, {"RESET", "DISABLE", "USER_DEFAULTS"});
        };
        rtk.slotOf = [](const Values &v) {
            const QByteArray what = firstWordSlot(v);
            return QList<QByteArray>{"TIMEOUT", "RELIABILITY", "CN0THD", "MMPL"}.contains(what) ? what : QByteArray("MODE");
        };
        // A reset restarts the solution; the settings stay.
        rtk.kept = [](const Values &v) { return !is(v.value(0), "RESET"); };
        t << rtk;
        t << simple("DGPS", "TIMEOUT 300",
                    [](const Values &v) { return v.size() == 2 && is(v.at(0), "TIMEOUT") && integer(v.at(1), 0, 1800); });
        t << simple("AGNSS", "DISABLE", singleChoice(onOff));
        t << simple("PSRPOSBIAS", "DISABLE", singleChoice(onOff));
        t << simple("PSRVELDRPOS", "ENABLE", singleChoice(onOff));
        t << simple("RTCMCLOCKOFFSET", "ENABLE", singleChoice(onOff));

        Setting standalone = simple("STANDALONE", "DISABLE", [](const Values &v) {
            // One, two or four values: a switch alone, ENABLE with a whole number from 3 to 100,
            // or ENABLE with three coordinates. Three values match no form and are refused.
            if (v.size() == 1)
                return oneOf(v.at(0), {"ENABLE", "DISABLE"});
            if (!is(v.value(0), "ENABLE"))
                return false;
            if (v.size() == 2)
                return integer(v.at(1), 3, 100);
            return v.size() == 4 && number(v.at(1), -1e8, 1e8) && number(v.at(2), -1e8, 1e8)
                && number(v.at(3), -1e8, 1e8);
        });
        // Switched on without a start position, the receiver lists the zero position it starts from.
        standalone.stored = [](const Values &v) {
            // "CONFIG STANDALONE ENABLE" is thus listed as "CONFIG STANDALONE ENABLE 0 0 0", but
            // "ENABLE 30" and "DISABLE" stay as sent.
            return v.size() == 1 && is(v.at(0), "ENABLE") ? Values{v.at(0), "0", "0", "0"} : v;
        };
        t << standalone;
        t << simple("RTCMPHASERATE", "POSITIVE", singleChoice({"POSITIVE", "NEGATIVE"}));
        t << simple("ANTIJAM", "AUTO", singleChoice({"AUTO", "FORCE", "DISABLE"}));
        t << simple("ANTENNADELTAHEN", "0.0000 0.0000 0.0000", [](const Values &v) {
            return v.size() == 3 && number(v.at(0), 0, 6.5535) && number(v.at(1), 0, 100) && number(v.at(2), 0, 100);
        });
        t << simple("BASEANTENNAMODEL", "ADVNULLANTENNA a0001 0 NO", [](const Values &v) {
            // A quoted antenna name with blanks still counts as one of the four values, because
            // words() keeps it together. The second word may not be quoted.
            return v.size() == 4 && antennaText(v.at(0), true) && antennaText(v.at(1), false)
                && integer(v.at(2), 0, 255) && oneOf(v.at(3), {"NO", "USER"});
        });
        t << simple("PVTALG", "MULTI", singleChoice({"SINGLE", "AUTO", "MULTI"}));
        Setting reset = simple("ALGRESET", QByteArray(), singleChoice({"RTK1", "RTK2", "HEADING", "PPP", "ADR"}));
        // Every ALGRESET command acts once, so the whole key is unlisted; RTK needs the finer kept
        // rule because just one of its commands is like this.
        reset.listed = false;
        t << reset;
        t << simple("ETH1", "DHCP", [](const Values &v) {
            if (v.size() == 1)
                return is(v.at(0), "DHCP");
            return v.size() == 4 && ipv4(v.at(0)) && ipv4(v.at(1)) && ipv4(v.at(2)) && ipv4(v.at(3));
        });
        const auto event = [](const Values &v) {
            if (v.size() == 1)
                return is(v.at(0), "DISABLE");
            // The size check stands before v.at(1) and v.at(2) so that neither is read past the
            // end. v.at(0) needs no check, as setting() refuses a command without values before it
            // calls accepts. The optional third value runs from 2 to 3599999.
            return is(v.at(0), "ENABLE") && (v.size() == 2 || v.size() == 3) && oneOf(v.at(1), {"POSITIVE", "NEGATIVE"})
                && (v.size() == 2 || integer(v.at(2), 2, 3599999));
        };
        t << simple("EVENT", "DISABLE", event);
        t << simple("EVENT2", "DISABLE", event);

        Setting heading;
        heading.key = "HEADING";
        heading.defaults = {{"MODE", "CONFIG HEADING FIXLENGTH"},
                            {"OFFSET", "CONFIG HEADING OFFSET 0.0 0.0"},
                            {"RELIABILITY", "CONFIG HEADING RELIABILITY 3"},
                            {"LENGTH", "CONFIG HEADING LENGTH 0.0 0.0"}};
        heading.accepts = [](const Values &v) {
            const QByteArray what = v.value(0).toUpper();
            if (what == "OFFSET")
                return v.size() == 3 && number(v.at(1), -180, 180) && number(v.at(2), -90, 90);
            if (what == "RELIABILITY")
                return v.size() == 2 && integer(v.at(1), 1, 4);
            if (what == "LENGTH")
                return v.size() == 3 && number(v.at(1), 0, 1e6) && number(v.at(2), 0, 1e6);
            return v.size() == 1 && oneOf(what, {"FIXLENGTH", "STATIC", "VARIABLELENGTH", "LOWDYNAMIC", "TRACTOR"});
        };
        // The five mode words replace one another in one line; OFFSET, RELIABILITY and LENGTH have
        // lines of their own that a change of mode leaves alone.
        heading.slotOf = [](const Values &v) {
            const QByteArray what = firstWordSlot(v);
            return QList<QByteArray>{"OFFSET", "RELIABILITY", "LENGTH"}.contains(what) ? what : QByteArray("MODE");
        };
        t << heading;

        Setting smooth;
        smooth.key = "SMOOTH";
        smooth.defaults = {{"RTKHEIGHT", "CONFIG SMOOTH RTKHEIGHT 0"},
                           {"HEADING", "CONFIG SMOOTH HEADING 10"},
                           {"PSRVEL", "CONFIG SMOOTH PSRVEL DISABLE"}};
        smooth.accepts = [](const Values &v) {
            const QByteArray what = v.value(0).toUpper();
            if (what == "PSRVEL")
                return v.size() == 2 && oneOf(v.at(1), {"ENABLE", "DISABLE"});
            return v.size() == 2 && oneOf(what, {"HEADING", "RTKHEIGHT"}) && integer(v.at(1), 0, 100);
        };
        // There is no mode line here: each accepted first word is itself the name of a slot, so no
        // fallback to "MODE" is needed.
        smooth.slotOf = firstWordSlot;
        t << smooth;

        // INS is off at first; its other lines are listed once set. ENABLE is spelled RESET.
        Setting ins;
        ins.key = "INS";
        ins.defaults = {{"MODE", "CONFIG INS DISABLE"}, {"ANGLE", ""},   {"TIMEOUT", ""},
                        {"ALIGNMENTVEL", ""},           {"AZIMUTH", ""}, {"ATTITUDE", ""}};
        ins.accepts = [](const Values &v) {
            const QByteArray what = v.value(0).toUpper();
            // The lower bound is above zero, so a deviation of 0 is refused, as is any negative
            // one.
            const auto deviation = [](const QByteArray &w) { return number(w, 0.0002778, 45); };
            if (what == "ANGLE")
                return v.size() == 4 && integer(v.at(1), 0, 36000) && integer(v.at(2), 0, 36000)
                    && integer(v.at(3), 0, 36000);
            if (what == "TIMEOUT")
                return v.size() == 2 && integer(v.at(1), 0, 3600);
            if (what == "ALIGNMENTVEL")
                return v.size() == 2 && number(v.at(1), 0, 100);
            if (what == "AZIMUTH")
                return v.size() == 3 && number(v.at(1), 0, 360) && deviation(v.at(2));
            if (what == "ATTITUDE")
                return v.size() == 7 && number(v.at(1), 0, 360) && number(v.at(2), -90, 90) && number(v.at(3), -90, 90)
                    && deviation(v.at(4)) && deviation(v.at(5)) && deviation(v.at(6));
            return v.size() == 1 && oneOf(what, {"RESET", "DISABLE"});
        };
        // RESET and DISABLE share "MODE", so after "CONFIG INS RESET" the listing shows that text
        // in place of "CONFIG INS DISABLE".
        ins.slotOf = [](const Values &v) {
            const QByteArray what = firstWordSlot(v);
            return QList<QByteArray>{"ANGLE", "TIMEOUT", "ALIGNMENTVEL", "AZIMUTH", "ATTITUDE"}.contains(what)
                ? what
                : QByteArray("MODE");
        };
        t << ins;
        Setting insSolution;
        insSolution.key = "INSSOL";
        // Although the key has a single line, its slot must be named: firstWordSlot() yields
        // "OFFSET", so the value is stored under "config/INSSOL/OFFSET", and a slot "" would make
        // the listing read "config/INSSOL".
        insSolution.defaults = {{"OFFSET", ""}};
        insSolution.accepts = [](const Values &v) {
            return v.size() == 4 && is(v.at(0), "OFFSET") && number(v.at(1), -100, 100) && number(v.at(2), -100, 100)
                && number(v.at(3), -100, 100);
        };
        insSolution.slotOf = firstWordSlot;
        t << insSolution;

        t << optionPanelSettings();

        const auto rate = singleChoice({"9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"});
        t << simple("COM1", "115200", rate);
        t << simple("COM2", "115200", rate);
        t << simple("COM3", "115200", rate);
        return t;
    }();
    return table;
}

// Returns null for an unknown key; setting() tests that first and answers "PARSING FAILED". The
// key has to be passed in capitals.
const Setting *findSetting(const QByteArray &key)
{
    for (const Setting &s : settings()) {
        if (s.key == key)
            return &s;
    }
    return nullptr;
}

QString stateKey(const Setting &s, const QByteArray &slot)
{
    // For example "config/RTK/TIMEOUT" for a key with several lines and "config/COM1" for one with
    // the slot "". setting() writes and listing() reads through this function, so a changed format
    // stays consistent between them.
    return QString::fromLatin1(kStatePrefix + s.key + (slot.isEmpty() ? QByteArray() : '/' + slot));
}

// Words separated by blanks; a word that begins with a double quote runs to the closing quote.
Values words(const QByteArray &text)
{
    Values out;
    int i = 0;
    // "CONFIG BASEANTENNAMODEL "MY ANT" a1 0 NO" gives six words. Runs of blanks count as one
    // separator, so no empty words arise. A quote is special just at the start of a word: A"B C"
    // splits at the blank.
    while (i < text.size()) {
        while (i < text.size() && text.at(i) == ' ')
            ++i;
        if (i >= text.size())
            break;
        int end = i;
        if (text.at(i) == '"') {
            end = text.indexOf('"', i + 1);
            // Without a closing quote the word takes the rest of the text; end + 1 otherwise
            // includes the closing quote, which antennaText() relies on to recognise a quoted
            // word.
            end = end < 0 ? text.size() : end + 1;
        } else {
            while (end < text.size() && text.at(end) != ' ')
                ++end;
        }
        out << text.mid(i, end - i);
        i = end;
    }
    return out;
}

int intOption(Context &ctx, const char *key)
{
    // An option that is not set, or whose text is no number, gives 0.
    return ctx.option(QString::fromLatin1(key), QStringLiteral("0")).toInt();
}

Reply shaped(Context &ctx, const QByteArray &bytes)
{
    Reply reply(bytes, intOption(ctx, "config.delayMs"));
    reply.chunkSize = intOption(ctx, "config.chunkSize");
    reply.chunkGapMs = intOption(ctx, "config.chunkGapMs");
    return reply;
}

Replies listing(const QByteArray &, Context &ctx)
{
    if (ctx.option(QStringLiteral("config.listing"), QStringLiteral("normal")) == QLatin1String("none"))
        return {};
    QByteArray between = ctx.option(QStringLiteral("config.interleave")).toLatin1();
    // The added line end keeps the interleaved text from merging with the next sentence. It goes
    // between listed lines, not before the first or after the last.
    if (!between.isEmpty() && !between.endsWith("\r\n"))
        between += "\r\n";
    // Names are compared with the listed key, so "nmeaversion" selects that line and "nmea0183"
    // does not. They are not trimmed, so the commas must stand without blanks around them.
    const QStringList lowerCase =
        ctx.option(QStringLiteral("config.lowercase")).toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
    QByteArray out;
    for (const Setting &s : settings()) {
        if (!s.listed)
            continue;
        const QByteArray key = listedKey(s);
        const bool lower = lowerCase.contains(QString::fromLatin1(key.toUpper()));
        for (const auto &line : s.defaults) {
            // The default applies until a command has stored something for the slot. If that
            // leaves an empty text, as for the RTK mode on a fresh receiver, the line is skipped.
            const QByteArray stored = ctx.value(stateKey(s, line.first), QString::fromLatin1(line.second)).toString().toLatin1();
            if (stored.isEmpty())
                continue;
            if (!out.isEmpty())
                out += between;
            // For COM1 the body is "COM1,CONFIG COM1 115200". Lower case touches the body alone;
            // the leading "CONFIG," stays in capitals.
            const QByteArray body = key + ',' + stored;
            out += nmeaSentence("CONFIG," + (lower ? body.toLower() : body));
        }
    }
    // The listing is one reply, so the delay comes once before all of it and chunks may cut
    // through the middle of a line.
    return {shaped(ctx, out)};
}

bool refusedKey(Context &ctx, const QByteArray &key)
{
    const QStringList keys = ctx.option(QStringLiteral("config.refuse")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &k : keys) {
        // Compared with the command's own key, so refusing the NMEA version takes "NMEA0183" here.
        // Case and blanks around a name do not matter.
        if (k.trimmed().toLatin1().toUpper() == key)
            return true;
    }
    return false;
}

Replies setting(const QByteArray &line, Context &ctx)
{
    // "none" returns before anything is stored, so an unanswered command changes no setting.
    // "error" takes the refusal path below, which stores nothing either.
    const QString ack = ctx.option(QStringLiteral("config.ack"), QStringLiteral("normal"));
    if (ack == QLatin1String("none"))
        return {};
    const QByteArray command = line.trimmed();
    const Values all = words(command);
    // Word 0 is CONFIG, word 1 the key and the rest the values: "config com1 9600" gives the key
    // "COM1" and the single value "9600".
    const QByteArray key = all.value(1).toUpper();
    const Values values = all.mid(2);
    const Setting *s = findSetting(key);
    // The order matters: the null test guards the call through s, and the test for empty values
    // guards the accepts functions, several of which read v.at(0) unchecked.
    const bool valid = s && !values.isEmpty() && s->accepts(values) && !refusedKey(ctx, key)
        && ack != QLatin1String("error");
    if (!valid)
        return {shaped(ctx, commandResponse(command, "PARSING FAILED"))};
    if (s->listed && (!s->kept || s->kept(values))) {
        // Every accepted command falls on one of the key's listed lines.
        const QByteArray slot = s->slotOf ? s->slotOf(values) : QByteArray();
        const Values kept = s->stored ? s->stored(values) : values;
        // The line is rebuilt rather than copied, so "config com1 9600" is listed as "CONFIG COM1
        // 9600" and extra blanks between words disappear.
        Values stored{"CONFIG", key};
        stored += kept;
        ctx.setValue(stateKey(*s, slot), QString::fromLatin1(stored.join(' ')));
    }
    return {shaped(ctx, commandResponse(command))};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Output logs: "loglist", log and RTCM lines, "unlog".
// ---------------------------------------------------------------------------------------------
namespace {

const QString kLogListKey = QStringLiteral("config/loglist");

// The logs the receiver can output: NMEA sentences with their talker, the receiver's logs in
// ASCII ("A") and binary ("B") form, and RTCM 3 messages.
bool isKnownLog(const QByteArray &word)
{
    static const QList<QByteArray> nmea = {
        "GGA", "GSA", "GST", "GSV", "GLL", "GNS", "GRS", "RMC", "VTG", "ZDA", "DTM", "GBS", "ROT", "THS", "GGAH",
        "GSAH", "GSTH", "GSVH", "GLLH", "GNSH", "GRSH", "RMCH", "VTGH", "HPD", "HPR", "HPR2", "ROT2", "THS2", "TRA2"};
    static const QList<QByteArray> logs = {
        "ADRNAV", "BESTNAV", "ADRNAVH", "BESTNAVXYZ", "PPPNAV", "BESTNAVH", "SPPNAV", "BESTNAVXYZH", "SPPNAVH",
        "NRVHEADING", "AGRIC", "NRVHEADING2", "PVTSLN", "MSPOS", "RTKSTATUS", "AGNSSSTATUS", "RTCSTATUS",
        "JAMSTATUS", "FREQJAMSTATUS", "RTCMSTATUS", "HWSTATUS", "PPSSTATUS", "AGC", "STADOP", "STADOPH", "ADRDOP",
        "ADRDOPH", "PPPDOP", "SPPDOP", "SPPDOPH", "GPSION", "BDSION", "BD3ION", "GALION", "GPSEPH", "BDSEPH",
        "BD3EPH", "GLOEPH", "GALEPH", "QZSSEPH", "GPSUTC", "BDSUTC", "BD3UTC", "GALUTC", "RECTIME", "OBSVM", "OBSVH",
        "OBSVMCMP", "OBSVHCMP", "SATELLITE", "SATECEF", "SATSINFO", "BESTSAT", "TROPINFO", "PPPB2BINFO1",
        "PPPB2BINFO2", "PPPB2BINFO3", "PPPB2BINFO4", "PPPB2BINFO5", "PPPB2BINFO6", "PPPB2BINFO7", "VERSION",
        "BASEINFO", "OBSVBASE", "BASEPOS", "INFOPART1", "INFOPART2"};
    static const QList<int> rtcm = {1001, 1002, 1003, 1004, 1009, 1010, 1011, 1012, 1074, 1075, 1084, 1085, 1123,
                                    1124, 1125, 1126, 1127, 1104, 1005, 1006, 1007, 63,   1042, 1019, 1020, 1045,
                                    1046, 1033, 1105};
    const QByteArray name = word.toUpper();
    if (name == "KSXT" || name == "NRVLOGLIST")
        return true;
    // A name with "GP" that is no NMEA sentence must fall through: "GPSEPHA" is not one, yet it is
    // known as the log "GPSEPH" in ASCII form by the last test. "GGA" without its talker is
    // unknown.
    if (name.startsWith("GP") && nmea.contains(name.mid(2)))
        return true;
    if (name.startsWith("RTCM")) {
        bool ok = false;
        const int number = name.mid(4).toInt(&ok);
        return ok && rtcm.contains(number);
    }
    if (logs.contains(name))
        return true;
    return (name.endsWith('A') || name.endsWith('B')) && logs.contains(name.left(name.size() - 1));
}

QStringList listedLogs(Context &ctx)
{
    static const QStringList fresh = {"COM1 GPGGA ONTIME 1", "COM1 BESTNAVA ONTIME 1", "COM1 GPSEPHA ONCHANGED"};
    // The three fresh entries stand until a list is stored. logLine() starts from them, so the
    // first log added to a fresh receiver makes four.
    return ctx.value(kLogListKey, fresh).toStringList();
}

bool isPortWord(const QByteArray &word)
{
    static const QRegularExpression port(QStringLiteral("^COM[1-3]$"), QRegularExpression::CaseInsensitiveOption);
    return port.match(QString::fromLatin1(word)).hasMatch();
}

bool isPeriodWord(const QByteArray &word)
{
    bool ok = false;
    const double period = word.toDouble(&ok);
    // Zero and negative periods are refused; fractions such as "0.2" are fine.
    return (ok && period > 0) || word.toUpper() == "ONCHANGED";
}

// A log line: a known log name, or any name followed only by a port and a period (answered
// "PARSING FAILED"). Other commands are not taken for logs.
bool isLogLine(const QByteArray &line)
{
    const Values all = words(line.trimmed());
    if (all.isEmpty() || all.first().startsWith('$'))
        return false;
    if (isKnownLog(all.first()))
        return true;
    if (all.size() < 2)
        return false;
    // This looks at the kind of each word, not at order or number, which logLine() checks. "FOO
    // COM1 1" is therefore taken and refused with an answer, while "FOO BAR" is left alone.
    for (const QByteArray &word : all.mid(1)) {
        if (!isPortWord(word) && !isPeriodWord(word) && word.toUpper() != "ONCE")
            return false;
    }
    return true;
}

// "<name> [comN] [period|ONCHANGED]": stored as the list entry "<PORT> <NAME> ONTIME <period>" or
// "<PORT> <NAME> ONCHANGED"; a log asked for once is output once and not listed. Without a
// port the log goes to the port the receiver talks on, COM1.
Replies logLine(const QByteArray &line, Context &ctx)
{
    const QString ack = ctx.option(QStringLiteral("config.ack"), QStringLiteral("normal"));
    if (ack == QLatin1String("none"))
        return {};
    const QByteArray command = line.trimmed();
    const Values all = words(command);
    QByteArray port = "COM1";
    QByteArray period;
    // all.first() needs at least one word; isLogLine(), the matcher for this handler, turns empty
    // lines away.
    bool valid = isKnownLog(all.first()) && all.size() <= 3 && ack != QLatin1String("error");
    // A port counts only right after the name and a period only as the last word. "GPGGA COM2 1"
    // and "GPGGA 1" pass; "GPGGA 1 COM2" fails at its first value, which is neither a port nor
    // last.
    for (int i = 1; i < all.size() && valid; ++i) {
        if (i == 1 && isPortWord(all.at(i)))
            port = all.at(i).toUpper();
        else if (i == all.size() - 1 && isPeriodWord(all.at(i)))
            period = all.at(i);
        else
            valid = false;
    }
    if (!valid)
        return {shaped(ctx, commandResponse(command, "PARSING FAILED"))};
    if (!period.isEmpty()) {
        const QByteArray name = all.first().toUpper();
        const QByteArray trigger = period.toUpper() == "ONCHANGED" ? QByteArray("ONCHANGED") : "ONTIME " + period;
        QStringList entries = listedLogs(ctx);
        const QString entry = QString::fromLatin1(port + ' ' + name + ' ' + trigger);
        // The trailing blank ends the name, so "COM1 GPGSV " does not match an entry for GPGSVH.
        // "gpgga com1 5" replaces "COM1 GPGGA ONTIME 1" in place, keeping its position, while the
        // same log on COM2 becomes an entry of its own.
        const QString head = QString::fromLatin1(port + ' ' + name + ' ');
        bool replaced = false;
        for (QString &stored : entries) {
            if (stored.startsWith(head)) {
                stored = entry;
                replaced = true;
            }
        }
        if (!replaced)
            entries << entry;
        ctx.setValue(kLogListKey, entries);
    }
    return {shaped(ctx, commandResponse(command))};
}

Replies logList(const QByteArray &, Context &ctx)
{
    if (ctx.option(QStringLiteral("config.listing"), QStringLiteral("normal")) == QLatin1String("none"))
        return {};
    const QStringList entries = listedLogs(ctx);
    // The count line precedes the entries, 3 on a fresh receiver. After "unlog" it says 0 and no
    // entries follow.
    QByteArray out = "<LOGLIST\r\n<\t " + QByteArray::number(entries.size()) + "\r\n";
    for (const QString &entry : entries)
        out += "<\t" + entry.toLatin1() + "\r\n";
    return {shaped(ctx, out)};
}

Replies unlog(const QByteArray &line, Context &ctx)
{
    // Stores an empty list instead of removing the key, because listedLogs() would answer a
    // missing one with the fresh receiver's logs.
    ctx.setValue(kLogListKey, QStringList());
    return {shaped(ctx, commandResponse(line.trimmed()))};
}

} // namespace

QList<QPair<QByteArray, QByteArray>> configDefaults()
{
    // Follows the same order and the same skips as listing(), but without a Context, so stored
    // changes have no influence. Each pair holds the listed key and the full "CONFIG ..." text,
    // for instance "COM1" and "CONFIG COM1 115200".
    QList<QPair<QByteArray, QByteArray>> out;
    for (const Setting &s : settings()) {
        if (!s.listed)
            continue;
        for (const auto &line : s.defaults) {
            if (!line.second.isEmpty())
                out << qMakePair(listedKey(s), line.second);
        }
    }
    return out;
}

Family config()
{
    Family f;
    f.name = QStringLiteral("config");
    f.rules << Rule{QStringLiteral("config"), lineIs("config"), listing, QString()};
    f.rules << Rule{QStringLiteral("CONFIG <key>"), matchesRegex(QStringLiteral("^\\s*CONFIG\\s+\\S")), setting,
                    QString()};
    f.rules << Rule{QStringLiteral("saveconfig"), lineIs("saveconfig"),
                    [](const QByteArray &, Context &ctx) -> Replies {
                        // Changes no state: accepted settings are already stored when their own
                        // command is answered.
                        return {shaped(ctx, commandResponse("saveconfig"))};
                    },
                    QString()};
    // Output logs.
    f.rules << Rule{QStringLiteral("loglist"), lineIs("loglist"), logList, QString()};
    f.rules << Rule{QStringLiteral("unlog"), lineIs("unlog"), unlog, QString()};
    // Keep this behind the CONFIG rule: "CONFIG COM1 115200" also satisfies isLogLine(), as an
    // unknown name followed by a port and a positive number, and logLine() would refuse it.
    f.rules << Rule{QStringLiteral("<log> [port] [period]"), isLogLine, logLine, QString()};
    return f;
}

} // namespace families
} // namespace recsim
