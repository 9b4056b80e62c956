/*
 * Formats one time-stamped line in a local buffer, then hands it to the stream in a single write.
 */
#include "toollogfile.h"

#include <cstdarg>
#include <cstring>
#include <ctime>
#include <vector>

int writeLogFile(FILE *file, const char *format, ...)
{
    if (!file)
        return -1;

    char timeText[20] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(timeText, sizeof timeText, "%Y-%m-%d %H:%M:%S", &local);

    constexpr size_t LineSize = 10240;
    std::vector<char> line(LineSize, '\0');
    const int prefix = std::snprintf(line.data(), LineSize, "[%s]: ", timeText);
    if (prefix < 0) {
        std::printf("\n写入文件失败!\n");
        return -1;
    }
    va_list args;
    va_start(args, format);
    const int body = std::vsnprintf(line.data() + prefix, LineSize - size_t(prefix), format, args);
    va_end(args);
    if (body < 0) {
        std::printf("写入文件失败!\n");
        return -1;
    }
    // Measured instead of adding prefix and body: vsnprintf returns the length the full text would
    // need, which can exceed the buffer when a long text was cut to fit.
    const size_t length = std::strlen(line.data());
    return int(std::fwrite(line.data(), length, 1, file));
}
