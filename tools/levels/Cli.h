// Command line of gridora-levels, kept in the library so that tests can drive it.
#pragma once

#include <string>
#include <vector>

namespace levels {

// Runs one subcommand; returns the process exit code (0 success, 1 failed check, 2 bad input).
int runCli(const std::vector<std::string>& pArgs);

}  // namespace levels
