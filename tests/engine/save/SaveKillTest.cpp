// Crash safety: the kill tool kills a saving process 200 times at random moments, then cuts
// the power 300 times; every file must load as the last finished save or the one in progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "TempFolder.h"

namespace {

std::string runTool(const std::string& pArguments, int& pExit) {
  const std::filesystem::path tool = std::filesystem::path(GRIDORA_BINARY_DIR) / "tools" / "gridora-savekill";
  if (!std::filesystem::exists(tool)) return "build the gridora-savekill target";
  std::string command = tool.string() + " " + pArguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "cannot start the tool";
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  int status = pclose(pipe);
  pExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

}  // namespace

TEST(SaveKill, TwoHundredKillsLeaveOnlyWholeSaves) {
  testutil::TempFolder temp;
  int exit = -1;
  const std::string output = runTool("--kills 200 --seed 20240601 --dir " + temp.path().string(), exit);
  EXPECT_EQ(exit, 0) << output;
  EXPECT_NE(output.find("kills: 200"), std::string::npos) << output;
}

// Power cuts drop every write not yet flushed: the saves still leave only whole files.
TEST(SaveKill, PowerCutsLeaveOnlyWholeSaves) {
  int exit = -1;
  const std::string output = runTool("--power-loss 300 --seed 20261225", exit);
  EXPECT_EQ(exit, 0) << output;
  EXPECT_NE(output.find("power cuts: 300"), std::string::npos) << output;
}
