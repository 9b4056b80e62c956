#pragma once
// The arguments the program hands its toolkit: the user's own, then the switches the program adds
// for its embedded web engine. The user's own are kept apart for a restart: a restarted instance
// gets them alone and adds its switches itself, so none piles up over restarts.

#include <QStringList>

#include <vector>

namespace StartArguments {

// argv followed by "--no-sandbox" when withoutSandbox (the engine's sandbox cannot run as root),
// then a null pointer, for the application object. Remembers argv[1] .. argv[argc - 1] as the
// user's arguments.
std::vector<char *> extend(int argc, char *argv[], bool withoutSandbox);

// Whether extend() ran in this process, and the user's arguments it remembered.
bool recorded();
QStringList userArguments();

} // namespace StartArguments
