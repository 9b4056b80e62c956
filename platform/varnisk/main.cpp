// Stand-in for the track-analysis tool that the KMZ export starts once per listed file:
//
//   Varnisk <input file> <data type 1-17> <colour 0-10> <line size> KML
//
// For the data types 1 ("GGA+RANGE") and 2 ("OnlyGGA") it reads the file's GGA sentences (good
// checksum, fix quality above 0) and writes "<name>.kml" beside the input: one track line in the
// chosen colour and width. Other data types are not supported here (exit 2).
//
// Behaviour knobs for tests, by environment:
//   VARNISK_ARGV_FILE  append the arguments (each followed by a NUL byte, the call by a newline)
//   VARNISK_DELAY_MS   wait this long before working
//   VARNISK_EXIT_CODE  end with this code after working
//   VARNISK_HANG       ignore the request to terminate and wait (at most two minutes)

#include "checksums.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// KML colours (alpha, blue, green, red) in the export window's colour order.
const char *const kColours[11] = {"ff00ff00", "ff00a5ff", "ff00ffff", "ffff0000", "ff0000ff", "ff808000",
                                  "ffcbc0ff", "ff808080", "ff2a2aa5", "ff000000", "ffffffff"};

// Degrees, with west and south negative. height is the altitude field of the sentence, or 0 when
// that is not a number.
struct Point
{
    double lon;
    double lat;
    double height;
};

void sleepMs(long ms)
{
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    // nanosleep stores the time left in t, so a signal does not shorten the wait. 1500 ms starts
    // as 1 s and 500000000 ns.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// The whole text must be a number within the bounds, both included: for 1 to 17, "17" passes while
// "18", "17x" and "" fail. value is written only on success.
bool parseInt(const char *text, long low, long high, long *value)
{
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high)
        return false;
    *value = v;
    return true;
}

bool parseDouble(const std::string &text, double *value)
{
    // Needed because strtod converts nothing in an empty text and leaves end at its start, which
    // is also its end; the test below would accept that as 0.
    if (text.empty())
        return false;
    char *end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size())
        return false;
    *value = v;
    return true;
}

// Empty fields are kept, so positions stay fixed: "a,,b" gives "a", "", "b". There is at least one
// part, even for an empty text.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type at = text.find(separator, start);
        // For the last part at is npos, and the count is then large enough for substr to take all
        // that remains.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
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

// "ddmm.mmmm" (or "dddmm.mmmm") and its hemisphere letter in degrees.
bool degrees(const std::string &field, const std::string &hemisphere, char negative, char positive, double *out)
{
    double value = 0;
    // The sign comes from the hemisphere letter alone, so a negative number is refused.
    if (!parseDouble(field, &value) || value < 0 || hemisphere.size() != 1)
        return false;
    if (hemisphere[0] != negative && hemisphere[0] != positive)
        return false;
    // Dividing by 100 and cutting off the fraction leaves the degrees: 4807.038 gives 48, the
    // remaining 7.038 minutes are 0.1173, and the result is 48.1173. Three-digit longitudes work
    // the same way: 01131.000 gives 11.5167.
    const double whole = static_cast<double>(static_cast<long>(value / 100));
    const double result = whole + (value - whole * 100) / 60.0;
    *out = hemisphere[0] == negative ? -result : result;
    return true;
}

// A GGA sentence with a good checksum and a fix: its point.
bool ggaPoint(const std::string &line, Point *point)
{
    // The comparison starts after "$" and the two talker characters, so GPGGA and GNGGA both
    // match.
    if (line.size() < 10 || line[0] != '$' || line.compare(3, 3, "GGA") != 0)
        return false;
    const std::string::size_type star = line.find('*');
    // Exactly two characters must follow the "*", which is why main strips the carriage return
    // first.
    if (star == std::string::npos || line.size() != star + 3)
        return false;
    const int high = hexDigit(line[star + 1]);
    const int low = hexDigit(line[star + 2]);
    // The checksum runs over the characters between "$" and "*". The digits "47" stand for 4 * 16
    // + 7 = 71.
    if (high < 0 || low < 0 || nmeaChecksum(line.data() + 1, int(star) - 1) != uint8_t(high * 16 + low))
        return false;
    // Field 0 is the sentence name, so latitude is at 2, longitude at 4, quality at 6 and altitude
    // at 9; hence at least ten fields.
    const std::vector<std::string> f = split(line.substr(0, star), ',');
    if (f.size() < 10)
        return false;
    long quality = 0;
    if (!parseInt(f[6].c_str(), 1, 9, &quality))
        return false;
    if (!degrees(f[2], f[3], 'S', 'N', &point->lat) || !degrees(f[4], f[5], 'W', 'E', &point->lon))
        return false;
    // A missing altitude does not cost the point, only its height.
    if (!parseDouble(f[9], &point->height))
        point->height = 0;
    return true;
}

