// Access lines: secrets masked, control characters escaped, one line per record.
#include <gtest/gtest.h>

#include "server/AccessLog.h"

namespace server {
namespace {

// The masking itself is engine::maskUrlSecrets (its own test); here: the line uses it.
TEST(AccessLog, FormatsOneLineWithoutSecretsOrControlCharacters) {
  AccessRecord r{"127.0.0.1", "GET", "/s?pass=hunter2&x=a\nb", 200, 21, 0.5};
  const std::string line = formatAccessLine(r);
  EXPECT_EQ(line, "127.0.0.1 GET /s?pass=***&x=a%0Ab 200 21 B 0.50 ms");
  for (const char* hidden : {"/s?x=1&pass%3Dhunter2", "/s?x=1;pass=hunter2", "/s?p%2561ss=hunter2"}) {
    const std::string masked = formatAccessLine({"127.0.0.1", "GET", hidden, 400, 0, 0.1});
    EXPECT_EQ(masked.find("hunter2"), std::string::npos) << masked;
  }
  r.millis.reset();
  r.target.clear();
  EXPECT_EQ(formatAccessLine(r), "127.0.0.1 GET - 200 21 B - ms");
}

TEST(AccessLog, ShortensLongTargets) {
  const AccessRecord r{"127.0.0.1", "GET", "/x?id=" + std::string(5000, '1'), 414, 31, 0.1};
  const std::string line = formatAccessLine(r);
  EXPECT_LT(line.size(), 400u);
  EXPECT_NE(line.find("111... 414 31 B"), std::string::npos) << line;
}

TEST(AccessLog, SendsLinesToTheSink) {
  std::vector<std::string> lines;
  AccessLog log([&](const std::string& line) { lines.push_back(line); });
  log.write({"::1", "HEAD", "/x", 404, 0, 1.0});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "::1 HEAD /x 404 0 B 1.00 ms");
}

}  // namespace
}  // namespace server
