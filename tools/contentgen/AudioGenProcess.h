// Runs a helper program (the font subsetter, the audio encoder) without a shell.
#pragma once
#include <string>
#include <vector>

namespace contentgen {

// Runs args[0] (looked up on PATH) with the given arguments and waits. Returns its exit status,
// or -1 when it cannot start or does not exit normally. Its standard output is dropped; quiet
// drops its error output too (for probes).
int RunProgram(const std::vector<std::string>& args, bool quiet = false);

}  // namespace contentgen
