// Command-line options: values land where they belong; bad ones are reported, never ignored.
#include <gtest/gtest.h>

#include "server/ServerOptions.h"

namespace server {
namespace {

ParsedOptions parse(std::initializer_list<std::string_view> args) { return parseServerOptions(args); }

TEST(ServerOptions, DefaultsListenOnLoopback) {
  const ParsedOptions p = parse({});
  EXPECT_TRUE(p.error.empty());
  EXPECT_EQ(p.options.host, "127.0.0.1");
  EXPECT_EQ(p.options.content, "server-content");
  EXPECT_FALSE(p.options.cert.has_value());
  EXPECT_EQ(p.options.weekClock.rule, WeekRule::Calendar);
}

TEST(ServerOptions, ReadsEveryOption) {
  const ParsedOptions p = parse({"--host",
                                 "::1",
                                 "--port",
                                 "0",
                                 "--content",
                                 "c",
                                 "--web",
                                 "site",
                                 "--password-file",
                                 "pw",
                                 "--sheet-id",
                                 "abc",
                                 "--cert",
                                 "c.pem",
                                 "--key",
                                 "k.pem",
                                 "--week-rule",
                                 "iso",
                                 "--utc-offset",
                                 "+02:00",
                                 "--now",
                                 "2025-01-01T00:00:00Z",
                                 "--basic-gallery-path",
                                 "/g.php",
                                 "--sheet-path",
                                 "/rows",
                                 "--threads",
                                 "8",
                                 "--access-log",
                                 "off"});
  ASSERT_TRUE(p.error.empty()) << p.error;
  const ServerOptions& o = p.options;
  EXPECT_EQ(o.host, "::1");
  EXPECT_EQ(o.port, 0);
  EXPECT_EQ(o.content, "c");
  EXPECT_EQ(o.web, "site");
  EXPECT_EQ(o.passwordFile, "pw");
  EXPECT_EQ(o.sheetId, "abc");
  EXPECT_EQ(o.cert, "c.pem");
  EXPECT_EQ(o.key, "k.pem");
  EXPECT_EQ(o.weekClock.rule, WeekRule::Iso);
  EXPECT_EQ(o.weekClock.utcOffset, std::chrono::minutes{120});
  EXPECT_EQ(o.now, parseInstant("2025-01-01"));
  EXPECT_EQ(o.basicGalleryPath, "/g.php");
  EXPECT_EQ(o.sheetPath, "/rows");
  EXPECT_EQ(o.threads, 8);
  EXPECT_EQ(o.accessLog, "off");
}

TEST(ServerOptions, ReportsBadArguments) {
  const std::vector<std::vector<std::string_view>> bad = {
      {"--port"},
      {"--port", "65536"},
      {"--port", "80x"},
      {"--week-rule", "x"},
      {"--utc-offset", "2"},
      {"--now", "yesterday"},
      {"--threads", "0"},
      {"--web", ""},
      {"--basic-gallery-path", "g.php"},
      {"--sheet-path", "/a?b"},
      {"--cert", "c.pem"},
      {"--key", "k.pem"},
      {"--bogus", "1"},
      {"stray"},
  };
  for (const auto& args : bad) {
    const ParsedOptions p = parseServerOptions(args);
    EXPECT_FALSE(p.error.empty()) << args.front();
  }
}

}  // namespace
}  // namespace server
