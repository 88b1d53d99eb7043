// The spreadsheet password: where it comes from and what matches it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "server/SheetPassword.h"

namespace server {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes that run side by side apart; inside one process
// each caller must pass a different suffix. The temporary stream is destroyed at the end of its
// statement, so the bytes are flushed before the path is returned. Binary mode keeps "\r\n"
// exactly as given.
fs::path writeFile(const std::string& name, const std::string& bytes) {
  const fs::path p = fs::temp_directory_path() / ("gridora_pw_" + std::to_string(::getpid()) + name);
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

TEST(SheetPassword, MatchesOnlyTheExactSecret) {
  const SheetPassword pw("hunter2");
  EXPECT_TRUE(pw.configured());
  EXPECT_TRUE(pw.matches("hunter2"));
  // Near misses on every side: shorter, longer, other case, trailing newline, leading space. A
  // match that trimmed or folded its input would fail here.
  for (const char* wrong : {"", "hunter", "hunter22", "Hunter2", "hunter2\n", " hunter2"})
    EXPECT_FALSE(pw.matches(wrong)) << wrong;
}

TEST(SheetPassword, WithoutASecretNothingMatches) {
  const SheetPassword none;
  EXPECT_FALSE(none.configured());
  EXPECT_FALSE(none.matches(""));
  EXPECT_FALSE(SheetPassword("").matches(""));
}

TEST(SheetPassword, ReadsTheFirstLineOfItsFile) {
  // The "\r" goes with the "\n", so a file with Windows line ends still yields "s3cret".
  const auto pw = SheetPassword::fromFile(writeFile("a", "s3cret\r\nignored\n"));
  ASSERT_TRUE(pw.has_value());
  EXPECT_TRUE(pw->matches("s3cret"));
  // A file that opens with a line break has no password; the second line is not a fallback.
  EXPECT_FALSE(SheetPassword::fromFile(writeFile("b", "\nsecond")).has_value());
  // An overlong first line is refused as a whole, not cut to a limit.
  EXPECT_FALSE(SheetPassword::fromFile(writeFile("c", std::string(5000, 'x'))).has_value());
  EXPECT_FALSE(SheetPassword::fromFile(fs::temp_directory_path() / "gridora_no_such_file").has_value());
}

TEST(SheetPassword, ReadsTheEnvironment) {
  ::setenv(SHEET_PASSWORD_ENV, "from-env", 1);
  const auto pw = SheetPassword::fromEnvironment();
  ASSERT_TRUE(pw.has_value());
  EXPECT_TRUE(pw->matches("from-env"));
  ::setenv(SHEET_PASSWORD_ENV, "", 1);
  EXPECT_FALSE(SheetPassword::fromEnvironment().has_value());
  ::unsetenv(SHEET_PASSWORD_ENV);
}

}  // namespace
}  // namespace server
