// Stand-in for the data-conversion tool started from the main program's tools menu: it takes the
// language code as its only argument, says so on its console output and ends.

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Trendal: expected one argument (CH or EN), got %d\n", argc - 1);
        return 2;
    }
    std::printf("Trendal started with language %s\n", argv[1]);
    return 0;
}
