/*
 * Builds the argument array for the application object and keeps a copy of the user's arguments in
 * one shared record. Before extend() has run, recorded() gives false and userArguments() an empty
 * list.
 */
#include "startarguments.h"

namespace StartArguments {

namespace {

struct Recorded
{
    bool done = false;
    QStringList arguments;
};

Recorded &state()
{
    static Recorded recorded;
    return recorded;
}

} // namespace

std::vector<char *> extend(int argc, char *argv[], bool withoutSandbox)
{
    // Static because the returned vector keeps a pointer to it after the call ends.
    static char noSandbox[] = "--no-sandbox";
    Recorded &recorded = state();
    recorded.done = true;
    recorded.arguments.clear();
    for (int i = 1; i < argc; ++i)
        recorded.arguments << QString::fromLocal8Bit(argv[i]);
    std::vector<char *> args(argv, argv + argc);
    if (withoutSandbox)
        args.push_back(noSandbox);
    args.push_back(nullptr);
    return args;
}

bool recorded()
{
    return state().done;
}

QStringList userArguments()
{
    return state().arguments;
}

} // namespace StartArguments
