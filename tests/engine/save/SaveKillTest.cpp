// Crash safety: the kill tool kills a saving process 200 times at random moments; every
// file must load as the last finished save or the one in progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "TempFolder.h"

TEST(SaveKill, TwoHundredKillsLeaveOnlyWholeSaves) {
  const std::filesystem::path tool = std::filesystem::path(GRIDORA_BINARY_DIR) / "tools" / "gridora-savekill";
  ASSERT_TRUE(std::filesystem::exists(tool)) << "build the gridora-savekill target";
  testutil::TempFolder temp;
  std::string command = tool.string() + " --kills 200 --seed 20240601 --dir " + temp.path().string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("kills: 200"), std::string::npos) << output;
}