std::string xmlText(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Ending each argument with a NUL keeps arguments with spaces or line breaks apart. The program
// name is left out.
void recordArguments(int argc, char **argv)
{
    const char *file = std::getenv("VARNISK_ARGV_FILE");
    if (!file || !*file)
        return;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    for (int i = 1; i < argc; ++i) {
        out << argv[i];
        out.put('\0');
    }
    out.put('\n');
}

// Changes only the exit code, after the work is done, so a test can get a written KML together
// with a failure code. A value that is not a number from 0 to 255 is ignored.
int finish(int code)
{
    const char *forced = std::getenv("VARNISK_EXIT_CODE");
    long value = 0;
    if (forced && parseInt(forced, 0, 255, &value))
        return int(value);
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    // Recorded before anything else, so calls that hang, wait or are refused appear in the file
    // too.
    recordArguments(argc, argv);
    if (const char *hang = std::getenv("VARNISK_HANG"); hang && *hang) {
        // SIGTERM has no effect from here on; SIGKILL still ends the process.
        std::signal(SIGTERM, SIG_IGN);
        std::printf("Varnisk: hanging\n");
        // Output to a pipe is buffered, so without the flush the line would not show during the
        // wait.
        std::fflush(stdout);
        sleepMs(120000);
        return 3;
    }
    long delay = 0;
    if (const char *text = std::getenv("VARNISK_DELAY_MS"); text && parseInt(text, 0, 600000, &delay))
        sleepMs(delay);

    if (argc != 6) {
        std::fprintf(stderr, "Varnisk: expected 5 arguments (file, data type, colour, line size, KML), got %d\n",
                     argc - 1);
        return finish(2);
    }
    long dataType = 0;
    long colour = 0;
    double width = 0;
    // The bounds on colour also protect the index into the eleven entries of kColours.
    if (!parseInt(argv[2], 1, 17, &dataType) || !parseInt(argv[3], 0, 10, &colour)
        || !parseDouble(argv[4], &width) || width <= 0 || std::strcmp(argv[5], "KML") != 0) {
        std::fprintf(stderr, "Varnisk: bad arguments\n");
        return finish(2);
    }
    if (dataType != 1 && dataType != 2) {
        std::fprintf(stderr, "Varnisk: data type %ld is not supported\n", dataType);
        return finish(2);
    }

    const std::string input = argv[1];
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "Varnisk: cannot read %s\n", input.c_str());
        return finish(1);
    }
    std::vector<Point> points;
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the line feed; a carriage return left behind would fail the length
        // test in ggaPoint.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Point point{};
        if (ggaPoint(line, &point))
            points.push_back(point);
    }

    // "data/run.1.nmea" splits into "data" and "run.1.nmea"; only the last extension goes, giving
    // "data/run.1.kml". A name without a slash is placed in ".".
    const std::string::size_type slash = input.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : input.substr(0, slash);
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    const std::string::size_type dot = name.find_last_of('.');
    // A dot in first position is part of the name, so ".track" becomes ".track.kml" and not
    // ".kml".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    const std::string output = dir + "/" + name + ".kml";

    std::ostringstream kml;
    kml.precision(9);
    kml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>" << xmlText(name) << "</name>\n"
        << "<Style id=\"track\"><LineStyle><color>" << kColours[colour] << "</color><width>" << argv[4]
        << "</width></LineStyle></Style>\n"
        << "<Placemark>\n<name>" << xmlText(name) << "</name>\n<styleUrl>#track</styleUrl>\n"
        << "<LineString>\n<tessellate>1</tessellate>\n<altitudeMode>absolute</altitudeMode>\n<coordinates>\n";
    char text[96];
    for (const Point &p : points) {
        // KML coordinates put longitude before latitude.
        std::snprintf(text, sizeof text, "%.9f,%.9f,%.3f\n", p.lon, p.lat, p.height);
        kml << text;
    }
    kml << "</coordinates>\n</LineString>\n</Placemark>\n</Document>\n</kml>\n";

    // Opened only once the whole text is built, so refused arguments or an unreadable input leave
    // an existing KML alone. Without points, a track with empty coordinates is written and the
    // call still succeeds.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << kml.str();
    // Closed before the check, because an error in writing out the buffer may show only then.
    out.close();
    if (!out) {
        std::fprintf(stderr, "Varnisk: cannot write %s\n", output.c_str());
        return finish(1);
    }
    std::printf("Varnisk: %zu points written to %s\n", points.size(), output.c_str());
    return finish(0);
}
