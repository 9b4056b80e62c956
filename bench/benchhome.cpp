// Linked into every benchmark: before main, the process takes a home of its own inside the build tree
// (TESSAROX_BENCH_HOME, build/bench/home), so the windows, web views and settings a benchmark drives
// keep what they write there and never in the home of the person measuring. Before main, so it holds
// whatever the program does first (web engine set-up, QApplication).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef TESSAROX_BENCH_HOME
#error "define TESSAROX_BENCH_HOME: the benchmarks' home inside the build tree"
#endif

namespace {

struct BenchHome
{
    BenchHome()
    {
        const std::string home = TESSAROX_BENCH_HOME;
        std::error_code error;
        std::filesystem::create_directories(home, error);
        if (error)
            std::fprintf(stderr, "cannot make the benchmarks' home %s: %s\n", home.c_str(), error.message().c_str());
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    }
};

const BenchHome g_benchHome;

} // namespace
